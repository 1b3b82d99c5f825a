// Pixel words as Qt paints them: a word 0x00RRGGBB (its top byte, a frame's alpha, ignored) becomes the
// opaque colour of an RGB32 image's pixel.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

// `count` words into one row of an RGB32 image.
inline void PixelWordsToRow(const std::uint32_t* words, int count, QRgb* row) {
    for (int x = 0; x < count; ++x)
        row[x] = 0xFF000000u | (words[x] & 0xFFFFFFu);
}

// An RGB32 image of width x height words, top row first.
inline QImage PixelWordsImage(const std::uint32_t* words, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        PixelWordsToRow(words + static_cast<std::size_t>(y) * width, width,
                        reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}
