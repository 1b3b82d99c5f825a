// The four ways of reducing the sample pixels of an image to one 32-bit value. A hash group picks its kind by
// name; equal images give equal values, which a hash value table then turns into a name.
//
// The samples of an image are the points of a point list in list order, or every pixel in storage order
// when the list is empty. Point (x, y) samples the word at index width * y + x, so a point past the width
// reads a pixel of a later row; an index outside the width * height pixels reads as the word 0 and still
// counts as a sample, so a probe and a stored image of the same size always hash alike and nothing outside
// the pixels is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/image_table.h"
#include "model/point_list.h"

enum class HashKind : int {
    Gas32 = 0, // blue, green and red sums mixed by bit reversal and bit centring
    Sum32 = 1, // wrapping sum of the pixel words
    Xor32 = 2, // XOR of the pixel words
    Avg32 = 3, // per-byte average, packed like a pixel word (the only kind whose values are colours)
};

// "gas32", "sum32", "xor32" or "avg32", compared exactly; null and every other text give Gas32.
HashKind HashKindFromName(const char* name);

// Bit k moves to bit 31 - k.
std::uint32_t ReverseBits32(std::uint32_t word);
// Index of the highest (31..0) or lowest (0..31) set bit; -1 for 0.
int HighestSetBit(std::uint32_t word);
int LowestSetBit(std::uint32_t word);

// The gas32 value of the blue, green and red sums of the samples.
std::uint32_t GasMix(std::uint32_t blueSum, std::uint32_t greenSum, std::uint32_t redSum);

// The hash of `image` over `points` (all pixels when the list is empty) with the kind named by `kindName`.
std::uint32_t HashImage(const ImageRecord& image, const PointList& points, const char* kindName);
std::uint32_t HashImage(const ImageRecord& image, const PointList& points, HashKind kind);
std::uint32_t HashImageGas32(const ImageRecord& image, const PointList& points);
std::uint32_t HashImageSum32(const ImageRecord& image, const PointList& points);
std::uint32_t HashImageXor32(const ImageRecord& image, const PointList& points);
std::uint32_t HashImageAvg32(const ImageRecord& image, const PointList& points);

// The hash of every pixel of `image` (the default hash of a table map is HashImageAll with Gas32).
std::uint32_t HashImageAll(const ImageRecord& image, HashKind kind);

// A width x height block of pixels of which only the part [left, right) x [top, bottom) is held, the rest
// reading as the word 0: a region of the frame hashed where it lies, without copying it into an image.
// Held pixel (x, y) is the word at origin + (y - top) * stride + (x - left), ANDed with readMask; stride may
// be negative.
struct PixelBlock {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0; // within 0..width and 0..height
    const std::uint32_t* origin = nullptr;                 // held pixel (left, top); null when none is held
    std::ptrdiff_t stride = 0;
    // Clears whole bytes only: 0x00FFFFFF for rows whose top byte is the server's padding.
    std::uint32_t readMask = 0xFFFFFFFFu;
};

// The same value as HashImage of an image of the block's size and pixels (at most 8192 of them).
std::uint32_t HashBlock(const PixelBlock& block, const PointList& points, HashKind kind);

// The sums of the blue, green, red and alpha bytes of the block's held pixels, for blocks of any size.
void HeldByteSums(const PixelBlock& block, std::uint64_t sums[4]);
