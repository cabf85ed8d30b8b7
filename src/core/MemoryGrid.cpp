/*
 * Keeps the text cells of the memory table and counts writes to them, so a view can compare
 * revisions.
 */
#include "core/MemoryGrid.h"

#include "core/TextForms.h"

namespace kv4 {

MemoryGrid::MemoryGrid() : m_cells(static_cast<std::size_t>(kRows) * kColumns) {
    // Starts below the header; the header row and the kDir column stay empty here.
    for (int row = 1; row < kRows; ++row) {
        m_cells[index(kDec, row)] = "0000";
        m_cells[index(kOctal, row)] = "0000";
        m_cells[index(kBinario, row)] = "000000000000";
    }
}

void MemoryGrid::setCell(int column, int row, std::string text) {
    m_cells[index(column, row)] = std::move(text);
    ++m_revision;
}

void MemoryGrid::setWordTexts(int address, std::uint16_t word) {
    // The address must lie in 0 to 4091.
    const int row = address + 1;
    m_cells[index(kDec, row)] = SignedDecimalText(word);
    m_cells[index(kOctal, row)] = OctalText(word);
    m_cells[index(kBinario, row)] = BinaryText(word);
    // Three cells, but one change.
    ++m_revision;
}

} // namespace kv4
