// Fuzz target: any bytes as an ocrdb file. The import stays inside its input and stores only glyphs whose
// character is a printable byte, in normal form and without an empty column inside, as many as it says it
// added, and names refused blocks by lines of the file; the table map it imported into is read back from its
// written text with the same glyphs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/ocrdb_import.h"
#include "model/table_map.h"
#include "tests/support/table_difference.h"

namespace {

TableMap map;
TableMap back;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<char> text(data, data + size);
    FontTable& font = map.fonts[0];
    font.Clear();
    const OcrdbImport import = ImportOcrdbText(font, text.data(), text.size());
    int stored = 0;
    for (int i = 1; i < kFontSlots; ++i) {
        const GlyphRecord& glyph = font.Slot(i);
        if (glyph.character == 0) continue;
        if (glyph.character <= 0x20 || glyph.columns[0] == 0) std::abort();
        for (int column = glyph.width; column < kGlyphColumns; ++column)
            if (glyph.columns[column] != 0) std::abort();
        ++stored;
    }
    // What the import says it added is what the table holds.
    if (stored != import.added || (!import.ocrdb && stored != 0)) std::abort();
    if (import.cut.size() > static_cast<std::size_t>(import.added)) std::abort();
    // Refused blocks are named by lines of the file, in their order (a long line may hold whole blocks), and
    // by at most a slot of their first line.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (const auto* refused : {&import.refused, &import.blankCharacter}) {
        int previous = 1;
        for (const OcrdbRefusedBlock& block : *refused) {
            if (block.line < previous || block.line > lines) std::abort();
            if (block.firstLine.size() >= static_cast<std::size_t>(kOcrdbLineWidth)) std::abort();
            previous = block.line;
        }
    }
    if (!LostByReadBack(map, back).empty()) std::abort();
    return 0;
}
