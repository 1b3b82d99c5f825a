/*
 * Reads integers, decimals and limit words from screen texts and runs the limits pattern language
 * over them. WalkLimitsPattern moves a pattern pointer and a text pointer together: visible bytes
 * must match, other pattern bytes skip blanks, and '^' codes consume a limit word, a roman
 * numeral, skipped text or a number. The walk stops at the first mismatch or at the text's end.
 * ApplyLimitsPatternTo stores what one walk found in a TableState.
 */
#include "interpreter/limits_pattern.h"

#include <cstring>
#include <limits>

#include "interpreter/ascii_text.h"
#include "interpreter/table_state.h"

// Each length is its word's character count, used both as the compare length and as the advance
// past the word.
const LimitWordRow LimitWordTable[16] = {
    {LimitNoLimit, 8, "no limit"},        {LimitNoLimit, 8, "no-limit"},
    {LimitNoLimit, 7, "nolimit"},         {LimitNoLimit, 2, "nl"},
    {LimitPotLimit, 9, "pot limit"},      {LimitPotLimit, 9, "pot-limit"},
    {LimitPotLimit, 8, "potlimit"},       {LimitPotLimit, 2, "pl"},
    {LimitFixedLimit, 11, "fixed limit"}, {LimitFixedLimit, 11, "fixed-limit"},
    {LimitFixedLimit, 10, "fixedlimit"},  {LimitFixedLimit, 5, "limit"},
    {LimitFixedLimit, 2, "fl"},           {0, 0, nullptr},
};

int MatchLimitWord(const char* text, const char** end) {
    char copy[16];
    // Words are at most 11 characters, so the 15-character copy is enough: "NL Hold'em" matches
    // "nl", with *end at text + 2.
    LowerCaseCopy(copy, text, 15);
    for (const LimitWordRow* row = LimitWordTable; row->word != nullptr; ++row) {
        if (std::strncmp(copy, row->word, static_cast<std::size_t>(row->length)) == 0) {
            *end = text + row->length;
            return row->kind;
        }
    }
    *end = text;
    return -1;
}

namespace {

const char* SkipBlanks(const char* t) {
    while (IsAsciiBlank(static_cast<unsigned char>(*t)))
        ++t;
    return t;
}

bool IsDigitAt(const char* t) {
    return IsAsciiDigit(static_cast<unsigned char>(*t));
}

} // namespace

std::int32_t ReadIntegerAt(const char* text, const char** end) {
    if (text == nullptr) return 0;
    const char* t = SkipBlanks(text);
    bool negative = false;
    if (*t == '+' || *t == '-') {
        negative = *t == '-';
        ++t;
    }
    // Accumulated as a negative number so that the lowest 32-bit value is reachable; saturates.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; IsDigitAt(t); ++t) {
        value = value * 10 - (*t - '0');
        if (value < lowest) value = lowest;
    }
    // E.g. "2147483648" reaches the lowest value and, being positive, becomes the highest;
    // "-2147483648" stays the lowest; longer runs saturate the same way.
    if (!negative) value = value == lowest ? std::numeric_limits<std::int32_t>::max() : -value;
    if (end != nullptr) *end = t;
    return static_cast<std::int32_t>(value);
}

double ReadDecimalAt(const char* text, const char** end) {
    if (text == nullptr) {
        if (end != nullptr) *end = text;
        return 0.0;
    }
    constexpr int capacity = 63;
    char collected[capacity + 1];
    int count = 0;
    const char* t = SkipBlanks(text);
    if (*t == '+' || *t == '-') collected[count++] = *t++;
    while (*t != '\0' && count < capacity) {
        // A run longer than the buffer is consumed whole, so that the end lies after the number.
        for (; IsDigitAt(t); ++t) {
            if (count < capacity) collected[count++] = *t;
        }
        if (*t == ',') {
            ++t;
        } else if (*t == '.') {
            if (count < capacity) collected[count++] = '.';
            ++t;
        } else {
            break;
        }
    }
    collected[count] = '\0';
    if (end != nullptr) *end = t;
    return ParseDecimalText(collected);
}

namespace {

bool IsNumberCode(unsigned char code) {
    return code != '\0' && std::strchr("BVabdfhsv", code) != nullptr;
}

// Reads the number of one code at *t. Returns false when nothing was consumed, which ends the walk.
bool ReadPatternNumber(unsigned char code, const char*& t, LimitsPatternValues& values) {
    // A leading cent sign makes the number cents even with no suffix; '$' is only skipped.
    const bool centPrefix = static_cast<unsigned char>(*t) == kCentSign;
    if (*t == '$' || centPrefix) ++t;
    const char* e = t;
    double value = code == 'd' ? static_cast<double>(ReadIntegerAt(t, &e)) : ReadDecimalAt(t, &e);
    if (e == t) return false;
    t = e;
    // ^d and ^f only skip their number: no suffix is consumed and nothing is stored.
    if (code == 'd' || code == 'f') return true;

    const unsigned char scale = AsciiLower(static_cast<unsigned char>(*e));
    const bool atEnd = *e == '\0';
    // The suffix is the character right after the number: "$1.5k" gives 1500 and "50c" gives 0.5,
    // with t moved past the suffix; at the end of the text t stays on the terminator.
    if (scale == 'c' || scale == kCentSign || centPrefix) {
        value /= 100.0;
        if (!atEnd) t = e + 1;
    } else if (scale == 'k') {
        value *= 1000.0;
        t = e + 1;
    } else if (scale == 'm') {
        value *= 1000000.0;
        t = e + 1;
    }

    switch (code) {
    case 's':
        values.s = value;
        break;
    case 'b':
        values.b = value;
        break;
    case 'B':
        values.B = value;
        break;
    case 'a':
        values.a = value;
        break;
    case 'h':
        values.h = value;
        break;
    case 'v':
        values.v = value;
        break;
    case 'V':
        values.V = value;
        break;
    default:
        break;
    }
    return true;
}

} // namespace

LimitsPatternValues WalkLimitsPattern(const char* pattern, const char* text) {
    LimitsPatternValues values;
    if (pattern == nullptr || text == nullptr || text[0] == '\0') return values;

    const char* p = pattern;
    const char* t = text;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\0') break;
        if (c == '^') {
            ++p;
            const auto code = static_cast<unsigned char>(*p);
            if (code == '\0') break;
            if (code == '*') {
                // ^*X moves the text to the next X without passing it; the pattern then steps onto
                // X, which for a byte 33..127 matches as a literal, so "^*(" skips to and over
                // '('.
                const char stop = p[1];
                if (stop != '\0') {
                    while (*t != '\0' && *t != stop)
                        ++t;
                }
            } else if (code == 'L') {
                values.kind = MatchLimitWord(t, &t);
            } else if (code == 'R') {
                while (*t != '\0' &&
                       std::strchr("xvil", AsciiLower(static_cast<unsigned char>(*t))) != nullptr)
                    ++t;
            } else if (IsNumberCode(code)) {
                // A number code with nothing readable ends the walk; other unknown codes are
                // passed over.
                if (!ReadPatternNumber(code, t, values)) break;
            }
        } else if (c >= 33 && c <= 127) {
            if (c != static_cast<unsigned char>(*t)) break;
            ++t;
        } else {
            // Bytes outside 33..127, such as a space, skip any run of blanks in the text,
            // including none.
            t = SkipBlanks(t);
        }
        ++p;
        if (*t == '\0') break;
    }
    return values;
}

void ApplyLimitsPatternTo(TableState& state, const char* pattern, const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    LimitsPatternValues values = WalkLimitsPattern(pattern, text);

    if (values.kind >= LimitNoLimit && values.kind <= LimitFixedLimit && state.limitKind < 0)
        state.limitKind = values.kind;
    // With no kind in the state, "^L ^v/^V" over "NL $0.5/$1" gives no limit and the pair 0.5 and
    // 1, stored as small blind 0.5 and big blind 1; for fixed limit the pair goes to big blind and
    // big bet.
    if (state.limitKind >= 0 && values.v > 0 && values.V > 0) {
        if (state.limitKind == LimitFixedLimit) {
            values.b = values.v;
            values.B = values.V;
        } else {
            values.s = values.v;
            values.b = values.V;
        }
    }
    // Amounts of 0, read or not, never overwrite the state.
    if (values.s > 0) state.smallBlind = values.s;
    if (values.b > 0) state.bigBlind = values.b;
    if (values.B > 0) state.bigBet = values.B;
    if (values.a > 0) state.ante = values.a;
    if (values.h > 0) state.handNumber = values.h;
}
