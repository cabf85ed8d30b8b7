// kv4-recovery-typist: the whole program on the offscreen platform, with a new source typed into
// its editor. Once the recovery file holds the typed text, its path goes to standard output and
// the program waits, to be killed by the recovery test.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "RecoveryScript.h"
#include "files/Recovery.h"
#include "gui/kit/Settings.h"
#include "gui/windows/source/TFuente.h"
#include "support/TestProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv4::TestProgram test;
    test.program.showMainWindow();
    test.program.mainWindow().findChild<QAction*>(QStringLiteral("Nuevo1"))->trigger();
    kv4::TFuente& editor = *test.program.windows().Fuente;
    kv4::TypeLines(editor.memo());

    const std::string expected = kv4::TypedText().toStdString();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QDir folder(kv4::StateFolder());
        for (const QString& name : folder.entryList({QStringLiteral("*.recovery")})) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto source = kv4::ParseRecovery(file.readAll().toStdString());
            if (source && source->text == expected) {
                std::printf("%s\n", qPrintable(file.fileName()));
                std::fflush(stdout);
                poll.stop();
            }
        }
    });
    poll.start(50);
    return QApplication::exec();
}
