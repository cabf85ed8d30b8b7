/*
 * Implements a command that traces a given number of steps of a program from a given address and
 * prints the trace lines. The parameters and keys are checked before the program is loaded onto a
 * fresh machine. One of two trace routines then runs, and both give the same kind of result, so
 * printing and the exit code are shared.
 */
#include "cli/Command.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "exec/Trace.h"

namespace kv4::cli {

namespace {

class TraceCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.programFile(m_file);
        line.value("--start", "N", m_start, "the start address", true);
        line.value("--steps", "N", m_steps, "the number of steps, 1-255", true);
        line.value("--keys", "TEXT", m_keys, "keys waiting in the console (with --peripheral)");
        line.flag("--peripheral", m_peripheral, "trace as \"RUTINA PERIFERICO\" does");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_file;
    std::optional<std::string> m_start, m_steps, m_keys;
    bool m_peripheral = false;
};

int TraceCommand::run(std::ostream& out, std::ostream& err) {
    if (m_file.empty())
        throw UsageError("no program file given");
    // When both options are missing, only --start is named.
    if (!m_start || !m_steps)
        throw UsageError(!m_start ? "--start is required" : "--steps is required");

    // The boxes of the parameters window, with its messages.
    const TraceCheck check = CheckTraceParameters(*m_start, *m_steps);
    // This refusal is returned with the window's own text, unlike the others here, which are
    // thrown as UsageError.
    if (!check.parameters) {
        err << Printable(check.message) << '\n';
        return kExitUsage;
    }
    std::string keys;
    // The keys are checked even without --peripheral, so a malformed text is refused although only
    // the peripheral trace types them.
    if (const auto& text = m_keys) {
        std::string message;
        const auto parsed = ParseKeys(*text, message);
        if (!parsed)
            throw UsageError(message);
        keys = *parsed;
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(m_file, s, grid, err); loaded != kExitDone)
        return loaded;

    TraceResult result;
    if (m_peripheral) {
        // Every key of --keys waits before the trace starts; none is dropped.
        Console console(0);
        // The cast keeps a byte such as 0xF1 at 241 where char is signed.
        for (char key : keys)
            console.typeKey(static_cast<std::uint8_t>(key));
        result = PeripheralRoutineRun(s, console, *check.parameters);
    } else {
        result = TraceRun(s, *check.parameters);
    }
    // Lines are printed before the outcome is looked at, so a trace that left memory still shows
    // the lines it returned, and only the exit code differs.
    for (const std::string& line : result.lines)
        out << Printable(line) << '\n';
    return result.outsideMemory ? kExitOutsideMemory : kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeTraceCommand() {
    return std::make_unique<TraceCommand>();
}

} // namespace kv4::cli
