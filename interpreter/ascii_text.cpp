/*
 * Implements the ASCII text helpers: null-tolerant copying, searching and comparing, and a decimal
 * reader built on std::from_chars that ignores the locale.
 */
#include "interpreter/ascii_text.h"

#include <charconv>
#include <cstring>
#include <system_error>

char* LowerCaseCopy(char* output, const char* source, std::size_t maxChars) {
    std::size_t i = 0;
    if (source != nullptr) {
        for (; i < maxChars && source[i] != '\0'; ++i)
            output[i] = static_cast<char>(AsciiLower(static_cast<unsigned char>(source[i])));
    }
    // The terminator lands at output[i] even for a null source, so output must hold maxChars + 1
    // bytes.
    output[i] = '\0';
    return output;
}

bool ContainsText(const char* text, const char* needle) {
    return text != nullptr && needle != nullptr && std::strstr(text, needle) != nullptr;
}

bool EqualsText(const char* text, const char* other) {
    return text != nullptr && other != nullptr && std::strcmp(text, other) == 0;
}

double ParseDecimalText(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    bool negative = false;
    // The sign is taken here because from_chars rejects a leading '+'. For "-12.5.3" the scan
    // covers "12.5.3", from_chars reads 12.5, and the result is -12.5.
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Only digits and points can belong to the number; from_chars itself stops at a second point.
    const char* end = p;
    while (IsAsciiDigit(static_cast<unsigned char>(*end)) || *end == '.')
        ++end;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::fixed);
    // An empty or point-only span, as in "." or "-", fails here and gives 0.0.
    if (result.ec != std::errc()) return 0.0;
    return negative ? -value : value;
}
