// Regions: named rectangles of the captured window with the rule that turns their pixels into a text.
#pragma once

#include <cstdint>

#include "model/named_table.h"

inline constexpr int kTransformWidth = 4;
inline constexpr std::uint32_t kRegionSizeLock = 1u << 0;
inline constexpr std::uint32_t kRegionCaution = 1u << 2;

struct RegionRecord {
    char name[kNameWidth]; // empty = free slot
    std::int32_t left;     // frame pixels from the client area's top-left; right and bottom exclusive
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    std::uint32_t color; // pixel word: blue in the lowest byte, then green, red, alpha
    std::int32_t radius; // colour tolerance: 0 or more a maximum distance, negative a minimum distance
    char transform[kTransformWidth]; // "C", "I", "N", H or T with a group digit
    std::uint32_t flags;             // kRegionSizeLock, kRegionCaution; other bits are kept as they are
};
static_assert(sizeof(RegionRecord) == 64);

class RegionTable : public NamedTable<RegionRecord> {
public:
    // Slot i for editing in place, null for a bad slot.
    RegionRecord* RecordAt(int slot) { return Writable(slot); }

    // The filter of the bulk operations: true for a null or empty keyword or one beginning with '*', else
    // when the keyword occurs in the name (case-sensitive).
    static bool NameMatches(const char* name, const char* keyword);

    // Bulk operations over the used regions whose name matches the keyword, in slot order. Each returns the
    // number of regions changed and leaves the sorted flag alone (no name changes).
    int OffsetRegions(const char* keyword, std::int32_t dx, std::int32_t dy);
    int ResizeRegions(const char* keyword, std::int32_t width, std::int32_t height);
    int SetRegionsColor(const char* keyword, std::uint32_t color);
    int SetRegionsRadius(const char* keyword, std::int32_t radius);
    int SetRegionsLock(const char* keyword, std::uint32_t value);        // bit 0 of value into flags bit 0
    int SetRegionsCaution(const char* keyword, std::uint32_t value);     // bit 0 of value into flags bit 2
    int SetRegionsTransform(const char* keyword, const char* transform); // first 3 characters
    // Adds a copy named name + suffix of every matching region whose name lacks the suffix; returns how many
    // regions qualified, whether or not their copy could be stored.
    int DuplicateRegions(const char* keyword, const char* suffix);

    // The used region containing the point; of several the smallest, the lowest slot on equal areas; 0 none.
    int RegionAt(std::int32_t x, std::int32_t y) const;

private:
    // Applies `change` to every used region whose name matches, in slot order; returns how many. The
    // changes leave names alone, so the index stays as it is.
    template <class Change> int ForMatching(const char* keyword, Change change);
};
static_assert(std::is_trivially_copyable_v<RegionTable>);
