// The machine on an arbitrary memory image: run to end from any start address for a bounded
// number of instructions, with keys waiting in the console, a stop request or a second run
// started from inside the first one's dispatch.
//
// Input, front to back (missing bytes read as 0):
//   flags      bit 0: start a nested run at the first two dispatches (three runs deep); bit 1:
//              ask to stop at the first dispatch; bit 2: Halted already set when the run starts;
//              bit 3: a trace instead of a run to end (bit 4: the peripheral-routine trace);
//              bit 5: stop marks, a breakpoint at CP % 4096 and a watch at CP / 64 % 64 (bit 6:
//              and one on the screen register), for the two run loops compared alone
//   start      16-bit start address (little-endian), also the nested run's start
//   CP         16-bit program counter left by an earlier command
//   limit      16-bit; the run executes at most 1 + limit % 9000 instructions, a trace
//              1 + limit % 255 steps from start % 4092
//   keys       a count byte, then that many key codes, waiting in the console
//   screen     a length byte (mod 81), then the screen text an earlier run left
//   memory     the rest: little-endian words from address 0; the words not given keep their
//              start-up values (0, and the HALT guard at 4091)
//
// Checked: the fast run loop ends exactly as the plain one (RunToEndClassic); nothing outside
// main memory changes (the sanitizers and the standard library's
// bounds checks see every access; a step-by-step replay compares memory after every
// instruction, allowing only the store's own address and the interrupt's return word), the
// screen text never exceeds 80 characters, the run ends within its limit with a result that
// matches the replay; a trace writes one line per step, or ends on the line that says it left
// memory.

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/Execute.h"
#include "core/MachineState.h"
#include "exec/RunToEnd.h"
#include "exec/Trace.h"

namespace {

using namespace kv4;
using kv4::fuzz::ByteReader;

constexpr std::uint64_t kMaxSteps = 9000;

struct Scenario {
    bool nested = false;
    bool stopAtDispatch = false;
    bool halted = false;
    bool trace = false;
    bool peripheral = false;
    bool marks = false;
    bool watchScreen = false;
    std::uint16_t start = 0;
    std::uint16_t cp = 0;
    std::uint64_t limit = 1;
    std::string_view keys;
    std::string_view screen;
};

void checkScreen(const TMachineState& s) {
    KV4_FUZZ_CHECK(s.ScreenText.size() <= static_cast<std::size_t>(kScreenCapacity));
    KV4_FUZZ_CHECK(s.ScreenLine1.size() <= static_cast<std::size_t>(kScreenRowLength));
    KV4_FUZZ_CHECK(s.ScreenLine2.size() <= static_cast<std::size_t>(kScreenRowLength));
}

// The keyboard of the fuzzed run: keys typed before the start, and the dispatch of a window
// program, which may stop the run or start another one on the same machine.
class FuzzConsole : public Console {
public:
    using RunFunction = RunResult (*)(TMachineState&, Console&, std::uint16_t, const RunOptions&);
    FuzzConsole(TMachineState& s, const Scenario& sc, RunFunction run = &RunToEnd)
        : m_state(s), m_scenario(sc), m_run(run) {}

    void open(std::string_view) override { ++m_opens; }
    void close() override { ++m_closes; }
    bool stopRequested() const override { return m_stop; }

    void dispatch() override {
        ++m_dispatches;
        if (m_scenario.stopAtDispatch)
            m_stop = true;
        if (m_scenario.nested && m_depth < 2 && m_dispatches <= 2) {
            ++m_depth;
            const RunResult inner =
                m_run(m_state, *this, m_scenario.start, {.maxSteps = m_scenario.limit});
            --m_depth;
            KV4_FUZZ_CHECK(inner.steps <= m_scenario.limit);
            checkScreen(m_state);
        }
    }

    int opens() const { return m_opens; }
    int closes() const { return m_closes; }
    int dispatches() const { return m_dispatches; }

private:
    TMachineState& m_state;
    const Scenario& m_scenario;
    RunFunction m_run;
    int m_opens = 0, m_closes = 0, m_dispatches = 0, m_depth = 0;
    bool m_stop = false;
};

void setUp(TMachineState& s, const Scenario& sc, ByteReader& in) {
    InitialiseMachine(s);
    s.CP = sc.cp;
    s.Halted = sc.halted;
    s.ScreenText.assign(sc.screen);
    s.ScreenLine1 = s.ScreenText.substr(0, kScreenRowLength);
    if (s.ScreenText.size() > static_cast<std::size_t>(kScreenRowLength))
        s.ScreenLine2 = s.ScreenText.substr(kScreenRowLength);
    for (int a = 0; a < kMemoryWords && in.left() >= 2; ++a)
        s.MP[a] = in.word();
}

void typeKeys(Console& c, std::string_view keys) {
    for (const char k : keys)
        c.typeKey(static_cast<std::uint8_t>(k));
}

// Replays `steps` instructions the way a run to end takes them and checks, after each one,
// that memory changed at most at the stored address and at the interrupt's return word.
void replay(TMachineState& m, Console& keys, std::uint64_t steps) {
    std::array<std::uint16_t, kMemoryWords> expected = m.MP;
    std::string screenBefore;
    screenBefore.reserve(kScreenCapacity);
    for (std::uint64_t i = 0; i < steps; ++i) {
        KV4_FUZZ_CHECK(!m.Halted);
        KV4_FUZZ_CHECK(IsMemoryAddress(m.ExecAddr));
        screenBefore.assign(m.ScreenText);
        const unsigned w = m.MP[m.ExecAddr] & 0xFFFu;
        const ExecOutcome outcome = ExecuteInstruction(m);
        KV4_FUZZ_CHECK(outcome != ExecOutcome::OutsideMemory);

        const bool store = (w >> 9) == 0;
        if (store && IsMemoryAddress(m.EA))
            expected[m.EA] = (w >> 8) & 1u ? m.X : m.A;
        const bool screenStore = store && m.EA == kPantAddress;
        KV4_FUZZ_CHECK(screenStore == (outcome == ExecOutcome::ScreenWritten));
        if (!screenStore)
            KV4_FUZZ_CHECK(m.ScreenText == screenBefore);
        checkScreen(m);

        m.ExecAddr = static_cast<std::uint16_t>(m.ExecAddr + 1);
        if (keys.keyPressed() && m.EI == 1) {
            expected[ReturnAddressWord] = m.ExecAddr;
            m.MP[ReturnAddressWord] = m.ExecAddr;
            m.ExecAddr = InterruptEntry;
            m.TECL = keys.readKey();
        }
        KV4_FUZZ_CHECK(std::memcmp(expected.data(), m.MP.data(), sizeof expected) == 0);
    }
}

void checkTrace(TMachineState& s, FuzzConsole& console, const Scenario& sc) {
    TraceParameters p;
    p.start = static_cast<std::uint16_t>(sc.start % kMemoryWords);
    p.steps = static_cast<std::uint8_t>(1 + sc.limit % kTraceMaxSteps);
    const TraceResult t = sc.peripheral ? PeripheralRoutineRun(s, console, p) : TraceRun(s, p);
    KV4_FUZZ_CHECK(!s.Halted);
    checkScreen(s);
    KV4_FUZZ_CHECK(t.lines.size() <= p.steps);
    if (t.outsideMemory)
        KV4_FUZZ_CHECK(!t.lines.empty() && t.lines.back() == kOutsideMemory);
    else
        KV4_FUZZ_CHECK(t.lines.size() == p.steps);
    for (const std::string& line : t.lines)
        KV4_FUZZ_CHECK(line.size() < 200);
}

bool sameState(const TMachineState& a, const TMachineState& b) {
    return a.A == b.A && a.X == b.X && a.CP == b.CP && a.TECL == b.TECL && a.PANT == b.PANT &&
           a.ExecAddr == b.ExecAddr && a.EI == b.EI && a.Z == b.Z && a.Halted == b.Halted &&
           a.MP == b.MP && a.EA == b.EA && a.CD == b.CD && a.ScreenText == b.ScreenText &&
           a.ScreenLine1 == b.ScreenLine1 && a.ScreenLine2 == b.ScreenLine2 &&
           a.RIText == b.RIText && a.MnemonicText == b.MnemonicText &&
           a.OperandText == b.OperandText && a.ModeDirect == b.ModeDirect &&
           a.ModeIndirect == b.ModeIndirect && a.ModeIndexed == b.ModeIndexed &&
           a.ModeIndirectIndexed == b.ModeIndirectIndexed && a.ClassST == b.ClassST &&
           a.ClassLD == b.ClassLD && a.ClassADD == b.ClassADD && a.ClassBR == b.ClassBR &&
           a.ClassBZ == b.ClassBZ && a.ClassLDImm == b.ClassLDImm && a.ClassSUB == b.ClassSUB &&
           a.ClassHALT == b.ClassHALT && a.ClassEI == b.ClassEI && a.ClassDI == b.ClassDI &&
           a.RegIsA == b.RegIsA;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    Scenario sc;
    const std::uint8_t flags = in.byte();
    sc.nested = flags & 1u;
    sc.stopAtDispatch = flags & 2u;
    sc.halted = flags & 4u;
    sc.trace = flags & 8u;
    sc.peripheral = flags & 16u;
    sc.marks = flags & 32u;
    sc.watchScreen = flags & 64u;
    sc.start = in.word();
    sc.cp = in.word();
    sc.limit = 1 + in.word() % kMaxSteps;
    sc.keys = in.bytes(in.byte());
    sc.screen = in.bytes(in.byte() % (kScreenCapacity + 1));

    auto machine = std::make_unique<TMachineState>();
    TMachineState& s = *machine;
    setUp(s, sc, in);
    auto before = std::make_unique<TMachineState>(s);

    FuzzConsole console(s, sc);
    typeKeys(console, sc.keys);
    if (sc.trace) {
        checkTrace(s, console, sc);
        return 0;
    }
    // The fast loop and the plain one, side by side on the same machine and scenario.
    StopMarks marks;
    if (sc.marks) {
        marks.setBreak(sc.cp & 0xFFFu, true);
        marks.setWatch(sc.cp / 64u % 64u, true);
        if (sc.watchScreen)
            marks.setWatch(kPantAddress, true);
    }
    const RunOptions options{.maxSteps = sc.limit, .marks = sc.marks ? &marks : nullptr};
    auto plain = std::make_unique<TMachineState>(s);
    FuzzConsole plainConsole(*plain, sc, &RunToEndClassic);
    typeKeys(plainConsole, sc.keys);
    const RunResult r = RunToEnd(s, console, sc.start, options);
    const RunResult p = RunToEndClassic(*plain, plainConsole, sc.start, options);
    KV4_FUZZ_CHECK(sameState(s, *plain));
    KV4_FUZZ_CHECK(r.end == p.end && r.steps == p.steps && r.CP == p.CP && r.status == p.status &&
                   r.watched == p.watched);
    KV4_FUZZ_CHECK(console.waitingKeys() == plainConsole.waitingKeys());
    KV4_FUZZ_CHECK(console.dispatches() == plainConsole.dispatches());
    if (sc.marks)
        return 0;

    KV4_FUZZ_CHECK(r.steps <= sc.limit);
    KV4_FUZZ_CHECK(!s.Halted);
    KV4_FUZZ_CHECK(console.opens() == console.closes());
    KV4_FUZZ_CHECK(console.opens() >= 1);
    checkScreen(s);
    KV4_FUZZ_CHECK(r.A == s.A && r.X == s.X && r.Z == s.Z && r.EI == s.EI && r.TECL == s.TECL &&
                   r.PANT == s.PANT);
    switch (r.end) {
    case RunEnd::Halted:
        KV4_FUZZ_CHECK(std::string_view(r.status) == kProcessHalted);
        break;
    case RunEnd::Stopped:
        KV4_FUZZ_CHECK(std::string_view(r.status) == kProcessInterrupted);
        KV4_FUZZ_CHECK(r.steps == sc.limit || (sc.stopAtDispatch && console.dispatches() > 0) ||
                       sc.nested);
        break;
    case RunEnd::OutsideMemory:
        KV4_FUZZ_CHECK(std::string_view(r.status) == kOutsideMemory);
        KV4_FUZZ_CHECK(!IsMemoryAddress(r.CP));
        break;
    case RunEnd::Breakpoint:
    case RunEnd::WriteWatch:
        KV4_FUZZ_CHECK(false); // no stop marks are set
        break;
    }
    if (sc.nested)
        return 0; // the inner runs changed the machine under the outer one: no replay

    // The same run, instruction by instruction, must end in the same machine.
    TMachineState& m = *before;
    m.ExecAddr = sc.start;
    m.A = m.X = m.PANT = m.TECL = 0;
    m.Z = m.EI = 0;
    Console keys;
    typeKeys(keys, sc.keys);
    replay(m, keys, r.steps);
    switch (r.end) {
    case RunEnd::Halted:
        KV4_FUZZ_CHECK(m.Halted);
        break;
    case RunEnd::Stopped:
        KV4_FUZZ_CHECK(!m.Halted);
        break;
    case RunEnd::OutsideMemory:
        KV4_FUZZ_CHECK(!m.Halted && !IsMemoryAddress(m.ExecAddr) && m.ExecAddr == r.CP);
        break;
    case RunEnd::Breakpoint:
    case RunEnd::WriteWatch:
        break;
    }
    m.Halted = false;
    KV4_FUZZ_CHECK(sameState(m, s));
    KV4_FUZZ_CHECK(keys.waitingKeys() == console.waitingKeys());
    return 0;
}
