// Debugging through the windows: breakpoints set in the listing and in the memory view,
// "continuar" at full and at a chosen speed, "paso atrás", and the current instruction shown in
// both views.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "gui/windows/main/AssembleCommand.h"
#include "gui/windows/listing/ListingMargin.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "exec/RunTexts.h"
#include "gui/windows/registers/DebugTexts.h"
#include "gui/windows/memory/MemoMarks.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "support/InstructionWords.h"
#include "support/TestProgram.h"
#include "gui/kit/Fonts.h"
#include "gui/shared/ModelText.h"

namespace kv4 {
namespace {

// A countdown that stores each value: the source lines (0 first) 1..6 hold the instructions at
// 0..5, line 7 the word N at 6.
const std::vector<std::string> kCountdown = {
    "; cuenta atras",   "INICIO: LD A,#3;", "BUCLE:  SUB A,#1;",
    "        ST A,/N;", "        BZ /FIN;", "        BR /BUCLE;",
    "FIN:    HALT;",    "N       .DATA 7;", "        .END;"};

// Whether the marks' red shows in `w` within a few pixels of `p`.
bool redAt(QWidget* w, QPoint p) {
    const QImage image = w->grab().toImage();
    const qreal ratio = w->devicePixelRatioF();
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const QPoint at = (p + QPoint(dx, dy)) * ratio;
            if (!image.rect().contains(at))
                continue;
            const QColor c = image.pixelColor(at);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

} // namespace

class DebugWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;

    AppContext& app() { return m_test->program.context(); }
    TMachineState& s() { return app().state; }
    const Windows& w() { return m_test->program.windows(); }
    TReg* reg() { return w().Reg; }
    TMemo* memo() { return w().Memo; }
    StopMarks& marks() { return app().debugger.marks; }

    void assemble(const std::vector<std::string>& lines = kCountdown) {
        AssembleSource(app(), w().Fuente, lines, QString());
        s().StartAddress = 0;
    }

    ListingText* listing() {
        TListado* window = TListado::ShowListing(app(), kCountdown, SystemFont(14));
        return static_cast<ListingText*>(window->memolist());
    }

    // The margin point beside `line` of the listing, and the memory view's beside `row`.
    QPoint listingMarginPoint(ListingText* text, int line) {
        const QTextBlock block = text->document()->findBlockByNumber(line);
        const QRect caret = text->cursorRect(QTextCursor(block));
        return {text->marginWidth() / 2, caret.center().y()};
    }
    QPoint memoMarginPoint(int row) {
        QTableView* grid = memo()->StringGrid1;
        grid->scrollTo(grid->model()->index(row, 0));
        MemoMarkMargin* margin = memo()->margin();
        return {MemoMarkMargin::kWidth / 2,
                margin->sectionViewportPosition(row) + margin->sectionSize(row) / 2};
    }

    void selectMemoRow(int row) {
        QTableView* grid = memo()->StringGrid1;
        grid->setCurrentIndex(grid->model()->index(row, 1));
    }

    void next() { QTest::mouseClick(reg()->Button1, Qt::LeftButton); }
    void back() { QTest::mouseClick(reg()->PasoAtras, Qt::LeftButton); }
    void continueOrPause() { QTest::mouseClick(reg()->Continuar, Qt::LeftButton); }
    void chooseSpeed(const char* text) {
        const int i = reg()->Velocidad->findText(UiText(text));
        QVERIFY(i >= 0);
        reg()->Velocidad->setCurrentIndex(i);
    }
    QString status() { return reg()->Label3->text(); }

    void stepMode() {
        m_test->click("Pasoapaso1");
        QVERIFY(reg()->isVisible());
    }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_test->program.showMainWindow();
    }
    void cleanup() { m_test.reset(); }

    void listingAndMemoryViewToggleTheSameBreakpoints() {
        assemble();
        ListingText* text = listing();
        m_test->click("Ver");
        QVERIFY(memo()->isVisible());

        // A click in the listing's margin beside line 3 (ST A,/N at 2): red in both views.
        QTest::mouseClick(text->margin(), Qt::LeftButton, {}, listingMarginPoint(text, 3));
        QVERIFY(marks().breakAt(2));
        QVERIFY(redAt(text->margin(), listingMarginPoint(text, 3)));
        QVERIFY(redAt(memo()->margin(), memoMarginPoint(2)));
        QVERIFY(!redAt(memo()->margin(), memoMarginPoint(3)));

        // F9 on the caret's line clears it; a line with no instruction sets nothing.
        text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(3)));
        QTest::keyClick(text, Qt::Key_F9);
        QVERIFY(!marks().breakAt(2));
        QVERIFY(!redAt(memo()->margin(), memoMarginPoint(2)));
        text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(0)));
        QTest::keyClick(text, Qt::Key_F9);
        QVERIFY(marks().empty());
        // It says so, in a short note that goes by itself; so does a click beside that line.
        QTRY_COMPARE(QToolTip::text(), UiText(kNoInstructionOnLine));
        QToolTip::hideText();
        QTRY_VERIFY(QToolTip::text().isEmpty());
        QTest::mouseClick(text->margin(), Qt::LeftButton, {}, listingMarginPoint(text, 0));
        QTRY_COMPARE(QToolTip::text(), UiText(kNoInstructionOnLine));
        QVERIFY(marks().empty());
        QToolTip::hideText();

        // In the memory view: F9 on the current row, a click in the margin, Shift+F9 a watch.
        selectMemoRow(5);
        QTest::keyClick(memo()->StringGrid1, Qt::Key_F9);
        QVERIFY(marks().breakAt(5));
        QVERIFY(redAt(text->margin(), listingMarginPoint(text, 6)));
        QTest::mouseClick(memo()->margin()->viewport(), Qt::LeftButton, {}, memoMarginPoint(1));
        QVERIFY(marks().breakAt(1));
        QCOMPARE(memo()->StringGrid1->currentIndex().row(), 1);
        QVERIFY(redAt(text->margin(), listingMarginPoint(text, 2)));
        selectMemoRow(6);
        QTest::keyClick(memo()->StringGrid1, Qt::Key_F9, Qt::ShiftModifier);
        QVERIFY(marks().watchAt(6));
        QVERIFY(!marks().breakAt(6));
        QVERIFY(redAt(memo()->margin(), memoMarginPoint(6)));

        // The context menu's entries act on the row and show its marks.
        QCOMPARE(memo()->pararalescribir1->text(), UiText(kToggleWatch));
        emit memo()->marcas1->aboutToShow();
        QVERIFY(memo()->pararalescribir1->isChecked());
        QVERIFY(!memo()->puntodeparada1->isChecked());
        memo()->pararalescribir1->trigger();
        QVERIFY(!marks().watchAt(6));
        selectMemoRow(1);
        memo()->puntodeparada1->trigger();
        QVERIFY(!marks().breakAt(1));

        // The marks live with the machine: closing both windows keeps them.
        memo()->cerrar1->trigger();
        trigger(text->window(), "Cerrar1");
        QVERIFY(marks().breakAt(5));
    }

    // Only the left button sets a breakpoint in a margin; the right one opens the memory
    // view's menu of the row it is beside.
    void marginsToggleOnlyWithTheLeftButton() {
        assemble();
        ListingText* text = listing();
        m_test->click("Ver");
        QVERIFY(memo()->isVisible());
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(memo()->margin()->viewport(), button, {}, memoMarginPoint(3));
            QVERIFY(marks().empty());
            QTest::mouseClick(text->margin(), button, {}, listingMarginPoint(text, 4));
            QVERIFY(marks().empty());
        }

        // The right button's context menu event, as the window system sends it after the press.
        const QPoint at = memoMarginPoint(3);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at,
                               memo()->margin()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(memo()->margin()->viewport(), &menu);
        QVERIFY(memo()->marcas1->isVisible());
        QCOMPARE(memo()->StringGrid1->currentIndex().row(), 3);
        QVERIFY(marks().empty());
        QVERIFY(!memo()->puntodeparada1->isChecked());
        memo()->puntodeparada1->trigger();
        memo()->marcas1->hide();
        QVERIFY(marks().breakAt(3));
        QVERIFY(redAt(text->margin(), listingMarginPoint(text, 4)));
    }

    void continuarStopsAtABreakpointAndGoesOnFromIt() {
        assemble();
        marks().setBreak(3, true); // BZ /FIN
        stepMode();
        continueOrPause();
        QCOMPARE(status(), UiText(kBreakpointStop));
        QCOMPARE(reg()->ConPro->text(), QStringLiteral("3"));
        QCOMPARE(reg()->Acumulador->text(), QStringLiteral("2"));
        QCOMPARE(reg()->Label6->text(), QStringLiteral("BZ,/5"));
        QVERIFY(reg()->Button1->isEnabled());
        QVERIFY(!w().Console->isVisible());

        // From the breakpoint the run goes once round the loop and stops there again.
        continueOrPause();
        QCOMPARE(status(), UiText(kBreakpointStop));
        QCOMPARE(reg()->Acumulador->text(), QStringLiteral("1"));
        continueOrPause();
        QCOMPARE(reg()->Acumulador->text(), QStringLiteral("0"));
        continueOrPause();
        QCOMPARE(status(), UiText(kProcessHalted));
        QCOMPARE(reg()->ConPro->text(), QStringLiteral("5"));

        // A write-watch stops right after the store, CP on the next instruction.
        marks().clear();
        marks().setWatch(6, true);
        stepMode();
        continueOrPause();
        QCOMPARE(status(), QStringLiteral("parada por escritura en 6"));
        QCOMPARE(reg()->ConPro->text(), QStringLiteral("3"));
        QCOMPARE(s().MP[6], 2);
    }

    // A "continuar" that stops gives the keyboard back to REGISTROS, not to the main window.
    void aStopInContinuarGivesTheKeyboardBack() {
        assemble();
        marks().setBreak(3, true);
        stepMode();
        QTest::mouseClick(reg()->Continuar, Qt::LeftButton);
        for (const char* end : {kBreakpointStop, kProcessHalted}) {
            QCOMPARE(status(), UiText(end));
            QTRY_VERIFY(reg()->isActiveWindow());
            QCOMPARE(QApplication::focusWidget(), reg()->Continuar);
            marks().clear();
            QTest::keyClick(reg()->Continuar, Qt::Key_Space);
        }
    }

    void entrarStopsAtABreakpointAndAWatch() {
        assemble();
        marks().setBreak(4, true);
        m_test->click("Pppioafin1");
        w().ppio->Edit1->setText(QStringLiteral("0"));
        QTest::mouseClick(w().ppio->Button1, Qt::LeftButton);
        TReg2* result = w().Reg2;
        QVERIFY(result->isVisible());
        QCOMPARE(result->Label3->text(), UiText(kBreakpointStop));
        QCOMPARE(result->ConPro->text(), QStringLiteral("4"));
        QCOMPARE(result->Acumulador->text(), QStringLiteral("2"));

        marks().clear();
        marks().setWatch(6, true);
        m_test->click("Pppioafin1");
        w().ppio->Edit1->setText(QStringLiteral("0"));
        QTest::mouseClick(w().ppio->Button1, Qt::LeftButton);
        QCOMPARE(result->Label3->text(), QStringLiteral("parada por escritura en 6"));
        QCOMPARE(result->ConPro->text(), QStringLiteral("3"));
    }

    void pausingAnAnimatedRunShowsWhereItIs() {
        // An endless count: A goes up by one every two instructions (the HALT is never reached).
        assemble({"BUCLE:  ADD A,/UNO;", "        BR /BUCLE;", "        HALT;", "UNO     .DATA 1;",
                  "        .END;"});
        QCOMPARE(s().MP[0], AddA(3));
        ListingText* text = listing();
        stepMode();
        chooseSpeed("50");
        continueOrPause();
        QVERIFY(reg()->continuing());
        QCOMPARE(status(), UiText(kRunning));
        QVERIFY(!reg()->Button1->isEnabled());
        QVERIFY(!reg()->PasoAtras->isEnabled());
        // Every instruction shows while the window stays responsive.
        QTRY_VERIFY(reg()->Acumulador->text().toInt() >= 2);
        QVERIFY(reg()->continuing());

        continueOrPause();
        QVERIFY(!reg()->continuing());
        QCOMPARE(status(), UiText(kPaused));
        QVERIFY(reg()->Button1->isEnabled());
        QVERIFY(!w().Console->isVisible());
        const int a = reg()->Acumulador->text().toInt();
        QCOMPARE(a, int(s().A));
        QCOMPARE(reg()->ConPro->text(), QString::number(s().CP));
        QCOMPARE(text->currentLine(), int(s().CP));
        // Paused, nothing runs on.
        QTest::qWait(100);
        QCOMPARE(int(s().A), a);

        // The run can be taken back instruction by instruction.
        const std::uint16_t cp = s().CP;
        back();
        QVERIFY(s().CP != cp);
        QCOMPARE(text->currentLine(), int(s().CP));
        QVERIFY(status().isEmpty());
    }

    void pasoAtrasRestoresTheScreenText() {
        s().MP[63] = kPantAddress;
        placeWords(s(), 10,
                   {LdAImm('1'), StAIndirect(63), LdAImm('2'), StAIndirect(63), LdAImm(8),
                    StAIndirect(63), kHalt});
        s().StartAddress = 10;
        m_test->program.mainWindow().applyMenuEvent(MenuEvent::AssemblySucceeded);
        stepMode();
        next(); // fetches only
        QPlainTextEdit* screen = w().PANTALLA->Memo1();
        QStringList shown{screen->toPlainText()};
        for (int i = 0; i < 6; ++i) {
            next();
            QCoreApplication::processEvents();
            shown << screen->toPlainText();
        }
        QVERIFY(shown[4].contains(QStringLiteral("12")));
        QVERIFY(!shown[6].contains(QStringLiteral("12")));
        for (int i = 5; i >= 0; --i) {
            back();
            QCoreApplication::processEvents();
            QCOMPARE(screen->toPlainText(), shown[i]);
        }
    }

    void highlightFollowsCpInTheListingAndTheMemoryView() {
        assemble();
        ListingText* text = listing();
        m_test->click("Ver");
        stepMode();
        // CP is one before the start until the first click fetches the start word.
        QCOMPARE(text->currentLine(), -1);
        QCOMPARE(memo()->currentRow(), -1);
        next();
        QCOMPARE(text->currentLine(), 1);
        // Each step: the line and the row of the instruction at CP; the ST marks N's row and
        // the view shows its new value.
        const struct {
            int line, row, written;
        } expected[] = {{2, 1, -1}, {3, 2, -1}, {4, 3, 6}, {5, 4, -1}, {2, 1, -1}};
        for (const auto& e : expected) {
            next();
            QCOMPARE(text->currentLine(), e.line);
            QCOMPARE(memo()->currentRow(), e.row);
            QCOMPARE(memo()->writtenRow(), e.written);
        }
        QTableView* grid = memo()->StringGrid1;
        QCOMPARE(grid->model()->index(6, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(MemoShading::kCurrent));
        back();
        back();
        QCOMPARE(text->currentLine(), 4);
        QCOMPARE(memo()->currentRow(), 3);
        QCOMPARE(memo()->writtenRow(), 6);
        QCOMPARE(grid->model()->index(6, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(MemoShading::kWritten));
        back();
        QCOMPARE(memo()->writtenRow(), -1);
        // The back took the store away: the view shows N as it was.
        QCOMPARE(grid->model()->index(6, 1).data().toString(), QStringLiteral("7"));

        // The view scrolls to CP's row when it is out of sight.
        placeWords(s(), 3000, {Br(3000)});
        s().StartAddress = 3000;
        stepMode();
        next();
        QCOMPARE(memo()->currentRow(), 3000);
        const QRect row = grid->visualRect(grid->model()->index(3000, 0));
        QVERIFY(grid->viewport()->rect().contains(row));
    }

    void wholesaleCommandsForgetTheHistory() {
        const struct {
            const char* what;
            std::function<void(DebugWindowsTest*)> command;
        } cases[] = {
            {"&reset ", [](DebugWindowsTest* t) { trigger(t->reg()->menuBar(), "resetreg1"); }},
            {"reset memoria",
             [](DebugWindowsTest* t) {
                 t->m_test->click("Modificar1");
                 t->w().MEMORIA->resetmemoria1->trigger();
             }},
            {"assembling", [](DebugWindowsTest* t) { t->assemble(); }},
        };
        for (const auto& c : cases) {
            assemble();
            stepMode();
            next();
            next();
            next();
            c.command(this);
            back();
            QVERIFY2(status() == UiText(kNothingToUndo), c.what);
        }
    }

    // "&Ver" in a step session leaves the registers where the steps left them, and the next
    // steps go on from there; with REGISTROS closed it resets CP, A and X as it always has.
    void verInAStepSessionKeepsThePlace() {
        assemble();
        stepMode();
        for (int i = 0; i < 4; ++i)
            next(); // LD, SUB, ST done; BZ /FIN is next
        const std::uint16_t cp = s().CP, execAddr = s().ExecAddr, a = s().A;
        const std::string mnemonic = s().MnemonicText, operand = s().OperandText;
        const std::uint16_t cd = s().CD;
        m_test->click("Ver");
        QVERIFY(memo()->isVisible());
        QCOMPARE(s().CP, cp);
        QCOMPARE(s().ExecAddr, execAddr);
        QCOMPARE(s().A, a);
        QCOMPARE(s().X, 0);
        QCOMPARE(s().MnemonicText, mnemonic);
        QCOMPARE(s().OperandText, operand);
        QCOMPARE(s().CD, cd);
        QCOMPARE(memo()->currentRow(), int(cp));
        QCOMPARE(reg()->ConPro->text(), QString::number(cp));
        next();
        QVERIFY(status() != UiText(kOutsideMemory));
        QCOMPARE(s().CP, std::uint16_t(cp + 1));
        continueOrPause();
        QCOMPARE(status(), UiText(kProcessHalted));
        QCOMPARE(s().MP[6], 0);

        reg()->close();
        s().A = 5;
        m_test->click("Ver");
        QCOMPARE(s().CP, 4092);
        QCOMPARE(s().A, 0);
    }

    void anEditWhilePausedKeepsTheHistory() {
        assemble();
        stepMode();
        next();
        next();
        next(); // LD A,#3 and SUB A,#1 ran: A is 2
        QCOMPARE(s().A, 2);
        reg()->Acumulador->setText(QStringLiteral("40"));
        trigger(reg()->menuBar(), "modreg1");
        QCOMPARE(s().A, 40);
        next(); // ST A,/N stores the edited A
        QCOMPARE(s().MP[6], 40);
        back();
        QCOMPARE(s().MP[6], 7);
        QCOMPARE(s().A, 40); // the step back keeps the edit made before the step
        back();
        QVERIFY(status() != UiText(kNothingToUndo));
        QCOMPARE(s().A, 3);
    }

    void continueGoesOnFromTheCPTheWindowShows() {
        assemble();
        stepMode();
        next();
        next(); // LD A,#3 ran, CP on the SUB at 1
        // CP moved to the HALT at 5: "continuar" runs it, not the SUB the old CP named.
        reg()->ConPro->setText(QStringLiteral("5"));
        trigger(reg()->menuBar(), "modreg1");
        QCOMPARE(s().CP, 5);
        continueOrPause();
        QCOMPARE(status(), UiText(kProcessHalted));
        QCOMPARE(s().CP, 5);
        QCOMPARE(s().A, 3);
        QCOMPARE(s().MP[6], 7);
    }

    void nuevoClearsTheBreakpoints() {
        assemble();
        marks().setBreak(2, true);
        marks().setWatch(6, true);
        w().Fuente->Nuevo1Click();
        QVERIFY(marks().empty());
    }
};

} // namespace kv4

QTEST_MAIN(kv4::DebugWindowsTest)
#include "DebugWindowsTest.moc"
