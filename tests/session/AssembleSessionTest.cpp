/*
 * Checks what reassembling in a live session does to the stop marks, the message shown and the
 * steps that can be taken back. Breakpoints are set by address but belong to a source line, so a
 * new assembly carries them along with the code.
 */
#include <gtest/gtest.h>

#include "asm/Diagnostics.h"
#include "session/AssembleSession.h"
#include "session/SessionProgram.h"

namespace kv4 {
namespace {

TEST(AssembleSession, ABreakpointStaysOnItsLineWhenTheCodeMoves) {
    SessionState st;
    ASSERT_TRUE(st.assemble(kCountdown).succeeded());
    st.debugger.marks.setBreak(13, true); // "BZ /FIN;"
    std::string moved = kCountdown;
    // The first "10" in the text becomes "20", which moves the BZ from 13 to 23; another "10"
    // placed earlier in the program would be changed instead.
    moved.replace(moved.find("10"), 2, "20");
    ASSERT_TRUE(st.assemble(moved).succeeded());
    EXPECT_FALSE(st.debugger.marks.breakAt(13));
    EXPECT_TRUE(st.debugger.marks.breakAt(23));
}

TEST(AssembleSession, EachOutcomeHasTheMessageItShows) {
    SessionState st;
    const AssemblyOutcome ok = st.assemble(kCountdown);
    EXPECT_EQ(AssemblyMessage(ok), ok.message);
    const AssemblyOutcome bad = st.assemble(kUndeclared);
    EXPECT_EQ(bad.result, AssemblyOutcome::Result::Error);
    EXPECT_GT(bad.errorLine, 0);
    EXPECT_EQ(AssemblyMessage(bad), bad.message);
    // A hundred lines and no «.END»: the run says nothing itself.
    std::string noEnd = "HALT;\r\n";
    // One HALT line and 119 comments make 120 lines.
    for (int i = 1; i < 120; ++i)
        noEnd += "; comment\r\n";
    const AssemblyOutcome limit = st.assemble(noEnd);
    ASSERT_EQ(limit.result, AssemblyOutcome::Result::LineLimit);
    EXPECT_EQ(AssemblyMessage(limit), DiagnosticText(Diagnostic::NoEnd, 0));
}

TEST(AssembleSession, AFailedAssemblyLeavesNothingToTakeBack) {
    SessionState st;
    ASSERT_TRUE(st.assemble(kCountdown).succeeded());
    // Without these steps the history would be empty before the failed assembly too, and the last
    // check would prove nothing.
    st.debugger.begin(st.s, 10);
    st.debugger.step(st.s);
    st.debugger.step(st.s);
    ASSERT_FALSE(st.debugger.history.empty());
    st.assemble(kUndeclared);
    EXPECT_TRUE(st.debugger.history.empty());
}

} // namespace
} // namespace kv4
