/*
 * Makes the tests' fixture windows on their own X connection and changes them as a window manager
 * or client program would. Each painted window is created with a background pixmap filled from a
 * pixel function: CreatePainted builds the window, Dress paints, names and maps it, and
 * ReplaceWindow reuses Dress on a window made through XCB with a chosen id. Every call that
 * changes the server, except Destroy, ends with Sync. LatePaintingWindow forks a child that runs
 * RunLatePainter on a connection of its own and talks to it over two pipes: one carries the
 * painted window's id back, and the closing of the other ends the child. LockModifiers saves the
 * original Caps and Num locks once, and the destructor puts them back.
 */
#include "tests/support/x_test_display.h"

#include "platform/x11_error_trap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Gives the window a background pixmap of pixel(px, py) & pixelMask, which the server paints at once.
void PaintBackground(Display* display, Window window, Visual* visual, int depth, std::int32_t width,
                     std::int32_t height, const XTestDisplay::PixelFunction& pixel, std::uint32_t pixelMask) {
    // Fill an image with the wanted pixels; XPutPixel converts to the server's format.
    char* data = static_cast<char*>(std::calloc(static_cast<std::size_t>(width) * height, 4));
    // bytes_per_line 0 makes Xlib work out each row's length from the width and the 32-bit pad,
    // and the calloc above allows four bytes per pixel.
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    // The mask drops what the visual cannot hold: with 0x00FFFFFF, a pixel function result of
    // 0x80FF0000 is stored as 0x00FF0000.
    for (std::int32_t py = 0; py < height; ++py)
        for (std::int32_t px = 0; px < width; ++px)
            XPutPixel(image, px, py, pixel(px, py) & pixelMask);
    // The pixmap takes the window's depth, because X accepts a background pixmap only when its
    // depth matches the window's.
    const Pixmap pixmap = XCreatePixmap(display, window, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XDestroyImage(image); // frees data
    XSetWindowBackgroundPixmap(display, window, pixmap);
    XFreePixmap(display, pixmap); // the window keeps its own reference
}

// Paints the new window as a background pixmap of pixel(px, py) & pixelMask, names it and maps it.
void Dress(Display* display, Window window, std::int32_t width, std::int32_t height,
           const XTestDisplay::PixelFunction& pixel, std::uint32_t pixelMask, const std::string& title,
           bool map, Visual* visual, int depth) {
    // The background is set before XMapWindow, so the window shows the given pixels from the
    // moment it is mapped, with no Expose handling needed.
    PaintBackground(display, window, visual, depth, width, height, pixel, pixelMask);
    if (!title.empty()) XStoreName(display, window, title.c_str());
    if (map) XMapWindow(display, window);
}

// A window whose background pixmap holds pixel(px, py) & pixelMask at each of its pixels.
Window CreatePainted(Display* display, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, const XTestDisplay::PixelFunction& pixel, std::uint32_t pixelMask,
                     const std::string& title, platform::WindowId parent, bool map, Visual* visual,
                     int depth) {
    const int screen = DefaultScreen(display);
    // A parent of 0 stands for the root window of the default screen.
    const Window parentWindow = parent != 0 ? parent : RootWindow(display, screen);

    // A visual other than the parent's needs a colormap and a border pixel of its own.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = False;
    unsigned long mask = 0;
    if (visual != DefaultVisual(display, screen)) {
        attributes.colormap = XCreateColormap(display, parentWindow, visual, AllocNone);
        attributes.border_pixel = 0;
        mask = CWColormap | CWBorderPixel;
    }
    // Border width 0, so the window's pixels start exactly at (x, y) of the parent.
    const Window window =
        XCreateWindow(display, parentWindow, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, depth, InputOutput, visual, mask, &attributes);
    Dress(display, window, width, height, pixel, pixelMask, title, map, visual, depth);
    return window;
}

// The late painter's program, in the child process: reports its window once it has painted it, then
// repaints (or vanishes) late after each Expose, until the lifeline closes. Never returns.
[[noreturn]] void RunLatePainter(int report, int lifeline, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::uint32_t colour,
                                 LatePaintingWindow::OnExpose onExpose) {
    using Clock = std::chrono::steady_clock;
    // This is the child's own connection, so the window belongs to a client other than the tests'.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) _exit(1);
    XSetWindowAttributes attributes{};
    // Areas the server exposes keep whatever was on the screen until XFillRectangle reaches them.
    attributes.background_pixmap = None; // the server paints nothing of it
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixmap | CWEventMask, &attributes);
    XStoreName(display, window, "Late painter");
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, colour);
    XMapWindow(display, window);
    XFlush(display);

    // One pending repaint: the exposed rectangle and the time it becomes due.
    struct Due {
        Clock::time_point when;
        XRectangle area;
    };
    std::vector<Due> due;
    bool reported = false;
    for (;;) {
        // This drains the queued events without blocking, and each Expose schedules its rectangle
        // kDelay later. For example, an Expose read at t = 0 is filled at t = 150 ms.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != Expose) continue;
            const XExposeEvent& e = event.xexpose;
            due.push_back({Clock::now() + LatePaintingWindow::kDelay,
                           {static_cast<short>(e.x), static_cast<short>(e.y),
                            static_cast<unsigned short>(e.width), static_cast<unsigned short>(e.height)}});
        }
        const Clock::time_point now = Clock::now();
        bool drew = false;
        for (auto it = due.begin(); it != due.end();) {
            if (it->when > now) {
                ++it;
                continue;
            }
            // Only repaints due after the first report are dropped, so the first painting always
            // completes.
            if (reported && onExpose == LatePaintingWindow::OnExpose::kIgnore) {
                it = due.erase(it);
                continue;
            }
            // The destroy is synced so it reaches the server at once. Poll then waits until the
            // parent closes the lifeline, which ends the poll with POLLHUP, so the child outlives
            // its window until the test is done.
            if (reported && onExpose == LatePaintingWindow::OnExpose::kVanish) {
                XDestroyWindow(display, window);
                XSync(display, False);
                pollfd end{lifeline, POLLIN, 0};
                poll(&end, 1, -1);
                _exit(0);
            }
            XFillRectangle(display, window, gc, it->area.x, it->area.y, it->area.width, it->area.height);
            it = due.erase(it);
            drew = true;
        }
        if (drew) XSync(display, False);
        // The id is reported only when no rectangle is still pending, that is, once the window is
        // wholly painted. A short write leaves reported false, so the report is tried again after
        // a later draw.
        if (drew && !reported && due.empty()) {
            const auto id = static_cast<std::uint32_t>(window);
            reported = write(report, &id, sizeof id) == static_cast<ssize_t>(sizeof id);
        }
        // With nothing due, the timeout stays -1 and poll blocks. Otherwise it is the milliseconds
        // until the soonest due time, rounded up so the loop does not wake a little early and
        // spin. For example, 149.2 ms left gives 150, and an overdue entry gives 0.
        int timeout = -1;
        for (const Due& d : due) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(d.when - Clock::now()).count();
            const int wait = static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        pollfd wake[2] = {{ConnectionNumber(display), POLLIN, 0}, {lifeline, POLLIN, 0}};
        // The loop wakes on an X event, on the lifeline closing, or when a repaint falls due.
        poll(wake, 2, timeout);
        if (wake[1].revents != 0) _exit(0); // the test is done with it; the server destroys the window
    }
}

} // namespace

LatePaintingWindow::LatePaintingWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height, std::uint32_t colour, OnExpose onExpose) {
    // report carries the window id from child to parent, and the parent holds lifeline's write end
    // for the child's lifetime.
    int report[2], lifeline[2];
    if (pipe(report) != 0) return;
    if (pipe(lifeline) != 0) {
        close(report[0]);
        close(report[1]);
        return;
    }
    // On fork failure program_ is -1: the poll below is skipped, window_ stays 0, and the
    // destructor only closes the lifeline.
    program_ = fork();
    // The child keeps only report's write end and lifeline's read end, and RunLatePainter never
    // returns.
    if (program_ == 0) {
        close(report[0]);
        close(lifeline[1]);
        RunLatePainter(report[1], lifeline[0], x, y, width, height, colour, onExpose);
    }
    // With the child's ends closed here, a child that dies before reporting makes the read below
    // return 0, so window_ stays 0 and the constructor does not hang.
    close(report[1]);
    close(lifeline[0]);
    lifeline_ = lifeline[1];
    // Generous: the program may start slowly on a loaded machine.
    pollfd ready{report[0], POLLIN, 0};
    std::uint32_t id = 0;
    // The read must return all four bytes of the id. A timeout, an error or end of file leaves
    // window_ at 0.
    if (program_ > 0 && poll(&ready, 1, 60000) == 1 && read(report[0], &id, sizeof id) == sizeof id)
        window_ = id;
    close(report[0]);
}

LatePaintingWindow::~LatePaintingWindow() {
    // Closing the lifeline wakes the child's poll and ends it.
    if (lifeline_ >= 0) close(lifeline_);
    // There is no child to stop when a pipe or fork failed, since program_ is then -1.
    if (program_ <= 0) return;
    kill(program_, SIGTERM); // whatever it is doing, and even when a later program holds its lifeline too
    // Reaping the child keeps no zombie behind and makes sure it has ended before the destructor
    // returns.
    waitpid(program_, nullptr, 0);
}

XTestDisplay::XTestDisplay() : display_(XOpenDisplay(nullptr)) {}

XTestDisplay::~XTestDisplay() {
    if (display_ == nullptr) return;
    // Only the bits in lockMask_ are set back, to their saved values, so other locked modifiers
    // stay as they are.
    if (locksChanged_) XkbLockModifiers(display_, XkbUseCoreKbd, lockMask_, savedLocks_);
    XCloseDisplay(display_); // sends what is still queued
}

std::int32_t XTestDisplay::ScreenWidth() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}
std::int32_t XTestDisplay::ScreenHeight() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

void XTestDisplay::Sync() {
    XSync(display_, False);
}

platform::WindowId XTestDisplay::CreateWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                                              std::int32_t height, const PixelFunction& pixel,
                                              const std::string& title, platform::WindowId parent, bool map) {
    const int screen = DefaultScreen(display_);
    // The default visual has no alpha, so the top byte of each pixel is masked off.
    const Window window = CreatePainted(display_, x, y, width, height, pixel, 0x00FFFFFFu, title, parent, map,
                                        DefaultVisual(display_, screen), DefaultDepth(display_, screen));
    Sync();
    return static_cast<platform::WindowId>(window);
}

platform::WindowId XTestDisplay::CreateAlphaWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                                                   std::int32_t height, const PixelFunction& pixel,
                                                   const std::string& title) {
    XVisualInfo info{};
    // Returns 0 when the screen has no 32-bit TrueColor visual.
    if (!XMatchVisualInfo(display_, DefaultScreen(display_), 32, TrueColor, &info)) return 0;
    const Window window =
        CreatePainted(display_, x, y, width, height, pixel, 0xFFFFFFFFu, title, 0, true, info.visual, 32);
    Sync();
    return static_cast<platform::WindowId>(window);
}
void XTestDisplay::SetUtf8Title(platform::WindowId window, const std::string& title) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    Sync();
}

void XTestDisplay::SetWmState(platform::WindowId window) {
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    // WM_STATE holds two 32-bit items: the state, then the icon window, here None.
    const long state[2] = {NormalState, None};
    XChangeProperty(display_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    Sync();
}

void XTestDisplay::SetClientStacking(const std::vector<platform::WindowId>& bottomToTop) {
    const Atom stacking = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    if (bottomToTop.empty()) {
        XDeleteProperty(display_, DefaultRootWindow(display_), stacking);
    } else {
        const std::vector<long> items(bottomToTop.begin(), bottomToTop.end()); // format 32 travels as longs
        XChangeProperty(display_, DefaultRootWindow(display_), stacking, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    }
    Sync();
}

void XTestDisplay::Map(platform::WindowId window) {
    XMapWindow(display_, window);
    Sync();
}

void XTestDisplay::Unmap(platform::WindowId window) {
    XUnmapWindow(display_, window);
    Sync();
}

void XTestDisplay::Raise(platform::WindowId window) {
    XRaiseWindow(display_, window);
    Sync();
}

void XTestDisplay::Move(platform::WindowId window, std::int32_t x, std::int32_t y) {
    XMoveWindow(display_, window, x, y);
    Sync();
}

void XTestDisplay::Resize(platform::WindowId window, std::int32_t width, std::int32_t height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Sync();
}

void XTestDisplay::Destroy(platform::WindowId window) {
    platform::XErrorTrap trap(display_);
    XDestroyWindow(display_, window);
}

void XTestDisplay::ReplaceWindow(platform::WindowId window, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height, const PixelFunction& pixel,
                                 const std::string& title) {
    XDestroyWindow(display_, window);
    // Xlib never gives an id twice; XCB takes the one it is told, which the server accepts once it is free.
    const int screen = DefaultScreen(display_);
    xcb_create_window(XGetXCBConnection(display_), XCB_COPY_FROM_PARENT, static_cast<xcb_window_t>(window),
                      static_cast<xcb_window_t>(RootWindow(display_, screen)), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // The window was made with CopyFromParent from the root, so it has the default visual and
    // depth that Dress is given here.
    Dress(display_, window, width, height, pixel, 0x00FFFFFFu, title, true, DefaultVisual(display_, screen),
          DefaultDepth(display_, screen));
    Sync();
}

void XTestDisplay::SetShaded(platform::WindowId window, bool shaded) {
    const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    // Beside another state, as a window manager keeps several.
    const long atoms[2] = {static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                           static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_SHADED", False))};
    // A count of 1 leaves only MAXIMIZED_VERT in the property, and a count of 2 adds SHADED after
    // it.
    XChangeProperty(display_, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms), shaded ? 2 : 1);
    Sync();
}

bool XTestDisplay::IsShown(platform::WindowId window) {
    platform::XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    // False when the attributes cannot be read, as for a destroyed window.
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    return attributes.map_state == IsViewable;
}

void XTestDisplay::Repaint(platform::WindowId window, const PixelFunction& pixel) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    // A depth of 32 selects the full mask, so Repaint keeps alpha exactly as CreateAlphaWindow
    // did.
    const bool alpha = attributes.depth == 32;
    PaintBackground(display_, window, attributes.visual, attributes.depth, attributes.width,
                    attributes.height, pixel, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
    // Without the clear, the old contents would stay on the screen until the next Expose.
    // XClearWindow makes the server paint the new background at once.
    XClearWindow(display_, window);
    Sync();
}

void XTestDisplay::Fill(platform::WindowId window, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::uint32_t pixel) {
    // A fresh GC on the target window matches its depth, even for another client's window.
    GC gc = XCreateGC(display_, window, 0, nullptr);
    XSetForeground(display_, gc, pixel);
    XFillRectangle(display_, window, gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display_, gc);
    Sync();
}

bool XTestDisplay::IsRedirected(platform::WindowId window) {
    // Only a redirected window has a pixmap to name.
    platform::XErrorTrap trap(display_);
    // Naming the pixmap fails for a window that is not redirected, and the trap records the
    // failure. The pixmap is freed in either case.
    const Pixmap pixmap = XCompositeNameWindowPixmap(display_, window);
    XFreePixmap(display_, pixmap);
    return !trap.Failed();
}

platform::WindowId XTestDisplay::TransientFor(platform::WindowId window) {
    platform::XErrorTrap trap(display_);
    Window parent = 0;
    // Returns 0 too when the window has no WM_TRANSIENT_FOR hint.
    if (!XGetTransientForHint(display_, window, &parent)) return 0;
    return static_cast<platform::WindowId>(parent);
}

bool XTestDisplay::LockModifiers(bool caps, bool num) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, &opcode, &event, &error, &major, &minor)) return false;
    // Num Lock is whichever modifier the keymap binds it to.
    const unsigned numMask = XkbKeysymToModifiers(display_, XK_Num_Lock);
    // The state is saved only on the first call, so later calls cannot overwrite the original
    // locks that the destructor restores.
    if (!locksChanged_) {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return false;
        lockMask_ = LockMask | numMask;
        savedLocks_ = state.locked_mods & lockMask_;
        locksChanged_ = true;
    }
    // For example, with caps true, num false and numMask equal to Mod2Mask, values is LockMask.
    // Since lockMask_ covers both bits, Caps Lock is locked and Num Lock unlocked.
    const unsigned values = (caps ? LockMask : 0u) | (num ? numMask : 0u);
    const bool done = XkbLockModifiers(display_, XkbUseCoreKbd, lockMask_, values) != False;
    Sync();
    return done;
}
