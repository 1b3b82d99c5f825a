// Pixel words as text: each word as its four bytes in memory order (blue, green, red, alpha), two
// lower-case hexadecimal digits per byte, high digit first. The image rows of a table map are written and
// read this way, 17 MB of them for a full table map, so both directions work a word at a time.
#pragma once

#include <cstdint>

// Writes 8 * count characters for pixels[0 .. count - 1]; no terminating zero. Returns the end.
char* EncodePixelHex(const std::uint32_t* pixels, int count, char* output);

// Reads hexadecimal pairs from the start of the zero-terminated text while both characters are digits (either
// case), at most `count` pairs, into bytes first, first + 1, ... of the pixel words in memory order. Bytes
// for which no pair came keep their value. Reads nothing beyond the text's terminating zero. Returns the
// number of pairs read.
std::int64_t DecodePixelHex(std::uint32_t* pixels, std::int64_t first, std::int64_t count, const char* text);

// The same for a text that runs on beyond the pairs (the rest of a line and the lines after it): reads no
// byte at or beyond `limit`, and returns the number of pairs read.
std::int64_t DecodePixelHexRun(std::uint32_t* pixels, std::int64_t first, std::int64_t count,
                               const char* text, const char* limit);
