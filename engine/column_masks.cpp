/*
 * Builds ink column masks either from a loose pixel buffer or from a rectangle of a FrameGrabber
 * frame. Both zero the whole array, padding included, before setting bits. GlyphColumnMasks does
 * so only after its size checks pass. Bit k of column x is set where the pixel k rows above the
 * bottom is ink.
 */
#include "engine/column_masks.h"

#include "engine/frame_grabber.h"

int PixelsToColumnMasks(const std::uint32_t* pixels, std::size_t pixelCount, std::int32_t width,
                        std::int32_t height, std::uint32_t color, std::int32_t radius, ColumnMasks& masks) {
    masks.fill(0);
    if (pixels == nullptr || width < 1 || height < 1) return kMaskColumns;
    const std::int64_t columns = width < kMaskColumns ? width : kMaskColumns;
    const std::int64_t stride = width;
    // Only rows the buffer holds are visited, however tall the rectangle claims to be.
    const std::int64_t heldRows = static_cast<std::int64_t>(pixelCount) / stride + 1;
    const std::int64_t rows = height < heldRows ? height : heldRows;
    for (std::int64_t y = 0; y < rows; ++y) {
        const std::int64_t rowStart = y * stride;
        const std::int64_t rest = static_cast<std::int64_t>(pixelCount) - rowStart;
        const std::int64_t count = columns < rest ? columns : rest;
        // At height 40 the top row (y 0) sets bit 7 and the bottom row sets bit 0, and row y 7
        // also sets bit 0.
        const std::uint32_t bit = 1u << ((height - 1 - y) % kMaskRows);
        const std::uint32_t* row = pixels + rowStart;
        for (std::int64_t x = 0; x < count; ++x) {
            if (IsInk(row[x], color, radius)) masks[x] |= bit;
        }
    }
    return kMaskColumns;
}

int GlyphColumnMasks(const FrameGrabber& grabber, Rect rect, std::uint32_t color, std::int32_t radius,
                     ColumnMasks& masks) {
    grabber.ClampRect(rect);
    const std::int32_t width = rect.right - rect.left;
    const std::int32_t height = rect.bottom - rect.top;
    // Both size checks come before the fill, so a refused rectangle leaves the masks untouched.
    if (height > kMaskRows) return -1;
    if (width > kMaskColumns) return -2;
    masks.fill(0);
    if (width == 0) return 0;
    // Bit k is the row k rows above the bottom; each frame row is read left to right.
    const std::uint32_t readMask = grabber.ReadMask();
    for (std::int32_t k = 0; k < height; ++k) {
        const std::uint32_t* row = grabber.PixelPtr(rect.left, rect.bottom - 1 - k);
        const std::uint32_t bit = 1u << k;
        for (std::int32_t x = 0; x < width; ++x) {
            if (IsInk(row[x] & readMask, color, radius)) masks[x] |= bit;
        }
    }
    return width;
}
