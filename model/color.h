// Arithmetic on pixel words: bytes blue, green, red, alpha from the lowest. Every colour decision of
// the program (region colour tests, hash tolerance, the editors' distances) goes through these.
#pragma once

#include <cstdint>

// Exchanges bytes 0 and 2: pixel word to the platform's colour order and back.
constexpr std::uint32_t SwapRedBlue(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
}

// Sum of the squared differences of blue, green and red; the alpha bytes are ignored.
constexpr std::int32_t ColorDistanceSquaredRgb(std::uint32_t a, std::uint32_t b) {
    std::int32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int32_t delta =
            static_cast<std::int32_t>((a >> shift) & 0xFFu) - static_cast<std::int32_t>((b >> shift) & 0xFFu);
        sum += delta * delta;
    }
    return sum;
}

// Sum of the squared differences of all four bytes, alpha included (0 to 4 * 255 * 255).
constexpr std::int32_t ColorDistanceSquared(std::uint32_t a, std::uint32_t b) {
    const std::int32_t delta = static_cast<std::int32_t>(a >> 24) - static_cast<std::int32_t>(b >> 24);
    return ColorDistanceSquaredRgb(a, b) + delta * delta;
}

// Euclidean distance of blue, green and red; the alpha bytes are ignored.
double ColorDistance(std::uint32_t a, std::uint32_t b);

// 1 when the pixel matches the colour, else 0. The distance is ColorDistance truncated toward zero;
// a radius of 0 or more is the largest distance that matches, a negative radius the smallest.
constexpr int ColorMatch(std::uint32_t pixel, std::uint32_t color, std::int32_t radius) {
    // floor(sqrt(s)) <= r  <=>  s < (r + 1)^2, and floor(sqrt(s)) >= r  <=>  s >= r^2, for integer s, r >= 0:
    // the same truncated distance without a square root, in 64 bits so no radius can overflow.
    const std::int64_t squared = ColorDistanceSquaredRgb(pixel, color);
    if (radius >= 0) {
        const std::int64_t limit = static_cast<std::int64_t>(radius) + 1;
        return squared < limit * limit ? 1 : 0;
    }
    const std::int64_t minimum = -static_cast<std::int64_t>(radius);
    return squared >= minimum * minimum ? 1 : 0;
}

// The first pair i < j (in the order i, then j) with the smallest ColorDistanceSquared; returns the square
// root of that distance. With fewer than two values the indices are not written and the result is the
// square root of 0xFFFFFFFF. Either index pointer may be null.
double ClosestColorPair(const std::uint32_t* values, int count, int* first, int* second);

// The same with the largest distance; with fewer than two values the result is 0.0.
double FarthestColorPair(const std::uint32_t* values, int count, int* first, int* second);
