#include "model/pixel_hex.h"

#include "model/cpu_features.h"
#include "model/field_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PELMARITE_X86 1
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

#if PELMARITE_X86
// The text of 16 pixel bytes: two digits per byte, the high one first.
inline void EncodeSixteenBytes(__m128i bytes, char* output) {
    const __m128i low = _mm_and_si128(bytes, _mm_set1_epi8(0x0F));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
    // A nibble n becomes '0' + n, and 'a' + n - 10 above 9.
    const auto digits = [](__m128i n) {
        return _mm_add_epi8(
            _mm_add_epi8(n, _mm_set1_epi8('0')),
            _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10)));
    };
    const __m128i h = digits(high), l = digits(low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output), _mm_unpacklo_epi8(h, l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + 16), _mm_unpackhi_epi8(h, l));
}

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
    _mm_storel_epi64(reinterpret_cast<__m128i*>(output), packed);
    return true;
}

// The same 32 characters at a time where the processor has AVX2: a full table map's images are most of its
// text, so both directions are worth the wider registers.
__attribute__((target("avx2"))) std::int64_t DecodeWordsAvx2(const unsigned char* text, std::int64_t length,
                                                             std::uint32_t* output) {
    std::int64_t done = 0;
    for (; length - done >= 32; done += 32, output += 4) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + done));
        const __m256i digit = _mm256_and_si256(_mm256_cmpgt_epi8(x, _mm256_set1_epi8('0' - 1)),
                                               _mm256_cmpgt_epi8(_mm256_set1_epi8('9' + 1), x));
        const __m256i folded = _mm256_or_si256(x, _mm256_set1_epi8(0x20));
        const __m256i letter = _mm256_and_si256(_mm256_cmpgt_epi8(folded, _mm256_set1_epi8('a' - 1)),
                                                _mm256_cmpgt_epi8(_mm256_set1_epi8('f' + 1), folded));
        if (_mm256_movemask_epi8(_mm256_or_si256(digit, letter)) != -1) break;
        const __m256i nibbles = _mm256_add_epi8(_mm256_and_si256(x, _mm256_set1_epi8(0x0F)),
                                                _mm256_and_si256(letter, _mm256_set1_epi8(9)));
        const __m256i bytes =
            _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(nibbles, 4), _mm256_set1_epi16(0xF0)),
                            _mm256_srli_epi16(nibbles, 8));
        // Packing works within each 128-bit half: the eight bytes of each half sit in its low 64 bits.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(bytes, bytes), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output), _mm256_castsi256_si128(packed));
    }
    return done;
}

// A nibble n in each byte becomes '0' + n, and 'a' + n - 10 above 9.
__attribute__((target("avx2"))) inline __m256i HexDigitsAvx2(__m256i n) {
    return _mm256_add_epi8(
        _mm256_add_epi8(n, _mm256_set1_epi8('0')),
        _mm256_and_si256(_mm256_cmpgt_epi8(n, _mm256_set1_epi8(9)), _mm256_set1_epi8('a' - '0' - 10)));
}

__attribute__((target("avx2"))) int EncodeWordsAvx2(const std::uint32_t* pixels, int count, char* output) {
    int done = 0;
    for (; count - done >= 8; done += 8, output += 64) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + done));
        const __m256i low = _mm256_and_si256(bytes, _mm256_set1_epi8(0x0F));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
        const __m256i h = HexDigitsAvx2(high), l = HexDigitsAvx2(low);
        // Interleaving works within each 128-bit half: bytes 0-7 and 16-23, then 8-15 and 24-31.
        const __m256i first = _mm256_unpacklo_epi8(h, l), second = _mm256_unpackhi_epi8(h, l);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(output),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(output + 32),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    return done;
}

#endif

} // namespace

char* EncodePixelHex(const std::uint32_t* pixels, int count, char* output) {
    int i = 0;
    if constexpr (kLittleEndian) {
#if PELMARITE_X86
        if (HasAvx2()) {
            i = EncodeWordsAvx2(pixels, count, output);
            output += 8 * i;
        }
        for (; count - i >= 4; i += 4, output += 32)
            EncodeSixteenBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), output);
#endif
    }
    for (; i < count; ++i) {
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

std::int64_t DecodePixelHexRun(std::uint32_t* pixels, std::int64_t first, std::int64_t count,
                               const char* text, const char* limit) {
    if (count <= 0 || limit <= text) return 0;
    const unsigned char* const start = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* at = start;
    const unsigned char* const end = at + std::min<std::int64_t>(2 * count, limit - text);
    std::int64_t byte = first;
    if constexpr (kLittleEndian) {
        if (byte % 4 == 0) {
#if PELMARITE_X86
            if (HasAvx2()) {
                const std::int64_t done = DecodeWordsAvx2(at, end - at, pixels + byte / 4);
                at += done;
                byte += done / 2;
            }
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
        const int high = HexNibble(at[0]);
        const int low = HexNibble(at[1]);
        if (high < 0 || low < 0) break;
        const int shift = static_cast<int>(byte % 4) * 8;
        std::uint32_t& word = pixels[byte / 4];
        word = (word & ~(0xFFu << shift)) | static_cast<std::uint32_t>(high << 4 | low) << shift;
    }
    return (at - start) / 2;
}

std::int64_t DecodePixelHex(std::uint32_t* pixels, std::int64_t first, std::int64_t count, const char* text) {
    if (count <= 0) return 0;
    // Never look beyond the terminating zero, nor further than the pairs wanted.
    const auto available = static_cast<std::int64_t>(strnlen(text, static_cast<std::size_t>(2 * count)));
    return DecodePixelHexRun(pixels, first, count, text, text + available);
}
