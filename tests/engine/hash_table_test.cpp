/*
 * Tests how a TableMap's images are turned into hash groups. BuildHashTable fills one
 * HashValueTable from map->images, a point list and a hash kind name. BuildDefaultHash rebuilds
 * group 0 by itself and reports the images whose hash repeats an earlier one. The tests compare
 * each table with values computed by HashImage or HashImageAll on the same images, so they check
 * the table's contents and order, not the hash functions.
 */
#include "engine/hash_table.h"

#include "engine/pixel_hash.h"
#include "model/table_map.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::uint32_t value;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.name << "=" << std::hex << entry.value << std::dec;
}

// Slot 0 is skipped; only used slots from 1 up are collected, in slot order, so the comparisons
// also check where each entry lies.
std::vector<Entry> Entries(const HashValueTable& table) {
    std::vector<Entry> entries;
    for (int i = 1; i < kHashValueSlots; ++i)
        if (table.IsUsed(i)) entries.push_back({table.Get(i).name, table.Get(i).value});
    return entries;
}

class HashTableTest : public ::testing::Test {
protected:
    // An image of uniform pixels but one, so that every kind tells images apart.
    const ImageRecord& AddImage(const char* name, std::uint32_t fill, std::uint32_t corner = 0) {
        // A 4 x 3 image of 12 pixels in which pixel (0, 0) takes the corner value, so a sum over
        // all pixels is 11 * fill + corner.
        const auto image =
            MakeImage(name, 4, 3, [=](int x, int y) { return x == 0 && y == 0 ? corner : fill; });
        // Add returns 0 when the image is not stored, which would make SlotAt read an unused slot.
        const int slot = map->images.Add(*image);
        EXPECT_NE(slot, 0) << name;
        return map->images.SlotAt(slot);
    }
    // Something to be replaced.
    void AddStaleEntry(int group) {
        // The value 0xDEADBEEF under the name "stale" shows whether a build cleared the group or
        // left it alone.
        HashValueRecord stale{};
        SafeStrCopy(stale.name, "stale", kNameWidth);
        stale.value = 0xDEADBEEFu;
        map->hashes[group].Add(stale);
    }

    std::unique_ptr<TableMap> map = std::make_unique<TableMap>();
};

TEST_F(HashTableTest, BuildHashTableKeepsTheFirstImageOfEachValueSortedByValue) {
    const ImageRecord& b = AddImage("b", 0x00102030u);
    AddImage("a", 0x00102030u); // the same pixels, in a later slot
    const ImageRecord& c = AddImage("c", 0x00405060u, 0x00010101u);
    PointList points;
    points.Add({0, 0});
    points.Add({3, 2});
    AddStaleEntry(1);

    // The result is 3 for three images, but only two entries remain: "a" hashes like "b", and the
    // earlier slot's name is kept.
    EXPECT_EQ(BuildHashTable(map->hashes[1], points, map->images, "sum32"), 3);
    std::vector<Entry> expected = {{"b", HashImage(b, points, "sum32")},
                                   {"c", HashImage(c, points, "sum32")}};
    // The table is expected to hold the larger value first, so the pair is put in that order
    // before comparing.
    if (expected[0].value < expected[1].value) std::swap(expected[0], expected[1]);
    EXPECT_EQ(Entries(map->hashes[1]), expected);
    EXPECT_TRUE(map->hashes[1].IsSorted());
}

TEST_F(HashTableTest, BuildHashTableHashesWithTheNamedKind) {
    const ImageRecord& image = AddImage("k", 0x00804020u, 0x00FF0000u);
    PointList corner;
    corner.Add({0, 0});
    const PointList none;
    const PointList* lists[] = {&none, &corner};
    // Every name, including the empty one and an unknown one, must give the value HashImage gives
    // for that name, both with no points and with one point.
    for (const char* kind : {"gas32", "sum32", "xor32", "avg32", "", "unknown"}) {
        for (const PointList* points : lists) {
            BuildHashTable(map->hashes[2], *points, map->images, kind);
            EXPECT_EQ(Entries(map->hashes[2]), (std::vector<Entry>{{"k", HashImage(image, *points, kind)}}))
                << kind << " over " << points->Count() << " points";
        }
    }
    // The empty list hashes every pixel.
    BuildHashTable(map->hashes[2], none, map->images, "sum32");
    // With no points every pixel counts: 11 fills plus the corner.
    EXPECT_EQ(map->hashes[2].Get(1).value, 11 * 0x00804020u + 0x00FF0000u);
}

TEST_F(HashTableTest, TheDefaultHashIsGas32OfAllPixelsAndListsCollisions) {
    const ImageRecord& p = AddImage("p", 0x00102030u);
    AddImage("q", 0x00102030u);
    const ImageRecord& r = AddImage("r", 0x00405060u);
    AddImage("s", 0x00102030u);
    // The group's settings play no part: no sample points, no kind.
    map->points[0].Add({1, 1});
    ASSERT_NE(map->symbols.Add(MakeSymbol("h0type", "sum32")), 0);
    AddStaleEntry(0);
    AddStaleEntry(1);

    // Each collision pairs the later image with the earlier one it repeats: q and s both repeat p
    // and are left out of the table.
    EXPECT_EQ(BuildDefaultHash(*map), (std::vector<HashCollision>{{"q", "p"}, {"s", "p"}}));
    std::vector<Entry> expected = {{"p", HashImageAll(p, HashKind::Gas32)},
                                   {"r", HashImageAll(r, HashKind::Gas32)}};
    if (expected[0].value < expected[1].value) std::swap(expected[0], expected[1]);
    EXPECT_EQ(Entries(map->hashes[0]), expected);
    EXPECT_TRUE(map->hashes[0].IsSorted());
    // The build empties points[0] and leaves group 1's stale entry in place.
    EXPECT_EQ(map->points[0].Count(), 0);
    EXPECT_EQ(Entries(map->hashes[1]), (std::vector<Entry>{{"stale", 0xDEADBEEFu}}));
}

TEST_F(HashTableTest, TheDefaultHashOfNoImagesEmptiesGroupZero) {
    AddStaleEntry(0);
    map->points[0].Add({1, 1});
    EXPECT_TRUE(BuildDefaultHash(*map).empty());
    EXPECT_TRUE(Entries(map->hashes[0]).empty());
    EXPECT_EQ(map->points[0].Count(), 0);
}

} // namespace
