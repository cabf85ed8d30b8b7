/*
 * Feeds character values to the screen and checks the text it holds and the two 40-column lines
 * shown from it. Each value goes through PANT, and ScreenOutput then appends, erases or pads, up
 * to 80 characters in all. The last test runs the variant that puts off writing the lines next to
 * the plain one and compares them whenever the lines are settled.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/Screen.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

class Screen : public MachineTest {
protected:
    void put(std::uint16_t value) {
        s.PANT = value;
        ScreenOutput(s);
    }
    void put(const std::string& text) {
        // Going through unsigned char keeps characters above 127 in the range 128 to 255 where
        // char is signed, instead of extending the sign to 16 bits.
        for (char c : text)
            put(static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
    }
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
    // A backspace on an empty screen must leave it empty.
    put(8);
    EXPECT_EQ(s.ScreenText, "");
}

TEST_F(Screen, CarriageReturnPadsToTheEndOfTheRow) {
    put("AB");
    put(13);
    put("C");
    // The return pads with 40 - 2 = 38 spaces, so C becomes the first character of the second row.
    EXPECT_EQ(s.ScreenText, "AB" + std::string(38, ' ') + "C");
    EXPECT_EQ(s.ScreenLine1, "AB" + std::string(38, ' '));
    EXPECT_EQ(s.ScreenLine2, "C");
}

TEST_F(Screen, CarriageReturnAfterThirtyNineFillsBothRows) {
    // From 39 characters the return adds 41 spaces, not one, giving 39 + 41 = 80: the screen is
    // then full and Y is dropped.
    put(std::string(39, 'x'));
    put(13);
    EXPECT_EQ(s.ScreenText, std::string(39, 'x') + std::string(41, ' '));
    put("Y");
    EXPECT_EQ(s.ScreenText.size(), 80u);
    EXPECT_EQ(s.ScreenText.back(), ' ');
}

TEST_F(Screen, CarriageReturnOnSeventyNineAndEightyCharacters) {
    put(std::string(79, 'x'));
    // At 79 a single space reaches 80, and at 80 nothing is added, so the text does not grow past
    // the screen.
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

TEST_F(Screen, OnlyTheWholeValueEightOrThirteenIsSpecial) {
    // The low byte picks the character: 321 - 256 = 65 is A. 264 and 269 have low bytes 8 and 13
    // but are stored as characters, since the special cases compare the whole value.
    put(321);
    EXPECT_EQ(s.ScreenText, "A");
    put(264);
    EXPECT_EQ(s.ScreenText, std::string("A") + '\x08');
    put(269);
    EXPECT_EQ(s.ScreenText.size(), 3u);
}

TEST_F(Screen, BackspaceFromTheSecondRowKeepsTheOldSecondLine) {
    put(std::string(41, 'x'));
    EXPECT_EQ(s.ScreenLine2, "x");
    put(8);
    EXPECT_EQ(s.ScreenLine1, std::string(40, 'x'));
    EXPECT_EQ(s.ScreenLine2, "x") << "the memo's second line is left as it was";
}

// The memo lines written only where needed end where ScreenOutput after every character leaves
// them: characters that cross the 40th column both ways, backspaces, carriage returns, a full
// screen, and a look at the lines at any moment.
TEST(ScreenLinesOwedTest, EndsAsScreenOutputAfterEveryCharacter) {
    // The fixed seed makes a failing round repeatable. Three of the eight choices are backspaces,
    // which keeps the text moving back and forth over the row boundary.
    std::mt19937 random(40);
    const std::uint16_t characters[] = {'a', 'b', 8, 8, 13, ' ', 'z', 8};
    std::uniform_int_distribution<int> pick(0, 7), length(0, 80), settle(0, 15);
    for (int round = 0; round < 2000; ++round) {
        TMachineState each, owed;
        InitialiseMachine(each);
        each.ScreenText.assign(static_cast<std::size_t>(length(random)), 'q');
        // Recognisable old lines show whether both variants leave a line untouched in the same
        // cases.
        each.ScreenLine1 = "old line 1";
        each.ScreenLine2 = "old line 2";
        owed = each;
        // This flag carries the debt from one call to the next and must stay with its own machine
        // state.
        bool linesOwed = false;
        for (int i = 0; i < 60; ++i) {
            each.PANT = owed.PANT = characters[pick(random)];
            ScreenOutput(each);
            ScreenOutputLinesOwed(owed, linesOwed);
            // The lines are settled at about one step in sixteen and at the last step, so debts of
            // different lengths are tried and none is left unchecked.
            if (settle(random) == 0 || i == 59) {
                SettleScreenLines(owed, linesOwed);
                ASSERT_EQ(owed.ScreenText, each.ScreenText) << round << ' ' << i;
                ASSERT_EQ(owed.ScreenLine1, each.ScreenLine1) << round << ' ' << i;
                ASSERT_EQ(owed.ScreenLine2, each.ScreenLine2) << round << ' ' << i;
            }
        }
    }
}

} // namespace
} // namespace kv4
