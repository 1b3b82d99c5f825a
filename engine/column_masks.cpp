#include "engine/column_masks.h"

#include <algorithm>

#include "engine/frame_grabber.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The ink tests of text regions, one pixel at a time and, where SSE2 is there, four at a time. Radius 0 asks
// for the very same pixel word. Otherwise ColorMatch: its truncated distance d satisfies d <= r exactly when
// the squared distance is below (r + 1)^2, and d >= r exactly when it is at least r^2.
struct SameWord {
    std::uint32_t color;
    explicit SameWord(std::uint32_t c) : color(c) {}
    bool operator()(std::uint32_t pixel) const { return pixel == color; }
#if defined(__SSE2__)
    __m128i Four(__m128i pixels) const {
        return _mm_cmpeq_epi32(pixels, _mm_set1_epi32(static_cast<int>(color)));
    }
#endif
};

struct ColorDistanceBound {
    std::int32_t blue, green, red;
    std::int32_t bound;

    ColorDistanceBound(std::uint32_t color, std::int32_t radius)
        : blue(static_cast<std::int32_t>(color & 0xFFu)),
          green(static_cast<std::int32_t>(color >> 8 & 0xFFu)),
          red(static_cast<std::int32_t>(color >> 16 & 0xFFu)) {
        // No squared distance exceeds 3 * 255^2, so larger bounds are cut to one above it.
        constexpr std::int64_t kBeyond = 3 * 255 * 255 + 1;
        const std::int64_t r = radius < 0 ? -static_cast<std::int64_t>(radius) : radius;
        bound = static_cast<std::int32_t>(std::min(radius < 0 ? r * r : (r + 1) * (r + 1), kBeyond));
    }
    std::int32_t Squared(std::uint32_t pixel) const {
        const std::int32_t b = static_cast<std::int32_t>(pixel & 0xFFu) - blue;
        const std::int32_t g = static_cast<std::int32_t>(pixel >> 8 & 0xFFu) - green;
        const std::int32_t r = static_cast<std::int32_t>(pixel >> 16 & 0xFFu) - red;
        return b * b + g * g + r * r;
    }
#if defined(__SSE2__)
    // The squared distances of four pixels. Blue and red stay in place as the two 16-bit halves of each
    // pixel word, green moves down on its own, and one multiply-add of each with itself squares the
    // differences and sums each pixel's pair.
    __m128i Squared(__m128i pixels) const {
        const __m128i low = _mm_set1_epi32(0x000000FF);
        const __m128i blueRed = _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF));
        const __m128i greenAlone = _mm_and_si128(_mm_srli_epi32(pixels, 8), low);
        const __m128i blueRedDelta = _mm_sub_epi16(blueRed, _mm_set1_epi32(red << 16 | blue));
        const __m128i greenDelta = _mm_sub_epi16(greenAlone, _mm_set1_epi32(green));
        return _mm_add_epi32(_mm_madd_epi16(blueRedDelta, blueRedDelta),
                             _mm_madd_epi16(greenDelta, greenDelta));
    }
#endif
};

struct WithinDistance : ColorDistanceBound {
    using ColorDistanceBound::ColorDistanceBound;
    bool operator()(std::uint32_t pixel) const { return Squared(pixel) < bound; }
#if defined(__SSE2__)
    __m128i Four(__m128i pixels) const { return _mm_cmplt_epi32(Squared(pixels), _mm_set1_epi32(bound)); }
#endif
};

struct BeyondDistance : ColorDistanceBound {
    using ColorDistanceBound::ColorDistanceBound;
    bool operator()(std::uint32_t pixel) const { return Squared(pixel) >= bound; }
#if defined(__SSE2__)
    // bound is at least 0, so bound - 1 cannot wrap.
    __m128i Four(__m128i pixels) const { return _mm_cmpgt_epi32(Squared(pixels), _mm_set1_epi32(bound - 1)); }
#endif
};

template <class IsInk>
void MarkInk(const std::uint32_t* first, std::ptrdiff_t rowStep, std::int64_t rows, std::int64_t count,
             std::int64_t topBit, std::uint32_t* mask, IsInk isInk) {
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::uint32_t* row = first + r * rowStep;
        const std::uint32_t bit = 1u << ((topBit - r) % kMaskRows);
        std::int64_t x = 0;
#if defined(__SSE2__)
        const __m128i bits = _mm_set1_epi32(static_cast<int>(bit));
        for (; x + 4 <= count; x += 4) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i* at = reinterpret_cast<__m128i*>(mask + x);
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), _mm_and_si128(isInk.Four(pixels), bits)));
        }
#endif
        for (; x < count; ++x) mask[x] |= isInk(row[x]) ? bit : 0u;
    }
}

}  // namespace

void MarkInkRows(const std::uint32_t* first, std::ptrdiff_t rowStep, std::int64_t rows, std::int64_t count,
                 std::int64_t topBit, std::uint32_t color, std::int32_t radius, std::uint32_t* mask) {
    if (radius == 0)
        MarkInk(first, rowStep, rows, count, topBit, mask, SameWord(color));
    else if (radius > 0)
        MarkInk(first, rowStep, rows, count, topBit, mask, WithinDistance(color, radius));
    else
        MarkInk(first, rowStep, rows, count, topBit, mask, BeyondDistance(color, radius));
}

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
    if (height > kMaskRows) return -1;
    if (width > kMaskColumns) return -2;
    masks.fill(0);
    if (width == 0) return 0;
    // Bit k is the row k rows above the bottom; each frame row is read left to right.
    for (std::int32_t k = 0; k < height; ++k) {
        const std::uint32_t* row = grabber.PixelPtr(rect.left, rect.bottom - 1 - k);
        const std::uint32_t bit = 1u << k;
        for (std::int32_t x = 0; x < width; ++x) {
            if (IsInk(row[x], color, radius)) masks[x] |= bit;
        }
    }
    return width;
}
