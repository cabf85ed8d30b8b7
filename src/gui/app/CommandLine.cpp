#include "gui/app/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "session/VersionText.h"

namespace kv4 {

namespace {

// The usage line's words, as the man page kv4(1) names them.
constexpr const char* kUsage = "Uso: kv4 [opciones] [ARCHIVO...]\n";

constexpr const char* kHelp =
    "Simulador de Computadora Did\u00E1ctica KORVALE+i4.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help     Muestra esta ayuda y termina.\n"
    "  -v, --version  Muestra la versi\u00F3n y la licencia, y termina.\n"
    "\n"
    "Argumentos:\n"
    "  ARCHIVO        Programas fuente (.kv4) que se abren en el editor e im\u00E1genes\n"
    "                 de memoria (.ob4) que se cargan en la MP, en el orden dado.\n";

const char* const kHelpOptions[] = {"-h", "--help", "-?"};
const char* const kVersionOptions[] = {"-v", "--version"};

bool IsOneOf(const char* arg, const auto& options) {
    for (const char* option : options) {
        if (std::strcmp(arg, option) == 0)
            return true;
    }
    return false;
}

} // namespace

bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            return false; // what follows are file names
        if (IsOneOf(a, kHelpOptions) || IsOneOf(a, kVersionOptions))
            return true;
    }
    return false;
}

int PrintCommandLineText(int argc, char** argv) {
    // The first of the two asked for is answered, as the parser of the window program did.
    for (int i = 1; i < argc; ++i) {
        if (IsOneOf(argv[i], kHelpOptions)) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (IsOneOf(argv[i], kVersionOptions))
            break;
    }
    std::fputs(VersionText().c_str(), stdout);
    return 0;
}

QStringList FilesFromCommandLine(const QCoreApplication& app) {
    // The window system's own options (-platform, ...) are gone by now: an option left is a
    // mistake, named as given. After "--" every argument is a file name.
    QStringList files;
    bool options = true;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (options && arg == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (options && arg.size() > 1 && arg.startsWith(u'-')) {
            std::fprintf(stderr,
                         "kv4: opci\u00F3n desconocida: %s\n%skv4 --help explica las "
                         "opciones.\n",
                         arg.toLocal8Bit().constData(), kUsage);
            std::exit(1);
        }
        files << QFileInfo(arg).absoluteFilePath();
    }
    return files;
}

} // namespace kv4
