/*
 * Saturating 32-bit arithmetic and rectangle limits: values are worked in 64 bits and pinned to
 * the int32 range, so edges near the limits stop there instead of wrapping.
 */
#include "model/rect.h"

#include <algorithm>
#include <limits>

std::int32_t SaturateToInt32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int32_t AddSaturated(std::int32_t value, std::int64_t delta) {
    // Bounded first, far beyond any 32-bit result, so that the 64-bit sum cannot overflow either.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    // For example, value 2147483000 and delta 1000 sum to 2147484000, which pins to 2147483647.
    return SaturateToInt32(std::int64_t{value} + std::clamp(delta, -kFar, kFar));
}

Rect* ClampRect(Rect* output, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::int32_t minimumLeft, std::int32_t minimumTop, std::int32_t maximumRight,
                std::int32_t maximumBottom) {
    *output = {left, top, right, bottom};
    // Each edge is held only against its own bound: left 50 and right 80 with maximumRight 40 give
    // left 50 and right 40.
    if (output->left < minimumLeft) output->left = minimumLeft;
    if (output->right > maximumRight) output->right = maximumRight;
    if (output->top < minimumTop) output->top = minimumTop;
    if (output->bottom > maximumBottom) output->bottom = maximumBottom;
    return output;
}

Rect* LimitRectSize(Rect* output, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom, std::int32_t maximumWidth, std::int32_t maximumHeight) {
    *output = {left, top, right, bottom};
    // 64-bit, so that edges far apart cannot overflow.
    if (std::int64_t{right} - left > maximumWidth)
        output->right = SaturateToInt32(std::int64_t{left} + maximumWidth);
    // Only right and bottom move: top 10, bottom 500 and maximumHeight 100 give bottom 110.
    if (std::int64_t{bottom} - top > maximumHeight)
        output->bottom = SaturateToInt32(std::int64_t{top} + maximumHeight);
    return output;
}
