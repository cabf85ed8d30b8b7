#include <gtest/gtest.h>

#include "core/Charset.h"

namespace kv4 {
namespace {

TEST(Charset, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Charset, SpanishTextAndTheEuroSign) {
    EXPECT_EQ(Cp1252ToUtf8("L\xEDnea \xBF\x80"), "L\u00EDnea \u00BF\u20AC");
    EXPECT_EQ(Utf8ToCp1252("\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1"), "\xE1\xE9\xED\xF3\xFA\xF1");
}

TEST(Charset, TextsWithoutAWindows1252Form) {
    EXPECT_EQ(Utf8ToCp1252("\u4E2D"), std::nullopt);
    EXPECT_EQ(Utf8ToCp1252("\xC3"), std::nullopt) << "truncated sequence";
    EXPECT_FALSE(IsValidUtf8("\xE1\x80"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")) << "overlong";
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")) << "surrogate";
    EXPECT_FALSE(IsValidUtf8("caf\xE9")) << "a Windows-1252 file is not UTF-8";
}

TEST(Charset, ReplacingKeepsOneByteForEveryCharacter) {
    // One replacement per character without a byte and per byte of a broken sequence, so the
    // assembler's columns stay where the editor shows them.
    EXPECT_EQ(Utf8ToCp1252Replacing("a\u4E2Db\u00F1", '?'), "a?b\xF1");
    EXPECT_EQ(Utf8ToCp1252Replacing("x\xE1\x80y", '?'), "x??y");
    EXPECT_EQ(Utf8ToCp1252Replacing("\U0001F600!", '?'), "?!");
}

TEST(Charset, InvalidUtf8BytesAreReplacedOneByOne) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\xC3\xB1o \xE2\x82\xAC", "a\xC3\xB1o \xE2\x82\xAC"},   // valid stays
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // stray bytes
        {"a\xC3", "a\xEF\xBF\xBD"},                               // cut at the end
        {"\xE2\x82x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},               // cut in the middle
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceInvalidUtf8(c.in), c.out) << c.in;
        EXPECT_TRUE(IsValidUtf8(ReplaceInvalidUtf8(c.in)));
    }
}

} // namespace
} // namespace kv4
