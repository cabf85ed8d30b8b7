#pragma once

#include <QStringList>

class QCoreApplication;

namespace kv4 {

// Whether the command line asks only for a text (--help, --version): that needs no display, so
// it is answered before any window system is opened.
bool AsksForTextOnly(int argc, char** argv);

// Prints the help or the version text and returns the exit code; needs no display.
int PrintCommandLineText(int argc, char** argv);

// The files named on the command line, as absolute paths in the order given. Unknown options
// end the program with Qt's message, as --help and --version end it with their texts.
QStringList FilesFromCommandLine(const QCoreApplication& app);

} // namespace kv4
