#include "engine/glyph_match.h"

#include <bit>

bool GlyphFitsExactly(const GlyphRecord& glyph, const ColumnMasks& masks, int position) {
    const std::uint32_t first = masks[position];
    if (first == 0) return false;
    const int lowest = std::countr_zero(first);
    const int base = glyph.baseRow;
    // Text may stand higher in the region than where its glyphs were collected, never lower.
    if (lowest < base) return false;
    if ((first >> lowest) != (glyph.columns[0] >> base)) return false;
    const int shift = lowest - base;
    const std::uint32_t below = (1u << shift) - 1u;
    const int width = glyph.width < kGlyphColumns ? glyph.width : kGlyphColumns;
    for (int j = 0; j < width; ++j) {
        const std::uint32_t mask = masks[position + j]; // the padding keeps this inside the array
        if ((mask & below) != 0 || (mask >> shift) != glyph.columns[j]) return false;
    }
    return true;
}

GlyphRecord FuzzyProbe(const ColumnMasks& masks, int position) {
    GlyphRecord probe{};
    for (int j = 0; j < kGlyphColumns && masks[position + j] != 0; ++j)
        probe.columns[j] = masks[position + j];
    // The whole run counts for the alignment, even when it holds several characters.
    probe.AlignToBottom();
    return probe;
}
