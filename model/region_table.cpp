/*
 * Bulk edits and a point lookup over the region table's used slots, filtered by a name keyword.
 * Each edit goes through ForMatching, which walks slots 1 to 255 in order and hands each matching
 * record to a lambda that writes it in place. DuplicateRegions instead builds renamed copies and
 * stores them through Add. Coordinate sums go through AddSaturated, so a shift near the 32-bit
 * limit sticks at the limit rather than wrapping.
 */
#include "model/region_table.h"

#include "model/rect.h"

#include <cstring>

namespace {

std::size_t NameLength(const char* name) {
    // Bounded by the field width, so a name filling all 32 bytes without a terminator is still
    // measured without reading past it.
    return strnlen(name, kNameWidth);
}

// Whether `part` occurs in the (at most 32-byte) name; the empty text occurs in every name.
bool NameContains(const char* name, const char* part) {
    const std::size_t nameLength = NameLength(name);
    const std::size_t partLength = std::strlen(part);
    if (partLength > nameLength) return false;
    // Tries each start where the whole part still fits: for name "east_1" and part "_1", starts 0
    // through 4. An empty part matches at start 0, even in an empty name.
    for (std::size_t at = 0; at + partLength <= nameLength; ++at)
        if (std::memcmp(name + at, part, partLength) == 0) return true;
    return false;
}

} // namespace

bool RegionTable::NameMatches(const char* name, const char* keyword) {
    // A leading '*' matches everything, whatever follows it.
    if (keyword == nullptr || keyword[0] == 0 || keyword[0] == '*') return true;
    return NameContains(name, keyword);
}

template <class Change> int RegionTable::ForMatching(const char* keyword, Change change) {
    int count = 0;
    // Slot 0 is the empty record and never holds a region.
    for (int i = 1; i < kTableSlots; ++i) {
        RegionRecord& region = slots_[i];
        // Free slots are skipped before the keyword is tested.
        if (region.name[0] == 0 || !NameMatches(region.name, keyword)) continue;
        change(region);
        ++count;
    }
    return count;
}

int RegionTable::OffsetRegions(const char* keyword, std::int32_t dx, std::int32_t dy) {
    return ForMatching(keyword, [&](RegionRecord& r) {
        // Each edge saturates on its own: left 2147483600 and right 2147483640 moved by dx 100
        // both become 2147483647, so the region turns empty.
        r.left = AddSaturated(r.left, dx);
        r.right = AddSaturated(r.right, dx);
        r.top = AddSaturated(r.top, dy);
        r.bottom = AddSaturated(r.bottom, dy);
    });
}

int RegionTable::ResizeRegions(const char* keyword, std::int32_t width, std::int32_t height) {
    return ForMatching(keyword, [&](RegionRecord& r) {
        // A negative width or height leaves right below left, an inverted rectangle that RegionAt
        // never matches.
        r.right = AddSaturated(r.left, width);
        r.bottom = AddSaturated(r.top, height);
    });
}

int RegionTable::SetRegionsColor(const char* keyword, std::uint32_t color) {
    return ForMatching(keyword, [&](RegionRecord& r) { r.color = color; });
}

int RegionTable::SetRegionsRadius(const char* keyword, std::int32_t radius) {
    return ForMatching(keyword, [&](RegionRecord& r) { r.radius = radius; });
}

int RegionTable::SetRegionsLock(const char* keyword, std::uint32_t value) {
    // Value 2 clears the lock, since only its bit 0, here 0, is copied.
    return ForMatching(keyword,
                       [&](RegionRecord& r) { r.flags = (r.flags & ~kRegionSizeLock) | (value & 1u); });
}

int RegionTable::SetRegionsCaution(const char* keyword, std::uint32_t value) {
    // Bit 0 of value moves to bit 2, so value 1 or 3 sets flags bit 4 on.
    return ForMatching(keyword,
                       [&](RegionRecord& r) { r.flags = (r.flags & ~kRegionCaution) | ((value & 1u) << 2); });
}

int RegionTable::SetRegionsTransform(const char* keyword, const char* transform) {
    return ForMatching(keyword,
                       [&](RegionRecord& r) { SafeStrCopy(r.transform, transform, kTransformWidth); });
}

int RegionTable::DuplicateRegions(const char* keyword, const char* suffix) {
    // With an empty suffix, NameContains is true for every name, so every region is skipped and
    // the count is 0.
    if (suffix == nullptr) suffix = "";
    const std::size_t suffixLength = std::strlen(suffix);
    int count = 0;
    // Copies land in free slots and are visited when their slot comes later; their suffix keeps them out.
    for (int i = 1; i < kTableSlots; ++i) {
        const RegionRecord& region = slots_[i];
        // A name already holding the suffix is skipped, so copies placed in later slots are not
        // copied again.
        if (region.name[0] == 0 || NameContains(region.name, suffix) || !NameMatches(region.name, keyword))
            continue;
        // Counted before the length check, so regions whose copy cannot be built still count.
        ++count;
        const std::size_t nameLength = NameLength(region.name);
        // The new name needs room for its terminator in 32 bytes: a 28-character name plus a
        // 4-character suffix makes 32 and is skipped.
        if (nameLength + suffixLength > kNameWidth - 1) continue;
        // The copy keeps the coordinates, colour, radius, transform and flags of the original.
        RegionRecord copy = region;
        std::memcpy(copy.name + nameLength, suffix, suffixLength);
        copy.name[nameLength + suffixLength] = 0;
        Add(copy);
    }
    return count;
}

int RegionTable::RegionAt(std::int32_t x, std::int32_t y) const {
    int best = 0;
    std::uint64_t bestArea = 0;
    for (int i = 1; i < kTableSlots; ++i) {
        const RegionRecord& r = slots_[i];
        // Right and bottom are exclusive; an empty or inverted rectangle never contains the point.
        if (r.name[0] == 0 || x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        // Both sides are positive here and each fits 32 bits, so the product fits 64 unsigned bits.
        const std::uint64_t area = static_cast<std::uint64_t>(std::int64_t{r.right} - r.left) *
                                   static_cast<std::uint64_t>(std::int64_t{r.bottom} - r.top);
        // Strict less-than keeps the lower slot on equal areas. A point inside slot 3 (area 100)
        // and slot 7 (area 40) gives 7.
        if (best == 0 || area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}
