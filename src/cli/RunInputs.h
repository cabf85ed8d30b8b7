#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/MachineState.h"
#include "exec/Console.h"
#include "exec/RunToEnd.h"

namespace kv4::cli {

inline constexpr std::int64_t kDefaultMaxSteps = 1'000'000'000;

// What --start, --keys and --max-steps of a run say.
struct RunInputs {
    std::optional<std::uint16_t> start; // empty: the address "&Pppio. a fin" proposes
    std::string keys;
    std::uint64_t maxSteps = kDefaultMaxSteps;
};

// Checks the three options; a value refused throws UsageError, a start address with the
// message "entrar" gives ("fuera de rango."). --start also takes the "0o" octal of the other
// options. Nothing is written to `err`.
std::optional<RunInputs> ParseRunInputs(const std::optional<std::string>& start,
                                        const std::optional<std::string>& keys,
                                        const std::optional<std::string>& maxSteps,
                                        std::ostream& err);

// The address of a breakpoint or a watch, 0-4091; throws UsageError otherwise.
std::uint16_t ParseMarkAddress(const char* option, const std::string& text);

// Every key of --keys waiting in the console; none is dropped.
void TypeKeys(Console& console, const std::string& keys);

// The registers of the result window's line, read from a run's result or from the machine.
struct RegisterLine {
    std::uint16_t A = 0, X = 0, CP = 0;
    std::uint8_t Z = 0, EI = 0;
    std::uint16_t TECL = 0, PANT = 0;

    static RegisterLine Of(const RunResult& r) {
        return {r.A, r.X, r.CP, r.Z, r.EI, r.TECL, r.PANT};
    }
    static RegisterLine Of(const TMachineState& s) {
        return {s.A, s.X, s.CP, s.Z, s.EI, s.TECL, s.PANT};
    }
};

// The result window's registers, the status line and the screen, as `run` prints them.
void PrintRegisters(std::ostream& out, const RegisterLine& r, const std::string& status,
                    const TMachineState& s);

} // namespace kv4::cli
