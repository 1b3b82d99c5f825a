// The common core of the named record tables: 256 slots of which slot 0 never holds data, names of at most
// 31 characters compared byte for byte over 32 bytes, a sorted flag that lets Find bisect, and sorting in
// descending name order with the free slots last. Names are kept in an index (SlotTable), so that Find and
// Add cost the same whatever the table's fill and give what a scan or a bisection gives.
//
// A record type only needs a `char name[32]` member; an empty name marks a free slot.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/slot_table.h"
#include "model/text_helpers.h"

// Unsigned byte comparison of two names over the name width (strncmp compares as unsigned char).
inline int CompareNameBytes(const char* a, const char* b) {
    return std::strncmp(a, b, kNameWidth);
}

// The key of a named record: its name.
template <class Record> struct NameKey {
    static std::uint32_t HashOf(const Record& record) { return HashText(record.name, kNameWidth); }
};

template <class Record> class NamedTable : public SlotTable<Record, NameKey<Record>> {
    using Core = SlotTable<Record, NameKey<Record>>;

public:
    // Slot holding the name, 0 when absent. The empty name finds a free slot (the first one).
    int Find(const char* name) const {
        return name == nullptr ? 0 : FindHashed(name, HashText(name, kNameWidth));
    }

    // Bisects slots 1 to 255 in the order of CompareNames; the slot holding the name, or 0.
    int SearchSorted(const char* name) const {
        if (name == nullptr) return 0;
        // First slot whose name is not greater than the key (descending order).
        int low = 1, high = kTableSlots;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (CompareNameBytes(this->slots_[mid].name, name) > 0)
                low = mid + 1;
            else
                high = mid;
        }
        if (low < kTableSlots && CompareNameBytes(this->slots_[low].name, name) == 0) return low;
        return 0;
    }

    // Negative when a's name is the greater: sorting puts names in descending byte order, free slots last.
    static int CompareNames(const Record& a, const Record& b) { return CompareNameBytes(b.name, a.name); }

    // Sorts slots 1 to 255 by CompareNames unless the table is already sorted; returns 0.
    int Sort() {
        if (this->sorted_) return 0;
        Core::SortSlots([](const Record& a, const Record& b) { return CompareNames(a, b) < 0; });
        this->sorted_ = 1;
        return 0;
    }

    // Stores the record in a free slot and returns the slot; 0 when its name is empty or present, or when
    // the table is full. Never overwrites.
    int Add(const Record& record) {
        char name[kNameWidth];
        SafeStrCopy(name, record.name, kNameWidth);
        Core::KeepIndexExact();
        // The stored name is the name cut to 31 characters, so its hash is this one.
        const std::uint32_t hash = HashText(name, kNameWidth);
        if (name[0] == 0 || FindHashed(name, hash) != 0) return 0;
        const int slot = Find("");
        if (slot == 0) return 0;
        Core::Store(slot, record, &hash);
        return slot;
    }

    int RemoveByName(const char* name) { return Core::Remove(Find(name)); }

    // Gives the used slot i a new name, cut to 31 characters; 0 when the slot is free, the name is empty or
    // already present (the slot's own name included), else 1.
    int Rename(int slot, const char* newName) {
        if (!Core::IsUsed(slot) || newName == nullptr) return 0;
        char name[kNameWidth];
        SafeStrCopy(name, newName, kNameWidth);
        Core::KeepIndexExact();
        if (name[0] == 0 || Find(name) != 0) return 0;
        Core::Unindex(slot);
        this->sorted_ = 0;
        std::memcpy(this->slots_[slot].name, name, kNameWidth);
        Core::Index(slot);
        return 1;
    }

protected:
    // Find with the name's hash already known.
    int FindHashed(const char* name, std::uint32_t hash) const {
        if (!Core::IndexAnswers()) return ReadFind(name);
        if (name[0] == 0) return Core::FirstFree();
        return Core::FindIndexed(
            hash, [&](int slot) { return CompareNameBytes(this->slots_[slot].name, name) == 0; });
    }

private:
    // Find by reading the slots, as the index would answer for a table that has not changed behind its back.
    int ReadFind(const char* name) const {
        if (this->sorted_) return SearchSorted(name);
        for (int i = 1; i < kTableSlots; ++i)
            if (CompareNameBytes(this->slots_[i].name, name) == 0) return i;
        return 0;
    }
};
