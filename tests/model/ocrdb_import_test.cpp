// Glyph import from ocrdb files: blocks of 18 lines, one glyph each.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/ocrdb_import.h"

namespace {

// One block: the first line, 16 rows (missing rows are all dots) and the separator, each ending with `end`.
std::string Block(const std::string& first, const std::vector<std::string>& rows, const char* end = "\n") {
    std::string text = first + end;
    for (int i = 0; i < 16; ++i)
        text += (i < static_cast<int>(rows.size()) ? rows[i] : "...............") + end;
    return text + "---------------" + end;
}

// Ink in columns 3 to 7 and rows 5 to 12: stored from column 0 with its lowest row as bit 0.
std::vector<std::string> Square() {
    std::vector<std::string> rows(16, "...............");
    for (int r = 5; r <= 12; ++r)
        rows[r] = "...#####.......";
    return rows;
}

std::vector<GlyphRecord> Glyphs(const FontTable& font) {
    std::vector<GlyphRecord> glyphs;
    for (int i = 1; i < kFontSlots; ++i)
        if (font.CharAt(i) != 0) glyphs.push_back(font.Get(i));
    return glyphs;
}

std::vector<GlyphRecord> Import(const std::string& text) {
    static FontTable font;
    font.Clear();
    ImportOcrdbText(font, text.data(), text.size());
    return Glyphs(font);
}

TEST(OcrdbImport, TwoBlocksOfA36LineFile) {
    std::vector<std::string> bar(16, "...............");
    for (int r = 0; r < 16; ++r)
        bar[r] = "#..............";
    const auto glyphs = Import(Block("A 65", Square()) + Block("l 108", bar));
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].character, 'A');
    EXPECT_EQ(glyphs[0].width, 5);
    EXPECT_EQ(glyphs[0].columns[0], 0xffu); // rows 5 to 12: eight rows, the lowest now bit 0
    EXPECT_EQ(glyphs[0].columns[4], 0xffu);
    EXPECT_EQ(glyphs[0].columns[5], 0u);
    EXPECT_EQ(glyphs[1].character, 'l');
    EXPECT_EQ(glyphs[1].columns[0], 0xffffu);
}

TEST(OcrdbImport, CodesThatAreAcceptedOrRefused) {
    const struct {
        std::string first;
        bool added;
    } cases[] = {
        {"A 65", true},          {"A 66", false},    {"A", true},
        {"A 0", true},           {"A 63", true},     {"A  65", true},
        {"A 4294967361", false}, {"\xe9 233", true}, {"\x01 1", false},
        {"\x1f", false},         {" 32", false},     {"", false},
    };
    for (const auto& c : cases) {
        // A refused block does not put the next block out of step.
        const auto glyphs = Import(Block(c.first, Square()) + Block("z 122", {"#"}));
        ASSERT_EQ(glyphs.size(), c.added ? 2u : 1u) << c.first;
        EXPECT_EQ(glyphs.back().character, 'z') << c.first;
    }
}

// A refused block is known by the file's line its first line is on, CR LF or LF, and by that first line as
// the block holds it: a line longer than a slot is cut there, and the rest of it takes the next slot.
TEST(OcrdbImport, RefusedBlocksAreKnownByTheirLineAndFirstLine) {
    const std::string sevens(35, '7'); // the code of '7' is 55, not this
    const std::string text = Block("a 97", Square()) + Block("A 66", Square(), "\r\n") + Block("  32", {}) +
                             Block(sevens, Square());
    static FontTable font;
    font.Clear();
    const OcrdbImport import = ImportOcrdbText(font, text.data(), text.size());
    EXPECT_EQ(import.added, 1);
    ASSERT_EQ(import.refused.size(), 2u);
    EXPECT_EQ(import.refused[0].line, 19);
    EXPECT_EQ(import.refused[0].firstLine, "A 66");
    EXPECT_EQ(import.refused[1].line, 55);
    EXPECT_EQ(import.refused[1].firstLine, sevens.substr(0, kOcrdbLineWidth - 1));
    ASSERT_EQ(import.blankCharacter.size(), 1u);
    EXPECT_EQ(import.blankCharacter[0].line, 37);
    EXPECT_EQ(import.blankCharacter[0].firstLine, "  32");
    EXPECT_EQ(import.linesLeft, 1); // the last separator, after the block out of step
}

TEST(OcrdbImport, ShortRowsAndBlankBlocks) {
    // Rows of 10 bytes and their line ends: positions 10 to 14 hold the line end and zeros, which count as
    // ink.
    auto glyphs = Import(Block("s 115", {"..........", "##########"}));
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].width, 15);
    EXPECT_EQ(glyphs[0].columns[0], 0x1u); // the second row, the lowest ink, is bit 0 after aligning
    for (int c = 10; c <= 14; ++c)
        EXPECT_EQ(glyphs[0].columns[c], 0x3u) << c;

    // Only dots: no ink, nothing stored.
    EXPECT_TRUE(Import(Block("d 100", {})).empty());
}

// A block starts as a glyph's with a character, alone or with a number after it; a text of which no whole
// block does is no ocrdb text, and nothing of it is added, though its blocks would parse.
TEST(OcrdbImport, ATextWithoutAGlyphBlockIsNoOcrdbText) {
    const struct {
        const char* first;
        bool glyph;
    } cases[] = {
        {"A", true},       {"A 65", true},         {" 32", true},     {"A  65  ", true}, {"\xe9 233", true},
        {"A 65 x", false}, {"hello world", false}, {".zvdb1", false}, {"", false},       {"\x01 1", false},
    };
    for (const auto& c : cases) {
        char block[kOcrdbBlockBytes] = {};
        std::snprintf(block, kOcrdbLineWidth, "%s\n", c.first);
        EXPECT_EQ(IsGlyphBlockStart(block), c.glyph) << c.first;

        static FontTable font;
        font.Clear();
        const std::string text = Block(c.first, Square());
        const OcrdbImport import = ImportOcrdbText(font, text.data(), text.size());
        EXPECT_EQ(import.ocrdb, c.glyph) << c.first;
        // A blank is no glyph's character, though its block has the shape of a glyph's.
        EXPECT_EQ(Glyphs(font).size(), c.glyph && c.first[0] != ' ' ? 1u : 0u) << c.first;
    }
}

// A table map ends a glyph at its first empty column: the import keeps the columns before it, and a glyph
// whose kept columns another character has in the group is not added.
TEST(OcrdbImport, AGlyphEndsAtItsFirstEmptyColumn) {
    // Rows of all 15 columns: a short row's line end would be ink.
    const auto row = [](const std::string& ink) { return ink + std::string(15 - ink.size(), '.'); };
    const std::vector<std::string> quote(2, row("#.#")), bar(2, row("#")), step = {row("#.."), row("..#")};
    const struct {
        const char* what;
        std::string text;
        std::vector<std::uint32_t> columns; // of the one glyph stored
        std::vector<std::uint8_t> cut;
        std::vector<std::uint8_t> same; // character and holder of the glyph not added
        bool sameCut;
        int present;
    } cases[] = {
        {"cut, then its columns come again",
         Block("\" 34", quote) + Block("| 124", bar),
         {0x3},
         {'"'},
         {'|', '"'},
         false,
         0},
        {"its columns, then cut to them",
         Block("| 124", bar) + Block("\" 34", quote),
         {0x3},
         {},
         {'"', '|'},
         true,
         0},
        {"the kept column aligned to the bottom again", Block("c", step), {0x1}, {'c'}, {}, false, 0},
        {"two characters of one picture", Block("I", bar) + Block("l", bar), {0x3}, {}, {'l', 'I'}, false, 0},
        {"one glyph twice", Block("\" 34", quote) + Block("\"", quote), {0x3}, {'"'}, {}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        static FontTable font;
        font.Clear();
        const OcrdbImport import = ImportOcrdbText(font, c.text.data(), c.text.size());
        const auto glyphs = Glyphs(font);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0].width, static_cast<int>(c.columns.size()));
        for (int i = 0; i < kGlyphColumns; ++i)
            EXPECT_EQ(glyphs[0].columns[i], i < static_cast<int>(c.columns.size()) ? c.columns[i] : 0u) << i;
        EXPECT_EQ(import.added, 1);
        EXPECT_EQ(import.cut, c.cut);
        EXPECT_EQ(import.present, c.present);
        ASSERT_EQ(import.sameColumns.size(), c.same.empty() ? 0u : 1u);
        if (c.same.empty()) continue;
        EXPECT_EQ(import.sameColumns[0].character, c.same[0]);
        EXPECT_EQ(import.sameColumns[0].holder, c.same[1]);
        EXPECT_EQ(import.sameColumns[0].cut, c.sameCut);
    }
}

TEST(OcrdbImport, CrLfReadsLikeLf) {
    // A row of 30 bytes fills a line slot with its LF; its CR must not push the LF into the next slot.
    const std::string wide(30, '.');
    const std::vector<std::string> rows = {"..........", wide, "-#-#"};
    const std::string lf = Block("A 65", Square()) + Block("q", rows) + Block("r", {"#"});
    const std::string crlf =
        Block("A 65", Square(), "\r\n") + Block("q", rows, "\r\n") + Block("r", {"#"}, "\r\n");
    const auto a = Import(lf);
    const auto b = Import(crlf);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].character, b[i].character);
        for (int c = 0; c < kGlyphColumns; ++c)
            EXPECT_EQ(a[i].columns[c], b[i].columns[c]) << i << " " << c;
    }
}

TEST(OcrdbImport, IncompleteLastBlockAndFiles) {
    // 40 lines: two blocks and four lines that are dropped.
    const std::string text = Block("A 65", Square()) + Block("B 66", {"#"}) + "C 67\n#\n#\n#\n";
    EXPECT_EQ(Import(text).size(), 2u);

    // The same glyph twice adds it once, even under another character.
    EXPECT_EQ(Import(Block("I", {"#"}) + Block("l", {"#"})).size(), 1u);

    static FontTable font;
    font.Clear();
    EXPECT_EQ(ImportOcrdb(font, "/nonexistent/pelmarite/ocrdb.txt"), -1);
    EXPECT_EQ(ImportOcrdb(font, nullptr), -1);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelmarite_ocrdb_" + std::to_string(::getpid()) + ".txt");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    EXPECT_EQ(ImportOcrdb(font, path.c_str()), 0);
    std::filesystem::remove(path);
    EXPECT_EQ(Glyphs(font).size(), 2u);
}

} // namespace
