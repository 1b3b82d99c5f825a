// The window list over the X server the tests run under (no window manager, so windows stay where they are
// put).
#include <gtest/gtest.h>

#include "engine/window_list.h"
#include "platform/x11_window_system.h"
#include "tests/support/x_test_display.h"

#include <algorithm>
#include <vector>

namespace {

std::ptrdiff_t PositionIn(const std::vector<platform::WindowId>& list, platform::WindowId window) {
    const auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() ? -1 : it - list.begin();
}

} // namespace

TEST(X11WindowList, WindowsWhollyOffTheScreenAreLeftOut) {
    XTestDisplay x;
    if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    platform::X11WindowSystem windows;
    // A window manager's helper, mapped but out of sight, and one past the far corner.
    const auto helper = x.CreateWindow(-100, -100, 1, 1, Solid(0), "Helper");
    const auto beyond =
        x.CreateWindow(x.ScreenWidth() + 100, x.ScreenHeight() + 100, 1, 1, Solid(0), "Beyond");
    const auto partly = x.CreateWindow(-20, -10, 60, 40, Solid(0x00FF00), "Partly");
    const auto shown = x.CreateWindow(10, 10, 40, 30, Solid(0xFF0000), "Shown");

    const std::vector<platform::WindowId> all = windows.TopLevelWindows();
    ASSERT_NE(PositionIn(all, helper), -1); // viewable, so the X11 backend lists it
    ASSERT_NE(PositionIn(all, beyond), -1);

    std::vector<platform::WindowId> list(256);
    list.resize(static_cast<std::size_t>(ListVisibleTopWindows(windows, list.data(), 256)));
    EXPECT_EQ(PositionIn(list, shown), 0);
    EXPECT_EQ(PositionIn(list, partly), 1);
    EXPECT_EQ(PositionIn(list, helper), -1);
    EXPECT_EQ(PositionIn(list, beyond), -1);
}
