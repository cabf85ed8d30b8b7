/*
 * Checks RunToEnd and RunToEndClassic by differential testing: RunsAlike copies one prepared
 * machine, hands one copy to the loop under test and the other to PlainRun, and expects equal
 * results, memory and logs. A Case carries the loader, the run options and a Script.
 * ScriptedConsole plays that script at numbered dispatches and owns the log, into which
 * LoggingScreen writes as well, so the order of dispatches and screen calls is compared too. The
 * hand-written cases each aim at one hazard, such as code that rewrites itself; the random test
 * draws 4000 programs from a fixed seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Execute.h"
#include "exec/RunToEnd.h"
#include "support/DecodeFlags.h"
#include "support/InstructionWords.h"

// The run loop against the plain ExecuteInstruction loop written out below: the whole machine,
// the result, the keys left, and what the console and the screen listener saw when they were
// called, for hand-written programs and for thousands of random ones.

namespace kv4 {
namespace {

// 10: a loop that copies MP[53] words, counted down in X, from the block MP[50] points at to
// the one MP[51] points at, through indirect-indexed loads and stores; it ends at 16.
void CopyLoop(TMachineState& s) {
    placeWords(s, 10,
               {LdX(53), SubXImm(1), LdAIndirectIndexed(50), StAIndirectIndexed(51), StX(53),
                Bz(16), Br(10), kHalt});
    s.MP[16] = kHalt;
}

// The machine as the windows would show it, for the logs of calls.
std::string Snapshot(const TMachineState& s) {
    // Memory, the two screen lines and Halted are not in here; RunsAlike compares those once,
    // after the run. A register or text left out of this string can differ between the loops
    // without any test noticing.
    std::string t = std::to_string(s.A) + ' ' + std::to_string(s.X) + ' ' +
                    std::to_string(s.ExecAddr) + ' ' + std::to_string(s.CP) + ' ' +
                    std::to_string(s.CD) + ' ' + std::to_string(s.EA) + ' ' + std::to_string(s.Z) +
                    std::to_string(s.EI) + ' ' + std::to_string(s.TECL) + ' ' +
                    std::to_string(s.PANT) + ' ' + s.RIText + '|' + s.MnemonicText + '|' +
                    s.OperandText + '|' + s.ScreenText + '|';
    t += DecodeFlagBits(s);
    return t;
}

// What a run's console does at its dispatches: type keys, change memory or the stop marks (as
// the windows may), ask to stop. It logs the machine at every call.
struct Script {
    // Dispatches and screen calls are counted from 1, so an ...At field left at 0 never matches
    // and its action does not happen.
    std::string keys = {}; // waiting before the run
    int keysAt = 0;        // dispatch that types `moreKeys`
    std::string moreKeys = {};
    int editAt = 0; // dispatch that stores `edits` (address, word)
    std::vector<std::pair<std::uint16_t, std::uint16_t>> edits = {};
    int breakAt = 0; // dispatch that sets a breakpoint at `breakAddress`
    std::uint16_t breakAddress = 0;
    int watchAt = 0; // dispatch that sets a watch at `watchAddress`
    std::uint16_t watchAddress = 0;
    int stopAt = 0;        // dispatch that asks to stop
    int screenWatchAt = 0; // screen listener's call that sets a watch at `screenWatchAddress`
    std::uint16_t screenWatchAddress = 0;
};

// Holds references to the machine, the script and the marks, so all three must outlive it. Each
// run needs its own console, because the dispatch count, the stop request and the log belong to
// one run and are never reset.
class ScriptedConsole : public Console {
public:
    ScriptedConsole(TMachineState& s, const Script& script, StopMarks& marks)
        : Console(0), m_s(s), m_script(script), m_marks(marks) {
        type(script.keys);
    }
    void type(const std::string& keys) {
        // The cast keeps codes 128 to 255 intact where char is signed; the random test types such
        // keys.
        for (char k : keys)
            typeKey(static_cast<std::uint8_t>(k));
    }
    void dispatch() override {
        ++m_dispatches;
        // Logged before the script acts, so the line shows what the run loop left behind. An edit
        // made at dispatch 1 can first show in a later line.
        log += "D" + Snapshot(m_s) + '\n';
        if (m_dispatches == m_script.keysAt)
            type(m_script.moreKeys);
        if (m_dispatches == m_script.editAt)
            for (const auto& [address, word] : m_script.edits)
                m_s.MP[address] = word;
        if (m_dispatches == m_script.breakAt)
            m_marks.setBreak(m_script.breakAddress, true);
        if (m_dispatches == m_script.watchAt)
            m_marks.setWatch(m_script.watchAddress, true);
        // A run that never ends by itself stops after a while, in both loops alike.
        if (m_dispatches == m_script.stopAt || m_dispatches == 1000)
            m_stop = true;
    }
    // Stays true once the stop dispatch has come, so it does not matter how often or how late a
    // loop asks after that.
    bool stopRequested() const override { return m_stop; }
    std::string log;

private:
    TMachineState& m_s;
    const Script& m_script;
    StopMarks& m_marks;
    int m_dispatches = 0;
    bool m_stop = false;
};

// The screen listener logs the whole machine at every call. One that only notes (as the screen
// window does) looks at the machine at the next dispatch, which the console logs: what counts
// is whether it was told between two dispatches, so its calls in between log one line. One that
// looks may set a watch, as a window reacting to the screen could.
class LoggingScreen : public ScreenListener {
public:
    LoggingScreen(const TMachineState& s, std::string& log, bool notes, const Script& script,
                  StopMarks& marks)
        : m_s(s), m_log(log), m_notes(notes), m_script(script), m_marks(marks) {}
    void screenWritten() override {
        // The call is counted even when the listener only notes, but then the watch is not set: a
        // listener that only notes must not influence the run.
        if (++m_calls == m_script.screenWatchAt && !m_notes)
            m_marks.setWatch(m_script.screenWatchAddress, true);
        if (!m_notes) {
            m_log += "S" + Snapshot(m_s) + '\n';
        } else if (m_log.size() != m_loggedTo) {
            // After this line m_loggedTo equals the log's length, so further calls add nothing
            // until a dispatch makes the log longer. Three prints between two dispatches give one
            // N, and so does a single print, which lets a loop merge its calls to a noting
            // listener.
            m_log += "N\n";
            m_loggedTo = m_log.size();
        }
    }
    bool onlyNotes() const override { return m_notes; }

private:
    const TMachineState& m_s;
    std::string& m_log;
    bool m_notes;
    const Script& m_script;
    StopMarks& m_marks;
    int m_calls = 0;
    // SIZE_MAX is no length the log can have, so the first call gets its line even when the log is
    // still empty.
    std::size_t m_loggedTo = SIZE_MAX; // the log's length after this listener's last line
};

// The run to end written out plainly over ExecuteInstruction, with the same pauses.
RunResult PlainRun(TMachineState& s, Console& console, std::uint16_t start, const RunOptions& o) {
    // Everything below is the reference for the order of events within a step: breakpoint,
    // instruction, screen call, key, watch, dispatch, halt, step limit. Moving one of them changes
    // what a run reports when two fall on the same step.
    s.ExecAddr = start;
    if (o.clearRegisters) {
        s.A = s.X = 0;
        s.Z = s.EI = 0;
        s.PANT = s.TECL = 0;
    }
    console.open(kConsoleTitle);
    RunResult r;
    std::uint32_t sinceDispatch = 0;
    for (;;) {
        // Only a machine that was halted on entry ends here, with 0 steps; a HALT reached during
        // the run is caught at the bottom of the loop.
        if (s.Halted) {
            r.end = RunEnd::Halted;
            break;
        }
        const bool inMemory = IsMemoryAddress(s.ExecAddr);
        // The first instruction is exempt, so a run can start on a breakpoint, for example to go
        // on from the one where the last run ended. With a breakpoint at 10 and start 10, it stops
        // only when the loop comes back to 10.
        if (r.steps > 0 && o.marks && inMemory && o.marks->breakAt(s.ExecAddr)) {
            r.end = RunEnd::Breakpoint;
            break;
        }
        // Must be worked out before the instruction runs, since a store may overwrite its own word
        // and a branch changes ExecAddr. The mask keeps the 12 instruction bits, and the top three
        // of them are 0 for stores: 62 is ST A,/62 and octal 00400 is a ST X. Testing inMemory
        // first keeps the index into MP valid.
        const bool store = inMemory && (s.MP[s.ExecAddr] & 0xFFFu) >> 9 == 0;
        const ExecOutcome outcome = ExecuteInstruction(s);
        // Leaves before the count goes up, so the failed fetch is not a step and ExecAddr still
        // holds the address outside memory.
        if (outcome == ExecOutcome::OutsideMemory) {
            r.end = RunEnd::OutsideMemory;
            break;
        }
        ++r.steps;
        if (outcome == ExecOutcome::ScreenWritten && o.screen)
            o.screen->screenWritten();
        // Done after every executed instruction, HALT included, and before the key check, so that
        // the return address stored for an interrupt is that of the next instruction.
        ++s.ExecAddr;
        // While EI is 0 a key stays in the queue and is taken after the first step that leaves EI
        // at 1, which can be the EI instruction itself. Taking a key does not clear EI, so a
        // routine that does not begin with DI can be interrupted again after its first
        // instruction.
        if (console.keyPressed() && s.EI == 1) {
            s.MP[ReturnAddressWord] = s.ExecAddr;
            s.ExecAddr = InterruptEntry;
            s.TECL = console.readKey();
        }
        // Comes after the key check, so a watched store that coincides with a key stops with
        // ExecAddr already at InterruptEntry. Only the instruction's own address is looked up;
        // writing the return address does not trigger a watch. The range test comes first because
        // EA may lie beyond the addresses the marks cover.
        if (store && o.marks && s.EA < StopMarks::kAddresses && o.marks->watchAt(s.EA)) {
            r.end = RunEnd::WriteWatch;
            r.watched = s.EA;
            break;
        }
        // A step that hits a watch has left the loop by now and gets no dispatch, even if it would
        // have completed the interval.
        if (++sinceDispatch == kDispatchInterval) {
            sinceDispatch = 0;
            console.dispatch();
            // A HALT on the very step that brings the dispatch is reported as Halted, not as
            // Stopped.
            if (console.stopRequested() && !s.Halted) {
                r.end = RunEnd::Stopped;
                break;
            }
        }
        if (s.Halted) {
            r.end = RunEnd::Halted;
            break;
        }
        // 0 means no limit. The halt check above comes first, so a HALT on the last allowed step
        // still counts as Halted.
        if (o.maxSteps != 0 && r.steps >= o.maxSteps) {
            r.end = RunEnd::Stopped;
            break;
        }
    }
    console.close();
    // ExecAddr has already moved past the HALT, so one is taken off to point at it: a HALT at 16
    // leaves 17 and gives CP 16. For the other ends ExecAddr is the next instruction to run. A
    // machine halted on entry with start 10 gives CP 9.
    r.CP = r.end == RunEnd::Halted ? static_cast<std::uint16_t>(s.ExecAddr - 1) : s.ExecAddr;
    // Cleared so that the next run on this machine does not end at once in the check at the top of
    // the loop.
    s.Halted = false;
    return r;
}

struct Case {
    Case() = default;
    // Lets the list of cases leave out trailing arguments. `noting` is no parameter, because the
    // tests set it themselves, and the hand-written test runs a case that has a listener with both
    // values.
    Case(std::string what_, std::function<void(TMachineState&)> load_, std::uint16_t start_ = 10,
         std::uint64_t maxSteps_ = 0, Script script_ = {}, std::vector<std::uint16_t> breaks_ = {},
         std::vector<std::uint16_t> watches_ = {}, bool listener_ = false, bool clear_ = true)
        : what(std::move(what_)), load(std::move(load_)), start(start_), maxSteps(maxSteps_),
          script(std::move(script_)), breaks(std::move(breaks_)), watches(std::move(watches_)),
          listener(listener_), clearRegisters(clear_) {}

    std::string what;
    std::function<void(TMachineState&)> load;
    std::uint16_t start = 10;
    std::uint64_t maxSteps = 0;
    Script script;
    std::vector<std::uint16_t> breaks, watches;
    bool listener = false;
    bool clearRegisters = true;
    bool noting = false; // the listener only notes
};

using RunFunction = RunResult (*)(TMachineState&, Console&, std::uint16_t, const RunOptions&);

// Runs `c` through `run` and through the plain loop; false on the first difference.
bool RunsAlike(const Case& c, TMachineState& initial, RunFunction run) {
    // Machine, marks, console and listener all exist twice, since a script may change memory and
    // marks in mid-run; sharing any of them would let the first run alter the second. `initial`
    // itself stays untouched.
    TMachineState a = initial, b = initial;
    StopMarks marksA, marksB;
    for (std::uint16_t at : c.breaks) {
        marksA.setBreak(at, true);
        marksB.setBreak(at, true);
    }
    for (std::uint16_t at : c.watches) {
        marksA.setWatch(at, true);
        marksB.setWatch(at, true);
    }
    ScriptedConsole ca(a, c.script, marksA), cb(b, c.script, marksB);
    // Each listener appends to its own console's log, so the consoles have to be declared first
    // and outlive the listeners.
    LoggingScreen sa(a, ca.log, c.noting, c.script, marksA),
        sb(b, cb.log, c.noting, c.script, marksB);
    const RunResult ra =
        run(a, ca, c.start,
            {c.maxSteps, c.listener ? &sa : nullptr, &marksA, c.clearRegisters, nullptr});
    const RunResult rb =
        PlainRun(b, cb, c.start,
                 {c.maxSteps, c.listener ? &sb : nullptr, &marksB, c.clearRegisters, nullptr});
    // EXPECT rather than ASSERT, so that one failing program shows every way in which the machines
    // differ.
    EXPECT_EQ(static_cast<int>(ra.end), static_cast<int>(rb.end)) << c.what;
    EXPECT_EQ(ra.steps, rb.steps) << c.what;
    EXPECT_EQ(ra.CP, rb.CP) << c.what;
    EXPECT_EQ(ra.watched, rb.watched) << c.what;
    EXPECT_EQ(Snapshot(a), Snapshot(b)) << c.what;
    EXPECT_EQ(a.MP, b.MP) << c.what;
    EXPECT_EQ(a.ScreenLine1, b.ScreenLine1) << c.what;
    EXPECT_EQ(a.ScreenLine2, b.ScreenLine2) << c.what;
    EXPECT_EQ(a.Halted, b.Halted) << c.what;
    EXPECT_EQ(ca.waitingKeys(), cb.waitingKeys()) << c.what;
    // Catches differences in timing that the final state hides, such as a dispatch one step late
    // or a screen call on the wrong side of a dispatch.
    EXPECT_EQ(ca.log, cb.log) << c.what;
    // HasFailure covers the whole current test, so after one difference every later call would
    // return false as well; the callers stop at the first.
    return !testing::Test::HasFailure();
}

std::vector<Case> HandWrittenCases() {
    std::vector<Case> cases;
    auto add = [&](Case c) { cases.push_back(std::move(c)); };
    add({"countdown", [](TMachineState& s) { placeCountdown(s, 3000); }});
    // With an interval of 4096, limit 4095 must log no dispatch, 4096 and 4097 one, 8191 still
    // one, and 8192 two: when the limit falls on the interval, the dispatch happens before the
    // stop.
    for (std::uint64_t limit : {1u, 2u, 4095u, 4096u, 4097u, 8191u, 8192u, 8193u})
        add({"step limit " + std::to_string(limit) + " around the dispatch interval",
             [](TMachineState& s) { placeCountdown(s, 9000); }, 10, limit});
    add({"endless loop stopped at the second dispatch",
         [](TMachineState& s) {
             placeWords(s, 10, {LdAImm(1), Br(10)});
         },
         10, 0, Script{.stopAt = 2}});
    add({"self-modifying: the loop rewrites its own SUB into a HALT", [](TMachineState& s) {
             s.MP[40] = kHalt;
             s.MP[0] = 5;
             // 10: LD A,/0; SUB A,#1; ST A,/0; BZ /16; BR /10; (15 unused) 16: LD A,/40;
             // ST A,/11; BR /10
             placeWords(
                 s, 10,
                 {LdA(0), SubAImm(1), StA(0), Bz(16), Br(10), kHalt, LdA(40), StA(11), Br(10)});
         }});
    add({"store into the next word", [](TMachineState& s) {
             s.MP[40] = LdXImm(7);
             // The store puts LD X,#7 over the HALT at 12. A loop that had already fetched or
             // decoded word 12 would halt there, one step early and with X still 0.
             placeWords(s, 10, {LdA(40), StA(12), kHalt, kHalt});
         }});
    add({"store into the next word through a pointer, then a loop over it", [](TMachineState& s) {
             s.MP[40] = LdXImm(7);
             s.MP[41] = 13;
             s.MP[42] = SubAImm(1);
             s.MP[0] = 3;
             // 10: LD A,/40; ST A,(/41); LD A,/42; (13) ?; ST A,/13 -> a SUB, BZ /17, BR /13
             placeWords(s, 10, {LdA(40), StAIndirect(41), LdA(0), kHalt, Bz(16), Br(13), kHalt});
             s.MP[16] = kHalt;
         }});
    add({"a branch onto a word that is then overwritten, stopped right after",
         [](TMachineState& s) {
             s.MP[40] = LdXImm(9);
             // The limit of 3 covers LD, BR and the ST at 20, which replaces itself with LD X,#9.
             // The run stops with the new word in memory but not yet executed.
             placeWords(s, 10, {LdA(40), Br(20)});
             placeWords(s, 20, {StA(20), Br(20)});
         },
         10, 3});
    for (std::uint64_t limit : {2u, 3u, 4u, 5u, 6u})
        add({"LD #n and stores after a branch, limit " + std::to_string(limit),
             [](TMachineState& s) {
                 // The limits 2 to 6 cut the run after the BR to 20, ST A,/30, LD A,#6, the BR to
                 // 24 and LD X,#3 in turn, so the state between neighbouring instructions is
                 // compared wherever a loop might treat them together.
                 placeWords(s, 10, {LdAImm(5), Br(20)});
                 placeWords(s, 20, {StA(30), LdAImm(6), Br(24), kHalt, LdXImm(3), StA(31), Br(10)});
             },
             10, limit});
    add({"interrupt routine that prints the key and returns, keys waiting",
         [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             s.MP[51] = kTeclAddress;
             s.MP[0] = 4000;
             placeWords(s, 10, {kEi, LdA(0), SubAImm(1), StA(0), Bz(16), Br(11), kHalt});
             placeWords(s, InterruptEntry,
                        {kDi, LdAIndirect(51), StAIndirect(50), LdA(0), kEi,
                         BrIndirect(ReturnAddressWord)});
         },
         10,
         0,
         Script{.keys = "hola"},
         {},
         {},
         true});
    add({"keys arriving at a dispatch with EI 1",
         [](TMachineState& s) {
             placeWords(s, 10, {kEi, LdAImm(1), Br(11)});
             // No DI here, so the second key is taken right after LD X,#9 and the return word then
             // points into the routine itself. The routine starts again, stores X and halts.
             placeWords(s, InterruptEntry, {LdXImm(9), StX(20), kHalt});
         },
         10, 0, Script{.keysAt = 1, .moreKeys = "ab"}});
    add({"keys arriving at a dispatch with EI 0, taken once EI runs",
         [](TMachineState& s) {
             s.MP[0] = 3000;
             // The countdown takes 3000 passes of five steps, the last without its BR, so EI is
             // step 15000 and the waiting key is taken at once. The routine returns to 16, which
             // branches to itself; only the limit of 20000 ends the run.
             placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kEi, Br(16)});
             placeWords(s, InterruptEntry, {kDi, LdXImm(9), BrIndirect(ReturnAddressWord)});
             s.MP[17] = kHalt;
         },
         10, 20000, Script{.keysAt = 1, .moreKeys = "z"}});
    add({"code running in the interrupt routine with a key every instruction",
         [](TMachineState& s) {
             placeWords(s, 10, {kEi, Br(11)});
             // EI stays 1, so a key is taken after the EI and after each of the next seven ST A at
             // the entry; only with the queue empty does the routine get further. The branch
             // targets 4005 and 4002 are written out and fit an InterruptEntry of 4000.
             placeWords(s, InterruptEntry,
                        {StA(20), LdAImm(3), SubAImm(1), Bz(4005), Br(4002), kHalt});
         },
         10, 0, Script{.keys = "abcdefgh"}});
    add({"the console rewrites the running loop at a dispatch",
         [](TMachineState& s) {
             placeWords(s, 10, {LdAImm(1), AddA(0), Br(11)});
         },
         10, 0, Script{.editAt = 1, .edits = {{11, LdXImm(4)}, {12, kHalt}}}});
    add({"the console rewrites a branch target at a dispatch",
         [](TMachineState& s) {
             placeWords(s, 10, {LdAImm(1), Br(20)});
             placeWords(s, 20, {AddA(0), Br(10)});
         },
         10, 0, Script{.editAt = 2, .edits = {{20, kHalt}}}});
    add({"the console sets a breakpoint at a dispatch",
         [](TMachineState& s) {
             placeWords(s, 10, {LdAImm(1), AddA(0), Br(11)});
         },
         10, 0, Script{.breakAt = 1, .breakAddress = 12}});
    add({"the console sets a watch on the countdown's counter at a dispatch",
         [](TMachineState& s) { placeCountdown(s, 9000); }, 10, 0,
         Script{.watchAt = 1, .watchAddress = 0}});
    add({"watches on words the copy loop writes through its pointer, and on the screen",
         [](TMachineState& s) {
             s.MP[50] = 100;
             s.MP[51] = 2000;
             s.MP[52] = kPantAddress;
             s.MP[53] = 900;
             placeWords(s, 10,
                        {LdX(53), SubXImm(1), LdAIndirectIndexed(50), StAIndirectIndexed(51),
                         StX(54), StAIndirect(52), Bz(18), Br(11), kHalt});
         },
         10,
         0,
         {},
         {},
         {2450, 2003, kPantAddress, 5}});
    add({"a screen listener sets a watch on the word the next instruction stores to",
         [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             // The print at 11 calls the listener, which sets the watch on 30, and the store at 12
             // must already stop the run. A loop that looked up the marks before the call would
             // miss it. With a listener that only notes no watch is set, and the run reaches the
             // HALT.
             placeWords(s, 10, {LdAImm(33), StAIndirect(50), StA(30), StA(31), kHalt});
         },
         10,
         0,
         Script{.screenWatchAt = 1, .screenWatchAddress = 30},
         {},
         {},
         true});
    add({"print-heavy loop with a screen listener",
         [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             s.MP[0] = 200;
             placeWords(
                 s, 10,
                 {LdAImm(33), StAIndirect(50), LdA(0), SubAImm(1), StA(0), Bz(17), Br(10), kHalt});
         },
         10,
         0,
         {},
         {},
         {},
         true});
    add({"print-heavy loop without a listener", [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             s.MP[0] = 200;
             placeWords(
                 s, 10,
                 {LdAImm(8), StAIndirect(50), LdA(0), SubAImm(1), StA(0), Bz(17), Br(10), kHalt});
         }});
    add({"printing every character code down to 0: a full screen, backspaces, returns",
         [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             s.MP[0] = 700;
             // A pass is six steps and prints the count after the SUB, so the codes go from 699
             // down to 0. The BZ tests the Z left by the SUB, across the two stores in between.
             placeWords(s, 10,
                        {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Bz(16), Br(10), kHalt});
         }});
    add({"printing every character code with a screen listener",
         [](TMachineState& s) {
             s.MP[50] = kPantAddress;
             s.MP[0] = 700;
             placeWords(s, 10,
                        {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Bz(16), Br(10), kHalt});
         },
         10,
         0,
         {},
         {},
         {},
         true});
    // 483 steps are 80 printed characters and three steps of the next pass: 619 is already in word
    // 0 but not printed. 4140 steps end exactly after a pass, the last code printed being 10.
    for (std::uint64_t limit : {6u * 80u + 3u, 6u * 690u})
        add({"printing, stopped with a full screen after " + std::to_string(limit),
             [](TMachineState& s) {
                 s.MP[50] = kPantAddress;
                 s.MP[0] = 700;
                 placeWords(s, 10,
                            {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Bz(16), Br(10), kHalt});
             },
             10, limit});
    add({"memory copy through indexed-indirect loads and stores", [](TMachineState& s) {
             s.MP[50] = 100;
             s.MP[51] = 2000;
             s.MP[52] = 0; // count down in X from 1000
             for (int i = 0; i < 1000; ++i)
                 s.MP[static_cast<std::size_t>(100 + i)] = static_cast<std::uint16_t>(i * 7);
             s.MP[53] = 1000;
             CopyLoop(s);
         }});
    add({"I/O registers through indexed and indirect words", [](TMachineState& s) {
             s.MP[50] = kTeclAddress;
             s.MP[51] = 4094;
             placeWords(s, 10,
                        {LdAImm(44), StAIndirect(50), LdAIndirect(50), AddXIndirect(50),
                         StAIndirect(51), LdAIndirect(51), LdXImm(63), LdAIndexed(63), kHalt});
         }});
    add({"a branch through a pointer out of memory", [](TMachineState& s) {
             s.MP[20] = 65535;
             placeWords(s, 10, {LdAImm(1), BrIndirect(20)});
         }});
    add({"running off the end of memory", [](TMachineState& s) { s.MP[4091] = LdAImm(1); }, 4088});
    add({"already halted before the run", [](TMachineState& s) {
             // The run must end with 0 steps and leave the countdown untouched.
             s.Halted = true;
             placeCountdown(s, 5);
         }});
    add({"breakpoints and watches in a countdown",
         [](TMachineState& s) { placeCountdown(s, 5); },
         10,
         0,
         {},
         {12, 14},
         {0}});
    add({"breakpoint at the start and at the interrupt entry",
         [](TMachineState& s) {
             // The breakpoint at 10 must not stop the run, as nothing has run yet. The one at the
             // entry must stop it once the key is taken, before the HALT there is executed.
             placeWords(s, 10, {kEi, Br(11)});
             placeWords(s, InterruptEntry, {kHalt});
         },
         10,
         0,
         Script{.keysAt = 1, .moreKeys = "q"},
         {10, InterruptEntry}});
    // Pairs of instructions that the fast loop runs as one: their words changed under them.
    add({"a pair whose second word stores into itself",
         [](TMachineState& s) {
             s.MP[0] = 4;
             s.MP[40] = 1;
             // 20: ADD A,/40; ST A,/21 (rewrites itself with A); 22: SUB A,#9; BZ /25;
             // BR /20; HALT
             placeWords(s, 20, {AddA(40), StA(21), SubAImm(9), Bz(25), Br(20), kHalt});
         },
         20, 40});
    add({"a store from elsewhere into the second word of a pair", [](TMachineState& s) {
             s.MP[40] = kHalt;
             s.MP[0] = 3;
             // 10: LD A,/0; SUB A,#1 | ST A,/0; BZ /16 | BR /10; (15); 16: LD A,/40; ST A,/13
             placeWords(s, 10,
                        {LdA(0), SubAImm(1), StA(0), Bz(16), Br(10), kHalt, LdA(40), StA(13),
                         LdAImm(2), StA(0), Br(10)});
         }});
    for (std::uint16_t mode : {StAIndirect(41), StAIndexed(3)})
        add({std::string("with a watch set, a") +
                 (mode == StAIndirect(41) ? "n indirect" : "n indexed") +
                 " store into the second word of a pair",
             [mode](TMachineState& s) {
                 // Both variants reach 13, one through the pointer in 41 and one as 3 + X with X =
                 // 10. Nothing stores to 30; the watch is there only so that the run has one set.
                 s.MP[40] = kHalt;
                 s.MP[41] = 13;
                 s.MP[0] = 3;
                 // As above, the stores that may hit the watch taking the exact step:
                 // 16: LD A,/40; LD X,#10; ST A,(/41) or ST A,/3(.X), onto the BZ at 13.
                 placeWords(s, 10,
                            {LdA(0), SubAImm(1), StA(0), Bz(16), Br(10), kHalt, LdA(40),
                             LdXImm(10), mode, LdAImm(2), StA(0), Br(10)});
             },
             10, 100, Script{}, {}, {30}});
    add({"a pair over the interrupt's return word",
         [](TMachineState& s) {
             // 62: SUB A,#1; 63: BZ /.. is overwritten by every key's return address.
             placeWords(s, 10, {kEi, LdAImm(40), Br(62)});
             placeWords(s, 62, {SubAImm(1), Bz(1), Br(62)});
             s.MP[1] = kHalt;
             placeWords(s, InterruptEntry, {LdXImm(5), BrIndirect(ReturnAddressWord)});
         },
         10, 3000, Script{.keys = "ab", .keysAt = 1, .moreKeys = "cd"}});
    add({"a key taken while a pair runs: the return address rewrites the pair's second word",
         [](TMachineState& s) {
             // 62: SUB A,#1 | 63: BZ /1, 64: BR /62 count A down from 0; the key comes at the
             // first dispatch, right after the BR, and 63 becomes the word 62 (ST A,/62).
             placeWords(s, 10, {kEi, Br(62)});
             // Back from the routine, the SUB at 62 runs again and the new word at 63 then stores
             // A over 62, so in the end both words of the pair have changed. The BZ that could
             // have left the loop is gone, hence the step limit.
             placeWords(s, 62, {SubAImm(1), Bz(1), Br(62)});
             s.MP[1] = kHalt;
             placeWords(s, InterruptEntry, {LdXImm(5), BrIndirect(ReturnAddressWord)});
         },
         10, 20000, Script{.keysAt = 1, .moreKeys = "c"}});
    add({"a breakpoint on the second word of a pair",
         [](TMachineState& s) { placeCountdown(s, 6); },
         10,
         0,
         {},
         {11, 13}});
    add({"step limits between the halves of a pair", [](TMachineState& s) { placeCountdown(s, 9); },
         10, 7});
    add({"the copy pair with a store out of memory through its pointer", [](TMachineState& s) {
             s.MP[50] = 100;
             s.MP[51] = 4090;
             s.MP[53] = 8;
             CopyLoop(s);
         }});
    add({"the copy pair storing over its own second word",
         [](TMachineState& s) {
             s.MP[50] = 40;
             s.MP[51] = 10;
             // X is loaded as 4 and becomes 3, so the load reads this word from 43 and the store
             // writes it to 10 + 3 = 13, the place of the store itself.
             s.MP[40 + 3] = StAIndexed(0);
             s.MP[53] = 4;
             CopyLoop(s);
         },
         10, 200});
    add({"going on from the registers as they are",
         [](TMachineState& s) {
             s.A = 3;
             s.X = 2;
             s.Z = 1;
             // With Z kept at 1 the first BZ goes to 12, SUB gives 3 - 3 = 0 and the second BZ
             // leads to the HALT at 15. Had the registers been cleared, Z would be 0 and the run
             // would halt at 11.
             placeWords(s, 10, {Bz(12), kHalt, SubAImm(3), Bz(15), kHalt, kHalt});
         },
         10,
         0,
         {},
         {},
         {},
         false,
         false});
    return cases;
}

TEST(FastRunTest, HandWrittenProgramsRunAsThePlainLoop) {
    for (Case& c : HandWrittenCases()) {
        for (bool noting : {false, true}) {
            if (noting && !c.listener)
                continue;
            c.noting = noting;
            for (RunFunction run : {&RunToEnd, &RunToEndClassic}) {
                // Built afresh for each run function; the loader decides everything that differs
                // from an initialised machine.
                TMachineState s;
                InitialiseMachine(s);
                c.load(s);
                if (!RunsAlike(c, s, run))
                    return;
            }
        }
    }
}

TEST(FastRunTest, RandomProgramsRunAsThePlainLoop) {
    // One generator feeds all programs in turn, so an extra draw anywhere changes every program
    // after it. The distributions are left to the standard library, so a program number from a
    // failure need not mean the same program on another platform.
    std::mt19937 random(1717);
    std::uniform_int_distribution<int> anyWord(0, 4095), lowAddress(0, 63), op(0, 7), key(1, 255);
    // SUB #n, BZ, BR, LD, ST, ADD for A and X, the indexed-indirect LD A and ST A, LD #n.
    constexpr std::uint16_t kPairWords[] = {06000, 06400, 04000, 03000, 01000, 01400, 00000,
                                            00400, 02000, 02400, 01300, 00300, 05000};
    std::uniform_int_distribution<int> pairWord(0, static_cast<int>(std::size(kPairWords)) - 1);
    for (int program = 0; program < 4000; ++program) {
        TMachineState s;
        InitialiseMachine(s);
        // Mostly loads, adds, SUB #n and branches backwards, so programs run for a while; every
        // other program is made of the pairs the fast loop runs as one.
        for (int i = 0; i < 64; ++i) {
            // The mask applies only when o is 7 and the program number is no multiple of 5; it
            // clears the top instruction bit. Odd programs discard this word below, but its draws
            // still advance the generator.
            const int o = op(random);
            auto word = static_cast<std::uint16_t>(o == 7 && program % 5 ? anyWord(random) & 03777
                                                                         : anyWord(random));
            if (program % 2 == 1)
                word =
                    static_cast<std::uint16_t>(kPairWords[pairWord(random)] + lowAddress(random));
            // An operand field reaches words 0 to 63, the same words that hold the program, so
            // stores keep rewriting code and code serves as data and pointers.
            s.MP[static_cast<std::size_t>(i)] = word;
        }
        for (int i = 0; i < 12; ++i)
            s.MP[static_cast<std::size_t>(InterruptEntry + i)] =
                static_cast<std::uint16_t>(anyWord(random));
        // Scattered as pointers for indirect operands: addresses at the top of memory, 4000, and
        // 65535, which lies outside it. Two may land on the same word, in which case the later one
        // stays.
        for (std::uint16_t target : {4093, 4095, 4092, 4000, 65535, 4091})
            s.MP[static_cast<std::size_t>(lowAddress(random))] = target;
        s.CP = static_cast<std::uint16_t>(lowAddress(random));
        Case c;
        c.what = "random program " + std::to_string(program);
        c.start = static_cast<std::uint16_t>(lowAddress(random));
        // Never 0, so every random run ends. A third of the programs stop 0 to 6 steps after the
        // second dispatch; the others get limits that grow with the program number, from 4 for
        // program 1 to 11995 for program 3998.
        c.maxSteps = program % 3 == 0 ? kDispatchInterval * 2 + program % 7 : 1 + program * 3;
        for (int i = program % 4; i > 0; --i)
            c.script.keys.push_back(static_cast<char>(key(random)));
        if (program % 5 == 1) {
            c.script.keysAt = 1;
            c.script.moreKeys = "xy";
        }
        if (program % 7 == 2) {
            c.script.editAt = 1;
            c.script.edits = {{static_cast<std::uint16_t>(lowAddress(random)),
                               static_cast<std::uint16_t>(anyWord(random))}};
        }
        if (program % 11 == 3)
            c.breaks = {static_cast<std::uint16_t>(lowAddress(random))};
        if (program % 6 == 4)
            c.watches = {static_cast<std::uint16_t>(lowAddress(random))};
        // These programs also satisfy the condition above, so they watch an I/O register in
        // addition to a random word: program 10 takes kPantAddress, program 22 kTeclAddress.
        if (program % 12 == 10)
            c.watches.push_back(program % 24 == 10 ? kPantAddress : kTeclAddress);
        c.listener = program % 2 == 0;
        // Only even numbers qualify, so a noting program always has a listener: 2 and 6 note, 0
        // and 4 look. The odd programs, made of pairs, run without one.
        c.noting = program % 4 == 2;
        c.clearRegisters = program % 9 != 5;
        // Without clearing, these values survive into the run. With EI at 1 from the start, a
        // waiting key is taken right after the first instruction, unless that instruction clears
        // EI.
        if (!c.clearRegisters) {
            s.A = static_cast<std::uint16_t>(anyWord(random));
            s.EI = 1;
        }
        if (!RunsAlike(c, s, &RunToEnd))
            return;
    }
}

} // namespace
} // namespace kv4
