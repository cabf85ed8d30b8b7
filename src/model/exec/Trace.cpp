/*
 * Checks the two text parameters of a trace, then steps the machine and collects one text line per
 * step. Both run functions drive the same helper in a fixed order: construct, execute, write the
 * line, and finish last. The keyboard variant puts its interrupt between execute and the line, so
 * the line already shows the routine's first instruction. They work on the caller's machine state,
 * so registers and memory keep their changes afterwards.
 */
#include "exec/Trace.h"

#include "core/Decode.h"
#include "core/Execute.h"
#include "core/IntegerText.h"

namespace kv4 {

TraceCheck CheckTraceParameters(std::string_view startText, std::string_view stepsText) {
    TraceCheck check;
    if (startText.empty() || stepsText.empty()) {
        check.message = kEnterParameters;
        return check;
    }
    const auto steps = StrToInt(stepsText);
    if (!steps) {
        check.message = NotAnIntegerMessage(stepsText);
        return check;
    }
    // A count outside 1-255 would be cut to its low 8 bits; refuse it instead.
    if (*steps < 1 || *steps > kTraceMaxSteps) {
        check.message = kOutOfRange;
        return check;
    }
    // Start "5000" with steps "20" leaves lineCount at 20 although the start is then refused.
    check.lineCount = static_cast<std::uint8_t>(*steps);

    const auto start = StrToInt(startText);
    if (!start) {
        check.message = NotAnIntegerMessage(startText);
        return check;
    }
    // Must precede the 16-bit cast below, which would turn 65536 into address 0.
    if (*start < 0 || *start >= kMemoryWords) {
        check.message = kOutOfRange;
        return check;
    }
    check.parameters = TraceParameters{static_cast<std::uint16_t>(*start), *check.lineCount};
    return check;
}

std::string TraceLine(const TMachineState& s) {
    std::string line;
    line.reserve(120);
    line += "  A= ";
    line += std::to_string(s.A);
    line += "  X= ";
    line += std::to_string(s.X);
    line += "  CP= ";
    line += std::to_string(s.CP);
    line += "  RI= ";
    line += s.RIText;
    line += "  DT= ";
    line += std::to_string(s.TECL);
    line += "  DP= ";
    line += std::to_string(s.PANT);
    line += "  EI= ";
    line += std::to_string(s.EI);
    line += "   Z= ";
    line += std::to_string(s.Z);
    line += "   ";
    line += s.MnemonicText;
    line += ' ';
    line += s.OperandText;
    return line;
}

namespace {

class Tracer {
public:
    Tracer(TMachineState& s, const TraceParameters& p, ScreenListener* screen)
        : m_s(s), m_steps(p.steps), m_screen(screen) {
        // ExecAddr trails CP by one and writeLine advances both: start 100 gives 99 and 100 on the
        // first line, then 100 and 101 when step 2 executes.
        s.ExecAddr = static_cast<std::uint16_t>(p.start - 1);
        s.CP = p.start;
        s.Halted = false;
        s.A = s.X = 0;
    }

    std::uint8_t steps() const { return m_steps; }

    // Executes (or, on the first step and while CP is 0, only fetches) and decodes. False when
    // the word to execute lies outside main memory: the trace ends with its own line.
    bool execute(int step) {
        if (step > 1 && m_s.CP != 0) {
            const ExecOutcome outcome = ExecuteInstruction(m_s);
            if (outcome == ExecOutcome::OutsideMemory) {
                m_result.lines.emplace_back(kOutsideMemory);
                m_result.outsideMemory = true;
                // The caller leaves its loop before writeLine, so a failure in step 3 gives two
                // register lines and this one.
                return false;
            }
            if (outcome == ExecOutcome::ScreenWritten && m_screen)
                m_screen->screenWritten();
        }
        DecodeInstruction(m_s);
        return true;
    }

    void writeLine() {
        // CP and ExecAddr stay put while halted; the remaining steps add blank lines.
        if (m_s.Halted) {
            m_result.lines.emplace_back(kHaltedTraceLine);
            return;
        }
        m_result.lines.push_back(TraceLine(m_s));
        m_s.CP = static_cast<std::uint16_t>(m_s.CP + 1);
        m_s.ExecAddr = static_cast<std::uint16_t>(m_s.ExecAddr + 1);
    }

    TraceResult finish() {
        // The caller gets its machine back unhalted. The lines are moved out, so call this once.
        m_s.Halted = false;
        return std::move(m_result);
    }

private:
    TMachineState& m_s;
    std::uint8_t m_steps;
    ScreenListener* m_screen;
    TraceResult m_result;
};

} // namespace

TraceResult TraceRun(TMachineState& s, const TraceParameters& p, ScreenListener* screen) {
    Tracer tracer(s, p, screen);
    // An int counter can pass 255; an 8-bit one would wrap and never end the loop.
    for (int i = 1; i <= tracer.steps(); ++i) {
        if (!tracer.execute(i))
            break;
        tracer.writeLine();
    }
    return tracer.finish();
}

TraceResult PeripheralRoutineRun(TMachineState& s, Console& console, const TraceParameters& p,
                                 ScreenListener* screen) {
    Tracer tracer(s, p, screen);
    for (int i = 1; i <= tracer.steps(); ++i) {
        if (!tracer.execute(i))
            break;
        console.poll();
        // A halted machine takes no interrupt: the routine could never run, and every later
        // step would execute the word below the routine instead. The key stays waiting.
        if (console.keyPressed() && s.EI == 1 && !s.Halted) {
            // Saved before writeLine advances CP, so the routine returns to the instruction that
            // was about to run.
            s.MP[ReturnAddressWord] = s.CP;
            s.CP = InterruptEntry;
            // execute already decoded the interrupted instruction; decode again for the new CP.
            DecodeInstruction(s);
            s.ExecAddr = InterruptEntry - 1;
            s.TECL = console.readKey();
        }
        tracer.writeLine();
    }
    // Also reached when the run left memory early.
    console.close();
    return tracer.finish();
}

} // namespace kv4
