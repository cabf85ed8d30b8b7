/*
 * Checks that files named on the command line open just as they do through the menu, and that the
 * built programs answer their help, version and unknown options correctly. The opening tests run
 * inside this process: they queue the dialog answers, call OpenStartupFiles() or go through the
 * menu, and then read the program's state. init() gives each test function and each data row a new
 * program in m_test, while the sample files in m_dir are written once and shared. The option tests
 * start the real executables instead and look at their exit code and output.
 */
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "gui/app/StartupFiles.h"
#include "gui/windows/main/ObjectFileCommands.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/source/TOptar.h"
#include "support/QtFiles.h"
#include "support/TestProgram.h"

namespace kv4 {

namespace {

// The line ends are CR LF because the editor's text is compared with these bytes exactly.
const QByteArray kSource = "        .ORG 10\r\n        LD A,#5\r\n        HALT\r\n        .END\r\n";

// One record with the word 3700 at address 7.
QByteArray Image() {
    // A word takes two bytes, low byte first, so address 7 is at bytes 14 and 15. 3700 is 0x0E74:
    // 0x74 goes to byte 14 and 0x0E to byte 15.
    QByteArray bytes(8184, '\0');
    bytes[14] = static_cast<char>(3700 & 0xFF);
    bytes[15] = static_cast<char>(3700 >> 8);
    return bytes;
}

// What a user sees after an open: compared between the menu and the command line.
struct Outcome {
    QStringList boxes; // every box shown but the file dialog, "kind: text"
    QString caption;
    QString menu;
    QString editorText;
    bool editorShown = false;
    bool sourceChoice = true;
    QString sourceFile;
    QString objectFile;
    QByteArray memory;

    // A field added to the struct joins this comparison by itself, but it appears in a failure
    // message only if toString() prints it too.
    bool operator==(const Outcome&) const = default;
};

// QCOMPARE finds this overload by its argument's namespace and frees the returned text with
// delete[], so it must come from QTest::toString() or another new[] allocation.
char* toString(const Outcome& o) {
    return QTest::toString(
        QStringLiteral("boxes=[%1] caption=%2 menu=%3 shown=%4 fuente=%5 source=%6 object=%7 "
                       "text=%8 mp=%9")
            .arg(o.boxes.join(u'|'), o.caption, o.menu)
            .arg(o.editorShown)
            .arg(o.sourceChoice)
            .arg(o.sourceFile, o.objectFile, o.editorText, QString::fromLatin1(o.memory)));
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;
    // Lives as long as the test object, so whatever one test adds to the folder is still there for
    // the next ones.
    QTemporaryDir m_dir;

    AppContext& app() { return m_test->program.context(); }
    ScriptedDialogs& dialogs() { return m_test->dialogs; }
    // Only builds the path; the tests also use it for names that must not exist.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // The new program is built before the assignment destroys the old one, so both exist for a
    // moment when a test calls this halfway through. References taken from the old program are
    // invalid afterwards.
    void restart() {
        m_test = std::make_unique<TestProgram>();
        m_test->program.showMainWindow();
    }

    Outcome outcome() {
        Outcome o;
        for (const ScriptedDialogs::Shown& s : dialogs().shown()) {
            // Only the menu route asks for a file, so counting that dialog would make the two
            // routes differ every time.
            if (s.kind != ScriptedDialogs::Kind::OpenFile)
                o.boxes << QString::number(static_cast<int>(s.kind)) + QStringLiteral(": ") +
                               s.text;
        }
        o.caption = m_test->program.mainWindow().windowTitle();
        o.menu = enabledFlags(m_test->program.mainWindow());
        TFuente* editor = app().windows.Fuente;
        o.editorText = editor->memo()->toPlainText();
        o.editorShown = editor->isVisible();
        o.sourceChoice =
            app().windows.Optar->findChild<QRadioButton*>("RadioButtonFte")->isEnabled();
        o.sourceFile = app().SourceFileName;
        o.objectFile = app().ObjectFileName;
        const auto& mp = m_test->program.state().MP;
        // A hash keeps the failure message short: 40 hex digits stand for the whole memory, and
        // one changed word gives a different text.
        o.memory = QCryptographicHash::hash(
                       QByteArrayView(reinterpret_cast<const char*>(mp.data()),
                                      static_cast<qsizetype>(sizeof(mp[0]) * mp.size())),
                       QCryptographicHash::Sha1)
                       .toHex();
        return o;
    }

    // "A&brir" with the file's kind chosen in the chooser and the file in the open dialog.
    void openThroughMenu(const QString& path, const QList<Dialogs::Button>& answers) {
        for (Dialogs::Button b : answers)
            dialogs().answer(b);
        dialogs().answerFile(path);
        // Ignoring case sends MAYUS.OB4 down the object route. Every other name, such as dos.txt
        // or the folder carpeta.kv4, is opened as a source.
        const bool object = path.endsWith(QStringLiteral(".ob4"), Qt::CaseInsensitive);
        // Set up before the click below, because the click does not return until the chooser has
        // been answered. The timer fires once events are dispatched, with the chooser already up.
        // object is captured by value.
        QTimer::singleShot(0, [this, object] {
            TOptar* optar = app().windows.Optar;
            optar->findChild<QRadioButton*>(object ? "RadioButtonObj" : "RadioButtonFte")->click();
            optar->findChild<QPushButton*>("BitBtn1")->click();
        });
        m_test->click("Abrir1");
    }

    // Calls the opening code directly with ready paths, so the parsing of arguments is not
    // exercised here.
    void openFromCommandLine(const QStringList& files, const QList<Dialogs::Button>& answers) {
        for (Dialogs::Button b : answers)
            dialogs().answer(b);
        OpenStartupFiles(app(), files);
    }

private slots:
    // Runs once, before the first init(). The samples cover both line ends, an image of full size
    // and one of only 100 bytes, a source of 40000 bytes, above the 32768 of 32K, and a folder
    // with a source's name.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        WriteAll(file("uno.kv4"), kSource);
        WriteAll(file("dos.txt"), "        HALT\n        .END\n");
        WriteAll(file("imagen.ob4"), Image());
        WriteAll(file("MAYUS.OB4"), Image());
        WriteAll(file("corta.ob4"), QByteArray(100, '\1'));
        WriteAll(file("grande.kv4"), QByteArray(40000, 'A'));
        QVERIFY(QDir(m_dir.path()).mkdir("carpeta.kv4"));
    }
    void init() { restart(); }
    void cleanup() { m_test.reset(); }

    // Each file opens as "A&brir" opens it once chosen: the same boxes, caption, menu, editor
    // and memory.
    void sameAsTheMenu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Dialogs::Button>>("answers");
        using B = Dialogs::Button;
        QTest::newRow("source") << "uno.kv4" << QList<B>{};
        QTest::newRow("text file") << "dos.txt" << QList<B>{};
        QTest::newRow("source over 32K") << "grande.kv4" << QList<B>{};
        QTest::newRow("folder") << "carpeta.kv4" << QList<B>{};
        QTest::newRow("image, go on") << "imagen.ob4" << QList<B>{B::Yes};
        // Same file as the row above but with the question refused, so both ways out of the box
        // are compared.
        QTest::newRow("image, stop") << "imagen.ob4" << QList<B>{B::No};
        QTest::newRow("image, upper case") << "MAYUS.OB4" << QList<B>{B::Yes};
        QTest::newRow("short image") << "corta.ob4" << QList<B>{};
    }
    // The menu's outcome is stored before restart() destroys the program it came from, and the
    // second opening starts from a new one, so it can't pass on leftovers. Only equality is
    // checked: a mistake common to both routes would go unnoticed here, which is why the tests
    // below compare with fixed values.
    void sameAsTheMenu() {
        QFETCH(QString, name);
        QFETCH(QList<Dialogs::Button>, answers);
        openThroughMenu(file(name), answers);
        const Outcome byMenu = outcome();
        restart();
        openFromCommandLine({file(name)}, answers);
        QCOMPARE(outcome(), byMenu);
    }

    void sourceShowsInTheEditor() {
        openFromCommandLine({file("uno.kv4")}, {});
        TFuente* editor = app().windows.Fuente;
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->editorText(), kSource.toStdString());
        QCOMPARE(m_test->program.mainWindow().windowTitle(), QString("KORVALE+i4 - uno.kv4"));
        QVERIFY(!editor->hasUnsavedChanges());
        QVERIFY(dialogs().shown().empty());
    }

    void imageLoadsIntoMemory() {
        openFromCommandLine({file("imagen.ob4")}, {Dialogs::Button::Yes});
        QCOMPARE(m_test->program.state().MP[7], 3700);
        QCOMPARE(m_test->program.grid().cellAt(MemoryGrid::kDec, 7), std::string("3700"));
        QCOMPARE(dialogs().texts(),
                 QStringList{ObjectLoadedQuestion(QStringLiteral("imagen.ob4"))});
        QCOMPARE(m_test->program.mainWindow().windowTitle(), QString("KORVALE+i4 - imagen.ob4"));
        // The sixth flag stays 0 after loading an image, while a successful assembly followed by
        // OK sets it as well.
        QCOMPARE(enabledFlags(m_test->program.mainWindow()), QString("001110111"));
    }

    // Both in one call, either way round: each opens in the order given.
    void sourceAndImageInOneCall_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("caption");
        QTest::newRow("source first") << QStringList{"uno.kv4", "imagen.ob4"} << "imagen.ob4";
        QTest::newRow("image first") << QStringList{"imagen.ob4", "uno.kv4"} << "uno.kv4";
    }
    // The caption follows the file opened last, but the source name, the object name, the editor
    // text and the memory must all survive the other opening.
    void sourceAndImageInOneCall() {
        QFETCH(QStringList, names);
        QFETCH(QString, caption);
        QStringList files;
        for (const QString& n : names)
            files << file(n);
        // One Yes is enough in either order, since only the image asks a question.
        openFromCommandLine(files, {Dialogs::Button::Yes});
        QVERIFY(app().windows.Fuente->isVisible());
        QCOMPARE(app().windows.Fuente->editorText(), kSource.toStdString());
        QCOMPARE(app().SourceFileName, file("uno.kv4"));
        QCOMPARE(m_test->program.state().MP[7], 3700);
        QCOMPARE(app().ObjectFileName, file("imagen.ob4"));
        QCOMPARE(m_test->program.mainWindow().windowTitle(), "KORVALE+i4 - " + caption);
        QCOMPARE(dialogs().texts(),
                 QStringList{ObjectLoadedQuestion(QStringLiteral("imagen.ob4"))});
    }

    void twoSourcesLeaveTheLastInTheEditor() {
        // dos.txt is written with bare LF, yet the editor's text comes back with CR LF.
        openFromCommandLine({file("uno.kv4"), file("dos.txt")}, {});
        QCOMPARE(app().SourceFileName, file("dos.txt"));
        QCOMPARE(app().windows.Fuente->editorText(),
                 std::string("        HALT\r\n        .END\r\n"));
    }

    // A missing file gets the open's own message; nothing changes and the next file opens.
    void missingFileIsReportedAndTheNextOpens_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("source") << "nada.kv4"
                                << "Cannot open file " + file("nada.kv4");
        QTest::newRow("image") << "nada.ob4"
                               << "File not found";
        QTest::newRow("folder as image") << "carpeta.ob4"
                                         << "File not found";
    }
    void missingFileIsReportedAndTheNextOpens() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        // Made only for this row: a folder with an image's name must be reported like a file that
        // doesn't exist.
        if (missing == "carpeta.ob4")
            QVERIFY(QDir(m_dir.path()).mkpath("carpeta.ob4"));
        const QString menu = enabledFlags(m_test->program.mainWindow());
        openFromCommandLine({file(missing)}, {});
        // Checked before the second opening, which adds its own box to the same list.
        QCOMPARE(dialogs().texts(), QStringList{message});
        QCOMPARE(dialogs().shown().front().kind, ScriptedDialogs::Kind::Error);
        QCOMPARE(enabledFlags(m_test->program.mainWindow()), menu);
        QVERIFY(app().windows.Optar->findChild<QRadioButton*>("RadioButtonFte")->isEnabled());
        QVERIFY(app().ObjectFileName.isEmpty());
        QVERIFY(!app().windows.Fuente->isVisible());

        // The missing file comes first, so the source can open only if the error doesn't end the
        // loop over the files.
        openFromCommandLine({file(missing), file("uno.kv4")}, {});
        QCOMPARE(app().SourceFileName, file("uno.kv4"));
        QVERIFY(app().windows.Fuente->isVisible());
    }

    // The files open once the last splash has gone, not behind it.
    void filesOpenAfterTheSplash() {
        m_test->program.openAfterSplash({file("uno.kv4")});
        // One round of events is enough to show the splash but must not open the file yet; the
        // wait below then allows up to five seconds.
        QCoreApplication::processEvents();
        QVERIFY(app().windows.primero->isVisible());
        QVERIFY(!app().windows.Fuente->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(app().windows.Fuente->isVisible(), 5000);
        QVERIFY(!app().windows.primero->isVisible());
        QCOMPARE(app().SourceFileName, file("uno.kv4"));
    }

    // The help and the version need no display: they are printed before any window opens.
    void helpAndVersionWithoutDisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("help") << "--help"
                              << "Uso: kv4 [opciones] [ARCHIVO...]\n";
        QTest::newRow("short help") << "-h"
                                    << "-v, --version";
        QTest::newRow("version") << "--version"
                                 << "KORVALE+i4 " KV4_VERSION_TEXT;
    }
    void helpAndVersionWithoutDisplay() {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        QProcess kv4;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // With both display variables removed, the xcb platform can't connect and Qt would abort
        // on creating the application. A normal exit with code 0 therefore proves that the text
        // was printed before that point.
        env.insert("QT_QPA_PLATFORM", "xcb");
        kv4.setProcessEnvironment(env);
        // The executable must be in the same folder as this test.
        kv4.start(QCoreApplication::applicationDirPath() + "/kv4", {option});
        QVERIFY(kv4.waitForFinished(30000));
        QCOMPARE(kv4.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kv4.exitCode(), 0);
        QVERIFY2(QString::fromUtf8(kv4.readAllStandardOutput()).contains(expected),
                 qPrintable(expected));
    }

    // Both programs print one version text with the licence notice, and the window program's
    // help is Spanish from its first line to its last (Qt's parser wrote "Usage:", "Options:").
    void versionAndHelpTexts() {
        // Joins the exit code and the output, as in "0|Uso: ...", so one comparison covers both. A
        // failure comes back as text because QVERIFY expands to a plain return, which doesn't
        // compile in a lambda that returns a value.
        const auto output = [](const QString& program, const QStringList& args) {
            QProcess p;
            p.start(QCoreApplication::applicationDirPath() + u'/' + program, args);
            if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
                return QStringLiteral("(did not finish)");
            return QStringLiteral("%1|").arg(p.exitCode()) +
                   QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString version = output("kv4", {"--version"});
        QCOMPARE(output("kv4cli", {"--version"}), version);
        QVERIFY2(version.startsWith("0|KORVALE+i4 " KV4_VERSION_TEXT "\n"), qPrintable(version));
        QVERIFY2(version.contains("Licencia P\u00FAblica General de GNU, versi\u00F3n 3 o"),
                 qPrintable(version));

        const QString help = output("kv4", {"-h"});
        QVERIFY2(help.startsWith("0|Uso: kv4 [opciones] [ARCHIVO...]\n"), qPrintable(help));
        for (const char* english : {"Usage", "Options", "Arguments", "Displays", "help-all"})
            QVERIFY2(!help.contains(QLatin1String(english)), english);
        // The option given first decides: --help before --version prints the help, and the reverse
        // order prints the version.
        QCOMPARE(output("kv4", {"-?"}), help);
        QCOMPARE(output("kv4", {"--help", "--version"}), help);
        QCOMPARE(output("kv4", {"--version", "--help"}), version);
    }

    // An unknown option is named in Spanish with the usage line, and no window opens.
    void unknownOptionIsNamed() {
        QProcess kv4;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start on a machine without a display, so the
        // exit code 1 comes from the option and not from a failed connection.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        kv4.setProcessEnvironment(env);
        kv4.start(QCoreApplication::applicationDirPath() + "/kv4", {"--zoom", "uno.kv4"});
        QVERIFY(kv4.waitForFinished(30000));
        QCOMPARE(kv4.exitCode(), 1);
        // Qt's own warnings may come first.
        const QString err = QString::fromUtf8(kv4.readAllStandardError());
        // Compares from the first "kv4: " to the end, so nothing may follow the three expected
        // lines. If the prefix is absent, indexOf() gives -1, mid() returns the whole output and
        // the comparison fails.
        QCOMPARE(err.mid(err.indexOf("kv4: ")),
                 QStringLiteral("kv4: opci\u00F3n desconocida: --zoom\n"
                                "Uso: kv4 [opciones] [ARCHIVO...]\n"
                                "kv4 --help explica las opciones.\n"));
    }
};

} // namespace kv4

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it.
QTEST_MAIN(kv4::CommandLineTest)
#include "CommandLineTest.moc"
