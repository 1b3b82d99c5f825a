// Mouse editing as a state machine, without a widget: gestures (button, keys at the press, the press,
// moves, the release) against the region editor's rectangle and region, the selection and the table.
#include "shell/mouse_editing.h"

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/region_selection.h"
#include "tests/shell/rect_printing.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameWidth = 200;
constexpr std::int32_t kFrameHeight = 100;

// The view around the machine: the zoom pane below a 200 x 100 frame at zoom 8 from the origin.
class FakeView : public MouseEditingHost {
public:
    ZoomView zoom{0, 0, 8};
    std::vector<std::string> calls;
    int repaints = 0;

    bool ZoomPaneToFrame(ViewPoint* point) override {
        return ConvertZoomPoint(zoom, true, kFrameHeight, point);
    }
    ViewPoint ClampDragPoint(ViewPoint point) override {
        return ClampPoint(point, Rect{0, 0, kFrameWidth, 2 * kFrameHeight}, kFrameHeight);
    }
    Rect BandRect(ViewPoint buttonDown, ViewPoint current) override {
        return GetBandRect(buttonDown, current, kFrameHeight, zoom);
    }
    void PanZoomPane(ViewPoint framePoint) override {
        RecentreZoom(&zoom, framePoint, kFrameWidth, kFrameHeight);
    }
    void ShowStatus(ViewPoint) override {}
    void Repaint() override { ++repaints; }
    void ShowRegionEditor() override { calls.push_back("show"); }
};

struct Gesture {
    char button; // 'L' or 'R'
    std::uint32_t keys;
    ViewPoint press;
    std::vector<ViewPoint> moves;
    ViewPoint release;
    std::uint32_t keysDuringMoves = ~0u; // other keys held while moving; ~0: the press's
};

constexpr std::uint32_t kShiftCtrl = kShiftKey | kControlKey;

class MouseEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine->grabber.InjectFrame(kFrameWidth, kFrameHeight,
                                                std::vector<std::uint32_t>(kFrameWidth * kFrameHeight, 0)));
        rect.EditValues().type = "None";
    }

    void Run(const Gesture& g) {
        if (g.button == 'L') {
            mouse.OnLButtonDown(g.keys, g.press);
        } else {
            mouse.OnRButtonDown(g.keys, g.press);
        }
        for (const ViewPoint& move : g.moves)
            mouse.OnMouseMove(g.keysDuringMoves == ~0u ? g.keys : g.keysDuringMoves, move);
        if (g.button == 'L') {
            mouse.OnLButtonUp(g.keys, g.release);
        } else {
            mouse.OnRButtonUp(g.keys, g.release);
        }
    }
    void Hold(const Rect& r) { rect.ApplyRect(r); }
    Rect Held() const { return rect.GetRect(); }
    void AddRegion(const char* name, const Rect& r) {
        ASSERT_NE(engine->tableMap.regions.Add(MakeRegion(name, r.left, r.top, r.right, r.bottom)), 0);
    }
    Rect Stored(const char* name) const {
        const RegionRecord region = engine->tableMap.regions.Get(engine->tableMap.regions.Find(name));
        return {region.left, region.top, region.right, region.bottom};
    }

    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>(); // 9 MB: never on the stack
    FakeUiServices ui;
    FakeEditorHost host;
    CDataRect rect{*engine, ui, host};
    RegionSelection selection;
    FakeView view;
    MouseEditing mouse{view, host, rect, engine->tableMap.regions, selection};
};

} // namespace

TEST_F(MouseEditingTest, GesturesOnTheEditorsRectangle) {
    const struct {
        const char* what;
        Rect before;
        Gesture gesture;
        Rect after;
    } cases[] = {
        {"Shift+Ctrl click centres",
         {0, 0, 20, 11},
         {'L', kShiftCtrl, {50, 50}, {}, {50, 50}},
         {40, 45, 60, 56}},
        {"Shift-drag keeps the grab offset",
         {10, 10, 30, 20},
         {'L', kShiftKey, {15, 12}, {{20, 14}, {25, 17}}, {25, 17}},
         {20, 15, 40, 25}},
        {"Ctrl-drag draws the band",
         {0, 0, 1, 1},
         {'L', kControlKey, {10, 10}, {{5, 20}}, {5, 20}},
         {5, 10, 11, 21}},
        {"keys changed mid-drag change nothing",
         {10, 10, 30, 20},
         {'L', kShiftKey, {15, 12}, {{25, 17}}, {25, 17}, kControlKey},
         {20, 15, 40, 25}},
        {"a plain click where no region lies keeps the rectangle",
         {10, 10, 30, 20},
         {'L', 0, {150, 90}, {}, {150, 90}},
         {10, 10, 30, 20}},
        {"a right drag leaves it",
         {10, 10, 30, 20},
         {'R', 0, {15, 12}, {{60, 50}}, {60, 50}},
         {10, 10, 30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.before);
        view.calls.clear();
        Run(c.gesture);
        EXPECT_EQ(Held(), c.after);
        EXPECT_EQ(mouse.Mode(), DragMode::kNone);
        EXPECT_FALSE(mouse.ButtonHeld());
        if (c.gesture.button == 'L') {
            EXPECT_EQ(view.calls.front(), "show");
        }
    }
}

TEST_F(MouseEditingTest, ClicksLoadTheSmallestRegionThere) {
    AddRegion("p0", {5, 5, 40, 40});
    AddRegion("p0name", {10, 10, 30, 20});
    Run({'L', 0, {15, 12}, {}, {15, 12}});
    EXPECT_STREQ(rect.Name(), "p0name");
    EXPECT_EQ(Held(), (Rect{10, 10, 30, 20}));
    EXPECT_EQ(view.calls, std::vector<std::string>{"show"});
    EXPECT_GT(view.repaints, 0);

    // In the zoom pane (zoom 8 from the origin, below the frame): the region under the magnified pixel.
    Run({'L', 0, {8 * 35 + 3, kFrameHeight + 8 * 35 + 2}, {}, {8 * 35 + 3, kFrameHeight + 8 * 35 + 2}});
    EXPECT_STREQ(rect.Name(), "p0");
}

TEST_F(MouseEditingTest, BandSelectionThenAShiftDragMovesTheGroupAndTheRectangle) {
    AddRegion("in1", {10, 10, 20, 20});
    AddRegion("in2", {30, 10, 40, 20});
    AddRegion("across", {45, 10, 70, 20});
    Hold({10, 10, 20, 20});

    host.calls.clear();
    Run({'R', kShiftCtrl, {5, 5}, {{50, 30}}, {50, 30}});
    EXPECT_EQ(selection.Count(), 2);
    EXPECT_TRUE(selection.Contains("in1"));
    EXPECT_TRUE(selection.Contains("in2"));
    EXPECT_FALSE(selection.Contains("across"));
    // The editors start again (no table changed), and the view repaints.
    EXPECT_EQ(host.Changes(), std::vector<std::string>{"many"});

    // Each step of the drag moves the regions, and the host hears of each; a step of no way is none.
    Hold({10, 10, 20, 20});
    host.calls.clear();
    Run({'L', kShiftKey, {12, 12}, {{15, 13}, {15, 13}, {22, 16}}, {22, 16}});
    const std::vector<std::string> changes = host.Changes();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "regions"), 2);
    EXPECT_EQ(Stored("in1"), (Rect{20, 14, 30, 24}));
    EXPECT_EQ(Stored("in2"), (Rect{40, 14, 50, 24}));
    EXPECT_EQ(Stored("across"), (Rect{45, 10, 70, 20}));
    EXPECT_EQ(Held(), (Rect{20, 14, 30, 24})) << "the editor's rectangle moved by the same total";
    EXPECT_EQ(selection.Count(), 2) << "moving keeps the selection";

    // A plain click clears it.
    Run({'L', 0, {150, 90}, {}, {150, 90}});
    EXPECT_EQ(selection.Count(), 0);
}

TEST_F(MouseEditingTest, ARightDragPansTheZoomPane) {
    Run({'R', 0, {10, 10}, {{100, 50}}, {100, 50}});
    EXPECT_GT(view.zoom.originX, 0);
    EXPECT_GT(view.zoom.originY, 0);
}

// The band at a release is the one between this press and the last tracked point, even when no paint came
// between (a click, or a release before the queued repaint).
TEST_F(MouseEditingTest, AReleaseUsesThisPressesBandNotTheLastPaintedOne) {
    Run({'L', kControlKey, {10, 10}, {{60, 40}}, {60, 40}});
    EXPECT_EQ(Held(), (Rect{10, 10, 61, 41}));
    Run({'L', kControlKey, {70, 30}, {}, {70, 30}});
    EXPECT_EQ(Held(), (Rect{70, 30, 71, 31}));

    AddRegion("dot", {80, 50, 81, 51});
    Run({'R', kShiftCtrl, {0, 0}, {{99, 99}}, {99, 99}});
    ASSERT_EQ(selection.Count(), 1);
    Run({'R', kShiftCtrl, {80, 50}, {}, {80, 50}});
    EXPECT_EQ(selection.Count(), 1) << "the one-pixel band at (80, 50) holds only the dot";
    Run({'R', kShiftCtrl, {5, 5}, {}, {5, 5}});
    EXPECT_EQ(selection.Count(), 0);
}

TEST_F(MouseEditingTest, ARegionFarOutMovesWithoutOverflow) {
    AddRegion("far", {2147483600, 10, 2147483640, 20});
    selection.Add("far");
    Hold({2147483600, 10, 2147483640, 20});
    Run({'L', kShiftKey, {0, 15}, {{150, 15}}, {150, 15}});
    EXPECT_EQ(Stored("far").right, 2147483647);
    EXPECT_EQ(Held().left, 2147483647);
}
