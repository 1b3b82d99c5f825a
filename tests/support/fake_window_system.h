// An in-memory desktop for engine tests: a screen of pixel words that the test paints, and windows that are
// rectangles of that screen. A capture copies the screen words as they are (alpha included, so a test can
// see the pixel mask at work), with 0 outside the screen.
#pragma once

#include "platform/window_system.h"

#include <string>
#include <vector>

class FakeWindowSystem : public platform::WindowSystem {
public:
    struct Window {
        platform::WindowId id = 0;
        std::string title;
        std::int32_t x = 0, y = 0, width = 0, height = 0; // client area on the screen
        bool visible = true;
    };

    FakeWindowSystem(std::int32_t screenWidth = 640, std::int32_t screenHeight = 480);

    // Adds a window in front of the others; ids start at 0x400001.
    platform::WindowId AddWindow(const std::string& title, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, bool visible = true);
    // The same with a given id, as for a window that another part of the program created.
    void AddWindowWithId(platform::WindowId id, const std::string& title, std::int32_t x, std::int32_t y,
                         std::int32_t width, std::int32_t height);
    void DestroyWindow(platform::WindowId id);
    void MoveWindow(platform::WindowId id, std::int32_t x, std::int32_t y);
    void ResizeWindow(platform::WindowId id, std::int32_t width, std::int32_t height);
    void Raise(platform::WindowId id);
    // Unmaps (minimises) or maps the window: a capture of it fails with kCopyHidden while it is not shown.
    void SetShown(platform::WindowId id, bool shown);

    std::int32_t ScreenWidth() const { return screenWidth_; }
    std::int32_t ScreenHeight() const { return screenHeight_; }
    void SetScreenPixel(std::int32_t x, std::int32_t y, std::uint32_t pixel);
    std::uint32_t ScreenPixel(std::int32_t x, std::int32_t y) const;
    void FillScreen(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::uint32_t pixel);

    // Without a screen every query fails and captures report kCopyNoScreen.
    void SetConnected(bool connected) { connected_ = connected; }
    // Makes the following copies fail as a refusing server would.
    void SetCopyFails(bool fails) { copyFails_ = fails; }
    // Makes the following captures report kCopyCoverMayShow, as after a program that did not repaint what
    // was covered when its window began to be captured.
    void SetCoverMayShow(bool on) { coverMayShow_ = on; }
    int CopyCount() const { return copyCount_; }
    // Makes captures hand over rows as a server's shared memory does: top-down, wider than the client
    // (the words past its right edge hold garbage), and the top byte of each pixel set to `pad`, which the
    // readers must take for alpha 0. Screen copies are not changed.
    void SetServerRows(bool on, std::uint8_t pad = 0xA5) {
        serverRows_ = on;
        pad_ = pad;
    }
    // The lock-key indicators reported while connected.
    void SetLockKeys(platform::KeyLocks locks) { locks_ = locks; }

    std::vector<platform::WindowId> TopLevelWindows() override;
    bool IsWindow(platform::WindowId window) override;
    std::string Title(platform::WindowId window) override;
    bool ClientSize(platform::WindowId window, std::int32_t* width, std::int32_t* height) override;
    bool ClientOrigin(platform::WindowId window, std::int32_t* x, std::int32_t* y) override;
    int CopyScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::uint32_t* topRow, std::ptrdiff_t rowStep) override;
    int CaptureClient(platform::WindowId window, std::int32_t width, std::int32_t height,
                      platform::CapturedRows* rows) override;
    int ScreenBitsPerPixel() override { return 32; }
    bool ScreenSize(std::int32_t* width, std::int32_t* height) override;
    platform::KeyLocks LockKeys() override { return connected_ ? locks_ : platform::KeyLocks{}; }

private:
    Window* Find(platform::WindowId id);

    std::int32_t screenWidth_;
    std::int32_t screenHeight_;
    std::vector<std::uint32_t> screen_;
    std::vector<Window> windows_; // front first
    platform::WindowId nextId_ = 0x400001;
    bool connected_ = true;
    bool copyFails_ = false;
    bool coverMayShow_ = false;
    bool serverRows_ = false;
    std::uint8_t pad_ = 0;
    int copyCount_ = 0;
    platform::KeyLocks locks_;
};
