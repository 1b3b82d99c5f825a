#include "engine/glyph_index.h"

#include <algorithm>
#include <bit>

#include "engine/glyph_match.h"

namespace {

// The second column of a glyph whose exact match looks at its first column only.
constexpr std::uint64_t kAnySecond = std::uint64_t{1} << 32;

std::uint32_t Spread(std::uint32_t key) {
    return key * 0x9E3779B1u;
}

// Where `key` lives in an open-addressed table, or the empty bucket where it would go.
template <class Bucket>
std::size_t Probe(const std::vector<Bucket>& buckets, std::uint32_t mask, std::uint32_t key) {
    std::size_t at = Spread(key) & mask;
    while (buckets[at].key != 0 && buckets[at].key != key)
        at = (at + 1) & mask;
    return at;
}

} // namespace

void GlyphIndex::Build(const FontTable& font) {
    // Free slots are passed over; the first glyph for a character of 1 to 32 ends the font for both
    // matches, and the first used glyph without ink in its first column ends it for the exact match.
    // A sorted font holds its used glyphs before its free slots, and every store unsorts it, so there the
    // walk ends at the first free slot instead of visiting all 1023.
    const bool packed = font.IsSorted();
    int exactEnd = kFontSlots;
    entries_.clear();
    entries_.reserve(64);
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const GlyphRecord& glyph = font.Slot(slot);
        if (glyph.character == 0) {
            if (packed) break;
            continue;
        }
        if (glyph.character < kFirstPrintableGlyph) break;
        if (glyph.columns[0] == 0) {
            if (exactEnd > slot) exactEnd = slot;
            continue;
        }
        Entry entry{glyph, slot, 0, 0, -1};
        while (entry.distanceColumns < kGlyphColumns && glyph.columns[entry.distanceColumns] != 0) {
            entry.ink += std::popcount(glyph.columns[entry.distanceColumns]);
            ++entry.distanceColumns;
        }
        entries_.push_back(entry);
    }

    std::size_t size = 16;
    while (size < 2 * entries_.size())
        size *= 2;
    bucketMask_ = static_cast<std::uint32_t>(size - 1);

    // Exact candidates: every entry before the end of the exact match, grouped by key in slot order.
    struct Keyed {
        std::uint32_t key;
        std::int32_t entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const GlyphRecord& glyph = entries_[i].glyph;
        // A key of 0 can never equal an input's first column shifted down to its lowest ink, which is odd.
        const std::uint32_t key = glyph.baseRow < 32 ? glyph.columns[0] >> glyph.baseRow : 0;
        if (key != 0 && entries_[i].slot < exactEnd) keyed.push_back({key, static_cast<std::int32_t>(i)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    exactCandidates_.clear();
    exactCandidates_.reserve(keyed.size());
    exactColumns_.clear();
    exactRanges_.assign(size, ExactRange{0, 0, 0});
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const GlyphRecord& glyph = entries_[keyed[i].entry].glyph;
        // The exact match compares as many columns as the glyph's width says.
        const int width = glyph.width < kGlyphColumns ? glyph.width : kGlyphColumns;
        const std::uint64_t second = width >= 2 ? glyph.columns[1] >> glyph.baseRow : kAnySecond;
        const auto columns = static_cast<std::int32_t>(exactColumns_.size());
        exactCandidates_.push_back({second, keyed[i].entry, columns, width, glyph.baseRow});
        exactColumns_.insert(exactColumns_.end(), glyph.columns, glyph.columns + width);
        ExactRange& range = exactRanges_[Probe(exactRanges_, bucketMask_, keyed[i].key)];
        const auto at = static_cast<std::int32_t>(i);
        if (range.key == 0) range = {keyed[i].key, at, at};
        range.end = at + 1;
    }

    // Fuzzy chains by the first column; prepending from the last entry leaves every chain in slot order.
    firstBuckets_.assign(size, Bucket{0, -1});
    for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
        Entry& entry = entries_[i];
        const std::uint32_t first = entry.glyph.columns[0];
        Bucket& bucket = firstBuckets_[Probe(firstBuckets_, bucketMask_, first)];
        bucket.key = first;
        entry.nextFirst = bucket.head;
        bucket.head = i;
    }
}

int GlyphIndex::FindHead(const std::vector<Bucket>& buckets, std::uint32_t key) const {
    if (buckets.empty()) return -1;
    return buckets[Probe(buckets, bucketMask_, key)].head;
}

const GlyphIndex::Entry* GlyphIndex::FindExact(const ColumnMasks& masks, int position) const {
    if (position < 0 || position >= kMaskColumns || exactRanges_.empty()) return nullptr;
    const std::uint32_t first = masks[position];
    if (first == 0) return nullptr;
    const int lowest = std::countr_zero(first);
    // A glyph of two or more columns fits only where the second mask, brought down as far as the first,
    // equals the glyph's second column brought down to its base row, so most glyphs that share the first
    // column are passed over without a full comparison. The padding keeps masks[position + 1] inside.
    const std::uint32_t second = masks[position + 1] >> lowest;
    const ExactRange& range = exactRanges_[Probe(exactRanges_, bucketMask_, first >> lowest)];
    for (int i = range.begin; i < range.end; ++i) {
        const ExactCandidate& candidate = exactCandidates_[i];
        if (candidate.second != kAnySecond && candidate.second != second) continue;
        // GlyphFitsExactly, on the candidate's own copy of its columns. The first column's shape is the
        // key; what is left is the shift (text may stand higher than the glyph, never lower) and every
        // column, with no ink below the shift.
        if (lowest < candidate.base) continue;
        const int shift = lowest - candidate.base;
        const std::uint32_t below = (1u << shift) - 1u;
        const std::uint32_t* columns = exactColumns_.data() + candidate.columns;
        std::uint32_t differ = 0;
        for (int j = 0; j < candidate.width; ++j) {
            const std::uint32_t mask = masks[position + j]; // the padding keeps this inside the array
            differ |= (mask & below) | ((mask >> shift) ^ columns[j]);
        }
        if (differ == 0) return &entries_[candidate.entry];
    }
    return nullptr;
}

const GlyphIndex::Entry* GlyphIndex::FindFuzzy(const ColumnMasks& masks, int position,
                                               double tolerance) const {
    if (position < 0 || position >= kMaskColumns) return nullptr;
    const GlyphRecord probe = FuzzyProbe(masks, position);

    // A perfect fit (distance 0) is taken at once, so the first one in slot order is the answer; its first
    // column equals the probe's.
    if (probe.columns[0] != 0) {
        for (int i = FindHead(firstBuckets_, probe.columns[0]); i >= 0; i = entries_[i].nextFirst) {
            const Entry& entry = entries_[i];
            bool same = true;
            for (int j = 1; j < entry.distanceColumns && same; ++j)
                same = probe.columns[j] == entry.glyph.columns[j];
            if (same) return &entry;
        }
    }

    int probeInk[kGlyphColumns + 1] = {};
    for (int j = 0; j < kGlyphColumns; ++j)
        probeInk[j + 1] = probeInk[j] + std::popcount(probe.columns[j]);

    double best = 1.0;
    const Entry* bestEntry = nullptr;
    for (const Entry& entry : entries_) {
        // The differing bits are at least the difference of the ink counts, which bounds the distance from
        // below; a glyph whose bound cannot beat the best so far is not measured.
        const int a = probeInk[entry.distanceColumns];
        const int b = entry.ink;
        const int larger = a > b ? a : b;
        if (larger > 0 && static_cast<double>(a > b ? a - b : b - a) / larger >= best) continue;
        const double distance = GlyphDistance(probe, entry.glyph);
        if (distance < best) {
            best = distance;
            bestEntry = &entry;
            if (distance <= 0.0) return &entry;
        }
    }
    return best < tolerance ? bestEntry : nullptr;
}

const GlyphIndex::Entry* GlyphIndex::FindAt(const ColumnMasks& masks, int position, double tolerance) const {
    return tolerance == 0.0 ? FindExact(masks, position) : FindFuzzy(masks, position, tolerance);
}
