#include "model/font_table.h"

#include <algorithm>
#include <cstring>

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
    int lowest = 32;
    for (const std::uint32_t column : columns)
        if (column != 0) lowest = std::min(lowest, LowestBitOrZero(column));
    if (lowest == 0 || lowest == 32) return;
    for (std::uint32_t& column : columns)
        column >>= lowest;
}

void GlyphRecord::Normalize() {
    DropLeadingEmpty();
    AlignToBottom();
}

int LowestBitOrZero(std::uint32_t word) {
    if (word == 0) return 0;
    int index = 0;
    while ((word & 1u) == 0) {
        word >>= 1;
        ++index;
    }
    return index;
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

int FontTable::Clear() {
    std::memset(static_cast<void*>(slots_), 0, sizeof slots_);
    return 0;
}

GlyphRecord FontTable::Get(int slot) const {
    return Slot(slot);
}

int FontTable::CharAt(int slot) const {
    return IsSlot(slot) ? slots_[slot].character : 0;
}

int FontTable::FindIdentical(const GlyphRecord& glyph) const {
    for (int i = 1; i < kFontSlots; ++i)
        if (std::memcmp(slots_[i].columns, glyph.columns, sizeof glyph.columns) == 0) return i;
    return 0;
}

namespace {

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

GlyphRecord FontTable::Set(int slot, const GlyphRecord& glyph) {
    if (!IsSlot(slot)) return slots_[0];
    GlyphRecord& stored = slots_[slot];
    stored = NormalForm(glyph);
    stored.width = static_cast<std::uint8_t>(CountColumns(stored.columns));
    stored.baseRow = static_cast<std::uint8_t>(LowestBitOrZero(stored.columns[0]));
    sorted_ = 0;
    return stored;
}

int FontTable::Add(const GlyphRecord& glyph) {
    const GlyphRecord copy = NormalForm(glyph);
    if (const int identical = FindIdentical(copy); identical != 0) return identical;
    static constexpr GlyphRecord kEmpty{};
    const int slot = FindIdentical(kEmpty);
    if (slot == 0) return 0;
    Set(slot, copy);
    return slot;
}

int FontTable::Remove(int slot) {
    if (IsSlot(slot)) {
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

int FontTable::Sort() {
    if (sorted_) return 1;
    // Stable: glyphs of equal width keep their slot order, which decides which of them an exact match
    // tries first.
    std::stable_sort(slots_ + 1, slots_ + kFontSlots,
                     [](const GlyphRecord& a, const GlyphRecord& b) { return CompareWidths(a, b) < 0; });
    sorted_ = 1;
    return 0;
}

int FontTable::SortByChar() {
    sorted_ = 0;
    std::stable_sort(slots_ + 1, slots_ + kFontSlots,
                     [](const GlyphRecord& a, const GlyphRecord& b) { return CompareChars(a, b) < 0; });
    return 0;
}
