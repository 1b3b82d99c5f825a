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
    // By file name; a file not named here cannot be decoded.
    std::map<std::string, DecodedBitmap> bitmaps;
    // The file names asked for, in order.
    std::vector<std::string> decoded;

    bool Decode(const std::filesystem::path& file, DecodedBitmap& bitmap, std::string& unreadable) override {
        decoded.push_back(file.filename().string());
        unreadable.clear();
        const auto found = bitmaps.find(file.filename().string());
        if (found == bitmaps.end()) return false;
        bitmap = found->second;
        return true;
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
