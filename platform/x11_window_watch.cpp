/*
 * Keeps what is known of one watched window (its ancestor chain, geometry and whether it shows),
 * of the capture target and of the windows offered for choice, by selecting server events on them
 * and reading those events as they come. ReadEvents drains the queued events, marks followed
 * windows destroyed and moves counters. WatchedShown, WatchGeometry and StillThere store those
 * counters with their answers and ask the server again only once a counter has moved. A window's
 * event mask is built from every role it has, so each change of role (StopWatching, SetTarget,
 * SetOffered, WatchChain) updates the role first and then selects again.
 */
#include "platform/x11_window_watch.h"

#include "platform/x11_error_trap.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace platform {
namespace {

// Far more states than a window manager sets on one window.
constexpr long kStateItems = 64;

} // namespace

X11WindowWatch::X11WindowWatch(Display* display, Window root, X11RepaintWait* repaint)
    : display_(display), root_(root), repaint_(repaint),
      netWmState_(XInternAtom(display, "_NET_WM_STATE", False)),
      netWmStateShaded_(XInternAtom(display, "_NET_WM_STATE_SHADED", False)) {}

// QueuedAfterReading counts what Xlib holds plus what can be read without blocking, so the loop
// ends as soon as nothing more has arrived and never waits.
void X11WindowWatch::ReadEvents() {
    while (XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (repaint_ != nullptr && repaint_->Take(event)) continue;
        if (event.type == DestroyNotify) {
            // Only an event made after the selection tells of this window: the id may have been another's.
            const auto destroyed = [&event](Followed& followed) {
                // The destroyed window is matched, not the window the event was reported on.
                // Example: with the target selected at request serial 500, a DestroyNotify for the
                // same id with serial 480 belonged to an earlier window with that id, so the flag
                // stays false.
                if (followed.window != 0 && event.xdestroywindow.window == followed.window &&
                    event.xany.serial >= followed.since)
                    followed.destroyed = true;
            };
            destroyed(target_);
            std::for_each(offered_.begin(), offered_.end(), destroyed);
        }
        if (event.type == PropertyNotify && event.xproperty.window == watch_.window &&
            event.xproperty.atom == netWmState_)
            ++stateChanges_;
        // Events of windows outside the chain change nothing more; a destruction of the target or
        // of an offered window was already recorded above.
        if (!InChain(event.xany.window)) continue;
        switch (event.type) {
        // A new parent or a destroyed link makes the chain itself stale, so WatchGeometry walks it
        // again before it keeps any geometry.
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
        // Moves and resizes only make the geometry stale; remaps stays, so WatchedShown keeps its
        // stored answer.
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

bool X11WindowWatch::InChain(Window window) const {
    return std::find(watch_.chain.begin(), watch_.chain.end(), window) != watch_.chain.end();
}

// XSelectInput replaces this client's whole mask on the window, so the mask is built from every
// role at once. It is NoEventMask when the window has no role left.
long X11WindowWatch::EventsWanted(Window window) const {
    const auto followed = [window](const Followed& f) { return f.window == window; };
    long events = NoEventMask;
    if (InChain(window) || followed(target_) || std::any_of(offered_.begin(), offered_.end(), followed))
        events |= StructureNotifyMask;
    // The window manager tells there that it rolled the window up.
    if (window == watch_.window && InChain(window)) events |= PropertyChangeMask;
    return events;
}

void X11WindowWatch::Select(Window window) {
    XSelectInput(display_, window, EventsWanted(window));
}

// The chain is emptied before its windows are selected again, so EventsWanted no longer counts
// them as chain members and each keeps only what its target or offered role needs.
void X11WindowWatch::StopWatching() {
    const std::vector<Window> chain = std::move(watch_.chain);
    watch_.chain.clear();
    watch_.chainKnown = false;
    XErrorTrap trap(display_); // a window of the chain may be gone
    for (const Window w : chain)
        Select(w);
}

void X11WindowWatch::SetTarget(Window window) {
    // What the server reported of the windows before is taken in first: the offered ones' destruction.
    ReadEvents();
    // The watched window is dropped with its chain and both counters move, so stored geometry,
    // shown state and earlier StillThere checks are not reused for the next window.
    StopWatching();
    watch_.window = 0;
    watch_.geometryKnown = false;
    ++watch_.changes;
    ++watch_.remaps;
    shownOf_ = 0;
    const Window previous = target_.window;
    const auto offered = std::find_if(offered_.begin(), offered_.end(),
                                      [window](const Followed& f) { return f.window == window; });
    const bool wasOffered = window != 0 && offered != offered_.end();
    // An offered window keeps its since and its destroyed flag, so a destruction seen while the
    // choice was open still counts.
    target_ = wasOffered ? *offered : Followed{window, 0, false};
    if (previous != 0 && previous != window) {
        XErrorTrap trap(display_); // it may be gone
        Select(previous);
    }
    if (window == 0) return;
    XErrorTrap trap(display_);
    // since becomes the serial of the XSelectInput sent next: the point from which a DestroyNotify
    // counts as this window's.
    if (!wasOffered) target_.since = NextRequest(display_);
    Select(window);
    // An error here means the id names no window now, so the target is gone from the start.
    if (trap.Failed()) target_.destroyed = true;
    ReadEvents(); // a destruction since the window was offered
}

void X11WindowWatch::SetOffered(const std::vector<Window>& windows) {
    ReadEvents();
    std::vector<Followed> before = std::move(offered_);
    offered_.clear();
    for (const Window window : windows) {
        if (window == 0 || std::any_of(offered_.begin(), offered_.end(),
                                       [window](const Followed& f) { return f.window == window; }))
            continue;
        // One at a time, to know which is gone already.
        XErrorTrap trap(display_);
        offered_.push_back(Followed{window, NextRequest(display_), false});
        Select(window);
        offered_.back().destroyed = trap.Failed();
    }
    // Windows offered before and not now are selected again without that role; an empty list thus
    // ends all following.
    XErrorTrap trap(display_); // a window offered before may be gone
    for (const Followed& f : before)
        Select(f.window);
}

bool X11WindowWatch::Gone(Window window) {
    ReadEvents();
    return window != 0 && window == target_.window && target_.destroyed;
}

Shown X11WindowWatch::WatchedShown() {
    ReadEvents();
    if (watch_.chainKnown && shownOf_ == watch_.window && shownAt_ == watch_.remaps &&
        shownState_ == stateChanges_)
        return shown_;
    // The counters are read before the server is asked, so an event that arrives during the
    // queries leaves them behind and the next call asks again.
    const std::uint64_t remaps = watch_.remaps;
    const std::uint64_t states = stateChanges_;
    XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, watch_.window, &attributes) == 0 || trap.Failed())
        shown_ = Shown::kGone;
    else if (attributes.map_state != IsViewable || Shaded(watch_.window))
        shown_ = Shown::kHidden;
    else
        shown_ = Shown::kViewable;
    shownOf_ = watch_.window;
    shownAt_ = remaps;
    shownState_ = states;
    return shown_;
}

bool X11WindowWatch::Shaded(Window window) const {
    // A window manager that rolls a window up to its title bar may leave it mapped and shrink its frame
    // instead: the screen shows nothing of it, nor does its top level's pixmap.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XErrorTrap trap(display_);
    // At most kStateItems atoms are read. A window without the property yields type None and
    // counts as not shaded.
    const int status = XGetWindowProperty(display_, window, netWmState_, 0, kStateItems, False, XA_ATOM,
                                          &type, &format, &count, &after, &data);
    bool shaded = false;
    if (status == Success && type == XA_ATOM && format == 32 && data != nullptr) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data); // format 32 arrives as longs
        shaded = std::find(atoms, atoms + count, netWmStateShaded_) != atoms + count;
    }
    if (data != nullptr) XFree(data);
    return shaded;
}

bool X11WindowWatch::WatchChain(Window window) {
    StopWatching();
    XErrorTrap trap(display_);
    Window current = window;
    for (int depth = 0;; ++depth) {
        // At kWatchDepth the 64 windows already pushed stay selected, but chainKnown stays false,
        // so the caller falls back to asking every time.
        if (depth == kWatchDepth) return false;
        watch_.chain.push_back(current);
        Select(current);
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, current, &rootReturn, &parent, &children, &count) == 0) return false;
        if (children != nullptr) XFree(children);
        // The walk stops below the root, which never joins the chain. Example: a client window W
        // inside a frame F whose parent is the root leaves the chain as {W, F}.
        if (parent == 0 || parent == root_) break;
        current = parent;
    }
    // Any error during the walk, such as a window destroyed between requests, leaves the chain
    // unknown.
    watch_.chainKnown = !trap.Failed();
    return watch_.chainKnown;
}

bool X11WindowWatch::WatchGeometry(Window window) {
    // Moving changes here makes every StillThere made before the switch query the geometry again
    // instead of trusting its stored counter.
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
        // No event since the pixels were asked for, so they are accepted without a round trip.
        if (watch_.changes == changes) return true;
        // Otherwise the geometry is fetched again and compared with the rectangle the pixels came
        // from.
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
    // Translating the window's own (0,0) to the root gives its inside corner in root coordinates,
    // through any number of parents.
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
