// The editor's view of the desktop: which top-level windows there are, their titles and client areas, and
// copies of screen pixels. The X11 backend is the real one; tests use a fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An X window id (fits 32 bits); 0 is no window.
using WindowId = std::uint32_t;

// Results of WindowSystem::CopyScreenRect and WindowSystem::CaptureClient.
enum CopyResult : int {
    kCopyFailed = 0, // the server refused the copy
    kCopyDone = 1,
    kCopyStale = 2, // the window moved or changed size while its pixels were taken: nothing given
    // Done, but part of the client area was covered when its contents began to be kept, and its program has
    // not repainted that part yet: it may still show what lay over the window.
    kCopyCoverMayShow = 3,
    kCopyNoWindow = -1, // the window is gone
    kCopyNoScreen = -2, // no display connection
    // The window is not viewable (minimised or hidden) or rolled up to its title bar (shaded): nothing of it
    // shows to be read.
    kCopyHidden = -3,
};

// The pixels of a captured client area: row y (from the top) starts at topRow + y * rowStep words. They stay
// as they are while anyone holds `owner`: the window system never writes into rows that are still held.
struct CapturedRows {
    std::shared_ptr<void> owner;
    std::uint32_t* topRow = nullptr;
    std::ptrdiff_t rowStep = 0;
    // The top byte of each word is the server's padding, not a captured alpha: it reads as 0.
    bool padByte = false;
};

// The keyboard's lock-key indicators.
struct KeyLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Fresh rows of our own for a width x height capture (top-down, not cleared, no pad byte); false when the
// memory cannot be had.
bool AllocateRows(std::int32_t width, std::int32_t height, CapturedRows* rows);

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Visible top-level windows, front first. Under a reparenting window manager these are the client
    // windows, not the manager's frames. Empty without a display.
    virtual std::vector<WindowId> TopLevelWindows() = 0;

    // False for 0, for an id that was never a window and for a window that has been destroyed.
    virtual bool IsWindow(WindowId window) = 0;

    // The window's title bytes (UTF-8 when the window names itself that way); empty when it has none or
    // is no window.
    virtual std::string Title(WindowId window) = 0;

    // Size of the client area; false when the window is gone.
    virtual bool ClientSize(WindowId window, std::int32_t* width, std::int32_t* height) = 0;

    // Screen position of the client area's top-left pixel; false when the window is gone.
    virtual bool ClientOrigin(WindowId window, std::int32_t* x, std::int32_t* y) = 0;

    // Copies the screen rectangle at (x, y) of width x height pixels into rows of pixel words (blue in the
    // lowest byte, then green, red, alpha 0). Row r of the rectangle (counted from its top) goes to
    // topRow + r * rowStep words, so a negative step fills a bottom-up buffer. Pixels outside the screen
    // read as 0. Returns a CopyResult.
    virtual int CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               std::uint32_t* topRow, std::ptrdiff_t rowStep) = 0;

    // The client area of the window, width x height pixels as ClientSize last gave them, captured into rows
    // the window system provides. The base copies the screen at the client's place into rows of its own
    // (whatever covers the window is in them); a window system may read the window's own contents instead.
    // Returns a CopyResult: kCopyStale when the window moved or has another size by the time its pixels are
    // taken (ask for its size again and capture again), kCopyNoWindow when it is gone, kCopyHidden when it
    // does not show (hidden or shaded); rows are given with kCopyDone and kCopyCoverMayShow only.
    virtual int CaptureClient(WindowId window, std::int32_t width, std::int32_t height, CapturedRows* rows);

    // The window whose client area the following captures are of; 0 when there is none any more. A window
    // system may keep what it needs to read the window's own contents while it is the target, and lets go of
    // it for the previous one. Once the target has been destroyed, it stays gone for IsWindow and
    // CaptureClient, whatever window the server later gives its id (which is listed and measured as any).
    // Every call starts from nothing of the target before, whatever its id.
    virtual void SetCaptureTarget(WindowId) {}

    // Follows the destruction of the windows offered to be chosen, until the next call (an empty list ends
    // it): one of them destroyed meanwhile and then made the capture target is gone from the start, whatever
    // window later got its id.
    virtual void WatchOffered(const std::vector<WindowId>&) {}

    // The window that shows `window` on the screen: its top-level ancestor, which is the window manager's
    // frame around it, or the window itself; 0 when it is gone.
    virtual WindowId ScreenWindowOf(WindowId window) { return window; }

    // Returns once that top-level window no longer shows on the screen (unmapped or gone) and the server has
    // repainted what it covered, or after a short time when that does not happen. For one of our own
    // windows that is being hidden: the window manager unmaps its frame in its own time.
    virtual void AwaitOffScreen(WindowId) {}

    // Bits per pixel of the screen's pixel format (32 on a 24-bit screen); 32 without a display.
    virtual int ScreenBitsPerPixel() = 0;

    // Size of the screen (the root window, as it is now); false without a display.
    virtual bool ScreenSize(std::int32_t* width, std::int32_t* height) = 0;

    // The lock-key indicators as the server shows them; all off without a display.
    virtual KeyLocks LockKeys() = 0;
};

// The desktop the application works with, chosen once at start-up: the X server named by $DISPLAY, or an
// empty desktop (NullWindowSystem) when it cannot be reached.
std::unique_ptr<WindowSystem> OpenWindowSystem();

} // namespace platform
