// The table-map writer: renders a whole TableMap as text, byte for byte in the format the bot reads.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/line_format.h"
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

bool PutOpener(auto& sink, const char* title) {
    LineFormat line;
    line.Raw("\r\n//\r\n// ").Raw(title).Raw("\r\n//\r\n\r\n");
    return sink.Put(line.Data(), line.Size());
}

bool PutLine(auto& sink, LineFormat& line) {
    line.Raw("\r\n", 2);
    return sink.Put(line.Data(), line.Size());
}

// "%-15.31s": a name padded to 15 characters, never more than the 31 a name can hold.
LineFormat& Name(LineFormat& line, const char* name) {
    return line.Text(name, kNameWidth - 1, 15);
}

// The glyph's body: the character as one raw byte, then " %x" per column up to the first zero column.
void GlyphBody(LineFormat& line, const GlyphRecord& glyph) {
    line.Char(static_cast<char>(glyph.character));
    for (int i = 0; i < kGlyphColumns && glyph.columns[i] != 0; ++i)
        line.Char(' ').Hex(glyph.columns[i]);
}

// What the writer will write, or a little more: the growable form reserves it once instead of growing
// through the 17 MB of a full table map.
std::size_t TextSizeBound(const TableMap& map) {
    constexpr std::size_t kLongestRecordLine = 3 + 1 + 9 * kGlyphColumns + 2 + 256 + 64;
    std::size_t records = 0;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i < kFontSlots; ++i)
            records += map.fonts[group].CharAt(i) != 0;
        records += static_cast<std::size_t>(map.hashes[group].Count() + map.points[group].Count());
    }
    records += static_cast<std::size_t>(map.regions.Count() + map.symbols.Count() + map.sizes.Count());
    std::size_t size = 4096 + records * kLongestRecordLine;
    if (map.omitImages == 0) {
        for (int i = 1; i < kImageSlots; ++i) {
            const ImageRecord& image = map.images.Slot(i);
            if (image.name[0] == 0 || !ImageSizeAccepted(image.width, image.height)) continue;
            size += kLongestRecordLine + static_cast<std::size_t>(image.height) * (8 * image.width + 2);
        }
    }
    return size;
}

template <class Sink> void WriteWhole(TableMap& map, Sink& sink, int bitsPerPixel, const TextStamp& stamp) {
    LineFormat line;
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
    line.Clear();
    if (!PutLine(sink, line.Raw("// ").Raw(now))) return;
    line.Clear();
    if (bitsPerPixel != 0 && !PutLine(sink, line.Raw("// ").Decimal(bitsPerPixel).Raw(" bits per pixel")))
        return;

    if (!PutOpener(sink, "sizes")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.sizes.IsUsed(i)) continue;
        const SizeRecord& size = map.sizes.Slot(i);
        line.Clear();
        Name(line.Raw("z$"), size.name).Char(' ').Decimal(size.width, 4).Char(' ').Decimal(size.height, 4);
        if (!PutLine(sink, line)) return;
    }

    if (!PutOpener(sink, "strings")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.symbols.IsUsed(i)) continue;
        const SymbolRecord& symbol = map.symbols.Slot(i);
        line.Clear();
        Name(line.Raw("s$"), symbol.name).Char(' ').Text(symbol.text, kSymbolTextWidth - 1, 0);
        if (!PutLine(sink, line)) return;
    }

    if (!PutOpener(sink, "regions")) return;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!map.regions.IsUsed(i)) continue;
        const RegionRecord& r = map.regions.Slot(i);
        // "%-4s" of an empty code would be four blanks, and a reader would then take the flags for the
        // code; "N" evaluates to the same empty result and keeps the fields in their places.
        const char* transform = r.transform[0] != 0 ? r.transform : "N";
        line.Clear();
        Name(line.Raw("r$"), r.name);
        for (const std::int32_t edge : {r.left, r.top, r.right, r.bottom})
            line.Char(' ').Decimal(edge, 3);
        line.Char(' ').Hex(r.color, 8).Char(' ').Decimal(r.radius, 4);
        line.Char(' ').Text(transform, kTransformWidth - 1, 4).Char(' ').Hex(r.flags, 8);
        if (!PutLine(sink, line)) return;
    }

    if (!PutOpener(sink, "fonts")) return;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i < kFontSlots; ++i) {
            if (map.fonts[group].CharAt(i) == 0) continue;
            line.Clear();
            line.Char('t').Char(static_cast<char>('0' + group)).Char('$');
            GlyphBody(line, map.fonts[group].Slot(i));
            if (!PutLine(sink, line)) return;
        }
    }

    if (!PutOpener(sink, "points")) return;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i <= map.points[group].Count(); ++i) {
            const PointRecord point = map.points[group].Get(i);
            line.Clear();
            line.Char('p').Char(static_cast<char>('0' + group)).Char('$');
            line.Decimal(point.x, 4).Char(' ').Decimal(point.y, 4);
            if (!PutLine(sink, line)) return;
        }
    }

    if (!PutOpener(sink, "hash")) return;
    for (int group = 0; group < kGroups; ++group) {
        for (int i = 1; i < kHashValueSlots; ++i) {
            if (!map.hashes[group].IsUsed(i)) continue;
            const HashValueRecord& hash = map.hashes[group].Slot(i);
            line.Clear();
            Name(line.Char('h').Char(static_cast<char>('0' + group)).Char('$'), hash.name);
            line.Char(' ').Hex(hash.value, 8);
            if (!PutLine(sink, line)) return;
        }
    }

    if (map.omitImages != 0) return;
    if (!PutOpener(sink, "images")) return;
    static thread_local char row[kImageRowTextWidth + 2];
    for (int i = 1; i < kImageSlots; ++i) {
        const ImageRecord& image = map.images.Slot(i);
        if (image.name[0] == 0) continue;
        // An image beyond its record's bounds cannot come from the editors or the reader; its rows would
        // lie outside the pixel array, and the reader would refuse it anyway.
        if (!ImageSizeAccepted(image.width, image.height)) continue;
        line.Clear();
        Name(line.Raw("i$"), image.name).Char(' ').Decimal(image.width, 3).Char(' ').Decimal(image.height, 3);
        if (!PutLine(sink, line.Char(' '))) return;
        for (int y = 0; y < image.height; ++y) {
            FormatImageRow(image, row, kImageRowTextWidth, y);
            const std::size_t rowLength = 8 * static_cast<std::size_t>(image.width);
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
    LineFormat line;
    GlyphBody(line, glyph);
    const std::size_t kept = std::min(line.Size(), static_cast<std::size_t>(width) - 1);
    std::memcpy(output, line.Data(), kept);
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
    text.reserve(text.size() + TextSizeBound(*this));
    GrowableSink sink(text);
    WriteWhole(*this, sink, bitsPerPixel, stamp);
}
