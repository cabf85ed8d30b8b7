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
                                        std::ostream& err) {
    RunInputs inputs;
    std::string message;
    if (start) {
        const StartAddressParse parsed = ParseStartAddress(*start);
        if (!parsed.address) {
            err << Printable(parsed.message) << '\n';
            return std::nullopt;
        }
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

void PrintRegisters(std::ostream& out, const RegisterLine& r, const std::string& status,
                    const TMachineState& s) {
    out << "A=" << r.A << " X=" << r.X << " CP=" << r.CP << " Z=" << unsigned(r.Z)
        << " EI=" << unsigned(r.EI) << " TECL=" << r.TECL << " PANT=" << r.PANT << '\n'
        << Printable(status) << '\n'
        << "SCREEN=" << Printable(ScreenShownText(s.ScreenText)) << '\n';
}

} // namespace kv4::cli
