// Reading bitmap files for the image import. The decoding itself belongs to the toolkit; the editing logic
// sees only pixel words, so it is tested with a scripted decoder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A decoded bitmap: rows top first, each pixel word blue, green, red from the lowest byte, alpha 0.
struct DecodedBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels; // width * height words
};

class BitmapDecoder {
public:
    virtual ~BitmapDecoder() = default;
    // False when the file is not taken, with the reason in `refusal`, a text to show the user as it is:
    // it cannot be read, is not a bitmap file, has a depth that cannot be read, no pixels or too many, or
    // its pixel data ends early.
    virtual bool Decode(const std::filesystem::path& file, DecodedBitmap& bitmap, std::string& refusal) = 0;
};
