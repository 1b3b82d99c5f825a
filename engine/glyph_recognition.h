// Reading text from ink column masks with the glyphs of a font: the exact and the fuzzy glyph match, runs
// of columns, and the walk over a row of 256 masks that yields a text of at most 31 characters.
//
// Glyphs are tried in slot order and the first that fits wins, so with a font sorted widest first a glyph
// is preferred to a narrower one that equals its first columns. Free slots (character 0) are skipped
// wherever they lie, so erasing a glyph leaves the glyphs after it in use. A glyph for a space or a control
// character (1 to 32) ends the font for both matches, and one without ink in its first column ends it for
// the exact match; so a font sorted with its free slots last, as every load leaves it, reads the same as if
// the walk stopped at the first free slot.
#pragma once

#include <cstdint>

#include "engine/column_masks.h"
#include "engine/glyph_index.h"
#include "model/font_table.h"

inline constexpr int kMaxTextLength = 31;

// The straightforward walks over the font's slots; GlyphIndex gives the same results faster.
// Exact: the input is aligned on the lowest ink row s of masks[position]; a glyph with base row b fits when
// s >= b and each of its columns equals the mask shifted down by s - b, with no ink below that shift.
int MatchGlyphExact(const FontTable& font, const ColumnMasks& masks, int position);
// Fuzzy: the lowest GlyphDistance to the run of non-empty masks from `position` (at most 31, aligned to
// the bottom), the lower slot on a tie, taken when below the font's tolerance; a perfect fit is always taken.
int MatchGlyphFuzzy(const FontTable& font, const ColumnMasks& masks, int position);
// Exact when the font's tolerance is 0.0, fuzzy for any other value.
int MatchGlyphAt(const FontTable& font, const ColumnMasks& masks, int position);

// Reads the run of `length` masks from `position`: where a glyph matches, its character is written and the
// walk moves on by its width, elsewhere by one column. Writes at most `maximum` characters (no terminator)
// and returns how many.
int RecognizeRun(const GlyphIndex& index, double tolerance, const ColumnMasks& masks, int position,
                 int length, char* out, int maximum);

// Reads the runs of non-empty masks from left to right and joins their characters (gaps give nothing),
// stopping at 31 characters. Writes the terminated text and returns its length. When the caller knows that
// every mask from `columns` on is 0, the walk ends there instead of passing over them.
int RecognizeText(const GlyphIndex& index, double tolerance, const ColumnMasks& masks,
                  char (&text)[kMaxTextLength + 1], int columns = kMaskColumns);
// The same with an index built for this call and the font's tolerance.
int RecognizeText(const FontTable& font, const ColumnMasks& masks, char (&text)[kMaxTextLength + 1]);
