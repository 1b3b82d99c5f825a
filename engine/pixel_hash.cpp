#include "engine/pixel_hash.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::int64_t kStoredPixels = kImageMaxPixels;
constexpr int kMaxPoints = 255;

// Every kind reduces a sequence of sample words: a sampler shows each word to a visitor and returns the
// number of samples. No kind depends on the order of the words, and a zero word changes no sum, so a
// sampler may count zero words without showing them.

// The pixel a point samples is the word at index width * y + x, as the bot computes it: a point past the
// width reads a pixel of a later row, a negative x one of an earlier row. Returns -1 for an index outside the
// width * height pixels (those samples read as 0).
std::int64_t SampleIndex(std::int64_t width, std::int64_t height, PointRecord point) {
    if (width < 1 || height < 1) return -1;
    const std::int64_t index = width * point.y + point.x;
    return index >= 0 && index < width * height ? index : -1;
}

// The samples of an image record. A sample outside the image's pixels, or past its 8192 stored words,
// reads as 0.
template <class Visit>
std::uint64_t ForEachSample(const ImageRecord& image, const PointList& points, Visit&& visit) {
    const std::int64_t width = image.width;
    const std::int64_t height = image.height;
    const int count = points.Count();
    const int listed = count < 0 ? 0 : count > kMaxPoints ? kMaxPoints : count;
    if (listed == 0) {
        if (width < 1 || height < 1) return 0;
        const std::int64_t all = width * height;
        // Words past the stored pixels read as 0, which adds nothing to any kind; only the count grows.
        const std::int64_t stored = all < kStoredPixels ? all : kStoredPixels;
        for (std::int64_t i = 0; i < stored; ++i)
            visit(image.pixels[i]);
        return static_cast<std::uint64_t>(all);
    }
    for (int i = 1; i <= listed; ++i) {
        const PointRecord point = points.Get(i);
        const std::int64_t index = SampleIndex(width, height, point);
        visit(index >= 0 && index < kStoredPixels ? image.pixels[index] : 0u);
    }
    return static_cast<std::uint64_t>(listed);
}

// The samples of a pixel block: only held pixels are read.
template <class Visit>
std::uint64_t ForEachSample(const PixelBlock& block, const PointList& points, Visit&& visit) {
    const int count = points.Count();
    const int listed = count < 0 ? 0 : count > kMaxPoints ? kMaxPoints : count;
    const bool held = block.origin != nullptr;
    if (listed == 0) {
        if (block.width < 1 || block.height < 1) return 0;
        if (held) {
            const std::int64_t columns = block.right - block.left;
            for (std::int64_t y = 0; y < block.bottom - block.top; ++y) {
                const std::uint32_t* row = block.origin + y * block.stride;
                for (std::int64_t x = 0; x < columns; ++x)
                    visit(row[x] & block.readMask);
            }
        }
        return static_cast<std::uint64_t>(block.width * block.height);
    }
    for (int i = 1; i <= listed; ++i) {
        const PointRecord point = points.Get(i);
        std::uint32_t word = 0;
        const std::int64_t index = SampleIndex(block.width, block.height, point);
        if (held && index >= 0) {
            const std::int64_t x = index % block.width;
            const std::int64_t y = index / block.width;
            if (x >= block.left && x < block.right && y >= block.top && y < block.bottom)
                word = block.origin[(y - block.top) * block.stride + (x - block.left)] & block.readMask;
        }
        visit(word);
    }
    return static_cast<std::uint64_t>(listed);
}

// Each byte sum divided by the count (truncating), packed like a pixel word; 0 without samples.
std::uint32_t ByteAverages(const std::uint32_t sums[4], std::uint64_t count) {
    if (count == 0) return 0;
    std::uint32_t value = 0;
    for (int b = 0; b < 4; ++b)
        value |= static_cast<std::uint32_t>(sums[b] / count) << (8 * b);
    return value;
}

template <class Samples> std::uint32_t Gas32Of(const Samples& samples, const PointList& points) {
    std::uint32_t blue = 0, green = 0, red = 0;
    ForEachSample(samples, points, [&](std::uint32_t word) {
        blue += word & 0xFFu;
        green += (word >> 8) & 0xFFu;
        red += (word >> 16) & 0xFFu;
    });
    return GasMix(blue, green, red);
}

template <class Samples> std::uint32_t Sum32Of(const Samples& samples, const PointList& points) {
    std::uint32_t sum = 0;
    ForEachSample(samples, points, [&](std::uint32_t word) { sum += word; });
    return sum;
}

template <class Samples> std::uint32_t Xor32Of(const Samples& samples, const PointList& points) {
    std::uint32_t bits = 0;
    ForEachSample(samples, points, [&](std::uint32_t word) { bits ^= word; });
    return bits;
}

template <class Samples> std::uint32_t Avg32Of(const Samples& samples, const PointList& points) {
    // At most 8192 words are read, so no byte sum can pass 32 bits; only the count may be larger.
    std::uint32_t blue = 0, green = 0, red = 0, alpha = 0;
    const std::uint64_t count = ForEachSample(samples, points, [&](std::uint32_t word) {
        blue += word & 0xFFu;
        green += (word >> 8) & 0xFFu;
        red += (word >> 16) & 0xFFu;
        alpha += word >> 24;
    });
    const std::uint32_t sums[4] = {blue, green, red, alpha};
    return ByteAverages(sums, count);
}

template <class Samples>
std::uint32_t HashOf(const Samples& samples, const PointList& points, HashKind kind) {
    switch (kind) {
    case HashKind::Sum32:
        return Sum32Of(samples, points);
    case HashKind::Xor32:
        return Xor32Of(samples, points);
    case HashKind::Avg32:
        return Avg32Of(samples, points);
    case HashKind::Gas32:
        break;
    }
    return Gas32Of(samples, points);
}

// Moves the set bits of `word` to the middle of the word: the lowest lands on bit (31 - (hi - lo)) / 2.
std::uint32_t CentreBits(std::uint32_t word) {
    const int hi = HighestSetBit(word);
    const int lo = LowestSetBit(word);
    const int target = (lo - hi + 31) / 2;
    if (lo < target) return word << (target - lo);
    if (lo > target) return word >> (lo - target);
    return word;
}

} // namespace

HashKind HashKindFromName(const char* name) {
    if (name == nullptr) return HashKind::Gas32;
    if (std::strcmp(name, "sum32") == 0) return HashKind::Sum32;
    if (std::strcmp(name, "xor32") == 0) return HashKind::Xor32;
    if (std::strcmp(name, "avg32") == 0) return HashKind::Avg32;
    return HashKind::Gas32;
}

std::uint32_t ReverseBits32(std::uint32_t word) {
    word = ((word >> 1) & 0x55555555u) | ((word & 0x55555555u) << 1);
    word = ((word >> 2) & 0x33333333u) | ((word & 0x33333333u) << 2);
    word = ((word >> 4) & 0x0F0F0F0Fu) | ((word & 0x0F0F0F0Fu) << 4);
    word = ((word >> 8) & 0x00FF00FFu) | ((word & 0x00FF00FFu) << 8);
    return (word >> 16) | (word << 16);
}

int HighestSetBit(std::uint32_t word) {
    return word == 0 ? -1 : 31 - std::countl_zero(word);
}

int LowestSetBit(std::uint32_t word) {
    return word == 0 ? -1 : std::countr_zero(word);
}

std::uint32_t GasMix(std::uint32_t blueSum, std::uint32_t greenSum, std::uint32_t redSum) {
    return blueSum ^ ReverseBits32(redSum) ^ CentreBits(greenSum);
}

std::uint32_t HashImageGas32(const ImageRecord& image, const PointList& points) {
    return Gas32Of(image, points);
}

std::uint32_t HashImageSum32(const ImageRecord& image, const PointList& points) {
    return Sum32Of(image, points);
}

std::uint32_t HashImageXor32(const ImageRecord& image, const PointList& points) {
    return Xor32Of(image, points);
}

std::uint32_t HashImageAvg32(const ImageRecord& image, const PointList& points) {
    return Avg32Of(image, points);
}

std::uint32_t HashImage(const ImageRecord& image, const PointList& points, HashKind kind) {
    return HashOf(image, points, kind);
}

std::uint32_t HashImage(const ImageRecord& image, const PointList& points, const char* kindName) {
    return HashImage(image, points, HashKindFromName(kindName));
}

std::uint32_t HashImageAll(const ImageRecord& image, HashKind kind) {
    static const PointList kNoPoints{};
    return HashImage(image, kNoPoints, kind);
}

std::uint32_t HashBlock(const PixelBlock& block, const PointList& points, HashKind kind) {
    // Over every pixel, gas32 and avg32 need only the byte sums.
    if (points.Count() <= 0 && (kind == HashKind::Gas32 || kind == HashKind::Avg32)) {
        std::uint64_t wide[4] = {0, 0, 0, 0};
        if (block.width >= 1 && block.height >= 1) HeldByteSums(block, wide);
        // The sample-by-sample sums are 32 bits and wrap.
        std::uint32_t sums[4];
        for (int b = 0; b < 4; ++b)
            sums[b] = static_cast<std::uint32_t>(wide[b]);
        if (kind == HashKind::Gas32) return GasMix(sums[0], sums[1], sums[2]);
        const std::int64_t count = block.width >= 1 && block.height >= 1 ? block.width * block.height : 0;
        return ByteAverages(sums, static_cast<std::uint64_t>(count));
    }
    return HashOf(block, points, kind);
}

void HeldByteSums(const PixelBlock& block, std::uint64_t sums[4]) {
    for (int b = 0; b < 4; ++b)
        sums[b] = 0;
    if (block.origin == nullptr) return;
    const std::int64_t columns = block.right - block.left;
#if defined(__SSE2__)
    // The bytes of four pixels widen to 16-bit lanes and add up there. A lane takes at most 255 per
    // addition, so its sum moves into the 64-bit sums before 257 of them.
    const __m128i zero = _mm_setzero_si128();
    __m128i narrow = zero; // blue, green, red, alpha of even and of odd pixels
    int additions = 0;
    auto widen = [&] {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                        _mm_add_epi32(_mm_unpacklo_epi16(narrow, zero), _mm_unpackhi_epi16(narrow, zero)));
        for (int b = 0; b < 4; ++b)
            sums[b] += lanes[b];
        narrow = zero;
        additions = 0;
    };
#endif
    for (std::int64_t y = 0; y < block.bottom - block.top; ++y) {
        const std::uint32_t* row = block.origin + y * block.stride;
        std::int64_t x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= columns; x += 4) {
            if (additions == 256) widen();
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            narrow = _mm_add_epi16(
                narrow, _mm_add_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)));
            additions += 2;
        }
#endif
        for (; x < columns; ++x)
            for (int b = 0; b < 4; ++b)
                sums[b] += row[x] >> (8 * b) & 0xFFu;
    }
#if defined(__SSE2__)
    widen();
#endif
    // A byte the read mask clears reads as 0 in every pixel.
    for (int b = 0; b < 4; ++b)
        if ((block.readMask >> (8 * b) & 0xFFu) == 0) sums[b] = 0;
}
