// Ink column masks: one 32-bit word per pixel column of a rectangle, bit 0 its bottom row, a set bit where
// the pixel is ink (matches the region's colour). Text recognition and the glyph collectors read these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/color.h"
#include "model/text_helpers.h"

class FrameGrabber;

inline constexpr int kMaskColumns = 256; // columns read from one row of text
inline constexpr int kMaskRows = 32;     // rows per column; taller rectangles fold or are refused
// A glyph compares up to 31 columns from any position, so 32 zero words after the 256th mask let every
// comparison read "empty" past the end instead of leaving the array.
inline constexpr int kMaskPadding = 32;

// Masks 0..255 are the columns; the padding words from 256 on are always 0.
using ColumnMasks = std::array<std::uint32_t, kMaskColumns + kMaskPadding>;

// Radius 0 asks for the very same pixel word, alpha included; any other radius is the colour test.
constexpr bool IsInk(std::uint32_t pixel, std::uint32_t color, std::int32_t radius) {
    return radius == 0 ? pixel == color : ColorMatch(pixel, color, radius) != 0;
}

// Masks of a width x height rectangle given as `pixelCount` words, row-major with the top row first.
// Columns past the 256th are not read; a column taller than 32 rows folds (the row r rows above the bottom
// sets bit r mod 32). Words the buffer does not hold read as no ink. Every mask past the last column is 0.
// Returns 256.
int PixelsToColumnMasks(const std::uint32_t* pixels, std::size_t pixelCount, std::int32_t width,
                        std::int32_t height, std::uint32_t color, std::int32_t radius, ColumnMasks& masks);

// Masks of the rectangle of the grabber's frame, clamped to the frame, one per column from its left edge.
// Returns the number of columns; -1 (nothing written) when the clamped rectangle is more than 32 rows high,
// -2 when it is more than 256 columns wide. Every mask past the last column is 0.
int GlyphColumnMasks(const FrameGrabber& grabber, Rect rect, std::uint32_t color, std::int32_t radius,
                     ColumnMasks& masks);
