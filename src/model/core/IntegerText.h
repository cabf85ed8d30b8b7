#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv4 {

inline constexpr const char* kRangeCheckError = "Range check error";

// The one integer conversion of every text box: leading blanks skipped, an optional sign,
// "$" for hexadecimal, 32-bit range. Nothing may follow the digits.
std::optional<std::int32_t> StrToInt(std::string_view text);

// "'%s' is not a valid integer value" with the text in place of %s.
std::string NotAnIntegerMessage(std::string_view text);

} // namespace kv4
