// What the table benchmarks draw with: a 5 x 7 bitmap font of digits, capitals and money signs, its glyphs
// for a font table, and a frame in memory to paint blocks and texts on before it goes to the grabber.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/font_table.h"

namespace bench {

// Rows top first, '#' is ink.
struct FontChar {
    char character;
    const char* rows[7];
};
inline constexpr FontChar kFont[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
};

inline const FontChar* CharOf(char character) {
    for (const FontChar& c : kFont)
        if (c.character == character) return &c;
    return nullptr;
}

inline GlyphRecord GlyphOf(const FontChar& c) {
    GlyphRecord glyph{};
    glyph.character = static_cast<std::uint8_t>(c.character);
    for (int x = 0; x < 5; ++x)
        for (int row = 0; row < 7; ++row)
            if (c.rows[row][x] == '#') glyph.columns[x] |= 1u << (6 - row);
    return glyph;
}

// Adds the glyphs of the characters named, in the font's order, so that each benchmark keeps the font it
// measures with whatever else the font holds.
inline void AddGlyphs(FontTable& font, std::string_view characters) {
    for (const FontChar& c : kFont)
        if (characters.find(c.character) != std::string_view::npos) font.Add(GlyphOf(c));
}

// Pixels of a window's client area, rows top first, as the grabber's injection takes them.
struct Frame {
    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint32_t> pixels;

    Frame(std::int32_t frameWidth, std::int32_t frameHeight, std::uint32_t fill)
        : width(frameWidth), height(frameHeight),
          pixels(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight), fill) {}

    void Paint(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
        pixels[static_cast<std::size_t>(y) * width + x] = pixel;
    }
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    void Fill(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint32_t pixel) {
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                Paint(x, y, pixel);
    }
    // The text in the font from (x, y), its top-left, one blank column between characters; a character
    // the font lacks leaves a gap.
    void DrawText(std::int32_t x, std::int32_t y, std::string_view text, std::uint32_t ink) {
        std::int32_t column = x;
        for (char character : text) {
            if (const FontChar* c = CharOf(character))
                for (int row = 0; row < 7; ++row)
                    for (int cx = 0; cx < 5; ++cx)
                        if (c->rows[row][cx] == '#') Paint(column + cx, y + row, ink);
            column += 6;
        }
    }
};

} // namespace bench
