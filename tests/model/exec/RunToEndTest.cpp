/*
 * Checks complete runs: why they end, what registers, memory, step count and status they leave,
 * and when waiting keys are taken. Most tests place a short program, run it with a console that
 * can type keys or ask for a stop at a dispatch, and compare the result. Keys typed during a run
 * and stop requests come in at dispatches, so those step counts are worked out from
 * kDispatchInterval. Random programs also go through a plain loop over ExecuteInstruction, and the
 * two machines must match. The last tests parse start addresses and place a HALT on or just after
 * the dispatch that asks to stop.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "CountingScreen.h"
#include "core/Decode.h"
#include "core/Execute.h"
#include "core/MachineState.h"
#include "exec/RunToEnd.h"
#include "support/DecodeFlags.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

// A console whose keys come from the test: some wait before the run, some arrive while it
// runs (at a given dispatch), and it may ask the run to stop.
class ScriptedConsole : public Console {
public:
    // These keys are queued before the run starts, so they can be taken as soon as the program
    // executes EI.
    explicit ScriptedConsole(std::string keys = {}) : Console(0) { type(keys); }

    void type(const std::string& keys) {
        for (char k : keys)
            typeKey(static_cast<std::uint8_t>(k));
    }
    void open(std::string_view title) override {
        ++opened;
        lastTitle = title;
    }
    void close() override { ++closed; }
    // The count covers the console's whole life, not one run: keysAtFirstDispatch is typed once
    // even if the console serves several runs.
    void dispatch() override {
        ++dispatches;
        if (dispatches == 1)
            type(keysAtFirstDispatch);
        if (stopAtDispatch != 0 && dispatches >= stopAtDispatch)
            stop = true;
    }
    bool stopRequested() const override { return stop; }

    std::string keysAtFirstDispatch;
    // Counted from 1; 0 means that no dispatch asks for a stop.
    int stopAtDispatch = 0;
    // Stays true once set, so a later run on the same console would be asked to stop too.
    bool stop = false;
    int opened = 0, closed = 0, dispatches = 0;
    std::string lastTitle;
};

using RunToEndTest = MachineTest;

TEST_F(RunToEndTest, HaltOnlyProgramShowsItsAddress) {
    place(10, {kHalt});
    // Values other than 0 in the registers let the checks below show that the run clears them
    // before its first instruction.
    s.A = s.X = 7;
    s.Z = s.EI = 1;
    s.TECL = s.PANT = 9;
    ScriptedConsole console;
    const RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(r.CP, 10);
    EXPECT_EQ(r.A, 0);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Z, 0);
    EXPECT_EQ(r.EI, 0);
    EXPECT_EQ(r.TECL, 0);
    EXPECT_EQ(r.PANT, 0);
    EXPECT_EQ(r.status, "proceso detenido");
    EXPECT_EQ(r.steps, 1u);
    // The machine's own flag is down again after the run, so the next run is not taken for a
    // halted one; the halt is reported in r.end.
    EXPECT_FALSE(s.Halted);
    EXPECT_EQ(console.opened, 1);
    EXPECT_EQ(console.closed, 1);
    EXPECT_EQ(console.lastTitle, "Ejecutando...");
}

TEST_F(RunToEndTest, CountdownEndsWithZeroSetBySub) {
    placeCountdown(s, 5);
    // A CP unlike the start address shows that the run begins at the address passed in and not at
    // the CP.
    s.CP = 123;
    ScriptedConsole console;
    const RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(s.MP[0], 0);
    EXPECT_EQ(r.A, 0);
    EXPECT_EQ(r.Z, 1);
    EXPECT_EQ(r.CP, 15);
    // Four passes of 5 instructions, a last pass of 4 that leaves at the BZ, and the HALT: 20 + 4
    // + 1.
    EXPECT_EQ(r.steps, 25u);
}

TEST_F(RunToEndTest, KeyDuringLoopRunsTheInterruptRoutine) {
    // EI, then a loop of two instructions; the routine at 4000 loads X and halts.
    place(10, {kEi, LdAImm(1), Br(11)});
    place(InterruptEntry, {LdXImm(9), kHalt});
    ScriptedConsole console;
    console.keysAtFirstDispatch = "a";
    const RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(s.MP[ReturnAddressWord], 11) << "the instruction after the BR that had just run";
    EXPECT_EQ(r.TECL, 97);
    EXPECT_EQ(r.X, 9);
    EXPECT_EQ(r.A, 1);
    EXPECT_EQ(r.CP, InterruptEntry + 1);
    EXPECT_EQ(r.EI, 1) << "taking an interrupt leaves EI alone";
    // The key arrives at the dispatch but is taken after the next instruction, hence the 1; the
    // routine adds 2. EI is step 1 and BR falls on the odd steps, so a saved address of 11 needs
    // an even kDispatchInterval.
    EXPECT_EQ(r.steps, kDispatchInterval + 1 + 2);
}

TEST_F(RunToEndTest, KeyWaitsUntilEiExecutes) {
    place(10, {LdAImm(1), LdAImm(2), kEi, kHalt});
    place(InterruptEntry, {kHalt});
    ScriptedConsole console("a");
    const RunResult r = RunToEnd(s, console, 10);
    // The run starts with EI at 0, so both loads finish before the key is taken. It is taken right
    // after the EI at 12, and the HALT at 13 does not run; the one in the routine ends the run.
    EXPECT_EQ(s.MP[ReturnAddressWord], 13);
    EXPECT_EQ(r.A, 2);
    EXPECT_EQ(r.TECL, 97);
    EXPECT_EQ(r.CP, InterruptEntry);
    EXPECT_EQ(console.waitingKeys(), 0u);
}

TEST_F(RunToEndTest, RoutineWithoutDiIsInterruptedAgain) {
    place(10, {kEi, Br(11)});
    place(InterruptEntry, {StA(20), kHalt});
    ScriptedConsole console("ab");
    const RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(s.MP[ReturnAddressWord], InterruptEntry + 1) << "overwritten by the second key";
    EXPECT_EQ(r.TECL, 98);
    EXPECT_EQ(r.CP, InterruptEntry + 1);
    // EI, then the routine's ST, after which b is taken and the routine starts over, then ST again
    // and the HALT.
    EXPECT_EQ(r.steps, 4u);
}

TEST_F(RunToEndTest, KeysLeftWaitingAreTakenByTheNextRun) {
    place(10, {kEi, Br(11)});
    // DI runs before b can be taken, so one key stays in the console. The second run executes EI
    // again and takes it.
    place(InterruptEntry, {kDi, kHalt});
    ScriptedConsole console("ab");
    RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.TECL, 97);
    EXPECT_EQ(console.waitingKeys(), 1u);

    r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.TECL, 98);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(console.waitingKeys(), 0u);
}

TEST_F(RunToEndTest, KeyArrivingAtTheHaltIsStillTaken) {
    // EI and one extra word, then a countdown whose HALT is the first instruction after the
    // first dispatch, where the key arrives.
    constexpr unsigned kLoopRuns = (kDispatchInterval - 1) / 5;
    // The countdown and its HALT take 5 * kLoopRuns steps, and EI and LD X add 2. The HALT lands
    // one step after the dispatch only if kDispatchInterval is one more than a multiple of 5;
    // another interval needs other padding.
    static_assert(5 * kLoopRuns + 2 == kDispatchInterval + 1);
    s.MP[0] = kLoopRuns;
    place(10, {kEi, LdXImm(0), LdA(0), SubAImm(1), StA(0), Bz(17), Br(12), kHalt});
    ScriptedConsole console;
    console.keysAtFirstDispatch = "a";
    const RunResult r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(r.steps, kDispatchInterval + 1);
    // A halted run shows the address before the next one to execute, normally that of the HALT at
    // 17. Taking the key has saved 18 and made the entry the next address, so the CP is one below
    // the entry, and the routine does not run.
    EXPECT_EQ(r.CP, InterruptEntry - 1);
    EXPECT_EQ(r.TECL, 97);
    EXPECT_EQ(s.MP[ReturnAddressWord], 18);
    EXPECT_EQ(r.status, "proceso detenido");
}

TEST_F(RunToEndTest, ExecutionLeavingMemoryStopsThere) {
    struct Case {
        const char* what;
        std::uint16_t start;
        std::uint16_t outsideAt;
        std::uint64_t steps;
    } cases[] = {
        {"branch through a pointer to 4092", 10, 4092, 1},
        {"running past the last word", 4091, 4092, 1},
        {"branch to the top of the address space", 12, 65535, 1},
    };
    for (const Case& c : cases) {
        InitialiseMachine(s);
        s.MP[20] = 4092;
        s.MP[21] = 65535;
        place(10, {BrIndirect(20), kHalt, BrIndirect(21)});
        // The store writes the cleared A, so the memory comparison below holds because word 30
        // already contains 0.
        s.MP[4091] = StA(30); // the guard word replaced, as an object file may do
        const auto before = s.MP;
        ScriptedConsole console;
        const RunResult r = RunToEnd(s, console, c.start);
        EXPECT_EQ(r.end, RunEnd::OutsideMemory) << c.what;
        EXPECT_EQ(r.CP, c.outsideAt) << c.what;
        // The instruction that leads out of memory is counted; the attempt to execute outside is
        // not.
        EXPECT_EQ(r.steps, c.steps) << c.what;
        // The text is in a single-byte code where F3 is the accented o, not in UTF-8. The escape
        // ends at the n because that is not a hex digit.
        EXPECT_EQ(r.status, "direcci\xF3n fuera de memoria") << c.what;
        EXPECT_EQ(s.MP, before) << c.what;
        EXPECT_FALSE(s.Halted);
        EXPECT_EQ(console.closed, 1);
    }
}

TEST_F(RunToEndTest, StepLimitAndStopRequestInterruptTheRun) {
    place(10, {Br(10)});
    ScriptedConsole console;
    RunResult r = RunToEnd(s, console, 10, {.maxSteps = 1000});
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(r.steps, 1000u);
    EXPECT_EQ(r.status, "proceso interrumpido");
    EXPECT_EQ(r.CP, 10) << "a stopped run shows where it would go on: the loop's BR";

    // The console's count goes on from the first run, so stopping after two intervals also relies
    // on those 1000 steps having ended before a dispatch.
    console.stopAtDispatch = 2;
    r = RunToEnd(s, console, 10);
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(r.steps, 2u * kDispatchInterval);
    EXPECT_EQ(console.closed, 2);
}

TEST_F(RunToEndTest, HaltOnTheLastAllowedStepCountsAsHalted) {
    placeCountdown(s, 1);
    ScriptedConsole console;
    // A countdown from 1 takes 4 instructions and the HALT, so the limit and the HALT fall on the
    // same step, and the HALT decides the result.
    const RunResult r = RunToEnd(s, console, 10, {.maxSteps = 5});
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(r.steps, 5u);
}

TEST_F(RunToEndTest, StoresToTheScreenAreReported) {
    // The screen register lies beyond the 64 words that direct addressing reaches, so the program
    // stores through a pointer in word 20.
    s.MP[20] = kPantAddress;
    place(10, {LdAImm(33), StAIndirect(20), StAIndirect(20), kHalt});
    ScriptedConsole console;
    CountingScreen screen;
    RunToEnd(s, console, 10, {.screen = &screen});
    EXPECT_EQ(screen.writes, 2);
    // Code 33 is the exclamation mark. Both stores count, though the second writes the value PANT
    // already holds.
    EXPECT_EQ(s.ScreenText, "!!");
    EXPECT_EQ(s.PANT, 33);
}

// The loop of "entrar" written out plainly over ExecuteInstruction, keys from a queue.
void plainRun(TMachineState& s, Console& console, std::uint16_t start, std::uint64_t maxSteps) {
    s.ExecAddr = start;
    s.A = s.X = 0;
    s.Z = s.EI = 0;
    s.PANT = s.TECL = 0;
    for (std::uint64_t step = 0; !s.Halted && step < maxSteps; ++step) {
        // Leaves before the address moves on, so ExecAddr keeps the outside address and no key is
        // taken.
        if (ExecuteInstruction(s) == ExecOutcome::OutsideMemory)
            break;
        // Has to come before the key check, because the address saved for the routine is that of
        // the next instruction. The check also follows a HALT, since Halted is not tested until
        // the next round.
        ++s.ExecAddr;
        if (console.keyPressed() && s.EI == 1) {
            s.MP[ReturnAddressWord] = s.ExecAddr;
            s.ExecAddr = InterruptEntry;
            s.TECL = console.readKey();
        }
    }
    s.Halted = false;
}

// Besides registers and memory this compares the decode results and texts, which RunToEnd brings
// up to date late. The program number labels each failure.
void expectSameMachine(const TMachineState& a, const TMachineState& b, int program) {
    EXPECT_EQ(a.A, b.A) << program;
    EXPECT_EQ(a.X, b.X) << program;
    EXPECT_EQ(a.CP, b.CP) << program;
    EXPECT_EQ(a.TECL, b.TECL) << program;
    EXPECT_EQ(a.PANT, b.PANT) << program;
    EXPECT_EQ(a.ExecAddr, b.ExecAddr) << program;
    EXPECT_EQ(a.EI, b.EI) << program;
    EXPECT_EQ(a.Z, b.Z) << program;
    EXPECT_EQ(a.EA, b.EA) << program;
    EXPECT_EQ(a.CD, b.CD) << program;
    EXPECT_EQ(a.MP, b.MP) << program;
    EXPECT_EQ(a.ScreenText, b.ScreenText) << program;
    EXPECT_EQ(DecodeFlagBits(a), DecodeFlagBits(b)) << program;
    EXPECT_EQ(a.RIText, b.RIText) << program;
    EXPECT_EQ(a.MnemonicText, b.MnemonicText) << program;
    EXPECT_EQ(a.OperandText, b.OperandText) << program;
}

// The run loop leaves the decode results to the end of a burst; whatever the program does
// (branches onto words it then overwrites, stores and LD #n after a branch, runs that stop
// right after one), it must end exactly where the plain loop ends.
TEST(RunToEndEquivalenceTest, EndsInTheSameStateAsThePlainLoop) {
    std::mt19937 random(4091);
    std::uniform_int_distribution<int> anyWord(0, 4095), lowAddress(0, 63), key(0, 255);
    for (int program = 0; program < 300; ++program) {
        TMachineState a;
        InitialiseMachine(a);
        // Code and data over the first 64 words (what direct addressing reaches), the routine
        // at 4000, and a few pointers into the I/O registers and the top of memory.
        for (int i = 0; i < 64; ++i)
            a.MP[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(anyWord(random));
        for (int i = 0; i < 16; ++i)
            a.MP[static_cast<std::size_t>(InterruptEntry + i)] =
                static_cast<std::uint16_t>(anyWord(random));
        // Random words stop at 4095 and rarely hit these addresses, so the pointers are planted.
        // Two may fall on the same word, and then the later one stays.
        for (std::uint16_t target : {4093, 4095, 4092, 4000, 65535})
            a.MP[static_cast<std::size_t>(lowAddress(random))] = target;
        a.CP = static_cast<std::uint16_t>(lowAddress(random));
        // Fills the decode results from a word unrelated to the start address, before the copy is
        // made, so both machines begin with the same old values.
        DecodeInstruction(a);
        TMachineState b = a;

        std::string keys;
        for (int i = program % 4; i > 0; --i)
            keys.push_back(static_cast<char>(key(random)));
        const auto start = static_cast<std::uint16_t>(lowAddress(random));
        // Every third program runs past a dispatch. The others get from 2 to 300 steps, so that
        // runs are cut at many different points, including right after a branch.
        const std::uint64_t maxSteps = program % 3 == 0 ? kDispatchInterval + 7 : 1 + program;

        Console ca(0), cb(0);
        for (char k : keys) {
            ca.typeKey(static_cast<std::uint8_t>(k));
            cb.typeKey(static_cast<std::uint8_t>(k));
        }
        RunToEnd(a, ca, start, {.maxSteps = maxSteps});
        plainRun(b, cb, start, maxSteps);
        expectSameMachine(a, b, program);
        EXPECT_EQ(ca.waitingKeys(), cb.waitingKeys()) << program;
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(ParseStartAddressTest, AcceptsMainMemoryOnly) {
    struct Case {
        const char* text;
        int address; // -1: refused
        const char* message;
    } cases[] = {
        {"10", 10, ""},
        {" 4091", 4091, ""},
        {"$10", 16, ""},
        {"4092", -1, "fuera de rango."},
        {"-1", -1, "fuera de rango."},
        {"65536", -1, "fuera de rango."},
        {"", -1, "'' is not a valid integer value"},
        {"1O", -1, "'1O' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        const StartAddressParse p = ParseStartAddress(c.text);
        if (c.address < 0) {
            EXPECT_FALSE(p.address) << c.text;
        } else {
            // A missing address has to end the test here, because the next line dereferences it.
            ASSERT_TRUE(p.address) << c.text;
            EXPECT_EQ(*p.address, c.address);
        }
        EXPECT_EQ(p.message, c.message) << c.text;
    }
}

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
    // The code takes at most 7 words, 30 to 36, clear of the count at 20 and of address 0, which
    // the padding stores write.
    constexpr std::uint16_t kCode = 30, kCount = 20;
    // The HALT takes the place of the last round's BR, so 3 * count already includes it. For 12
    // steps, pad is 11 % 3 = 2 and count is 9 / 3 = 3: two stores, the load, and 3 + 3 + 2 + 1. At
    // least 4 steps are needed, since a count of 0 would not end at the first BZ.
    const unsigned pad = static_cast<unsigned>((steps - 1) % 3);
    std::uint16_t a = kCode;
    for (unsigned i = 0; i < pad; ++i)
        s.MP[a++] = StA(0);
    s.MP[a++] = LdA(kCount);
    const std::uint16_t loop = a;
    s.MP[a++] = SubAImm(1);
    // Here a is the address of the BZ, so the BR goes to a + 1 and the HALT to a + 2.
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
    // The HALT is the very instruction after which the dispatch comes, so the halt and the stop
    // request meet on one step and the halt has to win.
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
    // Three instructions are still to run when the dispatch asks for the stop, the HALT being the
    // last of them.
    const std::uint16_t start = loadExactRun(s, kDispatchInterval + 3);
    ClosingConsole console;
    const RunResult r = RunToEnd(s, console, start);
    EXPECT_EQ(r.steps, kDispatchInterval);
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(std::string_view(r.status), kProcessInterrupted);
}

} // namespace
} // namespace kv4
