// Follows the window being captured and the capture target through the events the server reports, so
// that while they stay as they are a capture asks the server for nothing but pixels.
#pragma once

#include "platform/x11_repaint_wait.h"
#include "platform/x11_screen_capture.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace platform {

// Ancestors watched at most above a captured window; a deeper window is asked about every time.
inline constexpr int kWatchDepth = 64;

// The geometry of the watched window, kept between captures. The server reports whatever could change it
// (StructureNotify on the window and on each ancestor below the root: moves, resizes, border changes,
// reparenting, destruction).
struct Watch {
    Window window = 0;
    std::vector<Window> chain; // the window and its ancestors below the root, each selected for the events
    bool chainKnown = false;
    bool geometryKnown = false;
    std::uint64_t changes = 0; // counts the events that made the geometry unknown, and those below
    std::uint64_t remaps = 0;  // counts maps, unmaps, reparenting and destruction: a top level's new pixmap
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

enum class Shown {
    kViewable,
    kHidden, // not viewable (minimised, unmapped, an ancestor unmapped), or rolled up by the window manager
    kGone,
};

class X11WindowWatch {
public:
    // The repaint wait, when given, takes the events of the damage it follows before anything else sees
    // them; it must outlive the watch.
    X11WindowWatch(Display* display, Window root, X11RepaintWait* repaint);
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    const Watch& Watched() const { return watch_; }

    // Takes in every event the server has sent so far, without waiting for more.
    void ReadEvents();

    // Makes the window the capture target (0: none) and selects its destruction. Nothing known of the target
    // and the watched window before is kept, whatever their ids: the server gives the id of a window that
    // was destroyed to another. An id that is no window any more is gone from the start, and so is an
    // offered window destroyed since it was offered.
    void SetTarget(Window window);
    // Whether the window is the capture target and has been destroyed, as reported so far: call it after
    // the requests whose answers must be the target's.
    bool Gone(Window window);
    // Follows the destruction of the windows offered to be chosen (replacing those offered before; none ends
    // it), so that one destroyed while the choice was open is gone when it becomes the target.
    void SetOffered(const std::vector<Window>& windows);

    // Whether the watched window shows: viewable (it and every ancestor mapped) and not rolled up to its
    // title bar by the window manager (shaded). Asked again only after a map, unmap, reparenting or
    // destruction in its chain or a change of its window-manager state, or every time where the chain is not
    // watched.
    Shown WatchedShown();
    // Makes the window the watched one and its geometry current; false when it is no window (or too deep to
    // watch, when it is asked about every time).
    bool WatchGeometry(Window window);
    // Asked once the pixels of the watched window's client area have come: whether it still is where they
    // were taken from. Restacking is reported too, so a change alone does not refuse them.
    X11ScreenCapture::PixelsStillWanted StillThere(std::int32_t x, std::int32_t y, std::int32_t width,
                                                   std::int32_t height);

    // Any window's size, asked of the server.
    bool QuerySize(Window window, std::int32_t* width, std::int32_t* height) const;

private:
    // A window whose destruction is followed, from the request that selected its events on.
    struct Followed {
        Window window = 0;
        unsigned long since = 0;
        bool destroyed = false;
    };

    void StopWatching();
    // Selects on the window the events each of the roles it has here asks for (none when it has none left).
    void Select(Window window);
    long EventsWanted(Window window) const;
    bool InChain(Window window) const;
    bool Shaded(Window window) const;
    // Selects the events on the window and its ancestors. Selected before anything is asked about them, so
    // that every change after the answers is reported.
    bool WatchChain(Window window);
    bool QueryOrigin(Window window, std::int32_t* x, std::int32_t* y) const;
    bool QueryGeometry(Window window, std::int32_t* x, std::int32_t* y, std::int32_t* width,
                       std::int32_t* height) const;

    Display* display_;
    Window root_;
    X11RepaintWait* repaint_;
    Atom netWmState_;
    Atom netWmStateShaded_;
    Watch watch_;
    // The capture target. Its destruction is watched on its own, whichever window is watched for its
    // geometry, so that a window the server later gives the same id is never taken for it.
    Followed target_;
    std::vector<Followed> offered_;
    std::uint64_t stateChanges_ = 0; // counts the changes of the watched window's window-manager state
    // How the watched window showed when last asked, and at which Watch::remaps and state change.
    Shown shown_ = Shown::kGone;
    Window shownOf_ = 0;
    std::uint64_t shownAt_ = 0;
    std::uint64_t shownState_ = 0;
};

} // namespace platform
