// Pixel words as hexadecimal text, against a plain pair-by-pair reading of the same rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/pixel_hex.h"

namespace {

// Gives the value of a hex digit in either case and -1 for any other character.
int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs from the start while both characters are digits, at most `count`, into bytes first, first + 1, ...
std::vector<unsigned char> Expected(std::vector<unsigned char> bytes, std::size_t first, std::size_t count,
                                    const std::string& text) {
    // The pair for byte k is at characters 2k and 2k+1. Reading stops after count pairs, when no
    // whole pair is left (so a lone last character is unused), or at the first pair holding a
    // non-digit. For "0g12" nothing is written at all.
    for (std::size_t k = 0; k < count && 2 * k + 1 < text.size(); ++k) {
        const int high = Nibble(text[2 * k]);
        const int low = Nibble(text[2 * k + 1]);
        if (high < 0 || low < 0) break;
        bytes[first + k] = static_cast<unsigned char>(high << 4 | low);
    }
    return bytes;
}

// Every word starts as 0xEE bytes. Each word is then split lowest byte first, so byte 4i+b holds
// bits 8b to 8b+7 of word i, and pair k is expected to land in byte first + k in that order.
std::vector<unsigned char> Decoded(std::size_t first, std::size_t count, const std::string& text) {
    std::uint32_t pixels[16];
    std::memset(pixels, 0xEE, sizeof pixels);
    DecodePixelHex(pixels, static_cast<std::int64_t>(first), static_cast<std::int64_t>(count), text.c_str());
    std::vector<unsigned char> bytes(sizeof pixels);
    for (std::size_t i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(pixels[i] >> (8 * b));
    return bytes;
}

TEST(PixelHex, DecodesLikePairByPairReading) {
    const std::string digits = "0123456789abcdefABCDEF0f1e2d3c4b5a69788796a5b4c3d2e1f00ff00ff00f";
    const std::vector<unsigned char> untouched(64, 0xEE);
    // A bad character at every position, bytes that are nearly digits, and the end of the text anywhere.
    for (const char bad : {'g', 'G', '/', ':', '@', '`', ' ', '\t', '\x80', '\xb0', '\xe1'}) {
        // Bad characters go at positions 0 to 39 of a 48-character text. With first up to 7, 24
        // pairs reach at most byte 30 of the 64.
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text = digits.substr(0, 48);
            text[at] = bad;
            for (std::size_t first : {0u, 2u, 4u, 7u}) {
                EXPECT_EQ(Decoded(first, 24, text), Expected(untouched, first, 24, text))
                    << "bad " << int(bad) << " at " << at << " first " << first;
            }
        }
    }
    // Both odd and even lengths are tried, and an odd length leaves its last digit unread.
    for (std::size_t length = 0; length <= 48; ++length)
        EXPECT_EQ(Decoded(0, 24, digits.substr(0, length)),
                  Expected(untouched, 0, 24, digits.substr(0, length)))
            << length;
    // At most `count` pairs.
    EXPECT_EQ(Decoded(4, 5, digits), Expected(untouched, 4, 5, digits));
    // A count of zero writes nothing.
    EXPECT_EQ(Decoded(0, 0, digits), untouched);
}

TEST(PixelHex, EncodesBytesInMemoryOrder) {
    const std::uint32_t pixels[3] = {0x00123456, 0xa0b0c0d0, 0xffffffff};
    char text[25] = {};
    // Three words give 24 digits, and the returned pointer points just past them. 0x00123456
    // becomes "56341200": the lowest byte comes first, each byte as two lowercase digits. Decoding
    // 12 pairs at byte 0 restores the words.
    EXPECT_EQ(EncodePixelHex(pixels, 3, text), text + 24);
    EXPECT_STREQ(text, "56341200d0c0b0a0ffffffff");
    std::uint32_t back[3] = {};
    DecodePixelHex(back, 0, 12, text);
    EXPECT_EQ(std::memcmp(back, pixels, sizeof back), 0);
}

} // namespace
