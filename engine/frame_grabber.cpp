#include "engine/frame_grabber.h"

#include "platform/null_window_system.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <span>

namespace {

constexpr std::uint32_t kBmpHeadersSize = 14 + 40;

void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t PaddedRow24(std::int32_t width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

// CopyWindowClient, telling where the copy was taken from.
int CopyClientFrom(platform::WindowSystem& windows, platform::WindowId window, Frame* frame, std::int32_t* x,
                   std::int32_t* y) {
    // The frame has the client's size (the capture has just compared them), so the size is not asked again:
    // every question to the server is a round trip.
    if (!windows.ClientOrigin(window, x, y)) return -1;
    if (frame->width <= 0 || frame->height <= 0) return 0;
    std::uint32_t* topRow =
        frame->pixels.data() + static_cast<std::ptrdiff_t>(frame->height - 1) * frame->width;
    return windows.CopyScreenRect(*x, *y, frame->width, frame->height, topRow,
                                  -static_cast<std::ptrdiff_t>(frame->width));
}

// Copies tried by one capture when the window moves or changes size while its pixels are taken.
constexpr int kCaptureAttempts = 3;

} // namespace

int CopyWindowClient(platform::WindowSystem& windows, platform::WindowId window, Frame* frame) {
    std::int32_t x = 0, y = 0;
    return CopyClientFrom(windows, window, frame, &x, &y);
}

platform::WindowSystem& FrameGrabber::Windows() const {
    // A grabber nobody gave a desktop reads none; it never opens a display of its own.
    static platform::NullWindowSystem none;
    return windows_ != nullptr ? *windows_ : none;
}

void FrameGrabber::Release() {
    target_ = 0;
    frame_.reset();
}

int FrameGrabber::CreateFrame(std::int32_t width, std::int32_t height) {
    frame_.reset();
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return -2;
    try {
        auto frame = std::make_shared<Frame>();
        frame->width = width;
        frame->height = height;
        frame->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        frame_ = std::move(frame);
    } catch (const std::bad_alloc&) {
        return -2;
    }
    return 0;
}

platform::WindowId FrameGrabber::Attach(platform::WindowId window) {
    Release();
    target_ = window;
    if (window == 0) return 0;
    std::int32_t width = 0, height = 0;
    if (!Windows().ClientSize(window, &width, &height)) return 0;
    if (CreateFrame(width, height) != 0) return 0;
    Capture();
    return target_;
}

int FrameGrabber::ResizeIfNeeded() {
    std::int32_t width = 0, height = 0;
    if (target_ == 0 || !Windows().ClientSize(target_, &width, &height)) return 0;
    if (width == Width() && height == Height()) return 0;
    // A new frame, not a resized one: a copied grabber keeps the frame it shares.
    return CreateFrame(width, height) == 0 ? 1 : 0;
}

int FrameGrabber::Capture() {
    platform::WindowSystem& windows = Windows();
    int result = 0;
    for (int attempt = 0; attempt < kCaptureAttempts; ++attempt) {
        ResizeIfNeeded();
        if (!frame_) {
            result = windows.IsWindow(target_) ? 0 : -1;
            break;
        }
        std::int32_t x = 0, y = 0;
        result = CopyClientFrom(windows, target_, frame_.get(), &x, &y);
        if (result != 0) break;
        // A window system may refuse to copy a window that moved, changed size or closed while its pixels
        // were taken (the frame is then untouched): copy again from where it is now. The same place means
        // a plain refusal.
        std::int32_t nowX = 0, nowY = 0, width = 0, height = 0;
        if (!windows.ClientOrigin(target_, &nowX, &nowY)) {
            result = -1;
            break;
        }
        if (!windows.ClientSize(target_, &width, &height)) {
            result = -1;
            break;
        }
        if (nowX == x && nowY == y && width == Width() && height == Height()) break;
    }
    if (pixelMask_ != 0xFFFFFFFFu) AndAllPixels(pixelMask_);
    return result;
}

bool FrameGrabber::InjectFrame(std::int32_t width, std::int32_t height,
                               const std::vector<std::uint32_t>& rowsTopDown) {
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return false;
    if (rowsTopDown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    auto frame = std::make_shared<Frame>();
    frame->width = width;
    frame->height = height;
    frame->pixels.resize(rowsTopDown.size());
    for (std::int32_t y = 0; y < height; ++y) {
        const auto from = rowsTopDown.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(from, from + width,
                  frame->pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
    frame_ = std::move(frame);
    return true;
}

std::uint32_t* FrameGrabber::PixelPtr(std::int32_t x, std::int32_t y) const {
    if (!frame_) return nullptr;
    return frame_->pixels.data() + (static_cast<std::ptrdiff_t>(frame_->height) - 1 - y) * frame_->width + x;
}

std::uint32_t FrameGrabber::PixelAt(std::int32_t x, std::int32_t y) const {
    const std::uint32_t* pixel = PixelPtr(x, y);
    return pixel != nullptr ? *pixel : 0;
}

void FrameGrabber::GetSize(std::int32_t* width, std::int32_t* height) const {
    *width = Width();
    *height = Height();
}

void FrameGrabber::ClampRect(Rect& rect) const {
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (rect.right > Width()) rect.right = Width();
    if (rect.bottom > Height()) rect.bottom = Height();
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
}

Rect FrameGrabber::ClipRect(const Rect& rect) const {
    Rect out;
    ::ClampRect(&out, rect.left, rect.top, rect.right, rect.bottom, 0, 0, Width(), Height());
    return out;
}

int FrameGrabber::CopyRectPixels(Rect rect, std::uint32_t* buffer, std::size_t capacityBytes,
                                 bool bottomUp) const {
    ClampRect(rect);
    const std::int32_t w = rect.right - rect.left;
    const std::int32_t h = rect.bottom - rect.top;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (capacityBytes / 4 < count) return -1;
    for (std::int32_t row = 0; row < h; ++row) {
        const std::int32_t y = bottomUp ? rect.bottom - 1 - row : rect.top + row;
        std::memcpy(buffer + static_cast<std::ptrdiff_t>(row) * w, PixelPtr(rect.left, y),
                    static_cast<std::size_t>(w) * 4);
    }
    return static_cast<int>(count);
}

std::uint32_t FrameGrabber::SumColumn(std::int32_t x, std::int32_t y, std::int32_t step,
                                      std::int32_t count) const {
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < count; ++i)
        sum += PixelAt(x, y + i * step);
    return sum;
}

int FrameGrabber::AndAllPixels(std::uint32_t mask) {
    if (!frame_) return 0;
    for (std::uint32_t& pixel : frame_->pixels)
        pixel &= mask;
    return static_cast<int>(frame_->pixels.size());
}

int FrameGrabber::CountAlphaPixels() const {
    if (!frame_) return 0;
    return static_cast<int>(std::count_if(frame_->pixels.begin(), frame_->pixels.end(),
                                          [](std::uint32_t p) { return (p >> 24) != 0; }));
}

std::size_t FrameGrabber::PackRows24(std::vector<std::uint8_t>* out) const {
    out->clear();
    if (!frame_) return 0;
    const std::size_t rowBytes = PaddedRow24(frame_->width);
    out->assign(rowBytes * static_cast<std::size_t>(frame_->height), 0);
    const std::uint32_t* source = frame_->pixels.data();
    for (std::int32_t row = 0; row < frame_->height; ++row) {
        std::uint8_t* line = out->data() + static_cast<std::size_t>(row) * rowBytes;
        for (std::int32_t x = 0; x < frame_->width; ++x, ++source) {
            line[3 * x] = static_cast<std::uint8_t>(*source);
            line[3 * x + 1] = static_cast<std::uint8_t>(*source >> 8);
            line[3 * x + 2] = static_cast<std::uint8_t>(*source >> 16);
        }
    }
    return out->size();
}

int FrameGrabber::SaveBmp(const std::filesystem::path& path, int bitsPerPixel, std::string* error) const {
    if (!frame_) return -1;
    std::vector<std::uint8_t> image;
    std::uint16_t bits = 32;
    if (bitsPerPixel == 24) {
        PackRows24(&image);
        bits = 24;
    } else if constexpr (std::endian::native == std::endian::little) {
        // The stored words already are blue, green, red, alpha in memory.
    } else {
        image.resize(frame_->pixels.size() * 4);
        for (std::size_t i = 0; i < frame_->pixels.size(); ++i)
            PutU32(image.data() + 4 * i, frame_->pixels[i]);
    }
    std::span<const std::byte> imageBytes = image.empty() && bits == 32
                                                ? std::as_bytes(std::span(frame_->pixels))
                                                : std::as_bytes(std::span(image));
    if (imageBytes.size() > std::numeric_limits<std::uint32_t>::max() - kBmpHeadersSize) {
        if (error != nullptr) *error = "the frame is too large for a bitmap file";
        return -2;
    }
    const auto imageSize = static_cast<std::uint32_t>(imageBytes.size());

    std::array<std::uint8_t, kBmpHeadersSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    PutU32(&header[2], imageSize + kBmpHeadersSize);
    PutU32(&header[10], kBmpHeadersSize);
    PutU32(&header[14], 40);
    PutU32(&header[18], static_cast<std::uint32_t>(frame_->width));
    PutU32(&header[22], static_cast<std::uint32_t>(frame_->height)); // positive: rows bottom-up
    PutU16(&header[26], 1);
    PutU16(&header[28], bits);
    PutU32(&header[34], imageSize);

    const std::array<std::span<const std::byte>, 2> pieces{std::as_bytes(std::span(header)), imageBytes};
    std::string reason;
    if (platform::WriteFileAtomically(path, pieces, reason)) return 0;
    if (error != nullptr) *error = reason;
    return -2;
}

int FrameGrabber::SumRect(Rect rect, std::uint64_t sums[4]) const {
    ClampRect(rect);
    sums[0] = sums[1] = sums[2] = sums[3] = 0;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        const std::uint32_t* pixel = PixelPtr(rect.left, y);
        for (std::int32_t x = rect.left; x < rect.right; ++x, ++pixel) {
            sums[0] += *pixel & 0xFFu;
            sums[1] += (*pixel >> 8) & 0xFFu;
            sums[2] += (*pixel >> 16) & 0xFFu;
            sums[3] += *pixel >> 24;
        }
    }
    return (rect.right - rect.left) * (rect.bottom - rect.top);
}

std::uint32_t FrameGrabber::AverageColor(Rect rect) const {
    std::uint64_t sums[4];
    const int count = SumRect(rect, sums);
    if (count == 0) return 0;
    const auto n = static_cast<std::uint64_t>(count);
    return static_cast<std::uint32_t>((sums[3] / n) << 24 | (sums[2] / n) << 16 | (sums[1] / n) << 8 |
                                      sums[0] / n);
}
