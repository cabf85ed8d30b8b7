/*
 * Turns machine words into binary, octal and decimal text, and three binary characters into an
 * octal digit.
 */
#include "core/TextForms.h"

namespace kv4 {

std::string BinaryText(std::uint16_t word) {
    std::string text(12, '0');
    for (int i = 0; i < 12; ++i)
        if ((word >> (11 - i)) & 1u)
            text[static_cast<std::size_t>(i)] = '1';
    return text;
}

std::string OctalText(std::uint16_t word) {
    std::string text(4, '0');
    // The shift runs 9, 6, 3, 0, so the highest three of the 12 bits come first.
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + ((word >> (9 - 3 * i)) & 7u));
    return text;
}

std::string OctalText4(std::uint16_t value) {
    if (value <= 07777)
        return OctalText(value);
    std::string digits;
    // Takes the lowest digit first and inserts each at the front: 4096 gives "10000".
    for (unsigned v = value; v != 0; v >>= 3)
        digits.insert(digits.begin(), static_cast<char>('0' + (v & 7u)));
    return digits;
}

std::string SignedDecimalText(std::uint16_t word) {
    return std::to_string(static_cast<std::int16_t>(word));
}

std::string UnsignedDecimalText(std::uint16_t value) {
    return std::to_string(value);
}

char OctalDigit(std::string_view threeBits) {
    int value = 0;
    // A shorter text counts as fewer bits: "11" gives '3'.
    for (char c : threeBits.substr(0, 3))
        value = value * 2 + (c == '1' ? 1 : 0);
    return static_cast<char>('0' + value);
}

} // namespace kv4
