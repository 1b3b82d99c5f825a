// Hash values of one hash group: each stored 32-bit value names what a region's pixel hash stands for.
// Keyed by value: a name may own several values, a value appears once.
#pragma once

#include <cstdint>

constexpr int kHashValueSlots = 256; // slot 0 never holds data

struct HashValueRecord {
    char name[32]; // empty = free slot
    std::uint32_t value;
};

class HashValueTable {
public:
    HashValueTable();

    int Clear(); // zeroes the slots and the sorted flag; returns 0

    HashValueRecord Get(int slot) const;                          // slot 0 for a bad index
    HashValueRecord Set(int slot, const HashValueRecord& record); // bad index: nothing stored, slot 0 returned
    int RemoveAt(int slot);                                       // slot, or 0 for a bad index (nothing changed)
    int IsUsed(int slot) const;
    int Count() const;
    int FindByName(const char* name) const; // always a scan

    // Free slots after used ones; used values compared unsigned, greater first.
    static int CompareValues(const HashValueRecord& a, const HashValueRecord& b);
    int Sort(); // nothing while sorted; else values descending, free slots last; sets the flag. Returns 0.
    bool IsSorted() const { return sorted_ != 0; }

    int SearchSorted(std::uint32_t value) const; // bisection; only meaningful while sorted
    int FindExact(std::uint32_t value) const;
    // The first used slot with the smallest ColorDistanceSquared to the value (alpha byte included), when
    // that distance is at most tolerance * tolerance; 0 otherwise.
    int FindNearest(std::uint32_t value, std::int32_t tolerance) const;
    int Find(std::uint32_t value, std::int32_t tolerance) const; // FindExact for 0, else FindNearest
    int Add(const HashValueRecord& record); // 0 when the value is present or the table is full

    // The first pair of used entries (slot order) with the smallest / largest distance, as the square root
    // of ColorDistanceSquared. No entry: two empty records and 0.0; one entry: it twice and 0.0.
    double ClosestPair(HashValueRecord* first, HashValueRecord* second) const;
    double FarthestPair(HashValueRecord* first, HashValueRecord* second) const;
    // Sorts, then counts neighbouring used slots with equal values.
    int CountDuplicates();

private:
    HashValueRecord slots_[kHashValueSlots];
    std::uint32_t sorted_;
};
