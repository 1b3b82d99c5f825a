// Builds one line of the table-map text field by field, as the C library's formatted output would write it
// ("%-15.31s", "%4d", "%8x", " %x" ...), without going through a format string for every field of every line:
// a full table map has thousands of record lines.
#pragma once

#include <bit>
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
    LineFormat& Char(char c) {
        if (size_ < kCapacity) text_[size_++] = c;
        return *this;
    }
    // "%-W.Ps" (left-justified) or "%W.Ps": at most `precision` bytes of the text, before its first zero,
    // padded with blanks to `width`.
    LineFormat& Text(const char* text, int precision, int width, bool leftJustified = true);
    // "%Wd": a signed decimal right-justified in `width` (0: no padding).
    LineFormat& Decimal(std::int32_t value, int width = 0);
    // "%Wx": a lower-case hexadecimal number right-justified in `width` (0: no padding).
    LineFormat& Hex(std::uint32_t value, int width = 0) {
        const int count = value == 0 ? 1 : (35 - std::countl_zero(value)) / 4;
        if (width > count) Pad(static_cast<std::size_t>(count), width);
        // Written in place when there is room for any number, as there is on every line the writer builds.
        char digits[8];
        char* out = size_ + 8 <= kCapacity ? text_ + size_ : digits;
        for (int i = count - 1; i >= 0; --i, value >>= 4)
            out[i] = "0123456789abcdef"[value & 15];
        if (out == digits) return Raw(digits, static_cast<std::size_t>(count));
        size_ += static_cast<std::size_t>(count);
        return *this;
    }

private:
    void Pad(std::size_t length, int width);

    char text_[kCapacity];
    std::size_t size_ = 0;
};
