// Keeps X protocol errors (a window that vanished, a bad id, a refused request) from ending the process:
// Xlib's default handler exits on the first error.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// While it lives, errors of its display are recorded instead of reported. Traps nest; the destructor
// waits for the server to answer every request made so far, so no error of the scope arrives later.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to process the requests made so far; true when one of them failed.
    bool Failed();
    // The first error's code (BadWindow, BadMatch, ...) seen so far without waiting; 0 when none.
    int ErrorCode() const { return errorCode_; }

private:
    static int Handle(Display* display, XErrorEvent* event);

    Display* display_;
    XErrorHandler previous_;
    XErrorTrap* outer_;
    int errorCode_ = 0;
};

} // namespace platform
