// The capture view's picture as a function of its state: frame, zoom pane, hatch, regions, blink and band,
// checked pixel by pixel.
#include "shell/view_renderer.h"

#include "engine/frame_grabber.h"
#include "model/region_table.h"
#include "tests/shell/rect_printing.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kWidth = 100;
constexpr std::int32_t kHeight = 60;
constexpr std::uint32_t kGrey = 0x00808080;

// A distinct colour per quadrant; one carries an alpha byte, which the view never shows.
std::uint32_t Quadrant(std::int32_t x, std::int32_t y) {
    if (y < kHeight / 2) return x < kWidth / 2 ? 0x00FF8000u : 0x0000C0FFu;
    return x < kWidth / 2 ? 0x7F20A040u : 0x00602060u;
}

std::uint32_t Shown(std::uint32_t framePixel) {
    return 0xFF000000u | (framePixel & 0x00FFFFFFu);
}

template <class PixelAt> void Inject(FrameGrabber& grabber, PixelAt pixelAt) {
    std::vector<std::uint32_t> rows;
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            rows.push_back(pixelAt(x, y));
    ASSERT_TRUE(grabber.InjectFrame(kWidth, kHeight, rows));
}

std::uint32_t At(const QImage& image, std::int32_t x, std::int32_t y) {
    return image.pixel(x, y);
}

// Counts the pixels of the one-pixel frame just outside `r` that are not `color`, and the pixels just inside
// and just outside that frame that are not `around`.
int FrameFaults(const QImage& image, Rect r, std::uint32_t color, std::uint32_t around) {
    int faults = 0;
    for (std::int32_t y = r.top - 2; y <= r.bottom + 1; ++y) {
        for (std::int32_t x = r.left - 2; x <= r.right + 1; ++x) {
            const bool onFrame = (x == r.left - 1 || x == r.right) && y >= r.top - 1 && y <= r.bottom;
            const bool onFrameRow = (y == r.top - 1 || y == r.bottom) && x >= r.left - 1 && x <= r.right;
            faults += At(image, x, y) != (onFrame || onFrameRow ? color : around);
        }
    }
    return faults;
}

class ViewRenderer : public ::testing::Test {
protected:
    ViewRenderer() {
        input.clientWidth = kWidth;
        input.clientHeight = 2 * kHeight;
        input.background = 0xFF123456;
        input.grabber = &grabber;
        input.attached = true;
        input.regions = &regions;
        input.selection = &selection;
    }

    FrameGrabber grabber;
    RegionTable regions{};
    RegionSelection selection;
    ViewDrawInput input;
};

} // namespace

TEST_F(ViewRenderer, ZoomFourFillsTheLowerHalfWithExactBlocks) {
    Inject(grabber, Quadrant);
    input.zoom = {0, 0, 4};
    input.showRegions = false;
    const ViewDrawResult result = RenderView(input);
    const QImage& image = result.image;
    ASSERT_EQ(image.size(), QSize(kWidth, 2 * kHeight));

    // Upper half: the frame 1:1, except the hatched frame just outside the 25 x 15 source.
    int faults = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            const bool hatch = (x == 25 && y <= 15) || (y == 15 && x <= 25);
            const std::uint32_t expected =
                hatch ? (HatchLineAt(x, y) ? kHatchColor : kHatchGapColor) : Shown(Quadrant(x, y));
            faults += At(image, x, y) != expected;
        }
    }
    EXPECT_EQ(faults, 0);
    // Lower half: each source pixel as a 4 x 4 block, filling it exactly (no magenta).
    faults = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            faults += At(image, x, kHeight + y) != At(image, x / 4, y / 4);
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(At(image, 0, kHeight), Shown(Quadrant(0, 0)));
    EXPECT_EQ(At(image, 99, 2 * kHeight - 1), Shown(Quadrant(24, 14)));
}

TEST_F(ViewRenderer, APaneWithFewerRowsMagnifiesAndFramesOnlyWhatItShows) {
    Inject(grabber, Quadrant);
    input.zoom = {0, 0, 4};
    input.showRegions = false;
    // The screen leaves the pane 22 rows: 5 source rows magnified, and 2 rows of magenta below them.
    input.clientHeight = kHeight + 22;
    input.paneHeight = 22;
    const QImage image = RenderView(input).image;
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight + 22));

    // The hatch frames the 25 x 5 source; where a 15-row source ended, the frame shows.
    int faults = 0;
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 26; ++x) {
            const bool hatch = (x == 25 && y <= 5) || (y == 5 && x <= 25);
            const std::uint32_t expected =
                hatch ? (HatchLineAt(x, y) ? kHatchColor : kHatchGapColor) : Shown(Quadrant(x, y));
            faults += At(image, x, y) != expected;
        }
    }
    EXPECT_EQ(faults, 0);
    faults = 0;
    for (std::int32_t y = 0; y < 22; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            const std::uint32_t expected = y < 20 ? At(image, x / 4, y / 4) : kBandColor;
            faults += At(image, x, kHeight + y) != expected;
        }
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(ViewRenderer, MagentaBeyondTheClippedSource) {
    Inject(grabber, Quadrant);
    input.showRegions = false;

    // Origin (90, 0): the source is cut to 10 x 15, so the picture is 40 wide and the rest magenta.
    input.zoom = {90, 0, 4};
    QImage image = RenderView(input).image;
    int faults = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            const std::uint32_t expected = x < 40 ? At(image, 90 + x / 4, y / 4) : kBandColor;
            faults += At(image, x, kHeight + y) != expected;
        }
    }
    EXPECT_EQ(faults, 0);

    // Origin (0, 50): 25 x 10, so the last 20 rows are magenta.
    input.zoom = {0, 50, 4};
    image = RenderView(input).image;
    faults = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            const std::uint32_t expected = y < 40 ? At(image, x / 4, 50 + y / 4) : kBandColor;
            faults += At(image, x, kHeight + y) != expected;
        }
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(ViewRenderer, RegionFramesLieOnePixelOutsideInTheirColours) {
    Inject(grabber, [](std::int32_t, std::int32_t) { return kGrey; });
    input.zoom = {0, 0, 16}; // a 6 x 3 source, out of the way
    regions.Add(MakeRegion("plain", 40, 20, 50, 30));
    regions.Add(MakeRegion("caution", 60, 20, 70, 30, "", 0, 0, kRegionCaution));
    regions.Add(MakeRegion("cautionpick", 80, 20, 90, 30, "", 0, 0, kRegionCaution));
    regions.Add(MakeRegion("pick", 40, 40, 50, 50));

    const QImage unselected = RenderView(input).image;
    EXPECT_EQ(FrameFaults(unselected, {40, 20, 50, 30}, kRegionFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(unselected, {60, 20, 70, 30}, kCautionFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(unselected, {80, 20, 90, 30}, kCautionFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(unselected, {40, 40, 50, 50}, kRegionFrameColor, Shown(kGrey)), 0);

    selection.Add("cautionpick");
    selection.Add("pick");
    regions.Sort(); // renumbers the slots; the selection follows the names
    const QImage selected = RenderView(input).image;
    EXPECT_EQ(FrameFaults(selected, {40, 20, 50, 30}, kRegionFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(selected, {60, 20, 70, 30}, kCautionFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(selected, {80, 20, 90, 30}, kSelectedFrameColor, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(selected, {40, 40, 50, 50}, kSelectedFrameColor, Shown(kGrey)), 0);
}

TEST_F(ViewRenderer, EditedRegionBlinksInPlaceOfTheTablesOne) {
    Inject(grabber, [](std::int32_t, std::int32_t) { return kGrey; });
    input.zoom = {0, 0, 16};
    regions.Add(MakeRegion("p0name", 10, 30, 20, 40));
    input.editedName = "p0name";
    input.editedRect = {40, 20, 50, 30}; // the editor's fields, not yet stored

    input.blinkCounter = 6;
    const ViewDrawResult first = RenderView(input);
    EXPECT_EQ(first.blinkCounter, 7u);
    EXPECT_EQ(FrameFaults(first.image, {40, 20, 50, 30}, kEditedColorOdd, Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(first.image, {10, 30, 20, 40}, Shown(kGrey), Shown(kGrey)), 0);

    input.blinkCounter = first.blinkCounter;
    const ViewDrawResult second = RenderView(input);
    EXPECT_EQ(second.blinkCounter, 8u);
    EXPECT_EQ(FrameFaults(second.image, {40, 20, 50, 30}, kEditedColorEven, Shown(kGrey)), 0);

    // While regions are selected the editor's rectangle is not drawn and does not blink.
    selection.Add("other");
    const ViewDrawResult selecting = RenderView(input);
    EXPECT_EQ(selecting.blinkCounter, input.blinkCounter);
    EXPECT_EQ(FrameFaults(selecting.image, {40, 20, 50, 30}, Shown(kGrey), Shown(kGrey)), 0);
}

TEST_F(ViewRenderer, OverlayOffDrawsNoRegions) {
    Inject(grabber, [](std::int32_t, std::int32_t) { return kGrey; });
    input.zoom = {0, 0, 16};
    regions.Add(MakeRegion("plain", 40, 20, 50, 30));
    input.editedRect = {60, 20, 70, 30};
    input.showRegions = false;
    const ViewDrawResult result = RenderView(input);
    EXPECT_EQ(result.blinkCounter, 0u);
    EXPECT_EQ(FrameFaults(result.image, {40, 20, 50, 30}, Shown(kGrey), Shown(kGrey)), 0);
    EXPECT_EQ(FrameFaults(result.image, {60, 20, 70, 30}, Shown(kGrey), Shown(kGrey)), 0);
}

TEST_F(ViewRenderer, DetachedViewDrawsNeitherFrameNorZoomPane) {
    Inject(grabber, [](std::int32_t, std::int32_t) { return kGrey; });
    grabber.Release(); // as detaching does
    input.attached = false;
    regions.Add(MakeRegion("plain", 40, 20, 50, 30));
    input.editedRect = {60, 20, 70, 30};
    const QImage image = RenderView(input).image;
    ASSERT_EQ(image.size(), QSize(kWidth, 2 * kHeight));

    // The regions and the hatch of the (empty) zoom source at the corner; the background elsewhere.
    EXPECT_EQ(FrameFaults(image, {40, 20, 50, 30}, kRegionFrameColor, input.background), 0);
    EXPECT_EQ(FrameFaults(image, {60, 20, 70, 30}, kEditedColorOdd, input.background), 0);
    EXPECT_EQ(At(image, 0, 0), kHatchColor);
    int background = 0;
    for (std::int32_t y = kHeight; y < 2 * kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            background += At(image, x, y) == input.background;
    EXPECT_EQ(background, kWidth * kHeight);
}

TEST_F(ViewRenderer, BandIsDrawnAndStoredOnlyWhileDragging) {
    Inject(grabber, [](std::int32_t, std::int32_t) { return kGrey; });
    input.zoom = {60, 40, 4};
    input.showRegions = false;
    input.buttonDown = {10, 10};
    input.current = {5, 20};
    input.targetClientHeight = kHeight;

    input.dragMode = DragMode::kDrawRect;
    ViewDrawResult result = RenderView(input);
    ASSERT_TRUE(result.bandStored);
    EXPECT_EQ(result.band, (Rect{5, 10, 11, 21}));
    // Drawn on the band's own edge pixels, which hold both end points.
    EXPECT_EQ(FrameFaults(result.image, {6, 11, 10, 20}, kBandColor, Shown(kGrey)), 0);

    input.dragMode = DragMode::kSelectBand;
    input.current = {10, 10}; // a one-pixel band is drawn too
    result = RenderView(input);
    EXPECT_EQ(result.band, (Rect{10, 10, 11, 11}));
    EXPECT_EQ(At(result.image, 10, 10), kBandColor);

    input.dragMode = DragMode::kNone;
    result = RenderView(input);
    EXPECT_FALSE(result.bandStored);
    EXPECT_EQ(At(result.image, 10, 10), Shown(kGrey));
}

TEST_F(ViewRenderer, ClientOfAnotherSizeShowsTheSamePicture) {
    Inject(grabber, Quadrant);
    input.zoom = {30, 10, 3};
    const QImage full = RenderView(input).image;

    // Smaller (before the frame has been resized): the same pixels, cut.
    input.clientWidth = 70;
    input.clientHeight = 90;
    const QImage small = RenderView(input).image;
    ASSERT_EQ(small.size(), QSize(70, 90));
    EXPECT_EQ(small, full.copy(0, 0, 70, 90));

    // Larger: the same pixels, and the background beyond them.
    input.clientWidth = 110;
    input.clientHeight = 130;
    const QImage large = RenderView(input).image;
    EXPECT_EQ(large.copy(0, 0, kWidth, 2 * kHeight), full);
    EXPECT_EQ(At(large, 105, 10), input.background);
    EXPECT_EQ(At(large, 10, 125), input.background);
}
