// A stand-in for the toolkit's bitmap reader: files are decoded by name from a script, so the import's
// logic runs over a real folder listing without real bitmap files.
#pragma once

#include "editing/bitmap_decoder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeBitmapDecoder : public BitmapDecoder {
public:
    // By file name; a file not named here is refused, with its reason from `refusals` or as no bitmap.
    std::map<std::string, DecodedBitmap> bitmaps;
    std::map<std::string, std::string> refusals;
    // The file names asked for, in order.
    std::vector<std::string> decoded;

    bool Decode(const std::filesystem::path& file, DecodedBitmap& bitmap, std::string& refusal) override {
        const std::string name = file.filename().string();
        decoded.push_back(name);
        if (const auto found = bitmaps.find(name); found != bitmaps.end()) {
            bitmap = found->second;
            return true;
        }
        const auto reason = refusals.find(name);
        refusal = reason != refusals.end() ? reason->second : "it is not a bitmap file";
        return false;
    }
};

// width x height words of pixel(x, y), top row first.
inline DecodedBitmap MakeBitmap(std::int32_t width, std::int32_t height,
                                const std::function<std::uint32_t(int x, int y)>& pixel) {
    DecodedBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels.push_back(pixel(x, y));
    return bitmap;
}
