// Loading in place, byte for byte: the in-memory loader, which reads image rows straight from the text,
// leaves the same table map as reading the text line by line; and a table map that held another one and was
// cleared loads to the very bytes of a new one, so nothing of the old one is left for any reader to see.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/table_map.h"
#include "model/text_reader.h"
#include "tests/model/table_map_fixture.h"
#include "tests/support/line_by_line.h"

namespace {

// Texts whose image rows are anything but plain.
const std::string kTexts[] = {
    ".zvdb1\ni$img 3 2\n0102030405060708090a0b0c\nA1B2C3D4e5f6a7b8c9d0e1f2\nz$after 1 2",
    ".zvdb1\ni$img 3 2\n0102030405060708090a \n01 02\tzz\nz$after 1 2",         // short, blank, tab
    ".zvdb1\ni$img 2 3\n0102030405060708ffffffff\n123\n\x01\x02 0a0b\nz$a 1 1", // long, odd, control bytes
    ".zvdb1\ni$img 1 3\r01020304\r\r\n05060708\r\n090a0b0c\r\ns$x y",           // bare CR line ends
    ".zvdb1\ni$img 1 2\n.zvdb0\nz$a 1 1\ni$old 1 1 0a0b0c0d\n",                 // a version line as a row
    ".zvdb1\ni$img 2 2\n01020304050607",                                        // the text ends in a row
    std::string(".zvdb1\ni$img 2 2\n0102030405\0"
                "060708\nz$hidden 1 1",
                34),                                                           // a zero byte ends the text
    ".zvdb1\ni$a 2 1\n0102030405060708\ni$a 1 1\n0a0b0c0d\ni$b 1 1\nffffffff", // a refused image's row
    ".zvdb1\ni$img 4 2\n" + std::string(64, 'f') + "\n" + std::string(32, 'F') + "0",
    ".zvdb1\ni$img 2 3\nabcdef0102030405\ni$b 1 1\nff00ff00\nz$a 1 1", // a record line ends the rows
    ".zvdb1\ni$img 1 3\nab$\nc12$\nq$x\nz$a 1 1",                      // and only a record line
    "\xEF\xBB\xBF.zvdb1\ni$img 1 1\n01020304",                         // a byte-order mark
};

void ReadLineByLine(TableMap& map, std::string text) {
    text.push_back(0);
    LoadLineByLine(map, text.data(), static_cast<std::int32_t>(text.size()));
}

// A table map with something in every table, its images of the largest size.
std::string FullText() {
    static TableMap map;
    map.Clear(0);
    for (int i = 0; i < 40; ++i) {
        const std::string name = "image" + std::to_string(i);
        map.images.Add(*fixture::Image(name.c_str(), 128, 64, static_cast<std::uint32_t>(i)));
        map.sizes.Add(fixture::Size(name.c_str(), i, i + 1));
        map.hashes[i % kGroups].Add(fixture::Hash(name.c_str(), static_cast<std::uint32_t>(i) * 77u));
        map.points[i % kGroups].Add(PointRecord{i, -i});
        map.fonts[i % kGroups].Add(fixture::Glyph('a', {static_cast<std::uint32_t>(2 * i + 1), 3}));
        map.regions.Add(MakeRegion(name.c_str(), i, i, i + 5, i + 5, "T1"));
        map.symbols.Add(MakeSymbol(name.c_str(), "some setting"));
    }
    return fixture::Written(map);
}

bool SameBytes(const TableMap& a, const TableMap& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(TableMap)) == 0;
}

} // namespace

TEST(TableMapLoad, TheTextLoaderLeavesWhatReadingLineByLineLeaves) {
    static TableMap loaded, byLines;
    std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
    texts.push_back(FullText());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        loaded.Clear(0);
        byLines.Clear(0);
        ASSERT_EQ(fixture::Load(loaded, text), 0);
        ReadLineByLine(byLines, text);
        EXPECT_TRUE(SameBytes(loaded, byLines));
    }
}

TEST(TableMapLoad, ANewTableMapFromZeroedMemoryIsAnEmptyOne) {
    const TableMapPtr zeroed = NewTableMap();
    const auto built = std::make_unique<TableMap>();
    EXPECT_TRUE(SameBytes(*zeroed, *built));
    ASSERT_EQ(fixture::Load(*zeroed, kTexts[0]), 0);
    EXPECT_NE(zeroed->images.Find("img"), 0);
}

TEST(TableMapLoad, AClearedTableMapLoadsToTheBytesOfANewOne) {
    static TableMap used;
    ASSERT_EQ(fixture::Load(used, FullText()), 0);
    // Images bigger than the next file's, names-only clears and in-place edits leave bytes behind.
    used.images.RecordAt(3)->pixels[8000] = 0xdeadbeefu;
    used.images.Clear(1);
    used.images.Add(*fixture::Image("late", 100, 80, 9));
    for (const std::string& text :
         {std::string(kTexts[0]), std::string(kTexts[4]), std::string(".zvdb1\nz$a 1 1")}) {
        SCOPED_TRACE(text);
        const auto fresh = fixture::NewMap();
        used.Clear(0);
        ASSERT_EQ(fixture::Load(used, text), 0);
        ASSERT_EQ(fixture::Load(*fresh, text), 0);
        EXPECT_TRUE(SameBytes(used, *fresh));
    }
}
