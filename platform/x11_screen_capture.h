// Copies rectangles of the X screen (the root window, so whatever covers a window is copied too) into
// pixel-word rows. MIT-SHM when the server shares memory with us, XGetImage otherwise.
#pragma once

#include "platform/window_system.h"
#include "platform/x11_shared_images.h"

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class X11ScreenCapture {
public:
    // The shared images must outlive the capture.
    X11ScreenCapture(Display* display, X11SharedImages& sharedImages);
    X11ScreenCapture(const X11ScreenCapture&) = delete;
    X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;

    // Asked once the pixels have arrived, before any is written: false makes the copy fail and write
    // nothing.
    using PixelsStillWanted = std::function<bool()>;

    // See WindowSystem::CopyScreenRect; display must be valid.
    int Copy(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t* topRow,
             std::ptrdiff_t rowStep, const PixelsStillWanted& stillWanted = {});

    // The same rectangle as rows of its own (see WindowSystem::CaptureClient): where it lies wholly on the
    // screen in the usual 32-bit format, the very segment the server wrote, its pad bytes left as they
    // are; otherwise a converted copy. Returns a CopyResult.
    int Rows(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, CapturedRows* rows,
             const PixelsStillWanted& stillWanted = {});

    // Whether the last copy went through shared memory.
    bool LastCopyShared() const { return lastShared_; }

private:
    bool RefreshScreenSize();
    bool OnScreen(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) const;
    XImage* GrabPlain(int x, int y, int width, int height);

    Display* display_;
    X11SharedImages& shared_;
    Window root_;
    Visual* visual_;
    int depth_;
    bool lastShared_ = false;
    std::int64_t screenWidth_ = 0; // as last asked; 0 before the first copy
    std::int64_t screenHeight_ = 0;
};

// Whether the image's pixels already are pixel words of this machine (blue in the lowest byte, red in the
// third), the top byte being padding or alpha.
bool IsPixelWordImage(const XImage* image);

// Converts an image's rows to pixel words with alpha 0 (exposed for the generic-visual path's tests).
void ConvertImageRows(XImage* image, std::uint32_t* topRow, std::ptrdiff_t rowStep);

// The image's pixels in rows of our own, converted; false when the memory cannot be had.
bool ConvertedRows(XImage* image, CapturedRows* rows);

} // namespace platform
