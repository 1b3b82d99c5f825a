// Copies rectangles of the X screen (the root window, so whatever covers a window is copied too) into
// pixel-word rows. MIT-SHM when the server shares memory with us, XGetImage otherwise.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class X11ScreenCapture {
public:
    X11ScreenCapture(Display* display, bool useSharedMemory);
    ~X11ScreenCapture();
    X11ScreenCapture(const X11ScreenCapture&) = delete;
    X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;

    // Asked once the pixels have arrived, before any is written: false makes the copy fail and write
    // nothing.
    using PixelsStillWanted = std::function<bool()>;

    // See WindowSystem::CopyScreenRect; display must be valid.
    int Copy(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t* topRow,
             std::ptrdiff_t rowStep, const PixelsStillWanted& stillWanted = {});

    // Whether the last copy went through shared memory.
    bool LastCopyShared() const { return lastShared_; }

private:
    bool RefreshScreenSize();
    bool EnsureSharedImage(int width, int height);
    void DropSharedImage();
    void DropSegment();
    XImage* GrabShared(int x, int y, int width, int height);
    XImage* GrabPlain(int x, int y, int width, int height);

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    bool shmUsable_;
    bool lastShared_ = false;
    std::int64_t screenWidth_ = 0; // as last asked; 0 before the first copy
    std::int64_t screenHeight_ = 0;
    // One segment, kept while the captured size fits it.
    XShmSegmentInfo segment_{};
    bool attached_ = false;
    std::size_t segmentBytes_ = 0;
    XImage* sharedImage_ = nullptr;
};

// Converts an image's rows to pixel words with alpha 0 (exposed for the generic-visual path's tests).
void ConvertImageRows(XImage* image, std::uint32_t* topRow, std::ptrdiff_t rowStep);

} // namespace platform
