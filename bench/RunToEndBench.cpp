#include <benchmark/benchmark.h>

#include "exec/RunToEnd.h"

namespace kv4 {
namespace {

// The countdown from 65535 through the run loop that `kv4cli run` uses, with the console's
// key check after every instruction. Items are instructions.
void BM_RunToEndCountdown(benchmark::State& state) {
    TMachineState s;
    InitialiseMachine(s);
    const std::uint16_t program[] = {01000, 06001, 00000, 04017, 03012, 3700};
    for (std::size_t i = 0; i < std::size(program); ++i)
        s.MP[10 + i] = program[i];
    Console console(0);

    std::uint64_t instructions = 0;
    for (auto _ : state) {
        s.MP[0] = 65535;
        const RunResult r = RunToEnd(s, console, 10);
        if (r.end != RunEnd::Halted || s.MP[0] != 0)
            state.SkipWithError("the countdown did not end at its HALT");
        instructions += r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}
BENCHMARK(BM_RunToEndCountdown)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4
