// The tests' own connection to the X server (the one CTest runs under), to make fixture windows whose
// pixels are known: each gets a background pixmap, which the server paints without an event loop.
#pragma once

#include "platform/window_system.h"

#include <functional>
#include <string>

class XTestDisplay {
public:
    using PixelFunction = std::function<std::uint32_t(std::int32_t x, std::int32_t y)>;

    XTestDisplay();  // $DISPLAY
    ~XTestDisplay(); // closing the connection destroys every window it made
    XTestDisplay(const XTestDisplay&) = delete;
    XTestDisplay& operator=(const XTestDisplay&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    std::int32_t ScreenWidth() const;
    std::int32_t ScreenHeight() const;

    // A window at (x, y) of the parent (the root for 0) whose pixel (px, py) is pixel(px, py) with the alpha
    // byte ignored; mapped (and painted) unless map is false. A non-empty title is stored as WM_NAME.
    platform::WindowId CreateWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    const PixelFunction& pixel, const std::string& title = {},
                                    platform::WindowId parent = 0, bool map = true);
    void SetUtf8Title(platform::WindowId window, const std::string& title); // _NET_WM_NAME
    void SetWmState(platform::WindowId window); // as a window manager marks its clients
    void Map(platform::WindowId window);
    void Raise(platform::WindowId window);
    void Move(platform::WindowId window, std::int32_t x, std::int32_t y);
    void Resize(platform::WindowId window, std::int32_t width, std::int32_t height);
    void Destroy(platform::WindowId window);

private:
    void Sync();

    struct _XDisplay* display_ = nullptr;
};

// A solid colour for XTestDisplay::CreateWindow.
inline XTestDisplay::PixelFunction Solid(std::uint32_t pixel) {
    return [pixel](std::int32_t, std::int32_t) { return pixel; };
}
