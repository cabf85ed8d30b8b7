/*
 * Checks the memory window's own table: a full fill, which walks the machine through memory, then
 * cheaper updates that compare words, and the rows to shade. Because the walk uses the machine's
 * registers, the fill is told whether a step session is open and must then put them back. The last
 * test covers the mark toggles that the window's clicks use.
 */
#include <gtest/gtest.h>

#include "core/Decode.h"
#include "session/Marks.h"
#include "session/MemoryView.h"
#include "session/SessionProgram.h"
#include "session/WholeSession.h"

namespace kv4 {
namespace {

// Decodes in a scratch machine, as decoding writes its texts into the state it is given and would
// disturb the session under test.
std::string InstructionText(std::uint16_t word) {
    TMachineState scratch;
    DecodeWord(scratch, word);
    return scratch.MnemonicText + scratch.OperandText;
}

TEST(MemoryView, VerFillsEveryRowAndLeavesTheWalksRegistersOutsideAStepSession) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    w.s.MP[3] = 65535;
    w.grid.setCell(MemoryGrid::kOctal, 3 + 1, "typed");
    // Not 0, so that the check on A below shows the walk's effect.
    w.s.A = 5;
    MemoryView view;
    EXPECT_FALSE(view.filled());
    view.fill(w.s, w.grid, false);
    EXPECT_TRUE(view.filled());
    const MemoryGrid& c = view.cells();
    EXPECT_EQ(c.cell(MemoryView::kCodigo, 0), "codigo");
    EXPECT_EQ(c.cellAt(MemoryView::kDir, 10), "10");
    EXPECT_EQ(c.cellAt(MemoryView::kDec, 3), "-1");
    EXPECT_EQ(c.cellAt(MemoryView::kOctal, 3), "typed") << "the editor's cell, not the word";
    for (const int a : {10, 11, 15, int(HaltGuardWord)})
        EXPECT_EQ(c.cellAt(MemoryView::kCodigo, a), InstructionText(w.s.MP[a])) << a;
    // The walk ends one past the last word.
    EXPECT_EQ(w.s.CP, kMemoryWords);
    EXPECT_EQ(w.s.A, 0);
    EXPECT_EQ(w.s.X, 0);
}

TEST(MemoryView, VerInAStepSessionGivesTheStudentsPlaceBack) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    w.session.debugger.begin(w.s, 10);
    w.session.debugger.step(w.s); // LD A,#3
    w.session.debugger.step(w.s); // SUB A,#1
    // A value the program did not load, so a fill that lost X would be seen.
    w.s.X = 9;
    const TMachineState before = w.s;
    MemoryView view;
    view.fill(w.s, w.grid, true);
    EXPECT_EQ(w.s.CP, before.CP);
    EXPECT_EQ(w.s.ExecAddr, before.ExecAddr);
    EXPECT_EQ(w.s.A, 2);
    EXPECT_EQ(w.s.X, 9);
    EXPECT_EQ(w.s.MnemonicText + w.s.OperandText, before.MnemonicText + before.OperandText);
    EXPECT_EQ(w.session.debugger.step(w.s), StepEnd::Executed) << "the next step goes on";
    // The next step is ST A,/0, which stores the restored A of 2; a lost CP or A would show here.
    EXPECT_EQ(w.s.MP[0], 2);
}

TEST(MemoryView, ANewStateRewritesOnlyTheWordsThatChanged) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    MemoryView view;
    view.fill(w.s, w.grid, false);
    const auto before = view.cells().revision();
    view.updateWords(w.s);
    EXPECT_EQ(view.cells().revision(), before);
    // Octal 07000 is 7 * 512 = 3584, the text expected in "dec".
    w.s.MP[12] = 07000;
    view.updateWords(w.s);
    EXPECT_EQ(view.cells().revision(), before + 2) << "dec and codigo of one word";
    EXPECT_EQ(view.cells().cellAt(MemoryView::kDec, 12), "3584");
    EXPECT_EQ(view.cells().cellAt(MemoryView::kCodigo, 12), InstructionText(07000));

    // "&actualizar" reads every word again, but only into "dec".
    w.s.MP[40] = 1;
    view.refreshDecimal(w.s);
    EXPECT_EQ(view.cells().cellAt(MemoryView::kDec, 40), "1");
    // The word is 1 by now, but this column keeps the text decoded for 0.
    EXPECT_EQ(view.cells().cellAt(MemoryView::kCodigo, 40), InstructionText(0));
}

TEST(MemoryView, TheShadedRowsAreCpsAndTheLastWrittenWordsInsideMemory) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    Debugger& d = w.session.debugger;
    d.begin(w.s, 10);
    for (int i = 0; i < 3; ++i) // LD, SUB, ST A,/0
        d.step(w.s);
    MemoryView::ShadedRows rows = MemoryView::shadedRows(w.s, d);
    EXPECT_EQ(rows.current, w.s.CP);
    // ST A,/0 wrote word 0, a real row; "none" is therefore -1 and not 0.
    EXPECT_EQ(rows.written, 0);
    // Past the last address, 4091, so CP has no row to shade.
    w.s.CP = 4093;
    d.forgetHistory();
    rows = MemoryView::shadedRows(w.s, d);
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(rows.written, -1);
}

// The result is the mark's new state, true when set and false when cleared. The two kinds are kept
// apart at one address, and the marks count as empty when both are gone.
TEST(Marks, EachClickSetsOrClearsOneMarkAndLeavesTheOther) {
    StopMarks marks;
    EXPECT_TRUE(ToggleBreakpoint(marks, 13));
    EXPECT_TRUE(ToggleWatch(marks, 13));
    EXPECT_FALSE(ToggleBreakpoint(marks, 13));
    EXPECT_FALSE(marks.breakAt(13));
    EXPECT_TRUE(marks.watchAt(13));
    EXPECT_FALSE(ToggleWatch(marks, 13));
    EXPECT_TRUE(marks.empty());
}

} // namespace
} // namespace kv4
