#include <benchmark/benchmark.h>

#include "core/Screen.h"
#include "exec/RunToEnd.h"
#include "BenchPrograms.h"
#include "support/InstructionWords.h"

// The run loop that `kv4cli run` uses (RunToEnd) beside the plain loop it replaced
// (RunToEndClassic), in the same process, on three programs. Items are instructions.

namespace kv4 {
namespace {

using RunFunction = RunResult (*)(TMachineState&, Console&, std::uint16_t, const RunOptions&);

using bench::Countdown;
using bench::CopyLoop;
using bench::PrintLoop;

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
