/*
 * Runs the editor's assemble action inside a complete test program and checks the box shown, the
 * menu flags, the editor, the stored words and the start address. init() builds the program and
 * opens the editor. A test then queues a dialog answer if the default will not do, calls
 * assemble() and reads the results back through t. cleanup() destroys that program, so no test
 * sees the memory, menus or boxes of another.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "gui/kit/WindowFlags.h"
#include "gui/windows/main/AssembleCommand.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/source/TFuente.h"
#include "support/TestProgram.h"

using namespace kv4;

class AssembleCommandTest : public QObject {
    Q_OBJECT
private slots:
    // A failed check here makes Qt Test skip the test function, so the tests can count on an open
    // editor.
    void init() {
        t = std::make_unique<TestProgram>();
        t->click("Nuevo1");
        QVERIFY(editor()->isVisible());
    }
    void cleanup() { t.reset(); }

    void successAfterOkEnablesTheMenusAndClosesTheEditor();
    void successClosedOtherwiseLeavesTheEditorOpen();
    void anErrorShowsItsMessageAndKeepsTheEditor();
    void aHundredLinesWithoutEndAreTold();

private:
    TVPpal& main() { return t->program.mainWindow(); }
    TFuente* editor() { return t->program.windows().Fuente; }
    // Types the text into the editor (as a user edit) and chooses "&Ensamblar".
    void assemble(const std::string& text) {
        editor()->setEditorText(text);
        // Set by hand so that the last check proves assembling clears the flag. The tests that end
        // in an error box come through here too, so it must be cleared for them as well.
        editor()->memo()->document()->setModified(true);
        auto* action = editor()->findChild<QAction*>(QStringLiteral("Ensamblar1"));
        // QVERIFY returns only from this helper: after a failure here the calling test still goes
        // on to its own checks.
        QVERIFY(action);
        action->trigger();
        QVERIFY(!editor()->memo()->document()->isModified());
    }
    std::unique_ptr<TestProgram> t;
};

void AssembleCommandTest::successAfterOkEnablesTheMenusAndClosesTheEditor() {
    // The box must name the file without its folder. The next test sets no name and expects just
    // the space before the line break.
    t->program.context().SourceFileName = QStringLiteral("/home/ana/clase/suma.kv4");
    assemble("LD A,#5;\r\nHALT;\r\n.END;");
    const auto& shown = t->dialogs.shown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Information);
    QCOMPARE(shown[0].text,
             QStringLiteral("      Programa Fuente suma.kv4\n       ensamblado con \u00E9xito."));
    QVERIFY(!shown[0].busyPointer);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001111111"));
    QVERIFY(editor()->isHidden());
    // 2565 is 0x0A05, with the operand 5 in the low byte. HALT follows at address 1 as octal 7000.
    QCOMPARE(t->program.state().MP[0], std::uint16_t(2565));
    QCOMPARE(t->program.grid().cellAt(MemoryGrid::kOctal, 1), std::string("7000"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void AssembleCommandTest::successClosedOtherwiseLeavesTheEditorOpen() {
    // Queued first, because the box is answered while assemble() is still running.
    t->dialogs.answer(Dialogs::Button::Cancel);
    assemble("HALT;\r\n.END;");
    QCOMPARE(t->dialogs.texts(), QStringList{QStringLiteral(
                                     "      Programa Fuente \n       ensamblado con \u00E9xito.")});
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    QVERIFY(editor()->isVisible());
}

void AssembleCommandTest::anErrorShowsItsMessageAndKeepsTheEditor() {
    TMEMORIA* memory = t->program.windows().MEMORIA;
    ShowWindow(memory);
    // The spy must exist before assembling, since it counts only signals sent after its
    // construction.
    QSignalSpy repaint(memory->StringGrid2->model(), &QAbstractItemModel::dataChanged);
    assemble(".ORG 64;\r\nL: BR /L;\r\nHALT;\r\n.END;\r\nX;");
    const auto& shown = t->dialogs.shown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral(" Etiqueta inv\u00E1lida en L\u00EDnea  2.\n"
                                           "  Asume un valor incorrecto."));
    QVERIFY(!shown[0].busyPointer);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    QVERIFY(editor()->isVisible());
    // The second pass stored the words all the same.
    QCOMPARE(t->program.state().MP[64], std::uint16_t(1536));
    QCOMPARE(t->program.state().StartAddress, std::uint16_t(64));
    // The memory editor was told at once, without waiting for its next look at the grid.
    QVERIFY(repaint.count() > 0);
    QCOMPARE(
        memory->StringGrid2->model()->data(memory->StringGrid2->model()->index(64, 1)).toString(),
        QStringLiteral("1536"));
}

void AssembleCommandTest::aHundredLinesWithoutEndAreTold() {
    std::string source = "HALT;\r\n";
    for (int i = 1; i < 100; ++i)
        source += "; nada\r\n";
    // auto makes a copy here, so the later comparison is with the memory as it was before
    // assembling.
    const auto before = t->program.state().MP;
    const auto startBefore = t->program.state().StartAddress;
    assemble(source + ".END;");
    const auto& shown = t->dialogs.shown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Error);
    QCOMPARE(shown[0].text,
             QStringLiteral(" Falta directiva \" .END \" en las primeras 100 l\u00EDneas.\n"
                            "  No se ensambl\u00F3 nada."));
    QVERIFY(!shown[0].busyPointer);
    // Nothing else changes: memory, start address, menus, the editor.
    QVERIFY(t->program.state().MP == before);
    QCOMPARE(t->program.state().StartAddress, startBefore);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    QVERIFY(editor()->isVisible());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(AssembleCommandTest)
#include "AssembleCommandTest.moc"
