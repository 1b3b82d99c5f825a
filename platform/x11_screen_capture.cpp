#include "platform/x11_screen_capture.h"

#include "platform/window_system.h"
#include "platform/x11_error_trap.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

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

void ConvertImageRows(XImage* image, std::uint32_t* topRow, std::ptrdiff_t rowStep) {
    const int width = image->width;
    const int height = image->height;
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        (image->byte_order == LSBFirst) == kHostLsbFirst;
    if (direct) {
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

X11ScreenCapture::X11ScreenCapture(Display* display, bool useSharedMemory)
    : display_(display), root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))),
      shmUsable_(useSharedMemory && XShmQueryExtension(display) == True) {}

X11ScreenCapture::~X11ScreenCapture() {
    DropSharedImage();
    DropSegment();
}

void X11ScreenCapture::DropSharedImage() {
    if (sharedImage_ != nullptr) {
        sharedImage_->data = nullptr; // the pixels belong to the segment
        XDestroyImage(sharedImage_);
        sharedImage_ = nullptr;
    }
}

void X11ScreenCapture::DropSegment() {
    if (attached_) {
        XErrorTrap trap(display_);
        XShmDetach(display_, &segment_);
        attached_ = false;
    }
    if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1))
        shmdt(segment_.shmaddr);
    segment_ = XShmSegmentInfo{};
    segmentBytes_ = 0;
}

bool X11ScreenCapture::EnsureSharedImage(int width, int height) {
    if (sharedImage_ != nullptr && sharedImage_->width == width && sharedImage_->height == height)
        return true;
    DropSharedImage();
    XImage* image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                                    &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) return false;
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    if (bytes > segmentBytes_) {
        DropSegment();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            XDestroyImage(image);
            return false;
        }
        segment_.shmid = id;
        segment_.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
        segment_.readOnly = False;
        bool ok = segment_.shmaddr != reinterpret_cast<char*>(-1);
        if (ok) {
            XErrorTrap trap(display_);
            ok = XShmAttach(display_, &segment_) == True && !trap.Failed();
            attached_ = ok;
        }
        // Marked for removal now, so the segment goes away with the last user even if we crash.
        shmctl(id, IPC_RMID, nullptr);
        if (!ok) {
            DropSegment();
            XDestroyImage(image);
            shmUsable_ = false; // typically a server on another machine
            return false;
        }
        segmentBytes_ = bytes;
    }
    image->data = segment_.shmaddr;
    sharedImage_ = image;
    return true;
}

XImage* X11ScreenCapture::GrabShared(int x, int y, int width, int height) {
    if (!shmUsable_ || !EnsureSharedImage(width, height)) return nullptr;
    XErrorTrap trap(display_);
    if (XShmGetImage(display_, root_, sharedImage_, x, y, AllPlanes) != True || trap.Failed()) return nullptr;
    return sharedImage_;
}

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
    for (;;) {
        // The on-screen part of the rectangle, in 64 bits so that no edge can overflow.
        left = std::max<std::int64_t>(x, 0);
        top = std::max<std::int64_t>(y, 0);
        right = std::min<std::int64_t>(std::int64_t{x} + width, screenWidth_);
        bottom = std::min<std::int64_t>(std::int64_t{y} + height, screenHeight_);
        visible = left < right && top < bottom;
        if (!visible) break;
        const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
        image = GrabShared(static_cast<int>(left), static_cast<int>(top), w, h);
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

} // namespace platform
