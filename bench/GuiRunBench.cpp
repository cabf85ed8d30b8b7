// The run command inside the window program: the countdown through "&Pppio. a fin" and
// "entrar" on the offscreen platform, with the console open and window events dispatched
// during the run; the same through "continuar" of the register window; and how long a key typed during a run takes to reach the program. Built
// together with the model loop's benchmark so one run reports both rates side by side.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "GuiBench.h"
#include "gui/app/Program.h"
#include "gui/windows/main/TVPpal.h"
#include "exec/RunToEnd.h"
#include "exec/RunTexts.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/registers/DebugTexts.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "support/InstructionWords.h"
#include "gui/shared/ModelText.h"

namespace kv4 {
namespace {

using Clock = std::chrono::steady_clock;

void entrar(Program& p, std::uint16_t start) {
    p.mainWindow().findChild<QAction*>("Pppioafin1")->trigger();
    p.windows().ppio->Edit1->setText(QString::number(start));
    p.windows().ppio->Button1->click();
}

// The countdown of the model loop's benchmark at 10, from 65535 in MP[0]; at 20 the same
// countdown repeated MP[1] times, a run long enough to dispatch window events many times; and
// at 40 the repeated countdown printing every value through the pointer at 60, a screen store
// every six instructions with the screen window listening.
void placePrograms(TMachineState& s) {
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
    placeWords(s, 20,
               {LdA(2), StA(0), LdA(0), SubAImm(1), StA(0), Bz(27), Br(22), LdA(1), SubAImm(1),
                StA(1), Bz(32), Br(20), kHalt});
    placeWords(s, 40,
               {LdA(2), StA(0), LdA(0), SubAImm(1), StA(0), StAIndirect(60), Bz(48), Br(42), LdA(1),
                SubAImm(1), StA(1), Bz(53), Br(40), kHalt});
    s.MP[2] = 65535;
    s.MP[60] = kPantAddress;
}

constexpr std::uint16_t kRepeats = 100;

void prepare(TMachineState& s) {
    s.MP[0] = 65535;
    s.MP[1] = kRepeats;
}

// Instructions of one run from `start`, counted once by the model loop.
std::uint64_t instructionsOf(std::uint16_t start) {
    TMachineState s;
    InitialiseMachine(s);
    placePrograms(s);
    prepare(s);
    Console console(0);
    return RunToEnd(s, console, start).steps;
}

// A run through the window program's run command; items are instructions.
void guiRun(benchmark::State& state, std::uint16_t start, const char* haltAt) {
    Program& p = program();
    TMachineState& s = p.state();
    placePrograms(s);
    const std::uint64_t perRun = instructionsOf(start);
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        prepare(s);
        entrar(p, start);
        if (p.windows().Reg2->ConPro->text() != haltAt || s.MP[0] != 0)
            state.SkipWithError("the countdown did not end at its HALT");
        instructions += perRun;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}

// The same runs through the model loop alone, as a rate.
void modelRun(benchmark::State& state, std::uint16_t start) {
    TMachineState s;
    InitialiseMachine(s);
    placePrograms(s);
    Console console(0);
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        prepare(s);
        instructions += RunToEnd(s, console, start).steps;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}

void BM_GuiRunCountdown(benchmark::State& state) {
    guiRun(state, 10, "15");
}
BENCHMARK(BM_GuiRunCountdown)->Unit(benchmark::kMillisecond);

void BM_ModelRunRepeatedCountdown(benchmark::State& state) {
    modelRun(state, 20);
}
BENCHMARK(BM_ModelRunRepeatedCountdown)->Unit(benchmark::kMillisecond);

void BM_GuiRunRepeatedCountdown(benchmark::State& state) {
    guiRun(state, 20, "32");
}
BENCHMARK(BM_GuiRunRepeatedCountdown)->Unit(benchmark::kMillisecond);

void BM_ModelRunRepeatedPrintLoop(benchmark::State& state) {
    modelRun(state, 40);
}
BENCHMARK(BM_ModelRunRepeatedPrintLoop)->Unit(benchmark::kMillisecond);

void BM_GuiRunRepeatedPrintLoop(benchmark::State& state) {
    guiRun(state, 40, "53");
}
BENCHMARK(BM_GuiRunRepeatedPrintLoop)->Unit(benchmark::kMillisecond);

// The same runs through "Pa&so a paso" and "continuar" at full speed in the register window:
// the debugger's fast loop in slices, with its history of "paso atr\xE1s"; the timer between two
// slices is the window program's own.
void guiContinue(benchmark::State& state, std::uint16_t start) {
    Program& p = program();
    TMachineState& s = p.state();
    placePrograms(s);
    const std::uint64_t perRun = instructionsOf(start);
    std::uint64_t instructions = 0;
    QAction* stepMode = p.mainWindow().findChild<QAction*>("Pasoapaso1");
    for (auto _ : state) {
        prepare(s);
        s.StartAddress = start;
        stepMode->trigger();
        TReg* reg = p.windows().Reg;
        reg->Velocidad->setCurrentIndex(reg->Velocidad->count() - 1);
        reg->Continuar->click();
        while (reg->Label3->text() == UiText(kRunning))
            QCoreApplication::processEvents();
        if (reg->Label3->text() != UiText(kProcessHalted) || s.MP[0] != 0)
            state.SkipWithError("the countdown did not end at its HALT");
        instructions += perRun;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}

void BM_GuiContinueRepeatedCountdown(benchmark::State& state) {
    guiContinue(state, 20);
}
BENCHMARK(BM_GuiContinueRepeatedCountdown)->Unit(benchmark::kMillisecond);

void BM_GuiContinueRepeatedPrintLoop(benchmark::State& state) {
    guiContinue(state, 40);
}
BENCHMARK(BM_GuiContinueRepeatedPrintLoop)->Unit(benchmark::kMillisecond);

// Records when the interrupt routine first writes to the screen.
struct ArrivalClock : ScreenListener {
    std::atomic<Clock::rep> at{0};
    void screenWritten() override {
        if (at.load() == 0)
            at.store(Clock::now().time_since_epoch().count());
    }
};

// A key posted to the console from another thread, as the window system delivers one, at a
// random moment of a run that loops with EI = 1; the routine at 4000 writes to the screen and
// halts. The time is from the key's posting to the routine's store.
void BM_GuiKeyLatency(benchmark::State& state) {
    Program& p = program();
    TMachineState& s = p.state();
    ScreenListener* const screen = p.context().screen;
    ArrivalClock arrival;
    p.context().screen = &arrival;
    s.MP[62] = 4095;
    s.MP[30] = 07200; // EI
    s.MP[31] = Br(31);
    s.MP[4000] = 00176; // ST A,(/62)
    s.MP[4001] = kHalt;
    std::mt19937 random(4);
    double worst = 0;
    for (auto _ : state) {
        arrival.at = 0;
        const auto delay = std::chrono::microseconds(5000 + random() % 20000);
        std::atomic<Clock::rep> posted{0};
        std::thread typist([&] {
            std::this_thread::sleep_for(delay);
            posted = Clock::now().time_since_epoch().count();
            QCoreApplication::postEvent(
                p.windows().Console,
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        });
        entrar(p, 30);
        typist.join();
        const double seconds =
            std::chrono::duration<double>(Clock::duration(arrival.at - posted)).count();
        if (arrival.at == 0 || p.windows().Reg2->ConPro->text() != "4001")
            state.SkipWithError("the key did not reach the routine");
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    p.context().screen = screen;
}
BENCHMARK(BM_GuiKeyLatency)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4
