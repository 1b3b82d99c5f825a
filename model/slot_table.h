// The storage core of the record tables with 256 slots: slot 0 never holds data, a record whose name is
// empty marks a free slot, and a sorted flag that the tables' lookups and sorts consult. Beside the records
// the core keeps an index, so that loading and looking up cost the same whatever the table's fill:
// - the used slots as bits, so the first free slot is found at once;
// - chains of the used slots by the hash of their key (Key::HashOf of the record: its name, or its value);
// - the end of the slots that may hold anything but zero bytes, so that a clear touches only those.
// The index is exact after every store, removal, rename, sort and clear. A slot handed out for editing in
// place may change behind its back: from then on it is "stale", the lookups fall back to reading the slots
// as they are, and the next change through the table rebuilds it.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/slot_index.h"
#include "model/slot_order.h"

inline constexpr int kTableSlots = 256;
inline constexpr int kNameWidth = 32;

template <class Record, class Key> class SlotTable {
    static_assert(sizeof(Record::name) == kNameWidth, "a record starts with a 32-byte name");

public:
    // Zeroes every slot that may hold data and the sorted flag; returns 0.
    int Clear() {
        if (touchedEnd_ > 1)
            std::memset(static_cast<void*>(&slots_[1]), 0, sizeof(Record) * (touchedEnd_ - 1u));
        Forget();
        return 0;
    }

    // Copy of slot i for 1 <= i <= 255, else a copy of the empty slot 0.
    Record Get(int slot) const { return Slot(slot); }

    // Stores the record in slot i (1 to 255) and returns a copy of it; a bad slot stores nothing and returns
    // the empty record. The stored name is always terminated. Clears the sorted flag.
    Record Set(int slot, const Record& record) {
        if (!IsSlot(slot)) return slots_[0];
        Store(slot, record);
        return slots_[slot];
    }

    // Zeroes slot i and clears the sorted flag; returns i, or 0 for a bad slot.
    int Remove(int slot) {
        if (!IsSlot(slot)) return 0;
        KeepIndexExact();
        Unindex(slot);
        if (slot < TouchedEnd()) std::memset(static_cast<void*>(&slots_[slot]), 0, sizeof(Record));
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

    // Read-only view of slot i; a bad slot gives the empty slot 0, which no caller can write into.
    const Record& Slot(int slot) const { return IsSlot(slot) ? slots_[slot] : slots_[0]; }

    bool IsSorted() const { return sorted_ != 0; }

    static bool IsSlot(int slot) { return slot >= 1 && slot < kTableSlots; }

protected:
    // Set of a good slot. `hash`, when given, is the key's hash of the record as stored.
    void Store(int slot, const Record& record, const std::uint32_t* hash = nullptr) {
        KeepIndexExact();
        Unindex(slot);
        sorted_ = 0;
        slots_[slot] = record;
        slots_[slot].name[kNameWidth - 1] = 0;
        Touch(slot);
        Index(slot, hash);
    }

    // Slot i for editing in place, null for a bad slot. The index no longer trusts what it knows, nor does
    // the sorted flag vouch for the order any more.
    Record* Writable(int slot) {
        if (!IsSlot(slot)) return nullptr;
        stale_ = 1;
        reordered_ = 1;
        Touch(slot);
        return &slots_[slot];
    }

    // The first free slot, 0 when there is none.
    int FirstFree() const {
        if (stale_ != 0) {
            for (int i = 1; i < kTableSlots; ++i)
                if (slots_[i].name[0] == 0) return i;
            return 0;
        }
        return used_.FirstMissingFromOne();
    }

    // The lowest used slot whose key hashes to `hash` and which `matches` accepts. Only while the index
    // answers what reading the slots would (IndexAnswers); callers otherwise read the slots themselves.
    template <class Matches> int FindIndexed(std::uint32_t hash, Matches matches) const {
        return keys_.Lowest(hash, matches);
    }
    // The index finds the lowest slot with a key; reading finds the same unless the index went stale, or
    // the table is flagged sorted while slots edited in place may have left that order, where bisection
    // can answer otherwise.
    bool IndexAnswers() const { return stale_ == 0 && (sorted_ == 0 || reordered_ == 0); }

    // Call before changing slots through the table: an index that went stale is rebuilt first.
    void KeepIndexExact() {
        if (stale_) Reindex();
    }

    // Takes slot i out of the index before its key or its use changes, and puts it back afterwards.
    void Unindex(int slot) {
        if (slots_[slot].name[0] == 0) return;
        used_.Erase(slot);
        keys_.Erase(slot, keyHash_[slot]);
        keyHash_[slot] = 0;
    }
    void Index(int slot, const std::uint32_t* hash = nullptr) {
        if (slots_[slot].name[0] == 0) return;
        used_.Insert(slot);
        keyHash_[slot] = hash != nullptr ? *hash : Key::HashOf(slots_[slot]);
        keys_.Insert(slot, keyHash_[slot]);
    }

    // Slot i may from now on hold bytes other than zero.
    void Touch(int slot) {
        if (slot >= touchedEnd_) touchedEnd_ = static_cast<std::uint16_t>(slot + 1);
    }
    // One past the last slot that may hold bytes other than zero (at least 1).
    int TouchedEnd() const { return touchedEnd_ > 1 ? touchedEnd_ : 1; }

    // Every slot is zero again (the caller zeroed them): an empty index, sorted flag 0.
    void Forget() {
        std::memset(keyHash_, 0, sizeof keyHash_);
        keys_.Reset();
        used_.Reset();
        stale_ = 0;
        reordered_ = 0;
        touchedEnd_ = 0;
        sorted_ = 0;
    }

    // Every name is empty now (the caller emptied them) while the slots keep their other bytes.
    void ForgetNames() {
        std::memset(keyHash_, 0, sizeof keyHash_);
        keys_.Reset();
        used_.Reset();
        stale_ = 0;
    }

    // Puts slots 1 to 255 in the order of `before` (ties keep slot order) and rebuilds the index; `moved` is
    // called with the order when records moved, for whatever the table keeps beside them. Leaves the flag.
    template <class Before, class Moved> void SortSlots(Before before, Moved moved) {
        SlotOrder<kTableSlots> order;
        if (FindSlotOrder<kTableSlots>(slots_, before, order)) {
            ApplySlotOrder<kTableSlots>(slots_, order);
            ApplySlotOrder<kTableSlots>(keyHash_, order);
            moved(order);
            reordered_ = 0;
            // Zero slots are free and sort after every used one, in slot order: nothing non-zero moves past
            // the touched end.
            if (stale_) {
                Reindex();
            } else {
                Relink();
            }
        } else {
            KeepIndexExact();
            reordered_ = 0;
        }
    }
    template <class Before> void SortSlots(Before before) {
        SortSlots(before, [](const SlotOrder<kTableSlots>&) {});
    }

    Record slots_[kTableSlots]{};
    std::uint32_t sorted_ = 0;

private:
    // The index from the slots' bytes.
    void Reindex() {
        std::memset(keyHash_, 0, sizeof keyHash_);
        keys_.Reset();
        used_.Reset();
        for (int i = 1; i < TouchedEnd(); ++i)
            Index(i);
        stale_ = 0;
    }
    // The index from the slots' hashes, after the slots moved.
    void Relink() {
        keys_.Reset();
        used_.Reset();
        for (int i = 1; i < TouchedEnd(); ++i) {
            if (slots_[i].name[0] == 0) continue;
            used_.Insert(i);
            keys_.Insert(i, keyHash_[i]);
        }
    }

    std::uint32_t keyHash_[kTableSlots]{}; // of each used slot's key
    SlotChains<kTableSlots, 2 * kTableSlots> keys_{};
    SlotBits<kTableSlots> used_{};
    std::uint16_t touchedEnd_ = 0;
    std::uint8_t stale_ = 0;     // slots were edited in place since the index was built
    std::uint8_t reordered_ = 0; // slots were edited in place since the last sort
};
