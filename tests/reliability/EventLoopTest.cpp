#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/app/Program.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"
#include "support/InstructionWords.h"
#include "support/TestProgram.h"

namespace kv4 {
namespace {

// What the result window showed when a run ended.
struct Shown {
    QString cp;
    QString status;
};

} // namespace

// Commands started from inside the event dispatch of a run in progress, as a user can start them
// while a program runs: they share the one machine, and every loop must end cleanly.
class EventLoopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;
    Program* m_program = nullptr;

    TMachineState& s() { return m_program->state(); }
    const Windows& w() { return m_program->windows(); }
    TReg2* reg2() { return w().Reg2; }
    Shown shown() { return {reg2()->ConPro->text(), reg2()->Label3->text()}; }

    void load(std::uint16_t at, std::initializer_list<std::uint16_t> words) {
        placeWords(s(), at, words);
    }

    // Should a loop not end as the test means it to, this ends it, so the test fails instead
    // of hanging.
    void watchdog(std::initializer_list<std::uint16_t> loops) {
        std::vector<std::uint16_t> at(loops);
        QTimer::singleShot(20000, &m_program->mainWindow(), [this, at] {
            for (std::uint16_t a : at)
                s().MP[a] = kHalt;
        });
    }

    // "&Pppio. a fin", the start address typed over the proposed one, "entrar".
    void runFrom(int start) {
        m_test->click("Pppioafin1");
        Tppio* ppio = w().ppio;
        QVERIFY(ppio->isVisible());
        ppio->Edit1->selectAll();
        QTest::keyClicks(ppio->Edit1, QString::number(start));
        QTest::mouseClick(ppio->Button1, Qt::LeftButton);
    }

    // "&Trace", both boxes typed, then "TRACE" or "RUTINA PERIFERICO".
    void trace(int start, int steps, bool peripheral) {
        m_test->click("Trace1");
        Tparametros* p = w().parametros;
        p->Edit1->setText(QString::number(start));
        p->Edit2->setText(QString::number(steps));
        QTest::mouseClick(peripheral ? p->Rutina : p->Trace, Qt::LeftButton);
    }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_program = &m_test->program;
        m_program->showMainWindow();
    }

    void cleanup() { m_test.reset(); }

    void threeRunsNestedInsideEachOther() {
        // Each run loops on its own BR; the innermost is ended by a HALT over its loop, and each
        // outer one goes on where the one inside it left ExecAddr, onto a HALT there.
        load(0, {Br(0)});
        load(20, {Br(20)});
        load(40, {Br(40), kHalt, kHalt});
        watchdog({0, 20, 40});
        int deepest = 0;
        bool consoleShownInside = false;
        Shown inner, middle;
        duringRun([&] {
            duringRun([&] {
                duringRun([&] {
                    deepest = w().Console->runsInProgress();
                    consoleShownInside = w().Console->isVisible();
                    s().MP[40] = kHalt;
                });
                runFrom(40);
                inner = shown();
            });
            runFrom(20);
            middle = shown();
        });
        runFrom(0);

        QCOMPARE(deepest, 3);
        QVERIFY(consoleShownInside);
        QCOMPARE(inner.cp, QString("40"));
        QCOMPARE(inner.status, QString("proceso detenido"));
        QCOMPARE(middle.cp, QString("41"));
        QCOMPARE(middle.status, QString("proceso detenido"));
        QCOMPARE(shown().cp, QString("42"));
        QCOMPARE(shown().status, QString("proceso detenido"));
        QCOMPARE(w().Console->runsInProgress(), 0);
        QVERIFY(!w().Console->isVisible());
    }

    void traceAndDatapathClickInsideARun() {
        load(0, {Br(0)});
        load(50, {LdAImm(5), AddA(60), kHalt});
        s().MP[60] = 2;
        watchdog({0});
        QString line2, line3;
        int counterAfterClick = -1;
        std::uint16_t execAddrAfterTrace = 0;
        duringRun([&] {
            trace(50, 4, true);
            line2 = w().Traces->line(2);
            line3 = w().Traces->line(3);
            execAddrAfterTrace = s().ExecAddr;

            Tgrafo* grafo = w().grafo;
            ShowWindow(grafo);
            auto* next = grafo->findChild<QPushButton*>(QStringLiteral("Button1"));
            QVERIFY(next);
            QTest::mouseClick(next, Qt::LeftButton);
            counterAfterClick = grafo->sequencer().CycleCounter;
        });
        runFrom(0);

        // The trace ran its steps on the running machine: A 5, then 7, and its HALT.
        QVERIFY2(line2.startsWith("  A= 5  "), qPrintable(line2));
        QVERIFY2(line3.startsWith("  A= 7  "), qPrintable(line3));
        QCOMPARE(counterAfterClick, 1);
        // The run went on where the trace left ExecAddr: on the trace's HALT.
        QCOMPARE(execAddrAfterTrace, std::uint16_t(52));
        QCOMPARE(shown().cp, QString("52"));
        QCOMPARE(shown().status, QString("proceso detenido"));
        QVERIFY(!w().Console->isVisible());
    }

    void closingAWindowDuringARun_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("comesBack");
        for (const char* name : {"ppio", "Reg2", "Traces", "parametros", "grafo", "Reg", "MEMORIA",
                                 "Memo", "Fuente", "AboutBox", "OCTAL", "DECIMAL", "primero"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // The running program writes to the screen, which shows the screen window again.
        QTest::newRow("PANTALLA") << QStringLiteral("PANTALLA") << true;
    }

    void closingAWindowDuringARun() {
        QFETCH(QString, window);
        QFETCH(bool, comesBack);
        // A loop that writes to the screen, so the screen window is in use too.
        s().MP[63] = 4095;
        load(0, {StAIndirect(63), Br(0)});
        watchdog({1});
        QPointer<QWidget> target = m_program->mainWindow().findChild<QWidget*>(window);
        QVERIFY(target);
        target->show();
        bool shownAgain = true;
        duringRun([&] {
            target->close();
            duringRun([&] {
                shownAgain = target && target->isVisible();
                s().MP[1] = kHalt;
            });
        });
        runFrom(0);
        QCOMPARE(shownAgain, comesBack);
        QCOMPARE(shown().cp, QString("1"));
        QCOMPARE(shown().status, QString("proceso detenido"));
    }

    void closingTheConsoleDuringANestedRunStopsBoth() {
        load(0, {Br(0)});
        load(20, {Br(20)});
        watchdog({0, 20});
        Shown inner;
        duringRun([&] {
            duringRun([&] { static_cast<QWidget*>(w().Console)->close(); });
            runFrom(20);
            inner = shown();
        });
        runFrom(0);
        QCOMPARE(inner.cp, QString("20"));
        QCOMPARE(inner.status, QString("proceso interrumpido"));
        QCOMPARE(shown().status, QString("proceso interrumpido"));
        QCOMPARE(s().MP[0], Br(0));
        QCOMPARE(s().MP[20], Br(20));

        // The stop was for those runs only.
        load(30, {kHalt});
        runFrom(30);
        QCOMPARE(shown().cp, QString("30"));
        QCOMPARE(shown().status, QString("proceso detenido"));
    }

    // Last: the application's event loop ends here.
    void quittingFromInsideANestedRun() {
        load(0, {Br(0)});
        load(20, {Br(20)});
        watchdog({0, 20});
        QObject::connect(&m_program->mainWindow(), &TVPpal::closed, qApp, &QApplication::quit,
                         Qt::QueuedConnection);
        Shown inner;
        bool innerReturned = false;
        QTimer::singleShot(0, [&] {
            duringRun([&] {
                duringRun([&] { m_program->mainWindow().close(); });
                runFrom(20);
                inner = shown();
                innerReturned = true;
            });
            runFrom(0);
        });
        QApplication::exec();
        // Both runs ended by the quit, not by the watchdog's HALTs.
        QVERIFY(innerReturned);
        QCOMPARE(inner.status, QString("proceso interrumpido"));
        QCOMPARE(shown().status, QString("proceso interrumpido"));
        QCOMPARE(s().MP[0], Br(0));
        QCOMPARE(s().MP[20], Br(20));
        QVERIFY(!m_program->mainWindow().isVisible());
    }
};

} // namespace kv4

QTEST_MAIN(kv4::EventLoopTest)
#include "EventLoopTest.moc"
