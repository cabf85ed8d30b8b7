#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/MachineState.h"
#include "exec/Console.h"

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

// The result window's registers, the status line and the screen, as `run` prints them.
void PrintRegisters(std::ostream& out, std::uint16_t A, std::uint16_t X, std::uint16_t CP,
                    std::uint8_t Z, std::uint8_t EI, std::uint16_t TECL, std::uint16_t PANT,
                    const std::string& status, const TMachineState& s);

} // namespace kv4::cli
