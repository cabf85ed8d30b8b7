/*
 * Implements a command that loads a program, runs it to an end and prints the registers, status
 * and screen, followed by any memory words asked for. Option texts are collected first as plain
 * strings; run() converts them all before it loads the program, so a bad option is refused without
 * the file being read. The machine state then passes from loader to runner to printers, and the
 * way the run ended becomes the exit code.
 */
#include "cli/Command.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "cli/ProgramRun.h"
#include "core/TextForms.h"
#include "exec/RunToEnd.h"

namespace kv4::cli {

namespace {

// Both kinds of mark share one exit code, so a caller tells a breakpoint from a watch by the
// printed status, not by the code.
int exitCodeOf(RunEnd end) {
    switch (end) {
    case RunEnd::Halted:
        return kExitDone;
    case RunEnd::Stopped:
        return kExitStepLimit;
    case RunEnd::Breakpoint:
    case RunEnd::WriteWatch:
        return kExitStopMark;
    case RunEnd::OutsideMemory:
        return kExitOutsideMemory;
    }
    return kExitDone;
}

class RunCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.programFile(m_file);
        line.value("--start", "N", m_start,
                   "the start address (default: the one \"&Pppio. a fin\" proposes)");
        line.value("--keys", "TEXT", m_keys, "keys waiting in the console before the run");
        line.value("--max-steps", "N", m_maxSteps, "stop after N instructions");
        line.value("--dump", "FROM:TO", m_dump, "print MP[a]=v for each address FROM to TO");
        // The lambda captures this, so the command object must stay alive while the options are
        // parsed.
        line.repeated(
            "--break", "ADDR", [this](const std::string& a) { m_breaks.push_back(a); },
            "stop before the instruction at ADDR (not the run's first), as \"entrar\" does");
        line.repeated(
            "--watch", "ADDR", [this](const std::string& a) { m_watches.push_back(a); },
            "stop right after an instruction that stores into the word at ADDR");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_file;
    std::optional<std::string> m_start, m_keys, m_maxSteps, m_dump;
    std::vector<std::string> m_breaks, m_watches;
};

int RunCommand::run(std::ostream& out, std::ostream& err) {
    if (m_file.empty())
        throw UsageError("no program file given");

    const auto inputs = ParseRunInputs(m_start, m_keys, m_maxSteps, err);
    if (!inputs)
        return kExitUsage;
    std::string message;
    StopMarks marks;
    for (const std::string& a : m_breaks)
        marks.setBreak(ParseMarkAddress("--break", a), true);
    for (const std::string& a : m_watches)
        marks.setWatch(ParseMarkAddress("--watch", a), true);
    std::optional<AddressRange> dump;
    if (const auto& text = m_dump) {
        // The upper bound kMemoryWords - 1 is what keeps the index into s.MP within memory in the
        // loop after the run.
        dump = ParseRange("--dump", *text, 0, kMemoryWords - 1, message);
        if (!dump)
            throw UsageError(message);
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(m_file, s, grid, err); loaded != kExitDone)
        return loaded;

    const RunResult r = RunLoadedProgram(s, *inputs, &marks);
    PrintRegisters(out, RegisterLine::Of(r), r.status, s);
    // Both ends are included: 3:5 prints MP[3], MP[4] and MP[5]. The words are those left by the
    // run, printed however it ended.
    if (dump)
        for (std::int64_t addr = dump->from; addr <= dump->to; ++addr)
            out << "MP[" << addr << "]=" << SignedDecimalText(s.MP[static_cast<std::size_t>(addr)])
                << '\n';
    return exitCodeOf(r.end);
}

} // namespace

std::unique_ptr<Command> MakeRunCommand() {
    return std::make_unique<RunCommand>();
}

} // namespace kv4::cli
