/*
 * Finds the first byte below 0x20 that is not a tab. With AVX2 it looks at 32 bytes per step, then
 * at 16 bytes per step on x86-64, then at single bytes for whatever remains. Each stage starts
 * where the previous one stopped.
 */
#include "model/line_scan.h"

#include "model/cpu_features.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool EndsLine(unsigned char c) {
    return c < 0x20 && c != '\t';
}

#if defined(__x86_64__)
// Bit i set where byte i of the 16 ends a line.
inline int LineEndMask(__m128i x) {
    // Unsigned min with 0x1F equals the byte itself only for bytes 0x00 to 0x1F.
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x1F)), x);
    const __m128i tab = _mm_cmpeq_epi8(x, _mm_set1_epi8('\t'));
    // Tab bytes are taken out of the control-byte lanes.
    return _mm_movemask_epi8(_mm_andnot_si128(tab, control));
}

__attribute__((target("avx2"))) std::size_t FindLineEndAvx2(const unsigned char* text, std::size_t length) {
    std::size_t at = 0;
    for (; length - at >= 32; at += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i control = _mm256_cmpeq_epi8(_mm256_min_epu8(x, _mm256_set1_epi8(0x1F)), x);
        const __m256i tab = _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\t'));
        const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(tab, control)));
        // The lowest set bit of the mask is the first matching byte of this block.
        if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
    }
    // With no match, this is where fewer than 32 bytes remain.
    return at;
}

#endif

} // namespace

std::size_t FindLineEnd(const char* text, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = 0;
#if defined(__x86_64__)
    if (length >= 32 && HasAvx2()) {
        at = FindLineEndAvx2(bytes, length);
        // The returned position is either a line end or the start of the short tail, so the byte
        // is checked. For 70 bytes with no match, at is 64 and the later loops go on from there.
        if (at < length && EndsLine(bytes[at])) return at;
    }
    // at never exceeds length, so length - at cannot wrap.
    for (; length - at >= 16; at += 16) {
        const int mask = LineEndMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
        if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    // This loop covers the tail of fewer than 16 bytes, or the whole text on other targets.
    for (; at < length; ++at)
        if (EndsLine(bytes[at])) return at;
    return length;
}
