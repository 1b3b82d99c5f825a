#include "engine/ink_rows.h"

#include <algorithm>

#include "engine/column_masks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 is chosen at run time, so only the functions marked for it may use it.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PELMARITE_AVX2 __attribute__((target("avx2")))
#endif

namespace {

// The ink tests, one pixel at a time, four with SSE2 and eight with AVX2. Radius 0 asks for the very same
// pixel word (as the read mask leaves it). Otherwise ColorMatch: its truncated distance d satisfies d <= r
// exactly when the squared distance is below (r + 1)^2, and d >= r exactly when it is at least r^2.
struct SameWord {
    std::uint32_t color;
    std::uint32_t readMask;
    SameWord(std::uint32_t c, std::uint32_t m) : color(c), readMask(m) {}
    bool operator()(std::uint32_t pixel) const { return (pixel & readMask) == color; }
#if defined(__SSE2__)
    __m128i Four(__m128i pixels) const {
        return _mm_cmpeq_epi32(_mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(readMask))),
                               _mm_set1_epi32(static_cast<int>(color)));
    }
#endif
#if defined(PELMARITE_AVX2)
    PELMARITE_AVX2 __m256i Eight(__m256i pixels) const {
        return _mm256_cmpeq_epi32(_mm256_and_si256(pixels, _mm256_set1_epi32(static_cast<int>(readMask))),
                                  _mm256_set1_epi32(static_cast<int>(color)));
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
#if defined(PELMARITE_AVX2)
    PELMARITE_AVX2 __m256i Squared(__m256i pixels) const {
        const __m256i blueRed = _mm256_and_si256(pixels, _mm256_set1_epi32(0x00FF00FF));
        const __m256i greenAlone = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), _mm256_set1_epi32(0xFF));
        const __m256i blueRedDelta = _mm256_sub_epi16(blueRed, _mm256_set1_epi32(red << 16 | blue));
        const __m256i greenDelta = _mm256_sub_epi16(greenAlone, _mm256_set1_epi32(green));
        return _mm256_add_epi32(_mm256_madd_epi16(blueRedDelta, blueRedDelta),
                                _mm256_madd_epi16(greenDelta, greenDelta));
    }
#endif
};

struct WithinDistance : ColorDistanceBound {
    using ColorDistanceBound::ColorDistanceBound;
    bool operator()(std::uint32_t pixel) const { return Squared(pixel) < bound; }
#if defined(__SSE2__)
    __m128i Four(__m128i pixels) const {
        return _mm_cmplt_epi32(Squared(pixels), _mm_set1_epi32(bound));
    }
#endif
#if defined(PELMARITE_AVX2)
    PELMARITE_AVX2 __m256i Eight(__m256i pixels) const {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(bound), Squared(pixels));
    }
#endif
};

struct BeyondDistance : ColorDistanceBound {
    using ColorDistanceBound::ColorDistanceBound;
    bool operator()(std::uint32_t pixel) const { return Squared(pixel) >= bound; }
#if defined(__SSE2__)
    // bound is at least 0, so bound - 1 cannot wrap.
    __m128i Four(__m128i pixels) const {
        return _mm_cmpgt_epi32(Squared(pixels), _mm_set1_epi32(bound - 1));
    }
#endif
#if defined(PELMARITE_AVX2)
    PELMARITE_AVX2 __m256i Eight(__m256i pixels) const {
        return _mm256_cmpgt_epi32(Squared(pixels), _mm256_set1_epi32(bound - 1));
    }
#endif
};

// Where a row holds ink: bit ORed into mask[x] to mask[count - 1], four pixels a step where SSE2 is there
// and `Sse2` asks for it, then one at a time.
template <bool Sse2, class IsInk>
inline void MarkRowFrom(std::int64_t x, const std::uint32_t* row, std::int64_t count, std::uint32_t bit,
                        std::uint32_t* mask, const IsInk& isInk) {
#if defined(__SSE2__)
    if constexpr (Sse2) {
        const __m128i bits = _mm_set1_epi32(static_cast<int>(bit));
        for (; x + 4 <= count; x += 4) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i* at = reinterpret_cast<__m128i*>(mask + x);
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), _mm_and_si128(isInk.Four(pixels), bits)));
        }
    }
#endif
    for (; x < count; ++x)
        mask[x] |= isInk(row[x]) ? bit : 0u;
}

struct Rows {
    const std::uint32_t* first;
    std::ptrdiff_t rowStep;
    std::int64_t rows, count, topBit;
    std::uint32_t* mask;

    const std::uint32_t* Row(std::int64_t r) const { return first + r * rowStep; }
    std::uint32_t Bit(std::int64_t r) const { return 1u << ((topBit - r) % kMaskRows); }
};

template <bool Sse2, class IsInk> void MarkRows(const Rows& rows, const IsInk& isInk) {
    for (std::int64_t r = 0; r < rows.rows; ++r)
        MarkRowFrom<Sse2>(0, rows.Row(r), rows.count, rows.Bit(r), rows.mask, isInk);
}

template <bool Sse2>
void MarkRowsFor(const Rows& rows, std::uint32_t color, std::int32_t radius, std::uint32_t readMask) {
    if (radius == 0)
        MarkRows<Sse2>(rows, SameWord(color, readMask));
    else if (radius > 0)
        MarkRows<Sse2>(rows, WithinDistance(color, radius));
    else
        MarkRows<Sse2>(rows, BeyondDistance(color, radius));
}

#if defined(PELMARITE_AVX2)
// Eight pixels a step, the rest of each row as without AVX2.
template <class IsInk> PELMARITE_AVX2 void MarkRowsAvx2(const Rows& rows, const IsInk& isInk) {
    for (std::int64_t r = 0; r < rows.rows; ++r) {
        const std::uint32_t* row = rows.Row(r);
        const std::uint32_t bit = rows.Bit(r);
        const __m256i bits = _mm256_set1_epi32(static_cast<int>(bit));
        std::int64_t x = 0;
        for (; x + 8 <= rows.count; x += 8) {
            const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
            __m256i* at = reinterpret_cast<__m256i*>(rows.mask + x);
            const __m256i ink = _mm256_and_si256(isInk.Eight(pixels), bits);
            _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), ink));
        }
        MarkRowFrom<true>(x, row, rows.count, bit, rows.mask, isInk);
    }
}

PELMARITE_AVX2 void MarkRowsAvx2For(const Rows& rows, std::uint32_t color, std::int32_t radius,
                                    std::uint32_t readMask) {
    if (radius == 0)
        MarkRowsAvx2(rows, SameWord(color, readMask));
    else if (radius > 0)
        MarkRowsAvx2(rows, WithinDistance(color, radius));
    else
        MarkRowsAvx2(rows, BeyondDistance(color, radius));
}
#endif

InkVectors Usable(InkVectors vectors) {
    if (vectors == InkVectors::Avx2 && !CanMarkInkWith(InkVectors::Avx2)) vectors = InkVectors::Sse2;
    if (vectors == InkVectors::Sse2 && !CanMarkInkWith(InkVectors::Sse2)) vectors = InkVectors::None;
    return vectors;
}

} // namespace

bool CanMarkInkWith(InkVectors vectors) {
    switch (vectors) {
    case InkVectors::None:
        return true;
    case InkVectors::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case InkVectors::Avx2:
#if defined(PELMARITE_AVX2)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

void MarkInkRows(const std::uint32_t* first, std::ptrdiff_t rowStep, std::int64_t rows, std::int64_t count,
                 std::int64_t topBit, std::uint32_t color, std::int32_t radius, std::uint32_t* mask,
                 std::uint32_t readMask) {
    static const InkVectors widest = Usable(InkVectors::Avx2);
    MarkInkRowsWith(widest, first, rowStep, rows, count, topBit, color, radius, mask, readMask);
}

void MarkInkRowsWith(InkVectors vectors, const std::uint32_t* first, std::ptrdiff_t rowStep,
                     std::int64_t rows, std::int64_t count, std::int64_t topBit, std::uint32_t color,
                     std::int32_t radius, std::uint32_t* mask, std::uint32_t readMask) {
    const Rows block{first, rowStep, rows, count, topBit, mask};
    switch (Usable(vectors)) {
#if defined(PELMARITE_AVX2)
    case InkVectors::Avx2:
        return MarkRowsAvx2For(block, color, radius, readMask);
#endif
    case InkVectors::None:
        return MarkRowsFor<false>(block, color, radius, readMask);
    default:
        return MarkRowsFor<true>(block, color, radius, readMask);
    }
}
