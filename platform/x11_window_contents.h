// A window's own contents, which the server keeps off the screen while the window is redirected (the
// Composite extension): read from there, a window is captured whole and exactly, whatever covers it and
// wherever it lies. The server still shows an automatically redirected window as before.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace platform {

// Where a client window's pixels lie in the pixmap of its top-level window.
struct ContentSource {
    Pixmap pixmap = 0;
    Visual* visual = nullptr;
    int depth = 0;
    std::int32_t pixmapWidth = 0, pixmapHeight = 0;
    std::int32_t x = 0, y = 0; // the client's top-left pixel in the pixmap
};

class X11WindowContents {
public:
    // wanted false, or a server without Composite 0.2, makes the contents unavailable.
    X11WindowContents(Display* display, bool wanted);
    // Lets go of the held window: the server would at the end of the connection anyway.
    ~X11WindowContents();
    X11WindowContents(const X11WindowContents&) = delete;
    X11WindowContents& operator=(const X11WindowContents&) = delete;

    bool Available() const { return available_; }
    Window Held() const { return held_; }

    // Asks the server to keep the top-level window's contents (and lets go of the window held before, even
    // one of the same id, which may have been destroyed and its id given to this one).
    // A compositing manager may have redirected it already: the server counts each client's request, so
    // ours then changes nothing, and letting it go leaves the manager's. False when the window is gone.
    // redirectSerial, when given, receives the serial of the redirecting request.
    bool Hold(Window topLevel, unsigned long* redirectSerial = nullptr);
    // Whether some client (a compositing manager) keeps the window's contents already.
    bool KeptAlready(Window topLevel);
    // Lets go of the held window's redirection and pixmap; for a window that has gone, only the pixmap.
    void Release();

    // Names the held window's pixmap as it is now (a new one after each map and resize; the one named
    // before is let go) and finds the client window in it. False when there is none: the window is not
    // viewable, or the client is not inside the held window.
    bool Find(Window client, ContentSource* source);

private:
    void FreePixmap();

    Display* display_;
    bool available_ = false;
    Window held_ = 0;
    Pixmap pixmap_ = 0; // named by Find, ours to free
};

} // namespace platform
