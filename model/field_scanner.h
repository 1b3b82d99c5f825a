// Reads the blank-separated fields of a table-map line: words, decimal and hexadecimal numbers.
// Independent of the process locale, bounded by the field widths, and free of overflow: a number that does
// not fit 32 bits saturates.
#pragma once

#include <cstdint>

// The white space of the C locale: blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsFieldSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Value 0 to 15 of a hexadecimal digit, -1 for any other byte.
int HexNibble(unsigned char c);

class FieldScanner {
public:
    explicit FieldScanner(const char* text) : at_(text != nullptr ? text : "") {}

    void SkipSpace();

    // A word: skips white space, then takes the run of non-space bytes. At most width - 1 of them are
    // stored (always terminated); the rest of the word is passed over, so the next field is read in its
    // place. False, with the output untouched, when the text ends first.
    bool Word(char* output, int width);

    // A signed decimal number after white space: an optional sign, then digits. Saturates at the 32-bit
    // limits. False, output untouched, when no digit is there.
    bool Decimal(std::int32_t& output);

    // An unsigned hexadecimal number after white space: an optional sign, an optional "0x", then digits.
    // Saturates at 0xffffffff; a minus sign negates modulo 2^32. False, output untouched, when no digit is
    // there.
    bool Hex(std::uint32_t& output);

    // The rest of the text, from the current position.
    const char* Rest() const { return at_; }

private:
    const char* at_;
};
