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

// One captured frame, a view of pixel words held elsewhere: row y (counted from the top) starts at
// top + y * rowStep words, so a negative step is a bottom-up bitmap. The owner keeps the words alive: rows
// the window system captured into (a shared-memory segment the server wrote, top-down), or a copy of our own
// (bottom-up: injected frames, a set pixel mask).
struct Frame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t* top = nullptr;
    std::ptrdiff_t rowStep = 0;
    // ANDed into every word as it is read: 0x00FFFFFF where the top byte is the server's padding, which
    // thus reads as alpha 0 everywhere.
    std::uint32_t readMask = 0xFFFFFFFFu;
    std::shared_ptr<void> owner;
};

// Largest frame side; an X window is never larger, and the bitmap file's sizes stay within 32 bits.
inline constexpr std::int32_t kMaxFrameSide = 32767;

// Captures the client area of one attached window and keeps it until the next capture. A copied grabber
// shares the frame with its source (the frame lives as long as either holds it); a capture gives the
// capturing grabber a new frame of its own.
class FrameGrabber {
public:
    // Sees an empty desktop (no windows, every capture fails) until it is given a window system.
    FrameGrabber() = default;
    // Captures through the given window system, which must outlive the grabber.
    explicit FrameGrabber(platform::WindowSystem& windows) : windows_(&windows) {}

    void SetWindowSystem(platform::WindowSystem& windows) { windows_ = &windows; }
    // Null until the grabber is given one: then no window exists and every capture fails.
    platform::WindowSystem* Windows() const { return windows_; }

    // Detaches and drops this grabber's hold on the frame.
    void Release();
    // Attaches to the window (0 detaches), dropping the frame, and captures it. Returns the window, or 0
    // when detached or when that capture failed: then there is no frame, and the window stays the target.
    platform::WindowId Attach(platform::WindowId window);
    // Captures the target's client area as the new frame (its size read first), then applies the pixel
    // mask. Returns 1 on success, 3 on success where part of the frame may still show what lay over the
    // window (platform::kCopyCoverMayShow), 0 when the server refused, -1 when the window is gone, -2
    // without a screen, -3 when the window is minimised or hidden; on failure the previous frame stays,
    // whatever size the window has now (ANDed with the pixel mask once more).
    int Capture();

    // Replaces the frame by width x height pixel words given row by row from the top, keeping the target.
    // For tests and benchmarks that need known pixels without a screen. False (and no change) for a size
    // outside 1..kMaxFrameSide or a pixel count that does not match.
    bool InjectFrame(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& rowsTopDown);

    // Pixel addressing, y counted from the top. No range check: callers clamp first. A word read through a
    // pointer is ANDed with ReadMask; PixelAt does that.
    std::uint32_t* PixelPtr(std::int32_t x, std::int32_t y) const;
    std::uint32_t* Row(std::int32_t y) const { return PixelPtr(0, y); }
    std::uint32_t PixelAt(std::int32_t x, std::int32_t y) const;
    // Words from a row to the one below it; negative for bottom-up storage.
    std::ptrdiff_t RowStep() const { return frame_.rowStep; }
    std::uint32_t ReadMask() const { return frame_.readMask; }
    bool HasFrame() const { return frame_.top != nullptr; }

    std::int32_t Width() const { return frame_.width; }
    std::int32_t Height() const { return frame_.height; }
    void GetSize(std::int32_t* width, std::int32_t* height) const;
    std::pair<std::int32_t, std::int32_t> Size() const { return {Width(), Height()}; }
    Rect FrameRect() const { return Rect{0, 0, Width(), Height()}; }
    // The first row in memory (the bottom one of a bitmap of our own); null without a frame.
    std::uint32_t* Bits() const;
    // Bytes between stored rows, and the same in pixel words.
    std::int32_t Stride() const { return StrideInPixels() * 4; }
    std::int32_t StrideInPixels() const {
        return static_cast<std::int32_t>(frame_.rowStep < 0 ? -frame_.rowStep : frame_.rowStep);
    }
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

    // ANDs every pixel word with the mask (in place: copies sharing the frame see it); returns the number of
    // pixels.
    int AndAllPixels(std::uint32_t mask);
    // ANDed into every pixel after each capture; 0xFFFFFFFF is off. A new mask acts from the next capture.
    std::uint32_t GetPixelMask() const { return pixelMask_; }
    void SetPixelMask(std::uint32_t mask) { pixelMask_ = mask; }
    // Pixels whose alpha byte is not 0.
    int CountAlphaPixels() const;

    // The rows bottom first at 24 bits per pixel: blue, green, red, each row padded with zero bytes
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
    // The target's client size, false when it has none a frame can have.
    bool TargetSize(std::int32_t* width, std::int32_t* height) const;
    // Makes the captured rows (width x height) the frame: as they are, or as a copy of our own with the
    // pixel mask applied.
    void TakeRows(std::int32_t width, std::int32_t height, platform::CapturedRows rows);

    platform::WindowSystem* windows_ = nullptr; // null: the empty desktop
    platform::WindowId target_ = 0;
    Frame frame_;
    std::uint32_t pixelMask_ = 0xFFFFFFFFu;
};
