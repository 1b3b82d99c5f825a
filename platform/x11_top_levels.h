// The desktop's top-level windows, each a window manager's frame given as the client inside it, asked of the
// server in a few batches of requests rather than a round trip or more a window: a manager's frame holds a
// dozen decoration windows, and with hundreds of windows asking about each in turn took seconds.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform {

// The viewable InputOutput children of the root, front first, each given as its client: the window itself
// when it carries WM_STATE, else the first window below it that does (front-most child first, at most
// `searchDepth` levels down), else the window itself. Where the window manager keeps a stacking list on the
// root (`stackingList`), a frame's client is the listed window inside it that carries WM_STATE; the frames
// the list does not account for, one client each, are searched. A window gone meanwhile is left out.
std::vector<Window> TopLevelClients(Display* display, Window root, Atom wmState, Atom stackingList,
                                    int searchDepth);

} // namespace platform
