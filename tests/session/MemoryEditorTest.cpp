/*
 * Checks the hand editing of memory: filling the grid from the machine, restoring its headers and
 * entering single words. An entry has to reach both the machine's word and its grid row, or
 * neither when it is refused. The last test mixes an entry with stepping, where the history must
 * not undo what was typed.
 */
#include <gtest/gtest.h>

#include "core/TextForms.h"
#include "exec/MemoryEntry.h"
#include "session/MemoryEditor.h"
#include "session/SessionProgram.h"
#include "session/WholeSession.h"

namespace kv4 {
namespace {

TEST(MemoryEditor, ModificarShowsAddressesAndSignedWordsAndLeavesTheOtherColumns) {
    WholeSession w;
    w.s.MP[5] = 65535;
    // setCell counts the header as row 0, so address 5 is row 6; cellAt takes the address itself.
    w.grid.setCell(MemoryGrid::kOctal, 5 + 1, "1234");
    w.grid.setCell(MemoryGrid::kDir, 7 + 1, "x");
    ShowMemoryInGrid(w.s, w.grid);
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kDir, 7), "7");
    // The column reads the 16 bits as signed: 65535 is -1.
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kDec, 5), "-1");
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kOctal, 5), "1234");
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kDec, HaltGuardWord), SignedDecimalText(3700));
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kDir, kMemoryWords - 1), "4091");
}

TEST(MemoryEditor, HeadersComeBackAndOnlyTheChangedOnesAreWritten) {
    WholeSession w;
    RestoreGridHeaders(w.grid);
    // The revision is taken after a first restore, so that headers missing from a new grid do not
    // count as changes.
    const auto unchanged = w.grid.revision();
    RestoreGridHeaders(w.grid);
    EXPECT_EQ(w.grid.revision(), unchanged);
    w.grid.setCell(MemoryGrid::kOctal, 0, "typed");
    RestoreGridHeaders(w.grid);
    EXPECT_EQ(w.grid.cell(MemoryGrid::kOctal, 0), "octal");
    EXPECT_EQ(w.grid.cell(MemoryGrid::kBinario, 0), "binario");
    // One change is the typing above, the other the return of "octal"; the untouched headers add
    // nothing.
    EXPECT_EQ(w.grid.revision(), unchanged + 2);
}

TEST(MemoryEditor, EachEntryStoresOrSaysWhyAndSetsTheBoxes) {
    using Boxes = std::optional<std::array<std::string, 2>>;
    const Boxes emptied{{"", ""}};
    const struct {
        EntryBase base;
        const char* address;
        const char* value;
        bool stored;
        std::string message;
        // With no value the answer gives no new texts for the boxes, as for a number out of range.
        Boxes boxes;
    } cases[] = {
        {EntryBase::Decimal, "20", "4095", true, "", emptied},
        {EntryBase::Octal, "20", "17", true, "", emptied},
        {EntryBase::Decimal, "", "5", false, kEmptyEntryMessage, Boxes{{"0", "0"}}},
        {EntryBase::Octal, "20", "", false, kEmptyEntryMessage, Boxes{{"0", "0000"}}},
        {EntryBase::Decimal, "20", "4096", false, kDecimalOutOfRange, std::nullopt},
        {EntryBase::Octal, "20", "8", false, kOctalOutOfRange, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.value);
        // A new session for each case keeps word 20 at 0 until its own entry, which the refused
        // cases rely on.
        WholeSession w;
        const EntryAnswer a = EnterMemoryWord(w.session, c.base, c.address, c.value);
        EXPECT_EQ(a.stored, c.stored);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.boxes, c.boxes);
        // The value follows the base but the address does not: octal "17" is stored as 15, in word
        // 20 and not in word 16.
        const std::uint16_t expected = !c.stored ? 0 : (c.base == EntryBase::Octal ? 017 : 4095);
        EXPECT_EQ(w.s.MP[20], expected);
        EXPECT_EQ(w.grid.cellAt(MemoryGrid::kDec, 20),
                  c.stored ? std::to_string(expected) : MemoryGrid().cellAt(MemoryGrid::kDec, 20));
    }
}

TEST(MemoryEditor, AWordEnteredWhileSteppingStaysWhenAStepIsTakenBack) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    w.session.debugger.begin(w.s, 10);
    w.session.debugger.step(w.s); // LD A,#3
    ASSERT_TRUE(EnterMemoryWord(w.session, EntryBase::Decimal, "100", "7").stored);
    w.session.debugger.step(w.s); // SUB A,#1
    // Taking back the SUB returns A from 2 to 3, while the 7 entered before it stays.
    ASSERT_TRUE(w.session.debugger.back(w.s, nullptr));
    EXPECT_EQ(w.s.MP[100], 7);
    EXPECT_EQ(w.s.A, 3);
}

} // namespace
} // namespace kv4
