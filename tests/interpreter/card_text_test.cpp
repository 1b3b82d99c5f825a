// Rank and suit characters and the card bytes they make.
#include <gtest/gtest.h>

#include <initializer_list>

#include "interpreter/card_text.h"

namespace {

// Each rank character maps to its place in the list plus 2, so '2' gives 2 and 'A' gives 14.
// OR-ing 0x20 turns letters to lower case and leaves the digits as they are, so one loop checks
// both cases.
TEST(CardText, RanksAndSuitsInEitherCase) {
    const char* ranks = "23456789TJQKA";
    for (int i = 0; ranks[i] != '\0'; ++i) {
        EXPECT_EQ(RankFromChar(ranks[i]), 2 + i);
        EXPECT_EQ(RankFromChar(ranks[i] | 0x20), 2 + i); // lower case of letters; digits unchanged
    }
    EXPECT_EQ(SuitFromChar('c'), 1);
    EXPECT_EQ(SuitFromChar('D'), 2);
    EXPECT_EQ(SuitFromChar('h'), 3);
    EXPECT_EQ(SuitFromChar('S'), 4);
}

// The terminator, the digits 0 and 1, stray letters, a space, high bytes and -1 all give 0, the
// value for no character.
TEST(CardText, TheTerminatorAndStrangersAreNoCharacter) {
    for (int c : std::initializer_list<int>{0, '1', '0', 'x', ' ', 0xC1, 0xE3, -1})
        EXPECT_EQ(RankFromChar(c), 0) << c;
    for (int c : std::initializer_list<int>{0, 'a', '0', 'x', 0xE3, 0xF3})
        EXPECT_EQ(SuitFromChar(c), 0) << c;
}

TEST(CardText, MakeCardNeedsAValidRankAndSuit) {
    // Rank 14 with suit 3 gives 0xE3, so the rank sits in the high four bits and the suit in the
    // low four. A rank outside 2 to 14 or a suit outside 1 to 4 gives 0.
    EXPECT_EQ(MakeCard(14, 3), 0xE3);
    EXPECT_EQ(MakeCard(2, 1), 0x21);
    EXPECT_EQ(MakeCard(1, 3), 0);
    EXPECT_EQ(MakeCard(15, 3), 0);
    EXPECT_EQ(MakeCard(10, 0), 0);
    EXPECT_EQ(MakeCard(10, 5), 0);
}

// Only a rank followed by a suit in the first two characters counts. "Ksx" still makes a card, but
// "10h", a lone rank, an empty or null text and the reversed "hA" give 0.
TEST(CardText, CardFromText) {
    const struct {
        const char* text;
        CardByte card;
    } cases[] = {
        {"Ah", 0xE3}, {"ah", 0xE3}, {"AH", 0xE3}, {"Th", 0xA3}, {"2c", 0x21}, {"Ksx", 0xD4},
        {"10h", 0},   {"A", 0},     {"", 0},      {nullptr, 0}, {"hA", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardFromText(c.text), c.card) << (c.text ? c.text : "(null)");
}

} // namespace
