// Bitmap files decoded by Qt's own BMP reader.
#pragma once

#include "editing/bitmap_decoder.h"

class QtBitmapDecoder : public BitmapDecoder {
public:
    // Only the BMP format is read, whatever else the file holds, and only a file that holds every pixel its
    // header promises; pixels keep their low 24 bits.
    bool Decode(const std::filesystem::path& file, DecodedBitmap& bitmap, std::string& refusal) override;
};
