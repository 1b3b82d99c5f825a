// What the exact and the fuzzy glyph match share, both in the walks over a font's slots (glyph_recognition)
// and in the index that gives their results faster (glyph_index).
#pragma once

#include "engine/column_masks.h"
#include "model/font_table.h"

// A glyph for a character of 1 to 32 ends the font for both matches.
inline constexpr int kFirstPrintableGlyph = 33;

// Whether the glyph fits at masks[position] (0..255): the input is aligned on the lowest ink row s of that
// mask; a glyph with base row b fits when s >= b and each of its columns equals the mask shifted down by
// s - b, with no ink below that shift.
bool GlyphFitsExactly(const GlyphRecord& glyph, const ColumnMasks& masks, int position);
// The run of non-empty masks from `position` (0..255, at most 31 columns), aligned to the bottom: what the
// fuzzy match measures every glyph against.
GlyphRecord FuzzyProbe(const ColumnMasks& masks, int position);
