/*
 * Drives the register window through its own menus, boxes and button and compares what it shows
 * with the machine state behind it. Each test gets a fresh TestProgram from init, which cleanup
 * drops again, and reaches memory and registers through s(). A stepping test places words with
 * load, opens the window with stepMode and presses the button with next; the first press after
 * opening fetches the start word, and the following ones execute. Entry tests type into the boxes,
 * choose the mod.reg. item and compare the messages collected by the scripted dialogs with the
 * registers that changed.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/TextForms.h"
#include "exec/RegisterEntry.h"
#include "exec/RunTexts.h"
#include "gui/shared/ModelText.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "session/MenuState.h"
#include "support/InstructionWords.h"
#include "support/TestProgram.h"

namespace kv4 {
namespace {

// Builds the text expected in RegRI from an instruction word, so the tests can name the
// instruction instead of spelling out its binary digits.
QString bits(std::uint16_t word) {
    return QString::fromLatin1(BinaryText(word));
}

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one. The helpers
// above them are ordinary members, so QtTest does not call them as tests.
class RegisterWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;

    // These accessors reach into m_test, so they are valid only between init and cleanup. A
    // reference kept across tests would dangle.
    TMachineState& s() { return m_test->program.state(); }
    TReg* reg() { return m_test->program.windows().Reg; }
    ScriptedDialogs& dialogs() { return m_test->dialogs; }

    void load(std::uint16_t at, std::initializer_list<std::uint16_t> words) {
        placeWords(s(), at, words);
    }

    // "Pa&so a paso" from the main menu with the program starting at `start`.
    void stepMode(std::uint16_t start) {
        // Set before the click, because the window already uses the address when it opens: with 5
        // it shows the instruction stored at 4.
        s().StartAddress = start;
        m_test->click("Pasoapaso1");
        QVERIFY(reg()->isVisible());
    }

    // After stepMode the first press fetches without executing. A test that wants one instruction
    // executed therefore calls this twice.
    void next() { QTest::mouseClick(reg()->Button1, Qt::LeftButton); }

    // A register-window menu item, found by its name in the window's menu bar.
    void menu(const char* name) { trigger(reg()->menuBar(), name); }

    // Types over a value box as the user does: a click into it, select all, the new text.
    void type(QLineEdit* box, const QString& text) {
        // The click is itself an event the window reacts to: in the CP, A and X boxes it writes a
        // hint into Label3 and turns a title blue.
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Sent as key presses and not with setText, so the box's limit on typed characters
        // applies: 12345 would arrive as 1234.
        QTest::keyClicks(box, text);
    }

    // Compares the boxes and not the registers, so the texts must match the display mode: CP 8 is
    // "8" in decimal and "0010" in octal. A failed QCOMPARE leaves this helper only; the calling
    // test goes on, though it is recorded as failed.
    void expectMain(const char* cp, const char* a, const char* x) {
        QCOMPARE(reg()->ConPro->text(), QString(cp));
        QCOMPARE(reg()->Acumulador->text(), QString(a));
        QCOMPARE(reg()->RegX->text(), QString(x));
    }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_test->program.showMainWindow();
        // A program is in memory: "&Ejecutar" is enabled.
        m_test->program.mainWindow().applyMenuEvent(MenuEvent::AssemblySucceeded);
    }
    void cleanup() { m_test.reset(); }

    // The front panel keeps its size: its status line has room for every text it shows.
    void everyStatusFitsTheStatusLine() {
        m_test->click("Pasoapaso1");
        QLabel* status = reg()->Label3;
        QVERIFY(status->isVisible());
        // The width is measured with the label's own font and on the text as UiText delivers it,
        // so a longer message or a larger font makes this fail before a user sees a cut-off line.
        for (const char* text : {kProcessHalted, kOutsideMemory, kDataInDecimal, kDataInOctal,
                                 kHintAcumulador, kHintRegX, kHintConPro})
            QVERIFY2(status->width() >= status->fontMetrics().horizontalAdvance(UiText(text)),
                     text);
    }

    void frontPanelHasItsBoxesAndMenu() {
        QCOMPARE(reg()->windowTitle(), QString("REGISTROS"));
        QStringList items;
        for (QAction* a : reg()->menuBar()->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&decimal", "&octal", "&mod.reg.", "&reset "}));
        QStringList frames;
        // findChildren follows the order of the child objects, so the comparison also fixes that
        // CPU comes before ENT / SAL.
        for (auto* g : reg()->findChildren<QGroupBox*>())
            frames << g->title();
        QCOMPARE(frames, (QStringList{"CPU", "ENT / SAL"}));

        // One row per register: its title box, the title with its leading spaces, its value box,
        // and whether the user may type there. CP, A and X are open for entry; the other five only
        // display.
        const struct {
            QLineEdit* title;
            const char* text;
            QLineEdit* value;
            bool editable;
        } rows[] = {
            {reg()->EditCP, "CP", reg()->ConPro, true},
            {reg()->EditA, "  A", reg()->Acumulador, true},
            {reg()->EditX, "  X", reg()->RegX, true},
            {reg()->EditRI, " RI", reg()->RegRI, false},
            {reg()->EditZ, " Z", reg()->RegZ, false},
            {reg()->EditEI, "EIO", reg()->RegEI, false},
            {reg()->EditTECL, "TECL", reg()->RegTecl, false},
            {reg()->EditPANT, "PANT", reg()->RegPant, false},
        };
        for (const auto& row : rows) {
            QCOMPARE(row.title->text(), QString(row.text));
            QVERIFY(!row.title->isEnabled());
            QCOMPARE(TReg::titleColour(row.title), TReg::kTitleGrey);
            // The titles are disabled boxes, so their text is painted from the Disabled colour
            // group; setting the Active group alone would not make it white.
            QCOMPARE(row.title->palette().color(QPalette::Disabled, QPalette::Text),
                     QColor(Qt::white));
            QCOMPARE(row.value->isEnabled(), row.editable);
        }
        QStringList captions;
        for (auto* l : reg()->findChildren<QLabel*>())
            captions << l->text();
        for (const char* text : {"ESTADO", "CONTROL", "DATO ENT", "DATO SAL"})
            QVERIFY2(captions.contains(text), text);
        QCOMPARE(reg()->Button1->text(), QString("prox. paso"));
        QCOMPARE(reg()->RegZ->maxLength(), 1);
        QCOMPARE(reg()->RegEI->maxLength(), 1);
    }

    void firstClickFetchesTheStartWordThenItRuns() {
        // The words at 0 and just below the start would change A and X if they ran.
        load(0, {LdAImm(7)});
        // Puts LD X,#3 at 4, LD A,#9 at 5 and SUB A,#1 at 6. Starting at 5, an early or doubled
        // execution would show up as X = 3 or A = 8.
        load(4, {LdXImm(3), LdAImm(9), SubAImm(1)});
        s().A = 11;
        s().Z = 1;
        stepMode(5);
        expectMain("0", "0", "0");
        for (QLineEdit* box : {reg()->RegZ, reg()->RegTecl, reg()->RegPant, reg()->RegEI})
            QCOMPARE(box->text(), QString("0"));
        QCOMPARE(reg()->RegRI->text(), QString("000000000000"));
        // Before the first press the label shows the word at 4, one below the start address.
        QCOMPARE(reg()->Label6->text(), QString("LD X,#3"));
        QCOMPARE(s().A, 11); // only the boxes read zero

        // Fetch only: CP becomes 5 and RI holds LD A,#9, but A still reads 11, the value it had
        // before.
        next();
        expectMain("5", "11", "0");
        QCOMPARE(reg()->RegRI->text(), bits(LdAImm(9)));
        QCOMPARE(reg()->Label6->text(), QString("LD A,#9"));
        QCOMPARE(reg()->RegZ->text(), QString("1"));

        // Now LD A,#9 runs and the word at 6 is fetched. The window thus shows the result of one
        // instruction together with the next one, and ExecAddr equals the CP shown.
        next();
        expectMain("6", "9", "0");
        QCOMPARE(reg()->Label6->text(), QString("SUB A,#1"));
        QCOMPARE(s().ExecAddr, 6);
    }

    void octalShowsFourDigitsAndTheWholeNumberAbove() {
        // BZ at 7 falls through because Z is 0, LD X,#5 follows at 8, and LD A at 9 loads the word
        // 65535 from address 20.
        load(7, {Bz(0), LdXImm(5), LdA(20)});
        s().MP[20] = 65535;
        s().A = 4095;
        s().X = 0;
        menu("octal1");
        QCOMPARE(reg()->Label3->text(), QString("datos en octal"));
        stepMode(7);
        next();
        next(); // the BZ, not taken
        expectMain("0010", "7777", "0000");
        QCOMPARE(s().ExecAddr, 8);
        next();
        expectMain("0011", "7777", "0005");
        next();
        // Four digits are a minimum width and not a cut: 65535 needs six octal digits and appears
        // as 177777, while X = 5 is padded to 0005.
        expectMain("0012", "177777", "0005");

        // Changing the mode redraws the boxes at once from the registers, without a step: 0012
        // becomes 10 and 177777 becomes 65535.
        menu("decimal1");
        expectMain("10", "65535", "5");
        QCOMPARE(reg()->Label3->text(), QString("datos en decimal"));
    }

    void choosingADisplayModeMakesExecAddrFollowCp() {
        load(20, {LdAImm(1), LdAImm(2)});
        for (const char* mode : {"decimal1", "octal1"}) {
            // Both values are set again for each mode, since the first choice has already moved
            // ExecAddr to 21 and would hide a second mode that does nothing.
            s().CP = 21;
            s().ExecAddr = 20;
            menu(mode);
            QCOMPARE(s().ExecAddr, 21);
        }
    }

    void haltRepeatsItsMessage() {
        load(20, {kHalt});
        stepMode(20);
        next();
        for (int click = 0; click < 2; ++click) {
            // The click replaces the halt message with the hint for A, so finding "proceso
            // detenido" again proves that the next press wrote it anew.
            QTest::mouseClick(reg()->Acumulador, Qt::LeftButton); // another status in between
            next();
            QCOMPARE(reg()->ConPro->text(), QString("20"));
            QCOMPARE(reg()->Label3->text(), QString("proceso detenido"));
            QCOMPARE(reg()->Label6->text(), QString("HALT "));
            // The flag is down again after the press, and CP stays at 20, so the following press
            // executes the same HALT once more.
            QVERIFY(!s().Halted);
        }
    }

    void branchShowsItsTarget() {
        load(10, {Br(30)});
        load(30, {LdXImm(2)});
        s().A = 3;
        s().X = 4;
        s().Z = 1;
        stepMode(10);
        next();
        // Executes the branch: CP jumps from 10 to 30 and the word at 30 is fetched, while A, X
        // and Z keep their values.
        next();
        expectMain("30", "3", "4");
        QCOMPARE(reg()->RegZ->text(), QString("1"));
        QCOMPARE(reg()->RegRI->text(), bits(LdXImm(2)));
        QCOMPARE(reg()->Label6->text(), QString("LD X,#2"));
    }

    void storeToTheScreenShowsTheScreenWindow() {
        TPANTALLA* screen = m_test->program.windows().PANTALLA;
        QVERIFY(!screen->isVisible());
        load(10, {StAIndexed(1)});
        s().A = 'K';
        // The indexed store adds X to its operand: 4094 + 1 gives 4095, the address whose writes
        // go to the screen. The letter K is 75, which RegPant shows as a number.
        s().X = 4094;
        stepMode(10);
        next();
        next();
        QCOMPARE(reg()->RegPant->text(), QString("75"));
        // The screen window comes up through the event loop and not within the press, hence the
        // wait instead of a plain check.
        QTRY_VERIFY(screen->isVisible());
        QCOMPARE(screen->memoLine(1), QString("K"));
    }

    void executionOutsideMemoryIsRefused() {
        load(10, {BrIndirect(40)});
        // The branch takes its target from word 40, which lets it name 5000, beyond the addresses
        // that can be executed.
        s().MP[40] = 5000;
        stepMode(10);
        next();
        next();
        QCOMPARE(reg()->ConPro->text(), QString("5000"));
        // The branch itself succeeds and CP shows 5000, but there is no instruction to display
        // there. The refusal comes with the next press.
        QCOMPARE(reg()->Label6->text(), QString());
        // Taken before the refused step and compared after it, so that step must not change a
        // single word of memory.
        const auto memory = s().MP;
        next();
        QCOMPARE(reg()->ConPro->text(), QString("5000"));
        QCOMPARE(reg()->Label3->text(), QString::fromUtf8("dirección fuera de memoria"));
        QCOMPARE(s().MP, memory);
    }

    void octalEntryTakesOctalDigits() {
        menu("octal1");
        type(reg()->Acumulador, "17");
        menu("modreg1");
        QCOMPARE(dialogs().texts(), QStringList());
        // Octal 17 is 1 * 8 + 7 = 15.
        QCOMPARE(s().A, 15);

        // The digit 8 does not exist in octal. It is reported as out of range and not as a bad
        // number, and A keeps its 15.
        type(reg()->Acumulador, "18");
        menu("modreg1");
        QCOMPARE(dialogs().texts(), QStringList{" Fuera de rango.(OCTAL)"});
        QCOMPARE(s().A, 15);
        QCOMPARE(reg()->Acumulador->text(), QString("18")); // the boxes are not rewritten
    }

    void octalCpStopsBelowTheHaltGuardsNeighbours() {
        menu("octal1");
        for (const char* text : {"7773", "7774"}) {
            // Cleared in each round, so the list checked below belongs to 7774 alone. Octal 7773
            // is 4091, the highest CP accepted, and 7774 is 4092; the final CP of 4091 shows that
            // the first entry was taken.
            dialogs().clear();
            type(reg()->ConPro, text);
            menu("modreg1");
        }
        QCOMPARE(dialogs().texts(), QStringList{" Fuera de rango.(OCTAL)"});
        QCOMPARE(s().CP, 4091);
    }

    void decimalEntryRefusesEachRegisterOnItsOwn() {
        // Differs from CP on purpose: a refused CP must leave ExecAddr at 7, even though A and X
        // from the same entry are taken.
        s().ExecAddr = 7;
        type(reg()->ConPro, "4092");
        type(reg()->Acumulador, "12");
        type(reg()->RegX, "34");
        menu("modreg1");
        QCOMPARE(dialogs().texts(), QStringList{" Fuera de rango.(DECIMAL)"});
        QCOMPARE(s().CP, 0);
        QCOMPARE(s().A, 12);
        QCOMPARE(s().X, 34);
        QCOMPARE(s().ExecAddr, 7);
        QCOMPARE(dialogs().shown().front().kind, ScriptedDialogs::Kind::Error);

        dialogs().clear();
        type(reg()->ConPro, "-1");
        type(reg()->Acumulador, "4096");
        type(reg()->RegX, "9999");
        menu("modreg1");
        // Three copies of the message, one for each refused box: checking does not stop at the
        // first value out of range.
        QCOMPARE(dialogs().texts(), QStringList(3, " Fuera de rango.(DECIMAL)"));
        QCOMPARE(s().A, 12);
    }

    void aNonNumberStopsWithTheConversionMessage() {
        type(reg()->ConPro, "5");
        type(reg()->Acumulador, "1");
        type(reg()->RegX, "x");
        menu("modreg1");
        // Decimal converts the three boxes before storing anything, so the x in the last box also
        // keeps the valid 5 and 1 out of CP and A.
        QCOMPARE(dialogs().texts(), QStringList{"'x' is not a valid integer value"});
        QCOMPARE(s().CP, 0);
        QCOMPARE(s().A, 0);

        // Octal reads one box after the other: CP is already taken.
        dialogs().clear();
        // Switching the mode also redraws the boxes from the registers, which removes the x left
        // over from the first half.
        menu("octal1");
        type(reg()->ConPro, "12");
        type(reg()->Acumulador, "1a");
        menu("modreg1");
        // The octal message quotes the offending character, a, and not the whole text 1a. CP is 10
        // because octal 12 had been stored before A was read.
        QCOMPARE(dialogs().texts(), QStringList{"'a' is not a valid integer value"});
        QCOMPARE(s().CP, 10);
        QCOMPARE(s().A, 0);
    }

    void resetShowsZerosAndTheWordAtZero() {
        load(0, {LdAImm(5)});
        load(10, {LdXImm(1), SubAImm(1)});
        stepMode(10);
        next();
        next();
        menu("octal1");
        const QString ri = reg()->RegRI->text();
        // RI holds the word at 11, fetched after LD X,#1 ran. It is remembered because reset
        // leaves this box alone.
        QCOMPARE(ri, bits(SubAImm(1)));
        menu("resetreg1");
        for (QLineEdit* box : {reg()->ConPro, reg()->Acumulador, reg()->RegX, reg()->RegEI,
                               reg()->RegTecl, reg()->RegPant, reg()->RegZ})
            QCOMPARE(box->text(), QString("0"));
        QCOMPARE(reg()->RegRI->text(), ri);
        QCOMPARE(reg()->Label6->text(), QString("LD A,#5"));
        QCOMPARE(s().A, 0); // reset executes nothing
        QCOMPARE(s().X, 0);
        QCOMPARE(s().ExecAddr, 0);

        // Unlike the first press after opening, the first press after a reset executes at once: LD
        // A,#5 at address 0 runs and CP goes to 1.
        next();
        expectMain("0001", "0005", "0000");
    }

    void clickHintsTurnTheirTitleBlue_data() {
        // The box and title columns hold object names, which the test resolves with findChild.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::newRow("A") << "Acumulador"
                           << "EditA"
                           << "para ingresar presione \"mod.reg.\"";
        QTest::newRow("X") << "RegX"
                           << "EditX"
                           << "para ingresar \"mod. reg.\"";
        QTest::newRow("CP") << "ConPro"
                            << "EditCP"
                            << "para ingresar \"mod. reg.\"";
    }
    void clickHintsTurnTheirTitleBlue() {
        QFETCH(QString, box);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        auto* value = reg()->findChild<QLineEdit*>(box);
        QVERIFY(value);
        // Puts a value in the box that the machine does not have. The click must neither overwrite
        // the 7 nor copy it into A.
        value->setText("7");
        QTest::mouseClick(value, Qt::RightButton);
        QCOMPARE(reg()->Label3->text(), QString()); // only a left click is a click
        QTest::mouseClick(value, Qt::LeftButton);
        QCOMPARE(reg()->Label3->text(), hint);
        // Goes through the three editable titles, so a click that coloured a second one would be
        // noticed too.
        for (QLineEdit* t : {reg()->EditCP, reg()->EditA, reg()->EditX})
            QCOMPARE(TReg::titleColour(t),
                     t->objectName() == title ? TReg::kTitleBlue : TReg::kTitleGrey);
        QCOMPARE(value->text(), QString("7"));
        QCOMPARE(s().A, 0);

        // Choosing mod.reg. ends the hint: the title goes back to grey and the status line is
        // emptied.
        menu("modreg1");
        QCOMPARE(TReg::titleColour(reg()->findChild<QLineEdit*>(title)), TReg::kTitleGrey);
        QCOMPARE(reg()->Label3->text(), QString());
    }

    void typingStopsAtFourCharactersButLongerTextsShowWhole() {
        type(reg()->ConPro, "12345");
        QCOMPARE(reg()->ConPro->text(), QString("1234"));

        // A plain maximum length of 4 would make QLineEdit cut the text set by the window as well,
        // leaving 1777. The limit has to hold for typing only.
        s().A = 65535;
        menu("octal1");
        QCOMPARE(reg()->Acumulador->text(), QString("177777"));
        QTest::mouseClick(reg()->Acumulador, Qt::LeftButton);
        // Puts the cursor behind the last digit without selecting, so Backspace removes one
        // character wherever the click landed.
        reg()->Acumulador->end(false);
        QTest::keyClick(reg()->Acumulador, Qt::Key_Backspace);
        QCOMPARE(reg()->Acumulador->text(), QString("17777"));
        // Five characters are still above the limit of four, so the typed 7 is refused and the
        // text stays as it is.
        QTest::keyClicks(reg()->Acumulador, "7");
        QCOMPARE(reg()->Acumulador->text(), QString("17777"));
    }

    void windowKeepsItsTextsWhenReopened() {
        load(3, {LdAImm(2), kHalt});
        stepMode(3);
        next();
        next();
        reg()->close();
        QVERIFY(!reg()->isVisible());
        // Shown directly and not through the menu, because the step-by-step item would fill the
        // boxes with zeros.
        reg()->show();
        expectMain("4", "2", "0");
        QCOMPARE(reg()->Label6->text(), QString("HALT "));
    }
};

} // namespace kv4

// Supplies main with the QApplication the windows need. The Q_OBJECT class is defined in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(kv4::RegisterWindowTest)
#include "RegisterWindowTest.moc"
