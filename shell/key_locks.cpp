/*
 * Reads the Caps, Num and Scroll Lock indicators from the X server, through Qt's own X11
 * connection and the XKB extension. CurrentKeyLocks finds the display, traps X errors for the
 * length of the queries, checks that XKB is present and then asks for each named indicator. Any
 * step that fails leaves the locks it covers off.
 */
#include "shell/key_locks.h"

#include <QGuiApplication>

// Xlib after Qt: its macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Null when there is no GUI application or the platform is not X11.
Display* QtDisplay() {
    auto* app = qGuiApp;
    if (app == nullptr) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// An X error inside these queries must not end the program.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display), previous_(XSetErrorHandler(IgnoreXError)) {}
    // Syncing first makes the server answer every queued request while the ignoring handler is
    // still in place, so a late error does not reach the previous handler.
    ~XErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    Display* display_;
    XErrorHandler previous_;
};

bool IndicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    // With only_if_exists set, an atom the server does not know comes back as 0, and that
    // indicator reads as off.
    if (atom == 0) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on != False;
}

} // namespace

KeyLocks CurrentKeyLocks() {
    KeyLocks locks;
    Display* display = QtDisplay();
    if (display == nullptr) return locks;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    XErrorTrap trap(display);
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return locks;
    locks.caps = IndicatorOn(display, "Caps Lock");
    locks.num = IndicatorOn(display, "Num Lock");
    locks.scroll = IndicatorOn(display, "Scroll Lock");
    return locks;
}
