/*
 * Drives the check from the menu as a student would: assemble a program, choose a tests file in a
 * scripted dialog, then read the table in the result window or the error message. The helpers
 * assemble() and check() carry this path, and the tests differ in what counts as the current
 * program: source just assembled, text edited since, or a loaded object image. init() builds a new
 * program and a temporary directory for each test. Dialog answers must be queued before the action
 * that opens the dialog, since the click returns after the dialog has been answered.
 */
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <memory>

#include "gui/windows/main/ObjectFileCommands.h"
#include "gui/windows/main/TComprobar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/source/TFuente.h"
#include "support/TestProgram.h"

namespace kv4 {

namespace {

const QString kCurso = QStringLiteral(KV4_SOURCE_DIR "/examples/curso");

// A file that can't be opened gives empty bytes, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// QVERIFY and QCOMPARE return from this helper alone when they fail: the failure is recorded, but
// the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a check leaves of the program's machine: memory and the registers.
struct Machine {
    std::array<std::uint16_t, 4096> MP{};
    std::uint16_t A = 0, X = 0, CP = 0;
    // Compares memory word by word and then the three registers, so one changed word makes two
    // snapshots unequal.
    bool operator==(const Machine&) const = default;
};
// Copies the values out, so a snapshot stays as it was while the program goes on changing its
// state.
Machine machineOf(const TMachineState& s) {
    Machine m;
    std::copy(std::begin(s.MP), std::begin(s.MP) + 4096, m.MP.begin());
    m.A = s.A;
    m.X = s.X;
    m.CP = s.CP;
    return m;
}

} // namespace

// The student's own check, "&Ejecutar" > "&Comprobar con pruebas...": the table kv4cli grade
// writes for the current program, the visible tests only.
class StudentCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The accessors look everything up through m_test at each call, because init() replaces the
    // program and a kept reference would dangle.
    AppContext& app() { return m_test->program.context(); }
    ScriptedDialogs& dialogs() { return m_test->dialogs; }
    TComprobar* window() { return m_test->program.windows().Comprobar; }
    TFuente* editor() { return m_test->program.windows().Fuente; }
    QString file(const QString& name) const { return m_dir->filePath(name); }

    // Types `text` into the editor as the document `path` and assembles it, OK on its message.
    void assemble(const QByteArray& text, const QString& path) {
        auto* nuevo = m_test->program.mainWindow().findChild<QAction*>("Nuevo1");
        if (nuevo->isEnabled()) // not after an object image: the editor keeps its text then
            nuevo->trigger();
        // The path also names the program in the table: benito.kv4 appears as "benito", and an
        // empty path as "programa".
        app().SourceFileName = path;
        editor()->setEditorText(text.toStdString());
        // Set after the text, so the document counts as modified whatever setEditorText leaves in
        // the flag.
        editor()->memo()->document()->setModified(true);
        trigger(editor(), "Ensamblar1");
    }
    // Chooses the menu item with `tests` answering its file dialog.
    void check(const QString& tests) {
        // Drops the record of the assembler's message, so shown()[0] is the file dialog of this
        // check.
        dialogs().clear();
        dialogs().answerFile(tests);
        m_test->click("Comprobar1");
    }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_test->program.showMainWindow();
    }
    void cleanup() {
        // The program goes first, while the directory holding its files still exists.
        m_test.reset();
        m_dir.reset();
    }

    void theItemFollowsTheRunItems() {
        auto* item = m_test->program.mainWindow().findChild<QAction*>("Comprobar1");
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&Comprobar con pruebas..."));
        auto* menu = m_test->program.mainWindow().findChild<QMenu*>("Ejecutar1");
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QCOMPARE(texts, (QStringList{"Pa&so a paso", "&Pppio. a fin", "&Trace",
                                     "&Comprobar con pruebas..."}));
    }

    // benito's program of the worked example: the table of its three visible tests, each
    // failure's difference; the hidden test is neither run nor named nor counted.
    void theSourceGetsTheTableOfTheVisibleTests() {
        assemble(fileBytes(kCurso + "/entregas/benito.kv4"), file("benito.kv4"));
        // Taken after assembling, so it holds the loaded program and any difference later comes
        // from the check.
        const Machine before = machineOf(m_test->program.state());
        check(kCurso + "/eco.toml");

        // One dialog, the file choice: a second entry would be an error message.
        QCOMPARE(dialogs().shown().size(), std::size_t(1));
        const ScriptedDialogs::Shown& asked = dialogs().shown()[0];
        QCOMPARE(asked.kind, ScriptedDialogs::Kind::OpenFile);
        QCOMPARE(asked.text, QStringLiteral("Archivo de pruebas"));
        QCOMPARE(asked.request.filter,
                 QStringLiteral("Pruebas (*.toml)|*.toml|Todos los archivos (*.*)|*.*"));
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Comprobaci\u00F3n con pruebas"));
        QCOMPARE(window()->fileLabel()->text(), QStringLiteral("Pruebas: eco.toml"));
        // The whole text is compared, column padding included. The first column is as wide as its
        // longest entry plus two spaces: "entrega" has 7 letters, so it takes 9 and "benito" is
        // followed by three spaces. The average is written with a decimal comma.
        QCOMPARE(
            window()->table()->toPlainText(),
            QStringLiteral("entrega  hola  intro  retroceso  puntos\n"
                           "benito   \u2717     \u2717      \u2717          0/4\n"
                           "media de la clase: 0,00 de 4\n"
                           "\n"
                           "prueba     superada por\n"
                           "hola       0 de 1 (0 %)\n"
                           "intro      0 de 1 (0 %)\n"
                           "retroceso  0 de 1 (0 %)\n"
                           "\n"
                           "benito, hola: PANT: se esperaba 13, se obtuvo 0\n"
                           "benito, intro: MP[1]: se esperaba 4095, se obtuvo 13\n"
                           "benito, retroceso: pantalla: se esperaba \"ac                          "
                           "            \", se obtuvo \"\"\n"));
        QVERIFY(!window()->table()->toPlainText().contains(QStringLiteral("sin-intro")));
        // The check ran on machines of its own.
        QVERIFY(machineOf(m_test->program.state()) == before);
        // A null override cursor means that no busy cursor is left behind after the check.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        window()->closeButton()->click();
        QVERIFY(!window()->isVisible());
    }

    // The editor's text as it is now, assembled as "&Ensamblar" would: a change that breaks
    // the program shows the assembler's message.
    void theEditorsTextAsItIsNowIsChecked() {
        assemble(fileBytes(kCurso + "/entregas/ana.kv4"), {});
        // No label NADA exists in this text, so it can't assemble. It is put in without
        // assembling: had the check used the earlier build of ana.kv4, the "no ensambla" line
        // below would be absent.
        editor()->setEditorText("        LD A,/NADA;\r\n        HALT;\r\n        .END;\r\n");
        check(kCurso + "/eco.toml");
        const QString table = window()->table()->toPlainText();
        // "programa" has 8 letters, which widens the first column to 10, so three spaces follow
        // "entrega".
        QVERIFY2(table.startsWith(QStringLiteral("entrega   hola  intro  retroceso  puntos\n"
                                                 "programa  \u2717     \u2717      \u2717    "
                                                 "      0/4\n")),
                 qPrintable(table));
        QVERIFY2(table.contains(QStringLiteral("programa: no ensambla: ")), qPrintable(table));
    }

    // After an object image is loaded the image is the program, read again from its file:
    // without a start in the tests file it runs from 0, and the table says so.
    void theLoadedImageIsChecked() {
        // The source loads 7 and the image below loads 5, so A = 5 shows which of the two was run.
        assemble("        LD A,#7;\r\n        HALT;\r\n        .END;\r\n", file("siete.kv4"));
        // 8184 bytes are 4092 words of two bytes, low byte first. 2565 is 0x0A05, stored as 05 0A;
        // 3584 is 0x0E00, stored as 00 0E.
        QByteArray image(8184, '\0');
        image[0] = char(2565 & 0xFF); // LD A,#5
        image[1] = char(2565 >> 8);
        image[2] = char(3584 & 0xFF); // HALT
        image[3] = char(3584 >> 8);
        writeFile(file("cinco.ob4"), image);
        // Queued before the load, so that a question it asks finds its answer waiting.
        dialogs().answer(Dialogs::Button::Yes);
        LoadObjectFile(app(), file("cinco.ob4"));
        writeFile(file("cinco.toml"), "[[test]]\nname = \"cinco\"\nregisters = { A = 5 }\n");
        check(file("cinco.toml"));
        QCOMPARE(window()->table()->toPlainText(),
                 QStringLiteral("entrega  cinco  puntos\n"
                                "cinco    \u2713      1/1\n"
                                "media de la clase: 1,00 de 1\n"
                                "\n"
                                "prueba  superada por\n"
                                "cinco   1 de 1 (100 %)\n"
                                "\n"
                                "cinco: nota: una imagen .ob4 no guarda la direcci\u00F3n de "
                                "comienzo: se ejecut\u00F3 desde 0 (la dan image_start o start en "
                                "el archivo de pruebas)\n"));
        // A new assembly makes the editor's source the program again.
        assemble("        LD A,#5;\r\n        HALT;\r\n        .END;\r\n", file("otro.kv4"));
        // The same tests file again, now with the row named after otro.kv4 instead of the image.
        check(file("cinco.toml"));
        QVERIFY(window()->table()->toPlainText().startsWith(
            QStringLiteral("entrega  cinco  puntos\notro     \u2713      1/1\n")));
    }

    void whatCannotBeCheckedIsSaid_data() {
        QTest::addColumn<QByteArray>("tests");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << QByteArray("[[test]]\nname = \"a\"\nregistros = 1\n")
                                     << QStringLiteral("El archivo de pruebas no sirve:\n"
                                                       "%1:3: registros: unknown key");
        QTest::newRow("only hidden tests")
            << QByteArray("[[test]]\nname = \"a\"\nhidden = true\n")
            << QStringLiteral("El archivo de pruebas no tiene ninguna prueba visible.");
    }
    void whatCannotBeCheckedIsSaid() {
        QFETCH(QByteArray, tests);
        QFETCH(QString, message);
        assemble("        HALT;\r\n        .END;\r\n", file("alto.kv4"));
        writeFile(file("pruebas.toml"), tests);
        check(file("pruebas.toml"));
        // The file dialog comes first, then the error.
        QCOMPARE(dialogs().shown().size(), std::size_t(2));
        QCOMPARE(dialogs().shown()[1].kind, ScriptedDialogs::Kind::Error);
        // replace() changes the string it is called on, hence the copy. The message without a %1
        // passes through unchanged.
        QCOMPARE(dialogs().shown()[1].text, QString(message).replace("%1", file("pruebas.toml")));
        QVERIFY(!window()->isVisible());
    }

    void aCancelledDialogChecksNothing() {
        assemble("        HALT;\r\n        .END;\r\n", file("alto.kv4"));
        dialogs().clear();
        // An empty optional stands for Cancel. check() takes a path, so its steps are written out
        // here.
        dialogs().answerFile(std::nullopt);
        m_test->click("Comprobar1");
        QCOMPARE(dialogs().shown().size(), std::size_t(1));
        QVERIFY(!window()->isVisible());
    }
};

} // namespace kv4

QTEST_MAIN(kv4::StudentCheckTest)
#include "StudentCheckTest.moc"
