/*
 * Checks the arguments of a trace run, loads the program, runs the trace and prints its lines.
 * Arguments are checked in full before the file is loaded, so a usage error ends the command
 * before any machine exists. The same machine state then goes from LoadProgram into one of two
 * trace routines, and both leave their lines in one result.
 */
#include "cli/Command.h"

#include <ostream>

#include "cli/Options.h"
#include "cli/Program.h"
#include "exec/Trace.h"

namespace kv4::cli {

namespace {

constexpr const char* kTraceUsage =
    "usage: kv4cli trace FILE --start N --steps N [--keys TEXT] [--peripheral]\n";

// Returns the exit code as well as writing the message, so a check can report and leave in one
// statement.
int usageError(std::ostream& err, const std::string& message) {
    err << "kv4cli trace: " << message << '\n' << kTraceUsage;
    return kExitUsage;
}

} // namespace

int TraceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a = ParseArguments(args, {"--start", "--steps", "--keys"}, {"--peripheral"});
    if (!a.error.empty())
        return usageError(err, a.error);
    if (a.plain.size() != 1)
        return usageError(err, a.plain.empty() ? "no program file given" : "one program file only");
    const std::string* startText = a.value("--start");
    const std::string* stepsText = a.value("--steps");
    if (!startText || !stepsText)
        return usageError(err, !startText ? "--start is required" : "--steps is required");

    // The boxes of the parameters window, with its messages.
    const TraceCheck check = CheckTraceParameters(*startText, *stepsText);
    // These messages go out alone, without the usage line, but with the same exit code as a usage
    // error.
    if (!check.parameters) {
        err << Printable(check.message) << '\n';
        return kExitUsage;
    }
    std::string keys;
    if (const std::string* text = a.value("--keys")) {
        std::string message;
        // Keys are parsed even without --peripheral, so a malformed --keys fails in both cases.
        const auto parsed = ParseKeys(*text, message);
        if (!parsed)
            return usageError(err, message);
        keys = *parsed;
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(a.plain[0], s, grid, err); loaded != kExitDone)
        return loaded;

    TraceResult result;
    if (a.has("--peripheral")) {
        // Every key of --keys waits before the trace starts; none is dropped.
        Console console(0);
        // The cast keeps a key of 0x80 or above from turning negative where char is signed.
        for (char key : keys)
            console.typeKey(static_cast<std::uint8_t>(key));
        result = PeripheralRoutineRun(s, console, *check.parameters);
    } else {
        result = TraceRun(s, *check.parameters);
    }
    // Lines are printed before the exit code is chosen, so a trace that left memory still shows
    // what it gathered.
    for (const std::string& line : result.lines)
        out << Printable(line) << '\n';
    return result.outsideMemory ? kExitOutsideMemory : kExitDone;
}

} // namespace kv4::cli
