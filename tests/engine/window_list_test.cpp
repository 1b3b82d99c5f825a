#include "engine/window_list.h"

#include "tests/support/fake_window_system.h"

#include <gtest/gtest.h>

TEST(ListVisibleTopWindows, FrontFirstVisibleOnlyUpToCapacity) {
    FakeWindowSystem desktop;
    const auto back = desktop.AddWindow("back", 0, 0, 10, 10);
    desktop.AddWindow("hidden", 0, 0, 10, 10, false);
    const auto front = desktop.AddWindow("front", 0, 0, 10, 10);

    platform::WindowId list[4] = {};
    ASSERT_EQ(ListVisibleTopWindows(desktop, list, 4), 2);
    EXPECT_EQ(list[0], front);
    EXPECT_EQ(list[1], back);

    desktop.Raise(back);
    platform::WindowId one[2] = {};
    EXPECT_EQ(ListVisibleTopWindows(desktop, one, 1), 1);
    EXPECT_EQ(one[0], back);
    EXPECT_EQ(one[1], 0u);

    EXPECT_EQ(ListVisibleTopWindows(desktop, nullptr, 4), 0);
    EXPECT_EQ(ListVisibleTopWindows(desktop, list, 0), 0);
    desktop.SetConnected(false);
    EXPECT_EQ(ListVisibleTopWindows(desktop, list, 4), 0);
}
