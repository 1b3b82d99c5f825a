// The capture view's point conversions, zoom source, panning and rubber band, as tables of cases.
#include "shell/zoom_geometry.h"
#include "tests/shell/rect_printing.h"

#include <gtest/gtest.h>

TEST(ZoomGeometry, ImageFromZoomPointTruncates) {
    struct Case {
        ZoomView view;
        ViewPoint pane;
        ViewPoint frame;
    };
    const Case cases[] = {
        {{10, 20, 8}, {17, 15}, {12, 21}}, {{0, 0, 8}, {7, 7}, {0, 0}},   {{0, 0, 8}, {8, 16}, {1, 2}},
        {{5, 5, 16}, {255, 31}, {20, 6}},  {{3, 4, 2}, {-3, -1}, {2, 4}}, // toward zero, not down
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFromZoomPoint(c.view, c.pane), c.frame) << c.pane.x << "," << c.pane.y;
}

TEST(ZoomGeometry, ConvertZoomPointOnlyBelowTheFrameWhileAttached) {
    struct Case {
        bool attached;
        ViewPoint in;
        bool converted;
        ViewPoint out;
    };
    const ZoomView view{10, 20, 8};
    const std::int32_t frameHeight = 60;
    const Case cases[] = {
        {true, {17, 60}, true, {12, 20}}, // the pane's first row is the origin's row
        {true, {17, 75}, true, {12, 21}},
        {true, {17, 59}, false, {17, 59}},
        {false, {17, 75}, false, {17, 75}},
    };
    for (const Case& c : cases) {
        ViewPoint point = c.in;
        EXPECT_EQ(ConvertZoomPoint(view, c.attached, frameHeight, &point), c.converted) << c.in.y;
        EXPECT_EQ(point, c.out) << c.in.y;
    }
}

TEST(ZoomGeometry, ClampPointKeepsTheFrameRows) {
    struct Case {
        ViewPoint in;
        ViewPoint out;
    };
    const Rect client{0, 0, 100, 120};
    const Case cases[] = {
        {{50, 30}, {50, 30}}, {{-5, 30}, {0, 30}},  {{100, 30}, {99, 30}},
        {{50, -7}, {50, 0}},  {{50, 60}, {50, 59}}, {{50, 500}, {50, 59}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampPoint(c.in, client, 60), c.out) << c.in.x << "," << c.in.y;
}

TEST(ZoomGeometry, ZoomSourceIsAZoomthOfTheFrameClippedToIt) {
    struct Case {
        ZoomView view;
        std::int32_t width, height;
        Rect source;
    };
    const Case cases[] = {
        {{0, 0, 4}, 100, 60, {0, 0, 25, 15}},   {{90, 0, 4}, 100, 60, {90, 0, 100, 15}},
        {{0, 50, 4}, 100, 60, {0, 50, 25, 60}}, {{0, 0, 8}, 100, 60, {0, 0, 12, 7}},
        {{0, 0, 16}, 10, 10, {0, 0, 0, 0}}, // a frame smaller than the zoom shows nothing
        {{0, 0, 8}, 0, 0, {0, 0, 0, 0}},    // no frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetZoomSourceRect(c.view, c.width, c.height), c.source);
}

TEST(ZoomGeometry, RecentreZoomPansAsFarAsTheFrameAllows) {
    struct Case {
        ZoomView before;
        ViewPoint point;
        ViewPoint origin;
        ViewPoint centre;
    };
    // Frame 100 x 60 at zoom 4: a source of 25 x 15.
    const Case cases[] = {
        {{0, 0, 4}, {50, 30}, {38, 23}, {50, 30}},
        // At the corner the moved source is cut to about a quarter and the origin stays at 0.
        {{0, 0, 4}, {0, 0}, {0, 0}, {6, 4}},
        {{40, 20, 4}, {0, 0}, {0, 0}, {6, 4}},
        // Near the right and bottom edges the source narrows instead of moving back.
        {{0, 0, 4}, {99, 59}, {87, 52}, {93, 56}},
    };
    for (const Case& c : cases) {
        ZoomView view = c.before;
        EXPECT_EQ(RecentreZoom(&view, c.point, 100, 60), c.centre) << c.point.x << "," << c.point.y;
        EXPECT_EQ((ViewPoint{view.originX, view.originY}), c.origin) << c.point.x << "," << c.point.y;
        EXPECT_EQ(view.zoom, c.before.zoom);
    }
}

TEST(ZoomGeometry, APaneShorterThanTheFrameMagnifiesFewerRows) {
    // Frame 100 x 60 at zoom 4; the pane has the rows the screen left below the frame.
    struct Case {
        std::int32_t paneHeight;
        Rect source;
    };
    const Case cases[] = {
        {60, {0, 10, 25, 25}}, {1000, {0, 10, 25, 25}}, // the frame's height at most
        {20, {0, 10, 25, 15}}, {3, {0, 10, 25, 10}},
        {0, {0, 10, 25, 10}},  {-5, {0, 10, 25, 10}}, // a pane squeezed to nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetZoomSourceRect(ZoomView{0, 10, 4}, 100, 60, c.paneHeight), c.source) << c.paneHeight;

    // Panning centres the pane's own source: 25 x 5 rows around (50, 30).
    ZoomView view{0, 0, 4};
    EXPECT_EQ(RecentreZoom(&view, {50, 30}, 100, 60, 20), (ViewPoint{50, 30}));
    EXPECT_EQ((ViewPoint{view.originX, view.originY}), (ViewPoint{38, 28}));
}

TEST(ZoomGeometry, BandIncludesBothEndPoints) {
    struct Case {
        ViewPoint down, current;
        std::int32_t targetHeight;
        Rect band;
    };
    const ZoomView view{10, 20, 8};
    const Case cases[] = {
        {{10, 10}, {5, 20}, 60, {5, 10, 11, 21}},
        {{5, 20}, {10, 10}, 60, {5, 10, 11, 21}},
        {{7, 7}, {7, 7}, 60, {7, 7, 8, 8}},
        // Begun in the zoom pane unconverted: mapped through the zoom.
        {{17, 75}, {33, 90}, 60, {12, 21, 15, 24}},
        // No window to tell where the pane starts: client coordinates.
        {{17, 75}, {33, 90}, -1, {17, 75, 34, 91}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBandRect(c.down, c.current, c.targetHeight, view), c.band);
}

TEST(ZoomGeometry, IntersectRectIsZerosWhenEmpty) {
    struct Case {
        Rect a, b, result;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},
        {{3, 3, 3, 8}, {0, 0, 10, 10}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectRect(c.a, c.b), c.result);
}
