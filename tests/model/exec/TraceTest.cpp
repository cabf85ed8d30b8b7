/*
 * Runs traces of a given start and length and compares the lines of text they return.
 * CheckTraceParameters turns the two box texts into a start and a step count, which TraceRun and
 * PeripheralRoutineRun then carry out on the machine. A line shows the registers after its step
 * together with the instruction fetched for the next one, so the first line shows the start
 * instruction before it has run. PeripheralRoutineRun also polls a console and can enter the
 * routine at 4000 when a key is waiting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "exec/Trace.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

// Counts the console calls and lets a test act inside a poll, as a window event would.
class ScriptedConsole : public Console {
public:
    void poll() override {
        // The count goes up before the callback runs, so a callback that looks for polls == 1 acts
        // inside the first poll.
        ++polls;
        // Calling an empty std::function throws, and most tests here set no callback.
        if (onPoll)
            onPoll();
    }
    void close() override { ++closes; }
    int polls = 0;
    int closes = 0;
    std::function<void()> onPoll;
};

// The fixture adds nothing; its name gives these tests a suite of their own.
class Trace : public MachineTest {
protected:
};

// Empty boxes are refused first, then the steps are converted and held to 1 to 255, and only then
// the start to 0 to 4091. With "x" and "y" the complaint is therefore about 'y'. Once the steps
// pass, the line count is set even if the start is refused, as "x" and "3" show with 3.
TEST(TraceParameters, BoxesAreCheckedInOrder) {
    struct Case {
        const char* start;
        const char* steps;
        const char* message; // empty: accepted
        int lineCount;       // -1: not set
    } cases[] = {
        {"", "3", kEnterParameters, -1},
        {"0", "", kEnterParameters, -1},
        {"", "", kEnterParameters, -1},
        {"x", "y", "'y' is not a valid integer value", -1},
        {"0", "0", kOutOfRange, -1},
        {"0", "256", kOutOfRange, -1},
        {"0", "300", kOutOfRange, -1},
        {"0", "-1", kOutOfRange, -1},
        {"x", "3", "'x' is not a valid integer value", 3},
        {"4092", "3", kOutOfRange, 3},
        {"-1", "3", kOutOfRange, 3},
        {"4091", "255", "", 255},
        {"0", "1", "", 1},
        {" $A", " 7", "", 7},
    };
    for (const Case& c : cases) {
        const TraceCheck check = CheckTraceParameters(c.start, c.steps);
        SCOPED_TRACE(std::string(c.start) + " / " + c.steps);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.parameters.has_value(), *c.message == '\0');
        // -1 can stand for "not set" because an accepted count is at least 1.
        EXPECT_EQ(check.lineCount ? int(*check.lineCount) : -1, c.lineCount);
    }
    // The table only checks that parameters are present; their values are read here. The leading
    // blank is skipped and $A is hexadecimal for 10.
    const auto hex = CheckTraceParameters(" $A", " 7").parameters;
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->start, 10);
    EXPECT_EQ(hex->steps, 7);
}

TEST_F(Trace, LinesShowRegistersAfterTheStepAndTheNextInstruction) {
    place(0, {LdAImm(5), AddA(10), kHalt});
    s.MP[10] = 2;
    const std::vector<std::string> expected = {
        "  A= 0  X= 0  CP= 0  RI= 101000000101  DT= 0  DP= 0  EI= 0   Z= 0   LD A, #5",
        "  A= 5  X= 0  CP= 1  RI= 010000001010  DT= 0  DP= 0  EI= 0   Z= 0   ADD A, /10",
        "  A= 7  X= 0  CP= 2  RI= 111001110100  DT= 0  DP= 0  EI= 0   Z= 0   HALT  ",
    };
    TraceResult three = TraceRun(s, {0, 3});
    EXPECT_EQ(three.lines, expected);
    EXPECT_FALSE(three.outsideMemory);

    // The first trace has already used s, so the longer one gets a new machine with the same
    // memory.
    TMachineState again;
    InitialiseMachine(again);
    again.MP = s.MP;
    TraceResult four = TraceRun(again, {0, 4});
    ASSERT_EQ(four.lines.size(), 4u);
    EXPECT_EQ(std::vector(four.lines.begin(), four.lines.begin() + 3), expected);
    // The fourth step runs the HALT and writes a single blank instead of a register line.
    EXPECT_EQ(four.lines[3], " ");
    EXPECT_FALSE(again.Halted);
    EXPECT_EQ(again.A, 7);
}

TEST_F(Trace, HaltedStepsWriteOneBlankUntilTheEnd) {
    place(0, {kHalt});
    // Step 1 fetches the HALT and steps 2 to 6 run it, which makes five blank lines.
    const TraceResult r = TraceRun(s, {0, 6});
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_NE(r.lines[0], " ");
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(r.lines[i], " ") << i;
    EXPECT_FALSE(s.Halted);
    // The repeated HALT moves CP back, but never below 0: from there a step only fetches.
    EXPECT_EQ(s.CP, 0);
}

TEST_F(Trace, FirstStepOnlyFetchesWhateverTheStart) {
    // The words go to 9, 10 and 11. If the one below the start ran, A would show 9 in the first
    // line.
    place(9, {LdAImm(9), LdAImm(5), Br(20)});
    s.MP[20] = LdA(12);
    const TraceResult r = TraceRun(s, {10, 3});
    ASSERT_EQ(r.lines.size(), 3u);
    // Line 1 shows the start instruction, not the effect of the word below it.
    EXPECT_EQ(r.lines[0].substr(0, 20), "  A= 0  X= 0  CP= 10");
    EXPECT_EQ(r.lines[1].substr(0, 20), "  A= 5  X= 0  CP= 11");
    // The branch at 11 has run, but LD A,/12 at 20 is only fetched, so A keeps its 5.
    EXPECT_EQ(r.lines[2],
              "  A= 5  X= 0  CP= 20  RI= 001000001100  DT= 0  DP= 0  EI= 0   Z= 0   LD A, /12");
}

TEST_F(Trace, ClearsOnlyAandXAndKeepsTheOtherRegisters) {
    place(100, {kHalt});
    s.A = s.X = 9;
    s.Z = 1;
    s.EI = 1;
    s.TECL = 97;
    s.PANT = 66;
    // A halt left over from before must not blank the first line.
    s.Halted = true;
    const TraceResult r = TraceRun(s, {100, 1});
    EXPECT_EQ(r.lines.at(0),
              "  A= 0  X= 0  CP= 100  RI= 111001110100  DT= 97  DP= 66  EI= 1   Z= 1   HALT  ");
}

TEST_F(Trace, FullCountFillsEveryLine) {
    // Zeroed memory: ST A,/0 at every address.
    const TraceResult r = TraceRun(s, {0, 255});
    // The first step fetches word 0, so the 255th fetches word 254. Storing A = 0 into word 0
    // leaves the memory all zero on the way.
    ASSERT_EQ(r.lines.size(), 255u);
    EXPECT_EQ(r.lines[254],
              "  A= 0  X= 0  CP= 254  RI= 000000000000  DT= 0  DP= 0  EI= 0   Z= 0   ST A, /0");
}

TEST_F(Trace, EndsWithItsOwnLineWhenExecutionLeavesMemory) {
    // This is the highest start allowed. Step 2 runs it and moves CP to 4092, step 3 is refused,
    // and the trace ends after three of its five lines.
    s.MP[4091] = LdAImm(1);
    const TraceResult r = TraceRun(s, {4091, 5});
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].substr(0, 22), "  A= 0  X= 0  CP= 4091");
    // Nothing is stored at 4092: its decode is empty.
    EXPECT_EQ(r.lines[1], "  A= 1  X= 0  CP= 4092  RI=   DT= 0  DP= 0  EI= 0   Z= 0    ");
    // The accented letter is the single byte F3, not a UTF-8 pair. The escape ends before the n,
    // which is no hexadecimal digit.
    EXPECT_EQ(r.lines[2], "direcci\xF3n fuera de memoria");
    EXPECT_TRUE(r.outsideMemory);
    EXPECT_FALSE(s.Halted);

    // A machine just initialised halts at 4091, so the same start now gives a blank line and never
    // leaves memory.
    InitialiseMachine(s);
    const TraceResult guard = TraceRun(s, {4091, 2});
    EXPECT_EQ(guard.lines.at(1), " ");
    EXPECT_FALSE(guard.outsideMemory);
}

TEST_F(Trace, TraceIgnoresTheKeyboardAndReportsScreenStores) {
    struct Screen : ScreenListener {
        int shown = 0;
        void screenWritten() override { ++shown; }
    } screen;
    place(0, {LdAImm(33), kEi, 00177, kHalt}); // ST A,(/63) with MP[63] = 4095
    s.MP[63] = 4095;
    Console console;
    // TraceRun is not handed the console, so the key is still waiting at the end and TECL stays 0,
    // although the program has run EI.
    console.typeKey('k');
    const TraceResult r = TraceRun(s, {0, 5}, &screen);
    EXPECT_EQ(screen.shown, 1);
    EXPECT_EQ(s.ScreenText, "!");
    EXPECT_EQ(r.lines.at(3).substr(0, 40), "  A= 33  X= 0  CP= 3  RI= 111001110100  ");
    EXPECT_EQ(s.TECL, 0);
    EXPECT_EQ(console.waitingKeys(), 1u);
}

TEST_F(Trace, PeripheralRoutineTakesAWaitingKeyOnItsFirstStep) {
    // The branch goes to itself, so the return address is 5 whenever the key arrives.
    place(5, {Br(5)});
    s.MP[4000] = LdA(63);
    s.EI = 1;
    ScriptedConsole console;
    console.typeKey('a');
    const TraceResult r = PeripheralRoutineRun(s, console, {5, 2});
    ASSERT_EQ(r.lines.size(), 2u);
    // One step did it all: it fetched word 5, its poll took the key (97 is 'a'), and the line was
    // written after the entry to 4000.
    EXPECT_EQ(r.lines[0],
              "  A= 0  X= 0  CP= 4000  RI= 001000111111  DT= 97  DP= 0  EI= 1   Z= 0   LD A, /63");
    EXPECT_EQ(s.MP[ReturnAddressWord], 5);
    // The second step runs the routine's first instruction: A reads the return address.
    EXPECT_EQ(r.lines[1].substr(0, 23), "  A= 5  X= 0  CP= 4001 ");
    // There is one poll for each step and one close for the whole run.
    EXPECT_EQ(console.polls, 2);
    EXPECT_EQ(console.closes, 1);
    EXPECT_EQ(console.waitingKeys(), 0u);
}

TEST_F(Trace, PeripheralRoutineWaitsForEiAndLeavesKeysWhenHalted) {
    // EI is not set beforehand, so the keys must wait until the program's own first word has run.
    place(0, {kEi, Br(1)});
    s.MP[4000] = kHalt;
    ScriptedConsole console;
    console.typeKey('x');
    console.typeKey('y');
    const TraceResult r = PeripheralRoutineRun(s, console, {0, 6});
    ASSERT_EQ(r.lines.size(), 6u);
    // Step 1 fetches EI, step 2 executes it and its poll takes 'x'.
    EXPECT_EQ(r.lines[0].substr(0, 20), "  A= 0  X= 0  CP= 0 ");
    EXPECT_EQ(r.lines[1].substr(0, 40), "  A= 0  X= 0  CP= 4000  RI= 111001110100");
    EXPECT_EQ(s.MP[ReturnAddressWord], 1);
    EXPECT_EQ(s.TECL, 'x');
    // Step 3 halts in the routine; 'y' is not taken by the halted machine.
    EXPECT_EQ(r.lines[2], " ");
    EXPECT_EQ(console.waitingKeys(), 1u);
    EXPECT_EQ(s.MP[0], kEi);
    EXPECT_EQ(s.MP[3999], 0);
}

TEST_F(Trace, PeripheralRoutineActsOnWhatANestedCommandLeft) {
    place(0, {LdAImm(1), LdAImm(2), LdAImm(3)});
    ScriptedConsole console;
    console.onPoll = [&] {
        if (console.polls == 1)
            s.X = 44; // as "mod.reg." clicked during the trace would
    };
    const TraceResult r = PeripheralRoutineRun(s, console, {0, 2});
    EXPECT_EQ(r.lines.at(0).substr(0, 13), "  A= 0  X= 44");
    EXPECT_EQ(r.lines.at(1).substr(0, 13), "  A= 1  X= 44");
}

} // namespace
} // namespace kv4
