#include <QApplication>

#include "app/ui/Program.h"
#include "app/ui/TVPpal.h"
#include "ui/Fonts.h"
#include "ui/QtDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVALE+i4"));
    kv4::InstallFontSubstitutions();

    kv4::QtDialogs dialogs;
    kv4::Program program(dialogs, QApplication::applicationDirPath());
    // The tool windows do not count as open windows: closing the main window ends the program.
    QObject::connect(&program.mainWindow(), &kv4::TVPpal::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.showMainWindow();
    return QApplication::exec();
}
