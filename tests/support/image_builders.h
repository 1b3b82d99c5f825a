// Reference images from a pixel rule, on the heap (an image record holds 32 KB).
#pragma once

#include "model/image_table.h"
#include "model/text_helpers.h"

#include <cstdint>
#include <functional>
#include <memory>

// width x height words of pixel(x, y), as far as the record holds them; the rest stays zero.
inline std::unique_ptr<ImageRecord> MakeImage(const char* name, std::int32_t width, std::int32_t height,
                                              const std::function<std::uint32_t(int x, int y)>& pixel) {
    auto image = std::make_unique<ImageRecord>();
    SafeStrCopy(image->name, name, kNameWidth);
    image->width = width;
    image->height = height;
    int k = 0;
    for (int y = 0; y < height && k < kImageMaxPixels; ++y)
        for (int x = 0; x < width && k < kImageMaxPixels; ++x)
            image->pixels[k++] = pixel(x, y);
    return image;
}
