// The tables as last seen: a change counts only where a table holds other records than before, whatever
// its index and sorted flag went through.
#include "editing/seen_tables.h"

#include "editing/editor_host.h"
#include "tests/support/glyph_builders.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One record in every table, then sorted as a load leaves them.
TableMapPtr FilledMap() {
    // Two regions and two points give the cases a record to erase or move while another stays;
    // fonts, points and hashes are arrays of tables, and only entries 1, 2 and 3 are filled.
    TableMapPtr map = NewTableMap();
    map->regions.Add(MakeRegion("p0name", 1, 2, 30, 12, "T0", 0xff8800u));
    map->regions.Add(MakeRegion("p0balance", 1, 12, 30, 22, "T0"));
    map->images.Add(
        *MakeImage("As", 2, 2, [](int x, int y) { return static_cast<std::uint32_t>(x + 2 * y); }));
    map->fonts[1].Add(MakeGlyph('a', {0x3, 0x1}));
    map->points[2].Add({1, 2});
    map->points[2].Add({3, 4});
    map->hashes[3].Add({"As", 0x1234u});
    map->sizes.Add(MakeSize("clientsize", 40, 12));
    map->symbols.Add(MakeSymbol("h1type", "sum32"));
    map->SortAll();
    return map;
}

} // namespace

// Storing a record over itself or sorting an already sorted table reports nothing, while moving a
// point to the end does: the same points in another order count as a change.
TEST(SeenTables, OnlyTablesThatHoldOtherRecordsCount) {
    const struct {
        const char* what;
        std::function<void(TableMap&)> change;
        unsigned changed;
    } cases[] = {
        {"nothing", [](TableMap&) {}, 0},
        {"a region stored over itself", [](TableMap& map) { map.regions.Set(1, map.regions.Get(1)); }, 0},
        {"a symbol stored over itself, then sorted",
         [](TableMap& map) {
             map.symbols.Set(1, map.symbols.Get(1));
             map.symbols.Sort();
         },
         0},
        {"an image, a glyph, a hash value and a size stored over themselves",
         [](TableMap& map) {
             map.images.Set(1, map.images.Get(1));
             map.fonts[1].Set(1, map.fonts[1].Get(1));
             map.hashes[3].Set(1, map.hashes[3].Get(1));
             map.sizes.Set(1, map.sizes.Get(1));
         },
         0},
        {"a point removed and put back last",
         [](TableMap& map) {
             // Removing and adding back the same point leaves the same two points, but with {1, 2}
             // now after {3, 4}.
             map.points[2].Remove({1, 2});
             map.points[2].Add({1, 2});
         },
         kPointsChanged},
        {"a region's colour",
         [](TableMap& map) { map.regions.RecordAt(map.regions.Find("p0name"))->color = 0; }, kRegionsChanged},
        {"a region erased", [](TableMap& map) { map.regions.Remove(2); }, kRegionsChanged},
        {"an image's pixel", [](TableMap& map) { map.images.PixelsAt(1)[3] = 9; }, kImagesChanged},
        {"a glyph's character",
         [](TableMap& map) {
             GlyphRecord glyph = map.fonts[1].Get(1);
             glyph.character = 'b';
             map.fonts[1].Set(1, glyph);
         },
         kFontsChanged},
        {"a hash value and a symbol text",
         [](TableMap& map) {
             map.hashes[3].Set(1, {"As", 0x4321u});
             map.symbols.Set(1, MakeSymbol("h1type", "avg32"));
         },
         kHashesChanged | kSymbolsChanged},
        {"a size", [](TableMap& map) { map.sizes.Set(1, MakeSize("clientsize", 40, 13)); }, kSizesChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for each case, so no case sees another's change.
        TableMapPtr map = FilledMap();
        SeenTables seen;
        // Take records the state that later calls of Follow compare against.
        seen.Take(*map);
        c.change(*map);
        // Follow returns one bit for each named table that differs, as the hash-and-symbol case
        // shows with two bits.
        EXPECT_EQ(seen.Follow(*map, kAnyTableChanged), c.changed);
        // Seen now: told again, nothing is new.
        EXPECT_EQ(seen.Follow(*map, kAnyTableChanged), 0u);
    }
}

// A table that was not named is not looked at, so its change still counts when it is named.
TEST(SeenTables, OnlyTheNamedTablesAreFollowed) {
    TableMapPtr map = FilledMap();
    SeenTables seen;
    seen.Take(*map);
    // Regions and sizes both change, but only sizes and symbols are asked for below.
    map->regions.Remove(1);
    map->sizes.Remove(1);
    // Only the sizes bit comes back, and the change to the regions is left unseen.
    EXPECT_EQ(seen.Follow(*map, kSymbolsChanged | kSizesChanged), unsigned{kSizesChanged});
    // The full mask now finds only the regions, since the call above took the sizes as seen.
    EXPECT_EQ(seen.Follow(*map, kAnyTableChanged), unsigned{kRegionsChanged});
}
