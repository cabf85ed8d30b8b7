#pragma once

#include <array>
#include <cstdint>

#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "exec/Debugger.h"

namespace kv4 {

// "Memoria": the memory view's cells ("dir", "dec", "octal", "codigo"; row a + 1 for address
// a) and how "&Ver", "&actualizar" and each new state of the machine fill them, for every
// front end.
class MemoryView {
public:
    enum Column { kDir = 0, kDec = 1, kOctal = 2, kCodigo = 3 };

    const MemoryGrid& cells() const { return m_cells; }
    MemoryGrid& cells() { return m_cells; }

    // "&Ver": the headers and every row: the address, the word in signed decimal, what the
    // memory editor's "octal" cell last held for it (not a form of the word itself) and its
    // instruction. The walk decodes through CP as stepping does, and leaves CP one past the
    // last word with A and X zero; with `keepRegisters` (a step session, whose registers are
    // the student's place) CP, ExecAddr, A, X and the decoded instruction come back after it.
    void fill(TMachineState& s, const MemoryGrid& editorGrid, bool keepRegisters);
    // Whether "&Ver" has filled the cells.
    bool filled() const { return !m_cells.cell(kDir, 1).empty(); }

    // "&actualizar": the "dec" column from memory as it is now.
    void refreshDecimal(const TMachineState& s);
    // A new state of the machine: "dec" and "codigo" of the words that changed since shown.
    void updateWords(const TMachineState& s);

    // The rows shaded as the instruction at CP and as the word the last instruction wrote, -1
    // for none.
    struct ShadedRows {
        int current = -1;
        int written = -1;
    };
    static ShadedRows shadedRows(const TMachineState& s, const Debugger& debugger);

private:
    MemoryGrid m_cells;
    // The words "dec" and "codigo" show, so a refresh rewrites only what changed.
    std::array<std::uint16_t, kMemoryWords> m_shown{};
    // Scratch decode results for "codigo", away from the machine's own.
    TMachineState m_decode;
};

} // namespace kv4
