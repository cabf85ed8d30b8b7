#include <gtest/gtest.h>

#include <malloc.h>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "exec/Debugger.h"
#include "support/InstructionWords.h"

namespace kv4 {
namespace {

// Everything a step or a back can change, and what the register window shows.
void ExpectSameMachine(const TMachineState& a, const TMachineState& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.A, b.A);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.CP, b.CP);
    EXPECT_EQ(a.TECL, b.TECL);
    EXPECT_EQ(a.PANT, b.PANT);
    EXPECT_EQ(a.ExecAddr, b.ExecAddr);
    EXPECT_EQ(a.EI, b.EI);
    EXPECT_EQ(a.Z, b.Z);
    EXPECT_EQ(a.Halted, b.Halted);
    EXPECT_EQ(a.EA, b.EA);
    EXPECT_EQ(a.CD, b.CD);
    EXPECT_TRUE(a.MP == b.MP);
    EXPECT_EQ(a.ScreenText, b.ScreenText);
    EXPECT_EQ(a.ScreenLine1, b.ScreenLine1);
    EXPECT_EQ(a.ScreenLine2, b.ScreenLine2);
    EXPECT_EQ(a.RIText, b.RIText);
    EXPECT_EQ(a.MnemonicText, b.MnemonicText);
    EXPECT_EQ(a.OperandText, b.OperandText);
    EXPECT_EQ(a.ClassST, b.ClassST);
    EXPECT_EQ(a.ClassBR, b.ClassBR);
    EXPECT_EQ(a.ModeIndexed, b.ModeIndexed);
    EXPECT_EQ(a.RegIsA, b.RegIsA);
}

std::vector<std::uint8_t> Keys(Console console) {
    std::vector<std::uint8_t> keys;
    while (console.keyPressed())
        keys.push_back(console.readKey());
    return keys;
}

// A countdown from 10 (LD A,/0; SUB A,#1; ST A,/0; BZ /15; BR /10; HALT) and, at 20, a program
// that enables interrupts and waits in a loop; its routine at 4000 loads the key and halts.
void PlacePrograms(TMachineState& s) {
    s.MP[0] = 2;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
    s.MP[30] = kPantAddress;
    s.MP[31] = kTeclAddress;
    placeWords(s, 20, {kEi, LdAImm(1), Br(21)});
    placeWords(s, InterruptEntry, {kDi, static_cast<std::uint16_t>(01100 + 31), kHalt});
}

TEST(DebuggerTest, ContinueStopsWhereTheMarksSay) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> breaks, watches;
        std::uint16_t start;
        const char* keys;
        RunEnd end;
        std::string status;
        std::uint16_t cp;
        std::uint64_t steps;
    } cases[] = {
        {"no marks: to the HALT, CP on it",
         {},
         {},
         10,
         "",
         RunEnd::Halted,
         "proceso detenido",
         15,
         10},
        {"breakpoint inside the loop",
         {12},
         {},
         10,
         "",
         RunEnd::Breakpoint,
         "punto de parada",
         12,
         2},
        {"breakpoint at the start: the run's first instruction runs",
         {10},
         {},
         10,
         "",
         RunEnd::Breakpoint,
         "punto de parada",
         10,
         5},
        {"breakpoint on a word never reached",
         {40},
         {},
         10,
         "",
         RunEnd::Halted,
         "proceso detenido",
         15,
         10},
        {"watch on the counter: CP after the store",
         {},
         {0},
         10,
         "",
         RunEnd::WriteWatch,
         "parada por escritura en 0",
         13,
         3},
        {"watch on a word only read", {}, {30}, 10, "", RunEnd::Halted, "proceso detenido", 15, 10},
        {"breakpoint at the interrupt entry stops when the key is taken",
         {InterruptEntry},
         {},
         20,
         "a",
         RunEnd::Breakpoint,
         "punto de parada",
         InterruptEntry,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMachineState s;
        PlacePrograms(s);
        Debugger d;
        for (std::uint16_t a : c.breaks)
            d.marks.setBreak(a, true);
        for (std::uint16_t a : c.watches)
            d.marks.setWatch(a, true);
        Console console{0};
        for (const char* k = c.keys; *k; ++k)
            console.typeKey(static_cast<std::uint8_t>(*k));
        d.begin(s, c.start);
        const RunResult r = d.continueRun(s, console);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.CP, c.cp);
        EXPECT_EQ(s.CP, c.cp) << "the register window shows where the next step goes on";
        EXPECT_EQ(s.ExecAddr, c.cp);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_FALSE(s.Halted);
    }
}

TEST(DebuggerTest, ContinuingFromABreakpointMakesProgress) {
    TMachineState s;
    PlacePrograms(s);
    s.MP[0] = 3;
    Debugger d;
    d.marks.setBreak(11, true);
    Console console{0};
    d.begin(s, 10);
    std::vector<std::uint16_t> counters;
    RunResult r;
    do {
        r = d.continueRun(s, console);
        counters.push_back(s.MP[0]);
    } while (r.end == RunEnd::Breakpoint);
    EXPECT_EQ(counters, (std::vector<std::uint16_t>{3, 2, 1, 0}));
    EXPECT_EQ(r.end, RunEnd::Halted);

    // A paused run resumed one instruction at a time stops at the breakpoint it reaches.
    d.begin(s, 10);
    s.MP[0] = 3;
    int slices = 0;
    do {
        r = d.continueRun(s, console, 1, nullptr, slices > 0);
        ++slices;
    } while (r.end == RunEnd::Stopped);
    EXPECT_EQ(r.end, RunEnd::Breakpoint);
    EXPECT_EQ(s.CP, 11);
    EXPECT_EQ(slices, 2) << "the LD ran, then the breakpoint before the SUB";
}

TEST(DebuggerTest, BackUndoesAnInterruptAndGivesTheKeyBack) {
    TMachineState s;
    PlacePrograms(s);
    Debugger d;
    Console console{0};
    console.typeKey('a');
    console.typeKey('b');
    d.begin(s, 20);
    const TMachineState before = s;
    RunResult r = d.continueRun(s, console);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(s.A, 'a');
    EXPECT_EQ(Keys(console), std::vector<std::uint8_t>{'b'});

    // HALT, LD A,TECL, DI, then the EI with the interrupt taken after it.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(d.back(s, &console));
    EXPECT_FALSE(d.back(s, &console));
    ExpectSameMachine(s, before, "back to the start");
    EXPECT_EQ(Keys(console), (std::vector<std::uint8_t>{'a', 'b'}));
}

// The key an interrupt took goes back to the console as it was taken, though the routine wrote
// TECL over it afterwards.
TEST(DebuggerTest, BackGivesTheKeyTakenBackThoughTECLWasWrittenAfter) {
    TMachineState s;
    PlacePrograms(s);
    // The routine: DI; LD A,#9; ST A,(/31), which writes TECL; HALT.
    placeWords(s, InterruptEntry, {kDi, LdAImm(9), StAIndirect(31), kHalt});
    Debugger d;
    Console console{0};
    console.typeKey('a');
    d.begin(s, 20);
    const TMachineState before = s;
    ASSERT_EQ(d.continueRun(s, console).end, RunEnd::Halted);
    ASSERT_EQ(s.TECL, 9);
    EXPECT_TRUE(Keys(console).empty());
    while (d.back(s, &console)) {
    }
    ExpectSameMachine(s, before, "back to the start");
    EXPECT_EQ(Keys(console), std::vector<std::uint8_t>{'a'});
}

TEST(DebuggerTest, BackAfterTheFetchOnlyClickFetchesAgain) {
    TMachineState s;
    PlacePrograms(s);
    s.StartAddress = 10;
    Debugger d;
    d.prepare(s);
    const TMachineState prepared = s;
    EXPECT_EQ(d.step(s), StepEnd::Fetched);
    EXPECT_EQ(d.step(s), StepEnd::Executed);
    ASSERT_TRUE(d.back(s, nullptr));
    ASSERT_TRUE(d.back(s, nullptr));
    ExpectSameMachine(s, prepared, "after Pa&so a paso");
    EXPECT_EQ(d.step(s), StepEnd::Fetched);

    // Steps that start as a run does execute at once, even right after "Pa&so a paso".
    d.prepare(s);
    d.begin(s, 10);
    EXPECT_EQ(d.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 2) << "LD A,/0 ran";
    d.prepare(s);
    d.begin(s, 10);
    Console console{0};
    EXPECT_EQ(d.continueRun(s, console, 1).steps, 1u);
    EXPECT_EQ(s.CP, 11);
}

// Random programs in the first 48 words and at the interrupt entry: stores through the pointer
// words 48-63 (into memory, the screen and TECL), loads, arithmetic, branches, EI/DI, HALT, and
// some words of any kind.
std::uint16_t RandomWord(std::mt19937& random) {
    const unsigned reg = random() % 2 ? 0400u : 0u;
    const unsigned pointer = 48 + random() % 16;
    const unsigned cd = random() % 48;
    switch (random() % 12) {
    case 0:
    case 1:
    case 2:
        return static_cast<std::uint16_t>(00100 + reg + pointer); // ST (/p)
    case 3:
        // LD #n, often a backspace or a carriage return for the screen
        return static_cast<std::uint16_t>(05000 + reg +
                                          (random() % 2   ? random() % 64
                                           : random() % 2 ? 8
                                                          : 13));
    case 4:
        return static_cast<std::uint16_t>(01000 + reg + (random() % 2 ? 0100u : 0u) + pointer);
    case 5:
        return static_cast<std::uint16_t>(02000 + reg + cd); // ADD
    case 6:
        return static_cast<std::uint16_t>(06000 + reg + random() % 4); // SUB #n
    case 7:
        return Br(cd);
    case 8:
        return Bz(cd);
    case 9:
        return random() % 2 ? kEi : kDi;
    case 10:
        return random() % 8 ? kEi : kHalt;
    default:
        return static_cast<std::uint16_t>(random() % 010000);
    }
}

void PlaceRandomProgram(TMachineState& s, std::mt19937& random) {
    for (int a = 0; a < 48; ++a)
        s.MP[static_cast<std::size_t>(a)] = RandomWord(random);
    static const std::uint16_t kTargets[] = {kPantAddress, kPantAddress, kTeclAddress, 40, 41, 5};
    for (int a = 48; a < 64; ++a)
        s.MP[static_cast<std::size_t>(a)] = kTargets[random() % 6];
    for (int a = 0; a < 8; ++a)
        s.MP[InterruptEntry + static_cast<std::size_t>(a)] = RandomWord(random);
    s.MP[InterruptEntry + 8] = BrIndirect(ReturnAddressWord);
}

TEST(DebuggerTest, StepsThenBacksEqualFewerSteps) {
    std::mt19937 random(22);
    for (int program = 0; program < 200; ++program) {
        TMachineState start;
        PlaceRandomProgram(start, random);
        const int n = 1 + static_cast<int>(random() % 300);
        const int k = static_cast<int>(random() % static_cast<unsigned>(n + 1));

        TMachineState stepped = start;
        Debugger d;
        d.begin(stepped, 0);
        for (int i = 0; i < n; ++i)
            d.step(stepped);
        for (int i = 0; i < k; ++i)
            ASSERT_TRUE(d.back(stepped, nullptr));

        TMachineState fewer = start;
        Debugger e;
        e.begin(fewer, 0);
        for (int i = 0; i < n - k; ++i)
            e.step(fewer);
        ExpectSameMachine(stepped, fewer,
                          "program " + std::to_string(program) + ": " + std::to_string(n) +
                              " steps, " + std::to_string(k) + " back");
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(DebuggerTest, ContinueThenBacksEqualAShorterContinue) {
    std::mt19937 random(4000);
    int printed = 0, interrupted = 0;
    for (int program = 0; program < 200; ++program) {
        TMachineState start;
        PlaceRandomProgram(start, random);
        start.MP[0] = kEi;
        Console keys{0};
        for (int i = 0; i < 6; ++i)
            keys.typeKey(static_cast<std::uint8_t>('a' + random() % 26));

        TMachineState ran = start;
        Console console = keys;
        Debugger d;
        d.begin(ran, 0);
        const RunResult r = d.continueRun(ran, console, 1 + random() % 400);
        if (r.steps < 2)
            continue;
        printed += !ran.ScreenText.empty();
        interrupted += console.waitingKeys() < keys.waitingKeys();
        const auto k = static_cast<std::uint64_t>(1 + random() % (r.steps - 1));
        for (std::uint64_t i = 0; i < k; ++i)
            ASSERT_TRUE(d.back(ran, &console));

        TMachineState fewer = start;
        Console fewerConsole = keys;
        Debugger e;
        e.begin(fewer, 0);
        e.continueRun(fewer, fewerConsole, r.steps - k);
        const std::string what = "program " + std::to_string(program) + ": " +
                                 std::to_string(r.steps) + " run, " + std::to_string(k) + " back";
        ExpectSameMachine(ran, fewer, what);
        EXPECT_EQ(Keys(console), Keys(fewerConsole)) << what;
        if (testing::Test::HasFailure())
            return;
    }
    // The programs reach what going back must undo.
    EXPECT_GT(printed, 20);
    EXPECT_GT(interrupted, 20);
}

TEST(DebuggerTest, HistoryGoesBackFarInASmallFixedSizePerStep) {
    TMachineState s;
    placeWords(s, 0, {LdAImm(1), AddA(10), StA(10), Br(1)});
    Debugger d;
    d.begin(s, 0);
    Console console{0};
    const RunResult r = d.continueRun(s, console, 150000);
    EXPECT_EQ(r.steps, 150000u);
    EXPECT_EQ(d.history.size(), 150000u);
    for (int i = 0; i < 150000; ++i)
        ASSERT_TRUE(d.back(s, &console));
    EXPECT_EQ(s.MP[10], 0);
    EXPECT_EQ(s.CP, 0);
    EXPECT_FALSE(d.back(s, &console));
}

// A console that types a key at some of its dispatches, as a student typing during a run does.
class TypingConsole : public Console {
public:
    explicit TypingConsole(unsigned seed) : Console(0), m_seed(seed) {}
    void dispatch() override {
        ++m_dispatches;
        if ((m_dispatches * 2654435761u + m_seed) % 5 == 0) {
            typeKey(static_cast<std::uint8_t>('a' + (m_dispatches + m_seed) % 26));
            ++typed;
        }
    }
    int typed = 0;

private:
    unsigned m_seed;
    unsigned m_dispatches = 0;
};

// One session's actions: clicks of "prox. paso" (count) or a "continuar" (steps at most).
struct SessionAction {
    bool run;
    std::uint64_t count;
};

// Plays `actions` on a debugger over `s`, stopping after `limit` steps (clicks and run
// instructions); returns the steps taken.
std::uint64_t Play(Debugger& d, TMachineState& s, Console& console,
                   const std::vector<SessionAction>& actions, std::uint64_t limit) {
    std::uint64_t done = 0;
    for (const SessionAction& a : actions) {
        if (done == limit)
            break;
        if (!a.run) {
            for (std::uint64_t i = 0; i < a.count && done < limit; ++i, ++done)
                d.step(s);
        } else {
            done += d.continueRun(s, console, std::min(a.count, limit - done)).steps;
        }
    }
    return done;
}

TEST(DebuggerTest, LongSessionsThenBacksEqualShorterSessions) {
    std::mt19937 random(1234);
    int longOnes = 0, interrupted = 0, printed = 0;
    for (int program = 0; program < 120; ++program) {
        TMachineState start;
        PlaceRandomProgram(start, random);
        start.MP[0] = kEi;
        std::vector<SessionAction> actions;
        const bool isLong = program % 8 == 0;
        for (int i = 1 + static_cast<int>(random() % 4); i > 0; --i) {
            if (random() % 3 == 0)
                actions.push_back({false, 1 + random() % 20});
            const std::uint64_t most = isLong ? 10000000 : 200000;
            actions.push_back({true, 1 + random() % most});
        }
        const unsigned seed = static_cast<unsigned>(random());

        TMachineState ran = start;
        TypingConsole console(seed);
        Debugger d;
        if (program % 5 == 1)
            d.marks.setBreak(static_cast<std::uint16_t>(random() % 48), true);
        d.begin(ran, 0);
        const std::uint64_t n = Play(d, ran, console, actions, UINT64_MAX);
        if (n < 2)
            continue;
        longOnes += n > 2 * CheckpointHistory::kInterval;
        printed += !ran.ScreenText.empty();
        // Across checkpoints: back some steps one by one, the rest at once.
        const std::uint64_t k = 1 + random() % (n - 1);
        const std::uint64_t single = std::min<std::uint64_t>(k, random() % 40);
        for (std::uint64_t i = 0; i < single; ++i)
            ASSERT_TRUE(d.back(ran, &console));
        ASSERT_EQ(d.back(ran, &console, k - single), k - single);

        TMachineState fewer = start;
        TypingConsole fewerConsole(seed);
        Debugger e;
        e.marks = d.marks;
        e.begin(fewer, 0);
        ASSERT_EQ(Play(e, fewer, fewerConsole, actions, n - k), n - k);
        const std::string what = "program " + std::to_string(program) + ": " + std::to_string(n) +
                                 " steps, " + std::to_string(k) + " back";
        ExpectSameMachine(ran, fewer, what);
        // The keys the longer session typed later wait after the others.
        std::vector<std::uint8_t> keys = Keys(console), fewerKeys = Keys(fewerConsole);
        interrupted += fewerConsole.typed > static_cast<int>(fewerKeys.size());
        ASSERT_GE(keys.size(), fewerKeys.size()) << what;
        EXPECT_EQ(keys.size() - fewerKeys.size(),
                  static_cast<std::size_t>(console.typed - fewerConsole.typed))
            << what;
        keys.resize(fewerKeys.size());
        EXPECT_EQ(keys, fewerKeys) << what;
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(longOnes, 5);
    EXPECT_GT(interrupted, 10);
    EXPECT_GT(printed, 10);
}

// The heap in use, as the allocator counts it.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

TEST(DebuggerTest, ALongPrintingRunIsKeptWithinTheMemoryBound) {
    constexpr std::size_t kBound = std::size_t{32} << 20;
    // An endless loop that prints every fifth instruction.
    TMachineState s;
    s.MP[50] = kPantAddress;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Br(10)});
    const TMachineState start = s;
    constexpr std::uint64_t kSteps = 200000000 + 12345;
    {
        Debugger d;
        Console console{0};
        d.begin(s, 10);
        const std::size_t before = HeapInUse();
        const RunResult r = d.continueRun(s, console, kSteps);
        const std::size_t used = HeapInUse() - before;
        ASSERT_EQ(r.steps, kSteps);
        EXPECT_LE(used, kBound);
        EXPECT_LE(d.history.bytes(), kBound);
        EXPECT_EQ(d.history.size(), kSteps) << "back reaches the start";
        ASSERT_TRUE(d.back(s, &console));

        TMachineState fewer = start;
        Debugger e;
        e.begin(fewer, 10);
        e.continueRun(fewer, console, kSteps - 1);
        ExpectSameMachine(s, fewer, "one step back after 2*10^8");
    }
    // Edits between clicks each keep a whole machine: past the bound the oldest go first.
    Debugger d;
    d.begin(s, 10);
    const std::size_t before = HeapInUse();
    constexpr int kClicks = 6000;
    for (int i = 0; i < kClicks; ++i) {
        s.MP[100] = static_cast<std::uint16_t>(i);
        d.noteEdit();
        d.step(s);
    }
    EXPECT_LE(HeapInUse() - before, kBound);
    const std::uint64_t reach = d.history.size();
    EXPECT_LT(reach, static_cast<std::uint64_t>(kClicks));
    EXPECT_GT(reach, static_cast<std::uint64_t>(kClicks / 4));
    EXPECT_EQ(d.back(s, nullptr, reach + 10), reach);
    EXPECT_EQ(s.MP[100], kClicks - reach) << "the machine before the oldest click kept, edited";
    EXPECT_FALSE(d.back(s, nullptr));
}

// The key is taken right after the HALT that ends the run: the run goes on in the routine, so the
// register window and the next step are at its first word, and going back undoes both.
TEST(DebuggerTest, ContinueEndingOnAHaltWhereAKeyIsTakenGoesOnAtTheInterruptEntry) {
    TMachineState s;
    placeWords(s, 10, {kEi, kHalt, LdAImm(5)});
    placeWords(s, InterruptEntry, {LdAImm(7), StA(40), kHalt});
    Debugger d;
    Console console{0};
    d.begin(s, 10);
    ASSERT_EQ(d.step(s), StepEnd::Executed);
    ASSERT_EQ(s.EI, 1);
    const TMachineState atHalt = s;
    console.typeKey('k');

    const RunResult r = d.continueRun(s, console);
    EXPECT_EQ(r.end, RunEnd::Halted);
    EXPECT_EQ(r.status, "proceso detenido");
    EXPECT_EQ(r.steps, 1u);
    EXPECT_EQ(r.CP, InterruptEntry);
    EXPECT_EQ(s.CP, InterruptEntry);
    EXPECT_EQ(s.ExecAddr, InterruptEntry);
    EXPECT_EQ(s.MnemonicText, "LD A,");
    EXPECT_EQ(s.TECL, 'k');
    EXPECT_EQ(s.MP[ReturnAddressWord], 12);
    EXPECT_FALSE(s.Halted);
    // The memory view marks the word the last instruction stored into: the HALT stored
    // nothing, and the interrupt's return address is not an instruction's store.
    EXPECT_EQ(d.history.lastWrittenWord(), std::nullopt);

    EXPECT_EQ(d.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 7) << "the routine's first word ran";
    EXPECT_EQ(d.history.lastWrittenWord(), std::nullopt);
    EXPECT_EQ(d.step(s), StepEnd::Executed);
    EXPECT_EQ(d.history.lastWrittenWord(), std::optional<std::uint16_t>(40));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(d.back(s, &console));
    ExpectSameMachine(s, atHalt, "back before the HALT");
    EXPECT_EQ(Keys(console), std::vector<std::uint8_t>{'k'});
}

TEST(DebuggerTest, BreakpointsStayOnTheirSourceLinesAfterAssemblingAgain) {
    Debugger d;
    d.keepBreakpointsOnLines({{4, 10}, {5, 11}, {6, 12}});
    d.marks.setBreak(10, true);  // line 4
    d.marks.setBreak(12, true);  // line 6, which holds no instruction any more
    d.marks.setBreak(900, true); // no instruction of the program: stays
    d.marks.setWatch(30, true);
    // A line inserted above: lines 4 and 5 now hold the words at 11 and 12, line 6 none.
    d.keepBreakpointsOnLines({{3, 10}, {4, 11}, {5, 12}});
    std::vector<int> breaks;
    for (int a = 0; a < StopMarks::kAddresses; ++a)
        if (d.marks.breakAt(static_cast<std::uint16_t>(a)))
            breaks.push_back(a);
    EXPECT_EQ(breaks, (std::vector<int>{11, 900}));
    EXPECT_TRUE(d.marks.watchAt(30));

    // Assembled again unchanged: the breakpoint stays on line 4.
    d.keepBreakpointsOnLines({{3, 10}, {4, 11}, {5, 12}});
    EXPECT_TRUE(d.marks.breakAt(11));

    // The full-speed run, which goes by the marks' count, stops at the breakpoint kept.
    TMachineState s;
    placeCountdown(s, 5);
    Console console{0};
    const RunResult r = RunToEnd(s, console, 10, {.marks = &d.marks});
    EXPECT_EQ(r.end, RunEnd::Breakpoint);
    EXPECT_EQ(r.CP, 11);
    EXPECT_EQ(r.steps, 1u);

    d.clearAll();
    EXPECT_TRUE(d.marks.empty());
    EXPECT_TRUE(d.placements().empty());
}

} // namespace
} // namespace kv4
