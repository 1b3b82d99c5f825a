// The table-map writer: renders a whole TableMap as text, byte for byte in the format the bot reads.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/pixel_hex.h"
#include "model/table_map.h"
#include "model/text_helpers.h"
#include "model/text_reader.h"
#include "model/text_writer.h"

namespace {

// Writes into the caller's fixed buffer. A piece is copied only when it fits with room to spare (the last
// byte of the capacity is never written); the first piece that does not fit ends the writing, so the text
// never has a hole in its middle.
class BoundedSink {
public:
    BoundedSink(char* buffer, std::int32_t capacity) : buffer_(buffer), capacity_(capacity) {}

    bool Put(const char* piece, std::size_t length) {
        if (failed_) return false;
        if (buffer_ == nullptr || static_cast<std::int64_t>(position_) + static_cast<std::int64_t>(length) >=
                                      static_cast<std::int64_t>(capacity_)) {
            failed_ = true;
            return false;
        }
        std::memcpy(buffer_ + position_, piece, length);
        position_ += static_cast<std::int32_t>(length);
        return true;
    }
    bool Put(const char* text) { return Put(text, std::strlen(text)); }
    bool Failed() const { return failed_; }
    std::int32_t Position() const { return position_; }

private:
    char* buffer_;
    std::int32_t capacity_;
    std::int32_t position_ = 0;
    bool failed_ = false;
};

class GrowableSink {
public:
    explicit GrowableSink(std::string& text) : text_(text) {}
    bool Put(const char* piece, std::size_t length) {
        text_.append(piece, length);
        return true;
    }
    bool Put(const char* text) { return Put(text, std::strlen(text)); }
    bool Failed() const { return false; }

private:
    std::string& text_;
};

// snprintf for one record line; the formats below bound every string field, so a line never exceeds this.
template <class... Args> std::size_t Line(char (&line)[512], const char* format, Args... args) {
    const int length = std::snprintf(line, sizeof line, format, args...);
    if (length < 0) return 0;
    return static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length)
                                                          : sizeof line - 1;
}

bool PutOpener(auto& sink, const char* title) {
    char line[512];
    return sink.Put(line, Line(line, "\r\n//\r\n// %s\r\n//\r\n\r\n", title));
}

template <class Sink> void WriteWhole(TableMap& map, Sink& sink, int bitsPerPixel, const TextStamp& stamp) {
    char line[512];
    char text[256];

    // First of all: the regions are sorted by every writing, also one that ends early for want of room.
    map.regions.Sort();

    if (!sink.Put(".zvdb1\r\n\r\n")) return;
    HeaderText(text, sizeof text, stamp.buildDate);
    std::size_t length = std::strlen(text);
    if (length + 2 < sizeof text) std::memcpy(text + length, "\r\n", 3);
    if (!sink.Put(text)) return;

    char now[32];
    if (stamp.timeStamp != nullptr)
        SafeStrCopy(now, stamp.timeStamp, sizeof now);
    else
        FormatTimeStamp(now, sizeof now);
    if (!sink.Put(line, Line(line, "// %s\r\n", now))) return;
    if (bitsPerPixel != 0 && !sink.Put(line, Line(line, "// %d bits per pixel\r\n", bitsPerPixel))) return;

    if (!PutOpener(sink, "sizes")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.sizes.IsUsed(i)) continue;
        const SizeRecord& size = map.sizes.Slot(i);
        if (!sink.Put(line, Line(line, "z$%-15.31s %4d %4d\r\n", size.name, size.width, size.height))) return;
    }

    if (!PutOpener(sink, "strings")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.symbols.IsUsed(i)) continue;
        const SymbolRecord& symbol = map.symbols.Slot(i);
        if (!sink.Put(line, Line(line, "s$%-15.31s %.255s\r\n", symbol.name, symbol.text))) return;
    }

    if (!PutOpener(sink, "regions")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.regions.IsUsed(i)) continue;
        const RegionRecord& r = map.regions.Slot(i);
        // "%-4s" of an empty code would be four blanks, and a reader would then take the flags for the
        // code; "N" evaluates to the same empty result and keeps the fields in their places.
        const char* transform = r.transform[0] != 0 ? r.transform : "N";
        if (!sink.Put(line, Line(line, "r$%-15.31s %3d %3d %3d %3d %8x %4d %-4.3s %8x\r\n", r.name, r.left,
                                 r.top, r.right, r.bottom, r.color, r.radius, transform, r.flags)))
            return;
    }

    if (!PutOpener(sink, "fonts")) return;
    char glyphText[1024];
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i < kFontSlots; ++i) {
            if (map.fonts[group].CharAt(i) == 0) continue;
            FormatGlyph(map.fonts[group].Get(i), glyphText, sizeof glyphText);
            // The character is written raw and may be any byte but 0, so the length is not strlen's.
            const std::size_t glyphLength = 1 + std::strlen(glyphText + 1);
            line[0] = 't';
            line[1] = static_cast<char>('0' + group);
            line[2] = '$';
            std::memcpy(line + 3, glyphText, glyphLength); // at most 1 + 30 * 9 bytes
            std::memcpy(line + 3 + glyphLength, "\r\n", 2);
            if (!sink.Put(line, 3 + glyphLength + 2)) return;
        }
    }

    if (!PutOpener(sink, "points")) return;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i <= map.points[group].Count(); ++i) {
            const PointRecord point = map.points[group].Get(i);
            if (!sink.Put(line, Line(line, "p%d$%4d %4d\r\n", group, point.x, point.y))) return;
        }
    }

    if (!PutOpener(sink, "hash")) return;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i < kHashValueSlots; ++i) {
            if (!map.hashes[group].IsUsed(i)) continue;
            const HashValueRecord hash = map.hashes[group].Get(i);
            if (!sink.Put(line, Line(line, "h%d$%-15.31s %8x\r\n", group, hash.name, hash.value))) return;
        }
    }

    if (map.omitImages != 0) return;
    if (!PutOpener(sink, "images")) return;
    static thread_local char row[kImageRowTextWidth + 2];
    for (int i = 1; i < kImageSlots; ++i) {
        const ImageRecord* image = map.images.RecordAt(i);
        if (image == nullptr || image->name[0] == 0) continue;
        // An image beyond its record's bounds cannot come from the editors or the reader; its rows would
        // lie outside the pixel array, and the reader would refuse it anyway.
        if (!ImageSizeAccepted(image->width, image->height)) continue;
        if (!sink.Put(line, Line(line, "i$%-15.31s %3d %3d \r\n", image->name, image->width, image->height)))
            return;
        for (int y = 0; y < image->height; ++y) {
            FormatImageRow(*image, row, kImageRowTextWidth, y);
            const std::size_t rowLength = 8 * static_cast<std::size_t>(image->width);
            row[rowLength] = '\r';
            row[rowLength + 1] = '\n';
            if (!sink.Put(row, rowLength + 2)) return;
        }
    }
}

} // namespace

char* BuildDateText(char* output, int width) {
    // The compiler gives "May 16 2010" (the day padded with a blank) and "22:12:14".
    const char* date = __DATE__;
    char month[4] = {date[0], date[1], date[2], 0};
    int day = 0;
    int year = 0;
    int i = 3;
    while (date[i] == ' ')
        ++i;
    for (; date[i] >= '0' && date[i] <= '9'; ++i)
        day = day * 10 + (date[i] - '0');
    while (date[i] == ' ')
        ++i;
    for (; date[i] >= '0' && date[i] <= '9'; ++i)
        year = year * 10 + (date[i] - '0');
    char text[64];
    std::snprintf(text, sizeof text, "%d %s %d %s", year, month, day, __TIME__);
    return SafeStrCopy(output, text, width);
}

char* HeaderText(char* output, int width, const char* buildDate) {
    char date[64];
    if (buildDate != nullptr)
        SafeStrCopy(date, buildDate, sizeof date);
    else
        BuildDateText(date, sizeof date);
    char text[512];
    std::snprintf(text, sizeof text,
                  "// morvellane.lib\r\n"
                  "// v0.0(beta)\r\n"
                  "// %s\r\n"
                  "// written by Pelmarite\r\n"
                  "// lines that do not begin with a letter are comments\r\n"
                  "// a record line is its kind letter, a group digit for t, p and h, then $\r\n",
                  date);
    return SafeStrCopy(output, text, width);
}

char* FormatGlyph(const GlyphRecord& glyph, char* output, int width) {
    if (output == nullptr || width < 1) return output;
    char text[1 + kGlyphColumns * 9 + 1];
    int length = 0;
    text[length++] = static_cast<char>(glyph.character);
    for (int i = 0; i < kGlyphColumns && glyph.columns[i] != 0; ++i)
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), " %x",
                                glyph.columns[i]);
    const int kept = length < width - 1 ? length : width - 1;
    std::memcpy(output, text, static_cast<std::size_t>(kept));
    output[kept] = 0;
    output[width - 1] = 0;
    return output;
}

char* FormatImageRow(const ImageRecord& image, char* output, int width, int row) {
    if (output == nullptr || !ImageSizeAccepted(image.width, image.height) || row < 0 || row >= image.height)
        return nullptr;
    if (static_cast<std::int64_t>(width) < 8 * static_cast<std::int64_t>(image.width) + 1) return nullptr;
    char* out =
        EncodePixelHex(image.pixels + static_cast<std::ptrdiff_t>(image.width) * row, image.width, output);
    *out = 0;
    return output;
}

std::int32_t TableMap::WriteText(char* buffer, std::int32_t capacity, int bitsPerPixel,
                                 const TextStamp& stamp) {
    BoundedSink sink(buffer, capacity);
    WriteWhole(*this, sink, bitsPerPixel, stamp);
    return sink.Failed() ? kTextIncomplete : sink.Position();
}

void TableMap::WriteText(std::string& text, int bitsPerPixel, const TextStamp& stamp) {
    GrowableSink sink(text);
    WriteWhole(*this, sink, bitsPerPixel, stamp);
}
