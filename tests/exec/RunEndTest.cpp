#include <gtest/gtest.h>

#include <string_view>

#include "core/MachineState.h"
#include "exec/RunToEnd.h"
#include "support/InstructionWords.h"

namespace kv4 {
namespace {

// Asks every run to stop at the first dispatch, as closing the console window does.
class ClosingConsole : public Console {
public:
    void dispatch() override { m_closed = true; }
    bool stopRequested() const override { return m_closed; }

private:
    bool m_closed = false;
};

// A program that executes exactly `steps` instructions, the last one its HALT: up to two stores
// to address 0, a load of the count, then rounds of SUB, BZ, BR; the last round ends at the BZ.
// Instructions: pad + 1 + 3 * count, and the HALT.
std::uint16_t loadExactRun(TMachineState& s, std::uint64_t steps) {
    constexpr std::uint16_t kCode = 30, kCount = 20;
    const unsigned pad = static_cast<unsigned>((steps - 1) % 3);
    std::uint16_t a = kCode;
    for (unsigned i = 0; i < pad; ++i)
        s.MP[a++] = StA(0);
    s.MP[a++] = LdA(kCount);
    const std::uint16_t loop = a;
    s.MP[a++] = SubAImm(1);
    const std::uint16_t halt = static_cast<std::uint16_t>(a + 2);
    s.MP[a++] = Bz(halt);
    s.MP[a++] = Br(loop);
    s.MP[halt] = kHalt;
    s.MP[kCount] = static_cast<std::uint16_t>((steps - 1 - pad) / 3);
    return kCode;
}

TEST(RunEnd, HaltAtTheDispatchThatStopsIsStillAHalt) {
    TMachineState s;
    InitialiseMachine(s);
    const std::uint16_t start = loadExactRun(s, kDispatchInterval);
    ClosingConsole console;
    const RunResult r = RunToEnd(s, console, start);
    EXPECT_EQ(r.steps, kDispatchInterval);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(std::string_view(r.status), kProcessHalted);
    EXPECT_FALSE(s.Halted);
}

TEST(RunEnd, StopBeforeTheHaltInterrupts) {
    TMachineState s;
    InitialiseMachine(s);
    const std::uint16_t start = loadExactRun(s, kDispatchInterval + 3);
    ClosingConsole console;
    const RunResult r = RunToEnd(s, console, start);
    EXPECT_EQ(r.steps, kDispatchInterval);
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(std::string_view(r.status), kProcessInterrupted);
}

} // namespace
} // namespace kv4
