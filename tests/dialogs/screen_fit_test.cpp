// Windows stay on their screen: a window's outer rectangle is limited to the available area and moved into
// it, and a scroll area shows what fits beside the bars it needs.
#include "dialogs/screen_fit.h"

#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

TEST(ScreenFit, AWindowIsLimitedToTheAvailableAreaAndMovedIntoIt) {
    // A screen of 1600 x 1200 with a 30-pixel panel at the top.
    const QRect available(0, 30, 1600, 1170);
    struct Case {
        const char* what;
        QRect outer;
        QSize minimum;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside: unchanged", {800, 30, 500, 200}, {0, 0}, {800, 30, 500, 200}},
        // The grown editor of an 820 x 600 table: 822 x 1297 at (778, 0).
        {"too tall and under the panel", {778, 0, 822, 1297}, {0, 0}, {778, 30, 822, 1170}},
        {"past the right edge: moved left", {900, 100, 822, 700}, {0, 0}, {778, 100, 822, 700}},
        {"past the bottom: moved up", {10, 900, 400, 500}, {0, 0}, {10, 700, 400, 500}},
        {"left of the screen", {-50, 100, 400, 300}, {0, 0}, {0, 100, 400, 300}},
        {"wider than the screen", {300, 100, 2000, 300}, {0, 0}, {0, 100, 1600, 300}},
        // A window cannot be made smaller than its minimum: its corner goes to the area's.
        {"minimum larger than the screen", {300, 100, 2000, 300}, {1700, 0}, {0, 100, 1700, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOnScreen(c.outer, available, c.minimum), c.fitted) << c.what;

    // Without a screen to ask, nothing is limited.
    EXPECT_EQ(FitOnScreen(QRect(5000, 5000, 9000, 9000), QRect(), QSize()), QRect(5000, 5000, 9000, 9000));
}

TEST(ScreenFit, AScrollAreaShowsWhatFitsBesideTheBarsItNeeds) {
    constexpr int kBar = 15;
    struct Case {
        const char* what;
        QSize content, room, area;
    };
    const Case cases[] = {
        {"fits", {300, 200}, {800, 600}, {300, 200}},
        {"exactly fits", {800, 600}, {800, 600}, {800, 600}},
        {"too tall: a bar down the side", {300, 900}, {800, 600}, {315, 600}},
        {"too wide: a bar across", {900, 200}, {800, 600}, {800, 215}},
        // Fits alone, but not beside the other bar.
        {"too tall, then too wide", {790, 900}, {800, 600}, {800, 600}},
        {"too wide, then too tall", {900, 590}, {800, 600}, {800, 600}},
        {"no room", {300, 200}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrolledSize(c.content, c.room, kBar), c.area) << c.what;
}
