// The rectangle every region, capture and drawing uses, its clamps, and the arithmetic on coordinates.
#pragma once

#include <cstdint>

// Right and bottom are exclusive: (x, y) is inside when left <= x < right and top <= y < bottom.
struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// Each bound applied on its own; the result is not reordered and may be empty or inverted.
Rect* ClampRect(Rect* output, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::int32_t minimumLeft, std::int32_t minimumTop, std::int32_t maximumRight,
                std::int32_t maximumBottom);
// Shortens the right and bottom edges so the rectangle is at most the given size; left and top stay.
Rect* LimitRectSize(Rect* output, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom, std::int32_t maximumWidth, std::int32_t maximumHeight);

// Coordinates come from files, the view and the prompts and can be anything: a sum, a size or a step worked
// out from them in 64 bits is brought back into 32 bits saturated, never wrapped.
std::int32_t SaturateToInt32(std::int64_t value);
std::int32_t AddSaturated(std::int32_t value, std::int64_t delta);
