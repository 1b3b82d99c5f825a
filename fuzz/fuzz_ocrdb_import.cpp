// Fuzz target: any bytes as an ocrdb file. The import stays inside its input and stores only glyphs whose
// character is a printable byte or a blank, in normal form, as many as it says it added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/ocrdb_import.h"

namespace {

FontTable font;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<char> text(data, data + size);
    font.Clear();
    const OcrdbImport import = ImportOcrdbText(font, text.data(), text.size());
    int stored = 0;
    for (int i = 1; i < kFontSlots; ++i) {
        const GlyphRecord& glyph = font.Slot(i);
        if (glyph.character == 0) continue;
        if (glyph.character < 0x20 || glyph.columns[0] == 0 || glyph.columns[kGlyphColumns - 1] != 0)
            std::abort();
        ++stored;
    }
    // What the import says it added is what the table holds.
    if (stored != import.added || (!import.ocrdb && stored != 0)) std::abort();
    return 0;
}
