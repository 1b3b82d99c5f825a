// The window system of an X server (plain X, or XWayland); every request is guarded by an error trap, so
// windows that vanish mid-way give failures, never the end of the process.
#pragma once

#include "platform/window_system.h"

#include <memory>

namespace platform {

class X11WindowSystem final : public WindowSystem {
public:
    // displayName null: $DISPLAY. useSharedMemory false forces the XGetImage path.
    explicit X11WindowSystem(const char* displayName = nullptr, bool useSharedMemory = true);
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    bool Connected() const;
    // Whether the last CopyScreenRect went through shared memory.
    bool LastCopyShared() const;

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
    int ScreenBitsPerPixel() override;
    bool ScreenSize(std::int32_t* width, std::int32_t* height) override;
    KeyLocks LockKeys() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
