// The import's report names at most ten glyphs of each kind, counts the rest, and shows a character as the
// user reads it.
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

} // namespace
