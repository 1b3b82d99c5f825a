#include "platform/x11_repaint_wait.h"

#include "platform/x11_error_trap.h"

#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Regions hold 16-bit coordinates; a client area larger than this is followed only up to it.
constexpr std::int64_t kRegionSide = SHRT_MAX;

// Adds to the region the part of the rectangle (in 64 bits, so that no edge overflows) that lies inside
// (0, 0, width, height).
void AddClipped(Region region, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                std::int64_t areaWidth, std::int64_t areaHeight) {
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min(x + width, areaWidth), bottom = std::min(y + height, areaHeight);
    if (left >= right || top >= bottom) return;
    XRectangle r{static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                 static_cast<unsigned short>(bottom - top)};
    XUnionRectWithRegion(&r, region, region);
}

} // namespace

X11RepaintWait::X11RepaintWait(Display* display, bool useDamage, std::chrono::milliseconds cap)
    : display_(display), cap_(cap) {
    int event = 0, error = 0, major = 1, minor = 1;
    if (useDamage && XDamageQueryExtension(display, &event, &error) &&
        XDamageQueryVersion(display, &major, &minor) && major >= 1)
        damageEvent_ = event + XDamageNotify;
    major = 2;
    minor = 0;
    // Regions are read from version 2 on, once the version has been agreed.
    fixes_ = damageEvent_ >= 0 && XFixesQueryExtension(display, &event, &error) &&
             XFixesQueryVersion(display, &major, &minor) && major >= 2;
}

X11RepaintWait::~X11RepaintWait() {
    Forget();
}

Region X11RepaintWait::HiddenPart(Window topLevel, Window client) {
    XErrorTrap trap(display_); // any window asked about may have gone: it is then left out
    XWindowAttributes top{};
    if (XGetWindowAttributes(display_, topLevel, &top) == 0 || top.map_state != IsViewable) return nullptr;
    int inX = 0, inY = 0;
    Window child = 0, rootReturn = 0;
    if (XTranslateCoordinates(display_, client, topLevel, 0, 0, &inX, &inY, &child) == False) return nullptr;
    int ignored = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0, screenWidth = 0, screenHeight = 0;
    const Window root = DefaultRootWindow(display_);
    if (XGetGeometry(display_, client, &rootReturn, &ignored, &ignored, &width, &height, &border, &depth) ==
            0 ||
        XGetGeometry(display_, root, &rootReturn, &ignored, &ignored, &screenWidth, &screenHeight, &border,
                     &depth) == 0)
        return nullptr;
    // The client's area on the screen, and every rectangle below in its coordinates.
    const std::int64_t left = std::int64_t{top.x} + top.border_width + inX;
    const std::int64_t upper = std::int64_t{top.y} + top.border_width + inY;
    const std::int64_t areaWidth = std::min<std::int64_t>(width, kRegionSide);
    const std::int64_t areaHeight = std::min<std::int64_t>(height, kRegionSide);

    Region hidden = XCreateRegion();
    // Off the screen: the whole area less its part on the screen.
    AddClipped(hidden, 0, 0, areaWidth, areaHeight, areaWidth, areaHeight);
    Region onScreen = XCreateRegion();
    AddClipped(onScreen, -left, -upper, screenWidth, screenHeight, areaWidth, areaHeight);
    XSubtractRegion(hidden, onScreen, hidden);
    XDestroyRegion(onScreen);

    // Under the viewable windows stacked above the top level (the root lists its children bottom to top).
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count) != 0) {
        bool above = false;
        for (unsigned i = 0; i < count; ++i) {
            if (!above) {
                above = children[i] == topLevel;
                continue;
            }
            XWindowAttributes over{};
            if (XGetWindowAttributes(display_, children[i], &over) == 0 || over.map_state != IsViewable ||
                over.c_class != InputOutput)
                continue;
            const std::int64_t outer = 2 * std::int64_t{over.border_width};
            AddClipped(hidden, over.x - left, over.y - upper, over.width + outer, over.height + outer,
                       areaWidth, areaHeight);
        }
        if (children != nullptr) XFree(children);
    }
    if (XEmptyRegion(hidden)) {
        XDestroyRegion(hidden);
        return nullptr;
    }
    clientX_ = inX;
    clientY_ = inY;
    return hidden;
}

bool X11RepaintWait::Prepare(Window topLevel, Window client) {
    Forget();
    outcome_ = RepaintWait::kNone;
    pending_ = HiddenPart(topLevel, client);
    if (pending_ == nullptr) return false;
    waiting_ = true;
    topLevel_ = topLevel;
    redirectSerial_ = ULONG_MAX; // until the redirection is made, nothing counts as the repaint
    deadline_ = std::chrono::steady_clock::now() + cap_;
    if (damageEvent_ >= 0) {
        // Made before the redirection, so that even a repaint at once is seen; the trap's XSync sees it made.
        XErrorTrap trap(display_);
        damage_ = XDamageCreate(display_, topLevel, XDamageReportRawRectangles);
        if (trap.Failed()) damage_ = 0;
    }
    return true;
}

void X11RepaintWait::Await(unsigned long redirectSerial, const std::function<bool()>& stillThere) {
    if (!waiting_) return;
    redirectSerial_ = redirectSerial;
    for (;;) {
        if (!stillThere()) return Finish(RepaintWait::kWindowGone);
        if (damage_ != 0 && XEmptyRegion(pending_)) return Finish(RepaintWait::kRepainted);
        const auto left = deadline_ - std::chrono::steady_clock::now();
        if (left <= left.zero()) return EndAtCap(stillThere);
        // Until the server sends something, or the cap.
        XFlush(display_);
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        poll(&connection, 1, static_cast<int>(std::min<std::int64_t>(milliseconds, INT_MAX)));
    }
}

void X11RepaintWait::Drop(RepaintWait outcome) {
    Finish(outcome);
}

bool X11RepaintWait::Take(const XEvent& event) {
    if (damageEvent_ < 0 || event.type != damageEvent_) return false;
    const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
    // What the server reports up to the redirection (the window as it showed when the damage was made, the
    // server's own filling of the new pixmap) is not the program's repaint: that comes with a later serial.
    // An event of an earlier wait's damage is dropped, and so is one of the damage that gathers after the
    // cap: that one is asked what it holds.
    if (!waiting_ || notify.damage != damage_ || notify.serial <= redirectSerial_) return true;
    Drawn(notify.area.x, notify.area.y, notify.area.width, notify.area.height);
    return true;
}

void X11RepaintWait::Drawn(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    Region drawn = XCreateRegion();
    AddClipped(drawn, x - clientX_, y - clientY_, width, height, kRegionSide, kRegionSide);
    XSubtractRegion(pending_, drawn, pending_);
    XDestroyRegion(drawn);
}

void X11RepaintWait::EndAtCap(const std::function<bool()>& stillThere) {
    coverMayShow_ = true;
    if (damage_ != 0 && fixes_) {
        // From here on the server gathers what the program draws until it is asked, rather than reporting
        // each drawing: a program that draws much meanwhile sends no stream of events.
        XErrorTrap trap(display_);
        gathered_ = XDamageCreate(display_, topLevel_, XDamageReportNonEmpty);
        // A new damage holds the whole window: let go of that. What the program draws until then is
        // reported by the damage followed so far, which lives on until after the reports are read.
        XDamageSubtract(display_, gathered_, None, None);
        if (trap.Failed()) gathered_ = 0;
        // The trap's XSync has queued the repaints reported before the gathering began.
        if (gathered_ != 0) stillThere();
        if (XEmptyRegion(pending_)) {
            coverMayShow_ = false;
            DestroyDamage(&gathered_);
            return Finish(RepaintWait::kRepainted);
        }
    }
    Finish(RepaintWait::kCapReached);
}

bool X11RepaintWait::CoverMayShow() {
    if (gathered_ != 0) {
        XErrorTrap trap(display_); // a window that has gone took its damage along
        const XserverRegion drawn = XFixesCreateRegion(display_, nullptr, 0);
        XDamageSubtract(display_, gathered_, None, drawn);
        int count = 0;
        XRectangle* rectangles = XFixesFetchRegion(display_, drawn, &count);
        for (int i = 0; i < count; ++i)
            Drawn(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
        if (rectangles != nullptr) XFree(rectangles);
        XFixesDestroyRegion(display_, drawn);
        const bool repainted = !trap.Failed() && XEmptyRegion(pending_);
        if (repainted) Forget();
    }
    return coverMayShow_;
}

void X11RepaintWait::Forget() {
    Finish(outcome_);
    coverMayShow_ = false;
    DestroyDamage(&gathered_);
    if (pending_ != nullptr) {
        XDestroyRegion(pending_);
        pending_ = nullptr;
    }
}

void X11RepaintWait::Finish(RepaintWait outcome) {
    if (waiting_) outcome_ = outcome;
    waiting_ = false;
    DestroyDamage(&damage_);
    // What is still awaited stays while the server gathers the program's drawing.
    if (gathered_ == 0 && pending_ != nullptr) {
        XDestroyRegion(pending_);
        pending_ = nullptr;
    }
}

void X11RepaintWait::DestroyDamage(Damage* damage) {
    if (*damage == 0) return;
    XErrorTrap trap(display_); // a window that has gone took its damage along
    XDamageDestroy(display_, *damage);
    *damage = 0;
}

} // namespace platform
