// Hash sample points: a compact list without duplicates, filled by columns and edited point by point.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/point_list.h"

namespace {

// Points compare by coordinates only.
bool operator==(const PointRecord& a, const PointRecord& b) {
    return a.x == b.x && a.y == b.y;
}

// Reads positions 1 to Count in order; positions start at 1.
std::vector<std::pair<int, int>> Points(const PointList& list) {
    std::vector<std::pair<int, int>> points;
    for (int i = 1; i <= list.Count(); ++i)
        points.emplace_back(list.Get(i).x, list.Get(i).y);
    return points;
}

TEST(PointList, FillColumnCountsThePointsOffered) {
    struct Case {
        std::int32_t x, firstY, step, endY;
        int offered, stored;
    };
    // Step 4 from 0 with endY 20 offers 0, 4, 8, 12 and 16: five points, with endY left out. The
    // rows with 256 offered show that at most 256 points are offered. A list that is already full
    // counts an offer but stores nothing, which is why 256 offers store 255. A firstY at or above
    // endY offers nothing.
    const Case cases[] = {
        {7, 0, 4, 20, 5, 5},
        {7, 0, 0, 20, 256, 1},    // the same point offered 256 times
        {7, 5, -1, 20, 256, 255}, // ever smaller y until the list is full
        {7, 0, 1, 300, 256, 255},
        {7, 20, 4, 20, 0, 0},
        {7, 30, 4, 20, 0, 0},
        {0, INT_MAX - 5, 1000, INT_MAX, 1, 1}, // the next y would not fit: the column ends
        {0, INT_MIN + 5, -1000, 0, 1, 1},
    };
    for (const Case& c : cases) {
        PointList list;
        list.Add({99, 99}); // FillColumn starts from an empty list
        EXPECT_EQ(list.FillColumn(c.x, c.firstY, c.step, c.endY), c.offered)
            << c.firstY << " step " << c.step;
        EXPECT_EQ(list.Count(), c.stored) << c.firstY << " step " << c.step;
    }

    PointList list;
    list.FillColumn(7, 0, 4, 20);
    EXPECT_EQ(Points(list), (std::vector<std::pair<int, int>>{{7, 0}, {7, 4}, {7, 8}, {7, 12}, {7, 16}}));
}

TEST(PointList, AddKeepsPointsUniqueAndStopsAt255) {
    PointList list;
    // Add returns the point's position, and a point already present returns its old position
    // without growing the list. The loop then fills positions 3 to 255.
    EXPECT_EQ(list.Add({1, 2}), 1);
    EXPECT_EQ(list.Add({2, 1}), 2);
    EXPECT_EQ(list.Add({1, 2}), 1);
    EXPECT_EQ(list.Count(), 2);
    for (int y = 3; y <= 255; ++y)
        ASSERT_EQ(list.Add({0, y}), y);
    EXPECT_EQ(list.Add({5, 5}), 0);
    EXPECT_EQ(list.Add({0, 100}), 100) << "a present point is still found in a full list";
    EXPECT_EQ(list.Count(), 255);
    EXPECT_TRUE(list.IsUsed(255));
}

TEST(PointList, RemovalMovesTheLastPointIntoTheGap) {
    PointList list;
    list.FillColumn(0, 1, 1, 6); // (0, 1) .. (0, 5)
    // The last point, (0, 5), moves into position 2, so the order is not kept. The old last
    // position reads as the zero point.
    EXPECT_EQ(list.RemoveAt(2), 2);
    EXPECT_EQ(Points(list), (std::vector<std::pair<int, int>>{{0, 1}, {0, 5}, {0, 3}, {0, 4}}));
    EXPECT_TRUE(list.Get(5) == (PointRecord{0, 0}));
    EXPECT_FALSE(list.IsUsed(5));

    // Remove by value returns the position the point had; (0, 4), then last, moves into it.
    // Removing the same point again finds nothing and returns 0.
    EXPECT_EQ(list.Remove({0, 3}), 3);
    EXPECT_EQ(list.Remove({0, 3}), 0);
    EXPECT_EQ(Points(list), (std::vector<std::pair<int, int>>{{0, 1}, {0, 5}, {0, 4}}));
}

TEST(PointList, RemoveAtOutsideTheCountChangesNothing) {
    PointList list;
    list.FillColumn(3, 0, 2, 10); // 5 points
    const auto before = Points(list);
    // Only positions 1 to 5 are in use. Position 255 is refused here because it is beyond the
    // count, even though a full list uses it.
    for (const int index : {-1, 0, 6, 200, 255, 256}) {
        EXPECT_EQ(list.RemoveAt(index), 0) << index;
        EXPECT_EQ(Points(list), before) << index;
        EXPECT_TRUE(list.Get(index) == (PointRecord{0, 0})) << index;
    }
    EXPECT_EQ(list.Count(), 5);
}

TEST(PointList, GetBeyondTheCountReadsAZeroPoint) {
    PointList list;
    list.Add({4, 4});
    EXPECT_FALSE(list.IsUsed(2));
    EXPECT_TRUE(list.Get(2) == (PointRecord{0, 0}));
    // Set at position 0 stores nothing and returns the zero point.
    EXPECT_TRUE(list.Set(0, {1, 1}) == (PointRecord{0, 0}));
    EXPECT_TRUE(list.Get(0) == (PointRecord{0, 0}));
    // Unused positions read as (0, 0), yet Find does not return them; it looks only at the first
    // Count positions.
    EXPECT_EQ(list.Find({0, 0}), 0) << "the zero slots after the count are not points";
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find({4, 4}), 0);
}

} // namespace
