/*
 * Walks a font's slots for the exact and the fuzzy glyph match, and reads text through a
 * GlyphIndex. MatchGlyphAt picks the match by the font's tolerance. RecognizeText skips empty
 * masks, measures each run of non-empty masks and hands it to RecognizeRun, which asks the index
 * at each column and moves on by the found glyph's width or by one. The FontTable overload builds
 * a fresh index on every call.
 */
#include "engine/glyph_recognition.h"

#include "engine/glyph_match.h"

namespace {

bool InRow(int position) {
    return position >= 0 && position < kMaskColumns;
}

} // namespace

int MatchGlyphExact(const FontTable& font, const ColumnMasks& masks, int position) {
    if (!InRow(position) || masks[position] == 0) return 0;
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const GlyphRecord& glyph = font.Slot(slot);
        if (glyph.character == 0) continue; // a free slot
        // Unlike the fuzzy walk, this one also stops at a used glyph with no ink in its first
        // column.
        if (glyph.character < kFirstPrintableGlyph || glyph.columns[0] == 0) return 0;
        if (GlyphFitsExactly(glyph, masks, position)) return slot;
    }
    return 0;
}

int MatchGlyphFuzzy(const FontTable& font, const ColumnMasks& masks, int position) {
    if (!InRow(position)) return 0;
    const GlyphRecord probe = FuzzyProbe(masks, position);
    // Starting at 1.0 records a glyph only when its distance is below 1.0, and bestSlot stays 0
    // when none is.
    double best = 1.0;
    int bestSlot = 0;
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const GlyphRecord& glyph = font.Slot(slot);
        if (glyph.character == 0) continue; // a free slot
        if (glyph.character < kFirstPrintableGlyph) break;
        const double distance = GlyphDistance(probe, glyph);
        if (distance < best) {
            best = distance;
            bestSlot = slot;
            if (distance <= 0.0) return slot;
        }
    }
    // The comparison is strict: with a best distance of 0.2, a tolerance of 0.2 gives 0 and a
    // tolerance of 0.25 gives the slot.
    return best < font.Tolerance() ? bestSlot : 0;
}

int MatchGlyphAt(const FontTable& font, const ColumnMasks& masks, int position) {
    return font.Tolerance() == 0.0 ? MatchGlyphExact(font, masks, position)
                                   : MatchGlyphFuzzy(font, masks, position);
}

int RecognizeRun(const GlyphIndex& index, double tolerance, const ColumnMasks& masks, int position,
                 int length, char* out, int maximum) {
    int offset = 0;
    int written = 0;
    while (offset < length && written < maximum) {
        const GlyphIndex::Entry* entry = index.FindAt(masks, position + offset, tolerance);
        if (entry != nullptr) {
            out[written++] = static_cast<char>(entry->glyph.character);
            // Moving on by the width means a glyph cannot also be matched inside the columns of
            // the one just read.
            offset += entry->glyph.width;
        } else {
            ++offset;
        }
    }
    return written;
}

int RecognizeText(const GlyphIndex& index, double tolerance, const ColumnMasks& masks,
                  char (&text)[kMaxTextLength + 1], int columns) {
    // A negative count gives 0, so the loop never runs and the text is empty.
    const int end = columns < 0 ? 0 : columns < kMaskColumns ? columns : kMaskColumns;
    int length = 0;
    int position = 0;
    while (length < kMaxTextLength && position < end) {
        while (position < end && masks[position] == 0)
            ++position;
        if (position >= end) break;
        int run = 0;
        // The run is measured up to kMaskColumns, not end, so a run that starts before end is read
        // whole.
        while (position + run < kMaskColumns && masks[position + run] != 0)
            ++run;
        // The remaining room caps the run, so the text stays within 31 characters and the
        // terminator still fits.
        length +=
            RecognizeRun(index, tolerance, masks, position, run, text + length, kMaxTextLength - length);
        position += run;
    }
    text[length] = 0;
    return length;
}

int RecognizeText(const FontTable& font, const ColumnMasks& masks, char (&text)[kMaxTextLength + 1]) {
    const GlyphIndex index(font);
    return RecognizeText(index, font.Tolerance(), masks, text);
}
