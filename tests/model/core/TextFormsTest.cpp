/*
 * Checks the conversions between 16-bit words and their binary, octal and decimal texts, and the
 * parsing of integers typed as text. The tables concentrate on the limits: words wider than twelve
 * bits, negative values, and input just inside or outside the 32-bit range.
 */
#include <gtest/gtest.h>

#include "core/IntegerText.h"
#include "core/TextForms.h"

namespace kv4 {
namespace {

TEST(TextForms, ValueTextsOfWords) {
    struct {
        std::uint16_t word;
        const char* binary;
        const char* octal;
        const char* octal4;
        const char* decimal;
    } cases[] = {
        {0, "000000000000", "0000", "0000", "0"},
        {5, "000000000101", "0005", "0005", "5"},
        {8, "000000001000", "0010", "0010", "8"},
        {3700, "111001110100", "7164", "7164", "3700"},
        {4095, "111111111111", "7777", "7777", "4095"},
        {4096, "000000000000", "0000", "10000", "4096"},
        {32768, "000000000000", "0000", "100000", "-32768"},
        {65535, "111111111111", "7777", "177777", "-1"},
    };
    // BinaryText and OctalText keep the low twelve bits, so 4096 gives all zeros. OctalText4 uses
    // all sixteen and pads to at least four digits, so 4096 gives 10000. The signed form reads bit
    // 15 as the sign: 65535 is -1.
    for (const auto& c : cases) {
        EXPECT_EQ(BinaryText(c.word), c.binary) << c.word;
        EXPECT_EQ(OctalText(c.word), c.octal) << c.word;
        EXPECT_EQ(OctalText4(c.word), c.octal4) << c.word;
        EXPECT_EQ(SignedDecimalText(c.word), c.decimal) << c.word;
    }
    EXPECT_EQ(UnsignedDecimalText(65535), "65535");
}

TEST(TextForms, OctalDigitReadsThreeBits) {
    const char* groups[] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(OctalDigit(groups[i]), '0' + i);
}

TEST(IntegerText, Conversions) {
    // Leading spaces and one sign are accepted, but tabs and trailing spaces are not. A $ starts
    // hexadecimal, which may fill all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is
    // already too large. Input without digits gives no value.
    struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"4091", 4091},
        {"   17", 17},
        {"+5", 5},
        {"-1", -1},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12 ", std::nullopt},
        {"1a", std::nullopt},
        {"0x10", std::nullopt},
        {"\t1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntegerText, Message) {
    EXPECT_EQ(NotAnIntegerMessage("abc"), "'abc' is not a valid integer value");
    EXPECT_EQ(NotAnIntegerMessage(""), "'' is not a valid integer value");
}

} // namespace
} // namespace kv4
