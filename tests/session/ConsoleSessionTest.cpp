/*
 * Runs a table of key presses through ConsoleKeyCode, which turns the named key, the control
 * letter and the typed text into one byte for the program, or into nothing.
 */
#include <gtest/gtest.h>

#include "session/ConsoleSession.h"

namespace kv4 {
namespace {

TEST(ConsoleSession, EachKeyGivesTheProgramItsCodeOrNothing) {
    const struct {
        ConsoleKey key;
        // A letter here gives its place in the alphabet even when the text is empty: Z gives 26.
        char32_t control;
        std::u32string text;
        int code; // -1: nothing
    } cases[] = {
        {ConsoleKey::Enter, 0, U"\r", 13},       {ConsoleKey::Backspace, 0, U"\b", 8},
        {ConsoleKey::Escape, 0, U"\x1b", 27},    {ConsoleKey::Tab, 0, U"\t", 9},
        {ConsoleKey::Other, U'C', U"\x03", 3},   {ConsoleKey::Other, U'Z', U"", 26},
        {ConsoleKey::Other, 0, U"a", 'a'},       {ConsoleKey::Other, 0, U"\u00f1", 0xF1}, // ñ
        {ConsoleKey::Other, 0, U"\u20ac", 0x80}, // the euro sign's Windows-1252 byte
        {ConsoleKey::Other, 0, U"\u4e2d", -1},   // no byte in Windows-1252
        {ConsoleKey::Other, 0, U"\x7f", -1},     // Delete
        {ConsoleKey::Other, 0, U"\x01", -1},     {ConsoleKey::Other, 0, U"", -1}, // Shift alone
        {ConsoleKey::Other, 0, U"ab", -1},
    };
    for (const auto& c : cases) {
        const auto code = ConsoleKeyCode(c.key, c.control, c.text);
        // An empty result becomes -1, which no byte can equal, so a key without a code stays
        // distinct from code 0.
        EXPECT_EQ(code ? int(*code) : -1, c.code) << int(c.key) << " " << int(c.control);
    }
}

} // namespace
} // namespace kv4
