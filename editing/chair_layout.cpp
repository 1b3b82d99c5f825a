/*
 * Places chair anchors on a circle derived from the frame width alone, and copies chair 0's
 * regions to other chairs by renaming and moving them. ChairAnchorPos prefers a stored anchor
 * region and falls back on the circle. CloneRegionToChair keeps the source's size and reports,
 * through AddRegion, whether the table took the copy.
 */
#include "editing/chair_layout.h"

#include "model/rect.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cmath>

ChairPoint ChairCircleCentre(std::int32_t frameWidth) {
    return {frameWidth / 2, frameWidth / 4};
}

ChairPoint ChairCircleOffset(std::int32_t frameWidth, int chair) {
    const std::int32_t radius = frameWidth / 4 / 2;
    const double pi = std::acos(-1.0);
    const double step = pi * 2.0 / 20.0;
    // The step is 18 degrees, so the angle is 36k + 288 degrees. With width 800 the radius is 100,
    // and chair 0's offset is (30.9, -95.1), truncated to (30, -95), giving position (430, 105).
    const double angle = 2.0 * (chair * step) + step * 16.0;
    // Truncation, not rounding: chairs 2 and 7 sit on the centre line although their sine is not quite 0.
    // |radius * cos| never exceeds |radius|, so the conversions cannot overflow.
    return {static_cast<std::int32_t>(radius * std::cos(angle)),
            static_cast<std::int32_t>(radius * std::sin(angle))};
}

ChairPoint ChairCirclePos(std::int32_t frameWidth, int chair) {
    const ChairPoint centre = ChairCircleCentre(frameWidth);
    const ChairPoint offset = ChairCircleOffset(frameWidth, chair);
    return {SaturateToInt32(std::int64_t{centre.x} + offset.x),
            SaturateToInt32(std::int64_t{centre.y} + offset.y)};
}

ChairPoint ChairAnchorPos(const RegionTable& regions, std::int32_t frameWidth, int chair) {
    char name[kNameWidth];
    ChairRegionName("p0anchor", chair, name);
    const int slot = regions.Find(name);
    // Find gives 0 when no region has the name.
    if (slot == 0) return ChairCirclePos(frameWidth, chair);
    const RegionRecord& anchor = regions.Slot(slot);
    return {anchor.left, anchor.top};
}

void ChairRegionName(const char* chair0Name, int chair, char (&name)[kNameWidth]) {
    SafeStrCopy(name, chair0Name, kNameWidth);
    if (name[0] != 0) name[1] = static_cast<char>('0' + chair);
}

RegionAdd AddRegion(RegionTable& regions, const RegionRecord& region) {
    if (regions.Add(region) != 0) return RegionAdd::kAdded;
    char name[kNameWidth];
    SafeStrCopy(name, region.name, kNameWidth);
    // Add gave 0: a region of that name already present means the name is taken, otherwise the
    // table is full.
    return regions.Find(name) != 0 ? RegionAdd::kNameTaken : RegionAdd::kTableFull;
}

CloneResult CloneRegionToChair(RegionTable& regions, const char* chair0Name, int chair, std::int32_t x,
                               std::int32_t y) {
    const int slot = regions.Find(chair0Name);
    if (slot == 0) return {0, 0, RegionAdd::kNoSource};
    RegionRecord copy = regions.Get(slot);
    // The size must be taken from the source before the position fields are overwritten below, and
    // in 64 bits so the difference cannot overflow.
    const std::int64_t width = std::int64_t{copy.right} - copy.left;
    const std::int64_t height = std::int64_t{copy.bottom} - copy.top;
    ChairRegionName(chair0Name, chair, copy.name);
    copy.left = x;
    copy.top = y;
    copy.right = SaturateToInt32(x + width);
    copy.bottom = SaturateToInt32(y + height);
    return {SaturateToInt32(width), SaturateToInt32(height), AddRegion(regions, copy)};
}
