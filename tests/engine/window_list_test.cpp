/*
 * Tests `ListVisibleTopWindows` against the fake window system. It fills a caller's array with the
 * visible top-level windows, front first, up to the given capacity, and returns how many it wrote.
 * Hidden, zero-sized, wholly off-screen and destroyed windows are left out and take no slot. A
 * null list, zero capacity or disconnected desktop gives 0. When the desktop cannot report its
 * screen size, no window is dropped for its position.
 */
#include "engine/window_list.h"

#include "tests/support/fake_window_system.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ListVisibleTopWindows, FrontFirstVisibleOnlyUpToCapacity) {
    FakeWindowSystem desktop;
    const auto back = desktop.AddWindow("back", 0, 0, 10, 10);
    // Added hidden (last argument false), so it never appears.
    desktop.AddWindow("hidden", 0, 0, 10, 10, false);
    const auto front = desktop.AddWindow("front", 0, 0, 10, 10);

    platform::WindowId list[4] = {};
    // The window added last sits in front and is listed first.
    ASSERT_EQ(ListVisibleTopWindows(desktop, list, 4), 2);
    EXPECT_EQ(list[0], front);
    EXPECT_EQ(list[1], back);

    desktop.Raise(back);
    platform::WindowId one[2] = {};
    // Capacity 1 writes only the front window; the extra slot one[1] stays 0.
    EXPECT_EQ(ListVisibleTopWindows(desktop, one, 1), 1);
    EXPECT_EQ(one[0], back);
    EXPECT_EQ(one[1], 0u);

    EXPECT_EQ(ListVisibleTopWindows(desktop, nullptr, 4), 0);
    EXPECT_EQ(ListVisibleTopWindows(desktop, list, 0), 0);
    // A disconnected desktop lists nothing even though its windows still exist.
    desktop.SetConnected(false);
    EXPECT_EQ(ListVisibleTopWindows(desktop, list, 4), 0);
}

TEST(ListVisibleTopWindows, WindowsWhollyOffTheScreenAreLeftOut) {
    // Used to push edge sums such as x + width past the 32-bit range.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::int32_t x, y, width, height;
        bool listed;
    };
    // The fake's screen is 640 x 480.
    const Case cases[] = {
        {"wholly on", 10, 10, 100, 100, true},
        {"the whole screen and more", -10, -10, 700, 500, true},
        {"partly off the left", -50, 10, 100, 100, true},
        {"partly off the top", 10, -50, 100, 100, true},
        {"partly off the right", 600, 10, 100, 100, true},
        {"partly off the bottom", 10, 450, 100, 100, true},
        {"last column on the left", -99, 0, 100, 100, true},
        {"first pixel in the bottom-right corner", 639, 479, 10, 10, true},
        {"edge sums past 32 bits", 100, 100, kMax, kMax, true},
        {"just off the left", -100, 10, 100, 100, false},
        {"just off the top", 10, -100, 100, 100, false},
        {"just off the right", 640, 10, 100, 100, false},
        {"just off the bottom", 10, 480, 100, 100, false},
        {"helper pixel above the left corner", -1, -1, 1, 1, false},
        {"far away", 5000, 5000, 1, 1, false},
        {"far away, negative", -5000, 200, 1, 1, false},
        {"at the end of the coordinates", std::numeric_limits<std::int32_t>::min(), 0, kMax, 10, false},
        {"no width", 10, 10, 0, 10, false},
        {"no height", 10, 10, 10, 0, false},
    };
    // Each case gets a fresh desktop. The case's window is added after the on-screen one, so it is
    // in front and listed first when kept. The on-screen window is always last. Boundary cases: a
    // window at x -99 with width 100 keeps column 0, and x 640 starts one past the last column.
    // INT_MIN + INT_MAX ends at -1 and so stays off. 100 + kMax overflows an int32, yet the window
    // is still listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindowSystem desktop;
        const auto onScreen = desktop.AddWindow("on screen", 0, 0, 10, 10);
        const auto window = desktop.AddWindow(c.what, c.x, c.y, c.width, c.height);
        platform::WindowId list[4] = {};
        const int count = ListVisibleTopWindows(desktop, list, 4);
        ASSERT_EQ(count, c.listed ? 2 : 1);
        EXPECT_EQ(list[0], c.listed ? window : onScreen);
        EXPECT_EQ(list[count - 1], onScreen);
    }
}

TEST(ListVisibleTopWindows, OffScreenWindowsTakeNoPlaceOfTheCapacity) {
    FakeWindowSystem desktop;
    const auto shown = desktop.AddWindow("shown", 0, 0, 10, 10);
    // A 1 x 1 window at (-1, -1) covers no screen pixel. It must not use the single slot, so the
    // shown window still gets it.
    desktop.AddWindow("helper", -1, -1, 1, 1);
    platform::WindowId list[1] = {};
    ASSERT_EQ(ListVisibleTopWindows(desktop, list, 1), 1);
    EXPECT_EQ(list[0], shown);
}

namespace {

// A desktop that cannot tell its screen's size, or that lists a window destroyed since.
class UnsureDesktop : public FakeWindowSystem {
public:
    // Cleared to make `ScreenSize` report failure.
    bool screenKnown = true;
    // A nonzero id is appended to every listing, standing for a window already destroyed.
    platform::WindowId stale = 0;

    // The stale id goes at the end, behind every real window.
    std::vector<platform::WindowId> TopLevelWindows() override {
        auto list = FakeWindowSystem::TopLevelWindows();
        if (stale != 0) list.push_back(stale);
        return list;
    }
    bool ScreenSize(std::int32_t* width, std::int32_t* height) override {
        return screenKnown && FakeWindowSystem::ScreenSize(width, height);
    }
};

} // namespace

TEST(ListVisibleTopWindows, UnknownScreenKeepsEveryWindowAndGoneWindowsAreLeftOut) {
    UnsureDesktop desktop;
    // This 1 x 1 window at (-100, -100) lies wholly off the 640 x 480 screen.
    const auto back = desktop.AddWindow("off", -100, -100, 1, 1);
    const auto front = desktop.AddWindow("on", 0, 0, 10, 10);
    // Never added to the desktop, so the lister must find it gone and skip it.
    desktop.stale = 0x7FFFFF;
    platform::WindowId list[4] = {};

    // With the screen size known, both the off-screen window and the stale id are left out.
    ASSERT_EQ(ListVisibleTopWindows(desktop, list, 4), 1);
    EXPECT_EQ(list[0], front);

    // Without a screen size the off-screen window is kept, behind the front one.
    desktop.screenKnown = false;
    desktop.stale = 0;
    ASSERT_EQ(ListVisibleTopWindows(desktop, list, 4), 2);
    EXPECT_EQ(list[0], front);
    EXPECT_EQ(list[1], back);
}
