// The rectangle every region, capture and drawing uses, and its clamps.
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
