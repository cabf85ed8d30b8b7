#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv4 {

// The low 12 bits as twelve '0'/'1', bit 11 first (5 gives "000000000101").
std::string BinaryText(std::uint16_t word);

// The low 12 bits as four octal digits (5 gives "0005", 4095 gives "7777").
std::string OctalText(std::uint16_t word);

// A register in octal: four digits up to 7777, the whole octal number above (65535 gives
// "177777").
std::string OctalText4(std::uint16_t value);

// A memory word as signed decimal (65535 gives "-1").
std::string SignedDecimalText(std::uint16_t word);

// A register as unsigned decimal.
std::string UnsignedDecimalText(std::uint16_t value);

// Three '0'/'1' characters as one octal digit character ("101" gives '5').
char OctalDigit(std::string_view threeBits);

} // namespace kv4
