#pragma once

#include <QString>
#include <QStringList>

namespace kv4 {

inline constexpr const char* kHelpFileName = "KORVALE4.html";

// Where the manual may be, first match wins: beside the program (a program run from its build
// folder finds the source tree's manual there, through the link help -> resources/help that the
// build makes), then in the installed share folder. No path of the build machine is compiled in.
QStringList HelpFileCandidates(const QString& programDir);

// The first candidate that is a file; empty when there is none.
QString FindHelpFile(const QString& programDir);

} // namespace kv4
