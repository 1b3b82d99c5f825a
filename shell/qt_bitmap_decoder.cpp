#include "shell/qt_bitmap_decoder.h"

#include "platform/whole_file.h"

#include <QByteArrayView>
#include <QImage>

#include <cstdint>
#include <string>

bool QtBitmapDecoder::Decode(const std::filesystem::path& file, DecodedBitmap& bitmap) {
    // Read through our own file layer, so that a path in any bytes opens as it is.
    std::string contents, error;
    if (!platform::ReadWholeFile(file.string(), contents, error)) return false;
    QImage image =
        QImage::fromData(QByteArrayView(contents.data(), static_cast<qsizetype>(contents.size())), "BMP");
    if (image.isNull()) return false;
    image.convertTo(QImage::Format_RGB32);
    if (image.isNull()) return false;

    bitmap.width = image.width();
    bitmap.height = image.height();
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    std::uint32_t* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < bitmap.width; ++x)
            *out++ = row[x] & 0x00FFFFFFu;
    }
    return true;
}
