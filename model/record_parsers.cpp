// The record parsers of the table-map reader: one per kind of record line.
#include <algorithm>
#include <cstring>

#include "model/field_scanner.h"
#include "model/pixel_hex.h"
#include "model/text_reader.h"

bool ImageSizeAccepted(std::int64_t width, std::int64_t height) {
    // Each side on its own too: an image 0 pixels wide could otherwise have billions of empty rows.
    return width >= 0 && height >= 0 && width <= kImageMaxPixels && height <= kImageMaxPixels &&
           width * height <= kImageMaxPixels;
}

bool HasTextIn(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20; });
}

LineFit ParseSizeRecord(SizeRecord& record, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth, fit.nameCut) && scan.Decimal(record.width) &&
                      scan.Decimal(record.height));
    fit.textLeft = scan.TextLeft();
    fit.numberCut = scan.Saturated();
    return fit;
}

LineFit ParseSymbolRecord(SymbolRecord& record, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    if (!scan.Word(record.name, kNameWidth, fit.nameCut)) return fit;
    scan.SkipSpace();
    // The text runs to the first control byte (a tab, the line end); bytes 0x80 and above belong to it.
    const unsigned char* at = reinterpret_cast<const unsigned char*>(scan.Rest());
    int length = 0;
    while (length < kSymbolTextWidth - 1 && at[length] >= 0x20) {
        record.text[length] = static_cast<char>(at[length]);
        ++length;
    }
    record.text[length] = 0;
    // Only the line's end stops the text without a loss: not the field's width, nor a tab with more after it.
    if (at[length] >= 0x20)
        fit.textCut = true;
    else
        fit.controlCut = HasTextIn(reinterpret_cast<const char*>(at + length));
    return fit;
}

LineFit ParseRegionRecord(RegionRecord& record, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth, fit.nameCut) && scan.Decimal(record.left) &&
                      scan.Decimal(record.top) && scan.Decimal(record.right) && scan.Decimal(record.bottom) &&
                      scan.Hex(record.color) && scan.Decimal(record.radius) &&
                      scan.Word(record.transform, kTransformWidth, fit.codeCut) && scan.Hex(record.flags));
    // A line without a transform code gives N, the code a save writes for it.
    if (record.transform[0] == 0) record.transform[0] = 'N';
    fit.textLeft = scan.TextLeft();
    fit.numberCut = scan.Saturated();
    return fit;
}

namespace {

bool SeparatesColumns(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "%x" of a token (the bytes from `token` to `end`) as the field scanner reads it from the token's own text.
// A token that is no number, or only starts with one, is noted in the fit.
std::uint32_t ScannedHex(const unsigned char* token, const unsigned char* end, LineFit& fit) {
    char text[1024];
    const auto length = static_cast<std::size_t>(end - token);
    std::memcpy(text, token, length);
    text[length] = 0;
    std::uint32_t value = 0;
    FieldScanner scan(text);
    if (!scan.Hex(value) || scan.TextLeft()) fit.notANumber = true; // a token that is no number gives 0
    if (scan.Saturated()) fit.numberCut = true;
    return value;
}

} // namespace

LineFit ParseGlyphRecord(GlyphRecord& glyph, const char* text) {
    LineFit fit;
    fit.refused = true;
    if (text == nullptr) return fit;
    // Only the first 1023 bytes of the line count.
    constexpr std::size_t kCounted = 1023;
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    const std::size_t counted = strnlen(text, kCounted);
    const unsigned char* const end = at + counted;

    if (end - at < 2 || at[0] <= 0x20 || at[1] != ' ') return fit;
    fit.refused = false;
    glyph.character = at[0];

    at += 2;
    // The last column always stays 0, the end of the column list.
    for (int column = 0; column < kGlyphColumns - 1; ++column) {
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
            value = ScannedHex(token, at, fit);
        }
        glyph.columns[column] = value;
        if (at == end) break;
        ++at;
    }
    glyph.columns[kGlyphColumns - 1] = 0;
    while (at < end && SeparatesColumns(*at))
        ++at;
    fit.textLeft = at < end || (counted == kCounted && HasTextIn(text + kCounted));
    return fit;
}

LineFit ParsePointRecord(PointRecord& point, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    static_cast<void>(scan.Decimal(point.x) && scan.Decimal(point.y));
    fit.textLeft = scan.TextLeft();
    fit.numberCut = scan.Saturated();
    return fit;
}

LineFit ParseHashValueRecord(HashValueRecord& record, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    static_cast<void>(scan.Word(record.name, kNameWidth, fit.nameCut) && scan.Hex(record.value));
    fit.textLeft = scan.TextLeft();
    fit.numberCut = scan.Saturated();
    return fit;
}

LineFit ParseImageHeader(ImageLine& image, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    static_cast<void>(scan.Word(image.name, kNameWidth, fit.nameCut) && scan.Decimal(image.width) &&
                      scan.Decimal(image.height));
    fit.textLeft = scan.TextLeft();
    fit.numberCut = scan.Saturated();
    return fit;
}

LineFit ParseImageOneLine(ImageLine& image, const char* text) {
    LineFit fit;
    FieldScanner scan(text);
    if (!scan.Word(image.name, kNameWidth, fit.nameCut)) return fit;
    scan.Decimal(image.width);
    scan.Decimal(image.height);
    scan.SkipSpace();
    image.pixels = scan.Rest();
    fit.numberCut = scan.Saturated();
    return fit;
}

std::int64_t ParseImageRow(std::uint32_t* pixels, std::int32_t width, std::int32_t height, const char* text,
                           int row) {
    if (text == nullptr || row < 0 || row >= height || !ImageSizeAccepted(width, height)) return 0;
    const std::int64_t rowBytes = static_cast<std::int64_t>(width) * 4;
    return DecodePixelHex(pixels, rowBytes * row, rowBytes, text);
}
