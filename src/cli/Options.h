#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv4::cli {

// The keys of --keys as console codes: UTF-8 characters become their Windows-1252 codes;
// "\r" is 13, "\b" 8, "\e" 27, "\\" a backslash and "\xHH" the code HH. nullopt, with
// `message` set, for an unknown escape or a character that has no Windows-1252 code.
std::optional<std::string> ParseKeys(std::string_view text, std::string& message);

// A whole number for an option, within [min, max]. Text the integer conversion reads is
// accepted ("-5", "$1F"), plain decimal digits beyond its 32-bit range, and "0o" with octal
// digits ("0o7777"). nullopt, with `message` set, otherwise.
std::optional<std::int64_t> ParseNumber(std::string_view option, std::string_view text,
                                        std::int64_t min, std::int64_t max, std::string& message);

// "FROM:TO" with min <= FROM <= TO <= max.
struct AddressRange {
    std::int64_t from = 0;
    std::int64_t to = 0;
};
std::optional<AddressRange> ParseRange(std::string_view option, std::string_view text,
                                       std::int64_t min, std::int64_t max, std::string& message);

// Model text (Windows-1252) as the UTF-8 the tool prints.
std::string Printable(std::string_view modelText);

} // namespace kv4::cli
