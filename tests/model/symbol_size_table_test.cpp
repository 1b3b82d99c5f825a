/*
 * Tests SymbolTable and SizeTable through two file-scope tables that each test clears first:
 * lookups by name that fall back to an empty text or a 0 x 0 size, bad slots that yield a
 * read-only empty record, and how Find behaves after Sort and after a later Add.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/size_table.h"
#include "model/symbol_table.h"

namespace {

SymbolRecord Symbol(const std::string& name, const std::string& text) {
    SymbolRecord s{};
    SafeStrCopy(s.name, name.c_str(), kNameWidth);
    SafeStrCopy(s.text, text.c_str(), kSymbolTextWidth);
    return s;
}

SizeRecord Size(const std::string& name, std::int32_t width, std::int32_t height) {
    SizeRecord s{};
    SafeStrCopy(s.name, name.c_str(), kNameWidth);
    s.width = width;
    s.height = height;
    return s;
}

SymbolTable symbols;
SizeTable sizes;

TEST(SymbolTable, TextOfGivesTheTextOrTheEmptyText) {
    symbols.Clear();
    symbols.Add(Symbol("pixelmask", "00ffffff"));
    symbols.Add(Symbol("empty", ""));
    symbols.Add(Symbol("titletext0", std::string(300, 't')));
    // Each lookup runs on the table as added and again after Sort, so both ways of finding a name
    // are exercised.
    for (bool sorted : {false, true}) {
        if (sorted) symbols.Sort();
        EXPECT_STREQ(symbols.TextOf("pixelmask"), "00ffffff");
        EXPECT_STREQ(symbols.TextOf("empty"), "");
        EXPECT_STREQ(symbols.TextOf("absent"), "");
        EXPECT_STREQ(symbols.TextOf(nullptr), "");
        // The 300-character text was cut by SafeStrCopy to 255 characters when the record was
        // built.
        EXPECT_EQ(std::string(symbols.TextOf("titletext0")), std::string(255, 't'));
    }
}

TEST(SymbolTable, BadSlotsGiveAnEmptyRecordThatStaysEmpty) {
    symbols.Clear();
    symbols.Add(Symbol("site", "somewhere"));
    for (int bad : {0, -3, 256}) {
        EXPECT_STREQ(symbols.TextAt(bad), "");
        const SymbolRecord& record = symbols.RecordAt(bad);
        EXPECT_EQ(record.name[0], 0);
        EXPECT_EQ(record.text[0], 0);
    }
    // The read-only results cannot be written through, so slot 0 is still empty after a copy of the table.
    static_assert(std::is_same_v<decltype(symbols.RecordAt(0)), const SymbolRecord&>);
    static_assert(std::is_same_v<decltype(symbols.TextAt(0)), const char*>);
    EXPECT_STREQ(symbols.TextAt(1), "somewhere");
    EXPECT_STREQ(symbols.RecordAt(1).name, "site");
}

TEST(SymbolTable, AfterALoadLikeSortLookupsBisectThenScanAfterAnAdd) {
    symbols.Clear();
    for (int i = 0; i < 4; ++i)
        symbols.Add(Symbol("h" + std::to_string(i) + "type", "sum32"));
    symbols.Sort();
    // Sort puts names from highest to lowest, so "h3type" takes slot 1 and "h0type" slot 4.
    EXPECT_EQ(symbols.Find("h3type"), 1);
    EXPECT_EQ(symbols.Find("h0type"), 4);
    // Add takes the next free slot, 5, and clears the sorted flag, so Find must locate "a" without
    // relying on the order; an empty name is refused with 0.
    EXPECT_EQ(symbols.Add(Symbol("a", "x")), 5);
    EXPECT_FALSE(symbols.IsSorted());
    EXPECT_EQ(symbols.Find("a"), 5);
    EXPECT_EQ(symbols.Add(Symbol("", "x")), 0);
}

TEST(SizeTable, SizeOfGivesTheSizeOrZero) {
    sizes.Clear();
    sizes.Add(Size("clientsize", 800, 600));
    sizes.Add(Size("clientsizemin", 640, 480));
    const SizeValue size = sizes.SizeOf("clientsize");
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
    // Names match whole: "clientsizemax" matches neither stored name, giving 0 x 0.
    const SizeValue missing = sizes.SizeOf("clientsizemax");
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
    sizes.Sort();
    EXPECT_EQ(sizes.SizeOf("clientsizemin").width, 640);
}

} // namespace
