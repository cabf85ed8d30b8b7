/*
 * Keeps the grid's cells in one vector, row after row, and marks the rows written, so that a reset
 * rewrites those rows and skips the others. Each write and each reset raises the revision.
 */
#include "core/MemoryGrid.h"

#include "core/TextForms.h"

namespace kv4 {

MemoryGrid::MemoryGrid()
    : m_cells(static_cast<std::size_t>(kRows) * kColumns), m_changed(kRows, 0) {
    // Starts at 1 because the header's cells are already empty strings.
    for (int row = 1; row < kRows; ++row)
        setNewRow(row);
}

void MemoryGrid::setNewRow(int row) {
    m_cells[index(kDir, row)].clear();
    m_cells[index(kDec, row)] = row == 0 ? "" : "0000";
    m_cells[index(kOctal, row)] = row == 0 ? "" : "0000";
    m_cells[index(kBinario, row)] = row == 0 ? "" : "000000000000";
}

void MemoryGrid::reset() {
    for (int row = 0; row < kRows; ++row)
        if (m_changed[static_cast<std::size_t>(row)]) {
            setNewRow(row);
            m_changed[static_cast<std::size_t>(row)] = 0;
        }
    ++m_revision;
}

void MemoryGrid::setCell(int column, int row, std::string text) {
    m_cells[index(column, row)] = std::move(text);
    m_changed[static_cast<std::size_t>(row)] = 1;
    ++m_revision;
}

void MemoryGrid::setWordTexts(int address, std::uint16_t word) {
    // Address 0 goes to row 1; the row's kDir cell is left as it is.
    const int row = address + 1;
    m_cells[index(kDec, row)] = SignedDecimalText(word);
    m_cells[index(kOctal, row)] = OctalText(word);
    m_cells[index(kBinario, row)] = BinaryText(word);
    m_changed[static_cast<std::size_t>(row)] = 1;
    ++m_revision;
}

} // namespace kv4
