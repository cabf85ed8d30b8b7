#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MachineState.h"

namespace kv4 {

// Texts of the register window (Windows-1252).
inline constexpr const char* kDecimalRangeMessage = " Fuera de rango.(DECIMAL)";
inline constexpr const char* kOctalRangeMessage = " Fuera de rango.(OCTAL)";
inline constexpr const char* kDataInDecimal = "datos en decimal";
inline constexpr const char* kDataInOctal = "datos en octal";
inline constexpr const char* kHintAcumulador = "para ingresar presione \"mod.reg.\"";
inline constexpr const char* kHintRegX = "para ingresar \"mod. reg.\"";
inline constexpr const char* kHintConPro = "para ingresar \"mod. reg.\"";

// Highest value "&mod.reg." takes: CP must name a word of main memory, A and X hold 12 bits.
inline constexpr std::uint16_t kHighestEnteredCP = kMemoryWords - 1;
inline constexpr std::uint16_t kHighestEnteredRegister = 4095;

// CP, A or X as the register window writes it: unsigned decimal, or octal.
std::string RegisterText(std::uint16_t value, bool decimalMode);

// The texts of the boxes ConPro, Acumulador and RegX.
struct RegisterBoxes {
    std::string CP;
    std::string A;
    std::string X;
};

// "&mod.reg.": takes the boxes into CP, A and X as far as they read as numbers in range, and
// returns the messages to show, in order. A range message leaves that register as it was and
// the next one is still taken; a text that is no number stops there, and its message is the
// last. ExecAddr is left alone.
std::vector<std::string> TakeRegisters(TMachineState& s, const RegisterBoxes& boxes,
                                       bool decimalMode);

} // namespace kv4
