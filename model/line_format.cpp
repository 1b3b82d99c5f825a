#include "model/line_format.h"

#include <algorithm>
#include <cstring>

LineFormat& LineFormat::Raw(const char* bytes, std::size_t length) {
    // The writer's lines are far shorter than the capacity; a longer one is cut rather than overrun.
    const std::size_t kept = std::min(length, kCapacity - size_);
    std::memcpy(text_ + size_, bytes, kept);
    size_ += kept;
    return *this;
}

LineFormat& LineFormat::Raw(const char* text) {
    return Raw(text, std::strlen(text));
}

void LineFormat::Pad(std::size_t length, int width) {
    if (width <= 0 || length >= static_cast<std::size_t>(width)) return;
    const std::size_t blanks = std::min(static_cast<std::size_t>(width) - length, kCapacity - size_);
    std::memset(text_ + size_, ' ', blanks);
    size_ += blanks;
}

LineFormat& LineFormat::Text(const char* text, int precision, int width, bool leftJustified) {
    const std::size_t length = strnlen(text, static_cast<std::size_t>(std::max(precision, 0)));
    if (!leftJustified) Pad(length, width);
    Raw(text, length);
    if (leftJustified) Pad(length, width);
    return *this;
}

LineFormat& LineFormat::Decimal(std::int32_t value, int width) {
    char digits[12];
    char* start = digits + sizeof digits;
    // The magnitude in 64 bits: the most negative value has no positive counterpart in 32.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--start = '-';
    const auto length = static_cast<std::size_t>(digits + sizeof digits - start);
    Pad(length, width);
    return Raw(start, length);
}
