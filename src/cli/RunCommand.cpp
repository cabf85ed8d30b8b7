#include "cli/Command.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "core/Screen.h"
#include "core/TextForms.h"
#include "exec/RunToEnd.h"

namespace kv4::cli {

namespace {

constexpr std::int64_t kDefaultMaxSteps = 1'000'000'000;

int exitCodeOf(RunEnd end) {
    switch (end) {
    case RunEnd::Halted:
        return kExitDone;
    case RunEnd::Stopped:
    case RunEnd::Breakpoint: // stopped before its end, as a step limit stops it
    case RunEnd::WriteWatch:
        return kExitStepLimit;
    case RunEnd::OutsideMemory:
        return kExitOutsideMemory;
    }
    return kExitDone;
}

class RunCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positional("FILE", m_file, "a source file, or an object image (.ob4)",
                        "one program file only");
        line.value("--start", "N", m_start,
                   "the start address (default: the one \"&Pppio. a fin\" proposes)");
        line.value("--keys", "TEXT", m_keys, "keys waiting in the console before the run");
        line.value("--max-steps", "N", m_maxSteps, "stop after N instructions");
        line.value("--dump", "FROM:TO", m_dump, "print MP[a]=v for each address FROM to TO");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_file;
    std::optional<std::string> m_start, m_keys, m_maxSteps, m_dump;
};

int RunCommand::run(std::ostream& out, std::ostream& err) {
    if (m_file.empty())
        throw UsageError("no program file given");

    std::string message;
    std::optional<std::uint16_t> start;
    if (const auto& text = m_start) {
        const StartAddressParse parsed = ParseStartAddress(*text);
        if (!parsed.address) {
            err << Printable(parsed.message) << '\n';
            return kExitUsage;
        }
        start = *parsed.address;
    }
    std::string keys;
    if (const auto& text = m_keys) {
        const auto parsed = ParseKeys(*text, message);
        if (!parsed)
            throw UsageError(message);
        keys = *parsed;
    }
    std::int64_t maxSteps = kDefaultMaxSteps;
    if (const auto& text = m_maxSteps) {
        const auto parsed = ParseNumber("--max-steps", *text, 1, INT64_MAX, message);
        if (!parsed)
            throw UsageError(message);
        maxSteps = *parsed;
    }
    std::optional<AddressRange> dump;
    if (const auto& text = m_dump) {
        dump = ParseRange("--dump", *text, 0, kMemoryWords - 1, message);
        if (!dump)
            throw UsageError(message);
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(m_file, s, grid, err); loaded != kExitDone)
        return loaded;

    // Every key of --keys waits before the run starts; none is dropped.
    Console console(0);
    for (char key : keys)
        console.typeKey(static_cast<std::uint8_t>(key));

    // Without --start, the address "&Pppio. a fin" proposes: 0 after an object image.
    const std::uint16_t from = start.value_or(s.StartAddress);
    const RunResult r =
        RunToEnd(s, console, from, {.maxSteps = static_cast<std::uint64_t>(maxSteps)});
    out << "A=" << r.A << " X=" << r.X << " CP=" << r.CP << " Z=" << unsigned(r.Z)
        << " EI=" << unsigned(r.EI) << " TECL=" << r.TECL << " PANT=" << r.PANT << '\n'
        << Printable(r.status) << '\n'
        << "SCREEN=" << Printable(ScreenShownText(s.ScreenText)) << '\n';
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
