/*
 * Feeds values to the two-row, forty-column screen through PANT and checks the text and both
 * lines. ScreenText holds up to 80 characters; ScreenLine1 and ScreenLine2 are what is displayed
 * of it, and can lag behind it after a backspace.
 */
#include <gtest/gtest.h>

#include "core/Screen.h"

namespace kv4 {
namespace {

class Screen : public testing::Test {
protected:
    Screen() { InitialiseMachine(s); }

    void put(std::uint16_t value) {
        s.PANT = value;
        ScreenOutput(s);
    }
    void put(const std::string& text) {
        // The cast through unsigned char keeps a byte such as 0xF1 at 241; a signed char would
        // arrive as 65521.
        for (char c : text)
            put(static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
    }

    TMachineState s;
};

TEST_F(Screen, LettersGoToTheFirstLine) {
    put("HOLA");
    EXPECT_EQ(s.ScreenText, "HOLA");
    EXPECT_EQ(s.ScreenLine1, "HOLA");
    EXPECT_EQ(s.ScreenLine2, "");
}

TEST_F(Screen, BackspaceErasesTheLastCharacter) {
    put("AB");
    put(8);
    EXPECT_EQ(s.ScreenText, "A");
    EXPECT_EQ(s.ScreenLine1, "A");
    ScreenReset(s);
    put(8);
    EXPECT_EQ(s.ScreenText, "");
}

TEST_F(Screen, CarriageReturnPadsToTheEndOfTheRow) {
    put("AB");
    put(13);
    put("C");
    EXPECT_EQ(s.ScreenText, "AB" + std::string(38, ' ') + "C");
    EXPECT_EQ(s.ScreenLine1, "AB" + std::string(38, ' '));
    EXPECT_EQ(s.ScreenLine2, "C");
}

// From 39 characters the padding runs to 80, not 40, so 41 spaces are added and the screen is
// full: the Y that follows is dropped.
TEST_F(Screen, CarriageReturnAfterThirtyNineFillsBothRows) {
    put(std::string(39, 'x'));
    put(13);
    EXPECT_EQ(s.ScreenText, std::string(39, 'x') + std::string(41, ' '));
    put("Y");
    EXPECT_EQ(s.ScreenText.size(), 80u);
    EXPECT_EQ(s.ScreenText.back(), ' ');
}

TEST_F(Screen, CarriageReturnOnSeventyNineAndEightyCharacters) {
    put(std::string(79, 'x'));
    put(13);
    EXPECT_EQ(s.ScreenText, std::string(79, 'x') + " ");
    ScreenReset(s);
    put(std::string(80, 'x'));
    put(13);
    EXPECT_EQ(s.ScreenText, std::string(80, 'x'));
}

TEST_F(Screen, FullScreenShowsNothingMoreUntilABackspace) {
    put(std::string(80, 'x'));
    const std::string line2 = s.ScreenLine2;
    put("X");
    EXPECT_EQ(s.ScreenText, std::string(80, 'x'));
    EXPECT_EQ(s.ScreenLine2, line2);
    put(8);
    EXPECT_EQ(s.ScreenText, std::string(79, 'x'));
    put("Z");
    EXPECT_EQ(s.ScreenText.back(), 'Z');
}

// 321 is 256 + 65 and prints its low byte, A. 264 and 269 have the low bytes 8 and 13 but are
// appended as characters, neither erasing nor padding.
TEST_F(Screen, OnlyTheWholeValueEightOrThirteenIsSpecial) {
    put(321);
    EXPECT_EQ(s.ScreenText, "A");
    put(264);
    EXPECT_EQ(s.ScreenText, std::string("A") + '\x08');
    put(269);
    EXPECT_EQ(s.ScreenText.size(), 3u);
}

// Going from 41 to 40 characters refreshes only the first line, so ScreenLine2 still shows an x
// that ScreenText no longer has.
TEST_F(Screen, BackspaceFromTheSecondRowKeepsTheOldSecondLine) {
    put(std::string(41, 'x'));
    EXPECT_EQ(s.ScreenLine2, "x");
    put(8);
    EXPECT_EQ(s.ScreenLine1, std::string(40, 'x'));
    EXPECT_EQ(s.ScreenLine2, "x") << "the memo's second line is left as it was";
}

} // namespace
} // namespace kv4
