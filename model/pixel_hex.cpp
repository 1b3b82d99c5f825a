#include "model/pixel_hex.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The two digits of every byte value, first digit in the low byte (the order they have in memory).
constexpr std::array<std::uint16_t, 256> MakePairs() {
    std::array<std::uint16_t, 256> pairs{};
    constexpr const char* digits = "0123456789abcdef";
    for (int i = 0; i < 256; ++i)
        pairs[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(digits[i >> 4]) |
                                              static_cast<unsigned char>(digits[i & 15]) << 8);
    return pairs;
}
constexpr std::array<std::uint16_t, 256> kPairs = MakePairs();

// Value of a hexadecimal digit, -1 for every other byte.
constexpr std::array<std::int8_t, 256> MakeNibbles() {
    std::array<std::int8_t, 256> nibbles{};
    for (int i = 0; i < 256; ++i)
        nibbles[i] = -1;
    for (int i = 0; i < 10; ++i)
        nibbles['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        nibbles['a' + i] = static_cast<std::int8_t>(10 + i);
        nibbles['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return nibbles;
}
constexpr std::array<std::int8_t, 256> kNibbles = MakeNibbles();

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Per byte of x (every byte below 0x80): high bit set where the byte is at least `low`.
constexpr std::uint64_t AtLeast(std::uint64_t x, unsigned low) {
    return ((x | kHigh) - kOnes * low) & kHigh;
}
// Per byte of x (every byte below 0x80): high bit set where the byte is at most `high`.
constexpr std::uint64_t AtMost(std::uint64_t x, unsigned high) {
    return ((kOnes * (high | 0x80)) - x) & kHigh;
}

// Eight digit characters (the first in the low byte) to one pixel word; false when any is not a digit.
inline bool DecodeWord(std::uint64_t x, std::uint32_t& word) {
    if (x & kHigh) return false;
    const std::uint64_t digit = AtLeast(x, '0') & AtMost(x, '9');
    const std::uint64_t folded = x | (kOnes * 0x20); // upper-case letters to lower case
    const std::uint64_t letter = AtLeast(folded, 'a') & AtMost(folded, 'f');
    if ((digit | letter) != kHigh) return false;
    // '0'..'9' keep their low four bits; letters have bit 6 set and low bits 1..6, plus 9 gives 10..15.
    const std::uint64_t nibbles = (x & (kOnes * 0x0F)) + ((x >> 6) & kOnes) * 9;
    // Pairs of nibbles to bytes (first digit high), then the four bytes side by side.
    std::uint64_t bytes = ((nibbles & 0x00FF00FF00FF00FFull) << 4) | ((nibbles >> 8) & 0x00FF00FF00FF00FFull);
    bytes = (bytes | (bytes >> 8)) & 0x0000FFFF0000FFFFull;
    bytes = (bytes | (bytes >> 16)) & 0xFFFFFFFFull;
    word = static_cast<std::uint32_t>(bytes);
    return true;
}

#if defined(__SSE2__)
// Sixteen digit characters to two pixel words at `output`; false when any is not a digit.
inline bool DecodeTwoWords(const unsigned char* text, std::uint32_t* output) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    // Signed compares: bytes of 0x80 and above are negative and fall outside both ranges.
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(folded, _mm_set1_epi8('f' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) return false;
    const __m128i nibbles =
        _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
    // Each 16-bit lane holds a pair, first digit in its low byte: the byte value is low << 4 | high.
    const __m128i bytes = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(nibbles, 4), _mm_set1_epi16(0xF0)),
                                       _mm_srli_epi16(nibbles, 8));
    const __m128i packed = _mm_packus_epi16(bytes, bytes);
    const auto words = static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed));
    std::memcpy(output, &words, 8);
    return true;
}
#endif

} // namespace

char* EncodePixelHex(const std::uint32_t* pixels, int count, char* output) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t w = pixels[i];
        if constexpr (kLittleEndian) {
            const std::uint64_t text = static_cast<std::uint64_t>(kPairs[w & 0xFF]) |
                                       static_cast<std::uint64_t>(kPairs[(w >> 8) & 0xFF]) << 16 |
                                       static_cast<std::uint64_t>(kPairs[(w >> 16) & 0xFF]) << 32 |
                                       static_cast<std::uint64_t>(kPairs[w >> 24]) << 48;
            std::memcpy(output, &text, 8);
            output += 8;
        } else {
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint16_t pair = kPairs[(w >> shift) & 0xFF];
                *output++ = static_cast<char>(pair & 0xFF);
                *output++ = static_cast<char>(pair >> 8);
            }
        }
    }
    return output;
}

void DecodePixelHex(std::uint32_t* pixels, std::int64_t first, std::int64_t count, const char* text) {
    if (count <= 0) return;
    // Never look beyond the terminating zero, nor further than the pairs wanted.
    const auto available = static_cast<std::int64_t>(strnlen(text, static_cast<std::size_t>(2 * count)));
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = at + available;
    std::int64_t byte = first;
    if constexpr (kLittleEndian) {
        if (byte % 4 == 0) {
#if defined(__SSE2__)
            while (end - at >= 16 && DecodeTwoWords(at, pixels + byte / 4)) {
                byte += 8;
                at += 16;
            }
#endif
            std::uint32_t word;
            std::uint64_t chunk;
            while (end - at >= 8 && (std::memcpy(&chunk, at, 8), DecodeWord(chunk, word))) {
                pixels[byte / 4] = word;
                byte += 4;
                at += 8;
            }
        }
    }
    for (; end - at >= 2; at += 2, ++byte) {
        const int high = kNibbles[at[0]];
        const int low = kNibbles[at[1]];
        if (high < 0 || low < 0) return;
        const int shift = static_cast<int>(byte % 4) * 8;
        std::uint32_t& word = pixels[byte / 4];
        word = (word & ~(0xFFu << shift)) | static_cast<std::uint32_t>(high << 4 | low) << shift;
    }
}
