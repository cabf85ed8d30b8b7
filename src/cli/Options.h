#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/KeysText.h"

namespace kv4::cli {

using kv4::ParseKeys;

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
