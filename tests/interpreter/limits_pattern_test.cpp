// The limits pattern language and its number and word readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "interpreter/ascii_text.h"
#include "interpreter/limits_pattern.h"
#include "interpreter/table_state.h"

namespace {

// "\242" in the texts below is the cent sign, one byte (octal escapes take at most three digits).

struct PatternCase {
    const char* pattern;
    std::string text;
    int priorKind;
    int kind;
    double s, b, B, a, h;
};

TEST(ApplyLimitsPattern, StoresWhatTheWalkFinds) {
    const PatternCase cases[] = {
        // pattern, text, prior kind -> kind, s, b, B, a, h
        {"^L ^s/^b", "NL 5/10", -1, 0, 5, 10, 0, 0, 0},
        {"^L ^s/^b", "NL 5/10", 2, 2, 5, 10, 0, 0, 0},  // a known kind stays
        {"^v/^V", "$1/$2", 2, 2, 0, 1, 2, 0, 0},        // fixed limit: big blind and big bet
        {"^v/^V", "$1/$2", 0, 0, 1, 2, 0, 0, 0},        // otherwise the blinds
        {"^v/^V", "$1/$2", -1, -1, 0, 0, 0, 0, 0},      // no kind: the pair is dropped
        {"^L ^v/^V", "FL $1/$2", -1, 2, 0, 1, 2, 0, 0}, // the walk's own kind counts
        {"^v/^V", "$1/$0", 0, 0, 0, 0, 0, 0, 0},        // both of the pair must be above 0
        {"^s", "50c", -1, -1, 0.5, 0, 0, 0, 0},
        {"^s", "2k", -1, -1, 2000, 0, 0, 0, 0},
        {"^s", "2K", -1, -1, 2000, 0, 0, 0, 0},
        {"^s", "1.5m", -1, -1, 1500000, 0, 0, 0, 0},
        {"^s", "\24225", -1, -1, 0.25, 0, 0, 0, 0},
        {"^s", "25\xA2", -1, -1, 0.25, 0, 0, 0, 0},
        {"^h", "x", -1, -1, 0, 0, 0, 0, 0}, // nothing consumed ends the walk
        {"#^h", "#77 Hold'em", -1, -1, 0, 0, 0, 0, 77},
        {"Level ^R ^*(^s", "Level XIV (10/20)", -1, -1, 10, 0, 0, 0, 0},
        {"^s", "1,000.50", -1, -1, 1000.5, 0, 0, 0, 0},
        {"^L", "flop", -1, 2, 0, 0, 0, 0, 0},      // "fl" begins the text
        {"^L", "fl", 0, 0, 0, 0, 0, 0, 0},         // a kind already known is not changed
        {"^L ^L", "NL x", -1, -1, 0, 0, 0, 0, 0},  // a later ^L that fails forgets the kind
        {"^d ^s", "123 4", -1, -1, 4, 0, 0, 0, 0}, // ^d skips an integer
        {"^f/^s", "1.5/3", -1, -1, 3, 0, 0, 0, 0}, // ^f skips a decimal
        {"^s/^s", "1/2", -1, -1, 2, 0, 0, 0, 0},   // a later code of the same letter wins
        {"^a ^B", "7 9", -1, -1, 0, 0, 9, 7, 0},
        {"^s ^b", "5   10", -1, -1, 5, 10, 0, 0, 0},   // a blank in the pattern skips blanks
        {"^s\t^b", "5 \t 10", -1, -1, 5, 10, 0, 0, 0}, // so does any control byte
        {"^s\xE9^b", "5 10", -1, -1, 5, 10, 0, 0, 0},  // and a byte above 127
        {"x^s", "y5", -1, -1, 0, 0, 0, 0, 0},          // a literal that differs ends the walk
        {"^Z^s", "5", -1, -1, 5, 0, 0, 0, 0},          // unknown codes do nothing
        {"^s^", "5", -1, -1, 5, 0, 0, 0, 0},
        {"^", "5", -1, -1, 0, 0, 0, 0, 0},
        {"^*", "abc", -1, -1, 0, 0, 0, 0, 0},
        {"^s^*/^b", "5 blah/10", -1, -1, 5, 10, 0, 0, 0},
        {"^s^*/^b", "5 blah", -1, -1, 5, 0, 0, 0, 0}, // ^* runs to the end, the walk stops
        // A cent sign before the number also swallows the character after it.
        {"^s^b", "\24225/50", -1, -1, 0.25, 50, 0, 0, 0},
        {"^s/^b", "\24225/50", -1, -1, 0.25, 0, 0, 0, 0},
        {"^s", "$", -1, -1, 0, 0, 0, 0, 0},
        {"^s", "", -1, -1, 0, 0, 0, 0, 0},
        {"^b", "0", -1, -1, 0, 0, 0, 0, 0},   // values of 0 are not stored
        {"^s^b", "5", -1, -1, 5, 0, 0, 0, 0}, // the walk ends with the text
        {"^R^s", "xviL9", -1, -1, 9, 0, 0, 0, 0},
    };
    for (const PatternCase& c : cases) {
        TableState state;
        state.limitKind = c.priorKind;
        ApplyLimitsPatternTo(state, c.pattern, c.text.c_str());
        const std::string label = std::string("pattern '") + c.pattern + "' text '" + c.text + "'";
        EXPECT_EQ(state.limitKind, c.kind) << label;
        EXPECT_DOUBLE_EQ(state.smallBlind, c.s) << label;
        EXPECT_DOUBLE_EQ(state.bigBlind, c.b) << label;
        EXPECT_DOUBLE_EQ(state.bigBet, c.B) << label;
        EXPECT_DOUBLE_EQ(state.ante, c.a) << label;
        EXPECT_DOUBLE_EQ(state.handNumber, c.h) << label;
        EXPECT_EQ(state.known, 0u) << label;
    }
}

TEST(ApplyLimitsPattern, OnlyValuesAboveZeroReplaceEarlierOnes) {
    TableState state;
    state.smallBlind = 7;
    state.bigBlind = 8;
    ApplyLimitsPatternTo(state, "^s/^b", "0/3");
    EXPECT_DOUBLE_EQ(state.smallBlind, 7);
    EXPECT_DOUBLE_EQ(state.bigBlind, 3);

    ApplyLimitsPatternTo(state, "^s", ""); // an empty text does nothing at all
    ApplyLimitsPatternTo(state, "^s", nullptr);
    EXPECT_DOUBLE_EQ(state.smallBlind, 7);
    EXPECT_EQ(state.limitKind, LimitUnknown);
}

TEST(MatchLimitWord, FirstRowThatBeginsTheTextWins) {
    const struct {
        const char* text;
        int kind;
        int length;
    } cases[] = {
        {"no limit hold'em", 0, 8},
        {"No-Limit", 0, 8},
        {"NoLimit", 0, 7},
        {"NL", 0, 2},
        {"nlx", 0, 2},
        {"Pot Limit", 1, 9},
        {"pot-limit", 1, 9},
        {"POTLIMIT", 1, 8},
        {"PL", 1, 2},
        {"Fixed Limit", 2, 11},
        {"fixed-limit", 2, 11},
        {"fixedlimit", 2, 10},
        {"Limit", 2, 5},
        {"FL", 2, 2},
        {"flop", 2, 2},
        {"n", -1, 0},
        {"", -1, 0},
        {"no lim", -1, 0},
        {"pot", -1, 0},
        {" nl", -1, 0},
        {"fixed", -1, 0},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(MatchLimitWord(c.text, &end), c.kind) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
}

TEST(ReadDecimalAt, CollectsDigitsSkipsCommasKeepsPoints) {
    const struct {
        std::string text;
        double value;
        int consumed;
    } cases[] = {
        {"  12.5x", 12.5, 6}, {"1,000.50", 1000.5, 8}, {"-3", -3, 2}, {"+", 0, 1},      {"abc", 0, 0},
        {"", 0, 0},           {"1.2.3", 1.2, 5},       {"5,,", 5, 3}, {"10/20", 10, 2}, {" \t\n7", 7, 4},
        {"\2425", 0, 0},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_DOUBLE_EQ(ReadDecimalAt(c.text.c_str(), &end), c.value) << c.text;
        EXPECT_EQ(end - c.text.c_str(), c.consumed) << c.text;
    }
    EXPECT_DOUBLE_EQ(ReadDecimalAt("4.25", nullptr), 4.25);
}

TEST(ReadDecimalAt, ALongRunOfDigitsStaysInItsBufferAndIsConsumedWhole) {
    const std::string digits(255, '9');
    const std::string text = digits + "/x";
    const char* end = nullptr;
    const double value = ReadDecimalAt(text.c_str(), &end);
    EXPECT_EQ(end - text.c_str(), 255);
    EXPECT_DOUBLE_EQ(value, ParseDecimalText(std::string(63, '9').c_str()));

    // With the buffer full the loop ends after the separator that follows the run.
    const std::string longer = std::string(70, '1') + ",5";
    EXPECT_DOUBLE_EQ(ReadDecimalAt(longer.c_str(), &end), ParseDecimalText(std::string(63, '1').c_str()));
    EXPECT_EQ(end - longer.c_str(), 71);
}

TEST(ReadIntegerAt, SaturatesInsteadOfOverflowing) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* text;
        std::int32_t value;
        int consumed;
    } cases[] = {
        {" 42x", 42, 3},
        {"-17", -17, 3},
        {"+", 0, 1},
        {"x", 0, 0},
        {"", 0, 0},
        {"2147483647", max, 10},
        {"2147483648", max, 10},
        {"-2147483648", min, 11},
        {"-2147483649", min, 11},
        {"99999999999999999999999", max, 23},
        {"-99999999999999999999999", min, 24},
        {"0012", 12, 4},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(ReadIntegerAt(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
    }
    const char* untouched = "z";
    EXPECT_EQ(ReadIntegerAt(nullptr, &untouched), 0);
    EXPECT_STREQ(untouched, "z");
}

} // namespace
