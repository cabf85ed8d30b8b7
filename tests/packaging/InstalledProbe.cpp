// Loaded into the installed kv4 with LD_PRELOAD by the package test, which runs it on the
// offscreen platform. Once the program shows its windows, the probe writes into the folder
// $KV4_PROBE_OUT what they show, opening the help through "A&yuda > &Contenido" and ending the
// program through "&Archivo > &Salir", as a user would:
//   title.txt    the main window's caption
//   editor.txt   the text of the source editor, editor.png a picture of it
//   help.txt     the file the help window shows, then its text; help.png a picture of it
//   failed.txt   what did not show within the time, when something did not (the program then
//                ends with status 3)
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

QString OutFolder() {
    return qEnvironmentVariable("KV4_PROBE_OUT");
}

void Write(const QString& name, const QString& text) {
    QFile file(OutFolder() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

QWidget* ShownWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    return nullptr;
}

QAction* MenuItem(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("VPpal"))
            return w->findChild<QAction*>(objectName);
    }
    return nullptr;
}

class Probe : public QObject {
public:
    explicit Probe(QObject* parent) : QObject(parent) {
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_poll.start(100);
    }

private:
    enum class Stage { Editor, Help, Quit };

    void step() {
        if (++m_ticks > 600) { // a minute
            Write(QStringLiteral("failed.txt"), m_waitingFor + QLatin1Char('\n'));
            m_poll.stop();
            QCoreApplication::exit(3);
            return;
        }
        switch (m_stage) {
        case Stage::Editor: {
            m_waitingFor = QStringLiteral("the editor showing a text");
            QWidget* editor = ShownWindow(QStringLiteral("Fuente"));
            auto* memo =
                editor ? editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo")) : nullptr;
            if (!memo || memo->toPlainText().isEmpty())
                return;
            if (QWidget* main = ShownWindow(QStringLiteral("VPpal")))
                Write(QStringLiteral("title.txt"), main->windowTitle());
            Write(QStringLiteral("editor.txt"), memo->toPlainText());
            editor->grab().save(OutFolder() + QStringLiteral("/editor.png"));
            m_waitingFor = QStringLiteral("the menu item Contenido1");
            QAction* contents = MenuItem(QStringLiteral("Contenido1"));
            if (!contents)
                return;
            m_stage = Stage::Help;
            contents->trigger();
            return;
        }
        case Stage::Help: {
            m_waitingFor = QStringLiteral("the help window showing a page");
            QWidget* help = ShownWindow(QStringLiteral("Help"));
            auto* browser =
                help ? help->findChild<QTextBrowser*>(QStringLiteral("HelpText")) : nullptr;
            if (!browser || browser->toPlainText().isEmpty())
                return;
            Write(QStringLiteral("help.txt"),
                  browser->source().toLocalFile() + QLatin1Char('\n') + browser->toPlainText());
            help->grab().save(OutFolder() + QStringLiteral("/help.png"));
            m_stage = Stage::Quit;
            return;
        }
        case Stage::Quit: {
            m_waitingFor = QStringLiteral("the menu item Salir1");
            QAction* quit = MenuItem(QStringLiteral("Salir1"));
            if (!quit)
                return;
            m_poll.stop();
            quit->trigger();
            return;
        }
        }
    }

    QTimer m_poll;
    Stage m_stage = Stage::Editor;
    int m_ticks = 0;
    QString m_waitingFor;
};

void StartProbe() {
    // Queued: it starts with the program's event loop, when the application is whole.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { new Probe(QCoreApplication::instance()); },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
