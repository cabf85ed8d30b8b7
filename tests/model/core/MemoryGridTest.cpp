/*
 * Checks that a grid which has been written to can be reset to the texts of a newly built one, and
 * that the reset raises the revision number.
 */
#include <gtest/gtest.h>

#include "core/MemoryGrid.h"

namespace kv4 {
namespace {

// The assertion leaves only this helper at the first differing cell, so the calling test carries
// on with its remaining checks.
void expectSameTexts(const MemoryGrid& a, const MemoryGrid& b) {
    for (int row = 0; row < MemoryGrid::kRows; ++row)
        for (int column = 0; column < MemoryGrid::kColumns; ++column)
            ASSERT_EQ(a.cell(column, row), b.cell(column, row))
                << "column " << column << ", row " << row;
}

// A grid reused for one program after another starts each time as a new one.
TEST(MemoryGrid, ResetGivesTheTextsOfANewGrid) {
    const MemoryGrid fresh;
    MemoryGrid grid;
    for (const int address : {0, 7, kMemoryWords - 1})
        grid.setWordTexts(address, 3700);
    grid.setCell(MemoryGrid::kDir, 0, "dir");
    grid.setCell(MemoryGrid::kDir, 12, "11");
    grid.setCell(MemoryGrid::kBinario, MemoryGrid::kRows - 1, "111111111111");
    const std::uint64_t before = grid.revision();
    grid.reset();
    expectSameTexts(grid, fresh);
    EXPECT_GT(grid.revision(), before);

    // Writing after a reset and resetting again shows that the reset grid still takes texts and
    // that a second reset works too.
    grid.setWordTexts(100, 5);
    EXPECT_EQ(grid.cellAt(MemoryGrid::kOctal, 100), "0005");
    grid.reset();
    expectSameTexts(grid, fresh);
}

} // namespace
} // namespace kv4
