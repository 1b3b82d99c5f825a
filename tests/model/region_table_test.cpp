/*
 * Checks RegionTable through one static table that SetUp clears before each test, its slots
 * numbered from 1: in-place edits through RecordAt, a Sort that does nothing once the table is
 * flagged sorted, keyword matching, bulk edits that return how many regions matched, saturating
 * moves and resizes, the rules of DuplicateRegions, and RegionAt's choice of the smallest
 * containing region.
 */
#include "model/region_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/record_builders.h"

namespace {

// A region that reads nothing, a 10 x 10 square at the origin unless told otherwise.
RegionRecord Region(const std::string& name, std::int32_t left = 0, std::int32_t top = 0,
                    std::int32_t right = 10, std::int32_t bottom = 10) {
    return MakeRegion(name.c_str(), left, top, right, bottom, "N");
}

class RegionTableTest : public ::testing::Test {
protected:
    // The table is static and shared by every test of the fixture, so this Clear is what keeps one
    // test's regions out of the next.
    void SetUp() override { table.Clear(); }

    // Adds the regions in order, so the first lands in slot 1 of the cleared table; a 0 from Add
    // means refused, and the failing name is printed.
    void AddAll(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_NE(table.Add(Region(name)), 0) << name;
    }

    static RegionTable table;
};
RegionTable RegionTableTest::table;

TEST_F(RegionTableTest, RecordAtEditsInPlaceAndIsNullForBadSlots) {
    AddAll({"p0name"});
    ASSERT_NE(table.RecordAt(1), nullptr);
    table.RecordAt(1)->radius = -7;
    EXPECT_EQ(table.Get(1).radius, -7);
    EXPECT_EQ(table.RecordAt(0), nullptr);
    EXPECT_EQ(table.RecordAt(256), nullptr);
}

TEST_F(RegionTableTest, SortOnASortedTableReordersNothing) {
    AddAll({"a", "c", "b"});
    table.Sort();
    // Sort orders names from highest to lowest: "a", "c", "b" become "c", "b", "a", so slot 1
    // holds "c".
    EXPECT_STREQ(table.Get(1).name, "c");
    // An in-place edit does not clear the flag, so a second Sort leaves the order as it is.
    SafeStrCopy(table.RecordAt(1)->name, "a0", kNameWidth);
    // "a0" sorts below "b" yet stays in slot 1.
    table.Sort();
    EXPECT_STREQ(table.Get(1).name, "a0");
    EXPECT_STREQ(table.Get(2).name, "b");
}

TEST_F(RegionTableTest, NameMatchesIsASubstringFilter) {
    struct Case {
        const char* name;
        const char* keyword;
        bool matches;
    };
    // A null or empty keyword, or one starting with '*', matches every name; otherwise the keyword
    // must occur in the name exactly as written, so "Bal" misses and a keyword longer than the
    // name never matches.
    const Case cases[] = {
        {"p0balance", nullptr, true}, {"p0balance", "", true},          {"p0balance", "*zzz", true},
        {"p0balance", "bal", true},   {"p0balance", "p0balance", true}, {"p0balance", "Bal", false},
        {"p0balance", "p1", false},   {"p0", "p0balance", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegionTable::NameMatches(c.name, c.keyword), c.matches)
            << c.name << " / " << (c.keyword ? c.keyword : "null");
}

TEST_F(RegionTableTest, BulkOperationsChangeMatchingRegionsAndCountThem) {
    AddAll({"p0bet", "p1bet", "p0name", "c0card"});
    table.Sort();

    // Every call returns how many regions its keyword picked: "bet" picks p0bet and p1bet, adding
    // 5 to x and -3 to y.
    EXPECT_EQ(table.OffsetRegions("bet", 5, -3), 2);
    // Resize keeps left and top and sets right and bottom from them: p0bet, already moved to 5,
    // -3, ends at 25, 27.
    EXPECT_EQ(table.ResizeRegions("p0", 20, 30), 2);
    EXPECT_EQ(table.SetRegionsColor("*", 0x00FF00FFu), 4);
    EXPECT_EQ(table.SetRegionsRadius("card", -40), 1);
    EXPECT_EQ(table.SetRegionsTransform("name", "T12"), 1);
    EXPECT_EQ(table.SetRegionsTransform("c0", "H3abc"), 1);
    // 3 has bit 0 set, so every region gains kRegionSizeLock, which is all that p0name's flags
    // hold afterwards.
    EXPECT_EQ(table.SetRegionsLock("", 3), 4);
    EXPECT_EQ(table.SetRegionsCaution("p1", 1), 1);
    EXPECT_EQ(table.SetRegionsColor("nothing", 1), 0);
    EXPECT_TRUE(table.IsSorted()) << "no name changed";

    const RegionRecord p0bet = table.Get(table.Find("p0bet"));
    EXPECT_EQ(p0bet.left, 5);
    EXPECT_EQ(p0bet.top, -3);
    EXPECT_EQ(p0bet.right, 25);
    EXPECT_EQ(p0bet.bottom, 27);
    const RegionRecord p1bet = table.Get(table.Find("p1bet"));
    EXPECT_EQ(p1bet.right, 15);
    EXPECT_EQ(p1bet.bottom, 7);
    EXPECT_EQ(p1bet.flags, kRegionSizeLock | kRegionCaution);
    const RegionRecord name = table.Get(table.Find("p0name"));
    EXPECT_STREQ(name.transform, "T12");
    EXPECT_EQ(name.color, 0x00FF00FFu);
    EXPECT_EQ(name.flags, kRegionSizeLock);
    EXPECT_STREQ(table.Get(table.Find("c0card")).transform, "H3a");
    EXPECT_EQ(table.Get(table.Find("c0card")).radius, -40);
}

TEST_F(RegionTableTest, FlagOperationsKeepTheOtherBits) {
    RegionRecord r = Region("a");
    r.flags = 0xF0u | kRegionCaution | kRegionSizeLock;
    table.Add(r);
    EXPECT_EQ(table.SetRegionsLock("", 2), 1); // only bit 0 of the value counts
    // 2 has bit 0 clear, so the lock bit goes while 0xF0 and the caution bit stay.
    EXPECT_EQ(table.Get(1).flags, 0xF0u | kRegionCaution);
    EXPECT_EQ(table.SetRegionsCaution("", 0), 1);
    EXPECT_EQ(table.Get(1).flags, 0xF0u);
    table.SetRegionsCaution("", 1);
    table.SetRegionsLock("", 1);
    EXPECT_EQ(table.Get(1).flags, 0xF0u | kRegionCaution | kRegionSizeLock);
}

TEST_F(RegionTableTest, OffsetAndResizeSaturateInsteadOfOverflowing) {
    table.Add(Region("a", INT32_MAX - 5, INT32_MIN + 5, INT32_MAX - 1, INT32_MIN + 9));
    EXPECT_EQ(table.OffsetRegions("", 10, -10), 1);
    RegionRecord r = table.Get(1);
    // INT32_MAX - 5 + 10 and INT32_MAX - 1 + 10 both stop at INT32_MAX; INT32_MIN + 5 - 10 and
    // INT32_MIN + 9 - 10 stop at INT32_MIN, so both sides collapse onto the limit.
    EXPECT_EQ(r.left, INT32_MAX);
    EXPECT_EQ(r.right, INT32_MAX);
    EXPECT_EQ(r.top, INT32_MIN);
    EXPECT_EQ(r.bottom, INT32_MIN);
    EXPECT_EQ(table.ResizeRegions("", 10, -10), 1);
    r = table.Get(1);
    EXPECT_EQ(r.right, INT32_MAX);
    EXPECT_EQ(r.bottom, INT32_MIN);
}

TEST_F(RegionTableTest, DuplicateRegionsFollowsItsRules) {
    struct Case {
        std::vector<std::string> names;
        const char* keyword;
        const char* suffix;
        int counted;
        std::vector<std::string> namesAfter; // in slot order
    };
    const std::string name30(30, 'n');
    // As these cases show, a name that already ends in the suffix is skipped and not counted, an
    // empty suffix counts nothing, and copies fill the free slots after the existing ones in slot
    // order.
    const Case cases[] = {
        {{"a", "bx"}, "", "x", 1, {"a", "bx", "ax"}},
        {{"a", "b"}, "", "", 0, {"a", "b"}},
        {{name30, "a"}, "", "xy", 2, {name30, "a", "axy"}}, // counted, but too long to copy
        {{std::string(29, 'n')}, "", "xy", 1, {std::string(29, 'n'), std::string(29, 'n') + "xy"}},
        {{"p0bet", "p1bet", "p0name"}, "bet", "_2", 2, {"p0bet", "p1bet", "p0name", "p0bet_2", "p1bet_2"}},
        {{"a", "ax"}, "", "x", 1, {"a", "ax"}}, // the copy's name exists: counted, not stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " / " + c.suffix);
        // SetUp runs once per test, not per case, so each case clears the table itself.
        table.Clear();
        AddAll(c.names);
        EXPECT_EQ(table.DuplicateRegions(c.keyword, c.suffix), c.counted);
        std::vector<std::string> after;
        for (int i = 1; i < kTableSlots; ++i)
            if (table.IsUsed(i)) after.push_back(table.Get(i).name);
        EXPECT_EQ(after, c.namesAfter);
    }
}

TEST_F(RegionTableTest, DuplicateRegionsCopiesWholeRecordsAndAddsNothingTheSecondTime) {
    RegionRecord r = Region("p0name", 1, 2, 3, 4);
    r.color = 0x123456u;
    r.radius = 9;
    r.flags = 5;
    SafeStrCopy(r.transform, "T1", kTransformWidth);
    table.Add(r);
    EXPECT_EQ(table.DuplicateRegions(nullptr, "_copy"), 1);
    const RegionRecord copy = table.Get(table.Find("p0name_copy"));
    EXPECT_EQ(copy.left, 1);
    EXPECT_EQ(copy.bottom, 4);
    EXPECT_EQ(copy.color, 0x123456u);
    EXPECT_EQ(copy.radius, 9);
    EXPECT_EQ(copy.flags, 5u);
    EXPECT_STREQ(copy.transform, "T1");
    // The second call counts p0name again, whose copy exists and so is not stored, and skips
    // p0name_copy, which ends in the suffix, as in the last case above; Count stays 2.
    EXPECT_EQ(table.DuplicateRegions(nullptr, "_copy"), 1);
    EXPECT_EQ(table.Count(), 2);
}

TEST_F(RegionTableTest, DuplicateRegionsOnAFullTableCountsWithoutStoring) {
    for (int i = 0; i < 255; ++i)
        table.Add(Region("r" + std::to_string(i)));
    EXPECT_EQ(table.DuplicateRegions("r1", "x"), 111); // r1, r10..r19, r100..r199
    EXPECT_EQ(table.Count(), 255);
}

TEST_F(RegionTableTest, RegionAtPicksTheSmallestContainingRegion) {
    table.Set(1, Region("big", 0, 0, 100, 50));
    table.Set(2, Region("small", 20, 20, 30, 30));
    table.Set(3, Region("twinA", 200, 0, 210, 10));
    table.Set(4, Region("twinB", 205, 0, 215, 10));
    // Slot 6's 20 x 10 and slot 5's 10 x 20 both have area 200, so the point 305, 5 goes to slot 5
    // whatever order they were set in.
    table.Set(6, Region("later", 300, 0, 320, 10));
    table.Set(5, Region("earlier", 300, 0, 310, 20));
    // Were it counted, this 1000 x 1000 square would answer for 450, 450, 100, 10 and 10, 50.
    table.Set(7, Region("", 0, 0, 1000, 1000)); // a free slot never counts
    table.Set(8, Region("inverted", 500, 500, 400, 400));

    struct Case {
        std::int32_t x, y;
        int slot;
    };
    // Left and top are inside a region, right and bottom outside; among the regions containing the
    // point the smallest area wins, and 0 means none.
    const Case cases[] = {
        {25, 25, 2},   {5, 5, 1},
        {20, 20, 2},   {30, 30, 1}, // right and bottom edges are outside
        {99, 49, 1},   {100, 10, 0},
        {10, 50, 0},   {-1, 0, 0},
        {207, 5, 3}, // equal areas: the lower slot
        {305, 5, 5}, // equal areas, lower slot holds the later name
        {450, 450, 0}, {INT32_MIN, INT32_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.RegionAt(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(RegionTableTest, RegionAtComparesAreasBeyond32Bits) {
    // 100000 x 100000 overflows a 32-bit product; it must still count as larger than 65536 x 65536.
    table.Set(1, Region("huge", -50000, -50000, 50000, 50000));
    table.Set(2, Region("large", -32768, -32768, 32768, 32768));
    table.Set(3, Region("whole", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    EXPECT_EQ(table.RegionAt(0, 0), 2);
    table.Remove(2);
    EXPECT_EQ(table.RegionAt(0, 0), 1);
    table.Remove(1);
    // "whole" spans 4294967295 on each side, an area beyond even INT64_MAX, yet it must rank
    // largest and answer only once the smaller regions are gone.
    EXPECT_EQ(table.RegionAt(0, 0), 3);
}

} // namespace
