// Sorting the slots of a record table: first the new order of the slots, then the records moved into it,
// each one once, which keeps the cost low for large records. The same order moves whatever the table keeps
// beside its records.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

// order[k] is the slot whose record goes to slot k + 1; slots 1 .. kSlots - 1 take part, slot 0 does not.
template <int kSlots>
using SlotOrder = std::array<std::conditional_t<(kSlots <= 256), std::uint8_t, std::uint16_t>, kSlots - 1>;

// Slots 1 .. kSlots - 1 ordered by `before` (a strict weak ordering on records); ties keep slot order, so
// the result is deterministic. False, with the order left as it is, when the slots are in order already.
template <int kSlots, class Record, class Before>
bool FindSlotOrder(const Record* slots, Before before, SlotOrder<kSlots>& order) {
    bool ordered = true;
    for (int i = 2; i < kSlots && ordered; ++i)
        ordered = !before(slots[i], slots[i - 1]);
    if (ordered) return false;
    using Index = typename SlotOrder<kSlots>::value_type;
    for (int i = 0; i < kSlots - 1; ++i)
        order[i] = static_cast<Index>(i + 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](Index a, Index b) { return before(slots[a], slots[b]); });
    return true;
}

// Moves the records of slots 1 .. kSlots - 1 into the order: slot s receives the record now in slot
// order[s - 1]. Follows each cycle of the permutation, so every record moves once.
template <int kSlots, class Record> void ApplySlotOrder(Record* slots, const SlotOrder<kSlots>& order) {
    std::array<bool, kSlots> placed{};
    for (int start = 1; start < kSlots; ++start) {
        if (placed[start]) continue;
        if (order[start - 1] == start) {
            placed[start] = true;
            continue;
        }
        Record held = slots[start];
        int s = start;
        while (true) {
            placed[s] = true;
            const int from = order[s - 1];
            if (from == start) {
                slots[s] = held;
                break;
            }
            slots[s] = slots[from];
            s = from;
        }
    }
}
