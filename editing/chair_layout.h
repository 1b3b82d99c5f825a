// Where the wizard puts the ten chairs of a table: an anchor per chair on a circle over the captured frame,
// and copies of chair 0's regions at another chair. Chair k's regions are named like chair 0's with the
// second character set to the digit k ("p0name" becomes "p3name").
//
// Coordinates come from the table map, which any file can fill, so every sum is taken in 64 bits and
// saturated to the 32-bit range.
#pragma once

#include "model/region_table.h"

#include <cstdint>

inline constexpr int kChairCount = 10;

struct ChairPoint {
    std::int32_t x;
    std::int32_t y;

    bool operator==(const ChairPoint&) const = default;
};

// The circle depends on the frame's width only: centre (w / 2, w / 4), radius w / 8.
ChairPoint ChairCircleCentre(std::int32_t frameWidth);
// Chair k at 288 + 36 k degrees, chair 0 above right of the centre and the chairs clockwise on the screen;
// each component truncated toward zero.
ChairPoint ChairCircleOffset(std::int32_t frameWidth, int chair);
ChairPoint ChairCirclePos(std::int32_t frameWidth, int chair);
// The top-left corner of chair k's anchor region when it exists, else chair k's circle position.
ChairPoint ChairAnchorPos(const RegionTable& regions, std::int32_t frameWidth, int chair);

// Chair k's name for a chair-0 name.
void ChairRegionName(const char* chair0Name, int chair, char (&name)[kNameWidth]);

enum class RegionAdd {
    kAdded,
    kNameTaken, // the region of that name stays as it was
    kTableFull,
    kNoSource, // nothing to copy
};

// RegionTable::Add, telling a name already present from a full table.
RegionAdd AddRegion(RegionTable& regions, const RegionRecord& region);

struct CloneResult {
    std::int32_t width; // the source's right - left and bottom - top; 0 x 0 without a source
    std::int32_t height;
    RegionAdd added;
};

// Adds a copy of the chair-0 region (every field but the name and the position) as chair k's region with its
// top-left corner at (x, y). The size is given back also when the copy could not be stored.
CloneResult CloneRegionToChair(RegionTable& regions, const char* chair0Name, int chair, std::int32_t x,
                               std::int32_t y);
