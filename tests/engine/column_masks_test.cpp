#include "engine/column_masks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/frame_grabber.h"

namespace {

constexpr std::uint32_t kInk = 0x00112233u;
constexpr std::uint32_t kPaper = 0x00FFFFFFu;

TEST(IsInk, RadiusZeroComparesTheWholeWordOtherRadiiTheColourTest) {
    struct Case {
        std::uint32_t pixel;
        std::uint32_t color;
        std::int32_t radius;
        bool ink;
    };
    const Case cases[] = {
        {0x00112233u, 0x00112233u, 0, true},
        {0xFF112233u, 0x00112233u, 0, false}, // differs only in alpha
        {0xFF112233u, 0x00112233u, 1, true},  // the colour test ignores alpha
        {0x00112234u, 0x00112233u, 0, false},
        {0x00000000u, 0x00010101u, 1, true},   // distance 1.73 truncates to 1
        {0x00000000u, 0x00020202u, 2, false},  // 3.46 truncates to 3
        {0x00000000u, 0x000A0000u, -10, true}, // at least 10 away
        {0x00000000u, 0x000A0000u, -11, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInk(c.pixel, c.color, c.radius), c.ink)
            << std::hex << c.pixel << " " << c.color << " r" << std::dec << c.radius;
}

// Pixels of a width x height rectangle, top row first, with ink at the given (x, y) from the top.
std::vector<std::uint32_t> Picture(std::int32_t width, std::int32_t height,
                                   const std::vector<std::pair<int, int>>& inked) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, kPaper);
    for (const auto& [x, y] : inked)
        pixels[static_cast<std::size_t>(y) * width + x] = kInk;
    return pixels;
}

TEST(PixelsToColumnMasks, BitZeroIsTheBottomRowAndTheRestIsEmpty) {
    const auto pixels = Picture(3, 4, {{0, 3}, {1, 0}, {1, 3}, {2, 1}});
    ColumnMasks masks;
    masks.fill(0xDEADBEEFu);
    EXPECT_EQ(PixelsToColumnMasks(pixels.data(), pixels.size(), 3, 4, kInk, 0, masks), 256);
    EXPECT_EQ(masks[0], 0b0001u);
    EXPECT_EQ(masks[1], 0b1001u);
    EXPECT_EQ(masks[2], 0b0100u);
    for (std::size_t i = 3; i < masks.size(); ++i)
        ASSERT_EQ(masks[i], 0u) << i;
}

// A 10 x 40 region: the row 32 rows above the bottom folds onto bit 0; the grabber refuses the same
// rectangle.
TEST(ColumnMasks, TallRegionFoldsFromPixelsAndIsRefusedFromTheFrame) {
    const auto pixels = Picture(10, 40, {{0, 39}, {1, 39 - 32}, {2, 39 - 33}, {3, 0}, {4, 8}});
    ColumnMasks masks{};
    PixelsToColumnMasks(pixels.data(), pixels.size(), 10, 40, kInk, 0, masks);
    EXPECT_EQ(masks[0], 1u);
    EXPECT_EQ(masks[1], 1u);
    EXPECT_EQ(masks[2], 2u);
    EXPECT_EQ(masks[3], 1u << (39 % 32));
    EXPECT_EQ(masks[4], 1u << 31);

    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(10, 40, pixels));
    ColumnMasks fromFrame{};
    fromFrame[0] = 7;
    EXPECT_EQ(GlyphColumnMasks(grabber, Rect{0, 0, 10, 40}, kInk, 0, fromFrame), -1);
    EXPECT_EQ(fromFrame[0], 7u); // nothing written
    EXPECT_EQ(GlyphColumnMasks(grabber, Rect{0, 8, 10, 40}, kInk, 0, fromFrame), 10);
    EXPECT_EQ(fromFrame[0], 1u);
    EXPECT_EQ(fromFrame[1], 0u); // its ink lies above the rectangle
    EXPECT_EQ(fromFrame[4], 1u << 31);
}

// A region 300 pixels wide: the first 256 columns are read from pixels; the grabber refuses it.
TEST(ColumnMasks, WideRegionIsCutFromPixelsAndIsRefusedFromTheFrame) {
    const auto pixels = Picture(300, 2, {{0, 1}, {255, 0}, {256, 1}, {299, 1}});
    ColumnMasks masks{};
    PixelsToColumnMasks(pixels.data(), pixels.size(), 300, 2, kInk, 0, masks);
    EXPECT_EQ(masks[0], 1u);
    EXPECT_EQ(masks[255], 2u);
    for (std::size_t i = 256; i < masks.size(); ++i)
        ASSERT_EQ(masks[i], 0u) << i;

    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(300, 2, pixels));
    EXPECT_EQ(GlyphColumnMasks(grabber, Rect{0, 0, 300, 2}, kInk, 0, masks), -2);
    EXPECT_EQ(GlyphColumnMasks(grabber, Rect{44, 0, 300, 2}, kInk, 0, masks), 256);
    EXPECT_EQ(masks[255 - 44], 2u);
    EXPECT_EQ(masks[299 - 44], 1u);
}

// The rectangle is clamped to the frame, and the masks agree with those of the copied pixels.
TEST(GlyphColumnMasks, ClampsToTheFrameAndAgreesWithTheCopiedPixels) {
    const auto pixels = Picture(20, 12, {{0, 0}, {3, 5}, {4, 6}, {19, 11}, {18, 3}, {7, 7}});
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(20, 12, pixels));
    const Rect rects[] = {{0, 0, 20, 12}, {-5, -5, 10, 10}, {3, 2, 40, 9}, {18, 10, 30, 30}, {25, 0, 30, 5}};
    for (const Rect& rect : rects) {
        Rect clamped = rect;
        grabber.ClampRect(clamped);
        std::vector<std::uint32_t> copy(8192);
        const int count = grabber.CopyRect(rect, copy.data(), copy.size() * 4);
        ASSERT_GE(count, 0);
        ColumnMasks expected{};
        PixelsToColumnMasks(copy.data(), count, clamped.right - clamped.left, clamped.bottom - clamped.top,
                            kInk, 0, expected);
        ColumnMasks masks;
        masks.fill(0xFFFFFFFFu);
        EXPECT_EQ(GlyphColumnMasks(grabber, rect, kInk, 0, masks), clamped.right - clamped.left);
        EXPECT_EQ(masks, expected) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    ColumnMasks masks;
    FrameGrabber empty;
    EXPECT_EQ(GlyphColumnMasks(empty, Rect{0, 0, 10, 10}, kInk, 0, masks), 0);
}

// A rectangle that claims more pixels than the buffer holds (a region larger than the probe): nothing past
// the buffer is read (the sanitizer build checks), the missing pixels are no ink, and an absurd height does
// not make the walk long.
TEST(PixelsToColumnMasks, ReadsOnlyThePixelsTheBufferHolds) {
    const std::vector<std::uint32_t> pixels(8192, kInk);
    ColumnMasks masks{};
    PixelsToColumnMasks(pixels.data(), pixels.size(), 300, 40, kInk, 0, masks);
    // 8192 words are 27 whole rows of 300 and 92 words of row 27, counted from the top of 40 rows.
    std::uint32_t expectedFull = 0, expectedShort = 0;
    for (int y = 0; y < 28; ++y)
        expectedFull |= 1u << ((39 - y) % 32);
    for (int y = 0; y < 27; ++y)
        expectedShort |= 1u << ((39 - y) % 32);
    EXPECT_EQ(masks[0], expectedFull);
    EXPECT_EQ(masks[91], expectedFull);
    EXPECT_EQ(masks[92], expectedShort);
    EXPECT_EQ(masks[255], expectedShort);

    PixelsToColumnMasks(pixels.data(), pixels.size(), 1, 2000000000, kInk, 0, masks);
    EXPECT_NE(masks[0], 0u);
    PixelsToColumnMasks(pixels.data(), 0, 4, 4, kInk, 0, masks);
    EXPECT_EQ(masks[0], 0u);
    PixelsToColumnMasks(nullptr, 100, 4, 4, kInk, 0, masks);
    EXPECT_EQ(masks[0], 0u);
}

} // namespace
