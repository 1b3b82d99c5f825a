// A font's glyphs arranged for recognition: each glyph is found from the first column it must match, so
// a position of a text costs about one candidate check instead of a walk over the whole font. The results
// are exactly those of walking the font's slots in order (MatchGlyphExact, MatchGlyphFuzzy).
//
// The index holds copies of the glyphs: rebuild it after the font changes. The match tolerance is not part
// of it; callers pass the font's current one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/column_masks.h"
#include "model/font_table.h"

class GlyphIndex {
public:
    struct Entry {
        GlyphRecord glyph;
        std::int32_t slot;
        std::int32_t distanceColumns; // columns before the first empty one, as GlyphDistance walks them
        std::int32_t ink;             // set bits over those columns
        std::int32_t nextFirst;       // next entry (in slot order) with the same first column, -1 at the end
    };

    GlyphIndex() = default;
    explicit GlyphIndex(const FontTable& font) { Build(font); }

    // Takes every glyph that recognition can return (character above 32, ink in its first column, before
    // the slot that ends the font for the match), in slot order; free slots are skipped wherever they lie.
    void Build(const FontTable& font);

    // The entry that the exact match returns at masks[position], or null.
    const Entry* FindExact(const ColumnMasks& masks, int position) const;
    // The entry that the fuzzy match with this tolerance returns at masks[position], or null.
    const Entry* FindFuzzy(const ColumnMasks& masks, int position, double tolerance) const;
    // Exact when the tolerance is 0.0, fuzzy otherwise (also for negative and not-a-number tolerances).
    const Entry* FindAt(const ColumnMasks& masks, int position, double tolerance) const;

    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Bucket {
        std::uint32_t key; // 0 = empty bucket (no glyph has an empty key)
        std::int32_t head; // first entry with this key, in slot order
    };
    // A glyph the exact match may try: the number that most often rules it out, and what the full
    // comparison needs, its columns lying in exactColumns_ from `columns` on.
    struct ExactCandidate {
        // The second column shifted down by the base row, or a value above 32 bits for a glyph of fewer
        // than two columns, whose match does not look at a second column.
        std::uint64_t second;
        std::int32_t entry;
        std::int32_t columns;
        std::int32_t width; // columns compared: the glyph's width, at most 31
        std::int32_t base;  // base row
    };
    struct ExactRange {
        std::uint32_t key; // 0 = empty bucket
        std::int32_t begin, end;
    };

    int FindHead(const std::vector<Bucket>& buckets, std::uint32_t key) const;

    std::vector<Entry> entries_;
    // The exact match's candidates, grouped by their key (the first column shifted down by the base row)
    // and in slot order within a group, so one lookup gives a short run of neighbouring candidates.
    std::vector<ExactCandidate> exactCandidates_;
    std::vector<std::uint32_t> exactColumns_;
    std::vector<ExactRange> exactRanges_;
    std::vector<Bucket> firstBuckets_; // key: the first column as stored
    std::uint32_t bucketMask_ = 0;
};
