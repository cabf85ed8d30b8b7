/*
 * Runs the assemble command on a whole test program whose dialogs are scripted, and checks what
 * the user would notice: the box shown, the menu entries enabled, the editor open or closed. Each
 * case gets a new program with a new document and a visible editor. The cases differ in the source
 * lines and in how the box is answered, and also look at the machine's memory where words were
 * stored.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/ui/AssembleCommand.h"
#include "app/ui/TFuente.h"
#include "app/ui/WindowFlags.h"
#include "exec/ui/TMEMORIA.h"
#include "support/TestProgram.h"

using namespace kv4;

namespace {

// One digit an entry, in the order of MenuEntry: "001110000" means that just the third, fourth and
// fifth are enabled.
QString enabledFlags(const TVPpal& w) {
    QString flags;
    for (std::size_t i = 0; i < kMenuEntries; ++i)
        flags += w.menuEntry(static_cast<MenuEntry>(i))->isEnabled() ? u'1' : u'0';
    return flags;
}

std::vector<std::string> lines(std::initializer_list<const char*> text) {
    return {text.begin(), text.end()};
}

} // namespace

class AssembleCommandTest : public QObject {
    Q_OBJECT
private slots:
    // The editor has to be visible beforehand, or the checks that it closed or stayed open would
    // prove nothing.
    void init() {
        t = std::make_unique<TestProgram>();
        main().applyMenuEvent(MenuEvent::NewDocument);
        ShowWindow(editor());
    }
    void cleanup() { t.reset(); }

    void successAfterOkEnablesTheMenusAndClosesTheEditor();
    void successClosedOtherwiseLeavesTheEditorOpen();
    void anErrorShowsItsMessageAndKeepsTheEditor();
    void aHundredLinesWithoutEndShowNothing();

private:
    TVPpal& main() { return t->program.mainWindow(); }
    QWidget* editor() { return t->program.windows().Fuente; }
    std::unique_ptr<TestProgram> t;
};

void AssembleCommandTest::successAfterOkEnablesTheMenusAndClosesTheEditor() {
    AssembleSource(t->program.context(), editor(), lines({"LD A,#5;", "HALT;", ".END;"}),
                   QStringLiteral("/home/ana/clase/suma.kv4"));
    const auto& shown = t->dialogs.shown();
    // A failed QCOMPARE leaves the test function, so shown[0] is not read when no box came up.
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Information);
    QCOMPARE(shown[0].text,
             QStringLiteral("      Programa Fuente suma.kv4\n       ensamblado con \u00E9xito."));
    // The busy pointer must be gone while the box waits for its answer, not just after the
    // command.
    QVERIFY(!shown[0].busyPointer);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001111111"));
    QVERIFY(editor()->isHidden());
    // 2565 is octal 5005: code 5 in the top three bits and the operand 5 in the low six.
    QCOMPARE(t->program.state().MP[0], std::uint16_t(2565));
    // HALT is the second word, so its octal text is in row 1; cellAt takes the column first.
    QCOMPARE(t->program.grid().cellAt(MemoryGrid::kOctal, 1), std::string("7000"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void AssembleCommandTest::successClosedOtherwiseLeavesTheEditorOpen() {
    // The box has just an OK button; Cancel stands for closing it some other way. The assembly has
    // succeeded, yet the last four menu entries stay disabled.
    t->dialogs.answer(Dialogs::Button::Cancel);
    AssembleSource(t->program.context(), editor(), lines({"HALT;", ".END;"}), QString());
    QCOMPARE(t->dialogs.texts(), QStringList{QStringLiteral(
                                     "      Programa Fuente \n       ensamblado con \u00E9xito.")});
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    QVERIFY(editor()->isVisible());
}

void AssembleCommandTest::anErrorShowsItsMessageAndKeepsTheEditor() {
    TMEMORIA* memory = t->program.windows().MEMORIA;
    ShowWindow(memory);
    QSignalSpy repaint(memory->StringGrid2->model(), &QAbstractItemModel::dataChanged);
    AssembleSource(t->program.context(), editor(),
                   lines({".ORG 64;", "L: BR /L;", "HALT;", ".END;", "X;"}), QString());
    // One box in all: the "X;" after .END adds no second message.
    const auto& shown = t->dialogs.shown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral(" Etiqueta inv\u00E1lida en L\u00EDnea  2.\n"
                                           "  Asume un valor incorrecto."));
    QVERIFY(!shown[0].busyPointer);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    // 1536 is 3 * 512, the code of BR with its low six bits at zero: L is 64, one more than those
    // bits can hold.
    QVERIFY(editor()->isVisible());
    // The second pass stored the words all the same.
    QCOMPARE(t->program.state().MP[64], std::uint16_t(1536));
    QCOMPARE(t->program.state().StartAddress, std::uint16_t(64));
    // The memory editor was told at once, without waiting for its next look at the grid.
    QVERIFY(repaint.count() > 0);
    // The model takes the row first, unlike cellAt: row 64 is the address, column 1 the decimal
    // text.
    QCOMPARE(
        memory->StringGrid2->model()->data(memory->StringGrid2->model()->index(64, 1)).toString(),
        QStringLiteral("1536"));
}

void AssembleCommandTest::aHundredLinesWithoutEndShowNothing() {
    std::vector<std::string> source(100, "; nada");
    AssembleSource(t->program.context(), editor(), source, QString());
    QVERIFY(t->dialogs.shown().empty());
    QCOMPARE(enabledFlags(main()), QStringLiteral("001110000"));
    QVERIFY(editor()->isVisible());
    // No box came up here, so the command itself has to restore the pointer on this path too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(AssembleCommandTest)
#include "AssembleCommandTest.moc"
