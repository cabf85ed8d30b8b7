#include "cli/Command.h"

#include <ostream>

#include "cli/Options.h"
#include "cli/Program.h"
#include "core/Screen.h"
#include "core/TextForms.h"
#include "exec/RunToEnd.h"

namespace kv4::cli {

namespace {

constexpr const char* kRunUsage =
    "usage: kv4cli run FILE [--start N] [--keys TEXT] [--max-steps N] [--dump FROM:TO]\n";
constexpr std::int64_t kDefaultMaxSteps = 1'000'000'000;

int usageError(std::ostream& err, const std::string& message) {
    err << "kv4cli run: " << message << '\n' << kRunUsage;
    return kExitUsage;
}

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

} // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a = ParseArguments(args, {"--start", "--keys", "--max-steps", "--dump"});
    if (!a.error.empty())
        return usageError(err, a.error);
    if (a.plain.size() != 1)
        return usageError(err, a.plain.empty() ? "no program file given" : "one program file only");

    std::string message;
    std::optional<std::uint16_t> start;
    if (const std::string* text = a.value("--start")) {
        const StartAddressParse parsed = ParseStartAddress(*text);
        if (!parsed.address) {
            err << Printable(parsed.message) << '\n';
            return kExitUsage;
        }
        start = *parsed.address;
    }
    std::string keys;
    if (const std::string* text = a.value("--keys")) {
        const auto parsed = ParseKeys(*text, message);
        if (!parsed)
            return usageError(err, message);
        keys = *parsed;
    }
    std::int64_t maxSteps = kDefaultMaxSteps;
    if (const std::string* text = a.value("--max-steps")) {
        const auto parsed = ParseNumber("--max-steps", *text, 1, INT64_MAX, message);
        if (!parsed)
            return usageError(err, message);
        maxSteps = *parsed;
    }
    std::optional<AddressRange> dump;
    if (const std::string* text = a.value("--dump")) {
        dump = ParseRange("--dump", *text, 0, kMemoryWords - 1, message);
        if (!dump)
            return usageError(err, message);
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(a.plain[0], s, grid, err); loaded != kExitDone)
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

} // namespace kv4::cli
