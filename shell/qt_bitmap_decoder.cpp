#include "shell/qt_bitmap_decoder.h"

#include "editing/bitmap_file_check.h"
#include "platform/whole_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// The most bytes of decoded pixels: the reader's own allocation limit.
std::size_t ImageByteLimit() {
    const int limit = QImageReader::allocationLimit(); // in MiB; 0 when the reader has none
    return (limit > 0 ? static_cast<std::size_t>(limit) : 256) * kMebibyte;
}

// A bitmap file holds its pixels at most as densely as the decoded image does, so a file beyond that,
// give or take its headers and palette, could never be decoded anyway.
std::size_t BitmapFileLimit() {
    return ImageByteLimit() + kMebibyte;
}

} // namespace

bool QtBitmapDecoder::Decode(const std::filesystem::path& file, DecodedBitmap& bitmap, std::string& refusal) {
    // Read through our own file layer, so that a path in any bytes opens as it is, and only a regular file
    // of a bounded size is read.
    std::string contents;
    if (!platform::ReadWholeFile(file.string(), contents, refusal, BitmapFileLimit())) return false;
    // The reader would make an image of a file cut short, and its size is checked before anything is
    // decoded: the pixels are converted to 32 bits each, also those of a file of one bit per pixel.
    refusal = BitmapFileRefusal(contents, ImageByteLimit());
    if (!refusal.empty()) return false;
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(contents.data(), static_cast<qsizetype>(contents.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    QImage image = reader.read();
    if (!image.isNull()) image.convertTo(QImage::Format_RGB32);
    if (image.isNull()) {
        refusal = "it is not a bitmap file";
        return false;
    }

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
