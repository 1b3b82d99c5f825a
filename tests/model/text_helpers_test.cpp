/*
 * Checks the small text and number helpers that the model code builds on. It covers bounded string
 * and column-list copies, rectangle clamping with saturating 32-bit sums, card bytes as text, rank
 * and suit tests, single-pass wildcard matching, the local time stamp, and hex digits. Most tests
 * run a table of cases in a loop. Several fill the output with '#' or 0xDEADBEEF first, so a write
 * past the allowed width shows up as a changed guard value. The helpers keep no shared state, so
 * the tests need no order.
 */
#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// SafeStrCopy writes at most width - 1 characters, zero-fills the rest of the width and returns
// the destination. Forty 'x' into a width of 32 keep 31, "abcdef" into 4 keeps "abc", and a width
// of 1 keeps only the terminator.
TEST(SafeStrCopy, BoundsPadsAndTerminates) {
    struct Case {
        std::string source;
        int width;
        std::string kept;
    };
    const Case cases[] = {
        {std::string(40, 'x'), 32, std::string(31, 'x')},
        {"abc", 32, "abc"},
        {"", 32, ""},
        {"abcdef", 4, "abc"},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " into " + std::to_string(c.width));
        char field[48];
        std::memset(field, '#', sizeof field);
        EXPECT_EQ(SafeStrCopy(field, c.source.c_str(), c.width), field);
        EXPECT_EQ(std::string(field), c.kept);
        for (int i = static_cast<int>(c.kept.size()); i < c.width; ++i)
            EXPECT_EQ(field[i], 0) << i;
        // The byte at index width is the guard; it must stay '#' even when the source is longer
        // than the field.
        EXPECT_EQ(field[c.width], '#') << "wrote past the width";
    }
}

TEST(SafeStrCopy, ReadsNoMoreThanItKeeps) {
    // A source without a terminator is read only up to width - 1 bytes.
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    char field[4];
    SafeStrCopy(field, unterminated, 4);
    EXPECT_STREQ(field, "abc");
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each edge is compared with its matching bound on its own: left and top are raised to the bounds'
// left and top, right and bottom lowered to theirs. In the third case left 700 is already past the
// bound's left while right 800 drops to 640, so left ends above right.
TEST(RectClamps, ClampRectBoundsEachEdgeOnItsOwn) {
    struct Case {
        Rect in, bounds, out;
    };
    const Case cases[] = {
        {{-5, 10, 700, 300}, {0, 0, 640, 480}, {0, 10, 640, 300}},
        {{10, -3, 20, 900}, {0, 0, 640, 480}, {10, 0, 20, 480}},
        // Not reordered: a rectangle wholly outside becomes inverted.
        {{700, 10, 800, 20}, {0, 0, 640, 480}, {700, 10, 640, 20}},
    };
    for (const Case& c : cases) {
        Rect out{};
        EXPECT_EQ(ClampRect(&out, c.in.left, c.in.top, c.in.right, c.in.bottom, c.bounds.left, c.bounds.top,
                            c.bounds.right, c.bounds.bottom),
                  &out);
        EXPECT_TRUE(SameRect(out, c.out))
            << out.left << " " << out.top << " " << out.right << " " << out.bottom;
    }
}

// Right becomes at most left + maxWidth and bottom at most top + maxHeight: 10 + 128 = 138 and 20
// + 64 = 84. Left and top never move, and a size within the limit or exactly at it is kept.
TEST(RectClamps, LimitRectSizeMovesOnlyRightAndBottom) {
    struct Case {
        Rect in;
        int maxWidth, maxHeight;
        Rect out;
    };
    // In the last case right - left is 2^32 - 1, which no int32 holds, yet the result is still
    // INT32_MIN + 128 by INT32_MIN + 64.
    const Case cases[] = {
        {{10, 20, 300, 200}, 128, 64, {10, 20, 138, 84}},
        {{10, 20, 50, 30}, 128, 64, {10, 20, 50, 30}},
        {{10, 20, 138, 84}, 128, 64, {10, 20, 138, 84}},
        // Edges far apart do not overflow.
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         128,
         64,
         {INT32_MIN, INT32_MIN, INT32_MIN + 128, INT32_MIN + 64}},
    };
    for (const Case& c : cases) {
        Rect out{};
        LimitRectSize(&out, c.in.left, c.in.top, c.in.right, c.in.bottom, c.maxWidth, c.maxHeight);
        EXPECT_TRUE(SameRect(out, c.out))
            << out.left << " " << out.top << " " << out.right << " " << out.bottom;
    }
}

// AddSaturated adds a 64-bit delta to a 32-bit value and clamps the sum into the int32 range. In
// the last case, -1 plus INT64_MIN is below INT64_MIN, so even a plain 64-bit addition would
// overflow there; the result is still INT32_MIN.
TEST(RectClamps, CoordinateSumsSaturateAtTheThirtyTwoBitLimits) {
    constexpr std::int64_t kFar = std::int64_t{1} << 62;
    const struct {
        std::int32_t value;
        std::int64_t delta;
        std::int32_t sum;
    } cases[] = {
        {5, -7, -2},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MIN, std::int64_t{INT32_MAX} * 2 + 1, INT32_MAX}, // the whole range across
        {INT32_MIN, kFar, INT32_MAX},                            // no 64-bit overflow on the way
        {INT32_MAX, -kFar, INT32_MIN},
        {0, INT64_MAX, INT32_MAX},
        {-1, INT64_MIN, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddSaturated(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
    // One step past either limit comes back to that limit; values in range pass through unchanged.
    EXPECT_EQ(SaturateToInt32(std::int64_t{INT32_MAX} + 1), INT32_MAX);
    EXPECT_EQ(SaturateToInt32(std::int64_t{INT32_MIN} - 1), INT32_MIN);
    EXPECT_EQ(SaturateToInt32(-42), -42);
}

// FieldText reads a fixed-width char field up to the first zero or the given width, whichever
// comes first. A full field with no terminator is therefore read as exactly its width, and a
// smaller width cuts it.
TEST(FieldText, EndsAtTheFirstZeroOrAtTheFieldsWidth) {
    const char terminated[8] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(FieldText(terminated, sizeof terminated), "ab");
    const char full[4] = {'w', 'x', 'y', 'z'}; // no terminator: the width bounds it
    EXPECT_EQ(FieldText(full, sizeof full), "wxyz");
    EXPECT_EQ(FieldText(full, 2), "wx");
}

// Each source list ends in a zero word, since the vector has one extra zero. CopyColumns copies at
// most room - 1 words and then a zero, so 31 words into room 31 keep 30 and room 1 keeps none.
// CountColumns counts the words before that zero.
TEST(ColumnLists, CopyKeepsAtMostRoomMinusOneWordsAndTerminates) {
    struct Case {
        int sourceWords;
        int room;
        int kept;
    };
    const Case cases[] = {{40, 31, 30}, {0, 31, 0}, {5, 31, 5}, {30, 31, 30}, {31, 31, 30}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceWords) + " words into room " + std::to_string(c.room));
        std::vector<std::uint32_t> source(c.sourceWords + 1, 0);
        for (int i = 0; i < c.sourceWords; ++i)
            source[i] = 0x100u + i;
        std::vector<std::uint32_t> destination(c.room + 4, 0xDEADBEEFu);
        CopyColumns(destination.data(), source.data(), c.room);
        EXPECT_EQ(CountColumns(destination.data()), c.kept);
        for (int i = 0; i < c.kept; ++i)
            EXPECT_EQ(destination[i], 0x100u + i);
        // Index room lies past what the copy may write, so it must still hold the guard.
        EXPECT_EQ(destination[c.room], 0xDEADBEEFu) << "wrote past the room";
    }
}

TEST(ColumnLists, RoomBelowOneWritesNothing) {
    const std::uint32_t source[] = {7, 0};
    std::uint32_t destination[] = {0xDEADBEEFu};
    // With room 0 there is no space even for the terminator, so the destination keeps its guard. A
    // null list counts as 0 columns.
    CopyColumns(destination, source, 0);
    EXPECT_EQ(destination[0], 0xDEADBEEFu);
    EXPECT_EQ(CountColumns(nullptr), 0);
}

// A card byte keeps the rank in its high four bits and the suit in its low four: 0x24 is rank 2
// and suit 4, "2s". Ranks 1 and 14 both print A, 10 prints T and 13 prints K. Suits 1 to 4 print
// c, d, h, s. A half outside its range prints '-' on its own, as 0x20 and 0x04 show.
TEST(CardText, PrintsRankAndSuitOrMinusSigns) {
    struct Case {
        CardByte card;
        const char* text;
    };
    const Case cases[] = {{0x24, "2s"}, {0xE1, "Ac"}, {0x11, "Ac"}, {0xA2, "Td"}, {0xD3, "Kh"},
                          {0x00, "--"}, {0xF5, "--"}, {0x20, "2-"}, {0x04, "-s"}};
    for (const Case& c : cases) {
        // Three bytes hold the two characters and the terminator.
        char text[3] = {'#', '#', '#'};
        EXPECT_STREQ(CardToText(text, c.card), c.text) << int{c.card};
    }
}

TEST(CardText, CardsToTextJoinsCards) {
    const CardByte cards[] = {0xE4, 0xD4, 0x00};
    char text[8];
    std::memset(text, '#', sizeof text);
    // Each card adds two characters, so three cards make six plus a zero, and the empty card 0x00
    // gives "--".
    EXPECT_STREQ(CardsToText(text, cards, 3), "AsKs--");
}

TEST(CardText, CardsToTextOfNoCardsIsTheEmptyText) {
    const CardByte cards[] = {0xE4};
    // A zero or negative count writes only the terminator.
    for (int count : {0, -1}) {
        char text[4] = {'#', '#', '#', 0};
        EXPECT_STREQ(CardsToText(text, cards, count), "");
    }
}

// IsRankChar takes the digits 2 to 9, T in either case and A, but not '1'. IsSuitChar takes the
// suit letters in either case. SuitIndex gives the suit's number as in the card byte, c = 1 to s =
// 4.
TEST(CharacterTests, RankSuitAndIndexWithTheTerminatorRule) {
    struct Case {
        int character;
        bool rank, suit;
    };
    const Case cases[] = {
        {'t', true, false},
        {'T', true, false},
        {'A', true, false},
        {'2', true, false},
        {'1', false, false},
        {'S', false, true},
        {'s', false, true},
        {'d', false, true},
        {'x', false, false},
        // The terminating zero of the searched text counts as an occurrence.
        {0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRankChar(c.character), c.rank) << c.character;
        EXPECT_EQ(IsSuitChar(c.character), c.suit) << c.character;
    }
    EXPECT_EQ(IndexOfChar("abcb", 'b'), 1);
    EXPECT_EQ(IndexOfChar("abc", 'z'), -1);
    // For the zero character IndexOfChar returns the index of the terminator, which is the text's
    // length. A byte above 0x7f is found as well.
    EXPECT_EQ(IndexOfChar("abc", 0), 3);
    EXPECT_EQ(IndexOfChar("a\xE9", static_cast<char>(0xE9)), 1);
    EXPECT_EQ(SuitIndex('c'), 1);
    EXPECT_EQ(SuitIndex('S'), 4);
    EXPECT_EQ(SuitIndex('0'), 0);
    EXPECT_EQ(SuitIndex('x'), -1);
}

// WildcardMatch returns 1 or 0 after one left-to-right pass. A '?' takes any one character. A '*'
// skips to the first occurrence, from the current place on, of the next pattern character and
// never tries a later one. So "a*c" on "abcbc" stops at the first 'c' and fails on the leftover
// "bc", and "p*card" fails on "p3card0" because "0" is left over.
TEST(WildcardMatch, WalksOnceWithoutBacktracking) {
    struct Case {
        const char* name;
        const char* pattern;
        int result;
    };
    const Case cases[] = {
        {"p0name", "p?name", 1},
        {"p0name", "p*e", 1},
        {"abcbc", "a*c", 0}, // '*' jumps to the first later 'c' only
        {"abc", "ab*", 1},
        {"ab", "ab*", 0}, // a trailing '*' needs a character
        {"", "*", 0},
        {"x", "*", 1},
        {"", "", 1},
        {"abc", "", 0},
        {"abc", "abc", 1},
        {"abc", "abd", 0},
        {"Abc", "abc", 0}, // case-sensitive
        {"abcd", "abc", 0},
        {"abc", "abcd", 0},
        {"a?c", "a*?c", 1}, // after '*' a '?' is looked for literally
        {"abc", "a*?c", 0},
        {"p3card0", "p*card?", 1},
        {"p3card0", "p*card", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.result) << c.name << " ~ " << c.pattern;
    // A null name or a null pattern never matches.
    EXPECT_EQ(WildcardMatch(nullptr, "*"), 0);
    EXPECT_EQ(WildcardMatch("a", nullptr), 0);
}

// The stamp is local time as YYYY-MM-DD hh:mm:ss, 19 characters. The rest of the given size is
// zero-filled and the byte at that size is left alone.
TEST(FormatTimeStamp, WritesTheLocalTimeBoundedAndZeroFilled) {
    char stamp[40];
    std::memset(stamp, '#', sizeof stamp);
    FormatTimeStamp(stamp, 32);
    ASSERT_EQ(std::strlen(stamp), 19u) << stamp;
    for (int i = 0; i < 19; ++i) {
        if (i == 4 || i == 7)
            EXPECT_EQ(stamp[i], '-');
        else if (i == 10)
            EXPECT_EQ(stamp[i], ' ');
        else if (i == 13 || i == 16)
            EXPECT_EQ(stamp[i], ':');
        else
            EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
    }
    for (int i = 19; i < 32; ++i)
        EXPECT_EQ(stamp[i], 0);
    EXPECT_EQ(stamp[32], '#');

    // A size of 5 keeps the first four characters, the year, plus the terminator.
    char shortStamp[6];
    FormatTimeStamp(shortStamp, 5);
    EXPECT_EQ(std::strlen(shortStamp), 4u);
}

// HexDigitValue maps 0-9, a-f and A-F to their values and anything else to 0. HexDigit uses only
// the low four bits and answers in lowercase, so 0xABC gives 'c'. BitCount counts the set bits.
TEST(HexAndBits, DigitsBothWaysAndBitCount) {
    struct Case {
        int character;
        int value;
    };
    const Case cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'f', 15}, {'g', 0}, {' ', 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HexDigitValue(c.character), c.value) << c.character;
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(HexDigitValue(HexDigit(static_cast<std::uint32_t>(v))), v);
    EXPECT_EQ(HexDigit(0xABCu), 'c');
    EXPECT_EQ(HexDigit(0x1Au), 'a');
    EXPECT_EQ(BitCount(0), 0);
    EXPECT_EQ(BitCount(0xFFFFFFFFu), 32);
    EXPECT_EQ(BitCount(0x80000001u), 2);
}

} // namespace
