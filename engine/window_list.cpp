#include "engine/window_list.h"

#include <cstdint>

namespace {

// Whether the window's client area shares a pixel with the screen. A window whose geometry cannot be read
// has been destroyed since the list was taken, and a gone window cannot be chosen, so it is left out.
bool OnScreen(platform::WindowSystem& windows, platform::WindowId window, std::int64_t screenWidth,
              std::int64_t screenHeight) {
    std::int32_t width = 0, height = 0, x = 0, y = 0;
    if (!windows.ClientSize(window, &width, &height) || width <= 0 || height <= 0) return false;
    if (!windows.ClientOrigin(window, &x, &y)) return false;
    // In 64 bits, so that no edge of a far-away window can overflow.
    return x < screenWidth && y < screenHeight && std::int64_t{x} + width > 0 && std::int64_t{y} + height > 0;
}

} // namespace

int ListVisibleTopWindows(platform::WindowSystem& windows, platform::WindowId* output, int capacity) {
    if (output == nullptr || capacity < 1) return 0;
    const std::vector<platform::WindowId> list = windows.TopLevelWindows();
    // Mapped windows placed wholly off the screen (a window manager's 1 x 1 helpers, say) show nothing.
    // Without the screen's size nothing can be said about that, and every window is kept.
    std::int32_t screenWidth = 0, screenHeight = 0;
    const bool screenKnown = !list.empty() && windows.ScreenSize(&screenWidth, &screenHeight);
    int count = 0;
    for (const platform::WindowId window : list) {
        if (count == capacity) break;
        if (screenKnown && !OnScreen(windows, window, screenWidth, screenHeight)) continue;
        output[count++] = window;
    }
    return count;
}
