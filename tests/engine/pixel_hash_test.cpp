/*
 * Tests the pixel hashes: the lookup from a kind's name to its kind, the bit helpers, and four
 * hash kinds (gas32, sum32, xor32, avg32) over an ImageRecord. A hash covers every pixel when it
 * gets an empty point list or HashImageAll, and otherwise only the listed points in list order.
 * The helpers build heap images and point lists. The later tests pin down how a point's index is
 * computed and what is read outside the stored pixels.
 */
#include "engine/pixel_hash.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// ImageRecord is 32 KB: built on the heap.
std::unique_ptr<ImageRecord> MakeImage(std::int32_t width, std::int32_t height,
                                       const std::vector<std::uint32_t>& pixels) {
    // Width and height are set apart from the vector's size, so a test can claim more pixels than
    // it supplies. Only the given words are copied.
    auto image = std::make_unique<ImageRecord>();
    image->width = width;
    image->height = height;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        image->pixels[i] = pixels[i];
    return image;
}

PointList PointsOf(const std::vector<PointRecord>& points) {
    PointList list;
    for (const PointRecord& point : points)
        list.Add(point);
    return list;
}

// Every pixel of the image once, in storage order.
PointList AllPointsInOrder(std::int32_t width, std::int32_t height) {
    PointList list;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            list.Add({x, y});
    return list;
}

// Only the exact lowercase names select sum32, xor32 or avg32. Null, empty, wrong case, a short
// prefix or a trailing space all fall back to gas32.
TEST(HashKindFromName, OnlyTheExactNamesSelectAKind) {
    struct Case {
        const char* name;
        HashKind kind;
    };
    const Case cases[] = {
        {nullptr, HashKind::Gas32}, {"", HashKind::Gas32},       {"GAS32", HashKind::Gas32},
        {"avg", HashKind::Gas32},   {"avg32 ", HashKind::Gas32}, {"gas32", HashKind::Gas32},
        {"sum32", HashKind::Sum32}, {"xor32", HashKind::Xor32},  {"avg32", HashKind::Avg32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashKindFromName(c.name), c.kind) << (c.name ? c.name : "(null)");
}

// ReverseBits32 mirrors the bit order, so 3 becomes 0xC0000000. The set-bit helpers return bit
// indices and -1 for zero; 0x00F00000 has bits 20..23 set.
TEST(BitHelpers, ReverseAndFindBits) {
    EXPECT_EQ(ReverseBits32(0x00000001u), 0x80000000u);
    EXPECT_EQ(ReverseBits32(0x00000003u), 0xC0000000u);
    EXPECT_EQ(ReverseBits32(0x12345678u), 0x1E6A2C48u);
    EXPECT_EQ(ReverseBits32(0u), 0u);
    EXPECT_EQ(HighestSetBit(0u), -1);
    EXPECT_EQ(LowestSetBit(0u), -1);
    EXPECT_EQ(HighestSetBit(0x00F00000u), 23);
    EXPECT_EQ(LowestSetBit(0x00F00000u), 20);
}

// Known values of each kind; the empty point list and a list naming every pixel in storage order agree.
TEST(HashImage, KnownValuesOverAllPixelsAndOverAFullPointList) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::vector<std::uint32_t> pixels;
        HashKind kind;
        std::uint32_t expected;
    };
    // Worked values: sum32 wraps 0xFFFFFFFF + 2 to 1, xor32 gives 0x0F0F ^ 0x00FF = 0x0FF0, and
    // avg32 halves each byte with truncation, (0x10 + 0x21) / 2 = 0x18. For the 3 x 2 image GasMix
    // gets the per-channel sums: blue 6, green 3, red 3.
    const Case cases[] = {
        {"gas32 of one pixel", 1, 1, {0x00010203u}, HashKind::Gas32, 0x80008003u},
        {"gas32 of white", 1, 1, {0x00FFFFFFu}, HashKind::Gas32, 0xFF0FF0FFu},
        {"gas32 of two pixels", 2, 1, {0x00102030u, 0x00405060u}, HashKind::Gas32, 0x0A01C090u},
        {"gas32 ignores alpha", 1, 1, {0xFF010203u}, HashKind::Gas32, 0x80008003u},
        {"sum32 wraps", 1, 2, {0xFFFFFFFFu, 0x00000002u}, HashKind::Sum32, 0x00000001u},
        {"xor32", 2, 1, {0x00000F0Fu, 0x000000FFu}, HashKind::Xor32, 0x00000FF0u},
        {"avg32 truncates", 2, 1, {0x00000010u, 0x00000021u}, HashKind::Avg32, 0x00000018u},
        {"avg32 per byte, alpha too", 2, 1, {0x80402010u, 0x02020202u}, HashKind::Avg32, 0x41211109u},
        {"black gas32", 2, 2, {0, 0, 0, 0}, HashKind::Gas32, 0u},
        {"black sum32", 2, 2, {0, 0, 0, 0}, HashKind::Sum32, 0u},
        {"black xor32", 2, 2, {0, 0, 0, 0}, HashKind::Xor32, 0u},
        {"black avg32", 2, 2, {0, 0, 0, 0}, HashKind::Avg32, 0u},
        {"gas32 of a 3 x 2 image", 3, 2, {1, 2, 3, 0x100, 0x200, 0x30000}, HashKind::Gas32, GasMix(6, 3, 3)},
    };
    // An empty list means every pixel. It must agree with HashImageAll and with a list naming each
    // pixel in storage order.
    const PointList none;
    for (const Case& c : cases) {
        const auto image = MakeImage(c.width, c.height, c.pixels);
        EXPECT_EQ(HashImage(*image, none, c.kind), c.expected) << c.what;
        EXPECT_EQ(HashImageAll(*image, c.kind), c.expected) << c.what;
        EXPECT_EQ(HashImage(*image, AllPointsInOrder(c.width, c.height), c.kind), c.expected) << c.what;
    }
}

TEST(HashImage, KindNameDispatch) {
    const auto image = MakeImage(2, 1, {0x00102030u, 0x00405060u});
    const PointList none;
    // 0x00102030 + 0x00405060 = 0x00507090, and the xor gives 0x00507050. The unknown "Sum32"
    // hashes as gas32.
    EXPECT_EQ(HashImage(*image, none, "sum32"), 0x00507090u);
    EXPECT_EQ(HashImage(*image, none, "xor32"), 0x00507050u);
    EXPECT_EQ(HashImage(*image, none, "avg32"), 0x00283848u);
    EXPECT_EQ(HashImage(*image, none, "gas32"), 0x0A01C090u);
    EXPECT_EQ(HashImage(*image, none, nullptr), 0x0A01C090u);
    EXPECT_EQ(HashImage(*image, none, "Sum32"), 0x0A01C090u);
}

TEST(HashImage, PointsPickTheirPixelsInListOrder) {
    // 3 x 2: point (x, y) is word 3 * y + x.
    const auto image = MakeImage(3, 2, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
    // The list picks (2, 1) at index 5 (0x60) and (0, 0) at index 0 (0x10): the sum is 0x70 and
    // the average 0x38.
    const PointList points = PointsOf({{2, 1}, {0, 0}});
    EXPECT_EQ(HashImageSum32(*image, points), 0x70u);
    EXPECT_EQ(HashImageXor32(*image, points), 0x70u);
    EXPECT_EQ(HashImageAvg32(*image, points), 0x38u);
    EXPECT_EQ(HashImageGas32(*image, points), 0x70u);
}

// Point (x, y) is the word at index width * y + x, as the bot computes it: past the width it reads a later
// row, a negative x an earlier one. Only an index outside the width * height pixels reads 0, and it still
// counts as a sample, whatever lies in the stored words beyond the image.
TEST(HashImage, APointIsTheWordItsIndexNames) {
    const std::vector<std::uint32_t> words = {0x00000001u, 0x00000200u, 0x00030000u,
                                              0x04000000u, 0x00000050u, 0x00006000u};
    // The stored image carries two extra words past its six pixels. Both images must hash alike,
    // which shows those extra words are never read.
    std::vector<std::uint32_t> withStale = words;
    withStale.insert(withStale.end(), {0x00AAAAAAu, 0x00BBBBBBu});
    const auto stored = MakeImage(3, 2, withStale);
    const auto probe = MakeImage(3, 2, words);
    struct Case {
        PointRecord point;
        std::uint32_t word;
    };
    // Index = 3 * y + x. (3, 0) is 3, (-1, 1) is 2, and (5, -1) is 2; (0, 2) is 6 and (-1, 0) is
    // -1, both outside. The INT extremes must not wrap into range.
    const Case cases[] = {
        {{3, 0}, words[3]},
        {{-1, 1}, words[2]},
        {{0, 2}, 0u},
        {{5, -1}, words[2]},
        {{2, 1}, words[5]},
        {{-1, 0}, 0u},
        {{0, -1}, 0u},
        {{6, 0}, 0u},
        {{INT_MAX, 0}, 0u},
        {{INT_MIN, 1}, 0u},
        {{INT_MAX, INT_MAX}, 0u},
        {{INT_MIN, INT_MIN}, 0u},
    };
    for (const Case& c : cases) {
        // With the first pixel: two samples, so the average shows that a 0 still counts.
        const PointList points = PointsOf({c.point, {0, 0}});
        const std::uint32_t first = words[0];
        for (const auto* image : {stored.get(), probe.get()}) {
            const std::string at = std::to_string(c.point.x) + "," + std::to_string(c.point.y) +
                                   (image == stored.get() ? " stored" : " probe");
            EXPECT_EQ(HashImage(*image, points, HashKind::Sum32), c.word + first) << at;
            EXPECT_EQ(HashImage(*image, points, HashKind::Xor32), c.word ^ first) << at;
            // The first pixel adds 1 to the blue sum alone, since words[0] is 1.
            const std::uint32_t sums[] = {(c.word & 0xFFu) + 1, c.word >> 8 & 0xFFu, c.word >> 16 & 0xFFu};
            EXPECT_EQ(HashImage(*image, points, HashKind::Gas32), GasMix(sums[0], sums[1], sums[2])) << at;
            std::uint32_t average = 0;
            for (int b = 0; b < 4; ++b)
                average |= (((c.word >> (8 * b) & 0xFFu) + (b == 0 ? 1u : 0u)) / 2) << (8 * b);
            EXPECT_EQ(HashImage(*image, points, HashKind::Avg32), average) << at;
        }
    }
}

// A record whose size claims more pixels than are stored: nothing past the stored words is read (the
// sanitizer build would stop on it), and those pixels count as 0.
TEST(HashImage, SizesBeyondTheStoredPixelsReadNothingOutside) {
    // 200 x 50 claims 10000 pixels, but the record holds 8192 words, as the sum below shows.
    const auto image = MakeImage(200, 50, {});
    for (std::uint32_t& pixel : image->pixels)
        pixel = 0x00000100u; // green 1 everywhere
    // Index 9999 lies past the stored words and reads 0, so the sum equals pixel (0, 0) alone and
    // the green average is (1 + 0) / 2 = 0.
    const PointList corner = PointsOf({{199, 49}, {0, 0}});
    EXPECT_EQ(HashImageSum32(*image, corner), 0x100u);
    EXPECT_EQ(HashImageAvg32(*image, corner), 0u); // (1 + 0) / 2
    EXPECT_EQ(HashImageAll(*image, HashKind::Sum32), 0x100u * 8192u);
    // The average divides by the claimed 10000 pixels while only 8192 hold green 1.
    EXPECT_EQ(HashImageAll(*image, HashKind::Avg32), 0u); // 8192 / 10000 truncates

    struct Size {
        std::int32_t width, height;
    };
    // A zero or negative width or height hashes to 0 with every kind.
    for (const Size size : {Size{0, 5}, Size{5, 0}, Size{-2, -3}, Size{-1, 4}}) {
        image->width = size.width;
        image->height = size.height;
        for (HashKind kind : {HashKind::Gas32, HashKind::Sum32, HashKind::Xor32, HashKind::Avg32})
            EXPECT_EQ(HashImageAll(*image, kind), 0u) << size.width << " x " << size.height;
    }
}

} // namespace
