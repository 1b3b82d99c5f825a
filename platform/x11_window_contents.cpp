#include "platform/x11_window_contents.h"

#include "platform/x11_error_trap.h"

#include <X11/extensions/Xcomposite.h>

namespace platform {

X11WindowContents::X11WindowContents(Display* display, bool wanted) : display_(display) {
    int event = 0, error = 0, major = 0, minor = 4;
    // Naming a window's pixmap came with version 0.2.
    available_ = wanted && XCompositeQueryExtension(display, &event, &error) &&
                 XCompositeQueryVersion(display, &major, &minor) && (major > 0 || minor >= 2);
}

X11WindowContents::~X11WindowContents() {
    Release();
}

bool X11WindowContents::Hold(Window topLevel, unsigned long* redirectSerial) {
    Release();
    XErrorTrap trap(display_);
    if (redirectSerial != nullptr) *redirectSerial = NextRequest(display_);
    XCompositeRedirectWindow(display_, topLevel, CompositeRedirectAutomatic);
    if (trap.Failed()) return false;
    held_ = topLevel;
    return true;
}

bool X11WindowContents::KeptAlready(Window topLevel) {
    // Only a redirected window has a pixmap to name.
    XErrorTrap trap(display_);
    const Pixmap pixmap = XCompositeNameWindowPixmap(display_, topLevel);
    XFreePixmap(display_, pixmap); // an id the server may never have made: its error is trapped
    return !trap.Failed();
}

void X11WindowContents::Release() {
    FreePixmap();
    if (held_ == 0) return;
    XErrorTrap trap(display_); // the window may have gone, and its redirection with it
    XCompositeUnredirectWindow(display_, held_, CompositeRedirectAutomatic);
    held_ = 0;
}

void X11WindowContents::FreePixmap() {
    if (pixmap_ == 0) return;
    XErrorTrap trap(display_);
    XFreePixmap(display_, pixmap_);
    pixmap_ = 0;
}

bool X11WindowContents::Find(Window client, ContentSource* source) {
    FreePixmap();
    if (held_ == 0) return false;
    XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    // An unmapped window has no pixmap; nor has one whose ancestor is unmapped.
    if (XGetWindowAttributes(display_, held_, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    const Pixmap pixmap = XCompositeNameWindowPixmap(display_, held_);
    int x = 0, y = 0;
    Window child = 0;
    // A request with a reply: an error of the naming has arrived by the time it returns.
    const bool inside = XTranslateCoordinates(display_, client, held_, 0, 0, &x, &y, &child) != False;
    if (trap.ErrorCode() != 0 || !inside) {
        XFreePixmap(display_, pixmap); // an id the server may never have made: its error is trapped
        return false;
    }
    pixmap_ = pixmap;
    // The pixmap holds the border too: the client's place is counted from the border's outer corner.
    const int border = attributes.border_width;
    source->pixmap = pixmap;
    source->visual = attributes.visual;
    source->depth = attributes.depth;
    source->pixmapWidth = attributes.width + 2 * border;
    source->pixmapHeight = attributes.height + 2 * border;
    source->x = x + border;
    source->y = y + border;
    return true;
}

} // namespace platform
