// The shared text rules: money texts, truth words, number texts and names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interpreter/ascii_text.h"
#include "interpreter/money_text.h"

namespace {

// "\242" in the texts below is the cent sign, one byte (octal escapes take at most three digits).

struct MoneyCase {
    std::string source;
    int width;
    std::string text;
    int count;
};

TEST(NormalizeMoneyText, KeepsTheAmountOfAMoneyText) {
    const MoneyCase cases[] = {
        {"$1,234.56", 32, "1234.56", 7},
        {"1.234.56", 32, "1234.56", 7},
        {"1.5", 32, "15", 2},
        {"1.2.3", 32, "1.23", 4},
        {"50c", 32, ".50", 2},
        {"5c", 32, ".05", 3},
        {"12.50c", 32, ".12.50", 5},
        {"Bet: 40 to call", 32, "40", 2}, // the blank ends the scan before the 'c' of "call"
        {"abc", 32, ".", 0},
        {"", 32, "", 0},
        {"$", 32, "", 0},
        {".50", 32, ".50", 3}, // a point before any digit is kept
        {"1,000,000", 32, "1000000", 7},
        {"12-34", 32, "1234", 4}, // '-' after a digit is a separator
        {"EUR 7 000", 32, "7", 1},
        {"\24225", 32, ".25", 2}, // the cent sign as a byte
        {"25\xA2", 32, ".25", 2},
        {"\xC3\xA9"
         "3",
         32, "3", 1},              // bytes above 127 before the number are skipped
        {"3\xC3\xA9", 32, "3", 1}, // and end it after
        {"c", 32, ".", 0},
        {".c", 32, ".", 0}, // the lone point goes, nothing is left
        {std::string(40, '7'), 32, "7777777777777777777777777777777", 31},
        // The cents form never runs past the output: trailing characters make room.
        {std::string(30, '7') + "c", 32, "." + std::string(30, '7'), 30}, // fits exactly
        {"c" + std::string(40, '7'), 32, "." + std::string(30, '7'), 30},
        {"c12345", 4, ".12", 2},
        {"5c", 4, ".05", 3},
        {"5c", 3, ".0", 2},
        {"c5", 2, ".", 0},
        {"5c", 2, "5", 1},   // the scan stops at one kept character, the 'c' is never seen
        {"12c", 3, "12", 2}, // likewise
        {"c12", 3, ".1", 1},
        {"c", 2, ".", 0},
        {"123", 1, "", 0},
    };
    for (const MoneyCase& c : cases) {
        char output[64];
        std::memset(output, '#', sizeof output);
        const int count = NormalizeMoneyText(c.source.c_str(), output, c.width);
        EXPECT_EQ(std::string(output), c.text) << "source '" << c.source << "' width " << c.width;
        EXPECT_EQ(count, c.count) << "source '" << c.source << "' width " << c.width;
        for (int i = c.width; i < static_cast<int>(sizeof output); ++i)
            ASSERT_EQ(output[i], '#') << "wrote past the output for '" << c.source << "' width " << c.width;
    }
}

TEST(NormalizeMoneyText, LeavesTheOutputAloneForNullOrNoRoom) {
    char output[4] = {'x', 'y', 'z', 0};
    EXPECT_EQ(NormalizeMoneyText(nullptr, output, 4), 0);
    EXPECT_EQ(NormalizeMoneyText("12", output, 0), 0);
    EXPECT_STREQ(output, "xyz");
}

TEST(IsTruthyText, FirstRuleDecides) {
    const struct {
        const char* text;
        int truthy;
    } cases[] = {
        {nullptr, 0},   {"0", 0},          {"1", 1},       {"unchecked", 0},
        {"checked", 1}, {"is checked", 1}, {"Checked", 0}, {"ON", 0},
        {"on", 1},      {"true", 1},       {"yes", 1},     {"lit", 1},
        {"", 0},        {"10", 0},         {"on ", 0},     {"unchecked checked", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTruthyText(c.text), c.truthy) << (c.text ? c.text : "(null)");
}

TEST(IsNumberText, DigitsAndAtMostOnePoint) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {nullptr, 0}, {"", 0},      {"0", 1},   {"12.5", 1}, {".5", 1}, {"5.", 1},
        {".", 0},     {"1.2.3", 0}, {"12a", 0}, {"-5", 0},   {" 5", 0}, {".12.50", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberText(c.text), c.number) << (c.text ? c.text : "(null)");
}

TEST(LooksLikeName, MoreLettersAndDigitsThanPoints) {
    const struct {
        const char* text;
        int name;
    } cases[] = {
        {"", 0}, {"..a", 0}, {"a.b", 1}, {"...", 0}, {"Ace7", 1}, {"X.Y.", 0}, {"-", 0}, {"\xE9\xE9", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeName(c.text), c.name) << c.text;
    EXPECT_EQ(CountAlnum(nullptr), 0);
    EXPECT_EQ(CountAlnum("Player7 #2"), 8);
}

TEST(AsciiText, ClassesIgnoreBytesAboveTheAsciiRange) {
    for (int c = 128; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE(IsAsciiAlnum(byte) || IsAsciiBlank(byte)) << c;
        EXPECT_EQ(AsciiLower(byte), byte);
        EXPECT_EQ(AsciiUpper(byte), byte);
    }
    EXPECT_TRUE(IsAsciiBlank('\v'));
    EXPECT_FALSE(IsAsciiBlank('\0'));
}

TEST(ParseDecimalText, ReadsLikeTheCLocale) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1234.56", 1234.56}, {".50", 0.5},   {".12.50", 0.12}, {"", 0.0},       {".", 0.0},     {"-", 0.0},
        {"+2.5", 2.5},        {"-2.5", -2.5}, {"7.", 7.0},      {"12abc", 12.0}, {nullptr, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimalText(c.text), c.value) << (c.text ? c.text : "(null)");
}

} // namespace
