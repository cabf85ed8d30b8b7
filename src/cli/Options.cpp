/*
 * Turns option text into checked numbers and ranges, and model text into UTF-8. ParseNumber tries
 * the octal, 32-bit and long decimal forms in that order, then applies one range check to
 * whichever matched; ParseRange calls it once for each side of the colon. Failures return nullopt
 * and leave the wording in message, so the caller decides how to report them.
 */
#include "cli/Options.h"

#include <algorithm>

#include "core/Charset.h"
#include "core/IntegerText.h"

namespace kv4::cli {

std::optional<std::int64_t> ParseNumber(std::string_view option, std::string_view text,
                                        std::int64_t min, std::int64_t max, std::string& message) {
    const auto outOfRange = [&] {
        message = std::string(option) + " must be from " + std::to_string(min) + " to " +
                  std::to_string(max);
        return std::nullopt;
    };
    std::optional<std::int64_t> value;
    // "0o" with no digits after it does not enter this branch and is tried as the other forms.
    if (text.size() > 2 && text.substr(0, 2) == "0o") {
        // Octal, as the tests file of grade writes words: "0o7777".
        std::int64_t v = 0;
        for (char c : text.substr(2)) {
            if (c < '0' || c > '7') {
                message = NotAnIntegerMessage(text);
                return std::nullopt;
            }
            // Tested before multiplying, because signed overflow is undefined. "0o17" goes 1, then
            // 1 * 8 + 7 = 15.
            if (v > (INT64_MAX - (c - '0')) / 8)
                return outOfRange();
            v = v * 8 + (c - '0');
        }
        value = v;
    } else if (const auto small = StrToInt(text)) {
        value = *small;
    } else if (!text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Digits beyond the 32-bit range: up to the largest 64-bit value, and out of range
        // rather than not a number above it.
        std::int64_t v = 0;
        for (char c : text) {
            // With v at 922337203685477580, a last digit of 7 gives exactly INT64_MAX and passes;
            // an 8 lowers the limit to 922337203685477579 and is out of range.
            if (v > (INT64_MAX - (c - '0')) / 10)
                return outOfRange();
            v = v * 10 + (c - '0');
        }
        value = v;
    }
    if (!value) {
        message = NotAnIntegerMessage(text);
        return std::nullopt;
    }
    // Both limits are inclusive.
    if (*value < min || *value > max)
        return outOfRange();
    return value;
}

std::optional<AddressRange> ParseRange(std::string_view option, std::string_view text,
                                       std::int64_t min, std::int64_t max, std::string& message) {
    // Only the first colon splits the text: "1:2:3" hands "2:3" to ParseNumber as TO.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        message = std::string(option) + " wants FROM:TO";
        return std::nullopt;
    }
    const auto from = ParseNumber(option, text.substr(0, colon), min, max, message);
    if (!from)
        return std::nullopt;
    const auto to = ParseNumber(option, text.substr(colon + 1), min, max, message);
    if (!to)
        return std::nullopt;
    // Both ends are within limits by now, so only their order is left to check. "5:5" passes as a
    // range of one value.
    if (*from > *to) {
        message = std::string(option) + " wants FROM:TO with FROM not above TO";
        return std::nullopt;
    }
    return AddressRange{*from, *to};
}

std::string Printable(std::string_view modelText) {
    return Cp1252ToUtf8(modelText);
}

} // namespace kv4::cli
