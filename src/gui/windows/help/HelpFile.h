#pragma once

#include <QString>
#include <QStringList>

namespace kv4 {

inline constexpr const char* kHelpFileName = "KORVALE4.html";

// Where the manual may be, first match wins: beside the program, in the installed share
// folder, in the source tree the program was built from.
QStringList HelpFileCandidates(const QString& programDir);

// The first candidate that is a file; empty when there is none.
QString FindHelpFile(const QString& programDir);

} // namespace kv4
