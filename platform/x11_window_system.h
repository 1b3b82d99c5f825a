// The window system of an X server (plain X, or XWayland); every request is guarded by an error trap, so
// windows that vanish mid-way give failures, never the end of the process.
#pragma once

#include "platform/window_system.h"

#include <chrono>
#include <memory>

namespace platform {

// How the capture after the last redirection of a window (see X11WindowSystem) waited for the window's
// program to repaint what the screen had hidden of it.
enum class RepaintWait {
    kNone,       // nothing of the client area was hidden, or another client kept its contents already
    kRepainted,  // the program repainted all that was hidden
    kCapReached, // it had not by the cap; without the DAMAGE extension the cap is always waited
    kWindowGone, // the window went, or left the screen, meanwhile
};

class X11WindowSystem final : public WindowSystem {
public:
    // How long the first capture after a redirection waits at most for the program's repaint.
    static constexpr std::chrono::milliseconds kRepaintCap{1000};

    // displayName null: $DISPLAY. useSharedMemory false forces the XGetImage path; useComposite false
    // captures from the screen even where the server could keep a window's own contents. useDamage false
    // waits the whole repaintCap after a redirection that hid something, as without the DAMAGE extension.
    explicit X11WindowSystem(const char* displayName = nullptr, bool useSharedMemory = true,
                             bool useComposite = true, bool useDamage = true,
                             std::chrono::milliseconds repaintCap = kRepaintCap);
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    bool Connected() const;
    // Whether the last copy or capture went through shared memory.
    bool LastCopyShared() const;
    // Whether the last capture read the window's own contents rather than the screen.
    bool LastCaptureReadContents() const;
    // How the capture after the last redirection waited for the program's repaint.
    RepaintWait LastRepaintWait() const;

    std::vector<WindowId> TopLevelWindows() override;
    bool IsWindow(WindowId window) override;
    std::string Title(WindowId window) override;
    bool ClientSize(WindowId window, std::int32_t* width, std::int32_t* height) override;
    bool ClientOrigin(WindowId window, std::int32_t* x, std::int32_t* y) override;
    // The window last asked for its origin is watched: its size and origin are then answered from what the
    // server has reported, without a round trip. A copy of exactly its client area fails (kCopyFailed) and
    // writes nothing when the window has moved, changed size or gone by the time the pixels are taken; the
    // caller asks for the origin again and copies from there.
    int CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::uint32_t* topRow, std::ptrdiff_t rowStep) override;
    // With the Composite extension the window's own contents, kept by the server while the window is
    // captured (its top-level window redirected, released at the next SetCaptureTarget, when it goes and at
    // the end), else the screen at its place. Shared memory hands the server's rows over as they are.
    // The redirection fills the new pixmap from the screen: where part of the client area was covered or
    // off the screen, the server asks the program to repaint it, and the capture waits for that repaint
    // (up to the cap) before it reads the pixmap.
    int CaptureClient(WindowId window, std::int32_t width, std::int32_t height, CapturedRows* rows) override;
    void SetCaptureTarget(WindowId window) override;
    void WatchOffered(const std::vector<WindowId>& windows) override;
    WindowId ScreenWindowOf(WindowId window) override;
    void AwaitOffScreen(WindowId topLevel) override;
    int ScreenBitsPerPixel() override;
    bool ScreenSize(std::int32_t* width, std::int32_t* height) override;
    KeyLocks LockKeys() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
