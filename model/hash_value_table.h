// Hash values of one hash group: each stored 32-bit value names what a region's pixel hash stands for.
// Keyed by value: a name may own several values, a value appears once.
#pragma once

#include <cstdint>

#include "model/slot_table.h"
#include "model/text_helpers.h"

inline constexpr int kHashValueSlots = kTableSlots; // slot 0 never holds data

struct HashValueRecord {
    char name[kNameWidth]; // empty = free slot
    std::uint32_t value;
};
static_assert(sizeof(HashValueRecord) == 36);

// Hash values are looked up by their value.
struct HashValueKey {
    static std::uint32_t HashOf(const HashValueRecord& record) { return MixHash(record.value); }
};

// The slot storage of the named tables; lookups, sorting and Add go by value instead of by name.
class HashValueTable : private SlotTable<HashValueRecord, HashValueKey> {
    using Core = SlotTable<HashValueRecord, HashValueKey>;

public:
    using Core::Clear; // zeroes the slots and the sorted flag; returns 0
    using Core::Count;
    using Core::Get; // slot 0 for a bad index
    using Core::IsSlot;
    using Core::IsSorted;
    using Core::IsUsed;
    using Core::Set; // clears the sorted flag; a bad index stores nothing and returns the empty slot 0
    using Core::Slot;

    // Zeroes the slot and clears the sorted flag; returns the slot, or 0 (nothing changed) for a bad index.
    int RemoveAt(int slot) { return Core::Remove(slot); }

    // Free slots after used ones; used values compared unsigned, the greater first.
    static int CompareValues(const HashValueRecord& a, const HashValueRecord& b);
    int Sort(); // nothing while sorted; else values descending, free slots last; sets the flag. Returns 0.

    int SearchSorted(std::uint32_t value) const; // bisection; meaningful only while sorted
    // The first used slot holding the value (what bisection finds while sorted), 0 when none does.
    int FindExact(std::uint32_t value) const;
    // The first used slot with the smallest ColorDistanceSquared to the value (alpha byte included), when
    // that distance is at most tolerance * tolerance; 0 otherwise.
    int FindNearest(std::uint32_t value, std::int32_t tolerance) const;
    int Find(std::uint32_t value, std::int32_t tolerance) const; // FindExact for 0, else FindNearest
    int Add(const HashValueRecord& record); // 0 when the value is present or the table is full

    // The first pair of used entries (slot order) with the smallest / largest distance, returned as the
    // square root of their ColorDistanceSquared. No entry: two empty records and 0.0; one entry: that entry
    // twice and 0.0. Either output may be null.
    double ClosestPair(HashValueRecord* first, HashValueRecord* second) const;
    double FarthestPair(HashValueRecord* first, HashValueRecord* second) const;
    // Sorts, then counts the neighbouring used slots with equal values.
    int CountDuplicates();
};
static_assert(std::is_trivially_copyable_v<HashValueTable>);
