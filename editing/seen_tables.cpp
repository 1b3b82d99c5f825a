/*
 * Keeps a private copy of a table map and compares the current map with it table by table. Follow
 * copies over each named table that differs and reports which ones did. Slot tables compare the
 * bytes of their used slots, font tables field by field, point lists by count and coordinates, and
 * arrays of kGroups tables group by group.
 */
#include "editing/seen_tables.h"

#include "editing/editor_host.h"

#include <cstring>

namespace {

// The records of the used slots, compared byte for byte: these records have no padding.
template <class Table> bool SameRecords(const Table& a, const Table& b) {
    // Slot 0 is skipped, and a slot used on one side only is a difference.
    for (int slot = 1; slot < kTableSlots; ++slot) {
        const bool used = a.IsUsed(slot);
        if (used != b.IsUsed(slot)) return false;
        if (used && std::memcmp(&a.Slot(slot), &b.Slot(slot), sizeof a.Slot(slot)) != 0) return false;
    }
    return true;
}

// A glyph has padding after its base row, so its fields are compared one by one.
bool SameRecords(const FontTable& a, const FontTable& b) {
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const GlyphRecord& x = a.Slot(slot);
        const GlyphRecord& y = b.Slot(slot);
        if (x.character != y.character) return false;
        // An empty glyph (character 0) matches any other empty glyph, whatever its other fields
        // hold.
        if (x.character != 0 && (x.width != y.width || x.baseRow != y.baseRow ||
                                 std::memcmp(x.columns, y.columns, sizeof x.columns) != 0))
            return false;
    }
    return true;
}

bool SameRecords(const PointList& a, const PointList& b) {
    if (a.Count() != b.Count()) return false;
    // Indices run from 1 to Count inclusive.
    for (int index = 1; index <= a.Count(); ++index) {
        const PointRecord x = a.Get(index);
        const PointRecord y = b.Get(index);
        if (x.x != y.x || x.y != y.y) return false;
    }
    return true;
}

template <class Table> bool SameGroups(const Table (&a)[kGroups], const Table (&b)[kGroups]) {
    for (int group = 0; group < kGroups; ++group)
        if (!SameRecords(a[group], b[group])) return false;
    return true;
}

// The table as it is now becomes the one seen; true when it differed.
template <class Table> bool Differed(const Table& now, Table& seen) {
    // Equal tables are left alone, so seen keeps its own index and sorted flag.
    if (SameRecords(now, seen)) return false;
    seen = now;
    return true;
}

template <class Table> bool Differed(const Table (&now)[kGroups], Table (&seen)[kGroups]) {
    if (SameGroups(now, seen)) return false;
    // Every group is copied when any one of them differs.
    for (int group = 0; group < kGroups; ++group)
        seen[group] = now[group];
    return true;
}

} // namespace

SeenTables::SeenTables() : seen_(NewTableMap()) {}

void SeenTables::Take(const TableMap& map) {
    *seen_ = map;
}

unsigned SeenTables::Follow(const TableMap& map, unsigned tables) {
    TableMap& seen = *seen_;
    unsigned changed = 0;
    // A table not named in tables is neither compared nor updated, so its seen copy keeps the
    // state it was last seen in.
    const auto follow = [&](TableChange bit, auto& now, auto& before) {
        if ((tables & bit) != 0 && Differed(now, before)) changed |= bit;
    };
    follow(kRegionsChanged, map.regions, seen.regions);
    follow(kImagesChanged, map.images, seen.images);
    follow(kFontsChanged, map.fonts, seen.fonts);
    follow(kPointsChanged, map.points, seen.points);
    follow(kSizesChanged, map.sizes, seen.sizes);
    follow(kSymbolsChanged, map.symbols, seen.symbols);
    follow(kHashesChanged, map.hashes, seen.hashes);
    return changed;
}
