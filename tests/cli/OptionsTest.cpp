/*
 * Checks how command-line texts become values: key strings turn into single-byte characters,
 * numbers into 64-bit integers within given bounds, and file names are sorted by their ending. The
 * two parsers return an empty result on refusal and put the reason in `message`.
 */
#include <gtest/gtest.h>

#include "cli/Options.h"
#include "cli/ProgramLoader.h"

namespace kv4::cli {
namespace {

// Characters outside ASCII arrive as UTF-8 and leave as one byte each: ñ becomes F1 and the euro
// sign 80, as in Windows-1252. The explicit length 4 keeps the NUL byte inside the expected text.
TEST(ParseKeysTest, EscapesAndCharacters) {
    struct {
        const char* text;
        std::string keys;
    } cases[] = {
        {"", ""},
        {"ab", "ab"},
        {"a\\rb", "a\rb"},
        {"\\b\\e\\\\", "\b\x1B\\"},
        {"\\x41\\xff\\x00z", std::string("A\xFF\0z", 4)},
        {"\xC3\xB1\xE2\x82\xAC", "\xF1\x80"},
        {"\\r\\r", "\r\r"},
    };
    for (const auto& c : cases) {
        std::string message;
        const auto keys = ParseKeys(c.text, message);
        ASSERT_TRUE(keys) << c.text << ": " << message;
        EXPECT_EQ(*keys, c.keys) << c.text;
    }
}

// Covers an unknown escape, a lone final backslash, too few or wrong hex digits, a character with
// no single-byte form, and invalid UTF-8.
TEST(ParseKeysTest, RefusesWhatIsNoKey) {
    for (const char* text : {"\\q", "a\\", "\\x4", "\\xg0", "\xE4\xB8\xAD", "\xFF"}) {
        std::string message;
        EXPECT_FALSE(ParseKeys(text, message)) << text;
        EXPECT_NE(message, "") << text;
    }
}

// A `$` prefix means hexadecimal and a leading space is accepted. Range errors name the option;
// malformed texts are quoted instead.
TEST(ParseNumberTest, IntegerTextAndLargeDecimals) {
    std::string message;
    EXPECT_EQ(ParseNumber("--n", "$10", 0, 100, message), 16);
    EXPECT_EQ(ParseNumber("--n", " 7", 0, 100, message), 7);
    EXPECT_EQ(ParseNumber("--n", "5000000000", 1, INT64_MAX, message), 5000000000);
    EXPECT_FALSE(ParseNumber("--n", "101", 0, 100, message));
    EXPECT_EQ(message, "--n must be from 0 to 100");
    EXPECT_FALSE(ParseNumber("--n", "1e3", 0, 10000, message));
    EXPECT_EQ(message, "'1e3' is not a valid integer value");
}

// The octal words of the tests file are numbers for every option too.
TEST(ParseNumberTest, OctalAsTheTestsFileWritesIt) {
    std::string message;
    EXPECT_EQ(ParseNumber("--n", "0o7777", 0, 4095, message), 4095);
    EXPECT_EQ(ParseNumber("--n", "0o0", 0, 4095, message), 0);
    // Twenty-one sevens are 63 one-bits, the largest value; the next number, 8^21, must be
    // reported as out of range, not wrap around.
    EXPECT_EQ(ParseNumber("--n", "0o777777777777777777777", 0, INT64_MAX, message), INT64_MAX);
    EXPECT_FALSE(ParseNumber("--n", "0o10000", 0, 4091, message));
    EXPECT_EQ(message, "--n must be from 0 to 4091");
    EXPECT_FALSE(ParseNumber("--n", "0o1000000000000000000000", 0, INT64_MAX, message));
    EXPECT_EQ(message, "--n must be from 0 to 9223372036854775807");
    for (const char* text : {"0o8", "0o", "0o-1", "0o 7", "0O7"}) {
        EXPECT_FALSE(ParseNumber("--n", text, 0, 4095, message)) << text;
        EXPECT_EQ(message, "'" + std::string(text) + "' is not a valid integer value");
    }
}

// Only the final ending counts, and its dot is required.
TEST(ProgramLoaderTest, ObjectFilesAreKnownByTheirEndingInAnyCase) {
    for (const char* name : {"a.ob4", "A.OB4", "dir.x/p.Ob4", ".ob4"})
        EXPECT_TRUE(IsObjectFileName(name)) << name;
    for (const char* name : {"a.kv4", "a.ob4.kv4", "ob4", "a.ob", ""})
        EXPECT_FALSE(IsObjectFileName(name)) << name;
}

} // namespace
} // namespace kv4::cli
