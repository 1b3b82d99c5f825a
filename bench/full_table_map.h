// A table map with every table filled to capacity, as the editor's heaviest paths meet it: 255 regions over a
// 1024 x 768 window, 255 images of 30 x 40, 1023 glyphs in each of the four font groups, 255 hash values and
// 255 points in each hash group, 255 symbols and 255 sizes. Its text is about 2.7 MB.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "model/table_map.h"
#include "model/text_helpers.h"
#include "tests/support/record_builders.h"

namespace bench {

inline constexpr std::int32_t kFullMapWidth = 1024;
inline constexpr std::int32_t kFullMapHeight = 768;

// Deterministic pixel words and values.
class Sequence {
public:
    std::uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u; }

private:
    std::uint32_t state_ = 0x2468ace1u;
};

// Fills an empty table map to capacity.
inline void FillToCapacity(TableMap& map) {
    Sequence random;
    char name[kNameWidth];

    // Regions on a grid of 17 x 15 cells over the window, with every kind of transform.
    const char* const codes[] = {"C", "I", "H0", "H1", "H2", "H3", "T0", "T1", "T2", "T3", "N"};
    for (int i = 0; i < 255; ++i) {
        std::snprintf(name, sizeof name, "p%dregion%03d", i % 10, i);
        const std::int32_t left = 4 + (i % 17) * 60, top = 4 + (i / 17) * 51;
        map.regions.Add(MakeRegion(name, left, top, left + 40 + i % 13, top + 16 + i % 29, codes[i % 11],
                                   random.Next() & 0x00FFFFFFu, static_cast<std::int32_t>(i % 50) - 10,
                                   static_cast<std::uint32_t>(i % 5)));
    }

    auto image = std::make_unique<ImageRecord>();
    for (int i = 0; i < 255; ++i) {
        *image = ImageRecord{};
        std::snprintf(image->name, kNameWidth, "image%03d", i);
        image->width = 30;
        image->height = 40;
        for (int k = 0; k < 30 * 40; ++k)
            image->pixels[k] = random.Next() & 0x00FFFFFFu;
        map.images.Add(*image);
    }

    // Glyphs of 3 to 12 columns, each column with its bottom row inked (already in normal form); the first
    // column differs from glyph to glyph.
    for (int group = 0; group < kGroups; ++group) {
        for (int k = 0; k < 1023; ++k) {
            GlyphRecord glyph{};
            glyph.character = static_cast<std::uint8_t>(0x21 + (k + group) % 94);
            const int width = 3 + k % 10;
            glyph.columns[0] = static_cast<std::uint32_t>(k) << 1 | 1u;
            for (int c = 1; c < width; ++c)
                glyph.columns[c] = (random.Next() & 0x7FFu) | 1u;
            map.fonts[group].Add(glyph);
        }
        for (int i = 0; i < 255; ++i) {
            HashValueRecord hash{};
            std::snprintf(hash.name, kNameWidth, "card%d_%d", group, i);
            hash.value = random.Next();
            map.hashes[group].Add(hash);
            map.points[group].Add(PointRecord{i % 30, i / 30 + group});
        }
    }

    // The pixel mask makes an open walk every image's pixels.
    map.symbols.Add(MakeSymbol("pixelmask", "ffffff"));
    for (int i = 1; i < 255; ++i) {
        std::snprintf(name, sizeof name, "setting%03d", i);
        char text[64];
        std::snprintf(text, sizeof text, "value %u of setting %d", random.Next() % 100000u, i);
        map.symbols.Add(MakeSymbol(name, text));
    }
    for (int i = 0; i < 255; ++i) {
        SizeRecord size{};
        std::snprintf(size.name, kNameWidth, "size%03d", i);
        size.width = 100 + i;
        size.height = 50 + i;
        map.sizes.Add(size);
    }
}

} // namespace bench
