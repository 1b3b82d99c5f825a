// Small builders for table-map tests: heap table maps, records by their fields, fixed stamps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/table_map.h"
#include "model/text_helpers.h"
#include "tests/support/record_builders.h"

namespace fixture {

// A TableMap is about 9 MB: tests keep theirs on the heap.
inline TableMapPtr NewMap() {
    return NewTableMap();
}

inline const TextStamp kStamp{"2010-05-16 22:12:14", "2010 May 16 22:12:14"};

// The text with every "\n" made a CR LF, so golden texts can be written as plain multi-line strings.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline SizeRecord Size(const char* name, std::int32_t width, std::int32_t height) {
    return MakeSize(name, width, height);
}

inline GlyphRecord Glyph(unsigned char character, std::vector<std::uint32_t> columns) {
    GlyphRecord g{};
    g.character = character;
    for (std::size_t i = 0; i < columns.size() && i < kGlyphColumns; ++i)
        g.columns[i] = columns[i];
    return g;
}

inline HashValueRecord Hash(const char* name, std::uint32_t value) {
    HashValueRecord h{};
    SafeStrCopy(h.name, name, kNameWidth);
    h.value = value;
    return h;
}

// An image whose pixel i is seed + i * 0x01020304 (every byte of the text differs from its neighbours).
inline std::unique_ptr<ImageRecord> Image(const char* name, int width, int height, std::uint32_t seed) {
    auto image = std::make_unique<ImageRecord>();
    *image = ImageRecord{};
    SafeStrCopy(image->name, name, kNameWidth);
    image->width = width;
    image->height = height;
    for (int i = 0; i < width * height; ++i)
        image->pixels[i] = seed + static_cast<std::uint32_t>(i) * 0x01020304u;
    return image;
}

// The text of a table map as written (growable form) with the fixed stamps.
inline std::string Written(TableMap& map, int bitsPerPixel = 32) {
    std::string text;
    map.WriteText(text, bitsPerPixel, kStamp);
    return text;
}

// Reads a text the way the document does: a zeroed buffer with room for the terminating zero.
inline int Load(TableMap& map, const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    return map.LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size()));
}

} // namespace fixture
