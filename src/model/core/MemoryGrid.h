#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MachineState.h"

namespace kv4 {

// The memory editor's text copy of memory: row 0 is the header, row a + 1 belongs to address a.
// The assembler, the object loader, the memory dialogs and the memory reset write it; the
// object saver reads its "dec" column and the listing its "octal" column.
class MemoryGrid {
public:
    enum Column { kDir = 0, kDec = 1, kOctal = 2, kBinario = 3 };
    static constexpr int kColumns = 4;
    static constexpr int kRows = kMemoryWords + 1;

    MemoryGrid();

    // Back to the texts of a new grid, in place: no memory is given back and taken again, which
    // matters to a caller that loads one program after another.
    void reset();

    const std::string& cell(int column, int row) const { return m_cells[index(column, row)]; }
    void setCell(int column, int row, std::string text);

    // The row of an address, by address rather than by row.
    const std::string& cellAt(int column, int address) const { return cell(column, address + 1); }

    // Writes a word's three value texts ("dec", "octal", "binario") into its address's row.
    void setWordTexts(int address, std::uint16_t word);

    // Counts every change, so a view can tell whether it must refresh.
    std::uint64_t revision() const { return m_revision; }

private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
    }

    // The texts of a row as a new grid has them.
    void setNewRow(int row);

    std::vector<std::string> m_cells;
    std::vector<std::uint8_t> m_changed; // per row: written since the grid was new
    std::uint64_t m_revision = 0;
};

} // namespace kv4
