#include "platform/x11_error_trap.h"

namespace platform {
namespace {
// The innermost trap; X calls are made from the user-interface thread only.
XErrorTrap* current = nullptr;

// Waits for the server only when a request without a reply is still unanswered; a request with a reply has
// delivered its error (if any) by the time its call returns.
void SyncIfPending(Display* display) {
    if (LastKnownRequestProcessed(display) != NextRequest(display) - 1) XSync(display, False);
}
} // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display), outer_(current) {
    previous_ = XSetErrorHandler(&XErrorTrap::Handle);
    current = this;
}

XErrorTrap::~XErrorTrap() {
    SyncIfPending(display_);
    current = outer_;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::Failed() {
    SyncIfPending(display_);
    return errorCode_ != 0;
}

int XErrorTrap::Handle(Display* display, XErrorEvent* event) {
    for (XErrorTrap* trap = current; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display) {
            if (trap->errorCode_ == 0) trap->errorCode_ = event->error_code;
            return 0;
        }
    }
    // Another connection's error: whoever handled errors before us decides.
    XErrorTrap* outermost = current;
    while (outermost != nullptr && outermost->outer_ != nullptr)
        outermost = outermost->outer_;
    if (outermost != nullptr && outermost->previous_ != nullptr) return outermost->previous_(display, event);
    return 0;
}

} // namespace platform
