// Reads the blank-separated fields of a table-map line: words, decimal and hexadecimal numbers.
// Independent of the process locale, bounded by the field widths, and free of overflow: a number that does
// not fit 32 bits saturates.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// The white space of the C locale: blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsFieldSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Value 0 to 15 of each hexadecimal digit, -1 for every other byte: a look-up, as digits and letters mix
// unpredictably in the columns and pixels of a table map.
inline constexpr std::array<std::int8_t, 256> kHexNibbles = [] {
    std::array<std::int8_t, 256> nibbles{};
    for (int i = 0; i < 256; ++i)
        nibbles[i] = -1;
    for (int i = 0; i < 10; ++i)
        nibbles['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        nibbles['a' + i] = static_cast<std::int8_t>(10 + i);
        nibbles['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return nibbles;
}();

// Value 0 to 15 of a hexadecimal digit, -1 for any other byte.
inline int HexNibble(unsigned char c) {
    return kHexNibbles[c];
}

// The hexadecimal digits at the start of eight bytes of text (the first byte in the low byte of `bytes`):
// how many there are, 0 to 8, and the number they spell. Any byte may follow them.
struct HexPrefix {
    int digits;
    std::uint32_t value;
};
inline HexPrefix LeadingHexDigits(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = kOnes * 0x80;
    // Byte comparisons on the low seven bits, which never borrow from a neighbour; a byte with its high bit
    // set is no digit.
    const std::uint64_t low7 = bytes & ~kHigh;
    const auto atLeast = [](std::uint64_t x, unsigned c) { return ((x | kHigh) - kOnes * c) & kHigh; };
    const auto atMost = [](std::uint64_t x, unsigned c) { return (kOnes * (c | 0x80) - x) & kHigh; };
    const std::uint64_t folded = low7 | kOnes * 0x20;
    const std::uint64_t hex =
        ~bytes & kHigh &
        ((atLeast(low7, '0') & atMost(low7, '9')) | (atLeast(folded, 'a') & atMost(folded, 'f')));
    const std::uint64_t other = ~hex & kHigh;
    const int digits = other == 0 ? 8 : std::countr_zero(other) / 8;
    if (digits == 0) return {0, 0};
    // Digits keep their low four bits; letters have bit 6 set, and their low bits plus 9 give 10 to 15.
    std::uint64_t value = (bytes & kOnes * 0x0F) + ((bytes >> 6) & kOnes) * 9;
    // The first digit into the high end, the digits' nibbles side by side.
    value = __builtin_bswap64(value) >> (8 * (8 - digits));
    value = (value | value >> 4) & 0x00FF00FF00FF00FFull;
    value = (value | value >> 8) & 0x0000FFFF0000FFFFull;
    value = (value | value >> 16) & 0xFFFFFFFFull;
    return {digits, static_cast<std::uint32_t>(value)};
}

class FieldScanner {
public:
    explicit FieldScanner(const char* text) : at_(text != nullptr ? text : "") {}

    void SkipSpace();

    // A word: skips white space, then takes the run of non-space bytes. At most width - 1 of them are
    // stored (always terminated); the rest of the word is passed over, so the next field is read in its
    // place, and `cut` is set. False, with the output and `cut` untouched, when the text ends first.
    bool Word(char* output, int width, bool& cut);

    // A signed decimal number after white space: an optional sign, then digits. Saturates at the 32-bit
    // limits. False, output untouched, when no digit is there.
    bool Decimal(std::int32_t& output);

    // An unsigned hexadecimal number after white space: an optional sign, an optional "0x", then digits.
    // Saturates at 0xffffffff; a minus sign negates modulo 2^32. False, output untouched, when no digit is
    // there.
    bool Hex(std::uint32_t& output);

    // The rest of the text, from the current position.
    const char* Rest() const { return at_; }

    // True when more than white space is left after the fields read so far.
    bool TextLeft() {
        SkipSpace();
        return *at_ != 0;
    }

    // True when a number read so far did not fit its 32 bits and was saturated.
    bool Saturated() const { return saturated_; }

private:
    const char* at_;
    bool saturated_ = false;
};
