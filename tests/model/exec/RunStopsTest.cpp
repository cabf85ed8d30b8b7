/*
 * Checks how a run stops at breakpoints and write watches, and what a recorder is told while the
 * machine runs. The tests put short programs into a machine, set marks, run it, and compare the
 * reason for stopping, the CP, the step count and memory. The machine, the console's waiting keys
 * and the marks outlive a run, so a stopped run goes on by starting again at the CP it returned
 * with its registers kept. The last test relies on this to cut random programs into pieces and
 * compare them with uncut runs.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exec/RunToEnd.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

class RunStopsTest : public MachineTest {
protected:
    // Pass clear as false to go on from an earlier stop; otherwise the run starts with cleared
    // registers and the Z or EI of the piece before is lost.
    RunResult run(std::uint16_t start, bool clear = true) {
        return RunToEnd(s, console, start, {.marks = &marks, .clearRegisters = clear});
    }

    Console console{0};
    StopMarks marks;
};

TEST_F(RunStopsTest, BreakpointStopsBeforeItsInstructionButNotAtTheRunsFirst) {
    placeCountdown(s, 3);
    // Word 10 is also where the run starts, so the mark is passed over once and stops the run when
    // the loop's BR comes back. LD, SUB, ST, BZ and BR make the 5 steps and bring the count from 3
    // to 2.
    marks.setBreak(10, true);
    RunResult r = run(10);
    EXPECT_EQ(r.end, RunEnd::Breakpoint);
    EXPECT_EQ(r.status, "punto de parada");
    EXPECT_EQ(r.CP, 10);
    EXPECT_EQ(r.steps, 5u) << "one pass of the loop";
    EXPECT_EQ(s.MP[0], 2);

    // Going on from the breakpoint runs one more pass each time, then to the HALT.
    for (std::uint16_t left : {1, 0}) {
        // Each piece starts on the marked word, which must not stop it at once or the run could
        // not get past its breakpoint. The first piece leaves 1 and stops at 10 again; the second
        // leaves 0, so BZ leads to the HALT at 15.
        r = run(r.CP, false);
        EXPECT_EQ(s.MP[0], left);
        EXPECT_EQ(r.end, left ? RunEnd::Breakpoint : RunEnd::Halted);
    }
    EXPECT_EQ(r.CP, 15);
    EXPECT_EQ(r.Z, 1) << "Z kept from one piece of the run to the next";
}

TEST_F(RunStopsTest, BreakpointAtTheInterruptEntryStopsWhenAKeyIsTaken) {
    // The key waits until EI has run as step 1. Taking it saves 11, the address of the next
    // instruction, and moves to the routine, where the breakpoint stops the run before the HALT.
    // Taking a key does not count as a step.
    placeWords(s, 10, {kEi, LdAImm(1), Br(11)});
    placeWords(s, InterruptEntry, {kHalt});
    marks.setBreak(InterruptEntry, true);
    console.typeKey('a');
    const RunResult r = run(10);
    EXPECT_EQ(r.end, RunEnd::Breakpoint);
    EXPECT_EQ(r.CP, InterruptEntry);
    EXPECT_EQ(r.TECL, 'a');
    EXPECT_EQ(s.MP[ReturnAddressWord], 11);
    EXPECT_EQ(r.steps, 1u);
}

TEST_F(RunStopsTest, WatchStopsRightAfterTheStoreIntoItsWord) {
    struct Case {
        const char* what;
        std::uint16_t watch;
        // Puts EI instead of DI at word 12 and queues two keys, so that the routine's ST makes the
        // watched store.
        bool keyWaits;
        RunEnd end;
        std::uint16_t cp;
        std::uint64_t steps;
    } cases[] = {
        {"store into the watched word", 30, false, RunEnd::WriteWatch, 14, 4},
        {"indexed store into it", 31, false, RunEnd::WriteWatch, 15, 5},
        {"a word only read", 20, false, RunEnd::Halted, 16, 7},
        {"a key taken at the store (in the routine, taken at the first key): the run goes on "
         "at the routine",
         30, true, RunEnd::WriteWatch, InterruptEntry, 4},
    };
    for (const Case& c : cases) {
        // Memory and marks left by the case before would change this one. The console is not
        // reset: the one case that types keys has both of them taken.
        InitialiseMachine(s);
        marks.clear();
        s.MP[20] = 7;
        // LD A,/20, LD X,#1, EI/DI, ST A,/30, ST A,/30(.X), LD A,#2, HALT.
        placeWords(s, 10,
                   {LdA(20), LdXImm(1), c.keyWaits ? kEi : kDi, StA(30), StAIndexed(30), LdAImm(2),
                    kHalt});
        placeWords(s, InterruptEntry, {StA(30), kHalt});
        marks.setWatch(c.watch, true);
        if (c.keyWaits) {
            // The k is taken after the EI at 12. EI stays 1, so the l is taken right after the
            // routine's ST, step 4: the saved address becomes the routine's second word and the CP
            // is its entry again.
            console.typeKey('k');
            console.typeKey('l');
        }
        const RunResult r = run(10);
        EXPECT_EQ(r.end, c.end) << c.what;
        EXPECT_EQ(r.CP, c.cp) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        if (c.end == RunEnd::WriteWatch) {
            EXPECT_EQ(r.watched, c.watch) << c.what;
            EXPECT_EQ(r.status, "parada por escritura en " + std::to_string(c.watch)) << c.what;
            EXPECT_EQ(s.MP[c.watch], 7) << c.what << ": the store is done";
        }
        if (c.keyWaits) {
            EXPECT_EQ(r.TECL, 'l') << c.what;
            EXPECT_EQ(s.MP[ReturnAddressWord], InterruptEntry + 1) << c.what;
        }
    }
}

// A mark set twice is one mark, and clearing one that is not set clears nothing: the count
// the full-speed loop goes by stays right, so the marks left still stop the run.
TEST_F(RunStopsTest, MarksSetTwiceOrClearedWhenNotSetStillStopTheRun) {
    struct Op {
        bool elsewhere; // at a word the countdown neither runs nor writes
        bool on;
    };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        bool stops;
    } cases[] = {
        {"set once", {{false, true}}, true},
        {"set twice, cleared once", {{false, true}, {false, true}, {false, false}}, false},
        {"cleared while not set, then set", {{false, false}, {false, true}}, true},
        {"set, cleared twice, set again",
         {{false, true}, {false, false}, {false, false}, {false, true}},
         true},
        {"another word cleared while not set", {{false, true}, {true, false}}, true},
    };
    for (const bool watch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(watch ? "watch, " : "breakpoint, ") + c.what);
            InitialiseMachine(s);
            marks.clear();
            // A breakpoint on the countdown's ST A,/0 at 12, a watch on its counter.
            placeCountdown(s, 5);
            const std::uint16_t at = watch ? 0 : 12;
            for (const Op& op : c.ops) {
                const std::uint16_t address = op.elsewhere ? 30 : at;
                if (watch)
                    marks.setWatch(address, op.on);
                else
                    marks.setBreak(address, op.on);
            }
            // The other word is cleared in these cases but never set, so the marks are empty
            // exactly when the mark under test is off.
            EXPECT_EQ(marks.empty(), !c.stops);
            const RunResult r = run(10);
            EXPECT_EQ(r.end, !c.stops ? RunEnd::Halted
                             : watch  ? RunEnd::WriteWatch
                                      : RunEnd::Breakpoint);
            // The breakpoint stops before the ST at 12, with 5 still in the counter; the watch
            // stops after it, at 13, with 4 stored.
            EXPECT_EQ(r.CP, !c.stops ? 15 : watch ? 13 : 12);
            EXPECT_EQ(s.MP[0], !c.stops ? 0 : watch ? 4 : 5);
        }
    }
}

// Records what a recorder is told.
class Recorder : public RunRecorder {
public:
    void keyTaken(std::uint64_t step, std::uint8_t key) override { keys.emplace_back(step, key); }
    // Copies the counter at the time of the call, because the run goes on changing the machine
    // afterwards.
    void dispatched(const TMachineState& s, std::uint64_t steps) override {
        dispatches.emplace_back(steps, s.MP[0]);
    }
    std::vector<std::pair<std::uint64_t, std::uint8_t>> keys;
    std::vector<std::pair<std::uint64_t, std::uint16_t>> dispatches;
};

TEST_F(RunStopsTest, RecorderIsToldEveryKeyTakenAndEveryDispatch) {
    // EI; a loop counting in MP[0]; each key's routine returns at once.
    placeWords(s, 10, {kEi, LdA(0), AddA(1), StA(0), Br(11)});
    // The loop's ADD takes its increment from this word.
    s.MP[1] = 1;
    placeWords(s, InterruptEntry, {BrIndirect(ReturnAddressWord)});
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast loop" : "plain loop");
        console.typeKey('x');
        console.typeKey('y');
        Recorder recorder;
        // Both passes use the same machine, so the counter has to start from 0 again.
        s.MP[0] = 0;
        // The 5 extra steps let the run end away from a dispatch, so that exactly three are
        // expected.
        const RunOptions options{.maxSteps = 3 * kDispatchInterval + 5, .recorder = &recorder};
        const RunResult r =
            fast ? RunToEnd(s, console, 10, options) : RunToEndClassic(s, console, 10, options);
        EXPECT_EQ(r.steps, 3 * kDispatchInterval + 5);
        // After the EI, then after the routine's branch back, which returns to the loop.
        using Keys = std::vector<std::pair<std::uint64_t, std::uint8_t>>;
        EXPECT_EQ(recorder.keys, (Keys{{1, 'x'}, {2, 'y'}}));
        ASSERT_EQ(recorder.dispatches.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::uint64_t steps = (i + 1) * kDispatchInterval;
            EXPECT_EQ(recorder.dispatches[i].first, steps);
            // The counter as the stores so far left it: four instructions a turn, after the
            // EI and the two branches of the routines.
            EXPECT_EQ(recorder.dispatches[i].second, (steps - 3) / 4);
        }
    }
}

// A run cut into pieces by random breakpoints and watches, each piece going on from where the
// last one stopped, ends exactly where the run without marks ends.
TEST(RunStopsPiecesTest, PiecesOfARunEndWhereTheWholeRunEnds) {
    // The fixed seed makes a failing program number repeatable. Adding or moving a draw changes
    // the programs that follow.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> anyWord(0, 4095), lowAddress(0, 63);
    for (int program = 0; program < 300; ++program) {
        TMachineState whole;
        InitialiseMachine(whole);
        for (int i = 0; i < 64; ++i)
            whole.MP[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(anyWord(random));
        for (int i = 0; i < 8; ++i)
            whole.MP[static_cast<std::size_t>(InterruptEntry + i)] =
                static_cast<std::uint16_t>(anyWord(random));
        TMachineState pieces = whole;
        StopMarks marks;
        for (int i = 0; i < 4; ++i) {
            marks.setBreak(static_cast<std::uint16_t>(lowAddress(random)), true);
            marks.setWatch(static_cast<std::uint16_t>(lowAddress(random)), true);
        }
        // Even programs also stop at the routine's entry; for odd ones this clears a mark that was
        // not set.
        marks.setBreak(InterruptEntry, program % 2 == 0);
        const auto start = static_cast<std::uint16_t>(lowAddress(random));
        constexpr std::uint64_t kLimit = 2000;
        const std::string keys = program % 3 ? "ab" : "";

        Console cw(0), cp(0);
        for (char k : keys) {
            cw.typeKey(static_cast<std::uint8_t>(k));
            cp.typeKey(static_cast<std::uint8_t>(k));
        }
        const RunResult w = RunToEnd(whole, cw, start, {.maxSteps = kLimit});
        RunResult p = RunToEnd(pieces, cp, start, {.maxSteps = kLimit, .marks = &marks});
        std::uint64_t steps = p.steps;
        // Each further piece gets only the steps still left and keeps the registers, so all pieces
        // together have the same limit as the whole run.
        while ((p.end == RunEnd::Breakpoint || p.end == RunEnd::WriteWatch) && steps < kLimit) {
            p = RunToEnd(pieces, cp, p.CP,
                         {.maxSteps = kLimit - steps, .marks = &marks, .clearRegisters = false});
            steps += p.steps;
        }
        EXPECT_EQ(steps, w.steps) << program;
        // When the limit is used up, the last piece may report a mark where the whole run reports
        // the limit, so the ends are compared only below it.
        if (steps < kLimit) {
            EXPECT_EQ(p.end, w.end) << program;
            EXPECT_EQ(p.CP, w.CP) << program;
        }
        EXPECT_EQ(pieces.A, whole.A) << program;
        EXPECT_EQ(pieces.X, whole.X) << program;
        EXPECT_EQ(pieces.Z, whole.Z) << program;
        EXPECT_EQ(pieces.EI, whole.EI) << program;
        EXPECT_EQ(pieces.TECL, whole.TECL) << program;
        EXPECT_EQ(pieces.MP, whole.MP) << program;
        EXPECT_EQ(pieces.ScreenText, whole.ScreenText) << program;
        EXPECT_EQ(cp.waitingKeys(), cw.waitingKeys()) << program;
        // A single wrong step can fail many of the checks above and in later programs, so the
        // first failing program ends the test.
        if (testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace kv4
