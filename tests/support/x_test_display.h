// The tests' own connection to the X server (the one CTest runs under), to make fixture windows whose
// pixels are known: each gets a background pixmap, which the server paints without an event loop.
#pragma once

#include "platform/window_system.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class XTestDisplay {
public:
    using PixelFunction = std::function<std::uint32_t(std::int32_t x, std::int32_t y)>;

    XTestDisplay();  // $DISPLAY
    ~XTestDisplay(); // closing the connection destroys every window it made; lock keys are put back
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
    // The same with a 32-bit visual whose top byte is alpha (as compositing programs use): each pixel is
    // pixel(px, py) whole, alpha included. 0 when the server has no such visual.
    platform::WindowId CreateAlphaWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, const PixelFunction& pixel,
                                         const std::string& title = {});
    // Paints the window anew: pixel(px, py) as CreateWindow or CreateAlphaWindow made it take them.
    void Repaint(platform::WindowId window, const PixelFunction& pixel);
    // Draws a rectangle of one colour into the window (of any client), as its program would.
    void Fill(platform::WindowId window, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, std::uint32_t pixel);
    void SetUtf8Title(platform::WindowId window, const std::string& title); // _NET_WM_NAME
    void SetWmState(platform::WindowId window); // as a window manager marks its clients
    // The root's _NET_CLIENT_LIST_STACKING, bottom to top, as a window manager keeps it; none when empty.
    void SetClientStacking(const std::vector<platform::WindowId>& bottomToTop);
    void Map(platform::WindowId window);
    void Unmap(platform::WindowId window);
    void Raise(platform::WindowId window);
    void Move(platform::WindowId window, std::int32_t x, std::int32_t y);
    void Resize(platform::WindowId window, std::int32_t width, std::int32_t height);
    void Destroy(platform::WindowId window);
    // Destroys the window (one this connection made) and makes another top-level window with the same id,
    // as the server does when a program ends and the next one to connect is given its ids.
    void ReplaceWindow(platform::WindowId window, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, const PixelFunction& pixel, const std::string& title);
    // Marks the window rolled up to its title bar (_NET_WM_STATE_SHADED), or no longer, as a window manager
    // does.
    void SetShaded(platform::WindowId window, bool shaded);
    // Whether the window (of any client) is mapped and viewable; false for one that is gone.
    bool IsShown(platform::WindowId window);
    // Whether some client has the window redirected (its contents kept off the screen).
    bool IsRedirected(platform::WindowId window);
    // The window's WM_TRANSIENT_FOR; 0 when it has none.
    platform::WindowId TransientFor(platform::WindowId window);
    // Locks or unlocks the core keyboard's Caps Lock and Num Lock modifiers, which light their indicators.
    // False when the server has no XKB.
    bool LockModifiers(bool caps, bool num);

private:
    void Sync();

    struct _XDisplay* display_ = nullptr;
    // The locked modifiers before the first LockModifiers, when it changed them: they belong to the server,
    // which the later tests share.
    bool locksChanged_ = false;
    unsigned savedLocks_ = 0;
    unsigned lockMask_ = 0;
};

// A solid colour for XTestDisplay::CreateWindow.
inline XTestDisplay::PixelFunction Solid(std::uint32_t pixel) {
    return [pixel](std::int32_t, std::int32_t) { return pixel; };
}

// A window of a program of its own (a child process) that repaints late, as a busy program does: the window
// has no background, so where the server asks for a repaint (Expose) it shows whatever it held until the
// program fills that part with `colour` (XFillRectangle), kDelay after the Expose. Once it has painted its
// window the first time, with kVanish the program destroys its window instead, and with kIgnore it leaves
// every later Expose unanswered.
class LatePaintingWindow {
public:
    static constexpr std::chrono::milliseconds kDelay{150};
    enum class OnExpose { kRepaint, kVanish, kIgnore };

    // Returns once the window shows painted; Window() is 0 when the program could not make it.
    LatePaintingWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::uint32_t colour, OnExpose onExpose = OnExpose::kRepaint);
    ~LatePaintingWindow(); // ends the program, and its window with it
    LatePaintingWindow(const LatePaintingWindow&) = delete;
    LatePaintingWindow& operator=(const LatePaintingWindow&) = delete;

    platform::WindowId Window() const { return window_; }

private:
    pid_t program_ = -1;
    int lifeline_ = -1; // the program ends when this closes
    platform::WindowId window_ = 0;
};
