/*
 * Runs small machine programs from the menus for running to the end and for tracing, and checks
 * the console, the result window, the trace lines and the screen window. A run started with
 * runFrom keeps control until it ends, so whatever must happen meanwhile, such as key presses, a
 * close or turning a loop into a HALT, is handed to duringRun beforehand. Keys wait in a queue
 * owned by the console that outlives a run; leaveKeysWaiting uses this to prepare interrupts for
 * later runs and traces. The last test ends the application's event loop and has to stay last.
 */
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/app/Program.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "exec/RunTexts.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"
#include "gui/windows/run/Tppio.h"
#include "support/InstructionWords.h"
#include "support/TestProgram.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

class RunWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;
    // Both point into m_test. They are set by init and must not be used once cleanup has destroyed
    // it.
    ScriptedDialogs* m_dialogs = nullptr;
    Program* m_program = nullptr;

    TMachineState& s() { return m_program->state(); }
    const Windows& w() { return m_program->windows(); }
    ConsoleWindow* console() { return w().Console; }
    TReg2* reg2() { return w().Reg2; }

    // Writes straight into memory, so it may also be used to replace a program between two runs of
    // the same test.
    void load(std::uint16_t at, std::initializer_list<std::uint16_t> words) {
        placeWords(s(), at, words);
    }

    void menu(const char* name) { m_test->click(name); }

    // "&Pppio. a fin", the start address typed over the proposed one, "entrar".
    void runFrom(int start) {
        menu("Pppioafin1");
        Tppio* ppio = w().ppio;
        QVERIFY(ppio->isVisible());
        // The box already holds the proposed address. Without the selection the digits would be
        // added to it instead of replacing it.
        ppio->Edit1->selectAll();
        QTest::keyClicks(ppio->Edit1, QString::number(start));
        // Returns when the run is over. A program that loops therefore needs its duringRun
        // callback registered before this call, or the test hangs.
        QTest::mouseClick(ppio->Button1, Qt::LeftButton);
    }

    // Types keys into the console of a run that loops at `loopAt`, then ends that run by
    // turning the loop into a HALT: the keys are still waiting afterwards.
    void leaveKeysWaiting(const QString& keys, std::uint16_t loopAt = 100) {
        // A branch to itself keeps the run busy without changing registers. The keys stay in the
        // queue because this program does not set EI, so the caller must not have interrupts
        // enabled either.
        load(loopAt, {Br(loopAt)});
        duringRun([this, keys, loopAt] {
            QTest::keyClicks(console(), keys);
            // Comes after the keys: the next time round, the loop meets the HALT and the run ends
            // normally, with CP at loopAt.
            s().MP[loopAt] = kHalt;
        });
        // The callback above executes inside this call.
        runFrom(loopAt);
    }

    void expectResult(const char* cp, const char* a, const char* x, const char* z, const char* ei,
                      const char* tecl, const char* status) {
        // The values are compared as displayed. A failure leaves this helper and not the calling
        // test, which goes on with its remaining checks.
        QVERIFY(reg2()->isVisible());
        QCOMPARE(reg2()->ConPro->text(), QString(cp));
        QCOMPARE(reg2()->Acumulador->text(), QString(a));
        QCOMPARE(reg2()->regX->text(), QString(x));
        QCOMPARE(reg2()->regZ->text(), QString(z));
        QCOMPARE(reg2()->regEI->text(), QString(ei));
        QCOMPARE(reg2()->RegTecl->text(), QString(tecl));
        QCOMPARE(reg2()->Label3->text(), QString::fromUtf8(status));
    }

    // "&Trace", both boxes typed, then "TRACE" or "RUTINA PERIFERICO".
    void trace(const QString& start, const QString& steps, bool peripheral = false) {
        menu("Trace1");
        Tparametros* p = w().parametros;
        // The boxes are emptied first, so passing an empty string leaves a box blank, which is how
        // the missing-parameter cases are made.
        p->Edit1->clear();
        p->Edit2->clear();
        QTest::keyClicks(p->Edit1, start);
        QTest::keyClicks(p->Edit2, steps);
        // The same two values serve both buttons; the flag decides whether a waiting key is taken
        // before the first step.
        QTest::mouseClick(peripheral ? p->Rutina : p->Trace, Qt::LeftButton);
    }

    QString traceLine(int i) { return w().Traces->line(i); }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        // Must follow the creation of the new TestProgram, since both pointers lead into it.
        m_dialogs = &m_test->dialogs;
        m_program = &m_test->program;
        m_program->showMainWindow();
    }

    void cleanup() { m_test.reset(); }

    void haltOnlyProgramShowsItsRegisters() {
        load(10, {kHalt});
        s().StartAddress = 10;
        // Values left from before must not show in the result: the run clears A and X, and the
        // window reads 0 for both.
        s().A = s().X = 7;
        menu("Pppioafin1");
        QCOMPARE(w().ppio->windowTitle(), QString::fromUtf8("Ejecución hasta el fin"));
        QCOMPARE(w().ppio->Label1->text(), QString::fromUtf8("Elija dirección de comienzo"));
        QCOMPARE(w().ppio->Edit1->text(), QString("10"));
        // ExecAddr takes the start address when the window opens, before the button is pressed.
        QCOMPARE(s().ExecAddr, 10);
        QTest::mouseClick(w().ppio->Button1, Qt::LeftButton);
        QVERIFY(!w().ppio->isVisible());
        QVERIFY(!console()->isVisible());
        // CP shows the address of the HALT itself, 10, and not the one after it.
        expectResult("10", "0", "0", "0", "0", "0", "proceso detenido");
        QCOMPARE(reg2()->windowTitle(), QString("REGISTROS"));
        QVERIFY(!s().Halted);
    }

    void countdownEndsOnItsHalt() {
        s().MP[0] = 5;
        // Word 0 counts down: load, subtract 1, store, then BZ leaves for 15 when the result is 0,
        // otherwise BR returns to 10. With 5 that makes five rounds, ending with A = 0 and Z = 1
        // on the HALT at 15.
        load(10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
        runFrom(10);
        expectResult("15", "0", "0", "1", "0", "0", "proceso detenido");
        QCOMPARE(s().MP[0], 0);
    }

    // The result window keeps its size: its status line has room for every end of a run.
    void everyRunEndFitsTheStatusLine() {
        load(10, {kHalt});
        // The run is there to bring up the result window, so that the label is visible when its
        // width is measured.
        runFrom(10);
        QLabel* status = reg2()->Label3;
        QVERIFY(status->isVisible());
        for (const char* text : {kProcessHalted, kProcessInterrupted, kOutsideMemory})
            QVERIFY2(status->width() >= status->fontMetrics().horizontalAdvance(UiText(text)),
                     text);
    }

    void runLeavingMemorySaysWhere() {
        s().MP[4091] = LdAImm(1); // an object image may replace the HALT guard
        runFrom(4091);
        // The instruction at 4091 still executes, which is why A is 1. The run then ends at 4092,
        // the first address it may not execute.
        expectResult("4092", "1", "0", "0", "0", "0", "dirección fuera de memoria");
    }

    void startAddressIsChecked_data() {
        // The rows separate two kinds of refusal: text that is no number gets the conversion
        // message, while a number outside 0 to 4091 gets the range message.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "12a"
                                      << "'12a' is not a valid integer value";
        QTest::newRow("above memory") << "4092"
                                      << "fuera de rango.";
        QTest::newRow("negative") << "-1"
                                  << "fuera de rango.";
    }
    void startAddressIsChecked() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        s().A = 9;
        menu("Pppioafin1");
        w().ppio->Edit1->setText(text);
        QTest::mouseClick(w().ppio->Button1, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{message});
        // A refused address closes the window too; the user has to choose the menu item again.
        QVERIFY(!w().ppio->isVisible());
        QVERIFY(!reg2()->isVisible());
        // The check comes before the registers are cleared, so a refused start leaves the machine
        // untouched.
        QCOMPARE(s().A, 9);
    }

    void keyInterruptRunsTheRoutine() {
        // EI at 10 enables interrupts and the branch at 11 waits for the key.
        load(10, {kEi, Br(11)});
        // The interrupt routine starts at 4000; here it halts immediately, so the run ends as soon
        // as the key is taken.
        load(4000, {kHalt});
        // Noted during the run and checked after it. A failed QVERIFY inside the callback would
        // return before the key is sent, and the loop would go on.
        bool consoleShown = false;
        QString title;
        duringRun([&] {
            consoleShown = console()->isVisible();
            title = console()->windowTitle();
            QTest::keyClick(console(), Qt::Key_A);
        });
        runFrom(10);
        QVERIFY(consoleShown);
        QCOMPARE(title, QString("Ejecutando..."));
        expectResult("4000", "0", "0", "0", "1", "97", "proceso detenido");
        // The interrupt saved 11, the address of the branch that was about to execute. EI is still
        // 1 in the routine, and the key a arrives as 97.
        QCOMPARE(s().MP[ReturnAddressWord], 11);
        QVERIFY(!console()->isVisible());
    }

    void keysWaitForEiAndForALaterRun() {
        leaveKeysWaiting("a");
        // With EI at 0 the waiting key does not reach the program: TECL stays 0 and the run ends
        // on its own HALT.
        expectResult("100", "0", "0", "0", "0", "0", "proceso detenido");
        QCOMPARE(console()->waitingKeys(), std::size_t(1));

        // A countdown with EI = 0, then EI: the key is taken at the poll after EI.
        load(20, {LdAImm(3), SubAImm(1), Bz(24), Br(21), kEi, Br(25)});
        load(4000, {LdXImm(1), kHalt});
        runFrom(20);
        expectResult("4001", "0", "1", "1", "1", "97", "proceso detenido");
        // The key is taken after EI at 24 has executed and before the word at 25, so 25 is the
        // address to return to.
        QCOMPARE(s().MP[ReturnAddressWord], 25);
        QCOMPARE(console()->waitingKeys(), std::size_t(0));
    }

    void secondKeyInterruptsARoutineWithoutDi() {
        leaveKeysWaiting("ab");
        // Nothing in this program or its routine turns interrupts off, and entering the routine
        // does not do so either.
        load(20, {kEi, Br(21)});
        load(4000, {LdXImm(1), kHalt});
        runFrom(20);
        // 'a' enters the routine; 'b' interrupts it after its first instruction.
        expectResult("4001", "0", "1", "0", "1", "98", "proceso detenido");
        // The second interrupt overwrote the saved 21 with 4001. A routine that has to get back
        // must therefore turn interrupts off before another key can come in.
        QCOMPARE(s().MP[ReturnAddressWord], 4001);
    }

    void consoleQueuesOnlyCharacterKeys() {
        load(100, {Br(100)});
        // Filled inside the callback and compared after the run.
        std::vector<std::uint8_t> taken;
        duringRun([&] {
            QTest::keyClick(console(), Qt::Key_Return);
            QTest::keyClick(console(), Qt::Key_Backspace);
            QTest::keyClick(console(), Qt::Key_Escape);
            QTest::keyClick(console(), Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(console(), Qt::Key_F1);
            QTest::keyClick(console(), Qt::Key_Left);
            QTest::keyClick(console(), Qt::Key_Shift);
            // Characters outside ASCII are sent as text, because what counts for the queue is the
            // character and not the key code. Of these three, á gives 225 and € gives 128, while
            // the Chinese character has no single-byte value and is dropped.
            QTest::sendKeyEvent(QTest::KeyAction::Click, console(), Qt::Key_Aacute,
                                QString::fromUtf8("á"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Click, console(), Qt::Key_unknown,
                                QString::fromUtf8("€"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Click, console(), Qt::Key_unknown,
                                QString::fromUtf8("中"), Qt::NoModifier);
            // Empties the queue in the order of typing. This also makes room, so that the count of
            // 64 below starts from nothing.
            while (console()->keyPressed())
                taken.push_back(console()->readKey());
            // The queue holds 64 characters; the rest are dropped.
            QTest::keyClicks(console(), QString(70, QChar('x')));
            QCOMPARE(console()->waitingKeys(), std::size_t(64));
            // The queue outlives the run, so the x's are removed before the loop is ended.
            while (console()->keyPressed())
                console()->readKey();
            s().MP[100] = kHalt;
        });
        runFrom(100);
        // Return, Backspace, Escape and Ctrl+C come through as their control codes; F1, Left and
        // Shift leave no entry.
        QCOMPARE(taken, (std::vector<std::uint8_t>{13, 8, 27, 3, 225, 128}));
    }

    void closingTheConsoleStopsTheRun() {
        load(10, {Br(10)});
        // The console is closed while the loop is still going, and this alone has to end it: the
        // program contains no HALT.
        duringRun([this] { static_cast<QWidget*>(console())->close(); });
        runFrom(10);
        expectResult("10", "0", "0", "0", "0", "0", "proceso interrumpido");
        QVERIFY(!console()->isVisible());

        // The stop was for the runs then in progress only.
        load(10, {kHalt});
        runFrom(10);
        expectResult("10", "0", "0", "0", "0", "0", "proceso detenido");
    }

    void stopButtonStopsAsClosingDoes() {
        // Found by its object name, while the text the user sees is checked separately.
        QPushButton* stop = console()->findChild<QPushButton*>(QStringLiteral("Detener"));
        QVERIFY(stop);
        QCOMPARE(stop->text(), QString("detener"));
        // Without focus, the button cannot take the keyboard from the console, whose key presses
        // are the program's input, and Space cannot press it by accident.
        QCOMPARE(stop->focusPolicy(), Qt::NoFocus);
        QVERIFY(console()->hint()->text().contains(QString::fromUtf8("«detener»")));
        load(10, {Br(10)});
        bool shownDuringRun = false;
        duringRun([&] {
            // Has to be noted before the click, since stopping the run hides the console and with
            // it the button and the hint.
            shownDuringRun = stop->isVisible() && console()->hint()->isVisible();
            QTest::mouseClick(stop, Qt::LeftButton);
        });
        runFrom(10);
        QVERIFY(shownDuringRun);
        expectResult("10", "0", "0", "0", "0", "0", "proceso interrumpido");
        QVERIFY(!console()->isVisible());
        // A second run in the same program shows that the stop request does not carry over to the
        // next one.
        load(10, {kHalt});
        runFrom(10);
        expectResult("10", "0", "0", "0", "0", "0", "proceso detenido");
    }

    // Keys typed into the screen window during a run reach the program as if typed into the
    // console; Space and Enter do not press "off" meanwhile.
    void keysTypedIntoTheScreenGoToTheRun() {
        TPANTALLA* screen = w().PANTALLA;
        load(100, {Br(100)});
        duringRun([&] {
            screen->show();
            QTest::keyClicks(screen, "ab");
            // Sent to the button itself, which would normally be pressed by Space. Instead the key
            // has to go on to the console.
            QTest::keyClick(screen->Button2(), Qt::Key_Space);
            QTest::keyClick(screen->Button2(), Qt::Key_Return);
            s().MP[100] = kHalt;
        });
        runFrom(100);
        // Two letters, Space and Enter make four. That the screen is still visible shows that
        // neither of the last two pressed "off".
        QCOMPARE(console()->waitingKeys(), std::size_t(4));
        QVERIFY(screen->isVisible());
        // Without a run the screen window takes no keys.
        QTest::keyClicks(screen, "c");
        QCOMPARE(console()->waitingKeys(), std::size_t(4));
    }

    // The screen window coming up during a run leaves the console, with its "detener", in
    // sight: it goes below the console rather than over it.
    void theScreenWindowLeavesTheConsoleInSight() {
        TPANTALLA* screen = w().PANTALLA;
        load(100, {Br(100)});
        QRect consoleFrame, screenFrame;
        duringRun([&] {
            // Puts the screen window exactly on top of the console, so that the two overlap unless
            // showing it moves it away.
            screen->move(console()->pos()); // where it was left, or where the cascade put it
            screen->show();
            // Lets the pending move and show events take effect before the frames are read.
            QCoreApplication::processEvents();
            // Both frames are read during the run, because the console is hidden when it ends.
            consoleFrame = console()->frameGeometry();
            screenFrame = screen->frameGeometry();
            s().MP[100] = kHalt;
        });
        runFrom(100);
        // An empty rectangle intersects nothing, so without this check a callback that did not
        // execute would let the test pass.
        QVERIFY(!consoleFrame.isEmpty());
        QVERIFY2(!consoleFrame.intersects(screenFrame),
                 qPrintable(QStringLiteral("console %1,%2 %3x%4, screen %5,%6")
                                .arg(consoleFrame.x())
                                .arg(consoleFrame.y())
                                .arg(consoleFrame.width())
                                .arg(consoleFrame.height())
                                .arg(screenFrame.x())
                                .arg(screenFrame.y())));
    }

    // "off" during a run gives the keyboard back to the console, not to the main window.
    void offDuringARunKeepsTheKeyboardInTheConsole() {
        TPANTALLA* screen = w().PANTALLA;
        load(100, {Br(100)});
        QWidget* activeAfterOff = nullptr;
        duringRun([&] {
            screen->show();
            screen->activateWindow();
            // The screen must really hold the activation first; otherwise the console could be
            // active afterwards without "off" having done anything.
            QVERIFY(QTest::qWaitForWindowActive(screen));
            QTest::mouseClick(screen->Button2(), Qt::LeftButton);
            // Activation changes arrive through the event loop, so they get a moment before the
            // active window is read.
            QTest::qWait(50);
            activeAfterOff = QApplication::activeWindow();
            // Ends the run only after the active window has been noted, since the end moves the
            // activation to the result window.
            s().MP[100] = kHalt;
        });
        runFrom(100);
        QVERIFY(!screen->isVisible());
        QCOMPARE(activeAfterOff, static_cast<QWidget*>(console()));
    }

    void nestedRunActsOnTheSameMachine() {
        load(0, {Br(0)});
        // The nested run stops on the HALT at 20, and the loop at 21 is where the outer run finds
        // itself afterwards.
        load(20, {kHalt, Br(21)});
        QString nestedCp;
        // Both flags start with the value that fails, so a callback that is not reached cannot
        // pass for a success.
        bool shownAfterNested = true;
        bool reopened = false;
        duringRun([&] {
            // Starts a second run from within the first; the outer one stands still until this
            // call returns.
            runFrom(20);
            nestedCp = reg2()->ConPro->text();
            // The end of the nested run hides the console they share, even though the outer run is
            // not finished.
            shownAfterNested = console()->isVisible();
            // Registered after the nested run is over, so it acts on the resumed outer run, which
            // has brought the console back by then.
            duringRun([&] {
                reopened = console()->isVisible();
                static_cast<QWidget*>(console())->close();
            });
        });
        runFrom(0);
        QCOMPARE(nestedCp, QString("20"));
        QVERIFY(!shownAfterNested);
        QVERIFY(reopened);
        // The outer run went on where the nested one left ExecAddr: the loop at 21.
        expectResult("21", "0", "0", "0", "0", "0", "proceso interrumpido");
        QCOMPARE(s().ExecAddr, 21);
    }

    // However the run ends, the keyboard goes to the result window and Enter presses "cerrar".
    void theResultTakesTheKeyboard() {
        // Each case ends a run in a different way; the checks on focus and keyboard in the loop
        // below are the same for all three.
        const struct {
            const char* what;
            std::function<void(RunWindowsTest*)> run;
        } cases[] = {
            {"HALT",
             [](RunWindowsTest* t) {
                 t->load(10, {kHalt});
                 t->runFrom(10);
             }},
            {"detener",
             [](RunWindowsTest* t) {
                 t->load(10, {Br(10)});
                 // Calls the handler directly, so no mouse click takes part in where the focus
                 // ends up.
                 duringRun([t] { t->console()->DetenerClick(); });
                 t->runFrom(10);
             }},
            {"a screen window shown",
             [](RunWindowsTest* t) {
                 // Word 63 holds the address 4095, and the word 00177 at 11 stores A through it,
                 // which sends the character 33 to the screen. The loop at 12 keeps the run alive
                 // until the window has appeared.
                 t->s().MP[63] = 4095;
                 t->load(10, {LdAImm(33), 00177, Br(12)});
                 duringRun([t] {
                     // Stopping at once could end the run before the screen window is up, and the
                     // case would then be no different from the one before it.
                     QTRY_VERIFY(t->w().PANTALLA->isVisible());
                     t->console()->DetenerClick();
                 });
                 t->runFrom(10);
             }},
        };
        for (const auto& c : cases) {
            c.run(this);
            QVERIFY2(reg2()->isVisible(), c.what);
            // The window manager may grant the activation late, hence the wait.
            QTRY_VERIFY2(reg2()->isActiveWindow(), c.what);
            QVERIFY2(QApplication::focusWidget() == reg2()->Button1, c.what);
            // Enter goes to whichever widget has the focus, as a user's key press would. It also
            // closes the result window, so the next case begins without it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(!reg2()->isVisible(), c.what);
        }
    }

    void cerrarClosesTheScreenToo() {
        s().MP[63] = 4095;
        load(10, {LdAImm(33), 00177, kHalt}); // ST A,(/63)
        runFrom(10);
        // The screen shows its text when events are next dispatched.
        QTRY_VERIFY(w().PANTALLA->isVisible());
        // One click has to close both the result window and the screen window.
        QTest::mouseClick(reg2()->Button1, Qt::LeftButton);
        QVERIFY(!reg2()->isVisible());
        QVERIFY(!w().PANTALLA->isVisible());
    }

    void traceWritesItsLines() {
        // Adding word 10, which holds 2, to the 5 in A makes 7.
        load(0, {LdAImm(5), AddA(10), kHalt});
        s().MP[10] = 2;
        trace("0", "3");
        QVERIFY(w().Traces->isVisible());
        QCOMPARE(w().Traces->windowTitle(), QString("Trace"));
        QCOMPARE(traceLine(0), QString());
        QCOMPARE(traceLine(1), QString("  A= 0  X= 0  CP= 0  RI= 101000000101  DT= 0  DP= 0  "
                                       "EI= 0   Z= 0   LD A, #5"));
        QCOMPARE(traceLine(2), QString("  A= 5  X= 0  CP= 1  RI= 010000001010  DT= 0  DP= 0  "
                                       "EI= 0   Z= 0   ADD A, /10"));
        QCOMPARE(traceLine(3), QString("  A= 7  X= 0  CP= 2  RI= 111001110100  DT= 0  DP= 0  "
                                       "EI= 0   Z= 0   HALT  "));
        QCOMPARE(traceLine(4), QString());
        QVERIFY(w().Traces->ventana->toPlainText().startsWith("\n  A= 0"));

        trace("0", "4");
        QCOMPARE(traceLine(3).left(9), QString("  A= 7  X"));
        QCOMPARE(traceLine(4), QString(" "));
        QVERIFY(!s().Halted);
    }

    void traceParametersAreChecked_data() {
        // Blank boxes get a message of their own instead of the conversion error. The count may
        // run from 1 to 255 and the start from 0 to 4091; the rows lie just outside the limits 1,
        // 255 and 4091.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty start") << ""
                                     << "3"
                                     << "ingrese parametros para continuar.";
        QTest::newRow("empty count") << "0"
                                     << ""
                                     << "ingrese parametros para continuar.";
        QTest::newRow("count text") << "0"
                                    << "tres"
                                    << "'tres' is not a valid integer value";
        QTest::newRow("count 256") << "0"
                                   << "256"
                                   << "fuera de rango.";
        QTest::newRow("count 0") << "0"
                                 << "0"
                                 << "fuera de rango.";
        QTest::newRow("start 4092") << "4092"
                                    << "3"
                                    << "fuera de rango.";
        QTest::newRow("start text") << "x"
                                    << "3"
                                    << "'x' is not a valid integer value";
    }
    void traceParametersAreChecked() {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, message);
        // Marker values: a trace that is refused must not clear or move any of this.
        s().A = 9;
        s().CP = 77;
        trace(start, steps);
        QCOMPARE(m_dialogs->texts(), QStringList{message});
        QCOMPARE(s().A, 9);
        QCOMPARE(s().CP, 77);
        QVERIFY(!w().Traces->isVisible());
    }

    void traceAtTheEdgesOfItsRanges() {
        trace("4091", "2");
        QVERIFY(m_dialogs->texts().isEmpty());
        // The highest start address is accepted. The word there is the HALT guard, so the second
        // step leaves a single space.
        QVERIFY(traceLine(1).startsWith("  A= 0  X= 0  CP= 4091  RI= 111001110100"));
        QCOMPARE(traceLine(2), QString(" "));

        trace("0", "255");
        QCOMPARE(traceLine(255), QString("  A= 0  X= 0  CP= 254  RI= 000000000000  DT= 0  "
                                         "DP= 0  EI= 0   Z= 0   ST A, /0"));

        s().MP[4091] = LdAImm(1);
        trace("4091", "5");
        QCOMPARE(traceLine(3), QString::fromUtf8("dirección fuera de memoria"));
    }

    void peripheralRoutineTakesAWaitingKeyFirst() {
        leaveKeysWaiting("k");
        // TRACE ignores the key, and leaves EI = 1 behind.
        load(30, {kEi, kHalt});
        trace("30", "2");
        // The second half depends on this: the routine takes the waiting key because EI is 1.
        QCOMPARE(s().EI, 1);
        QCOMPARE(console()->waitingKeys(), std::size_t(1));

        load(40, {Br(40)});
        load(4000, {LdXImm(3), kHalt});
        trace("40", "3", true);
        // Started at 40, yet the first line is already at 4000, with the key k in DT as 107. The
        // branch at 40 has not executed, so 40 is saved as the return address.
        QVERIFY(traceLine(1).startsWith("  A= 0  X= 0  CP= 4000  RI= 101100000011  DT= 107"));
        QVERIFY(traceLine(2).startsWith("  A= 0  X= 3  CP= 4001"));
        // The routine's HALT at 4001 was the second step, so the third line holds a single space.
        QCOMPARE(traceLine(3), QString(" "));
        QCOMPARE(s().MP[ReturnAddressWord], 40);
        QVERIFY(!console()->isVisible());
    }

    void reopeningTheParametersBlanksTheLines() {
        trace("0", "10");
        QVERIFY(!traceLine(10).isEmpty());
        // The trace window is made active first, so that opening the parameters window brings a
        // real change of activation. The lines are looked at once that change has arrived.
        w().Traces->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w().Traces));
        menu("Trace1");
        QVERIFY(QTest::qWaitForWindowActive(w().parametros));
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(traceLine(i), QString());
        // Still the count of the trace that was blanked, ten steps.
        QCOMPARE(w().parametros->TraceLineCount(), 10);
    }

    void aShorterTraceShowsNoLinesOfTheLastOne() {
        // Whether or not the window manager moved the activation away from the parameters
        // window in between, the trace window shows the last trace only.
        load(0, {LdAImm(5), LdAImm(6), LdAImm(7)});
        trace("0", "10");
        QVERIFY(!traceLine(10).isEmpty());
        trace("0", "3");
        // Third step of the new trace: A holds 6 from address 1, and the LD A,#7 at 2 is about to
        // execute.
        QVERIFY(traceLine(3).startsWith("  A= 6  X= 0  CP= 2"));
        for (int i = 4; i <= 10; ++i)
            QCOMPARE(traceLine(i), QString());
    }

    void enterPressesTheButtonTheFocusSuggests() {
        leaveKeysWaiting("k");
        // Set directly, so the waiting key could be taken from the first trace on. TRACE must
        // still leave it in the queue.
        s().EI = 1;
        load(40, {Br(40)});
        load(4000, {LdXImm(3), kHalt});
        menu("Trace1");
        Tparametros* p = w().parametros;
        p->Edit1->setText("40");
        p->Edit2->setText("2");
        // From a box: "TRACE", which leaves the key waiting.
        QTest::keyClick(p->Edit2, Qt::Key_Return);
        QVERIFY2(traceLine(1).startsWith("  A= 0  X= 0  CP= 40  "), qPrintable(traceLine(1)));
        QCOMPARE(console()->waitingKeys(), std::size_t(1));
        // On "RUTINA PERIFERICO": the routine, which takes the key first.
        p->Rutina->setFocus();
        // Uses the keypad's Enter, while the other two presses use Return; both have to work. The
        // boxes still hold 40 and 2 from above.
        QTest::keyClick(p->Rutina, Qt::Key_Enter);
        QVERIFY2(traceLine(1).startsWith("  A= 0  X= 0  CP= 4000  "), qPrintable(traceLine(1)));
        s().EI = 1;
        p->Trace->setFocus();
        QTest::keyClick(p->Trace, Qt::Key_Return);
        // With the focus on TRACE the trace begins at the typed address 40 again and not in the
        // routine.
        QVERIFY(traceLine(1).startsWith("  A= 0  X= 0  CP= 40  "));
    }

    void parametersWindowTexts() {
        menu("Trace1");
        Tparametros* p = w().parametros;
        QCOMPARE(p->windowTitle(), QString::fromUtf8("Parámetros de TRACE"));
        QCOMPARE(p->Label1->text(), QString::fromUtf8("introduzca los parámetros"));
        QCOMPARE(p->Label2->text(), QString::fromUtf8("dirección de comienzo"));
        QCOMPARE(p->Label3->text(), QString("cantidad de pasos"));
        // The two range labels state the same limits that traceParametersAreChecked tests; a
        // change to one calls for a change to the other.
        QCOMPARE(p->Label5->text(), QString("rango:0..4091"));
        QCOMPARE(p->Label6->text(), QString("rango:1..255"));
        QVERIFY(p->Label5->font().bold());
        QCOMPARE(p->Label6->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QCOMPARE(p->Trace->text(), QString("TRACE"));
        QCOMPARE(p->Rutina->text(), QString("RUTINA PERIFERICO"));
    }

    void closingTheMainWindowEndsEveryRun() {
        load(10, {Br(10)});
        load(20, {Br(20)});
        // Should the runs not stop, this ends them so the test fails instead of hanging.
        QTimer::singleShot(20000, [this] { s().MP[10] = s().MP[20] = kHalt; });
        QString nested;
        duringRun([&] {
            // Registered inside the outer callback, just before the nested run, so the main window
            // closes with both runs in progress.
            duringRun([this] { m_program->mainWindow().close(); });
            runFrom(20);
            // Kept at once, because the end of the outer run writes its own status into the same
            // label.
            nested = reg2()->Label3->text();
        });
        runFrom(10);
        QCOMPARE(nested, QString("proceso interrumpido"));
        QCOMPARE(reg2()->Label3->text(), QString("proceso interrumpido"));
        // The loop word is unchanged, so the close ended the runs and not the timer.
        QCOMPARE(s().MP[10], Br(10));
    }

    // Last: the application's event loop ends here.
    void quittingDuringARunEndsIt() {
        // Unsaved text: one question, answered No, ends the run and the program.
        w().Fuente->memo()->setPlainText(QStringLiteral("HALT;"));
        // The modified flag is what makes the text count as unsaved. It is set explicitly, after
        // the text, so the question is sure to come up.
        w().Fuente->memo()->document()->setModified(true);
        // The answer is deposited in advance, since the question appears in the middle of the
        // close, when the test cannot react.
        m_dialogs->answer(Dialogs::Button::No);
        load(10, {Br(10)});
        // Queued, so the quit is handled from the event loop after the close has returned, and not
        // in the middle of it.
        QObject::connect(&m_program->mainWindow(), &TVPpal::closed, qApp, &QApplication::quit,
                         Qt::QueuedConnection);
        // Should the run not stop, this ends it so the test fails instead of hanging.
        QTimer::singleShot(20000, [this] { s().MP[10] = kHalt; });
        // Starts the run from inside exec, so that the quit meets a run nested in the
        // application's event loop, as in normal use.
        QTimer::singleShot(0, [this] {
            duringRun([this] { m_program->mainWindow().close(); });
            runFrom(10);
        });
        // Returns once the quit has been handled and the run has given control back.
        QApplication::exec();
        // The run ended by the quit, not by the HALT of the safety timer; the quit itself
        // closes every window.
        QCOMPARE(reg2()->Label3->text(), QString("proceso interrumpido"));
        QCOMPARE(s().MP[10], Br(10));
        // One question in all: closing windows during the quit must not ask about the same text
        // again.
        QCOMPARE(m_dialogs->texts().size(), 1);
    }
};

} // namespace kv4

// The slots run in the order of their declaration, which is what keeps the quitting test at the
// end.
QTEST_MAIN(kv4::RunWindowsTest)
#include "RunWindowsTest.moc"
