#include <benchmark/benchmark.h>

#include "core/Screen.h"
#include "exec/RunToEnd.h"
#include "support/InstructionWords.h"

// The run loop that `kv4cli run` uses (RunToEnd) beside the plain loop it replaced
// (RunToEndClassic), in the same process, on three programs. Items are instructions.

namespace kv4 {
namespace {

using RunFunction = RunResult (*)(TMachineState&, Console&, std::uint16_t, const RunOptions&);

// The countdown from 65535: LD A,/0; SUB A,#1; ST A,/0; BZ /15; BR /10; HALT.
void Countdown(TMachineState& s) {
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
    s.MP[0] = 65535;
}

// The countdown with a screen store every six instructions, through a pointer to the screen.
void PrintLoop(TMachineState& s) {
    s.MP[50] = kPantAddress;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Bz(16), Br(10), kHalt});
    s.MP[0] = 65535;
    ScreenReset(s);
}

// 200 copies of 1000 words from 100 to 2000 with X counting down: SUB X,#1;
// LD A,(/50)(.X); ST A,(/51)(.X); BZ; BR.
void CopyLoop(TMachineState& s) {
    constexpr std::uint16_t kLdX = 01400, kSubX = 06400, kLdAIx = 01300, kStAIx = 00300;
    s.MP[50] = 100;
    s.MP[51] = 2000;
    s.MP[53] = 1000;
    s.MP[1] = 200;
    placeWords(s, 10,
               {kLdX + 53, kSubX + 1, kLdAIx + 50, kStAIx + 51, Bz(16), Br(11), LdA(1), SubAImm(1),
                StA(1), Bz(21), Br(10), kHalt});
}

// A listener as the screen window is: it only notes that the screen changed.
struct NotingScreen : ScreenListener {
    std::uint64_t writes = 0;
    void screenWritten() override { ++writes; }
    bool onlyNotes() const override { return true; }
};

void RunProgram(benchmark::State& state, void (*load)(TMachineState&), RunFunction run,
                ScreenListener* screen = nullptr) {
    TMachineState s;
    InitialiseMachine(s);
    Console console(0);
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        load(s);
        const RunResult r = run(s, console, 10, {.screen = screen});
        if (r.end != RunEnd::Halted)
            state.SkipWithError("the program did not end at its HALT");
        instructions += r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}

void BM_RunToEndCountdown(benchmark::State& state) {
    RunProgram(state, Countdown, &RunToEnd);
}
void BM_ClassicCountdown(benchmark::State& state) {
    RunProgram(state, Countdown, &RunToEndClassic);
}
void BM_RunToEndPrintLoop(benchmark::State& state) {
    RunProgram(state, PrintLoop, &RunToEnd);
}
void BM_ClassicPrintLoop(benchmark::State& state) {
    RunProgram(state, PrintLoop, &RunToEndClassic);
}
// The print loop as the window program runs it, with the screen window listening.
void BM_RunToEndPrintLoopListened(benchmark::State& state) {
    NotingScreen screen;
    RunProgram(state, PrintLoop, &RunToEnd, &screen);
}
void BM_ClassicPrintLoopListened(benchmark::State& state) {
    NotingScreen screen;
    RunProgram(state, PrintLoop, &RunToEndClassic, &screen);
}
void BM_RunToEndCopyLoop(benchmark::State& state) {
    RunProgram(state, CopyLoop, &RunToEnd);
}
void BM_ClassicCopyLoop(benchmark::State& state) {
    RunProgram(state, CopyLoop, &RunToEndClassic);
}
BENCHMARK(BM_RunToEndCountdown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicCountdown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToEndPrintLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicPrintLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToEndPrintLoopListened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicPrintLoopListened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToEndCopyLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicCopyLoop)->Unit(benchmark::kMillisecond);

// The countdown with stop marks, through RunToEnd (loop 0) and the plain loop (loop 1): an
// empty set, as the window program passes when nothing is marked (marks 0), a breakpoint (1)
// and a watch (2) on a word the countdown never reaches.
void BM_CountdownWithMarks(benchmark::State& state) {
    TMachineState s;
    InitialiseMachine(s);
    Console console(0);
    StopMarks marks;
    if (state.range(1) == 1)
        marks.setBreak(100, true);
    else if (state.range(1) == 2)
        marks.setWatch(100, true);
    const RunFunction run = state.range(0) == 0 ? &RunToEnd : &RunToEndClassic;
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        Countdown(s);
        const RunResult r = run(s, console, 10, {.marks = &marks});
        if (r.end != RunEnd::Halted)
            state.SkipWithError("the program did not end at its HALT");
        instructions += r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}
BENCHMARK(BM_CountdownWithMarks)
    ->ArgNames({"loop", "marks"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4
