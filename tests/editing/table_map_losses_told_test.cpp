// Every line of a table-map file is read or told: what Open reads from a file, and the lines it tells for
// each kind of line that the reader drops or alters. What the writer writes reads back with nothing told.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editing/table_map_file.h"
#include "tests/model/table_map_fixture.h"

namespace {

// Each test gets its own temporary folder and a table map from fixture::NewMap; Told writes a text
// into that folder and reads it back into `map_`, so every Told call in one test reads into the
// same map.
class TableMapLossesTold : public ::testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX of the pattern in place, so it needs the writable
    // buffer of `pattern`; the ASSERT ends the test before `folder_` is set if no folder was made.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmarite-told-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // Removing the whole folder also removes the map file that Told left in it.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The file holding the text read as Open reads it: the loss lines, and the table map in `map_`.
    std::vector<std::string> Told(const std::string& text, ImagePixels pixels = ImagePixels::kRead) {
        // Every call writes to the same path, so a later Told overwrites the file of the one
        // before.
        const std::string path = (folder_ / "map.zv").string();
        // Binary mode keeps the texts' \r\n line ends byte for byte, so the reader sees exactly
        // what a case gives.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        // The EXPECT above has already failed; returning a line that no case expects makes the
        // caller's comparison fail as well instead of writing to a null file.
        if (file == nullptr) return {"no file"};
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        TableMapFileRead read;
        std::string buffer;
        // A failed read gives a line that no expected loss list holds, so it cannot pass as
        // "nothing told".
        if (!ReadTableMapFile(path, *map_, read, buffer, pixels)) return {"not read"};
        return LossLines(read.losses);
    }

    std::filesystem::path folder_;
    TableMapPtr map_ = fixture::NewMap();
};

// The shared tail of every loss line for a name read a second time with other content.
const std::string kRepeated = "of a name read before, with other content (the first one is kept)";

// Each case's text is read after the version line ".zvdb1\r\n", which the loop adds, so images
// take their pixels from the rows that follow.
TEST_F(TableMapLossesTold, EachLineDroppedOrAlteredIsTold) {
    const struct {
        const char* label;
        std::string text; // after a version line
        std::vector<std::string> told;
        // Marks a loss that only shows when pixels are compared; for such a case a read that skips
        // pixels must tell nothing.
        bool pixelsCompared = false; // told only where the images' pixels are read
    } cases[] = {
        {"records of groups the format lacks",
         "t4$a 1 3\r\nh5$x 5\r\np9$1 2\r\n",
         {"records: 3 of a glyph, point or hash group past 3"}},
        {"kind letters it lacks",
         "q$foo 1\r\nR$a 1 2 3 4 0 0 N 0\r\nT0$a 1 3\r\n",
         {"records: 3 of a kind no table takes (z, s, r, t, p, h and i do)"}},
        {"letter lines that are no record",
         "t10$a 1 3\r\nr $b 1 2 3 4 0 0 N 0\r\nregions follow\r\n",
         {"lines: 3 that begin with a letter but are no record"}},
        {"records without a name", "z$\r\ns$\r\nr$\r\nh0$\r\ni$\r\n", {"records: 5 without a name"}},
        {"a second size, symbol or region of a name with other content",
         "z$a 1 2\r\nz$a 3 4\r\ns$a text\r\ns$a other\r\nr$a 1 2 3 4 0 0 N 0\r\nr$a 5 6 7 8 0 0 N 0\r\n",
         {"sizes: 1 " + kRepeated, "symbols: 1 " + kRepeated, "regions: 1 " + kRepeated}},
        {"a second image of a name with another size",
         "i$a 1 1\r\n01020304\r\ni$a 1 2\r\n01020304\r\nab\r\n",
         {"images: 1 " + kRepeated}},
        {"a second image of a name with other pixels",
         "i$a 1 2\r\n01020304\r\n05060708\r\ni$a 1 2\r\n01020304\r\n"
         "05060709\r\n",
         {"images: 1 " + kRepeated},
         true},
        {"a second image of a name short of its rows",
         "i$a 1 2\r\n01020304\r\n05060708\r\ni$a 1 2\r\n01020304\r\n",
         {"images: 1 " + kRepeated}},
        {"a hash value read before under another name",
         "h0$ace 1234\r\nh0$king 1234\r\n",
         {"hash values of hash group 0: 1 of a value read before under another name (the first one is "
          "kept)"}},
        {"a glyph with another character's columns, after the shift",
         "t2$a 1 3\r\nt2$b 2 6\r\n",
         {"glyphs of font group 2: 1 with the columns of another character's glyph (the first one is kept)"}},
        {"glyph lines it refuses",
         "t0$ 1\r\nt0$ab 1 3\r\nt0$a\t1\r\nt0$a 0\r\n",
         {"glyph lines: 4 that give no glyph (a glyph is one character, a blank, then columns with ink)"}},
        {"a column that is no hexadecimal number reads as 0, told once",
         "t0$a 1 zz 3\r\nt0$b zz\r\n",
         {"glyph lines: 1 that give no glyph (a glyph is one character, a blank, then columns with ink)",
          "glyph lines: 1 with a column that is no hexadecimal number"}},
        {"a glyph with an empty column inside",
         "t0$a 1 0 1\r\n",
         {"glyphs: 1 with an empty column inside (a glyph ends at its first empty column)"}},
        {"a glyph equal to another once cut at its empty column, after it and before it",
         "t0$x 1 0 1\r\nt0$y 1\r\nt1$y 1\r\nt1$x 1 0 1\r\n",
         {"glyphs of font group 0: 1 with the columns of another character's glyph (the first one is kept)",
          "glyphs of font group 1: 1 with the columns of another character's glyph (the first one is kept)",
          "glyphs: 1 with an empty column inside (a glyph ends at its first empty column)"}},
        {"record lines after blanks or tabs",
         " z$b 3 4\r\n\t\tr$a 1 2 3 4 0 0 N 0\r\n \t.zvdb1\r\n  // z$c 1 2\r\n",
         {"records: 2 after blanks or tabs (a record begins a line)"}},
        {"rows after the last row of an image, led by a digit or a letter, after a comment or a blank line, "
         "and after an image without rows",
         "i$a 1 1 \r\n01020304\r\n05060708\r\nabcdef01\r\n// rows no more\r\n12\r\n\r\n  \r\n34\r\n"
         "i$b 0 2 \r\n99\r\ni$c 2 0 \r\nff\r\n",
         {"image rows: 6 after the last row of their image"}},
        {"rows after a record line are no image's rows", "i$a 1 1 \r\n01020304\r\nz$a 1 2\r\n12\r\n", {}},
        {"numbers beyond their field",
         "r$a 99999999999 1 2 3\r\nh0$x 1ffffffffff\r\nt0$a 123456789\r\n",
         {"lines: 3 with a number beyond its field (read as the field's limit)"}},
        {"an image short of rows ends at a record line",
         "i$short 2 4 \r\n0102030405060708\r\n1112131415161718\r\ni$whole 1 1 \r\n21222324\r\n",
         {"images: 1 with fewer pixels than their size (the rest are 0)"}},
    };
    // Every case is read twice: once reading the images' pixels, once skipping them.
    for (const auto& c : cases)
        for (const ImagePixels pixels : {ImagePixels::kRead, ImagePixels::kSkip}) {
            // The trace names the case and, for the skipping read, says so, so a failure shows
            // which of the two reads failed.
            SCOPED_TRACE(std::string(c.label) + (pixels == ImagePixels::kRead ? "" : ", pixels skipped"));
            // For example, "a second image of a name with other pixels" has pixelsCompared set, so
            // with kSkip `told` is false and the expected list is empty; every other case expects
            // the same lines from both reads.
            const bool told = pixels == ImagePixels::kRead || !c.pixelsCompared;
            EXPECT_EQ(Told(".zvdb1\r\n" + c.text, pixels), told ? c.told : std::vector<std::string>{});
        }
}

// The short image keeps its two rows, and the record line after them is read as one.
TEST_F(TableMapLossesTold, TheRecordLineAfterAnImageShortOfRowsIsRead) {
    // "short" declares 2 x 4 = 8 pixels but gives two rows of two pixels; the "i$whole" line ends
    // it after four.
    Told(".zvdb1\r\ni$short 2 4 \r\n0102030405060708\r\n1112131415161718\r\ni$whole 1 1 \r\n21222324\r\n");
    const ImageRecord& whole = map_->images.Slot(map_->images.Find("whole"));
    EXPECT_STREQ(whole.name, "whole");
    // The bytes 21 22 23 24 become 0x24232221: the first byte of a pixel in a row is its lowest
    // byte.
    EXPECT_EQ(whole.pixels[0], 0x24232221u);
    const ImageRecord& shortImage = map_->images.Slot(map_->images.Find("short"));
    // Pixel 3 is the second pixel of the second row, the bytes 15 16 17 18.
    EXPECT_EQ(shortImage.pixels[3], 0x18171615u);
    // Pixel 4 is the first one past the four given, so it is 0, as the loss line in the test above
    // says.
    EXPECT_EQ(shortImage.pixels[4], 0u);
}

// Lines that start with no letter, repeats that differ only in blanks or hex letter case, glyph
// columns that are equal after a shift or carry empty outer columns, and an image without pixels:
// each text is expected to tell nothing.
TEST_F(TableMapLossesTold, CommentsBlankLinesAndRecordsRepeatedIdenticallyAreNoLoss) {
    const std::string cases[] = {
        "// a comment\r\n\r\n   \r\n$ not a record\r\n1z$a 1 2\r\n",
        "z$a 1 2\r\nz$a  1   2\r\ns$a some text\r\ns$a some text\r\nr$a 1 2 3 4 ff 0 T0 1\r\nr$a 1 2 3 4 ff "
        "0 T0 1\r\n",
        "h0$ace 1234\r\nh0$ace 1234\r\nh0$ace 5678\r\np0$1 2\r\np0$1 2\r\n",
        "t0$a 1 3\r\nt0$a 2 6\r\nt0$a 0 1 3\r\nt0$b 5 0\r\n",
        "i$a 2 1\r\nabcdef0102030405\r\ni$a 2 1\r\nABCDEF0102030405 \r\ni$b 0 2\r\n",
    };
    // Each text is read both with and without the pixels.
    for (const std::string& text : cases)
        for (const ImagePixels pixels : {ImagePixels::kRead, ImagePixels::kSkip})
            EXPECT_EQ(Told(".zvdb1\r\n" + text, pixels), std::vector<std::string>{}) << text;
    // Without a version line the images are one line each.
    EXPECT_EQ(Told("i$a 1 1 01020304\r\ni$a 1 1 01020304\r\n"), std::vector<std::string>{});
    // With no version line the pixels sit on the image's own line, and one differing byte is told
    // as a repeated name.
    EXPECT_EQ(Told("i$a 1 1 01020304\r\ni$a 1 1 01020305\r\n"),
              std::vector<std::string>{"images: 1 " + kRepeated});
    // A byte-order mark before the version line: the version is read, so the images take rows.
    EXPECT_EQ(Told("\xEF\xBB\xBF.zvdb1\r\ni$img 1 1\r\n01020304\r\n"), std::vector<std::string>{});
    // The bytes 01 02 03 04 read as 0x04030201 show that the row after the image line was taken as
    // its pixels.
    EXPECT_EQ(map_->images.Slot(map_->images.Find("img")).pixels[0], 0x04030201u);
    // A file holding only the mark and the version line tells nothing.
    EXPECT_EQ(Told("\xEF\xBB\xBF.zvdb1\r\n"), std::vector<std::string>{});
}

// Every kind of record, with what the writer writes in its own way: an empty transform code, a glyph of the
// character "$", image rows that begin with letters, an image without pixels, trailing blanks.
TEST_F(TableMapLossesTold, WhatTheWriterWritesReadsBackWithNothingTold) {
    // `map` is `map_` itself, so Told below reads the written text back into the very map that was
    // written.
    TableMap& map = *map_;
    map.Clear(0);
    map.sizes.Add(fixture::Size("clientsize", 1024, 768));
    map.symbols.Add(MakeSymbol("title", "Oak \xe9 Room  "));
    map.symbols.Add(MakeSymbol("empty", ""));
    map.regions.Add(MakeRegion("nocode", -5, -6, 7, 8, "", 0xffffffff, -30, 0xfffffffb));
    map.regions.Add(MakeRegion("text", 1, 2, 3, 4, "T3", 0xff8000, 12, 1));
    // Every group gets the same glyphs, a point and two hashes of the one name "Ks" with different
    // values.
    for (int g = 0; g < kGroups; ++g) {
        map.fonts[g].Add(fixture::Glyph('$', {0x1f, 0x11, 0x1f}));
        // The column sets both the highest and the lowest of its 32 bits.
        map.fonts[g].Add(fixture::Glyph('a', {0x80000001}));
        map.points[g].Add({g, -g});
        map.hashes[g].Add(fixture::Hash("Ks", 0x12345678u + static_cast<std::uint32_t>(g)));
        map.hashes[g].Add(fixture::Hash("Ks", 0xffffffffu));
    }
    // With the lowest byte first, 0x010203ab is written as the bytes ab 03 02 01, so each row of
    // this image begins with "ab".
    map.images.Add(*fixture::Image("letters", 3, 2, 0x010203abu));
    // A width of 0 gives an image of five rows but no pixels.
    map.images.Add(*fixture::Image("flat", 0, 5, 0));
    map.SortAll(); // as a read leaves it
    const std::string text = fixture::Written(map);
    // The rows that begin with letters must be in the text for this test to try them.
    ASSERT_NE(text.find("\r\nab"), std::string::npos);
    // Both reads, skipping pixels first, must tell nothing.
    for (const ImagePixels pixels : {ImagePixels::kSkip, ImagePixels::kRead})
        EXPECT_EQ(Told(text, pixels), std::vector<std::string>{});
    // Writing the map again after both reads gives the same text, so the reads left every record
    // as it was written.
    EXPECT_EQ(fixture::Written(map), text);
}

// The heading of what Open tells says what the file held: records past a table's size, lines the editor
// cannot take as they stand, a pixel mask that changed stored images; each alone and all at once.
TEST(OpenLossReport, TheHeadingSaysWhatTheFileHeld) {
    // Two regions past the table's size make a "holds more" loss, one letter line makes a "cannot
    // take" loss, and `both` has the two together.
    LoadLosses full;
    full.regions = 2;
    LoadLosses lines;
    lines.noRecordLines = 1;
    LoadLosses both = full;
    both.noRecordLines = 1;
    const std::string fullLine = "regions: 2 past the 255 the table holds\n";
    const std::string lettersLine = "lines: 1 that begin with a letter but are no record\n";
    const std::string maskLine = "images: 3 as stored (the pixel mask ff00 cleared bits of their pixels)\n";
    const std::string end = "A save over this file asks first.";
    const struct {
        LoadLosses losses;
        int maskedImages;
        std::string message;
    } cases[] = {
        {full, 0, "F holds more than a table map can hold. It was opened without:\n" + fullLine + end},
        {lines, 0,
         "F holds lines that the editor cannot take as they stand. It was opened without:\n" + lettersLine +
             end},
        {LoadLosses{}, 3,
         "F has a pixel mask that changes its images. It was opened without:\n" + maskLine + end},
        {both, 3,
         "F holds more than a table map can hold, holds lines that the editor cannot take as they stand and "
         "has a pixel mask that changes its images. It was opened without:\n" +
             fullLine + lettersLine + maskLine + end},
        {LoadLosses{}, 0, ""},
    };
    for (const auto& c : cases) {
        // The file is named "F" and the mask 0xff00 is the one the mask line names.
        const OpenReport report = OpenLossReport("F", c.losses, c.maskedImages, 0xff00);
        EXPECT_EQ(report.message, c.message);
        // The lines are empty exactly when the message is, so the case with no losses and no
        // masked images gives neither.
        EXPECT_EQ(report.lines.empty(), c.message.empty());
    }
}

} // namespace
