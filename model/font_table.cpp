#include "model/font_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "model/slot_order.h"

#include "model/text_helpers.h"

void GlyphRecord::DropLeadingEmpty() {
    int leading = 0;
    while (leading < kGlyphColumns && columns[leading] == 0)
        ++leading;
    if (leading == 0 || leading == kGlyphColumns) return;
    std::memmove(columns, columns + leading, sizeof(columns[0]) * (kGlyphColumns - leading));
    std::fill(columns + (kGlyphColumns - leading), columns + kGlyphColumns, 0u);
}

void GlyphRecord::AlignToBottom() {
    // The lowest set bit over all columns is the lowest set bit of all columns together.
    std::uint32_t any = 0;
    for (const std::uint32_t column : columns)
        any |= column;
    const int lowest = LowestBitOrZero(any);
    if (lowest == 0) return;
    for (std::uint32_t& column : columns)
        column >>= lowest;
}

void GlyphRecord::Normalize() {
    DropLeadingEmpty();
    AlignToBottom();
}

GlyphRecord ColumnsBeforeGap(const GlyphRecord& glyph) {
    GlyphRecord kept = glyph;
    kept.Normalize();
    // The last column stays 0, as in every stored glyph.
    int width = 0;
    while (width < kGlyphColumns - 1 && kept.columns[width] != 0)
        ++width;
    std::fill(std::begin(kept.columns) + width, std::end(kept.columns), 0u);
    // The dropped columns may have held the lowest ink.
    kept.AlignToBottom();
    return kept;
}

int LowestBitOrZero(std::uint32_t word) {
    return word == 0 ? 0 : std::countr_zero(word);
}

double GlyphDistance(const GlyphRecord& probe, const GlyphRecord& glyph) {
    int probeInk = 0;
    int glyphInk = 0;
    int difference = 0;
    for (int i = 0; i < kGlyphColumns && glyph.columns[i] != 0; ++i) {
        probeInk += BitCount(probe.columns[i]);
        glyphInk += BitCount(glyph.columns[i]);
        difference += BitCount(probe.columns[i] ^ glyph.columns[i]);
    }
    const int ink = std::max(probeInk, glyphInk);
    // A glyph without ink matches nothing: the worst score instead of 0 / 0.
    if (ink == 0) return 1.0;
    return static_cast<double>(difference) / ink;
}

namespace {

bool HasInk(const GlyphRecord& glyph) {
    std::uint32_t any = 0;
    for (const std::uint32_t column : glyph.columns)
        any |= column;
    return any != 0;
}

// The columns weighed by their place, each with a multiplication of its own (so that the work does not wait
// on one long chain of them); empty columns weigh nothing, so the glyph's last ones are not looked at.
std::uint32_t HashColumns(const GlyphRecord& glyph) {
    int used = kGlyphColumns;
    while (used > 0 && glyph.columns[used - 1] == 0)
        --used;
    std::uint64_t h = 0;
    for (int i = 0; i < used; ++i)
        h += glyph.columns[i] * (0x9e3779b97f4a7c15ull + 2 * static_cast<std::uint64_t>(i));
    return MixHash(static_cast<std::uint32_t>(h ^ (h >> 32)));
}

// The stored form of a glyph: leading empty columns dropped, then its last column cleared, so that its
// column list always ends inside the record (cleared after the drop, so no ink that fits is lost), then
// ink moved down to the bottom row (after the clear, so that some kept column has ink in bit 0).
GlyphRecord NormalForm(const GlyphRecord& glyph) {
    GlyphRecord copy = glyph;
    copy.DropLeadingEmpty();
    copy.columns[kGlyphColumns - 1] = 0;
    copy.AlignToBottom();
    return copy;
}

} // namespace

void FontTable::Unindex(int slot) {
    if (!inked_.Contains(slot)) return;
    inked_.Erase(slot);
    columnIndex_.Erase(slot, columnHash_[slot]);
    columnHash_[slot] = 0;
}

void FontTable::Index(int slot, std::uint32_t hash) {
    if (!HasInk(slots_[slot])) return;
    inked_.Insert(slot);
    columnHash_[slot] = hash;
    columnIndex_.Insert(slot, hash);
}

int FontTable::Clear() {
    if (touchedEnd_ > 1) {
        std::memset(static_cast<void*>(&slots_[1]), 0, sizeof(GlyphRecord) * (touchedEnd_ - 1u));
        std::memset(&columnHash_[1], 0, sizeof(columnHash_[0]) * (touchedEnd_ - 1u));
    }
    touchedEnd_ = 0;
    columnIndex_.Reset();
    inked_.Reset();
    return 0;
}

GlyphRecord FontTable::Get(int slot) const {
    return Slot(slot);
}

int FontTable::CharAt(int slot) const {
    return IsSlot(slot) ? slots_[slot].character : 0;
}

int FontTable::FindIdentical(const GlyphRecord& glyph) const {
    // Slots without ink are the ones with all-zero columns.
    if (!HasInk(glyph)) return inked_.FirstMissingFromOne();
    return columnIndex_.Lowest(HashColumns(glyph), [&](int slot) {
        return std::memcmp(slots_[slot].columns, glyph.columns, sizeof glyph.columns) == 0;
    });
}

void FontTable::Store(int slot, const GlyphRecord& normal, std::uint32_t hash) {
    Unindex(slot);
    GlyphRecord& stored = slots_[slot];
    stored = normal;
    stored.width = static_cast<std::uint8_t>(CountColumns(stored.columns));
    stored.baseRow = static_cast<std::uint8_t>(LowestBitOrZero(stored.columns[0]));
    sorted_ = 0;
    if (slot >= touchedEnd_) touchedEnd_ = static_cast<std::uint16_t>(slot + 1);
    Index(slot, hash);
}

GlyphRecord FontTable::Set(int slot, const GlyphRecord& glyph) {
    if (!IsSlot(slot)) return slots_[0];
    const GlyphRecord normal = NormalForm(glyph);
    Store(slot, normal, HashColumns(normal));
    return slots_[slot];
}

int FontTable::Add(const GlyphRecord& glyph) {
    const GlyphRecord copy = NormalForm(glyph);
    // A glyph without ink is identical to the first slot without ink, which is also where it would go.
    if (!HasInk(copy)) return inked_.FirstMissingFromOne();
    const std::uint32_t hash = HashColumns(copy);
    const int identical = columnIndex_.Lowest(hash, [&](int slot) {
        return std::memcmp(slots_[slot].columns, copy.columns, sizeof copy.columns) == 0;
    });
    if (identical != 0) return identical;
    const int slot = inked_.FirstMissingFromOne();
    if (slot == 0) return 0;
    Store(slot, copy, hash);
    return slot;
}

int FontTable::Remove(int slot) {
    if (IsSlot(slot)) {
        Unindex(slot);
        std::memset(static_cast<void*>(&slots_[slot]), 0, sizeof(GlyphRecord));
        sorted_ = 0;
    }
    return slot;
}

int FontTable::CompareWidths(const GlyphRecord& a, const GlyphRecord& b) {
    if (a.character == 0) return b.character != 0 ? 1 : 0;
    if (b.character == 0) return -1;
    if (a.width == b.width) return 0;
    return a.width < b.width ? 1 : -1;
}

int FontTable::CompareChars(const GlyphRecord& a, const GlyphRecord& b) {
    if (a.character == 0) return b.character != 0 ? 1 : 0;
    if (b.character == 0) return -1;
    return static_cast<int>(a.character) - static_cast<int>(b.character);
}

template <class KeyOf> void FontTable::SortByKey(KeyOf keyOf) {
    // A counting sort: the keys are small, and it is stable, as the equal keys must keep their slot order.
    constexpr int kKeys = 257;
    int start[kKeys + 1] = {};
    for (int i = 1; i < kFontSlots; ++i)
        ++start[keyOf(slots_[i]) + 1];
    for (int k = 0; k < kKeys; ++k)
        start[k + 1] += start[k];
    SlotOrder<kFontSlots> order;
    bool moved = false;
    for (int i = 1; i < kFontSlots; ++i) {
        const int position = start[keyOf(slots_[i])]++;
        order[position] = static_cast<std::uint16_t>(i);
        moved = moved || position + 1 != i;
    }
    if (!moved) return;
    ApplySlotOrder<kFontSlots>(slots_, order);
    ApplySlotOrder<kFontSlots>(columnHash_, order);
    // Glyphs without a character sort last in slot order, so the zero slots stay at the end.
    columnIndex_.Reset();
    inked_.Reset();
    for (int i = 1; i < touchedEnd_; ++i)
        Index(i, columnHash_[i]);
}

int FontTable::Sort() {
    if (sorted_) return 1;
    // Used glyphs first, the widest first (CompareWidths); equal widths keep their slot order, which
    // decides which of them an exact match tries first.
    SortByKey([](const GlyphRecord& g) { return g.character != 0 ? 255 - g.width : 256; });
    sorted_ = 1;
    return 0;
}

int FontTable::SortByChar() {
    sorted_ = 0;
    // Used glyphs first, characters ascending (CompareChars), ties in slot order.
    SortByKey([](const GlyphRecord& g) { return g.character != 0 ? static_cast<int>(g.character) : 256; });
    return 0;
}
