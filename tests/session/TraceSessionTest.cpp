#include <gtest/gtest.h>

#include "session/TraceSession.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

class TraceSessionTest : public MachineTest {
protected:
    MemoryGrid grid;
    Session session{s, grid};
    TraceSession trace;
};

// The lines to blank follow the last step count that was read, whether or not the trace ran:
// a refused start address keeps the count it came with, a refused count keeps the one before.
TEST_F(TraceSessionTest, LinesToBlankFollowTheLastCountRead) {
    const struct {
        const char* start;
        const char* steps;
        bool runs;
        int blank;
    } cases[] = {
        {"10", "7", true, 7},       {"5000", "12", false, 12}, {"x", "3", false, 3},
        {"10", "300", false, 3},    {"10", "y", false, 3},     {"", "9", false, 3},
        {"4091", "255", true, 255},
    };
    for (const auto& c : cases) {
        const TraceSession::Request r = trace.check(c.start, c.steps);
        EXPECT_EQ(r.parameters.has_value(), c.runs) << c.start << ' ' << c.steps;
        EXPECT_EQ(r.message.empty(), c.runs) << c.start << ' ' << c.steps;
        EXPECT_EQ(trace.linesToBlank(), c.blank) << c.start << ' ' << c.steps;
    }
}

// A trace changes the machine outside the history of "paso atrás", which it forgets; its lines
// are those of the model's trace.
TEST_F(TraceSessionTest, RunForgetsTheHistoryAndGivesTheTraceLines) {
    placeCountdown(s, 3);
    session.debugger.begin(s, 10);
    session.debugger.step(s);
    session.debugger.step(s);
    ASSERT_FALSE(session.debugger.history.empty());

    const TraceSession::Request r = trace.check("10", "4");
    ASSERT_TRUE(r.parameters);
    TMachineState copy = s;
    const std::vector<std::string> lines = trace.run(session, *r.parameters, nullptr, nullptr);
    EXPECT_TRUE(session.debugger.history.empty());
    EXPECT_EQ(lines, TraceRun(copy, *r.parameters).lines);
    EXPECT_EQ(lines.size(), 4u);
}

} // namespace
} // namespace kv4
