#include "platform/x11_screen_capture.h"

#include "platform/window_system.h"
#include "platform/x11_error_trap.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {
namespace {

// Position and width of a colour mask, to scale its value to 8 bits.
struct Channel {
    int shift = 0;
    int bits = 0;
};

Channel ChannelOf(unsigned long mask) {
    Channel c;
    if (mask == 0) return c;
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask >> c.shift);
    return c;
}

std::uint32_t Scale(unsigned long pixel, unsigned long mask, Channel c) {
    if (c.bits == 0) return 0;
    const std::uint32_t v = static_cast<std::uint32_t>((pixel & mask) >> c.shift);
    if (c.bits >= 8) return v >> (c.bits - 8);
    // Spread a narrow value over 0..255 so that full intensity stays 255.
    const std::uint32_t top = (1u << c.bits) - 1;
    return (v * 255u + top / 2) / top;
}

constexpr bool kHostLsbFirst = std::endian::native == std::endian::little;

} // namespace

bool IsPixelWordImage(const XImage* image) {
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF && (image->byte_order == LSBFirst) == kHostLsbFirst &&
           image->bytes_per_line % 4 == 0;
}

bool ConvertedRows(XImage* image, CapturedRows* rows) {
    CapturedRows own;
    if (!AllocateRows(image->width, image->height, &own)) return false;
    ConvertImageRows(image, own.topRow, own.rowStep);
    *rows = std::move(own);
    return true;
}

void ConvertImageRows(XImage* image, std::uint32_t* topRow, std::ptrdiff_t rowStep) {
    const int width = image->width;
    const int height = image->height;
    if (IsPixelWordImage(image)) {
        // Rows of 32-bit pixels start 4-aligned in the image's buffer (malloc or shared memory). A plain loop
        // that the compiler vectorises; stores that bypass the caches measured slower here, since the frame,
        // reused from capture to capture, stays in the cache.
        for (int row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line);
            std::uint32_t* out = topRow + row * rowStep;
            for (int column = 0; column < width; ++column)
                out[column] = line[column] & 0x00FFFFFFu;
        }
        return;
    }
    const Channel red = ChannelOf(image->red_mask);
    const Channel green = ChannelOf(image->green_mask);
    const Channel blue = ChannelOf(image->blue_mask);
    for (int row = 0; row < height; ++row) {
        std::uint32_t* out = topRow + row * rowStep;
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            out[column] = Scale(pixel, image->red_mask, red) << 16 |
                          Scale(pixel, image->green_mask, green) << 8 | Scale(pixel, image->blue_mask, blue);
        }
    }
}

X11ScreenCapture::X11ScreenCapture(Display* display, X11SharedImages& sharedImages)
    : display_(display), shared_(sharedImages), root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))) {}

XImage* X11ScreenCapture::GrabPlain(int x, int y, int width, int height) {
    XErrorTrap trap(display_);
    XImage* image = XGetImage(display_, root_, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (trap.Failed() && image != nullptr) {
        XDestroyImage(image);
        image = nullptr;
    }
    return image;
}

bool X11ScreenCapture::RefreshScreenSize() {
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XErrorTrap trap(display_);
    if (XGetGeometry(display_, root_, &root, &x, &y, &width, &height, &border, &depth) == 0 || trap.Failed())
        return false;
    screenWidth_ = static_cast<std::int64_t>(width);
    screenHeight_ = static_cast<std::int64_t>(height);
    return true;
}

int X11ScreenCapture::Copy(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::uint32_t* topRow, std::ptrdiff_t rowStep,
                           const PixelsStillWanted& stillWanted) {
    lastShared_ = false;
    if (width <= 0 || height <= 0) return kCopyDone;

    // The screen may be resized while we run. Its size is asked again when the rectangle reaches past the
    // size last seen, and when a copy within that size fails (the screen shrank): a window wholly on the
    // screen costs no extra round trip.
    bool fresh = false;
    if (screenWidth_ == 0 || std::int64_t{x} + width > screenWidth_ ||
        std::int64_t{y} + height > screenHeight_) {
        if (!RefreshScreenSize()) return kCopyFailed;
        fresh = true;
    }
    XImage* image = nullptr;
    bool shared = false;
    bool visible = false;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    std::shared_ptr<void> segment; // held until its pixels are converted into topRow
    for (;;) {
        // The on-screen part of the rectangle, in 64 bits so that no edge can overflow.
        left = std::max<std::int64_t>(x, 0);
        top = std::max<std::int64_t>(y, 0);
        right = std::min<std::int64_t>(std::int64_t{x} + width, screenWidth_);
        bottom = std::min<std::int64_t>(std::int64_t{y} + height, screenHeight_);
        visible = left < right && top < bottom;
        if (!visible) break;
        const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
        image = shared_.Grab(root_, visual_, depth_, static_cast<int>(left), static_cast<int>(top), w, h,
                             &segment);
        shared = image != nullptr;
        if (image == nullptr) image = GrabPlain(static_cast<int>(left), static_cast<int>(top), w, h);
        if (image != nullptr) break;
        if (fresh || !RefreshScreenSize()) return kCopyFailed;
        fresh = true;
    }

    // With nothing on the screen no reply has come back: a round trip brings in whatever the server said
    // before now, as a grab's reply would have.
    if (stillWanted && !visible) {
        XErrorTrap trap(display_);
        XSync(display_, False);
    }
    if (stillWanted && !stillWanted()) {
        if (image != nullptr && !shared) XDestroyImage(image);
        return kCopyFailed;
    }

    // Off-screen parts read as 0.
    const std::int64_t innerTop = visible ? top - y : height;
    const std::int64_t innerBottom = visible ? bottom - y : height;
    const std::int64_t innerLeft = visible ? left - x : 0;
    const std::int64_t innerRight = visible ? right - x : 0;
    for (std::int64_t row = 0; row < height; ++row) {
        std::uint32_t* out = topRow + row * rowStep;
        if (row < innerTop || row >= innerBottom) {
            std::fill(out, out + width, 0u);
        } else {
            std::fill(out, out + innerLeft, 0u);
            std::fill(out + innerRight, out + width, 0u);
        }
    }
    if (image != nullptr) {
        ConvertImageRows(image, topRow + innerTop * rowStep + innerLeft, rowStep);
        if (!shared) XDestroyImage(image);
    }
    lastShared_ = shared;
    return kCopyDone;
}

bool X11ScreenCapture::OnScreen(std::int64_t x, std::int64_t y, std::int64_t width,
                                std::int64_t height) const {
    return x >= 0 && y >= 0 && x + width <= screenWidth_ && y + height <= screenHeight_;
}

int X11ScreenCapture::Rows(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           CapturedRows* rows, const PixelsStillWanted& stillWanted) {
    lastShared_ = false;
    if (width <= 0 || height <= 0) return kCopyFailed;
    // The size is asked again only when the rectangle reaches past the one last seen.
    if ((screenWidth_ == 0 || !OnScreen(x, y, width, height)) && !RefreshScreenSize()) return kCopyFailed;
    if (OnScreen(x, y, width, height)) {
        std::shared_ptr<void> segment;
        XImage* image = shared_.Grab(root_, visual_, depth_, x, y, width, height, &segment);
        if (image != nullptr) {
            if (stillWanted && !stillWanted()) return kCopyFailed;
            lastShared_ = true;
            if (!IsPixelWordImage(image)) return ConvertedRows(image, rows) ? kCopyDone : kCopyFailed;
            rows->topRow = reinterpret_cast<std::uint32_t*>(image->data);
            rows->rowStep = image->bytes_per_line / 4;
            rows->padByte = true;
            rows->owner = std::move(segment);
            return kCopyDone;
        }
    }
    // Partly off the screen, another pixel format, or no shared memory: converted into rows of our own.
    CapturedRows own;
    if (!AllocateRows(width, height, &own)) return kCopyFailed;
    const int result = Copy(x, y, width, height, own.topRow, own.rowStep, stillWanted);
    if (result == kCopyDone) *rows = std::move(own);
    return result;
}

} // namespace platform
