#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "core/Screen.h"
#include "exec/Debugger.h"
#include "BenchPrograms.h"
#include "support/InstructionWords.h"

// "continuar" with the history of "paso atrás" beside a run as `kv4cli run` makes it, in the same
// process, on the same three programs (items are instructions); the heap that history takes for
// 10^8 instructions of a printing loop (as the allocator counts it); and how long one
// "paso atrás" takes 10^8 instructions into a run.

namespace kv4 {
namespace {

using bench::Countdown;
using bench::CopyLoop;
using bench::PrintLoop;

using Load = void (*)(TMachineState&);
constexpr Load kPrograms[] = {Countdown, PrintLoop, CopyLoop};

// Arg 0: the program (countdown, printing loop, memory copy); arg 1: 0 a run (RunToEnd, no
// marks, as `kv4cli run`), 1 "continuar" (the debugger: its marks, none set, and its history),
// 2 a run with an empty set of marks.
void BM_ContinueBesideRun(benchmark::State& state) {
    const Load load = kPrograms[state.range(0)];
    const bool debugging = state.range(1) == 1;
    TMachineState s;
    InitialiseMachine(s);
    Console console(0);
    Debugger debugger;
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        load(s);
        RunResult r;
        if (debugging) {
            debugger.begin(s, 10);
            r = debugger.continueRun(s, console);
        } else {
            StopMarks none;
            r = RunToEnd(s, console, 10, {.marks = state.range(1) == 2 ? &none : nullptr});
        }
        if (r.end != RunEnd::Halted)
            state.SkipWithError("the program did not end at its HALT");
        instructions += r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}
BENCHMARK(BM_ContinueBesideRun)
    ->ArgNames({"program", "continue"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// An endless loop that prints every fifth instruction.
void EndlessPrinting(TMachineState& s) {
    s.MP[50] = kPantAddress;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Br(10)});
    ScreenReset(s);
}

// "continuar" for 10^8 instructions of the endless printing loop, then one "paso atrás" (the
// time reported is the back's alone) and, after it, a second one; counters: the history's heap
// per 10^8 instructions, in bytes, and the steps it reaches back.
void BM_BackAfterALongRun(benchmark::State& state) {
    constexpr std::uint64_t kSteps = 100000000;
    TMachineState s;
    InitialiseMachine(s);
    Console console(0);
    double heap = 0, reach = 0, second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Debugger debugger;
        EndlessPrinting(s);
        s.MP[0] = 0;
        debugger.begin(s, 10);
        const std::size_t before = mallinfo2().uordblks;
        debugger.continueRun(s, console, kSteps);
        heap = double(mallinfo2().uordblks - before);
        reach = double(debugger.history.size());
        state.ResumeTiming();
        if (!debugger.back(s, &console))
            state.SkipWithError("nothing to go back to");
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        debugger.back(s, &console);
        second = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_1e8"] = heap;
    state.counters["steps_kept"] = reach;
    state.counters["second_back_ms"] = second;
}
BENCHMARK(BM_BackAfterALongRun)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4

BENCHMARK_MAIN();
