/*
 * Stores 32-bit hash values in slots 1 to 255, at most one slot per value, and finds them either
 * exactly or by colour distance. An exact lookup uses the base index when it can answer, else
 * bisection while the sorted flag is set, else a linear scan. A nearest lookup always scans. Sort
 * puts the values in descending order with the free slots last. SearchSorted, the early stop in
 * FindNearest and CountDuplicates all rely on that layout.
 */
#include "model/hash_value_table.h"

#include <climits>

#include "model/color.h"

int HashValueTable::CompareValues(const HashValueRecord& a, const HashValueRecord& b) {
    // A free slot sorts after any used one, and two free slots compare equal.
    if (a.name[0] == 0) return b.name[0] != 0 ? 1 : 0;
    if (b.name[0] == 0) return -1;
    if (a.value == b.value) return 0;
    // A greater value comes first: for a = 0x20 and b = 0x10 the result is -1, so a goes before b.
    return a.value > b.value ? -1 : 1;
}

int HashValueTable::Sort() {
    if (sorted_) return 0;
    SortSlots([](const HashValueRecord& a, const HashValueRecord& b) { return CompareValues(a, b) < 0; });
    sorted_ = 1;
    return 0;
}

int HashValueTable::SearchSorted(std::uint32_t value) const {
    HashValueRecord key{};
    // The key must count as used. A free key would compare after every used slot, and the
    // bisection would run past them all.
    key.name[0] = 1; // counts as used
    key.value = value;
    // First slot that does not come before the key in sorted order.
    int low = 1, high = kTableSlots;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        // Only used slots with a greater value come before the key, so both the free slots and the
        // smaller values fall on the high side.
        if (CompareValues(slots_[mid], key) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    // low may land on a smaller value or a free slot, so the value and the used mark are checked
    // again.
    if (low < kTableSlots && slots_[low].name[0] != 0 && slots_[low].value == value) return low;
    return 0;
}

int HashValueTable::FindExact(std::uint32_t value) const {
    // The index is probed with MixHash of the value, the same hash HashValueKey gives each stored
    // record. Each candidate slot is then checked for the exact value.
    if (IndexAnswers())
        return FindIndexed(MixHash(value), [&](int slot) { return slots_[slot].value == value; });
    if (sorted_) return SearchSorted(value);
    for (int i = 1; i < kTableSlots; ++i)
        if (slots_[i].name[0] != 0 && slots_[i].value == value) return i;
    return 0;
}

int HashValueTable::FindNearest(std::uint32_t value, std::int32_t tolerance) const {
    int bestSlot = 0;
    std::int32_t best = INT32_MAX;
    for (int i = 1; i < kTableSlots; ++i) {
        if (slots_[i].name[0] == 0) {
            // A sorted table holds its used entries before its free slots, and only stores unsort it.
            if (sorted_) break;
            continue;
        }
        const std::int32_t d = ColorDistanceSquared(value, slots_[i].value);
        if (d < best) {
            best = d;
            bestSlot = i;
            if (d == 0) break; // nothing later can be strictly nearer
        }
    }
    // 64 bits: the square of a tolerance above 46340 does not fit 32.
    const std::int64_t limit = static_cast<std::int64_t>(tolerance) * tolerance;
    // With no used slot, bestSlot stays 0 and nothing is found. For tolerance 3 the limit is 9: a
    // distance of 9 is accepted and 10 is refused. A negative tolerance squares to the same limit.
    return bestSlot != 0 && best <= limit ? bestSlot : 0;
}

int HashValueTable::Find(std::uint32_t value, std::int32_t tolerance) const {
    return tolerance == 0 ? FindExact(value) : FindNearest(value, tolerance);
}

int HashValueTable::Add(const HashValueRecord& record) {
    // A value already stored is refused even when it comes with a different name.
    if (Find(record.value, 0) != 0) return 0;
    const int slot = FirstFree();
    if (slot == 0) return 0;
    Set(slot, record);
    return slot;
}

namespace {

using PairFinder = double (*)(const std::uint32_t*, int, int*, int*);

double ExtremePair(const HashValueRecord* slots, HashValueRecord* first, HashValueRecord* second,
                   PairFinder finder) {
    // These arrays pack the used entries together: entry k has values[k] and comes from slot
    // slotOf[k].
    std::uint32_t values[kTableSlots];
    int slotOf[kTableSlots];
    int count = 0;
    for (int i = 1; i < kTableSlots; ++i) {
        if (slots[i].name[0] == 0) continue;
        values[count] = slots[i].value;
        slotOf[count] = i;
        ++count;
    }
    int a = 0, b = 0;
    double distance = 0.0;
    if (count == 0) {
        // With no entries, a and b stay 0 and point at slot 0, so both outputs get the empty
        // record. With one entry, both indexes are 0, which is that entry.
        slotOf[0] = 0; // the empty slot 0
    } else if (count >= 2) {
        // The finder sets a and b to indexes into the packed arrays, not to slot numbers.
        distance = finder(values, count, &a, &b);
    }
    if (first != nullptr) *first = slots[slotOf[a]];
    if (second != nullptr) *second = slots[slotOf[b]];
    return distance;
}

} // namespace

double HashValueTable::ClosestPair(HashValueRecord* first, HashValueRecord* second) const {
    return ExtremePair(slots_, first, second, ClosestColorPair);
}

double HashValueTable::FarthestPair(HashValueRecord* first, HashValueRecord* second) const {
    return ExtremePair(slots_, first, second, FarthestColorPair);
}

int HashValueTable::CountDuplicates() {
    // After sorting, the used entries lie at slots 1 to Count(), with equal values next to each
    // other.
    Sort();
    const int count = Count();
    int duplicates = 0;
    for (int k = 1; k < count; ++k)
        duplicates += slots_[k].value == slots_[k + 1].value;
    return duplicates;
}
