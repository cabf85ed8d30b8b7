/*
 * Turns the option texts of a run into checked values, feeds keys to the console and prints the
 * three-line result. Refusals are thrown as UsageError, so a caller that gets values back can use
 * them without checking ranges again. An option not given leaves its field at the default, and an
 * empty start is filled in later from the loaded program.
 */
#include "cli/RunInputs.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "core/Screen.h"
#include "exec/RunToEnd.h"

namespace kv4::cli {

std::optional<RunInputs> ParseRunInputs(const std::optional<std::string>& start,
                                        const std::optional<std::string>& keys,
                                        const std::optional<std::string>& maxSteps,
                                        [[maybe_unused]] std::ostream& err) {
    RunInputs inputs;
    std::string message;
    if (start) {
        StartAddressParse parsed = ParseStartAddress(*start);
        // Octal is tried only after the ordinary reading has refused the text. With 4092 words,
        // 0o7773 is 4091 and passes, while 0o7774 is 4092 and gets kOutOfRange. The comparison
        // comes before the narrowing cast, which would otherwise turn 0o200000 (65536) into
        // address 0. A number ParseNumber itself finds out of range is recognised by the words
        // "must be from", so this depends on that message's wording.
        if (!parsed.address && start->rfind("0o", 0) == 0) {
            // The octal of the other options; outside memory as any other start.
            if (const auto octal = ParseNumber("--start", *start, 0, INT64_MAX, message))
                parsed = *octal < kMemoryWords
                             ? StartAddressParse{static_cast<std::uint16_t>(*octal), {}}
                             : StartAddressParse{std::nullopt, kOutOfRange};
            else if (message.find("must be from") != std::string::npos)
                parsed.message = kOutOfRange;
        }
        if (!parsed.address)
            throw UsageError(Printable(parsed.message));
        inputs.start = *parsed.address;
    }
    if (keys) {
        const auto parsed = ParseKeys(*keys, message);
        if (!parsed)
            throw UsageError(message);
        inputs.keys = *parsed;
    }
    if (maxSteps) {
        const auto parsed = ParseNumber("--max-steps", *maxSteps, 1, INT64_MAX, message);
        if (!parsed)
            throw UsageError(message);
        inputs.maxSteps = static_cast<std::uint64_t>(*parsed);
    }
    return inputs;
}

std::uint16_t ParseMarkAddress(const char* option, const std::string& text) {
    std::string message;
    const auto parsed = ParseNumber(option, text, 0, kMemoryWords - 1, message);
    if (!parsed)
        throw UsageError(message);
    return static_cast<std::uint16_t>(*parsed);
}

void TypeKeys(Console& console, const std::string& keys) {
    for (char key : keys)
        console.typeKey(static_cast<std::uint8_t>(key));
}

// PrintedRun splits this text at its first two line feeds and skips "SCREEN=", so the layout must
// change in both places. Z and EI are widened because a stream would print a uint8_t as a
// character.
void PrintRegisters(std::ostream& out, const RegisterLine& r, const std::string& status,
                    const TMachineState& s) {
    out << "A=" << r.A << " X=" << r.X << " CP=" << r.CP << " Z=" << unsigned(r.Z)
        << " EI=" << unsigned(r.EI) << " TECL=" << r.TECL << " PANT=" << r.PANT << '\n'
        << Printable(status) << '\n'
        << "SCREEN=" << Printable(ScreenShownText(s.ScreenText)) << '\n';
}

} // namespace kv4::cli
