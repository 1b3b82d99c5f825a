// The desktop without a display: no windows, every query fails and captures report kCopyNoScreen. The
// application runs on it when no X server can be reached.
#pragma once

#include "platform/window_system.h"

namespace platform {

class NullWindowSystem final : public WindowSystem {
public:
    std::vector<WindowId> TopLevelWindows() override { return {}; }
    bool IsWindow(WindowId) override { return false; }
    std::string Title(WindowId) override { return {}; }
    bool ClientSize(WindowId, std::int32_t*, std::int32_t*) override { return false; }
    bool ClientOrigin(WindowId, std::int32_t*, std::int32_t*) override { return false; }
    int CopyScreenRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t*,
                       std::ptrdiff_t) override {
        return kCopyNoScreen;
    }
    int ScreenBitsPerPixel() override { return 32; }
    bool ScreenSize(std::int32_t*, std::int32_t*) override { return false; }
    KeyLocks LockKeys() override { return {}; }
};

} // namespace platform
