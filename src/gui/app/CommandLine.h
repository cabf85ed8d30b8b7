#pragma once

#include <QStringList>

class QCoreApplication;

namespace kv4 {

// Whether the command line asks only for a text (--help, --version): that needs no display, so
// it is answered before any window system is opened.
bool AsksForTextOnly(int argc, char** argv);

// Prints the help (in Spanish, with the usage line of the man page kv4(1)) or the version text
// with the licence notice, and returns the exit code; needs no display.
int PrintCommandLineText(int argc, char** argv);

// The files named on the command line, as absolute paths in the order given. An unknown option
// ends the program with a message naming it and the usage line (exit code 1).
QStringList FilesFromCommandLine(const QCoreApplication& app);

} // namespace kv4
