/*
 * Fills the memory view's cells and keeps beside them the words they were made from. A full fill
 * writes every row and records each word; later updates compare memory with that record and
 * rewrite only the rows that differ.
 */
#include "session/MemoryView.h"

#include <string>

#include "core/Decode.h"
#include "core/TextForms.h"

namespace kv4 {

void MemoryView::fill(TMachineState& s, const MemoryGrid& editorGrid, bool keepRegisters) {
    static const char* const kHeaders[] = {"dir", "dec", "octal", "codigo"};
    for (int c = 0; c < MemoryGrid::kColumns; ++c)
        m_cells.setCell(c, 0, kHeaders[c]);

    // The decoding below overwrites the machine's own decoded instruction, so that part of the
    // state is copied out first, along with the registers.
    const TDecodeInfo decoded = s;
    const std::uint16_t cp = s.CP, execAddr = s.ExecAddr, savedA = s.A, savedX = s.X, cd = s.CD;
    s.CP = 0;
    s.A = 0;
    s.X = 0;
    for (int a = 0; a < kMemoryWords; ++a) {
        const int row = a + 1;
        m_cells.setCell(kDir, row, std::to_string(a));
        m_cells.setCell(kDec, row, SignedDecimalText(s.MP[static_cast<std::size_t>(a)]));
        m_cells.setCell(kOctal, row, editorGrid.cellAt(MemoryGrid::kOctal, a));
        DecodeInstruction(s);
        m_cells.setCell(kCodigo, row, s.MnemonicText + s.OperandText);
        m_shown[static_cast<std::size_t>(a)] = s.MP[static_cast<std::size_t>(a)];
        // The decoder works at CP, so CP has to move in step with the row being filled.
        ++s.CP;
    }
    if (keepRegisters) {
        static_cast<TDecodeInfo&>(s) = decoded;
        s.CP = cp;
        s.ExecAddr = execAddr;
        s.A = savedA;
        s.X = savedX;
        s.CD = cd;
    }
}

// Leaves the recorded words alone, so updateWords still sees a changed word and renews its
// instruction text.
void MemoryView::refreshDecimal(const TMachineState& s) {
    for (int a = 0; a < kMemoryWords; ++a)
        m_cells.setCell(kDec, a + 1, SignedDecimalText(s.MP[static_cast<std::size_t>(a)]));
}

void MemoryView::updateWords(const TMachineState& s) {
    for (int a = 0; a < kMemoryWords; ++a) {
        const std::uint16_t word = s.MP[static_cast<std::size_t>(a)];
        std::uint16_t& shown = m_shown[static_cast<std::size_t>(a)];
        if (word == shown)
            continue;
        shown = word;
        m_cells.setCell(kDec, a + 1, SignedDecimalText(word));
        // Decoding into the scratch state lets this work on a const machine.
        DecodeWord(m_decode, word);
        m_cells.setCell(kCodigo, a + 1, m_decode.MnemonicText + m_decode.OperandText);
    }
}

MemoryView::ShadedRows MemoryView::shadedRows(const TMachineState& s, const Debugger& debugger) {
    const auto written = debugger.history.lastWrittenWord();
    return {IsMemoryAddress(s.CP) ? s.CP : -1,
            written && IsMemoryAddress(*written) ? *written : -1};
}

} // namespace kv4
