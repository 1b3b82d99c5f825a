// The record parsers of the table-map reader: one per kind of record line.
#include <cstring>

#include "model/field_scanner.h"
#include "model/pixel_hex.h"
#include "model/text_reader.h"

bool ImageSizeAccepted(std::int64_t width, std::int64_t height) {
    // Each side on its own too: an image 0 pixels wide could otherwise have billions of empty rows.
    return width >= 0 && height >= 0 && width <= kImageMaxPixels && height <= kImageMaxPixels &&
           width * height <= kImageMaxPixels;
}

void ParseSizeRecord(SizeRecord& record, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth) && scan.Decimal(record.width) &&
                      scan.Decimal(record.height));
}

void ParseSymbolRecord(SymbolRecord& record, const char* text) {
    FieldScanner scan(text);
    if (!scan.Word(record.name, kNameWidth)) return;
    scan.SkipSpace();
    // The text runs to the first control byte (a tab, the line end); bytes 0x80 and above belong to it.
    const unsigned char* at = reinterpret_cast<const unsigned char*>(scan.Rest());
    int length = 0;
    while (length < kSymbolTextWidth - 1 && at[length] >= 0x20) {
        record.text[length] = static_cast<char>(at[length]);
        ++length;
    }
    record.text[length] = 0;
}

void ParseRegionRecord(RegionRecord& record, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth) && scan.Decimal(record.left) &&
                      scan.Decimal(record.top) && scan.Decimal(record.right) && scan.Decimal(record.bottom) &&
                      scan.Hex(record.color) && scan.Decimal(record.radius) &&
                      scan.Word(record.transform, kTransformWidth) && scan.Hex(record.flags));
}

namespace {

bool SeparatesColumns(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "%x" of a token (the bytes from `token` to `end`) as the field scanner reads it from the token's own text.
std::uint32_t ScannedHex(const unsigned char* token, const unsigned char* end) {
    char text[1024];
    const auto length = static_cast<std::size_t>(end - token);
    std::memcpy(text, token, length);
    text[length] = 0;
    std::uint32_t value = 0;
    FieldScanner(text).Hex(value); // a token that is no number gives 0
    return value;
}

} // namespace

bool ParseGlyphRecord(GlyphRecord& glyph, const char* text) {
    if (text == nullptr) return false;
    // Only the first 1023 bytes of the line count.
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = at + strnlen(text, 1023);

    if (end - at < 2 || at[0] <= 0x20 || at[1] != ' ') return false;
    glyph.character = at[0];

    at += 2;
    for (int column = 0; column < kGlyphColumns; ++column) {
        while (at < end && SeparatesColumns(*at))
            ++at;
        if (at == end) break;
        // A token of at most eight hexadecimal digits is read here; any other goes through the scanner.
        const unsigned char* token = at;
        std::uint32_t value = 0;
        if (end - at > 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, at, 8);
            const HexPrefix prefix = LeadingHexDigits(bytes);
            at += prefix.digits;
            value = prefix.value;
        } else {
            for (int nibble; at < end && (nibble = HexNibble(*at)) >= 0; ++at)
                value = value << 4 | static_cast<std::uint32_t>(nibble);
        }
        if (at == token || (at < end && !SeparatesColumns(*at)) || at - token > 8) {
            while (at < end && !SeparatesColumns(*at))
                ++at;
            value = ScannedHex(token, at);
        }
        glyph.columns[column] = value;
        if (at == end) break;
        ++at;
    }
    glyph.columns[kGlyphColumns - 1] = 0;
    return true;
}

void ParsePointRecord(PointRecord& point, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Decimal(point.x) && scan.Decimal(point.y));
}

void ParseHashValueRecord(HashValueRecord& record, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth) && scan.Hex(record.value));
}

void ParseImageHeader(ImageLine& image, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Word(image.name, kNameWidth) && scan.Decimal(image.width) &&
                      scan.Decimal(image.height));
}

void ParseImageOneLine(ImageLine& image, const char* text) {
    FieldScanner scan(text);
    if (!scan.Word(image.name, kNameWidth)) return;
    scan.Decimal(image.width);
    scan.Decimal(image.height);
    scan.SkipSpace();
    image.pixels = scan.Rest();
}

void ParseImageRow(std::uint32_t* pixels, std::int32_t width, std::int32_t height, const char* text,
                   int row) {
    if (text == nullptr || row < 0 || row >= height || !ImageSizeAccepted(width, height)) return;
    const std::int64_t rowBytes = static_cast<std::int64_t>(width) * 4;
    DecodePixelHex(pixels, rowBytes * row, rowBytes, text);
}
