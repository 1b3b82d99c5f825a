/*
 * Keeps one frame of a window's client area, captured through the window system or injected, and
 * answers pixel, rectangle and file requests on it. Attach names the target and captures. Capture
 * retries a window that is moving and hands good rows to TakeRows, which applies the pixel mask
 * either while copying into a frame of its own or in place. A frame is addressed by a top-row
 * pointer and a signed row step, so rows may run up or down in memory, and readers AND each word
 * with the frame's read mask to drop a pad byte.
 */
#include "engine/frame_grabber.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <span>

namespace {

// A 14-byte file header and a 40-byte info header, so the pixel data starts at byte 54.
constexpr std::uint32_t kBmpHeadersSize = 14 + 40;

// These writers store the least significant byte first, whatever the host's byte order, as the
// bitmap header fields need.
void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A row of 24-bit pixels rounded up to a multiple of 4 bytes: width 5 takes 15 bytes, padded to
// 16.
std::size_t PaddedRow24(std::int32_t width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;
// The read mask for rows whose top byte is a pad byte, so that byte reads as 0.
constexpr std::uint32_t kPadByteMask = 0x00FFFFFFu;

// Captures tried by one capture when the window moves or changes size while its pixels are taken.
constexpr int kCaptureAttempts = 3;

// A frame of our own, rows bottom-up as in a bitmap file; zeroed or left for the caller to fill. Without a
// frame (top null) when the memory cannot be had.
Frame OwnFrame(std::int32_t width, std::int32_t height, bool zeroed) {
    Frame frame;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::shared_ptr<std::uint32_t[]> words;
    try {
        words = zeroed ? std::make_shared<std::uint32_t[]>(count)
                       : std::make_shared_for_overwrite<std::uint32_t[]>(count);
    } catch (const std::bad_alloc&) {
        return frame;
    }
    frame.width = width;
    frame.height = height;
    // The buffer holds the bottom row first, so top points to the start of the last row and the
    // step is negative. With width 4 and height 3, top is at word 8 and row 2 is at word 0.
    frame.top = words.get() + (static_cast<std::ptrdiff_t>(height) - 1) * width;
    frame.rowStep = -static_cast<std::ptrdiff_t>(width);
    frame.owner = std::move(words);
    return frame;
}

} // namespace

void FrameGrabber::Release() {
    target_ = 0;
    frame_ = Frame{};
}

platform::WindowId FrameGrabber::Attach(platform::WindowId window) {
    // Releasing first means a failed attach keeps no frame of the previous window.
    Release();
    target_ = window;
    if (windows_ != nullptr) windows_->SetCaptureTarget(window);
    if (window == 0) return 0;
    Capture();
    // Returns 0 when the first capture left no frame, though the target stays set for later
    // captures.
    return HasFrame() ? target_ : 0;
}

bool FrameGrabber::TargetSize(std::int32_t* width, std::int32_t* height) const {
    // The sizes are read only once ClientSize has succeeded, because of short-circuit evaluation.
    // A side of 0 or above kMaxFrameSide refuses the capture.
    return target_ != 0 && windows_ != nullptr && windows_->ClientSize(target_, width, height) &&
           *width > 0 && *height > 0 && *width <= kMaxFrameSide && *height <= kMaxFrameSide;
}

int FrameGrabber::Capture() {
    // Without a window system no window exists.
    int result = platform::kCopyNoWindow;
    for (int attempt = 0; windows_ != nullptr && attempt < kCaptureAttempts; ++attempt) {
        platform::WindowSystem& windows = *windows_;
        // Captured at the size the window has now; the frame is replaced only by rows that came.
        std::int32_t width = 0, height = 0;
        if (!TargetSize(&width, &height)) {
            // A window that still exists but has an unusable size counts as a failure, and a
            // vanished one as kCopyNoWindow; neither case is retried.
            result = windows.IsWindow(target_) ? platform::kCopyFailed : platform::kCopyNoWindow;
            break;
        }
        platform::CapturedRows rows;
        result = windows.CaptureClient(target_, width, height, &rows);
        // kCopyCoverMayShow keeps the rows like kCopyDone, and either result is passed on to the
        // caller.
        if (result == platform::kCopyDone || result == platform::kCopyCoverMayShow) {
            TakeRows(width, height, std::move(rows));
            return result;
        }
        // Only kCopyStale tries again; any other result ends the loop at once.
        if (result != platform::kCopyStale) break;
        result = platform::kCopyFailed; // still moving at the last attempt
    }
    // This is reached only when no rows were taken, so the mask falls on the frame already held.
    // ANDing again with a mask the frame already had leaves its words unchanged.
    if (pixelMask_ != kAllBits) AndAllPixels(pixelMask_);
    return result;
}

void FrameGrabber::TakeRows(std::int32_t width, std::int32_t height, platform::CapturedRows rows) {
    Frame view;
    view.width = width;
    view.height = height;
    view.top = rows.topRow;
    view.rowStep = rows.rowStep;
    view.readMask = rows.padByte ? kPadByteMask : kAllBits;
    view.owner = std::move(rows.owner);
    // The copy applies the pixel mask and the read mask in one AND. For example, pixel mask
    // 0xF8F8F8F8 with a pad byte gives 0x00F8F8F8.
    const std::uint32_t mask = pixelMask_ & view.readMask;
    // A copy is made only when there is a pixel mask; when every bit is kept, the captured rows
    // become the frame without copying.
    Frame copy = pixelMask_ != kAllBits ? OwnFrame(view.width, view.height, false) : Frame{};
    if (!copy.top) {
        frame_ = std::move(view);
        // Here the mask is written into the captured rows themselves.
        if (pixelMask_ != kAllBits) AndAllPixels(pixelMask_); // in place, when no copy could be made
        return;
    }
    // The mask is applied in one pass as the words are copied; the captured rows are let go at once.
    for (std::int32_t y = 0; y < view.height; ++y) {
        // The captured step may have either sign, while the copy is always bottom-up like every
        // OwnFrame frame.
        const std::uint32_t* from = view.top + y * view.rowStep;
        std::uint32_t* to = copy.top + y * copy.rowStep;
        for (std::int32_t x = 0; x < view.width; ++x)
            to[x] = from[x] & mask;
    }
    frame_ = std::move(copy);
}

bool FrameGrabber::InjectFrame(std::int32_t width, std::int32_t height,
                               const std::vector<std::uint32_t>& rowsTopDown) {
    // The pixel mask is not applied to injected rows.
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return false;
    if (rowsTopDown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    Frame frame = OwnFrame(width, height, false);
    if (!frame.top) return false;
    for (std::int32_t y = 0; y < height; ++y) {
        const auto from = rowsTopDown.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(from, from + width, frame.top + y * frame.rowStep);
    }
    frame_ = std::move(frame);
    return true;
}

std::uint32_t* FrameGrabber::PixelPtr(std::int32_t x, std::int32_t y) const {
    // Coordinates are not checked, so callers keep x within 0 to Width() - 1 and y within 0 to
    // Height() - 1, as ClampRect does for the rectangle readers.
    if (!HasFrame()) return nullptr;
    return frame_.top + y * frame_.rowStep + x;
}

std::uint32_t FrameGrabber::PixelAt(std::int32_t x, std::int32_t y) const {
    const std::uint32_t* pixel = PixelPtr(x, y);
    return pixel != nullptr ? *pixel & frame_.readMask : 0;
}

std::uint32_t* FrameGrabber::Bits() const {
    if (!HasFrame()) return nullptr;
    // With a negative step this is Row(height - 1), the row a bottom-up bitmap stores first.
    // SaveBmp's direct write takes it as the start of the whole block.
    return frame_.rowStep < 0 ? Row(frame_.height - 1) : frame_.top;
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
    // An inverted rectangle collapses to empty at its left or top edge: left 10 and right 5
    // becomes right 10, zero wide.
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
    // The capacity is given in bytes but compared in words, and with too little room nothing is
    // written. For example, 100 bytes hold 25 words, short of the 30 a 10 by 3 rectangle needs.
    if (capacityBytes / 4 < count) return -1;
    for (std::int32_t row = 0; row < h; ++row) {
        // Rows are packed w words apart without padding, top row first or, with bottomUp, bottom
        // row first.
        const std::int32_t y = bottomUp ? rect.bottom - 1 - row : rect.top + row;
        const std::uint32_t* from = PixelPtr(rect.left, y);
        std::uint32_t* to = buffer + static_cast<std::ptrdiff_t>(row) * w;
        for (std::int32_t x = 0; x < w; ++x)
            to[x] = from[x] & frame_.readMask;
    }
    return static_cast<int>(count);
}

std::uint32_t FrameGrabber::SumColumn(std::int32_t x, std::int32_t y, std::int32_t step,
                                      std::int32_t count) const {
    std::uint32_t sum = 0;
    // A 32-bit unsigned sum of masked words, taken every step rows from y, so it wraps modulo
    // 2^32.
    for (std::int32_t i = 0; i < count; ++i)
        sum += PixelAt(x, y + i * step);
    return sum;
}

int FrameGrabber::AndAllPixels(std::uint32_t mask) {
    if (!HasFrame()) return 0;
    for (std::int32_t y = 0; y < Height(); ++y) {
        std::uint32_t* row = Row(y);
        for (std::int32_t x = 0; x < Width(); ++x)
            row[x] &= mask;
    }
    return Width() * Height();
}

int FrameGrabber::CountAlphaPixels() const {
    // When the read mask drops the top byte, that byte is a pad byte rather than alpha, so no
    // pixel counts.
    if (!HasFrame() || (frame_.readMask >> 24) == 0) return 0;
    int count = 0;
    for (std::int32_t y = 0; y < Height(); ++y) {
        const std::uint32_t* row = Row(y);
        for (std::int32_t x = 0; x < Width(); ++x)
            count += (row[x] >> 24) != 0;
    }
    return count;
}

std::size_t FrameGrabber::PackRows24(std::vector<std::uint8_t>* out) const {
    out->clear();
    if (!HasFrame()) return 0;
    const std::size_t rowBytes = PaddedRow24(Width());
    out->assign(rowBytes * static_cast<std::size_t>(Height()), 0);
    for (std::int32_t stored = 0; stored < Height(); ++stored) {
        // Stored row 0 is the frame's bottom row, as a bitmap with positive height expects.
        const std::uint32_t* source = Row(Height() - 1 - stored);
        std::uint8_t* line = out->data() + static_cast<std::size_t>(stored) * rowBytes;
        for (std::int32_t x = 0; x < Width(); ++x) {
            // The low three bytes of each word are written in order. The top byte is dropped, and
            // the padding at each row's end stays 0 from assign.
            line[3 * x] = static_cast<std::uint8_t>(source[x]);
            line[3 * x + 1] = static_cast<std::uint8_t>(source[x] >> 8);
            line[3 * x + 2] = static_cast<std::uint8_t>(source[x] >> 16);
        }
    }
    return out->size();
}

int FrameGrabber::SaveBmp(const std::filesystem::path& path, int bitsPerPixel, std::string* error) const {
    if (!HasFrame()) return -1;
    const std::size_t pixelCount = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    std::vector<std::uint8_t> image;
    std::span<const std::byte> imageBytes;
    std::uint16_t bits = 32;
    // 24 packs three bytes per pixel, and any other value writes 32 bits.
    if (bitsPerPixel == 24) {
        PackRows24(&image);
        imageBytes = std::as_bytes(std::span(image));
        bits = 24;
    } else if (std::endian::native == std::endian::little && frame_.readMask == kAllBits &&
               frame_.rowStep == -static_cast<std::ptrdiff_t>(Width())) {
        // A bitmap of our own already is the file's rows: blue, green, red, alpha, bottom row first.
        imageBytes = std::as_bytes(std::span<const std::uint32_t>(Bits(), pixelCount));
    } else {
        // Rows the server wrote: bottom row first, and the pad byte written as the alpha 0 it reads as.
        image.resize(pixelCount * 4);
        std::uint8_t* at = image.data();
        for (std::int32_t stored = 0; stored < Height(); ++stored) {
            const std::uint32_t* source = Row(Height() - 1 - stored);
            for (std::int32_t x = 0; x < Width(); ++x, at += 4)
                PutU32(at, source[x] & frame_.readMask);
        }
        imageBytes = std::as_bytes(std::span(image));
    }
    // The file size field is 32 bits and includes the 54 header bytes, so a larger image is
    // refused with -2 before anything is written.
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
    PutU32(&header[18], static_cast<std::uint32_t>(Width()));
    PutU32(&header[22], static_cast<std::uint32_t>(Height())); // positive: rows bottom-up
    PutU16(&header[26], 1);
    PutU16(&header[28], bits);
    // Bytes 30 to 33, the compression field, stay 0 from the zeroed header, which marks the rows
    // as uncompressed. A 5 by 2 frame at 24 bits gives 32 image bytes and a file size of 86.
    PutU32(&header[34], imageSize);

    const std::array<std::span<const std::byte>, 2> pieces{std::as_bytes(std::span(header)), imageBytes};
    std::string reason;
    // The header and the pixels go out as two pieces of one atomic write. On failure, error gets
    // the reason WriteFileAtomically gave.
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
            const std::uint32_t word = *pixel & frame_.readMask;
            sums[0] += word & 0xFFu;
            sums[1] += (word >> 8) & 0xFFu;
            sums[2] += (word >> 16) & 0xFFu;
            sums[3] += word >> 24;
        }
    }
    return (rect.right - rect.left) * (rect.bottom - rect.top);
}

std::uint32_t FrameGrabber::AverageColor(Rect rect) const {
    std::uint64_t sums[4];
    const int count = SumRect(rect, sums);
    if (count == 0) return 0;
    const auto n = static_cast<std::uint64_t>(count);
    // Each byte is averaged on its own with truncation: words 0x000000FF and 0 average to
    // 0x0000007F, and an empty rectangle gives 0.
    return static_cast<std::uint32_t>((sums[3] / n) << 24 | (sums[2] / n) << 16 | (sums[1] / n) << 8 |
                                      sums[0] / n);
}
