// Sample points of one hash group: pixel positions relative to the top-left of what is hashed.
// Compact (points 1..count) and free of duplicates.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/slot_index.h"

inline constexpr int kPointSlots = 256; // slot 0 never holds data; at most 255 points

struct PointRecord {
    std::int32_t x;
    std::int32_t y;
};

class PointList {
public:
    int Clear(); // zeroes the slots and the count; returns 0
    int Count() const { return static_cast<int>(count_); }
    bool IsUsed(int index) const;                         // 1 for 1..count
    PointRecord Get(int index) const;                     // slots 1..255 (zero beyond the count), else slot 0
    PointRecord Set(int index, const PointRecord& point); // count unchanged; only Add calls it
    int Find(const PointRecord& point) const;             // first index 1..count, 0 when absent
    int Add(const PointRecord& point); // index of an equal point, the new count, or 0 when full
    int RemoveAt(int index);           // last point fills the gap; 0 outside 1..count
    int Remove(const PointRecord& point);
    // Clears, then offers (x, y) for y = firstY, firstY + step, ... while y < endY, at most 256 times.
    // Returns the number of points offered, not stored.
    int FillColumn(std::int32_t x, std::int32_t firstY, std::int32_t step, std::int32_t endY);

private:
    static std::uint32_t HashOf(const PointRecord& point);

    PointRecord slots_[kPointSlots]{};
    std::uint32_t count_ = 0;
    // Points 1..count by the hash of their coordinates, so that Find and Add cost the same at any count.
    SlotChains<kPointSlots, 2 * kPointSlots> index_{};
};
static_assert(std::is_trivially_copyable_v<PointList>);
