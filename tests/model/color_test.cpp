// Colour tests and distances on pixel words (blue in the lowest byte, then green, red, alpha).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "model/color.h"

namespace {

struct MatchCase {
    std::uint32_t pixel;
    std::uint32_t color;
    std::int32_t radius;
    int expected;
};

// ColorMatch truncates the blue, green and red distance to a whole number d. A radius r of 0 or
// more matches when d <= r. A negative radius -r matches when d >= r, so it selects colours at
// least that far away.
TEST(ColorMatch, TruncatedDistanceAgainstSignedRadius) {
    const MatchCase cases[] = {
        {0x000000, 0x010101, 1, 1},                                     // sqrt 3 = 1.73 counts as 1
        {0x000000, 0x010101, 0, 0},         {0x000000, 0x020202, 3, 1}, // sqrt 12 = 3.46 counts as 3
        {0x000000, 0x020202, 2, 0},         {0x12345678, 0x12345678, 0, 1},
        {0x12345678, 0x12345679, 0, 0},     {0xFF000000, 0x00000000, 0, 1}, // alpha alone never counts
        {0x7F102030, 0x01102030, 0, 1},     {0x000000, 0x0A0000, -10, 1},   // red 10 is at least 10 away
        {0x000000, 0x0A0000, -11, 0},       {0x000000, 0x000000, -1, 0},
        {0x000000, 0xFFFFFF, INT32_MAX, 1}, {0x000000, 0xFFFFFF, INT32_MIN, 0}, // no colour lies 2^31 away
        {0xFF000000, 0x00000000, -1, 0}, // negative radius: alpha still ignored
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(ColorMatch(c.pixel, c.color, c.radius), c.expected)
            << std::hex << c.pixel << " " << c.color << std::dec << " radius " << c.radius;
}

// The test works without a square root; it must agree with truncating the real distance everywhere.
TEST(ColorMatch, AgreesWithTruncatedSquareRootOverDistancesAndRadii) {
    // Blue runs through all 256 values while green and red take a few samples. This covers small
    // and extreme sums of squares without walking all 2^24 pixels.
    const std::uint32_t greens[] = {0, 1, 7, 100, 255};
    const std::uint32_t reds[] = {0, 3, 180, 255};
    int mismatches = 0;
    for (std::uint32_t blue = 0; blue < 256; ++blue)
        for (const std::uint32_t green : greens)
            for (const std::uint32_t red : reds) {
                const std::uint32_t pixel = blue | green << 8 | red << 16;
                const auto d = static_cast<std::int32_t>(
                    std::sqrt(static_cast<double>(blue * blue + green * green + red * red)));
                // The largest distance is sqrt(3 * 255 * 255), about 441.7, so radii of plus or
                // minus 450 reach past every distance in both directions.
                for (std::int32_t radius = -450; radius <= 450; ++radius) {
                    const int expected = radius >= 0 ? d <= radius : d >= -radius;
                    // 0xFF000000 has no colour and full alpha. So d is the pixel's own distance
                    // from black, and the alpha difference must not count.
                    mismatches += ColorMatch(pixel, 0xFF000000u, radius) != expected;
                }
            }
    EXPECT_EQ(mismatches, 0);
}

// ColorDistanceSquared takes all four bytes, alpha included, while ColorDistance takes blue, green
// and red only. So 0xFF000000 against 0 gives 255 * 255 and 0.
TEST(ColorDistance, AlphaCountsOnlyInTheSquaredDistance) {
    EXPECT_EQ(ColorDistanceSquared(0xFF000000u, 0x00000000u), 255 * 255);
    EXPECT_EQ(ColorDistance(0xFF000000u, 0x00000000u), 0.0);
    EXPECT_EQ(ColorDistanceSquared(0xFFFFFFFFu, 0x00000000u), 4 * 255 * 255);
    EXPECT_EQ(ColorDistanceSquared(0x00000000u, 0xFFFFFFFFu), 4 * 255 * 255);
    // Blue 3, green 2 and red 1 give 9 + 4 + 1 = 14.
    EXPECT_DOUBLE_EQ(ColorDistance(0x00010203u, 0x00000000u), std::sqrt(14.0));
    EXPECT_DOUBLE_EQ(ColorDistance(0x00000000u, 0x00FFFFFFu), std::sqrt(3.0 * 255 * 255));
}

// 0x11223344 holds blue 0x44 and red 0x22. Swapping them gives 0x11443322 while green and alpha
// stay, and a second swap restores the word.
TEST(SwapRedBlue, ExchangesBytesZeroAndTwoOnly) {
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x11443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0xA1B2C3D4u)), 0xA1B2C3D4u);
}

// Indices are zero-based positions. Among 255, 0 and 254, positions 0 and 2 are 1 apart, and
// positions 0 and 1 are 255 apart.
TEST(ColorPairs, FirstPairWithTheSmallestAndTheLargestDistance) {
    const std::uint32_t blues[] = {255, 0, 254};
    int i = -1, j = -1;
    EXPECT_DOUBLE_EQ(ClosestColorPair(blues, 3, &i, &j), 1.0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 2);
    EXPECT_DOUBLE_EQ(FarthestColorPair(blues, 3, &i, &j), 255.0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);

    // Ties (each neighbouring pair of `steps` is closest, each unequal pair of `ends` farthest): first wins.
    const std::uint32_t steps[] = {0, 1, 2, 3};
    EXPECT_DOUBLE_EQ(ClosestColorPair(steps, 4, &i, &j), 1.0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    const std::uint32_t ends[] = {0, 1, 0, 1};
    EXPECT_DOUBLE_EQ(FarthestColorPair(ends, 4, &i, &j), 1.0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
}

// With fewer than two values, or no array, no pair exists. The indices keep their old values, the
// farthest distance is 0, and the closest is a fixed large value rather than 0.
TEST(ColorPairs, FewerThanTwoValuesLeaveTheIndices) {
    const std::uint32_t one[] = {42};
    int i = 7, j = 9;
    EXPECT_NEAR(ClosestColorPair(one, 1, &i, &j), 65535.99999237, 1e-8);
    EXPECT_DOUBLE_EQ(FarthestColorPair(one, 1, &i, &j), 0.0);
    EXPECT_DOUBLE_EQ(FarthestColorPair(nullptr, 5, &i, &j), 0.0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(j, 9);
}

} // namespace
