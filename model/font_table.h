// Glyphs of the text transforms: per character, up to 30 columns of ink bits, and the font table that
// keeps them in normal form, finds them by identity and sorts them by width or by character.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/slot_index.h"

inline constexpr int kGlyphColumns = 31; // the last one is always 0, so at most 30 ink columns
inline constexpr int kFontSlots = 1024;  // slot 0 never holds data

struct GlyphRecord {
    std::uint8_t character;               // 0 = free slot
    std::uint8_t width;                   // columns before the first zero column
    std::uint8_t baseRow;                 // lowest set bit of column 0 (0 also for an empty column)
    std::uint32_t columns[kGlyphColumns]; // left to right; bit 0 is the bottom row

    // Moves the columns left over any leading zero columns, filling the end with zeros.
    void DropLeadingEmpty();
    // Shifts every column down so that the lowest ink row of the whole glyph is bit 0.
    void AlignToBottom();
    // DropLeadingEmpty, then AlignToBottom.
    void Normalize();
};
static_assert(sizeof(GlyphRecord) == 128);

// A table map ends a glyph at its first empty column (its width, its recognition and its written line): the
// glyph in normal form with only the columns before that one, in normal form again.
GlyphRecord ColumnsBeforeGap(const GlyphRecord& glyph);

// Index 0..31 of the lowest set bit; 0 for the word 0.
int LowestBitOrZero(std::uint32_t word);

// Differing ink bits over the stored glyph's columns (up to its first zero column) divided by the larger
// ink count of probe and glyph over those columns; 0.0 for identical columns, 1.0 for a glyph without ink.
double GlyphDistance(const GlyphRecord& probe, const GlyphRecord& glyph);

// Beside its glyphs the table keeps an index of their columns (the slots with ink by the hash of their
// columns, and which slots have ink at all), so that FindIdentical and Add cost the same whatever the fill,
// and the end of the slots that may hold anything, so that a clear touches only those.
class FontTable {
public:
    int Clear(); // zeroes the glyphs; the sorted flag and the tolerance stay. Returns 0.

    GlyphRecord Get(int slot) const; // slot 0 for a bad index
    const GlyphRecord& Slot(int slot) const { return IsSlot(slot) ? slots_[slot] : slots_[0]; }
    static bool IsSlot(int slot) { return slot >= 1 && slot < kFontSlots; }
    int CharAt(int slot) const; // 0 for a free slot or a bad index
    // First slot 1..1023, used or free, whose 31 columns equal the glyph's.
    int FindIdentical(const GlyphRecord& glyph) const;
    // Stores the glyph in normal form with its last column 0, sets width and base row, clears the sorted
    // flag and returns a copy of what was stored. A bad index stores nothing and returns slot 0.
    GlyphRecord Set(int slot, const GlyphRecord& glyph);
    // Normal form, then the slot of a glyph with identical columns if there is one (nothing stored),
    // else stored in the first slot with all-zero columns. 0 when there is no such slot.
    int Add(const GlyphRecord& glyph);
    int Remove(int slot); // zeroes slot 1..1023 and clears the sorted flag; returns the slot in every case

    // Three-way orders with free slots (character 0) after used ones: the wider glyph first, and the
    // smaller character first. Equal widths and equal characters compare as 0.
    static int CompareWidths(const GlyphRecord& a, const GlyphRecord& b);
    static int CompareChars(const GlyphRecord& a, const GlyphRecord& b);
    // Returns 1 and does nothing while sorted. Otherwise used glyphs first, widest first, equal widths in
    // their previous slot order; sets the sorted flag and returns 0.
    int Sort();
    // Clears the sorted flag, then used glyphs first, characters ascending (ties in slot order). Returns 0.
    int SortByChar();
    bool IsSorted() const { return sorted_ != 0; }

    // 0.0 means exact matching; a positive value is the threshold of fuzzy matching on GlyphDistance.
    double Tolerance() const { return tolerance_; }
    void SetTolerance(double tolerance) { tolerance_ = tolerance; }

private:
    // Stores a glyph already in normal form whose columns hash to `hash`.
    void Store(int slot, const GlyphRecord& normal, std::uint32_t hash);
    void Unindex(int slot);
    void Index(int slot, std::uint32_t hash);
    // Moves the glyphs into the order given by a key per slot (stable, smaller keys first) and rebuilds the
    // index when any glyph moved.
    template <class KeyOf> void SortByKey(KeyOf keyOf);

    GlyphRecord slots_[kFontSlots]{};
    std::uint32_t sorted_ = 0;
    double tolerance_ = 0.0;
    SlotChains<kFontSlots, 2 * kFontSlots> columnIndex_{}; // slots with ink, by their columns
    SlotBits<kFontSlots> inked_{};                         // slots with a column other than 0
    std::uint32_t columnHash_[kFontSlots]{};               // of each inked slot's columns
    std::uint16_t touchedEnd_ = 0;                         // slots from here on hold only zero bytes
};
static_assert(std::is_trivially_copyable_v<FontTable>);
