// Hash value tables: keyed by value, exact and tolerant lookups, bisection after sorting, value pairs.
#include <gtest/gtest.h>

#include <string>

#include "model/hash_value_table.h"

namespace {

// Builds a zeroed record with the given value and the name copied with a bound of kNameWidth.
HashValueRecord Hash(const char* name, std::uint32_t value) {
    HashValueRecord record{};
    SafeStrCopy(record.name, name, kNameWidth);
    record.value = value;
    return record;
}

// One table serves every test, so the Clear in SetUp is what keeps the tests apart.
class HashValueTableTest : public ::testing::Test {
protected:
    void SetUp() override { table.Clear(); }
    static HashValueTable table;
};
HashValueTable HashValueTableTest::table;

// Add returns the slot taken, counting from 1, or 0 when it refuses. A value already stored blocks
// it whatever the name, and so does a full table.
TEST_F(HashValueTableTest, KeyedByValueNotByName) {
    EXPECT_EQ(table.Add(Hash("As", 0x100)), 1);
    EXPECT_EQ(table.Add(Hash("Kd", 0x100)), 0) << "value present under another name";
    EXPECT_EQ(table.Add(Hash("As", 0x200)), 2) << "one name may own several values";
    EXPECT_EQ(table.Count(), 2);
    // Fills slots 3 to kHashValueSlots - 1 with distinct values, so the next Add meets a full
    // table.
    for (int i = 3; i < kHashValueSlots; ++i)
        ASSERT_EQ(table.Add(Hash("x", 0x1000u + i)), i);
    EXPECT_EQ(table.Add(Hash("full", 7)), 0);
    EXPECT_EQ(table.CountDuplicates(), 0);
}

// Find matches when the squared distance over all four bytes is at most the tolerance squared. For
// example, against 0x40404040, blue 2 and green 2 give 4 + 4 = 8, which is at most 9 for tolerance
// 3.
TEST_F(HashValueTableTest, ToleranceIsADistanceOverAllFourBytes) {
    table.Add(Hash("base", 0x40404040));
    struct Case {
        const char* what;
        std::uint32_t value;
        std::int32_t tolerance;
        int expected;
    };
    const Case cases[] = {
        {"blue 2 and green 2: 8 <= 9", 0x40404242, 3, 1},
        {"blue 3: 9 <= 9", 0x40404043, 3, 1},
        {"blue 3 and green 1: 10 > 9", 0x40404143, 3, 0},
        {"alpha counts: 3 in alpha", 0x43404040, 3, 1},
        {"alpha counts: 4 in alpha", 0x3C404040, 3, 0},
        {"tolerance 0 is exact", 0x40404041, 0, 0},
        {"exact hit with tolerance 0", 0x40404040, 0, 1},
        {"negative tolerance squares too", 0x40404043, -3, 1},
        // The square of a tolerance above 46340 does not fit 32 bits; every distance lies within it.
        {"tolerance 46341", 0xBFBFBFBF, 46341, 1},
        {"tolerance 65536", 0xFFFFFFFF, 65536, 1},
        {"tolerance INT32_MAX", 0x00000000, INT32_MAX, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Find(c.value, c.tolerance), c.expected) << c.what;
}

// FindNearest returns the slot of the closest value within the tolerance, or 0 if there is none.
// 0x200 and 0x204 both lie 2 from 0x202, so slot 2 wins over slot 3.
TEST_F(HashValueTableTest, NearestTiesGoToTheLowerSlot) {
    table.Add(Hash("far", 0x00000210));
    table.Add(Hash("up", 0x00000204));
    table.Add(Hash("down", 0x00000200)); // blue 2 below where "up" is 2 above
    EXPECT_EQ(table.FindNearest(0x202, 2), 2);
    EXPECT_EQ(table.FindNearest(0x202, 1), 0);
    table.Clear();
    EXPECT_EQ(table.FindNearest(0x202, 1000), 0) << "empty table";
}

TEST_F(HashValueTableTest, NearestReachesEveryUsedSlotSortedOrWithGaps) {
    for (std::uint32_t blue = 0x10; blue <= 0x80; blue += 0x10)
        table.Add(Hash("v", blue));
    table.Sort(); // 0x80 first, 0x10 in slot 8
    EXPECT_EQ(table.FindNearest(0x12, 2), 8) << "the last used slot of a sorted table";
    EXPECT_EQ(table.FindNearest(0x80, 2), 1);
    EXPECT_EQ(table.FindNearest(0x18, 8), 7) << "a tie of 0x10 and 0x20 goes to the lower slot";

    // Slot 4 held 0x50. So 0x50 is no longer found, while 0x40 in slot 5 still is.
    table.RemoveAt(4); // a gap: the table is no longer sorted, later slots still count
    EXPECT_EQ(table.FindNearest(0x11, 1), 8);
    EXPECT_EQ(table.FindNearest(0x50, 1), 0) << "removed";
    EXPECT_EQ(table.FindNearest(0x41, 1), 5) << "after the gap";
}

// Sort orders values as unsigned numbers, largest first. 0xFFFFFFFF takes slot 1 and 0 comes last.
// The slot freed by removing 1234 ends up after the seven used ones.
TEST_F(HashValueTableTest, SortOrdersValuesDescendingAndLookupsBisect) {
    const std::uint32_t values[] = {5, 0xFFFFFFFF, 0, 0x80000000, 0x7FFFFFFF, 77};
    for (const std::uint32_t value : values)
        table.Add(Hash("v", value));
    table.Add(Hash("gone", 1234));
    table.RemoveAt(table.FindExact(1234));
    table.Add(Hash("c", 42)); // a one-character name

    table.Sort();
    ASSERT_TRUE(table.IsSorted());
    const int count = table.Count();
    ASSERT_EQ(count, 7);
    for (int i = 1; i < count; ++i)
        EXPECT_GT(table.Get(i).value, table.Get(i + 1).value) << i;
    for (int i = count + 1; i < kHashValueSlots; ++i)
        EXPECT_FALSE(table.IsUsed(i)) << i;

    // Each stored value is found by bisection, and FindExact gives the same slot.
    for (const std::uint32_t value : {5u, 0xFFFFFFFFu, 0u, 0x80000000u, 0x7FFFFFFFu, 77u, 42u}) {
        const int slot = table.SearchSorted(value);
        ASSERT_NE(slot, 0) << value;
        EXPECT_EQ(table.Get(slot).value, value);
        EXPECT_EQ(table.FindExact(value), slot);
    }
    EXPECT_EQ(table.SearchSorted(6), 0);
    EXPECT_EQ(table.FindExact(1234), 0);
    EXPECT_EQ(table.Get(table.FindExact(42)).name, std::string("c"));

    // Adding clears the sorted flag, yet FindExact still finds the new entry.
    table.Add(Hash("new", 9));
    EXPECT_FALSE(table.IsSorted());
    EXPECT_EQ(table.Get(table.FindExact(9)).name, std::string("new"));
}

TEST_F(HashValueTableTest, IndexOperationsCheckTheirRange) {
    table.Add(Hash("a", 1));
    table.Sort();
    // Each of these indices is refused: Set returns an empty record, RemoveAt returns 0, Get
    // returns a zeroed record and IsUsed is false. The sorted flag survives.
    for (const int bad : {-1, 0, 256, 1000}) {
        EXPECT_EQ(table.Set(bad, Hash("b", 2)).name[0], 0) << bad;
        EXPECT_EQ(table.RemoveAt(bad), 0) << bad;
        EXPECT_EQ(table.Get(bad).value, 0u) << bad;
        EXPECT_FALSE(table.IsUsed(bad)) << bad;
    }
    EXPECT_TRUE(table.IsSorted()) << "nothing changed";
    EXPECT_EQ(table.Count(), 1);
    // A real removal returns its slot and clears the sorted flag.
    EXPECT_EQ(table.RemoveAt(1), 1);
    EXPECT_FALSE(table.IsSorted());
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(HashValueTableTest, ClosestAndFarthestPairs) {
    // The records start with stale names to show that an empty table clears both outputs and
    // returns 0.
    HashValueRecord first = Hash("stale", 1), second = Hash("stale", 2);
    EXPECT_EQ(table.ClosestPair(&first, &second), 0.0);
    EXPECT_EQ(first.name[0], 0);
    EXPECT_EQ(second.name[0], 0);

    table.Add(Hash("only", 0x123456));
    // With one entry, both outputs get that entry and the distance is 0.
    EXPECT_EQ(table.FarthestPair(&first, &second), 0.0);
    EXPECT_EQ(std::string(first.name), "only");
    EXPECT_EQ(std::string(second.name), "only");

    table.Clear();
    table.Add(Hash("white", 0xFF));
    table.Add(Hash("gone", 0x77));
    table.Add(Hash("black", 0x00));
    table.Add(Hash("nearly", 0xFE));
    table.RemoveAt(2); // pairs go over the used entries only
    // Among 0xFF, 0x00 and 0xFE, white and nearly are 1 apart, and white and black are 255 apart.
    // The lower slot comes first in each pair.
    EXPECT_DOUBLE_EQ(table.ClosestPair(&first, &second), 1.0);
    EXPECT_EQ(std::string(first.name), "white");
    EXPECT_EQ(std::string(second.name), "nearly");
    EXPECT_DOUBLE_EQ(table.FarthestPair(&first, &second), 255.0);
    EXPECT_EQ(std::string(first.name), "white");
    EXPECT_EQ(std::string(second.name), "black");
}

} // namespace
