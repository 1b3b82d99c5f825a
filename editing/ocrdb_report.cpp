/*
 * Builds the message shown after an OCRDB import from the importer's counts and lists. It starts
 * with a headline of glyphs added, then gives one note per kind of block that added nothing or
 * less than it held. Glyphs and blocks named one by one stop at ten of a kind, and the rest are
 * counted.
 */
#include "editing/ocrdb_report.h"

#include "editing/ui_text.h"
#include "model/font_table.h"

#include <vector>

namespace {

// The most glyphs or blocks of one kind named one by one; the rest are counted.
constexpr std::size_t kNamedOfAKind = 10;

// '"' (34): the character as the user sees it and its code.
std::string GlyphName(std::uint8_t character) {
    // The character goes through Latin-1 to UTF-8, so codes above 127 read as the user sees them.
    return "'" + Latin1ToUtf8(std::string(1, static_cast<char>(character))) + "' (" +
           std::to_string(character) + ")";
}

std::string SameColumnsNote(const OcrdbSameColumns& same) {
    // cut tells that the glyph matched another only after being trimmed at its first empty column.
    return GlyphName(same.character) +
           " was not imported: " + (same.cut ? "up to its first empty column it has" : "it has") +
           " the columns of " + GlyphName(same.holder);
}

// "the block at line 19, "A 66", was refused: REASON", for the first blocks; the rest are counted.
void AddRefusedBlocks(std::vector<std::string>& notes, const std::vector<OcrdbRefusedBlock>& blocks,
                      const std::string& reason) {
    // At most kNamedOfAKind blocks are named. With 13 refused blocks, 10 are named and "3 more
    // blocks were refused" follows.
    for (std::size_t i = 0; i < blocks.size() && i < kNamedOfAKind; ++i)
        notes.push_back("the block at line " + std::to_string(blocks[i].line) + ", \"" +
                        Latin1ToUtf8(blocks[i].firstLine) + "\", was refused: " + reason);
    if (blocks.size() > kNamedOfAKind)
        notes.push_back(
            Counted(static_cast<int>(blocks.size() - kNamedOfAKind), "more block was", "more blocks were") +
            " refused: " + reason);
}

} // namespace

std::string OcrdbImportReport(const std::string& path, const OcrdbImport& import) {
    // A file that was not read as ocrdb gets this single line and none of the notes.
    if (!import.ocrdb)
        return "No glyph was imported: " + path +
               " is not an ocrdb file (blocks of 18 lines: a character and its code, 16 rows of 15 columns, "
               "a "
               "separator line).";
    std::vector<std::string> notes;
    if (import.present > 0)
        notes.push_back(Counted(import.present, "glyph was", "glyphs were") + " there already");
    if (import.full > 0)
        notes.push_back(Counted(import.full, "glyph", "glyphs") + " found the group full (" +
                        std::to_string(kFontSlots - 1) + " glyphs)");
    if (!import.cut.empty()) {
        std::string note = Counted(static_cast<int>(import.cut.size()), "glyph keeps", "glyphs keep") +
                           " only the columns before the first empty one, where a table map ends a glyph:";
        for (std::size_t i = 0; i < import.cut.size() && i < kNamedOfAKind; ++i)
            note += (i == 0 ? " " : ", ") + GlyphName(import.cut[i]);
        if (import.cut.size() > kNamedOfAKind)
            note += " and " + std::to_string(import.cut.size() - kNamedOfAKind) + " more";
        notes.push_back(note);
    }
    for (std::size_t i = 0; i < import.sameColumns.size() && i < kNamedOfAKind; ++i)
        notes.push_back(SameColumnsNote(import.sameColumns[i]));
    if (import.sameColumns.size() > kNamedOfAKind)
        notes.push_back(Counted(static_cast<int>(import.sameColumns.size() - kNamedOfAKind), "more glyph was",
                                "more glyphs were") +
                        " not imported: each has the columns of a glyph of another character");
    if (import.blank > 0) notes.push_back(Counted(import.blank, "block has", "blocks have") + " no ink");
    AddRefusedBlocks(notes, import.refused, "the first line is not a character and its code");
    AddRefusedBlocks(notes, import.blankCharacter, "a table map cannot keep a blank as a glyph's character");
    // Lines after the last whole block are counted here, not refused as a block.
    if (import.linesLeft > 0)
        notes.push_back("the last " + Counted(import.linesLeft, "line makes", "lines make") +
                        " no whole block");

    // With nothing added, the headline ends in ':' so the notes read as its reasons. With glyphs
    // added, it ends in '.' and the notes follow as extra lines.
    std::string report = import.added > 0 ? "Imported " + Counted(import.added, "glyph", "glyphs") +
                                                " from " + path + " into font group 0."
                                          : "No glyph was imported from " + path + " into font group 0:";
    for (const std::string& note : notes)
        report += "\n" + note;
    return report;
}
