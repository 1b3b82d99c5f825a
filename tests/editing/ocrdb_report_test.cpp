// The import's report names at most ten glyphs or refused blocks of each kind, counts the rest, and shows a
// character as the user reads it.
#include "editing/ocrdb_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OcrdbReport, NamesTenGlyphsOfEachKindAndCountsTheRest) {
    OcrdbImport import;
    import.ocrdb = true;
    import.added = 12;
    for (std::uint8_t c = 'a'; c < 'a' + 12; ++c) {
        import.cut.push_back(c);
        import.sameColumns.push_back({static_cast<std::uint8_t>(c - 'a' + 'A'), c, false});
    }
    import.cut[0] = 0xe9;

    std::string expected =
        "Imported 12 glyphs from f into font group 0.\n12 glyphs keep only the columns before "
        "the first empty one, where a table map ends a glyph: '\xc3\xa9' (233)";
    for (char c = 'b'; c < 'a' + 10; ++c)
        expected += std::string(", '") + c + "' (" + std::to_string(c) + ")";
    expected += " and 2 more";
    for (char c = 'a'; c < 'a' + 10; ++c)
        expected += std::string("\n'") + static_cast<char>(c - 'a' + 'A') + "' (" +
                    std::to_string(c - 'a' + 'A') + ") was not imported: it has the columns of '" + c +
                    "' (" + std::to_string(c) + ")";
    expected += "\n2 more glyphs were not imported: each has the columns of a glyph of another character";
    EXPECT_EQ(OcrdbImportReport("f", import), expected);
}

// Each refused block is named by its line and its first line, up to ten for each reason.
TEST(OcrdbReport, NamesEachRefusedBlockByItsLineAndFirstLine) {
    OcrdbImport import;
    import.ocrdb = true;
    import.blankCharacter.push_back({37, "  32"});
    for (int i = 0; i < 11; ++i)
        import.refused.push_back({1 + 18 * i, i == 0 ? "\xe9 1" : "A 66"});
    std::string expected =
        "No glyph was imported from f into font group 0:\nthe block at line 1, \"\xc3\xa9 1\", "
        "was refused: the first line is not a character and its code";
    for (int i = 1; i < 10; ++i)
        expected += "\nthe block at line " + std::to_string(1 + 18 * i) +
                    ", \"A 66\", was refused: the first line is not a character and its code";
    expected +=
        "\n1 more block was refused: the first line is not a character and its code\nthe block at line "
        "37, \"  32\", was refused: a table map cannot keep a blank as a glyph's character";
    EXPECT_EQ(OcrdbImportReport("f", import), expected);
}

} // namespace
