/*
 * Reads blank-separated fields from a moving text position. Each reader skips blanks and then
 * advances past what it consumed; a failed read leaves the position at the first non-blank byte.
 * Numbers are accumulated in 64 bits and clamped, with a sticky saturated flag shared by all
 * reads.
 */
#include "model/field_scanner.h"

#include <limits>

void FieldScanner::SkipSpace() {
    while (IsFieldSpace(static_cast<unsigned char>(*at_)))
        ++at_;
}

// With a width of 0 or less nothing is stored, not even a terminator, yet cut is still set for any
// word. Example: "abcdef" with width 4 stores "abc", passes over "def" and sets cut.
bool FieldScanner::Word(char* output, int width, bool& cut) {
    SkipSpace();
    if (*at_ == 0) return false;
    const char* const start = at_;
    int stored = 0;
    for (; *at_ != 0 && !IsFieldSpace(static_cast<unsigned char>(*at_)); ++at_)
        if (stored < width - 1) output[stored++] = *at_;
    if (width >= 1) output[stored] = 0;
    if (at_ - start > stored) cut = true;
    return true;
}

bool FieldScanner::Decimal(std::int32_t& output) {
    SkipSpace();
    const char* p = at_;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // A sign without a following digit fails, and the position stays before the sign.
    if (*p < '0' || *p > '9') return false;
    // The magnitude stops growing at one past the largest value, which is enough to saturate either way.
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    bool beyond = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once the magnitude reaches 2^31, further digits only mark overflow; the largest value
        // reached stays under 2^35.
        if (magnitude < limit)
            magnitude = magnitude * 10 + (*p - '0');
        else
            beyond = true;
    }
    // Clamping to 2^31 keeps the smallest value exact: "-2147483648" reads without saturating,
    // while "2147483648" is clamped to 2147483647 and saturates.
    if (magnitude > limit) {
        magnitude = limit;
        beyond = true;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (beyond || value > std::numeric_limits<std::int32_t>::max()) saturated_ = true;
    output = value > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                              : static_cast<std::int32_t>(value);
    at_ = p;
    return true;
}

bool FieldScanner::Hex(std::uint32_t& output) {
    SkipSpace();
    const char* p = at_;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // The "0x" prefix is skipped only when a hex digit follows, so "0x" alone reads as 0 and
    // leaves the x unread.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexNibble(static_cast<unsigned char>(p[2])) >= 0)
        p += 2;
    if (HexNibble(static_cast<unsigned char>(*p)) < 0) return false;
    std::uint64_t value = 0;
    for (int digit; (digit = HexNibble(static_cast<unsigned char>(*p))) >= 0; ++p)
        if (value <= 0xFFFFFFFFu) value = value * 16 + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFu) saturated_ = true;
    std::uint32_t word = value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    // Negation wraps modulo 2^32: "-1" gives 0xFFFFFFFF, and a saturated value negates to 1.
    if (negative) word = 0u - word;
    output = word;
    at_ = p;
    return true;
}
