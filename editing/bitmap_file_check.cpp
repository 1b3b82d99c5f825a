#include "editing/bitmap_file_check.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::size_t kFileHeaderSize = 14;
// The oldest info header: 16-bit sizes, three-byte palette entries, no compression.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint64_t kMostPaletteEntries = 256;

constexpr const char* kNotABitmap = "it is not a bitmap file";
constexpr const char* kEndsEarly = "the pixel data ends early";

std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// What the headers say, as far as the pixel data's length depends on it.
struct BitmapLayout {
    std::int64_t width = 0;
    std::int64_t rows = 0; // the height without its sign, which only says which row comes first
    std::uint32_t bits = 0;
    std::uint32_t compression = kUncompressed;
    std::uint64_t pixelsAt = 0;
};

// The layout, or the reason the headers cannot be read. The pixel data starts at the offset the file header
// gives, or right after the headers, palette and masks where that offset points into them.
std::string ReadLayout(std::string_view file, BitmapLayout& layout) {
    if (file.size() < kFileHeaderSize + 4 || file.substr(0, 2) != "BM") return kNotABitmap;
    const std::uint32_t headerSize = Little(file, 14, 4);
    if ((headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) ||
        file.size() < kFileHeaderSize + headerSize)
        return kNotABitmap;
    std::uint32_t planes = 0;
    std::uint64_t paletteEntries = 0;
    std::uint64_t entrySize = 4;
    std::uint64_t masks = 0;
    if (headerSize == kCoreHeaderSize) {
        layout.width = Little(file, 18, 2);
        layout.rows = Little(file, 20, 2);
        planes = Little(file, 22, 2);
        layout.bits = Little(file, 24, 2);
        entrySize = 3;
    } else {
        layout.width = static_cast<std::int32_t>(Little(file, 18, 4));
        const auto height = static_cast<std::int32_t>(Little(file, 22, 4));
        layout.rows = height < 0 ? -std::int64_t{height} : height;
        planes = Little(file, 26, 2);
        layout.bits = Little(file, 28, 2);
        layout.compression = Little(file, 30, 4);
        paletteEntries = Little(file, 46, 4);
        // The three masks of bit fields follow the plain info header; later headers hold them.
        if (headerSize == kInfoHeaderSize && layout.compression == kBitFields) masks = 12;
    }
    if (planes != 1 || layout.width < 0) return kNotABitmap;
    if (layout.bits <= 8) {
        if (paletteEntries == 0) paletteEntries = std::uint64_t{1} << layout.bits;
    } else {
        paletteEntries = 0;
    }
    if (paletteEntries > kMostPaletteEntries) return kNotABitmap;
    const std::uint64_t afterHeaders = kFileHeaderSize + headerSize + masks + paletteEntries * entrySize;
    layout.pixelsAt = std::max<std::uint64_t>(Little(file, 10, 4), afterHeaders);
    return {};
}

std::string DepthRefusal(const BitmapLayout& layout) {
    const std::uint32_t bits = layout.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "it has " + std::to_string(bits) + " bits per pixel, a depth that cannot be read";
    const std::uint32_t compression = layout.compression;
    if (compression == kUncompressed || (compression == kRunLength8 && bits == 8) ||
        (compression == kRunLength4 && bits == 4) ||
        (compression == kBitFields && (bits == 16 || bits == 32)))
        return {};
    return "its pixels are compressed in a way that cannot be read (type " + std::to_string(compression) +
           " at " + std::to_string(bits) + " bits per pixel)";
}

// Walks run-length encoded pixel data as the reader decodes it, bottom row first, and tells whether it
// gives every pixel. A stream that ends, or says it ends, before the last pixel, and one that skips pixels
// (an end of line before a row is full, a jump) would leave pixels of the decoded image as memory held them.
// A run past the end of its row is refused too: readers differ in what they make of one.
std::string RunLengthRefusal(std::string_view data, const BitmapLayout& layout) {
    const std::int64_t width = layout.width;
    std::int64_t x = 0, y = 0;
    std::size_t at = 0;
    const auto left = [&] { return data.size() - at; };
    const auto whole = [&] { return y >= layout.rows || (y == layout.rows - 1 && x == width); };
    while (y < layout.rows) {
        if (left() == 0) return whole() ? std::string() : kEndsEarly;
        const unsigned count = static_cast<unsigned char>(data[at]);
        if (count != 0) { // a run of one value
            if (left() < 2) return kEndsEarly;
            if (x + count > width) return "the pixel data runs past the end of a row";
            x += count;
            at += 2;
            continue;
        }
        // A missing escape byte ends the image as its end mark does.
        if (left() < 2) return whole() ? std::string() : kEndsEarly;
        const unsigned escape = static_cast<unsigned char>(data[at + 1]);
        at += 2;
        if (escape == 0) { // end of line
            if (x < width) return "the pixel data leaves pixels out";
            x = 0;
            ++y;
        } else if (escape == 1) { // end of the image
            return whole() ? std::string() : kEndsEarly;
        } else if (escape == 2) { // a jump right and up
            if (left() < 2) return kEndsEarly;
            if (data[at] != 0 || data[at + 1] != 0) return "the pixel data leaves pixels out";
            at += 2;
        } else { // that many values as they are, padded to a whole 16-bit word
            if (x + escape > width) return "the pixel data runs past the end of a row";
            const std::size_t bytes = layout.bits == 8 ? escape : (escape + 1) / 2;
            if (left() < bytes) return kEndsEarly;
            x += escape;
            at = std::min(data.size(), at + bytes + bytes % 2);
        }
    }
    return {};
}

} // namespace

std::string BitmapFileRefusal(std::string_view file, std::uint64_t mostImageBytes) {
    BitmapLayout layout;
    if (std::string refusal = ReadLayout(file, layout); !refusal.empty()) return refusal;
    if (std::string refusal = DepthRefusal(layout); !refusal.empty()) return refusal;
    const std::string size = std::to_string(layout.width) + " x " + std::to_string(layout.rows) + " pixels";
    if (layout.width == 0 || layout.rows == 0) return "the image is empty (" + size + ")";
    // Decoded at 32 bits per pixel whatever the file's depth. Both factors are below 2^32.
    if (std::uint64_t{4} * static_cast<std::uint64_t>(layout.width) *
            static_cast<std::uint64_t>(layout.rows) >
        mostImageBytes)
        return "the image is too large (" + size + ")";
    if (layout.pixelsAt > file.size()) return kEndsEarly;
    const std::string_view pixels = file.substr(layout.pixelsAt);
    if (layout.compression == kRunLength8 || layout.compression == kRunLength4)
        return RunLengthRefusal(pixels, layout);
    const std::uint64_t stride = (static_cast<std::uint64_t>(layout.width) * layout.bits + 31) / 32 * 4;
    if (pixels.size() / stride < static_cast<std::uint64_t>(layout.rows)) return kEndsEarly;
    return {};
}
