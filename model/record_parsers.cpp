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

bool ParseGlyphRecord(GlyphRecord& glyph, const char* text) {
    if (text == nullptr) return false;
    // Only the first 1023 bytes of the line count.
    char line[1024];
    std::size_t length = 0;
    while (length < sizeof line - 1 && text[length] != 0)
        ++length;
    std::memcpy(line, text, length);
    line[length] = 0;

    const unsigned char character = static_cast<unsigned char>(line[0]);
    if (character <= 0x20 || line[1] != ' ') return false;
    glyph.character = character;

    auto separates = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    char* at = line + 2;
    for (int column = 0; column < kGlyphColumns; ++column) {
        while (*at != 0 && separates(*at))
            ++at;
        if (*at == 0) break;
        char* token = at;
        while (*at != 0 && !separates(*at))
            ++at;
        const bool last = *at == 0;
        *at = 0;
        std::uint32_t value = 0;
        FieldScanner(token).Hex(value); // a token that is no number gives 0
        glyph.columns[column] = value;
        if (last) break;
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

void ParseImageHeader(ImageRecord& image, const char* text) {
    FieldScanner scan(text);
    static_cast<void>(scan.Word(image.name, kNameWidth) && scan.Decimal(image.width) &&
                      scan.Decimal(image.height));
}

void ParseImageOneLine(ImageRecord& image, const char* text) {
    FieldScanner scan(text);
    if (!scan.Word(image.name, kNameWidth)) return;
    scan.Decimal(image.width);
    scan.Decimal(image.height);
    scan.SkipSpace();
    if (!ImageSizeAccepted(image.width, image.height)) return;
    const std::int64_t bytes = static_cast<std::int64_t>(image.width) * image.height * 4;
    DecodePixelHex(image.pixels, 0, bytes, scan.Rest());
}

void ParseImageRow(ImageRecord& image, const char* text, int row) {
    if (text == nullptr || row < 0 || row >= image.height || !ImageSizeAccepted(image.width, image.height))
        return;
    const std::int64_t rowBytes = static_cast<std::int64_t>(image.width) * 4;
    DecodePixelHex(image.pixels, rowBytes * row, rowBytes, text);
}
