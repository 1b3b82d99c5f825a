// The chair geometry: the circle of anchors over frames of several widths, where an anchor the user moved
// wins, and the copy of one chair-0 region to another chair, up to the 32-bit limits.
#include "editing/chair_layout.h"

#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One line per record, with name, corners, color in hex, radius, transform and flags, so a whole
// region compares as a single string.
std::string Describe(const RegionRecord& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d,%d,%d,%d c=%x r=%d t=%s f=%u", r.name, r.left, r.top, r.right,
                  r.bottom, r.color, r.radius, r.transform, r.flags);
    return line;
}

std::string Describe(const RegionTable& table, const char* name) {
    const int slot = table.Find(name);
    // Find returns slot 0 for an absent name, which reads as "<name> missing".
    return slot == 0 ? std::string(name) + " missing" : Describe(table.Get(slot));
}

using Positions = std::array<ChairPoint, kChairCount>;

TEST(ChairCircleTest, WorkedWidthsGiveTheirPositionsAndNoFrameGivesTheOrigin) {
    const struct {
        std::int32_t width;
        ChairPoint centre;
        Positions chairs;
    } cases[] = {
        {800,
         {400, 200},
         {{{430, 105},
           {480, 142},
           {500, 200},
           {480, 258},
           {430, 295},
           {370, 295},
           {320, 258},
           {300, 200},
           {320, 142},
           {370, 105}}}},
        {1024,
         {512, 256},
         {{{551, 135},
           {615, 181},
           {640, 256},
           {615, 331},
           {551, 377},
           {473, 377},
           {409, 331},
           {384, 256},
           {409, 181},
           {473, 135}}}},
        {0, {0, 0}, {}},
    };
    // The centre is (width / 2, width / 4) and the radius width / 8: at 800, centre (400, 200) and
    // radius 100 put chair 2 at (500, 200) and chair 7 at (300, 200), and chair 0 at (430, 105)
    // mirrors chair 9 at (370, 105). A zero width puts the centre and every chair at the origin.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ChairCircleCentre(c.width), c.centre);
        for (int chair = 0; chair < kChairCount; ++chair) {
            SCOPED_TRACE(chair);
            EXPECT_EQ(ChairCirclePos(c.width, chair), c.chairs[chair]);
            const ChairPoint offset = ChairCircleOffset(c.width, chair);
            // Each position is the centre plus that chair's offset, so the two functions must
            // agree.
            EXPECT_EQ(c.centre.x + offset.x, c.chairs[chair].x);
            EXPECT_EQ(c.centre.y + offset.y, c.chairs[chair].y);
        }
    }
}

TEST(ChairCircleTest, WideFramesKeepEveryChairOnItsCircle) {
    for (const std::int32_t width : {32767, kMax}) {
        SCOPED_TRACE(width);
        // At kMax the centre is (1073741823, 536870911) and the radius 268435455; the distances
        // are measured in double so the positions can be checked near the 32-bit limit.
        const ChairPoint centre = ChairCircleCentre(width);
        EXPECT_EQ(centre, (ChairPoint{width / 2, width / 4}));
        const double radius = width / 8;
        for (int chair = 0; chair < kChairCount; ++chair) {
            SCOPED_TRACE(chair);
            const ChairPoint at = ChairCirclePos(width, chair);
            const double distance =
                std::hypot(static_cast<double>(at.x) - centre.x, static_cast<double>(at.y) - centre.y);
            EXPECT_LE(distance, radius);
            EXPECT_GT(distance, radius - 2); // truncation loses less than a pixel per axis
        }
        // Chairs 2 and 7 on the centre line, chair 0 above right of the centre.
        EXPECT_EQ(ChairCirclePos(width, 2).y, centre.y);
        EXPECT_EQ(ChairCirclePos(width, 7).y, centre.y);
        EXPECT_GT(ChairCirclePos(width, 0).x, centre.x);
        EXPECT_LT(ChairCirclePos(width, 0).y, centre.y);
    }
}

TEST(ChairAnchorPosTest, AnAnchorOfTheChairWinsOverTheCircle) {
    auto regions = std::make_unique<RegionTable>();
    regions->Add(MakeRegion("p3anchor", 11, 22, 61, 32, "T"));
    regions->Add(MakeRegion("p4name", 5, 6, 7, 8, "T")); // not an anchor
    // The anchor's left and top win: chair 3 reads (11, 22), while chair 4, which has no anchor,
    // keeps its circle point (430, 295).
    EXPECT_EQ(ChairAnchorPos(*regions, 800, 3), (ChairPoint{11, 22}));
    EXPECT_EQ(ChairAnchorPos(*regions, 800, 4), (ChairPoint{430, 295}));

    // The anchor is read from the table at each call, so a moved record moves the chair at once.
    regions->RecordAt(regions->Find("p3anchor"))->left = 300; // moved by the user
    EXPECT_EQ(ChairAnchorPos(*regions, 800, 3), (ChairPoint{300, 22}));

    regions->RemoveByName("p3anchor");
    // With its anchor gone, chair 3 falls back to its circle point (480, 258).
    EXPECT_EQ(ChairAnchorPos(*regions, 800, 3), (ChairPoint{480, 258}));
}

TEST(CloneRegionToChairTest, CopiesEveryFieldToTheChairsNameAtThePoint) {
    auto regions = std::make_unique<RegionTable>();
    regions->Add(MakeRegion("p0bet", 10, 20, 42, 30, "T2", 0x00FFFFFF, -3, 5));
    regions->Add(MakeRegion("p5bet", 1, 1, 2, 2, "I"));

    const struct {
        int chair;
        ChairPoint at;
        RegionAdd added;
        const char* name;
        std::string stored;
    } cases[] = {
        {4, {100, 200}, RegionAdd::kAdded, "p4bet", "p4bet 100,200,132,210 c=ffffff r=-3 t=T2 f=5"},
        {5, {100, 200}, RegionAdd::kNameTaken, "p5bet", "p5bet 1,1,2,2 c=0 r=0 t=I f=0"},
        {0, {100, 200}, RegionAdd::kNameTaken, "p0bet", "p0bet 10,20,42,30 c=ffffff r=-3 t=T2 f=5"},
    };
    // The source p0bet spans 10 to 42 by 20 to 30, so its copy to chair 4 at (100, 200) spans 100
    // to 132 by 200 to 210 and takes the color, radius, transform and flags along. Chair 5 already
    // has p5bet, which stays as it was, and chair 0 names the source itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chair);
        const CloneResult result = CloneRegionToChair(*regions, "p0bet", c.chair, c.at.x, c.at.y);
        EXPECT_EQ(result.width, 32); // also when nothing was stored
        EXPECT_EQ(result.height, 10);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(Describe(*regions, c.name), c.stored);
    }

    const CloneResult missing = CloneRegionToChair(*regions, "p0name", 4, 1, 1);
    // With no source, the size is zero, kNoSource is reported and no p4name appears.
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
    EXPECT_EQ(missing.added, RegionAdd::kNoSource);
    EXPECT_EQ(regions->Find("p4name"), 0);
}

TEST(CloneRegionToChairTest, AFullTableStoresNothingAndSaysSo) {
    auto regions = std::make_unique<RegionTable>();
    regions->Add(MakeRegion("p0name", 0, 0, 80, 10, "T"));
    // p0name plus fillers numbered from 2 up to kTableSlots - 1 gives kTableSlots - 1 records, a
    // full table.
    for (int i = 2; i < kTableSlots; ++i)
        regions->Add(MakeRegion(("filler" + std::to_string(i)).c_str(), 0, 0, 1, 1));
    ASSERT_EQ(regions->Count(), kTableSlots - 1);

    const CloneResult result = CloneRegionToChair(*regions, "p0name", 1, 5, 5);
    EXPECT_EQ(result.added, RegionAdd::kTableFull);
    // The source's size is reported even though nothing was stored.
    EXPECT_EQ(result.width, 80);
    EXPECT_EQ(regions->Find("p1name"), 0);
    // A name already present is reported as taken even while the table is full.
    EXPECT_EQ(AddRegion(*regions, MakeRegion("p0name", 1, 1, 2, 2)), RegionAdd::kNameTaken);
}

TEST(CloneRegionToChairTest, SizesAndPositionsAtThe32BitLimitsSaturate) {
    auto regions = std::make_unique<RegionTable>();
    // p0name spans the whole 32-bit range, so its width and height cannot fit in int32_t and are
    // reported as kMax.
    regions->Add(MakeRegion("p0name", kMin, kMin, kMax, kMax, "T"));
    regions->Add(MakeRegion("p0bet", kMax - 5, 0, kMax, 10, "T"));
    const struct {
        const char* source;
        ChairPoint at;
        std::int32_t width, height;
        std::string stored;
    } cases[] = {
        {"p0name", {100, -100}, kMax, kMax, "p1name 100,-100,2147483647,2147483647 c=0 r=0 t=T f=0"},
        {"p0bet",
         {kMax - 2, kMax - 2},
         5,
         10,
         "p1bet 2147483645,2147483645,2147483647,2147483647 c=0 r=0 t=T f=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Corners past the limit stop at kMax: p0bet is 5 wide, so placed at kMax - 2 it would end
        // at kMax + 3, and its copy ends at kMax instead.
        const CloneResult result = CloneRegionToChair(*regions, c.source, 1, c.at.x, c.at.y);
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
        char name[kNameWidth];
        // Builds the chair-1 name, here p1name or p1bet.
        ChairRegionName(c.source, 1, name);
        EXPECT_EQ(Describe(*regions, name), c.stored);
    }
}

} // namespace
