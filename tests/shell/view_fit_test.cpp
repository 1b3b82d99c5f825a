// How the capture view shares its screen: the frame 1:1 first, the zoom pane with what is left, and scroll
// bars where even the frame does not fit.
#include "shell/view_fit.h"

#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ViewFit, TheFrameComesFirstThePaneTakesTheRestAndWhatDoesNotFitScrolls) {
    constexpr int kBar = 16;
    struct Case {
        const char* what;
        QSize frame, room;
        QSize content, area;
    };
    const Case cases[] = {
        {"room for both", {820, 600}, {1600, 1300}, {820, 1200}, {820, 1200}},
        {"exactly room for both", {820, 600}, {820, 1200}, {820, 1200}, {820, 1200}},
        // An 820 x 600 table on a 1200-pixel screen, the editor's menus, toolbar and status bar beside it.
        {"pane shortened", {820, 600}, {1598, 1103}, {820, 1103}, {820, 1103}},
        {"no row left for the pane", {820, 600}, {1000, 600}, {820, 600}, {820, 600}},
        // Too tall even alone: it scrolls down, and the pane is as tall as the room.
        {"frame too tall", {700, 1150}, {1598, 1103}, {700, 2253}, {716, 1103}},
        {"frame taller than twice the room", {700, 3000}, {1598, 1103}, {700, 4103}, {716, 1103}},
        // Too wide: the bar across takes its rows from the pane.
        {"frame too wide", {2000, 300}, {1598, 1103}, {2000, 600}, {1598, 616}},
        {"too wide, pane shortened", {2000, 600}, {1598, 1103}, {2000, 1087}, {1598, 1103}},
        // The bar down the side leaves too little width: both bars.
        {"both bars", {1590, 1150}, {1598, 1103}, {1590, 2253}, {1598, 1103}},
        {"no room at all", {300, 200}, {0, 0}, {300, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        const ViewFit fit = FitCaptureView(c.frame, c.room, kBar);
        EXPECT_EQ(fit.content, c.content) << c.what;
        EXPECT_EQ(fit.area, c.area) << c.what;
        EXPECT_LE(fit.area.width(), std::max(c.room.width(), 0)) << c.what;
        EXPECT_LE(fit.area.height(), std::max(c.room.height(), 0)) << c.what;
    }
}
