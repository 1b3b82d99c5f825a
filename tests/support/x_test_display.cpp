#include "tests/support/x_test_display.h"

#include "platform/x11_error_trap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>

namespace {

// Gives the window a background pixmap of pixel(px, py) & pixelMask, which the server paints at once.
void PaintBackground(Display* display, Window window, Visual* visual, int depth, std::int32_t width,
                     std::int32_t height, const XTestDisplay::PixelFunction& pixel, std::uint32_t pixelMask) {
    // Fill an image with the wanted pixels; XPutPixel converts to the server's format.
    char* data = static_cast<char*>(std::calloc(static_cast<std::size_t>(width) * height, 4));
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    for (std::int32_t py = 0; py < height; ++py)
        for (std::int32_t px = 0; px < width; ++px)
            XPutPixel(image, px, py, pixel(px, py) & pixelMask);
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

// A window whose background pixmap holds pixel(px, py) & pixelMask at each of its pixels.
Window CreatePainted(Display* display, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, const XTestDisplay::PixelFunction& pixel, std::uint32_t pixelMask,
                     const std::string& title, platform::WindowId parent, bool map, Visual* visual,
                     int depth) {
    const int screen = DefaultScreen(display);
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
    const Window window =
        XCreateWindow(display, parentWindow, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, depth, InputOutput, visual, mask, &attributes);

    PaintBackground(display, window, visual, depth, width, height, pixel, pixelMask);
    if (!title.empty()) XStoreName(display, window, title.c_str());
    if (map) XMapWindow(display, window);
    return window;
}

} // namespace

XTestDisplay::XTestDisplay() : display_(XOpenDisplay(nullptr)) {}

XTestDisplay::~XTestDisplay() {
    if (display_ == nullptr) return;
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
    const Window window = CreatePainted(display_, x, y, width, height, pixel, 0x00FFFFFFu, title, parent, map,
                                        DefaultVisual(display_, screen), DefaultDepth(display_, screen));
    Sync();
    return static_cast<platform::WindowId>(window);
}

platform::WindowId XTestDisplay::CreateAlphaWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                                                   std::int32_t height, const PixelFunction& pixel,
                                                   const std::string& title) {
    XVisualInfo info{};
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
    const long state[2] = {NormalState, None};
    XChangeProperty(display_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    Sync();
}

void XTestDisplay::Map(platform::WindowId window) {
    XMapWindow(display_, window);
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

bool XTestDisplay::IsShown(platform::WindowId window) {
    platform::XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    return attributes.map_state == IsViewable;
}

void XTestDisplay::Repaint(platform::WindowId window, const PixelFunction& pixel) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    const bool alpha = attributes.depth == 32;
    PaintBackground(display_, window, attributes.visual, attributes.depth, attributes.width,
                    attributes.height, pixel, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
    XClearWindow(display_, window);
    Sync();
}

bool XTestDisplay::IsRedirected(platform::WindowId window) {
    // Only a redirected window has a pixmap to name.
    platform::XErrorTrap trap(display_);
    const Pixmap pixmap = XCompositeNameWindowPixmap(display_, window);
    XFreePixmap(display_, pixmap);
    return !trap.Failed();
}

platform::WindowId XTestDisplay::TransientFor(platform::WindowId window) {
    platform::XErrorTrap trap(display_);
    Window parent = 0;
    if (!XGetTransientForHint(display_, window, &parent)) return 0;
    return static_cast<platform::WindowId>(parent);
}

bool XTestDisplay::LockModifiers(bool caps, bool num) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, &opcode, &event, &error, &major, &minor)) return false;
    // Num Lock is whichever modifier the keymap binds it to.
    const unsigned numMask = XkbKeysymToModifiers(display_, XK_Num_Lock);
    if (!locksChanged_) {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return false;
        lockMask_ = LockMask | numMask;
        savedLocks_ = state.locked_mods & lockMask_;
        locksChanged_ = true;
    }
    const unsigned values = (caps ? LockMask : 0u) | (num ? numMask : 0u);
    const bool done = XkbLockModifiers(display_, XkbUseCoreKbd, lockMask_, values) != False;
    Sync();
    return done;
}
