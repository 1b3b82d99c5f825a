#include "platform/x11_window_system.h"

#include "platform/x11_error_trap.h"
#include "platform/x11_screen_capture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Longest title read, in bytes; callers keep far less.
constexpr long kTitleLongs = 16384;
// How deep below a window manager's frame the client window is searched for.
constexpr int kClientSearchDepth = 6;

} // namespace

struct X11WindowSystem::State {
    Display* display = nullptr;
    Window root = 0;
    Atom wmState = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
    std::unique_ptr<X11ScreenCapture> capture;

    bool HasWmState(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                              &format, &count, &after, &data);
        if (data != nullptr) XFree(data);
        return status == Success && type != None;
    }

    // A reparenting window manager stacks its frames; the application's window is the one below that
    // carries WM_STATE. Without such a child the window itself is the client.
    Window ClientOf(Window window, int depth) const {
        if (HasWmState(window)) return window;
        if (depth <= 0) return 0;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0) return 0;
        Window found = 0;
        // Front-most child first, like the top level.
        for (unsigned i = count; i-- > 0 && found == 0;)
            found = ClientOf(children[i], depth - 1);
        if (children != nullptr) XFree(children);
        return found;
    }

    // Reads a property of 8-bit items, up to its first zero byte.
    bool ReadText(Window window, Atom property, Atom wantedType, std::string* out) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, window, property, 0, kTitleLongs, False, wantedType,
                                              &type, &format, &count, &after, &data);
        bool ok = status == Success && type != None && format == 8 && data != nullptr &&
                  (wantedType == AnyPropertyType || type == wantedType);
        if (ok) {
            const char* text = reinterpret_cast<const char*>(data);
            out->assign(text, strnlen(text, count));
        }
        if (data != nullptr) XFree(data);
        return ok;
    }
};

X11WindowSystem::X11WindowSystem(const char* displayName, bool useSharedMemory)
    : state_(std::make_unique<State>()) {
    state_->display = XOpenDisplay(displayName);
    if (state_->display == nullptr) return;
    Display* d = state_->display;
    state_->root = DefaultRootWindow(d);
    state_->wmState = XInternAtom(d, "WM_STATE", False);
    state_->netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    state_->utf8String = XInternAtom(d, "UTF8_STRING", False);
    state_->capture = std::make_unique<X11ScreenCapture>(d, useSharedMemory);
}

X11WindowSystem::~X11WindowSystem() {
    state_->capture.reset();
    if (state_->display != nullptr) XCloseDisplay(state_->display);
}

bool X11WindowSystem::Connected() const {
    return state_->display != nullptr;
}

bool X11WindowSystem::LastCopyShared() const {
    return state_->capture && state_->capture->LastCopyShared();
}

std::vector<WindowId> X11WindowSystem::TopLevelWindows() {
    std::vector<WindowId> list;
    Display* d = state_->display;
    if (d == nullptr) return list;
    XErrorTrap trap(d);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, state_->root, &rootReturn, &parent, &children, &count) == 0) return list;
    // XQueryTree lists bottom to top.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes;
        // A window destroyed since the query fails here and is left out.
        if (XGetWindowAttributes(d, children[i], &attributes) == 0) continue;
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        Window client = state_->ClientOf(children[i], kClientSearchDepth);
        if (client == 0) client = children[i];
        list.push_back(static_cast<WindowId>(client));
    }
    if (children != nullptr) XFree(children);
    return list;
}

bool X11WindowSystem::IsWindow(WindowId window) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    XErrorTrap trap(d);
    XWindowAttributes attributes;
    return XGetWindowAttributes(d, window, &attributes) != 0 && !trap.Failed();
}

std::string X11WindowSystem::Title(WindowId window) {
    std::string title;
    Display* d = state_->display;
    if (d == nullptr || window == 0) return title;
    XErrorTrap trap(d);
    if (!state_->ReadText(window, state_->netWmName, state_->utf8String, &title) || title.empty())
        state_->ReadText(window, XA_WM_NAME, AnyPropertyType, &title);
    if (trap.Failed()) title.clear();
    return title;
}

bool X11WindowSystem::ClientSize(WindowId window, std::int32_t* width, std::int32_t* height) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    XErrorTrap trap(d);
    // One round trip, where XGetWindowAttributes takes two: a capture asks for the size every time.
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(d, window, &root, &x, &y, &w, &h, &border, &depth) == 0 || trap.Failed()) return false;
    *width = static_cast<std::int32_t>(w);
    *height = static_cast<std::int32_t>(h);
    return true;
}

bool X11WindowSystem::ClientOrigin(WindowId window, std::int32_t* x, std::int32_t* y) {
    Display* d = state_->display;
    if (d == nullptr || window == 0) return false;
    XErrorTrap trap(d);
    int rx = 0, ry = 0;
    Window child = 0;
    if (XTranslateCoordinates(d, window, state_->root, 0, 0, &rx, &ry, &child) == False || trap.Failed())
        return false;
    *x = rx;
    *y = ry;
    return true;
}

int X11WindowSystem::CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    std::uint32_t* topRow, std::ptrdiff_t rowStep) {
    if (state_->display == nullptr) return kCopyNoScreen;
    return state_->capture->Copy(x, y, width, height, topRow, rowStep);
}

int X11WindowSystem::ScreenBitsPerPixel() {
    Display* d = state_->display;
    if (d == nullptr) return 32;
    const int depth = DefaultDepth(d, DefaultScreen(d));
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats != nullptr) XFree(formats);
    return bits;
}

WindowSystem& DefaultWindowSystem() {
    static X11WindowSystem system;
    return system;
}

} // namespace platform
