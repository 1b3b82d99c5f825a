// The ink test of text regions run over whole rows of pixels, several pixels at a time where the processor
// allows: the loop that turns a region's rows into column masks.
#pragma once

#include <cstddef>
#include <cstdint>

// How many pixels one step tests: one, four (SSE2) or eight (AVX2).
enum class InkVectors { None, Sse2, Avx2 };

// Whether this build on this processor can test pixels with these vectors (None always can).
bool CanMarkInkWith(InkVectors vectors);

// ORs the ink bits of `rows` rows of `count` pixels into mask[0] to mask[count - 1]: the pixel is ink as
// IsInk (column_masks.h) says for the colour and radius, of the pixel word ANDed with readMask. Row r starts
// at first + r * rowStep and sets bit (topBit - r) mod 32, so topBit must be at least rows - 1; a block of
// more than 32 rows folds. Uses the widest vectors there are.
void MarkInkRows(const std::uint32_t* first, std::ptrdiff_t rowStep, std::int64_t rows, std::int64_t count,
                 std::int64_t topBit, std::uint32_t color, std::int32_t radius, std::uint32_t* mask,
                 std::uint32_t readMask = 0xFFFFFFFFu);

// The same with the given vectors, or the widest below them that CanMarkInkWith allows; every choice
// gives the same masks. For tests that hold the ways against each other.
void MarkInkRowsWith(InkVectors vectors, const std::uint32_t* first, std::ptrdiff_t rowStep,
                     std::int64_t rows, std::int64_t count, std::int64_t topBit, std::uint32_t color,
                     std::int32_t radius, std::uint32_t* mask, std::uint32_t readMask = 0xFFFFFFFFu);
