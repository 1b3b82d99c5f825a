// What a text holds beyond the tables' fixed capacities is counted, table by table, and so is text after a
// zero byte; records dropped because they are present already are not losses. Whatever a read counts, what
// it keeps is what a save writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/ocrdb_import.h"
#include "model/table_map.h"
#include "tests/model/table_map_fixture.h"
#include "tests/support/special_files.h"
#include "tests/support/table_difference.h"

namespace {

// Reads the text into the map, cleared first; returns what the read lost.
LoadLosses Read(TableMap& map, const std::string& text, ImagePixels pixels = ImagePixels::kRead) {
    std::string buffer = text;
    buffer.push_back('\0');
    LoadLosses losses;
    map.Clear(0);
    map.LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size()), &losses, pixels);
    return losses;
}

LoadLosses LossesOf(const std::string& text, ImagePixels pixels = ImagePixels::kRead) {
    return Read(*fixture::NewMap(), text, pixels);
}

// count lines made by line(i), then the first one again.
std::string Lines(int count, const std::function<std::string(int)>& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line(i) + "\r\n";
    return text + line(0) + "\r\n";
}

template <class... Numbers> std::string Format(const char* format, Numbers... numbers) {
    char text[64];
    std::snprintf(text, sizeof text, format, numbers...);
    return text;
}

TEST(TableMapLosses, RecordsPastATablesCapacityAreCountedPresentOnesAreNot) {
    std::string text = ".zvdb1\r\n";
    text += Lines(260, [](int i) { return Format("z$size%03d 1 2", i); });
    text += Lines(257, [](int i) { return Format("s$symbol%03d text", i); });
    text += Lines(300, [](int i) { return Format("r$region%03d 1 2 3 4 0 0 T0", i); });
    // Odd columns: glyphs are stored moved down to their lowest ink row, so 2 would be 1 again.
    text += Lines(1030, [](int i) { return Format("t2$a %x", 2 * i + 1); });
    text += "t2$b 0\r\n"; // no ink: never stored, full or not
    text += Lines(259, [](int i) { return Format("p1$%d %d", i, i); });
    text += Lines(258, [](int i) { return Format("h3$hash%03d %x", i, i); });
    text += Lines(257, [](int i) { return Format("i$image%03d 1 1\r\n%08x", i, i); });

    const LoadLosses losses = LossesOf(text);
    EXPECT_TRUE(losses.Any());
    EXPECT_EQ(losses.sizes, 5);
    EXPECT_EQ(losses.symbols, 2);
    EXPECT_EQ(losses.regions, 45);
    EXPECT_EQ(losses.glyphs[2], 7);
    EXPECT_EQ(losses.points[1], 4);
    EXPECT_EQ(losses.hashes[3], 3);
    EXPECT_EQ(losses.images, 2);
    for (int group : {0, 1, 3})
        EXPECT_EQ(losses.glyphs[group], 0);
    EXPECT_EQ(losses.zeroByteAt, -1);

    // The same tables, each just full: nothing is lost, nor by a record repeated identically.
    const auto map = fixture::NewMap();
    for (int i = 0; i < 255; ++i)
        map->regions.Add(MakeRegion(Format("region%03d", i).c_str(), 1, 2, 3, 4, "N"));
    std::string full = fixture::Written(*map) + "r$region000 1 2 3 4 0 0 N 0\r\n";
    EXPECT_FALSE(LossesOf(full).Any());
}

// The text of `count` pixels.
std::string Pixels(int count) {
    return std::string(8 * static_cast<std::size_t>(count), 'c');
}

// The columns of a glyph line, each 1.
std::string Columns(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " 1";
    return text;
}

struct CutShortCase {
    const char* label;
    std::string text;
    std::int64_t LoadLosses::*count;
};

// Texts that each hold one thing its record cannot take whole, and the count it goes to.
std::vector<CutShortCase> CutShortCases() {
    const std::string name40(40, 'n');
    return {
        {"a symbol text of 200,000 characters", "s$title " + std::string(200000, 't') + "\r\n",
         &LoadLosses::longTexts},
        {"a region line of 1,048,586 bytes, its name 1 MB, no line end",
         "r$" + std::string(std::size_t{1} << 20, 'n') + " 1 2 3 4", &LoadLosses::longNames},
        {"a size name", "z$" + name40 + " 1 2\r\n", &LoadLosses::longNames},
        {"a hash name", "h1$" + name40 + " 1f\r\n", &LoadLosses::longNames},
        {"an image name", ".zvdb1\r\ni$" + name40 + " 1 1 \r\n" + Pixels(1) + "\r\n", &LoadLosses::longNames},
        {"a transform code", "r$a 1 2 3 4 0 0 T0abc 1\r\n", &LoadLosses::longCodes},
        {"a line cut at an escape", "s$t\x1b[31mred\x07 x\r\n", &LoadLosses::cutLines},
        {"a symbol text cut at a tab", "s$site here\tand there\r\n", &LoadLosses::cutLines},
        {"text after a region's flags", "r$a 1 2 3 4 0 0 T0 1 more\r\n", &LoadLosses::longLines},
        {"a coordinate that is no number", "r$a 1 2 x 4\r\n", &LoadLosses::longLines},
        {"a third number on a point line", "p0$1 2 3\r\n", &LoadLosses::longLines},
        {"a glyph line of 31 columns", "t0$A" + Columns(31) + "\r\n", &LoadLosses::longLines},
        {"a glyph column past the 1023 bytes that count", "t0$A 1f" + std::string(1100, ' ') + "1f\r\n",
         &LoadLosses::longLines},
        {"an image row longer than its image", ".zvdb1\r\ni$img 2 1 \r\n" + Pixels(3) + "\r\n",
         &LoadLosses::longLines},
        {"a version-0 image with text after its pixels", "i$img 1 1 " + Pixels(1) + " x\r\n",
         &LoadLosses::longLines},
        {"40 x 30 pixels with 17 given", ".zvdb1\r\ni$img 40 30 \r\n" + Pixels(17) + "\r\n",
         &LoadLosses::shortImages},
        {"two short rows of one image", ".zvdb1\r\ni$img 2 2 \r\n" + Pixels(1) + "\r\n" + Pixels(1) + "\r\n",
         &LoadLosses::shortImages},
        {"a row broken by a blank", ".zvdb1\r\ni$img 2 1 \r\n" + Pixels(1) + " " + Pixels(1) + "\r\n",
         &LoadLosses::shortImages},
        {"a version-0 image with 3 of its 4 pixels", "i$img 2 2 " + Pixels(3) + "\r\n",
         &LoadLosses::shortImages},
        {"an image larger than an image can be", ".zvdb1\r\ni$big 100 100 \r\n" + Pixels(100) + "\r\n",
         &LoadLosses::oversizeImages},
    };
}

// Each is counted once, under its own kind, whether the images' pixels are read or skipped.
TEST(TableMapLosses, FieldsAndLinesCutShortAreCounted) {
    for (const CutShortCase& c : CutShortCases())
        for (const ImagePixels pixels : {ImagePixels::kRead, ImagePixels::kSkip}) {
            SCOPED_TRACE(std::string(c.label) + (pixels == ImagePixels::kRead ? "" : ", pixels skipped"));
            LoadLosses losses = LossesOf(c.text, pixels);
            EXPECT_EQ(losses.*c.count, 1);
            losses.*c.count = 0;
            EXPECT_FALSE(losses.Any());
        }
}

// What a read keeps is what a save writes, whatever the read told: the written text reads back with
// nothing told into the same tables, field by field, and they write the same text again.
TEST(TableMapLosses, WhatAReadKeepsIsWhatASaveWrites) {
    std::vector<std::string> texts = {
        "t0$x 1 0 1\r\nt0$y 1\r\n",
        "t0$y 1\r\nt0$x 1 0 1\r\nt1$q 0 4 0 1\r\nt1$z 1 zz 3\r\n",
        "r$a 1 2 3 4 ff 5\r\nr$b\r\nr$c 1 2 3 4 ff 5 T0\r\n",
        "s$t   two words  \r\n  z$b 3 4\r\nz$a 1 2\x01\r\n// comment\r\n",
        ".zvdb1\r\ni$img 1 1 \r\n01020304\r\n05060708\r\nabcdef01\r\ni$w0 0 2\r\n0102\r\n",
        "i$old 2 1 0102030405060708\r\nh0$a 5\r\nh0$b 5\r\np0$1 2\r\np0$1 2\r\n",
    };
    for (const CutShortCase& c : CutShortCases())
        texts.push_back(c.text);
    for (const std::string& text : texts)
        for (const ImagePixels pixels : {ImagePixels::kRead, ImagePixels::kSkip}) {
            SCOPED_TRACE(text.substr(0, 80) + (pixels == ImagePixels::kRead ? "" : ", pixels skipped"));
            const auto map = fixture::NewMap();
            ASSERT_EQ(Read(*map, text, pixels).zeroByteAt, -1);
            const std::string written = fixture::Written(*map);
            const auto back = fixture::NewMap();
            EXPECT_FALSE(Read(*back, written).Any());
            EXPECT_EQ(TableDifference(*map, *back), "");
            EXPECT_EQ(fixture::Written(*back), written);
        }
}

// What loses nothing counts nothing: fields left out, white space and control bytes at a line's end (the
// line after them is a line of its own), a form feed between two records, fields at their widest, a comment
// cut anywhere.
TEST(TableMapLosses, LinesTakenWholeCountNothing) {
    const std::string name31(kNameWidth - 1, 'n');
    const std::string cases[] = {
        "r$a 1 2 3 4\r\n",
        "r$a 1 2 3 4\x0cr$b 5 6 7 8\r\n",
        "r$a 1 2 3 4 0 0 T0 1\x1a",
        "z$a 1 2\x01\r\n// comment\r\n",
        ".zvdb1\r\ni$img 1 1 \r\n" + Pixels(1) + "\x07\n// comment\r\n",
        "s$site here\t\r\n",
        "s$t x\x1b   \r\n",
        "// a comment\x1b[1m bold\r\n",
        "s$" + name31 + " " + std::string(kSymbolTextWidth - 1, 't') + "\r\n",
        "r$" + name31 + " 1 2 3 4 0 0 T0a 1\r\n",
        "t0$A" + Columns(30) + "\r\n",
        ".zvdb1\r\ni$img 2 1 \r\n" + Pixels(2) + " \t\r\n",
        ".zvdb1\r\ni$img 2 2\r\n" + Pixels(2) + "\n" + Pixels(2),
    };
    for (const std::string& text : cases)
        for (const ImagePixels pixels : {ImagePixels::kRead, ImagePixels::kSkip})
            EXPECT_FALSE(LossesOf(text, pixels).Any()) << text;
}

TEST(TableMapLosses, TextAfterAZeroByteIsCounted) {
    const struct {
        std::string text;
        std::int64_t zeroByteAt;
    } cases[] = {
        {std::string("r$a 1 2 3 4\r\n\0r$b 1 2 3 4\r\n", 27), 13},
        {std::string("r$a 1 2 3 4\0\tx", 14), 11},
        {std::string("r$a 1 2 3 4\r\n\0\0\r\n\0", 18), -1}, // nothing after it would make a line
        {"r$a 1 2 3 4", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LossesOf(c.text).zeroByteAt, c.zeroByteAt) << c.text.size();
        EXPECT_EQ(LossesOf(c.text).Any(), c.zeroByteAt >= 0) << c.text.size();
    }
}

// The file limit of the editor's reads must take every table map the tables can hold: each table full,
// every field at its widest, the images one pixel wide (the most rows, so the most line ends).
TEST(TableMapLosses, TheLargestTableMapIsWellWithinTheFileLimit) {
    const auto map = fixture::NewMap();
    const std::string name(kNameWidth - 1, 'n');
    const auto named = [&](int i) { return Format("%08x", i) + name.substr(8); };
    constexpr std::int32_t kWidest = std::numeric_limits<std::int32_t>::min();
    for (int i = 1; i < kTableSlots; ++i) {
        ASSERT_NE(map->regions.Add(MakeRegion(named(i).c_str(), kWidest, kWidest, kWidest, kWidest, "T0a",
                                              0xFFFFFFFFu, kWidest, 0xFFFFFFFFu)),
                  0);
        ASSERT_NE(map->symbols.Add(MakeSymbol(named(i).c_str(), std::string(255, 't').c_str())), 0);
        ASSERT_NE(map->sizes.Add(fixture::Size(named(i).c_str(), kWidest, kWidest)), 0);
        ASSERT_NE(map->images.Add(*fixture::Image(named(i).c_str(), 1, kImageMaxPixels, 0x80000000u)), 0);
        for (int group = 0; group < kGroups; ++group) {
            ASSERT_NE(map->hashes[group].Add(fixture::Hash(named(i).c_str(), 0x80000000u + i)), 0);
            ASSERT_NE(map->points[group].Add({kWidest + i, kWidest}), 0);
        }
    }
    for (int group = 0; group < kGroups; ++group)
        for (std::uint32_t i = 1; i < kFontSlots; ++i) {
            GlyphRecord glyph{};
            glyph.character = 0xFF;
            for (int c = 0; c < kGlyphColumns - 1; ++c)
                glyph.columns[c] = 0x80000001u | i << 8;
            ASSERT_NE(map->fonts[group].Add(glyph), 0);
        }

    const std::string text = fixture::Written(*map);
    RecordProperty("bytes", static_cast<int>(text.size()));
    EXPECT_GT(text.size(), std::size_t{20} << 20);
    EXPECT_LT(text.size() * 2, kTableMapFileLimit);
    // And it reads back whole.
    EXPECT_FALSE(LossesOf(text).Any());
}

// The model's own loaders read through the C library: they open only regular files.
TEST(TableMapLosses, FileLoadersRefuseWhatIsNoRegularFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmarite-special-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::vector<SpecialFile> special = MakeSpecialFiles(folder, "pipe.zv", "zero.zv");
    ASSERT_EQ(special.size(), 3u);
    for (const SpecialFile& file : special) {
        const std::filesystem::path& path = file.path;
        const auto map = fixture::NewMap();
        EXPECT_EQ(map->LoadFile(path.c_str()), -2) << path;
        EXPECT_EQ(ImportOcrdb(map->fonts[0], path.c_str()), -1) << path;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
