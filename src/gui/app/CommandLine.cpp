#include "gui/app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

namespace kv4 {

namespace {

void SetUpParser(QCommandLineParser& parser) {
    QCoreApplication::setApplicationVersion(QStringLiteral(KV4_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Simulador de Computadora Did\u00E1ctica KORVALE+i4."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("archivos"),
        QStringLiteral("Programas fuente (.kv4) que se abren en el editor e im\u00E1genes de "
                       "memoria (.ob4) que se cargan en la MP, en el orden dado."),
        QStringLiteral("[archivo...]"));
}

} // namespace

bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            return false; // what follows are file names
        for (const char* text : {"-h", "--help", "-?", "-v", "--version"}) {
            if (std::strcmp(a, text) == 0)
                return true;
        }
    }
    return false;
}

int PrintCommandLineText(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KORVALE+i4"));
    QCommandLineParser parser;
    SetUpParser(parser);
    parser.process(app); // prints the text and ends the program
    return 0;
}

QStringList FilesFromCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    SetUpParser(parser);
    parser.process(app);
    QStringList files;
    for (const QString& name : parser.positionalArguments())
        files << QFileInfo(name).absoluteFilePath();
    return files;
}

} // namespace kv4
