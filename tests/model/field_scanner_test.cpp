// The quick readings of hexadecimal text against reading it one byte at a time: the digits at the start of
// eight bytes, and the columns of glyph lines, for random texts with every kind of byte in them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "model/field_scanner.h"
#include "model/text_reader.h"

namespace {

// A glyph line's body read as the format says: tokens split at blanks, tabs and line ends, each read with
// "%x" by the field scanner, at most 31 of them, the last column then cleared.
bool GlyphByTokens(GlyphRecord& glyph, const std::string& text) {
    std::string line = text.substr(0, std::min<std::size_t>(text.find('\0'), 1023));
    if (line.size() < 2 || static_cast<unsigned char>(line[0]) <= 0x20 || line[1] != ' ') return false;
    glyph = GlyphRecord{};
    glyph.character = static_cast<std::uint8_t>(line[0]);
    std::size_t at = 2;
    for (int column = 0; column < kGlyphColumns; ++column) {
        at = line.find_first_not_of(" \t\n\r", at);
        if (at == std::string::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\n\r", at), line.size());
        const std::string token = line.substr(at, end - at);
        FieldScanner(token.c_str()).Hex(glyph.columns[column]);
        at = end;
    }
    glyph.columns[kGlyphColumns - 1] = 0;
    return true;
}

} // namespace

TEST(FieldScanner, LeadingHexDigitsCountAndSpellAsAByteWalk) {
    std::mt19937 random(7);
    const std::string alphabet = "0123456789abcdefABCDEFgGxX -\t\r\n\x01\x7f\x80\xff\xe9";
    for (int round = 0; round < 20000; ++round) {
        unsigned char bytes[8];
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(round % 3 == 0 ? random() : alphabet[random() % alphabet.size()]);
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        int digits = 0;
        std::uint32_t value = 0;
        while (digits < 8 && HexNibble(bytes[digits]) >= 0)
            value = value << 4 | static_cast<std::uint32_t>(HexNibble(bytes[digits++]));
        const HexPrefix prefix = LeadingHexDigits(word);
        ASSERT_EQ(prefix.digits, digits) << round;
        ASSERT_EQ(prefix.value, value) << round;
    }
}

TEST(FieldScanner, GlyphLinesReadAsTheirTokensDo) {
    std::mt19937 random(11);
    const std::string pieces[] = {"1f", "0",   "ABC",  "ffffffff", "123456789", "0x1f", "-3",
                                  "+a", "g",   "7g",   " ",        "  ",        "\t",   "\r",
                                  "\n", "\v5", "\x80", "e9",       "00000001"};
    for (int round = 0; round < 5000; ++round) {
        std::string text = round % 7 == 0 ? "A" : "K ";
        const int count = static_cast<int>(random() % 45);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
            if (random() % 3 != 0) text += ' ';
        }
        if (round % 11 == 0) text += std::string(1100, '1'); // past the 1023 bytes that count
        GlyphRecord parsed{}, expected{};
        const bool taken = !ParseGlyphRecord(parsed, text.c_str()).refused;
        ASSERT_EQ(taken, GlyphByTokens(expected, text)) << text;
        if (!taken) continue;
        ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text;
    }
}
