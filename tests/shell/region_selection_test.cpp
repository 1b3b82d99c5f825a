// The view's region selection: kept by name, so sorting the table (save, open, scrape-all) keeps it on the
// same regions.
#include "shell/region_selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "tests/support/record_builders.h"

namespace {

RegionRecord Named(const RegionTable& table, const char* name) {
    return table.Get(table.Find(name));
}

} // namespace

TEST(RegionSelection, BandSelectsWhollyInsideRegionsOnly) {
    RegionTable table{};
    table.Add(MakeRegion("inside", 10, 10, 20, 20));
    table.Add(MakeRegion("edge", 0, 0, 30, 30));     // exactly the band
    table.Add(MakeRegion("across", 25, 25, 35, 35)); // partly outside
    table.Add(MakeRegion("flat", 12, 12, 12, 18));   // empty, not zeros
    table.Add(MakeRegion("zeros", 0, 0, 0, 0));      // empty and all zeros
    RegionSelection selection;
    EXPECT_EQ(selection.SelectInBand(table, Rect{0, 0, 30, 30}), 3);
    EXPECT_TRUE(selection.Contains("inside"));
    EXPECT_TRUE(selection.Contains("edge"));
    EXPECT_TRUE(selection.Contains("zeros"));
    EXPECT_FALSE(selection.Contains("across"));
    EXPECT_FALSE(selection.Contains("flat"));

    // A new band replaces the selection. An all-zeros region lies inside every band.
    EXPECT_EQ(selection.SelectInBand(table, Rect{20, 20, 40, 40}), 2);
    EXPECT_TRUE(selection.Contains("across"));
    EXPECT_FALSE(selection.Contains("inside"));
    table.RemoveByName("zeros");
    EXPECT_EQ(selection.SelectInBand(table, Rect{50, 50, 60, 60}), 0);
    EXPECT_EQ(selection.Count(), 0);
}

TEST(RegionSelection, SortingTheTableKeepsTheSelectionOnTheSameRegions) {
    RegionTable table{};
    // Added in ascending order; sorting puts names in descending order, so every slot changes.
    for (const char* name : {"a", "b", "c", "d"})
        table.Add(MakeRegion(name, 0, 0, 5, 5));
    const RegionRecord b = MakeRegion("b", 100, 100, 110, 110);
    table.Set(table.Find("b"), b);
    RegionSelection selection;
    ASSERT_EQ(selection.SelectInBand(table, Rect{90, 90, 120, 120}), 1);
    const int slotBefore = table.Find("b");
    table.Sort();
    ASSERT_NE(table.Find("b"), slotBefore);

    EXPECT_TRUE(selection.Contains("b"));
    EXPECT_EQ(selection.MoveBy(table, 3, -4), 1);
    EXPECT_EQ(Named(table, "b").left, 103);
    EXPECT_EQ(Named(table, "b").top, 96);
    for (const char* other : {"a", "c", "d"})
        EXPECT_EQ(Named(table, other).left, 0) << other;
}

TEST(RegionSelection, MovingSaturatesAtTheIntegerLimits) {
    RegionTable table{};
    table.Add(MakeRegion("far", INT_MAX - 5, INT_MIN + 5, INT_MAX - 1, INT_MIN + 9));
    RegionSelection selection;
    selection.Add("far");
    EXPECT_EQ(selection.MoveBy(table, 10, -10), 1);
    const RegionRecord r = Named(table, "far");
    EXPECT_EQ(r.left, INT_MAX);
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_EQ(r.top, INT_MIN);
    EXPECT_EQ(r.bottom, INT_MIN);
    selection.Clear();
    EXPECT_EQ(selection.MoveBy(table, 1, 1), 0);
}
