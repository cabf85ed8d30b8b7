/*
 * Resets memory in the middle of stepping and checks that machine, grid and history are cleared
 * together, with the guard word's row left as it was.
 */
#include <gtest/gtest.h>

#include "session/MemorySession.h"
#include "session/SessionProgram.h"

namespace kv4 {
namespace {

TEST(MemorySession, ResetClearsMemoryAndItsRowsButTheGuardWordsRow) {
    SessionState st;
    ASSERT_TRUE(st.assemble(kCountdown).succeeded());
    st.debugger.begin(st.s, 10);
    st.debugger.step(st.s);
    st.debugger.step(st.s);
    // The row gets a text that differs from its word, so a reset that rewrote it would show.
    st.grid.setWordTexts(HaltGuardWord, 5);
    const std::string guardRow = st.grid.cellAt(MemoryGrid::kDec, HaltGuardWord);
    ResetMemoryInSession(st.s, st.grid, st.debugger);

    TMachineState fresh;
    InitialiseMachine(fresh);
    EXPECT_EQ(st.s.MP, fresh.MP);
    EXPECT_TRUE(st.debugger.history.empty());
    EXPECT_EQ(st.grid.cellAt(MemoryGrid::kDec, 10), "0");
    EXPECT_EQ(st.grid.cellAt(MemoryGrid::kOctal, 12), "0000");
    EXPECT_EQ(st.grid.cellAt(MemoryGrid::kDec, HaltGuardWord), guardRow);
}

} // namespace
} // namespace kv4
