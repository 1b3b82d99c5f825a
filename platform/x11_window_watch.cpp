#include "platform/x11_window_watch.h"

#include "platform/x11_error_trap.h"

#include <algorithm>

namespace platform {

X11WindowWatch::X11WindowWatch(Display* display, Window root, X11RepaintWait* repaint)
    : display_(display), root_(root), repaint_(repaint) {}

void X11WindowWatch::ReadEvents() {
    while (XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (repaint_ != nullptr && repaint_->Take(event)) continue;
        // Only an event made after the selection tells of this target: the id may have been another's.
        if (event.type == DestroyNotify && event.xdestroywindow.window == target_ && target_ != 0 &&
            event.xany.serial >= targetSince_)
            targetDestroyed_ = true;
        if (std::find(watch_.chain.begin(), watch_.chain.end(), event.xany.window) == watch_.chain.end())
            continue;
        switch (event.type) {
        case ReparentNotify:
        case DestroyNotify:
            watch_.chainKnown = false;
            watch_.geometryKnown = false;
            ++watch_.remaps;
            ++watch_.changes;
            break;
        case MapNotify:
        case UnmapNotify: // no new geometry, but a new pixmap for a redirected window
            ++watch_.remaps;
            ++watch_.changes;
            break;
        case ConfigureNotify:
        case GravityNotify:
            watch_.geometryKnown = false;
            ++watch_.changes;
            break;
        default:
            break;
        }
    }
}

void X11WindowWatch::StopWatching() {
    if (!watch_.chain.empty()) {
        XErrorTrap trap(display_); // a window of the chain may be gone
        for (const Window w : watch_.chain)
            if (w != target_) XSelectInput(display_, w, NoEventMask);
    }
    watch_.chain.clear();
    watch_.chainKnown = false;
}

void X11WindowWatch::SetTarget(Window window) {
    const bool watched = std::find(watch_.chain.begin(), watch_.chain.end(), target_) != watch_.chain.end();
    if (target_ != 0 && target_ != window && !watched) {
        XErrorTrap trap(display_); // it may be gone
        XSelectInput(display_, target_, NoEventMask);
    }
    target_ = window;
    targetDestroyed_ = false;
    if (window == 0) return;
    XErrorTrap trap(display_);
    targetSince_ = NextRequest(display_);
    XSelectInput(display_, window, StructureNotifyMask);
    targetDestroyed_ = trap.Failed();
}

bool X11WindowWatch::Gone(Window window) {
    ReadEvents();
    return window != 0 && window == target_ && targetDestroyed_;
}

Shown X11WindowWatch::WatchedShown() {
    ReadEvents();
    if (watch_.chainKnown && shownOf_ == watch_.window && shownAt_ == watch_.remaps) return shown_;
    const std::uint64_t remaps = watch_.remaps;
    XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, watch_.window, &attributes) == 0 || trap.Failed())
        shown_ = Shown::kGone;
    else
        shown_ = attributes.map_state == IsViewable ? Shown::kViewable : Shown::kHidden;
    shownOf_ = watch_.window;
    shownAt_ = remaps;
    return shown_;
}

bool X11WindowWatch::WatchChain(Window window) {
    StopWatching();
    XErrorTrap trap(display_);
    Window current = window;
    for (int depth = 0;; ++depth) {
        if (depth == kWatchDepth) return false;
        XSelectInput(display_, current, StructureNotifyMask);
        watch_.chain.push_back(current);
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, current, &rootReturn, &parent, &children, &count) == 0) return false;
        if (children != nullptr) XFree(children);
        if (parent == 0 || parent == root_) break;
        current = parent;
    }
    watch_.chainKnown = !trap.Failed();
    return watch_.chainKnown;
}

bool X11WindowWatch::WatchGeometry(Window window) {
    if (watch_.window != window) {
        StopWatching();
        watch_.window = window;
        watch_.geometryKnown = false;
        ++watch_.changes;
    }
    ReadEvents();
    if (watch_.geometryKnown) return true;
    if (!watch_.chainKnown && !WatchChain(window)) {
        // Still answered, only not kept.
        return QueryGeometry(window, &watch_.x, &watch_.y, &watch_.width, &watch_.height);
    }
    if (!QueryGeometry(window, &watch_.x, &watch_.y, &watch_.width, &watch_.height)) return false;
    watch_.geometryKnown = true;
    return true;
}

X11ScreenCapture::PixelsStillWanted X11WindowWatch::StillThere(std::int32_t x, std::int32_t y,
                                                               std::int32_t width, std::int32_t height) {
    const Window window = watch_.window;
    const std::uint64_t changes = watch_.changes;
    return [this, window, changes, x, y, width, height] {
        ReadEvents();
        if (watch_.changes == changes) return true;
        return WatchGeometry(window) && watch_.x == x && watch_.y == y && watch_.width == width &&
               watch_.height == height;
    };
}

bool X11WindowWatch::QuerySize(Window window, std::int32_t* width, std::int32_t* height) const {
    XErrorTrap trap(display_);
    // One round trip, where XGetWindowAttributes takes two.
    Window rootReturn = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(display_, window, &rootReturn, &x, &y, &w, &h, &border, &depth) == 0 || trap.Failed())
        return false;
    *width = static_cast<std::int32_t>(w);
    *height = static_cast<std::int32_t>(h);
    return true;
}

bool X11WindowWatch::QueryOrigin(Window window, std::int32_t* x, std::int32_t* y) const {
    XErrorTrap trap(display_);
    int rx = 0, ry = 0;
    Window child = 0;
    if (XTranslateCoordinates(display_, window, root_, 0, 0, &rx, &ry, &child) == False || trap.Failed())
        return false;
    *x = rx;
    *y = ry;
    return true;
}

bool X11WindowWatch::QueryGeometry(Window window, std::int32_t* x, std::int32_t* y, std::int32_t* width,
                                   std::int32_t* height) const {
    return QuerySize(window, width, height) && QueryOrigin(window, x, y);
}

} // namespace platform
