/*
 * Checks the two-way map between source lines and instruction addresses, and the breakpoint clicks
 * that go through it. The map is built from the records of a successful assembly, so each test
 * assembles first.
 */
#include <gtest/gtest.h>

#include "session/ListingLines.h"
#include "session/SessionProgram.h"
#include "session/WholeSession.h"

namespace kv4 {
namespace {

// kCountdown with a comment first: the instructions on lines 2-7, the directives without one.
const std::string kListed = "; cuenta\r\n" + std::string(kCountdown);

TEST(ListingLines, InstructionLinesHaveTheirAddressesAndTheOthersNone) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kListed).succeeded());
    const ListingLines lines(StoredInstructions(w.session.assembler.records()));
    const struct {
        int line;
        std::optional<std::uint16_t> address;
    } cases[] = {
        {-1, std::nullopt}, {0, std::nullopt},  {1, std::nullopt}, {2, 10}, {3, 11}, {7, 15},
        {8, std::nullopt},  {400, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(lines.addressOf(c.line), c.address) << c.line;
    EXPECT_EQ(lines.lineOf(10), 2);
    EXPECT_EQ(lines.lineOf(15), 7);
    EXPECT_EQ(lines.lineOf(16), -1);
    EXPECT_EQ(lines.lineOf(0), -1) << "no instruction at 0, though lines without one exist";
}

TEST(ListingLines, ABreakpointGoesOnTheLinesInstructionAndNowhereForOtherLines) {
    WholeSession w;
    ASSERT_TRUE(w.assemble(kListed).succeeded());
    const ListingLines lines(StoredInstructions(w.session.assembler.records()));
    StopMarks& marks = w.session.debugger.marks;
    EXPECT_FALSE(lines.toggleBreakpoint(0, marks));
    EXPECT_FALSE(lines.toggleBreakpoint(8, marks));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(lines.toggleBreakpoint(5, marks));
    EXPECT_TRUE(marks.breakAt(13));
    // True again although the mark is now cleared: the result says that the line took the click,
    // not that a breakpoint is set.
    EXPECT_TRUE(lines.toggleBreakpoint(5, marks));
    EXPECT_TRUE(marks.empty());
}

} // namespace
} // namespace kv4
