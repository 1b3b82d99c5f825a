// The view's kept picture: after every kind of change it equals a whole new picture of the same state pixel
// for pixel, every pixel that changed lies in what it reports as changed, and a blink reports only the edited
// region's box and what the zoom pane shows of it.
#include "shell/view_renderer.h"

#include "engine/frame_grabber.h"
#include "model/region_table.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr std::int32_t kWidth = 100;
constexpr std::int32_t kHeight = 60;

std::vector<std::uint32_t> Pattern(std::uint32_t seed) {
    std::vector<std::uint32_t> rows;
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            rows.push_back((static_cast<std::uint32_t>(x * 7 + y * 13) ^ seed) * 0x00010203u);
    return rows;
}

bool InDamage(const std::vector<Rect>& damage, int x, int y) {
    for (const Rect& r : damage)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

std::int64_t DamageArea(const std::vector<Rect>& damage) {
    std::int64_t area = 0;
    for (const Rect& r : damage)
        area += std::int64_t{r.right - r.left} * (r.bottom - r.top);
    return area;
}

class ViewCanvasTest : public ::testing::Test {
protected:
    ViewCanvasTest() {
        EXPECT_TRUE(grabber.InjectFrame(kWidth, kHeight, Pattern(0)));
        regions.Add(MakeRegion("plain", 40, 20, 50, 30));
        regions.Add(MakeRegion("caution", 60, 5, 70, 15, "", 0, 0, kRegionCaution));
        regions.Add(MakeRegion("low", 10, 50, 30, 70)); // reaches into the zoom pane's rows
        regions.Add(MakeRegion("p0name", 5, 5, 15, 15));
        input.clientWidth = kWidth;
        input.clientHeight = 2 * kHeight;
        input.background = 0xFF123456;
        input.grabber = &grabber;
        input.attached = true;
        input.zoom = {10, 4, 4};
        input.regions = &regions;
        input.selection = &selection;
        input.editedName = "p0name";
        input.editedRect = {20, 8, 30, 14};
    }

    // Draws the change into the kept picture and checks it against a whole new picture and its damage.
    ViewChange Step(const std::string& what) {
        SCOPED_TRACE(what);
        const QImage before = canvas.Image().copy();
        const ViewDrawResult whole = RenderView(input);
        const ViewChange change = canvas.Draw(input);
        EXPECT_EQ(change.blinkCounter, whole.blinkCounter);
        const QImage after = canvas.Image().copy(0, 0, input.clientWidth, input.clientHeight);
        EXPECT_EQ(after, whole.image);
        if (before.size() == canvas.Image().size()) {
            int outside = 0;
            for (int y = 0; y < input.clientHeight; ++y)
                for (int x = 0; x < input.clientWidth; ++x)
                    outside += before.pixel(x, y) != after.pixel(x, y) && !InDamage(change.damage, x, y);
            EXPECT_EQ(outside, 0) << "pixels changed outside the damage";
        }
        input.blinkCounter = change.blinkCounter;
        return change;
    }

    FrameGrabber grabber;
    RegionTable regions{};
    RegionSelection selection;
    ViewDrawInput input;
    ViewCanvas canvas;
};

} // namespace

TEST_F(ViewCanvasTest, EveryChangeDrawsWhatAWholePictureShows) {
    const ViewChange first = Step("first picture");
    EXPECT_EQ(DamageArea(first.damage), std::int64_t{kWidth} * 2 * kHeight);

    // A blink: the edited box and its magnified copy (zoom 4 from (10, 4), below row 60), nothing more.
    const ViewChange blink = Step("blink");
    const Rect box{19, 7, 31, 15}, magnified{36, 72, 84, 104};
    const auto inside = [](const Rect& r, const Rect& outer) {
        return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right &&
               r.bottom <= outer.bottom;
    };
    const auto onlyTheBlink = [&](const ViewChange& change) {
        ASSERT_FALSE(change.damage.empty());
        for (const Rect& r : change.damage)
            EXPECT_TRUE(inside(r, box) || inside(r, magnified))
                << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    };
    onlyTheBlink(blink);

    // A capture in which only the top bytes (never shown) changed redraws no more than a blink.
    std::vector<std::uint32_t> padded = Pattern(0);
    for (std::uint32_t& word : padded)
        word |= 0xA5000000u;
    ASSERT_TRUE(grabber.InjectFrame(kWidth, kHeight, padded));
    onlyTheBlink(Step("new top bytes"));

    const std::function<void()> changes[] = {
        [&] { regions.RecordAt(regions.Find("plain"))->left = 35; },
        [&] { grabber.InjectFrame(kWidth, kHeight, Pattern(5)); },
        [&] {
            std::vector<std::uint32_t> rows = Pattern(5);
            rows[static_cast<std::size_t>(12 * kWidth + 13)] ^= 0x00FFFFFFu; // one pixel
            grabber.InjectFrame(kWidth, kHeight, rows);
        },
        [&] { selection.Add("caution"); },
        [&] { selection.Clear(); },
        [&] {
            input.zoom = {0, 0, 4};
        },
        [&] {
            input.zoom = {60, 40, 7};
        },
        [&] { input.paneHeight = 25; }, // a screen that leaves the pane fewer rows
        [&] { input.paneHeight = kPaneAsTallAsFrame; },
        [&] {
            input.dragMode = DragMode::kDrawRect;
            input.buttonDown = {30, 30};
            input.current = {45, 40};
        },
        [&] {
            input.current = {12, 44};
        },
        [&] { input.dragMode = DragMode::kNone; },
        [&] { regions.Remove(regions.Find("caution")); },
        [&] { regions.Sort(); },
        [&] { input.editedName = ""; },
        [&] { input.showRegions = false; },
        [&] { input.showRegions = true; },
        [&] { input.clientWidth = 70; },
        [&] { input.clientWidth = 130, input.clientHeight = 150; },
        [&] { input.background = 0xFF654321; },
        [&] { input.attached = false; },
        [&] { input.attached = true; },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        Step("change " + std::to_string(++step));
        Step("blink after change " + std::to_string(step));
    }
}
