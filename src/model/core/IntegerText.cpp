/*
 * Parses signed 32-bit integers typed as decimal or hexadecimal text and words the message for
 * text that is not one. Rejected input, from empty text to a value out of range, comes back as an
 * empty optional.
 */
#include "core/IntegerText.h"

namespace kv4 {

std::optional<std::int32_t> StrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const bool hex = i < text.size() && text[i] == '$';
    if (hex)
        ++i;
    if (i == text.size())
        return std::nullopt;

    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * (hex ? 16u : 10u) + digit;
        // Checked after each digit, so value fits 32 bits before the next multiplication and the
        // 64-bit arithmetic cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }

    if (hex) {
        // Hexadecimal fills all 32 bits: "$FFFFFFFF" is -1.
        const auto bits = static_cast<std::uint32_t>(value);
        const auto magnitude = static_cast<std::int32_t>(bits);
        // Negation wraps modulo 2^32, so "-$1" gives -1 just as "$FFFFFFFF" does.
        return negative ? static_cast<std::int32_t>(0u - bits) : magnitude;
    }
    if (negative) {
        // The negative side reaches one further: "-2147483648" passes, and negating it in 64 bits
        // does not overflow.
        if (value > 2147483648ull)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    if (value > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string NotAnIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

} // namespace kv4
