// Whether two table maps hold the same records, whatever the slots they sit in: what a table map and the
// one read back from its written text must have in common.
#pragma once

#include <cstring>
#include <string>

#include "model/table_map.h"

namespace table_difference {

inline std::string Counts(const std::string& what, int a, int b) {
    return what + ": " + std::to_string(a) + " records, read back " + std::to_string(b);
}

// Each used record of `a` has a record of its name in `b` with the same fields, and the counts agree.
template <class Table, class Same>
std::string NamedDifference(const std::string& what, const Table& a, const Table& b, Same same) {
    if (a.Count() != b.Count()) return Counts(what, a.Count(), b.Count());
    for (int i = 1; i < kTableSlots; ++i) {
        if (!a.IsUsed(i)) continue;
        const auto& record = a.Slot(i);
        const int slot = b.Find(record.name);
        if (slot == 0 || !b.IsUsed(slot) || !same(record, b.Slot(slot)))
            return what + " " + std::string(record.name, strnlen(record.name, kNameWidth)) + " differs";
    }
    return {};
}

inline bool SameText(const char* a, const char* b, std::size_t width) {
    return std::strncmp(a, b, width) == 0;
}

inline std::string FontDifference(int group, const FontTable& a, const FontTable& b) {
    const std::string what = "font group " + std::to_string(group);
    int usedA = 0, usedB = 0;
    for (int i = 1; i < kFontSlots; ++i) {
        usedA += a.CharAt(i) != 0;
        usedB += b.CharAt(i) != 0;
    }
    if (usedA != usedB) return Counts(what, usedA, usedB);
    for (int i = 1; i < kFontSlots; ++i) {
        const GlyphRecord& glyph = a.Slot(i);
        if (glyph.character == 0) continue;
        const GlyphRecord& found = b.Slot(b.FindIdentical(glyph));
        if (found.character != glyph.character || found.width != glyph.width ||
            found.baseRow != glyph.baseRow)
            return what + " glyph '" + std::string(1, static_cast<char>(glyph.character)) + "' (" +
                   std::to_string(glyph.character) + ") differs";
    }
    return {};
}

} // namespace table_difference

// The first difference found, as a line for a failure message; empty when both hold the same records. Slot
// order does not count, nor do the sorted flags and tolerances; points count in their order.
inline std::string TableDifference(const TableMap& a, const TableMap& b) {
    using namespace table_difference;
    std::string difference = NamedDifference("size", a.sizes, b.sizes, [](const auto& x, const auto& y) {
        return x.width == y.width && x.height == y.height;
    });
    if (!difference.empty()) return difference;
    difference = NamedDifference("symbol", a.symbols, b.symbols, [](const auto& x, const auto& y) {
        return SameText(x.text, y.text, kSymbolTextWidth);
    });
    if (!difference.empty()) return difference;
    difference = NamedDifference("region", a.regions, b.regions, [](const auto& x, const auto& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom &&
               x.color == y.color && x.radius == y.radius && x.flags == y.flags &&
               SameText(x.transform, y.transform, kTransformWidth);
    });
    if (!difference.empty()) return difference;
    difference = NamedDifference("image", a.images, b.images, [](const auto& x, const auto& y) {
        return x.width == y.width && x.height == y.height &&
               std::memcmp(x.pixels, y.pixels,
                           sizeof x.pixels[0] * static_cast<std::size_t>(x.PixelCount())) == 0;
    });
    if (!difference.empty()) return difference;
    for (int group = 0; group < kGroups; ++group) {
        difference = FontDifference(group, a.fonts[group], b.fonts[group]);
        if (!difference.empty()) return difference;
        const std::string hash = "hash group " + std::to_string(group);
        const HashValueTable& hashesA = a.hashes[group];
        const HashValueTable& hashesB = b.hashes[group];
        if (hashesA.Count() != hashesB.Count()) return Counts(hash, hashesA.Count(), hashesB.Count());
        for (int i = 1; i < kHashValueSlots; ++i) {
            if (!hashesA.IsUsed(i)) continue;
            const HashValueRecord& record = hashesA.Slot(i);
            if (!SameText(record.name, hashesB.Slot(hashesB.FindExact(record.value)).name, kNameWidth))
                return hash + " value " + std::to_string(record.value) + " differs";
        }
        const PointList& pointsA = a.points[group];
        const PointList& pointsB = b.points[group];
        if (pointsA.Count() != pointsB.Count())
            return Counts("point group " + std::to_string(group), pointsA.Count(), pointsB.Count());
        for (int i = 1; i <= pointsA.Count(); ++i)
            if (pointsA.Get(i).x != pointsB.Get(i).x || pointsA.Get(i).y != pointsB.Get(i).y)
                return "point group " + std::to_string(group) + " point " + std::to_string(i) + " differs";
    }
    return {};
}

// What a save and an open of `map` would lose: the difference between it and `back`, cleared and then read
// from the map's written text; empty when they hold the same records. The writer sorts the map's regions.
inline std::string LostByReadBack(TableMap& map, TableMap& back) {
    std::string text;
    map.WriteText(text, 32);
    text.push_back(0);
    back.Clear(0);
    back.LoadText(text.data(), static_cast<std::int32_t>(text.size()));
    return TableDifference(map, back);
}

// The same for a table map left as it is, through copies on the heap.
inline std::string LostByReadBack(const TableMap& map) {
    const TableMapPtr written = NewTableMap();
    *written = map;
    const TableMapPtr back = NewTableMap();
    return LostByReadBack(*written, *back);
}
