// Lookup structures that the record tables keep inside themselves as plain arrays of fixed size, so that a
// table, and a whole table map, stays one block that is copied byte for byte: a set of slots kept as bits,
// and chains of slots by the hash of a key. All zero bytes are an empty structure, as for the tables.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Mixes a 32-bit value so that its low bits depend on all of its bits.
constexpr std::uint32_t MixHash(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Hash of the bytes before the first zero, at most `width` of them: names compare equal exactly when these
// bytes do.
inline std::uint32_t HashText(const char* text, int width) {
    std::uint32_t h = 0x811c9dc5u;
    for (int i = 0; i < width && text[i] != 0; ++i)
        h = (h ^ static_cast<unsigned char>(text[i])) * 0x01000193u;
    return MixHash(h);
}

// Hash of `count` words.
inline std::uint32_t HashWords(const std::uint32_t* words, int count) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < count; ++i)
        h = (h ^ words[i]) * 0xff51afd7ed558ccdull;
    return MixHash(static_cast<std::uint32_t>(h ^ (h >> 32)));
}

// A set of slots 0 .. kSlots - 1.
template <int kSlots> class SlotBits {
    static_assert(kSlots % 64 == 0);

public:
    void Reset() { std::memset(words_, 0, sizeof words_); }
    void Insert(int slot) { words_[slot >> 6] |= std::uint64_t{1} << (slot & 63); }
    void Erase(int slot) { words_[slot >> 6] &= ~(std::uint64_t{1} << (slot & 63)); }
    void Assign(int slot, bool in) { in ? Insert(slot) : Erase(slot); }
    bool Contains(int slot) const { return (words_[slot >> 6] >> (slot & 63) & 1) != 0; }

    // The first slot from 1 on that is not in the set; 0 when every slot 1 .. kSlots - 1 is.
    int FirstMissingFromOne() const {
        for (int w = 0; w < kSlots / 64; ++w) {
            // Slot 0 counts as present, so that it is never the answer.
            const std::uint64_t word = w == 0 ? words_[0] | 1u : words_[w];
            if (word != ~std::uint64_t{0}) return w * 64 + std::countr_one(word);
        }
        return 0;
    }

private:
    std::uint64_t words_[kSlots / 64];
};

// Chains of slots 1 .. kSlots - 1 by the hash of their key, kBuckets chains in all (a power of two). Slot 0
// ends a chain. A chain holds its slots in no particular order; a lookup walks it whole and answers the
// lowest slot that matches, which is what a scan in slot order would find.
template <int kSlots, int kBuckets> class SlotChains {
    static_assert((kBuckets & (kBuckets - 1)) == 0, "a power of two");
    using Link = std::conditional_t<(kSlots <= 256), std::uint8_t, std::uint16_t>;

public:
    void Reset() {
        std::memset(head_, 0, sizeof head_);
        std::memset(next_, 0, sizeof next_);
    }

    void Insert(int slot, std::uint32_t hash) {
        Link& head = head_[hash & (kBuckets - 1)];
        next_[slot] = head;
        head = static_cast<Link>(slot);
    }

    // The slot must be in the chain of this hash.
    void Erase(int slot, std::uint32_t hash) {
        Link* link = &head_[hash & (kBuckets - 1)];
        while (*link != 0 && *link != slot)
            link = &next_[*link];
        if (*link == slot) *link = next_[slot];
        next_[slot] = 0;
    }

    // The lowest slot in the chain of this hash for which matches(slot) is true; 0 when none is.
    template <class Matches> int Lowest(std::uint32_t hash, Matches matches) const {
        int found = 0;
        for (int slot = head_[hash & (kBuckets - 1)]; slot != 0; slot = next_[slot])
            if ((found == 0 || slot < found) && matches(slot)) found = slot;
        return found;
    }

private:
    Link head_[kBuckets];
    Link next_[kSlots];
};
