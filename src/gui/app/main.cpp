#include <QApplication>

#include "gui/app/CommandLine.h"
#include "gui/app/Program.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/QtDialogs.h"
#include "gui/kit/Settings.h"
#include "gui/kit/Translations.h"
#include "gui/windows/main/TVPpal.h"

int main(int argc, char** argv) {
    if (kv4::AsksForTextOnly(argc, argv))
        return kv4::PrintCommandLineText(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVALE+i4"));
    // Desktops match the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kv4::kApplicationId));
    const QStringList files = kv4::FilesFromCommandLine(app);
    kv4::InstallFontSubstitutions();
    kv4::InstallSpanishTranslations();

    kv4::QtDialogs dialogs;
    kv4::Program program(dialogs, QApplication::applicationDirPath());
    // The tool windows do not count as open windows: closing the main window ends the program.
    QObject::connect(&program.mainWindow(), &kv4::TVPpal::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.showMainWindow();
    program.openAfterSplash(files);
    return QApplication::exec();
}
