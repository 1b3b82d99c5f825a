// Glyphs: normal form on every store, identity by columns, the two sort orders and the distance measure.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/font_table.h"
#include "model/text_helpers.h"

namespace {

GlyphRecord Glyph(char character, std::initializer_list<std::uint32_t> columns) {
    GlyphRecord glyph{};
    glyph.character = static_cast<std::uint8_t>(character);
    int i = 0;
    for (const std::uint32_t column : columns)
        glyph.columns[i++] = column;
    return glyph;
}

class FontTableTest : public ::testing::Test {
protected:
    void SetUp() override { table.Clear(); }

    int UsedCount() const {
        int count = 0;
        for (int i = 1; i < kFontSlots; ++i)
            count += table.CharAt(i) != 0;
        return count;
    }

    std::string Characters() const {
        std::string text;
        for (int i = 1; i < kFontSlots && table.CharAt(i) != 0; ++i)
            text += static_cast<char>(table.CharAt(i));
        return text;
    }

    static FontTable table;
};
FontTable FontTableTest::table;

TEST_F(FontTableTest, AddStoresTheNormalForm) {
    // Two empty columns first, lowest ink three rows up, a gap before the last ink column.
    const int slot = table.Add(Glyph('x', {0, 0, 0b100000, 0b011000, 0, 0b001000}));
    ASSERT_EQ(slot, 1);
    const GlyphRecord stored = table.Get(slot);
    EXPECT_EQ(stored.character, 'x');
    EXPECT_EQ(stored.columns[0], 0b100u);
    EXPECT_EQ(stored.columns[1], 0b011u);
    EXPECT_EQ(stored.columns[2], 0u);
    EXPECT_EQ(stored.columns[3], 0b001u);
    EXPECT_EQ(stored.columns[4], 0u);
    EXPECT_EQ(stored.width, 2) << "columns before the gap";
    EXPECT_EQ(stored.baseRow, 2) << "lowest ink of column 0";
}

TEST_F(FontTableTest, IdenticalColumnsUnderAnotherCharacterGiveTheExistingSlot) {
    ASSERT_EQ(table.Add(Glyph('I', {0xFF})), 1);
    // The same glyph given one column to the right and two rows up.
    EXPECT_EQ(table.Add(Glyph('l', {0, 0xFF << 2})), 1);
    EXPECT_EQ(UsedCount(), 1);
    EXPECT_EQ(table.CharAt(1), 'I');
}

TEST_F(FontTableTest, InklessGlyphIsNeverStored) {
    table.Add(Glyph('a', {1}));
    table.Add(Glyph('b', {3}));
    EXPECT_EQ(table.Add(Glyph('c', {})), 3) << "the first free slot";
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(table.CharAt(3), 0);

    // A slot with a character but no ink counts as free and is taken by the next glyph.
    table.Set(1, Glyph('z', {}));
    EXPECT_EQ(table.CharAt(1), 'z');
    EXPECT_EQ(table.Add(Glyph('d', {7})), 1);
    EXPECT_EQ(table.CharAt(1), 'd');
}

// The last column is outside the glyph: cleared on every store, so the column list ends in the record.
// It is cleared once the leading empty columns are gone, so a glyph that fits 30 columns keeps all its ink.
TEST_F(FontTableTest, EveryStoreClearsTheLastColumn) {
    struct Case {
        const char* what;
        int firstInk;         // columns before it are empty, it and every later column hold ink
        std::uint32_t ink;    // every ink column
        std::uint32_t stored; // every stored ink column
        int width;
    };
    const Case cases[] = {
        {"31 ink columns", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 30},
        {"30 ink columns after an empty one", 1, 0b10u, 0b1u, 30},
        {"29 ink columns after two empty ones", 2, 0b1u, 0b1u, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlyphRecord glyph{};
        glyph.character = 'w';
        for (int i = c.firstInk; i < kGlyphColumns; ++i)
            glyph.columns[i] = c.ink;

        table.Clear();
        const GlyphRecord set = table.Set(5, glyph);
        const int slot = table.Add(glyph);
        EXPECT_EQ(slot, 5) << "Add finds the glyph that Set stored";
        for (const GlyphRecord& stored : {set, table.Get(5)}) {
            EXPECT_EQ(stored.columns[kGlyphColumns - 1], 0u);
            EXPECT_EQ(stored.width, c.width);
            EXPECT_EQ(CountColumns(stored.columns), c.width);
            for (int i = 0; i < c.width; ++i)
                EXPECT_EQ(stored.columns[i], c.stored) << i;
        }

        table.Clear();
        ASSERT_EQ(table.Add(glyph), 1);
        EXPECT_EQ(table.Get(1).width, c.width);
    }
}

TEST_F(FontTableTest, SetChecksItsSlot) {
    EXPECT_EQ(table.Set(0, Glyph('a', {1})).character, 0);
    EXPECT_EQ(table.Set(kFontSlots, Glyph('a', {1})).character, 0);
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_EQ(table.Remove(kFontSlots), kFontSlots);
    EXPECT_EQ(table.CharAt(-1), 0);
}

TEST_F(FontTableTest, SortPutsWidestFirstAndKeepsSlotOrderOnEqualWidths) {
    table.Add(Glyph('a', {1, 1}));
    table.Add(Glyph('b', {1, 1, 1}));
    table.Add(Glyph('g', {1, 3, 1})); // removed below: leaves a free slot among the used ones
    table.Add(Glyph('c', {1, 3}));
    table.Add(Glyph('d', {1}));
    table.Add(Glyph('e', {3, 1, 1}));
    table.Remove(3);

    EXPECT_EQ(table.Sort(), 0);
    EXPECT_EQ(Characters(), "beacd");
    EXPECT_EQ(UsedCount(), 5) << "every free slot after the used ones";
    EXPECT_TRUE(table.IsSorted());

    table.SortByChar(); // does not keep the flag: the next Sort sorts again
    EXPECT_FALSE(table.IsSorted());
    EXPECT_EQ(Characters(), "abcde");
    table.Set(1, Glyph('f', {1, 1, 1, 1})); // 'a' becomes 'f', the widest
    EXPECT_EQ(table.Sort(), 0);
    EXPECT_EQ(Characters(), "fbecd");

    // A second Sort without a store in between reports 1 and changes nothing.
    table.SortByChar();
    table.Sort();
    EXPECT_EQ(table.Sort(), 1);
    EXPECT_EQ(Characters(), "fbecd");
}

TEST_F(FontTableTest, ClearKeepsToleranceAndSortedFlag) {
    table.SetTolerance(0.25);
    table.Add(Glyph('a', {1}));
    table.Sort();
    table.Clear();
    EXPECT_EQ(table.Tolerance(), 0.25);
    EXPECT_TRUE(table.IsSorted());
    EXPECT_EQ(UsedCount(), 0);
    table.SetTolerance(0.0);
    table.SortByChar();
}

TEST(GlyphDistance, DifferingInkOverTheLargerInk) {
    const GlyphRecord ten = Glyph('t', {0b11111, 0b11111}); // 10 ink bits
    struct Case {
        const char* what;
        GlyphRecord probe;
        GlyphRecord glyph;
        double expected;
    };
    const Case cases[] = {
        {"identical", ten, ten, 0.0},
        {"one extra ink bit", Glyph('p', {0b111111, 0b11111}), ten, 1.0 / 11.0},
        {"one missing ink bit", Glyph('p', {0b01111, 0b11111}), ten, 1.0 / 10.0},
        {"probe columns past the glyph do not count", Glyph('p', {0b11111, 0b11111, 0xFF}), ten, 0.0},
        {"empty probe", Glyph('p', {}), ten, 1.0},
        {"glyph without ink", Glyph('p', {0b11}), Glyph('g', {}), 1.0},
        {"glyph starting with an empty column", Glyph('p', {0b11}), Glyph('g', {0, 0b11}), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GlyphDistance(c.probe, c.glyph), c.expected) << c.what;
}

TEST(GlyphRecord, NormalFormSteps) {
    GlyphRecord empty = Glyph('e', {});
    empty.Normalize();
    for (const std::uint32_t column : empty.columns)
        EXPECT_EQ(column, 0u);

    GlyphRecord last{};
    last.columns[kGlyphColumns - 1] = 0x80000000u;
    last.DropLeadingEmpty();
    EXPECT_EQ(last.columns[0], 0x80000000u);
    EXPECT_EQ(last.columns[kGlyphColumns - 1], 0u);
    last.AlignToBottom();
    EXPECT_EQ(last.columns[0], 1u);

    EXPECT_EQ(LowestBitOrZero(0), 0);
    EXPECT_EQ(LowestBitOrZero(0x80000000u), 31);
    EXPECT_EQ(LowestBitOrZero(0b1100), 2);
}

} // namespace
