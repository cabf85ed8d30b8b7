#include <benchmark/benchmark.h>

#include <QApplication>

#include "GuiBench.h"
#include "gui/app/Program.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"

namespace kv4 {
namespace {

// A memory full of different words, so every row decodes and every cell changes.
void fillMemory(TMachineState& s) {
    for (std::size_t a = 0; a < s.MP.size(); ++a)
        s.MP[a] = static_cast<std::uint16_t>((a * 2654435761u) >> 20);
}

// "&Ver": 4092 rows filled and decoded, then the shown view painted.
void BM_Ver(benchmark::State& state) {
    Program& p = program();
    fillMemory(p.state());
    for (auto _ : state) {
        p.windows().Memo->VerClick();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kMemoryWords);
}
BENCHMARK(BM_Ver)->Unit(benchmark::kMillisecond);

// "&actualizar": the "dec" column of the shown view.
void BM_Actualizar(benchmark::State& state) {
    Program& p = program();
    fillMemory(p.state());
    p.windows().Memo->VerClick();
    for (auto _ : state) {
        p.windows().Memo->actualizar1Click();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kMemoryWords);
}
BENCHMARK(BM_Actualizar)->Unit(benchmark::kMillisecond);

// "&Modificar": "dir" and "dec" of the editor's grid, then the editor painted.
void BM_Modificar(benchmark::State& state) {
    Program& p = program();
    fillMemory(p.state());
    for (auto _ : state) {
        p.windows().MEMORIA->Modificar1Click();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kMemoryWords);
}
BENCHMARK(BM_Modificar)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv4
