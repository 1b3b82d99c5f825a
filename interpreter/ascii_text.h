// Plain ASCII character classes and small text helpers for reading screen texts.
// Bytes 128 to 255 belong to no class, whatever the process locale says.
#pragma once

#include <cstddef>

constexpr bool IsAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool IsAsciiAlnum(unsigned char c) {
    return IsAsciiDigit(c) || IsAsciiLetter(c);
}
// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsAsciiBlank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr unsigned char AsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
constexpr unsigned char AsciiUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// The cent sign as one byte (Latin-1).
constexpr unsigned char kCentSign = 0xA2;

// Copies at most `maxChars` characters of `source` lower-cased into `output`, which holds maxChars + 1 bytes.
// A null source gives the empty text. Returns the output.
char* LowerCaseCopy(char* output, const char* source, std::size_t maxChars);

// True when `needle` occurs in `text` (case-sensitive); false when either is null.
bool ContainsText(const char* text, const char* needle);

// True when both texts are equal byte for byte; false when either is null.
bool EqualsText(const char* text, const char* other);

// Reads a decimal number from the start of `text` the way the C library's atof does in the "C" locale,
// for the forms the interpreter produces: an optional sign, digits and at most one point (reading stops at
// a second point or any other character). Nothing readable gives 0.0. Never depends on the process locale.
double ParseDecimalText(const char* text);
