// Redirecting a window (the Composite extension) gives it a pixmap of its own, which the server fills from
// the screen: where a window lay over it or the screen ended, the pixmap holds what the screen showed there,
// until the program has repainted that part on the server's request (Expose). This waits for that repaint.
#pragma once

#include "platform/x11_window_system.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class X11RepaintWait {
public:
    // Without the DAMAGE extension (or with useDamage false) the repaint cannot be seen: the whole cap is
    // waited wherever part of the window was hidden.
    X11RepaintWait(Display* display, bool useDamage, std::chrono::milliseconds cap);
    ~X11RepaintWait();
    X11RepaintWait(const X11RepaintWait&) = delete;
    X11RepaintWait& operator=(const X11RepaintWait&) = delete;

    // Before topLevel is redirected: notes the part of the client window's area that the screen does not
    // show (under a viewable window stacked above topLevel, or off the screen) and, where there is one,
    // starts to follow what is drawn into topLevel. False when the whole area shows: nothing is awaited.
    bool Prepare(Window topLevel, Window client);
    // After the redirection, which was the request of that serial: returns once the program has drawn over
    // all of the noted part, the cap has passed since Prepare, or stillThere() says the window has gone
    // (or left the screen). stillThere reads the events that have come, handing each to Take.
    void Await(unsigned long redirectSerial, const std::function<bool()>& stillThere);
    // Nothing is awaited after Prepare after all.
    void Drop(RepaintWait outcome);

    // Takes an event of the damage followed here (true); false for any other event.
    bool Take(const XEvent& event);

    // After a wait that reached the cap: whether part of what was noted may still show what lay over the
    // window. What the program has drawn since is asked of the server (so ask before the pixels are read);
    // where that cannot be told (no DAMAGE or XFIXES), until the window is let go. The server reports a part
    // that a window over it uncovers as drawn too, whether or not the program repaints it.
    bool CoverMayShow();
    // The window is let go: nothing of it is followed any more.
    void Forget();

    RepaintWait LastOutcome() const { return outcome_; }

private:
    Region HiddenPart(Window topLevel, Window client);
    // Takes a rectangle the program drew (in the top level's coordinates) off the part still awaited.
    void Drawn(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);
    void EndAtCap(const std::function<bool()>& stillThere);
    void Finish(RepaintWait outcome);
    void DestroyDamage(Damage* damage);

    Display* display_;
    int damageEvent_ = -1; // the DAMAGE extension's notify event type; -1 without it
    bool fixes_ = false;   // whether the server gives regions to read (XFIXES 2)
    std::chrono::milliseconds cap_;
    RepaintWait outcome_ = RepaintWait::kNone;
    bool waiting_ = false;
    bool coverMayShow_ = false;              // the cap was reached and the noted part is not all repainted
    Window topLevel_ = 0;                    // the window followed
    Damage damage_ = 0;                      // follows what is drawn into the top level while waiting
    Damage gathered_ = 0;                    // after the cap: gathers what is drawn until it is asked for
    unsigned long redirectSerial_ = 0;       // damage reported up to this request is the server's own copy
    Region pending_ = nullptr;               // the hidden part not yet repainted, in the client's coordinates
    std::int32_t clientX_ = 0, clientY_ = 0; // the client's place inside the top level
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace platform
