#include "editing/ocrdb_report.h"

#include "editing/ui_text.h"
#include "model/font_table.h"

#include <vector>

std::string OcrdbImportReport(const std::string& path, const OcrdbImport& import) {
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
    if (import.blank > 0) notes.push_back(Counted(import.blank, "block has", "blocks have") + " no ink");
    if (import.refused > 0)
        notes.push_back(Counted(import.refused, "block was", "blocks were") +
                        " refused: the first line is not a character and its code");
    if (import.linesLeft > 0)
        notes.push_back("the last " + Counted(import.linesLeft, "line makes", "lines make") +
                        " no whole block");

    std::string report = import.added > 0 ? "Imported " + Counted(import.added, "glyph", "glyphs") +
                                                " from " + path + " into font group 0."
                                          : "No glyph was imported from " + path + " into font group 0:";
    for (const std::string& note : notes)
        report += "\n" + note;
    return report;
}
