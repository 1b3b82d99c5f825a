// The captured frame of the attached window and everything that reads or changes its pixels directly.
// Pixel words hold blue, green, red, alpha from the lowest byte (0xAARRGGBB read as a number).
#pragma once

#include "model/text_helpers.h"
#include "platform/window_system.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One captured frame. Rows are stored bottom-up: the first row in memory is the window's bottom row, and
// every row is exactly width words.
struct Frame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Largest frame side; an X window is never larger, and the bitmap file's sizes stay within 32 bits.
inline constexpr std::int32_t kMaxFrameSide = 32767;

// Copies the frame's size of screen pixels from the window's client origin into the frame (whatever covers
// the window on screen is copied too); the frame is expected to have the client's size. Returns 1 on
// success, 0 when the server refused the copy, -1 when the window is gone, -2 without a screen.
int CopyWindowClient(platform::WindowSystem& windows, platform::WindowId window, Frame* frame);

// Captures the client area of one attached window and keeps it until the next capture. A copied grabber
// shares the frame with its source (the frame lives as long as either holds it); a capture that finds a new
// size gives the capturing grabber a new frame of its own.
class FrameGrabber {
public:
    // Sees an empty desktop (no windows, every capture fails) until it is given a window system.
    FrameGrabber() = default;
    // Captures through the given window system, which must outlive the grabber.
    explicit FrameGrabber(platform::WindowSystem& windows) : windows_(&windows) {}

    void SetWindowSystem(platform::WindowSystem& windows) { windows_ = &windows; }
    platform::WindowSystem& Windows() const;

    // Detaches and drops this grabber's hold on the frame.
    void Release();
    // Attaches to the window (0 detaches), makes a frame of its client size and captures into it. Returns
    // the window, or 0 when detached or when no frame could be made (the window then stays the target).
    platform::WindowId Attach(platform::WindowId window);
    // Makes a new, empty frame when the target's client size differs from the frame's; 1 when it did. The
    // capture that calls it fills the frame.
    int ResizeIfNeeded();
    // Copies the target's client area into the frame (resizing it first when needed), then applies the
    // pixel mask. Returns the result of CopyWindowClient; on failure the previous frame stays.
    int Capture();

    // Replaces the frame by width x height pixel words given row by row from the top, keeping the target.
    // For tests and benchmarks that need known pixels without a screen. False (and no change) for a size
    // outside 1..kMaxFrameSide or a pixel count that does not match.
    bool InjectFrame(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& rowsTopDown);

    // Pixel addressing, y counted from the top. No range check: callers clamp first.
    std::uint32_t* PixelPtr(std::int32_t x, std::int32_t y) const;
    std::uint32_t PixelAt(std::int32_t x, std::int32_t y) const;

    std::int32_t Width() const { return frame_ ? frame_->width : 0; }
    std::int32_t Height() const { return frame_ ? frame_->height : 0; }
    void GetSize(std::int32_t* width, std::int32_t* height) const;
    std::pair<std::int32_t, std::int32_t> Size() const { return {Width(), Height()}; }
    Rect FrameRect() const { return Rect{0, 0, Width(), Height()}; }
    // The first stored row (the bottom one); null without a frame.
    std::uint32_t* Bits() const { return frame_ ? frame_->pixels.data() : nullptr; }
    // Bytes per stored row, and the same in pixel words.
    std::int32_t Stride() const { return Width() * 4; }
    std::int32_t StrideInPixels() const { return Width(); }
    platform::WindowId Target() const { return target_; }

    // Limits the rectangle to the frame in place: left and top raised to 0, right and bottom lowered to
    // the frame's size, then right raised to left and bottom to top, so a rectangle outside the frame
    // becomes empty, never inverted.
    void ClampRect(Rect& rect) const;
    // A copy limited to FrameRect by the plain rectangle clamp (which does not reorder edges).
    Rect ClipRect(const Rect& rect) const;

    // Copies the clamped rectangle's pixels row after row without gaps (top row first, or bottom row first
    // when bottomUp). Returns the number of pixel words, or -1 (nothing written) when they need more than
    // capacityBytes.
    int CopyRectPixels(Rect rect, std::uint32_t* buffer, std::size_t capacityBytes, bool bottomUp) const;
    int CopyRect(const Rect& rect, std::uint32_t* buffer, std::size_t capacityBytes) const {
        return CopyRectPixels(rect, buffer, capacityBytes, false);
    }

    // Wrapping sum of count words at (x, y), (x, y + step), ...; no range check.
    std::uint32_t SumColumn(std::int32_t x, std::int32_t y, std::int32_t step, std::int32_t count) const;

    // ANDs every pixel word with the mask; returns the number of pixels.
    int AndAllPixels(std::uint32_t mask);
    // ANDed into every pixel after each capture; 0xFFFFFFFF is off. A new mask acts from the next capture.
    std::uint32_t GetPixelMask() const { return pixelMask_; }
    void SetPixelMask(std::uint32_t mask) { pixelMask_ = mask; }
    // Pixels whose alpha byte is not 0.
    int CountAlphaPixels() const;

    // The stored rows (bottom first) at 24 bits per pixel: blue, green, red, each row padded with zero bytes
    // to a multiple of 4. Returns the byte count; 0 without a frame.
    std::size_t PackRows24(std::vector<std::uint8_t>* out) const;
    // Writes the frame as a bitmap file at 24 bits per pixel, or at 32 for any other value. The file is
    // replaced whole or not at all. 0; -1 no frame; -2 the file could not be written, why in `error` when
    // given.
    int SaveBmp(const std::filesystem::path& path, int bitsPerPixel, std::string* error = nullptr) const;

    // Byte sums (blue, green, red, alpha) over the clamped rectangle, in 64 bits so that no frame can
    // overflow them; returns the number of pixels summed.
    int SumRect(Rect rect, std::uint64_t sums[4]) const;
    // Each byte averaged over the clamped rectangle (truncating); 0 for an empty rectangle.
    std::uint32_t AverageColor(Rect rect) const;

private:
    // A new zero frame of the given size; 0, or -2 when it cannot be made (the old frame is dropped).
    int CreateFrame(std::int32_t width, std::int32_t height);

    platform::WindowSystem* windows_ = nullptr; // null: the empty desktop
    platform::WindowId target_ = 0;
    std::shared_ptr<Frame> frame_;
    std::uint32_t pixelMask_ = 0xFFFFFFFFu;
};
