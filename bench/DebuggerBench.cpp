#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/Screen.h"
#include "exec/Debugger.h"
#include "support/InstructionWords.h"

// "continuar" with the history of "paso atrás": its rate, and the heap that history takes for
// each instruction it keeps (as the allocator counts it, so the queues' own blocks are in).

namespace kv4 {
namespace {

// Arg 0: the countdown from 50000 (LD A,/0; SUB A,#1; ST A,/0; BZ /15; BR /10; HALT), a store
// into memory every fifth instruction; arg 1: the countdown from 20000 with a screen store on
// each round, one in seven instructions.
void BM_ContinueWithHistory(benchmark::State& state) {
    TMachineState s;
    InitialiseMachine(s);
    const bool printing = state.range(0) == 1;
    if (printing) {
        s.MP[50] = kPantAddress;
        placeWords(
            s, 10,
            {LdA(0), SubAImm(1), StA(0), Bz(17), LdAImm(49), StAIndirect(50), Br(10), kHalt});
    } else {
        placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
    }
    Console console(0);
    Debugger debugger;

    std::uint64_t instructions = 0;
    double bytesPerStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.MP[0] = printing ? 20000 : 50000;
        ScreenReset(s);
        debugger.begin(s, 10);
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        const RunResult r = debugger.continueRun(s, console);
        state.PauseTiming();
        const std::size_t after = mallinfo2().uordblks;
        if (r.end != RunEnd::Halted)
            state.SkipWithError("the program did not end at its HALT");
        instructions += r.steps;
        bytesPerStep = double(after - before) / double(debugger.history.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
    state.counters["bytes_per_step"] = bytesPerStep;
    state.counters["steps_kept"] = double(debugger.history.size());
}
BENCHMARK(BM_ContinueWithHistory)
    ->ArgName("printing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4

BENCHMARK_MAIN();
