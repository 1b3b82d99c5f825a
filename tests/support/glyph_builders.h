// Glyph records from their character and columns, for the tests that fill font groups.
#pragma once

#include "model/font_table.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// Columns left to right, bit 0 the bottom row; the columns left out are 0. Width and base row are left
// to FontTable::Set and FontTable::Add.
inline GlyphRecord MakeGlyph(unsigned char character, std::initializer_list<std::uint32_t> columns) {
    GlyphRecord glyph{};
    glyph.character = character;
    std::copy_n(columns.begin(), std::min<std::size_t>(columns.size(), kGlyphColumns - 1), glyph.columns);
    return glyph;
}
