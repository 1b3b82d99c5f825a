// Builds one line of the table-map text field by field, as the C library's formatted output would write it
// ("%-15.31s", "%4d", "%8x", " %x" ...), without going through a format string for every field of every line:
// a full table map has thousands of record lines.
#pragma once

#include <cstddef>
#include <cstdint>

class LineFormat {
public:
    static constexpr std::size_t kCapacity = 512;

    const char* Data() const { return text_; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

    // Bytes as they are.
    LineFormat& Raw(const char* bytes, std::size_t length);
    LineFormat& Raw(const char* text);
    LineFormat& Char(char c);
    // "%-W.Ps" (left-justified) or "%W.Ps": at most `precision` bytes of the text, before its first zero,
    // padded with blanks to `width`.
    LineFormat& Text(const char* text, int precision, int width, bool leftJustified = true);
    // "%Wd": a signed decimal right-justified in `width` (0: no padding).
    LineFormat& Decimal(std::int32_t value, int width = 0);
    // "%Wx": a lower-case hexadecimal number right-justified in `width` (0: no padding).
    LineFormat& Hex(std::uint32_t value, int width = 0);

private:
    void Pad(std::size_t length, int width);

    char text_[kCapacity];
    std::size_t size_ = 0;
};
