// The table-map reader: turns the text of a table map, from a file or from memory, into its tables.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "model/regular_file.h"
#include "model/table_map.h"
#include "model/text_reader.h"

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when one of the eight bytes is below 0x20.
constexpr bool HasControlByte(std::uint64_t chunk) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    return ((chunk - ones * 0x20) & ~chunk & (ones * 0x80)) != 0;
}

// Lines of a file arrive in pieces of at most this many bytes (a 128 KiB buffer and its zero byte).
constexpr int kFileLineBuffer = 128 * 1024;

// Add refuses a record whose name is present (the first one is kept) and one that finds no free slot; only
// the second loses what the text held.
template <class Table> bool NoRoomFor(const Table& table, const char* name) {
    return name[0] != 0 && table.Find(name) == 0;
}

bool HasInk(const GlyphRecord& glyph) {
    return std::any_of(std::begin(glyph.columns), std::end(glyph.columns),
                       [](std::uint32_t c) { return c != 0; });
}

} // namespace

bool LoadLosses::Any() const {
    std::int64_t records = regions + symbols + sizes + images;
    for (int group = 0; group < kGroups; ++group)
        records += glyphs[group] + hashes[group] + points[group];
    return records != 0 || zeroByteAt >= 0;
}

char* NextTextLine(TextCursor& cursor) {
    if (cursor.ended || cursor.text == nullptr || cursor.length < 1) return nullptr;
    unsigned char* text = reinterpret_cast<unsigned char*>(cursor.text);
    // The last byte the text may use is always an end, so the terminator of the last line lies inside it.
    const std::int32_t last = cursor.length - 1;
    std::int32_t at = cursor.position + 1;
    while (at < last && text[at] != 0 && text[at] < 0x20 && text[at] != '\t')
        ++at;
    if (at >= last || text[at] == 0) {
        cursor.ended = true;
        cursor.position = at < last ? at : last;
        return nullptr;
    }
    const std::int32_t start = at;
    while (at < last) {
        // Eight bytes at a time while none of them is a control byte: image rows are most of a text.
        std::uint64_t chunk;
        while (last - at >= 8 && (std::memcpy(&chunk, text + at, 8), !HasControlByte(chunk)))
            at += 8;
        if (at >= last || (text[at] < 0x20 && text[at] != '\t')) break;
        ++at;
    }
    if (at >= last || text[at] == 0) cursor.ended = true;
    text[at] = 0;
    cursor.position = at;
    return cursor.text + start;
}

bool ReadRecordPrefix(std::string_view line, RecordPrefix& prefix) {
    if (line.empty() || !IsLetter(line[0])) return false;
    std::size_t at = 1;
    int group = 0;
    if (at < line.size() && IsDigit(line[at])) group = line[at++] - '0';
    if (at >= line.size() || line[at] != '$') return false;
    prefix.kind = line[0];
    prefix.group = group;
    prefix.fieldsAt = at + 1;
    return true;
}

bool IsTableMapLine(std::string_view line) {
    if (line.size() >= 6 && line.substr(0, 5) == ".zvdb" && IsDigit(line[5])) return true;
    RecordPrefix prefix;
    return ReadRecordPrefix(line, prefix);
}

bool HasTableMapLine(std::string_view text) {
    // Lines as NextTextLine splits them: any byte below 0x20 but tab ends one, and a zero byte ends the text.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t start = 0;
    for (std::size_t at = 0; at <= end; ++at) {
        if (at < end && (static_cast<unsigned char>(text[at]) >= 0x20 || text[at] == '\t')) continue;
        if (at > start && IsTableMapLine(text.substr(start, at - start))) return true;
        start = at + 1;
    }
    return false;
}

int TableMap::ParseLine(const char* line, ParseState& state) {
    if (line == nullptr) return 0;
    if (std::strncmp(line, ".zvdb", 5) == 0 && IsDigit(line[5])) state.version = line[5] - '0';

    // While an image is open every line is its next row, whatever it holds.
    if (state.version > 0 && state.openImage != 0) {
        ImageRecord& image = images.SlotAt(state.openImage);
        ParseImageRow(image, line, state.nextRow);
        if (++state.nextRow >= image.height) {
            state.openImage = 0;
            state.nextRow = 0;
        }
        return 1;
    }

    RecordPrefix prefix;
    if (!ReadRecordPrefix(std::string_view(line, strnlen(line, 3)), prefix)) return 0;
    const int group = prefix.group;
    const char* text = line + prefix.fieldsAt;

    switch (prefix.kind) {
    case 'z': {
        SizeRecord record{};
        ParseSizeRecord(record, text);
        if (sizes.Add(record) == 0 && NoRoomFor(sizes, record.name)) ++state.losses.sizes;
        break;
    }
    case 's': {
        SymbolRecord record{};
        ParseSymbolRecord(record, text);
        if (symbols.Add(record) == 0 && NoRoomFor(symbols, record.name)) ++state.losses.symbols;
        break;
    }
    case 'r': {
        RegionRecord record{};
        ParseRegionRecord(record, text);
        if (regions.Add(record) == 0 && NoRoomFor(regions, record.name)) ++state.losses.regions;
        break;
    }
    case 't': {
        GlyphRecord glyph{};
        // Add finds no slot only when the group is full; a glyph without ink is never stored.
        if (ParseGlyphRecord(glyph, text) && group < kGroups && fonts[group].Add(glyph) == 0 && HasInk(glyph))
            ++state.losses.glyphs[group];
        break;
    }
    case 'p': {
        PointRecord point{};
        ParsePointRecord(point, text);
        if (group < kGroups && points[group].Add(point) == 0) ++state.losses.points[group];
        break;
    }
    case 'h': {
        HashValueRecord record{};
        ParseHashValueRecord(record, text);
        if (group < kGroups && hashes[group].Add(record) == 0 && record.name[0] != 0 &&
            hashes[group].FindExact(record.value) == 0)
            ++state.losses.hashes[group];
        break;
    }
    case 'i': {
        // One image record of scratch space per thread rather than 32 KB of stack per line. Its pixels are
        // kept zero between lines, so only what a line filled is cleared again.
        static thread_local ImageRecord image{};
        std::memset(image.name, 0, sizeof image.name);
        image.width = 0;
        image.height = 0;
        if (state.version == 0) {
            ParseImageOneLine(image, text);
            if (ImageSizeAccepted(image.width, image.height)) {
                if (images.Add(image) == 0 && NoRoomFor(images, image.name)) ++state.losses.images;
                std::memset(image.pixels, 0,
                            sizeof(std::uint32_t) * static_cast<std::size_t>(image.width) *
                                static_cast<std::size_t>(image.height));
            }
            break;
        }
        ParseImageHeader(image, text);
        // An image that cannot fit its record is refused; its rows then read as comments.
        if (!ImageSizeAccepted(image.width, image.height)) break;
        const int slot = images.Add(image);
        if (slot == 0 && NoRoomFor(images, image.name)) ++state.losses.images;
        if (slot != 0 && image.width >= 1 && image.height >= 1) {
            state.openImage = slot;
            state.nextRow = 0;
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int TableMap::LoadText(char* text, std::int32_t length, LoadLosses* losses) {
    if (text == nullptr || length < 1) return -1;
    text[length - 1] = 0;
    TextCursor cursor;
    cursor.text = text;
    cursor.length = length;
    ParseState state;
    while (const char* line = NextTextLine(cursor))
        ParseLine(line, state);
    SortAll();
    if (losses != nullptr) {
        // The reader stopped at a zero byte; anything after it that would have made a line was not read.
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        for (std::int32_t at = cursor.position + 1; at < length - 1; ++at)
            if (bytes[at] >= 0x20 || bytes[at] == '\t') {
                state.losses.zeroByteAt = cursor.position;
                break;
            }
        *losses = state.losses;
    }
    return 0;
}

int TableMap::LoadFile(const char* path) {
    if (path == nullptr) return -1;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return -2;
    const std::unique_ptr<char[]> line(new char[kFileLineBuffer]);
    ParseState state;
    while (std::fgets(line.get(), kFileLineBuffer, file) != nullptr)
        ParseLine(line.get(), state);
    // A read that fails part way (a folder, an I/O error) is not a whole table map.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    SortAll();
    return failed ? -2 : 0;
}
