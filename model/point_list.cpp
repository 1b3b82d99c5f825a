/*
 * Keeps up to 255 distinct points compact in slots 1..count, slot 0 only ever zero, with a hash
 * index over the used slots. Each index entry is filed under its point's hash, so a changed slot
 * is erased from the index before it changes and inserted again after.
 */
#include "model/point_list.h"

#include <cstring>
#include <limits>

namespace {

bool IsSlot(int index) {
    return index >= 1 && index < kPointSlots;
}

} // namespace

std::uint32_t PointList::HashOf(const PointRecord& point) {
    return MixHash(static_cast<std::uint32_t>(point.x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(point.y));
}

int PointList::Clear() {
    std::memset(static_cast<void*>(slots_), 0, sizeof slots_);
    count_ = 0;
    index_.Reset();
    return 0;
}

bool PointList::IsUsed(int index) const {
    return index >= 1 && index <= Count();
}

PointRecord PointList::Get(int index) const {
    return IsSlot(index) ? slots_[index] : slots_[0];
}

PointRecord PointList::Set(int index, const PointRecord& point) {
    if (!IsSlot(index)) return slots_[0];
    // Only the points 1..count are indexed.
    const bool listed = IsUsed(index);
    if (listed) index_.Erase(index, HashOf(slots_[index]));
    slots_[index] = point;
    if (listed) index_.Insert(index, HashOf(point));
    return point;
}

int PointList::Find(const PointRecord& point) const {
    return index_.Lowest(HashOf(point),
                         [&](int i) { return slots_[i].x == point.x && slots_[i].y == point.y; });
}

int PointList::Add(const PointRecord& point) {
    // A duplicate gives back the index it already has, so Add never stores the same x and y twice.
    if (const int found = Find(point); found != 0) return found;
    if (Count() >= kPointSlots - 1) return 0;
    ++count_;
    slots_[Count()] = point;
    index_.Insert(Count(), HashOf(point));
    return Count();
}

int PointList::RemoveAt(int index) {
    if (!IsUsed(index)) return 0;
    const int last = Count();
    index_.Erase(index, HashOf(slots_[index]));
    if (index != last) {
        // With count 5, removing 2 moves slot 5 into slot 2, refiles it under 2 and zeroes slot 5,
        // so count becomes 4.
        index_.Erase(last, HashOf(slots_[last]));
        slots_[index] = slots_[last];
        index_.Insert(index, HashOf(slots_[index]));
    }
    slots_[last] = PointRecord{};
    --count_;
    return index;
}

int PointList::Remove(const PointRecord& point) {
    return RemoveAt(Find(point));
}

int PointList::FillColumn(std::int32_t x, std::int32_t firstY, std::int32_t step, std::int32_t endY) {
    Clear();
    // 64 bits, so that no step wraps y around; a y that no point can hold ends the column.
    std::int64_t y = firstY;
    int offered = 0;
    // A step of 0 still ends after 256 offers and stores one point; firstY 0, step 10, endY 35
    // offers 0, 10, 20, 30 and returns 4.
    while (offered < kPointSlots && y < endY && y >= std::numeric_limits<std::int32_t>::min()) {
        Add(PointRecord{x, static_cast<std::int32_t>(y)});
        y += step;
        ++offered;
    }
    return offered;
}
