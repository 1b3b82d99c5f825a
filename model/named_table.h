// The common core of the named record tables: 256 slots of which slot 0 never holds data, names of at most
// 31 characters compared byte for byte over 32 bytes, a sorted flag that lets Find bisect, and sorting in
// descending name order with the free slots last.
//
// A record type only needs a `char name[32]` member; an empty name marks a free slot.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/text_helpers.h"

inline constexpr int kTableSlots = 256;
inline constexpr int kNameWidth = 32;

// Unsigned byte comparison of two names over the name width (strncmp compares as unsigned char).
inline int CompareNameBytes(const char* a, const char* b) {
    return std::strncmp(a, b, kNameWidth);
}

// Orders slots 1 to 255 of `slots` by `before` (a strict weak ordering on records); ties keep slot order,
// so the result is deterministic. Records move through a permutation, each one once, which keeps the cost
// low for large records.
template <class Record, class Before> void SortSlots(Record* slots, Before before) {
    std::array<std::uint8_t, kTableSlots - 1> order;
    for (int i = 0; i < kTableSlots - 1; ++i)
        order[i] = static_cast<std::uint8_t>(i + 1);
    std::sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) {
        if (before(slots[a], slots[b])) return true;
        if (before(slots[b], slots[a])) return false;
        return a < b;
    });
    // Slot s receives the record now in slot order[s - 1]; follow each cycle of that permutation.
    std::array<bool, kTableSlots> placed{};
    for (int start = 1; start < kTableSlots; ++start) {
        if (placed[start]) continue;
        int s = start;
        if (order[s - 1] == s) {
            placed[s] = true;
            continue;
        }
        Record held = slots[start];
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

template <class Record> class NamedTable {
    static_assert(sizeof(Record::name) == kNameWidth, "a named record starts with a 32-byte name");

public:
    // Zeroes every slot and the sorted flag; returns 0.
    int Clear() {
        std::memset(static_cast<void*>(slots_), 0, sizeof slots_);
        sorted_ = 0;
        return 0;
    }

    // Copy of slot i for 1 <= i <= 255, else a copy of the empty slot 0.
    Record Get(int slot) const { return Slot(slot); }

    // Stores the record in slot i (1 to 255) and returns a copy of it; a bad slot stores nothing and returns
    // the empty record. The stored name is always terminated.
    Record Set(int slot, const Record& record) {
        if (!IsSlot(slot)) return slots_[0];
        sorted_ = 0;
        slots_[slot] = record;
        slots_[slot].name[kNameWidth - 1] = 0;
        return slots_[slot];
    }

    // Zeroes slot i; returns i, or 0 for a bad slot.
    int Remove(int slot) {
        if (!IsSlot(slot)) return 0;
        std::memset(static_cast<void*>(&slots_[slot]), 0, sizeof(Record));
        sorted_ = 0;
        return slot;
    }

    bool IsUsed(int slot) const { return IsSlot(slot) && slots_[slot].name[0] != 0; }

    int Count() const {
        int count = 0;
        for (int i = 1; i < kTableSlots; ++i)
            count += slots_[i].name[0] != 0;
        return count;
    }

    // Slot holding the name, 0 when absent. The empty name finds a free slot (the first one).
    int Find(const char* name) const {
        if (name == nullptr) return 0;
        if (sorted_) return SearchSorted(name);
        for (int i = 1; i < kTableSlots; ++i)
            if (CompareNameBytes(slots_[i].name, name) == 0) return i;
        return 0;
    }

    // Bisects slots 1 to 255 in the order of CompareNames; the slot holding the name, or 0.
    int SearchSorted(const char* name) const {
        if (name == nullptr) return 0;
        // First slot whose name is not greater than the key (descending order).
        int low = 1, high = kTableSlots;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (CompareNameBytes(slots_[mid].name, name) > 0)
                low = mid + 1;
            else
                high = mid;
        }
        if (low < kTableSlots && CompareNameBytes(slots_[low].name, name) == 0) return low;
        return 0;
    }

    // Negative when a's name is the greater: sorting puts names in descending byte order, free slots last.
    static int CompareNames(const Record& a, const Record& b) { return CompareNameBytes(b.name, a.name); }

    // Sorts slots 1 to 255 by CompareNames unless the table is already sorted; returns 0.
    int Sort() {
        if (sorted_) return 0;
        SortSlots(slots_, [](const Record& a, const Record& b) { return CompareNames(a, b) < 0; });
        sorted_ = 1;
        return 0;
    }

    // Stores the record in a free slot and returns the slot; 0 when its name is empty or present, or when
    // the table is full. Never overwrites.
    int Add(const Record& record) {
        char name[kNameWidth];
        SafeStrCopy(name, record.name, kNameWidth);
        if (name[0] == 0 || Find(name) != 0) return 0;
        const int slot = Find("");
        if (slot == 0) return 0;
        Set(slot, record);
        return slot;
    }

    int RemoveByName(const char* name) { return Remove(Find(name)); }

    // Gives the used slot i a new name, cut to 31 characters; 0 when the slot is free, the name is empty or
    // already present (the slot's own name included), else 1.
    int Rename(int slot, const char* newName) {
        if (!IsUsed(slot) || newName == nullptr) return 0;
        char name[kNameWidth];
        SafeStrCopy(name, newName, kNameWidth);
        if (name[0] == 0 || Find(name) != 0) return 0;
        sorted_ = 0;
        std::memcpy(slots_[slot].name, name, kNameWidth);
        return 1;
    }

    // Read-only view of slot i; a bad slot gives the empty slot 0, which no caller can write into.
    const Record& Slot(int slot) const { return IsSlot(slot) ? slots_[slot] : slots_[0]; }

    bool IsSorted() const { return sorted_ != 0; }

    static bool IsSlot(int slot) { return slot >= 1 && slot < kTableSlots; }

protected:
    // Slot i for editing in place, null for a bad slot.
    Record* Writable(int slot) { return IsSlot(slot) ? &slots_[slot] : nullptr; }

    Record slots_[kTableSlots]{};
    std::uint32_t sorted_ = 0;
};
