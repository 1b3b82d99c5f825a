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

TEST(X11WindowList, FramesAreListedAsTheirClientsWhateverTheStackingListSays) {
    XTestDisplay x;
    if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    platform::X11WindowSystem windows;
    // Frames as a window manager makes them: decorations in front of the client, which lies one or two
    // levels down and carries WM_STATE; a frame may hold a window marked so behind its client.
    const auto frameA = x.CreateWindow(10, 10, 100, 80, Solid(0), "", 0, false);
    const auto plate = x.CreateWindow(2, 20, 96, 58, Solid(0), "", frameA);
    const auto clientA = x.CreateWindow(0, 0, 96, 58, Solid(0), "Client A", plate);
    const auto titleA = x.CreateWindow(0, 0, 100, 18, Solid(0), "", frameA);
    x.CreateWindow(80, 2, 14, 14, Solid(0), "", titleA); // a button
    const auto frameB = x.CreateWindow(40, 40, 100, 80, Solid(0), "", 0, false);
    const auto behindB = x.CreateWindow(2, 20, 20, 20, Solid(0), "Behind B", frameB);
    const auto clientB = x.CreateWindow(2, 20, 96, 58, Solid(0), "Client B", frameB);
    const auto titleB = x.CreateWindow(0, 0, 100, 18, Solid(0), "", frameB);
    const auto minimised = x.CreateWindow(60, 60, 100, 80, Solid(0), "", 0, false);
    const auto clientM = x.CreateWindow(2, 20, 96, 58, Solid(0), "Minimised", minimised);
    const auto plain = x.CreateWindow(80, 80, 50, 50, Solid(0), "Plain");     // no manager's mark anywhere
    const auto managed = x.CreateWindow(90, 90, 50, 50, Solid(0), "Managed"); // marked itself
    for (const auto client : {clientA, behindB, clientB, clientM, managed})
        x.SetWmState(client);
    x.Map(frameA);
    x.Map(frameB);
    const auto gone = x.CreateWindow(0, 0, 5, 5, Solid(0), "Gone");
    x.SetWmState(gone);
    x.Destroy(gone);

    const std::vector<platform::WindowId> ours = {frameA,  frameB,  minimised, plain,  managed, clientA,
                                                  behindB, clientB, clientM,   titleA, titleB,  plate};
    const std::vector<platform::WindowId> expected = {managed, plain, clientB, clientA};
    const struct {
        const char* what;
        std::vector<platform::WindowId> stacking;
    } cases[] = {
        {"no stacking list", {}},
        {"the manager's list", {clientA, clientB, clientM, managed}},
        {"stale: gone, unmarked and unknown windows, a client missing",
         {gone, plain, titleB, clientB, 0x7FFFFFF0}},
        {"two clients of one frame", {clientA, behindB, clientB, managed}},
        {"a client of a minimised frame only", {clientM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        x.SetClientStacking(c.stacking);
        std::vector<platform::WindowId> listed;
        for (const auto window : windows.TopLevelWindows())
            if (std::find(ours.begin(), ours.end(), window) != ours.end()) listed.push_back(window);
        EXPECT_EQ(listed, expected);
    }
    x.SetClientStacking({});
}
