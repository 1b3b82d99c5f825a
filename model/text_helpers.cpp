/*
 * Small helpers over caller-owned buffers: bounded copies, zero-terminated word lists,
 * two-character card texts built from a byte's nibbles, ASCII character tests, a one-pass wildcard
 * test, a local timestamp and hex digits. Several character tests go through IndexOfChar and share
 * its rule that the terminator is found.
 */
#include "model/text_helpers.h"

#include <bit>
#include <cstring>
#include <ctime>

namespace {

// Indexed directly by rank: both 1 and 14 give 'A', and index 0 is never read.
constexpr char kRankChars[] = "0A23456789TJQKA";
// SuitIndex searches this same string, so 'c' gives 1 and '0' gives 0.
constexpr char kSuitChars[] = "0cdhs";

int UpperAscii(int c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
int LowerAscii(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

std::string_view FieldText(const char* field, std::size_t width) {
    return {field, strnlen(field, width)};
}

char* SafeStrCopy(char* destination, const char* source, int width) {
    if (destination == nullptr || width < 1) return destination;
    const std::size_t room = static_cast<std::size_t>(width) - 1;
    const std::size_t length = source == nullptr ? 0 : strnlen(source, room);
    if (length > 0) std::memmove(destination, source, length);
    std::memset(destination + length, 0, static_cast<std::size_t>(width) - length);
    return destination;
}

void CopyColumns(std::uint32_t* destination, const std::uint32_t* source, int room) {
    if (destination == nullptr || source == nullptr || room < 1) return;
    for (int i = 0; i < room; ++i) {
        destination[i] = source[i];
        if (source[i] == 0) return;
    }
    // Reached only when the first room words held no zero, so the copy still ends within room.
    destination[room - 1] = 0;
}

int CountColumns(const std::uint32_t* list) {
    if (list == nullptr) return 0;
    int count = 0;
    // No bound here: the list must hold a zero word.
    while (list[count] != 0)
        ++count;
    return count;
}

char RankToChar(int rank) {
    return rank >= 1 && rank <= 14 ? kRankChars[rank] : '-';
}

char SuitToChar(int suit) {
    return suit >= 1 && suit <= 4 ? kSuitChars[suit] : '-';
}

char* CardToText(char* output, CardByte card) {
    // E.g. card 0xE4: rank 14 gives 'A' and suit 4 gives 's', so the text is "As"; card 0 gives
    // "--".
    output[0] = RankToChar(card >> 4);
    output[1] = SuitToChar(card & 0x0F);
    output[2] = 0;
    return output;
}

char* CardsToText(char* output, const CardByte* cards, int count) {
    if (count < 1) {
        output[0] = 0;
        return output;
    }
    for (int i = 0; i < count; ++i)
        CardToText(output + 2 * i, cards[i]);
    return output;
}

bool IsRankChar(int character) {
    return IndexOfChar("23456789TJQKA", UpperAscii(character)) >= 0;
}

bool IsSuitChar(int character) {
    return IndexOfChar("cdhs", LowerAscii(character)) >= 0;
}

int IndexOfChar(const char* text, int character) {
    if (text == nullptr) return -1;
    const auto wanted = static_cast<unsigned char>(character);
    for (int i = 0;; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == wanted) return i; // the terminator counts: a zero is found at the text's end
        if (c == 0) return -1;
    }
}

int SuitIndex(int character) {
    return IndexOfChar(kSuitChars, LowerAscii(character));
}

int WildcardMatch(const char* name, const char* pattern) {
    if (name == nullptr || pattern == nullptr) return 0;
    // One pass from the left, no backtracking: '*' jumps to the first later occurrence of the character
    // that follows it in the pattern.
    while (*name != 0) {
        if (*pattern == 0) return 0;
        const char p = *pattern++;
        if (p == '*') {
            // q stays unconsumed, so the next pass matches it against the found character. E.g.
            // "abcc" against "a*c": '*' stops at the first 'c', and the pattern ends with a 'c' of
            // the name left, giving 0.
            const char q = *pattern;
            while (*name != 0 && *name != q)
                ++name;
            // A trailing '*' has q = 0 and runs to the name's end, which leaves the pattern at its
            // terminator and gives 1.
            if (*name == 0) break;
            continue;
        }
        if (p != '?' && p != *name) return 0;
        ++name;
    }
    return *pattern == 0 ? 1 : 0;
}

char* FormatTimeStamp(char* output, int width) {
    if (output == nullptr || width < 1) return output;
    std::memset(output, 0, static_cast<std::size_t>(width));
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If localtime_r fails the stamp stays empty and the output is all zeros.
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return SafeStrCopy(output, stamp, width);
}

int HexDigitValue(int character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    // Any non-hexadecimal character gives 0, the same as '0'.
    return 0;
}

char HexDigit(std::uint32_t value) {
    // Only the low four bits count: 0x1F gives 'f'.
    return "0123456789abcdef"[value & 0x0F];
}

int BitCount(std::uint32_t word) {
    return std::popcount(word);
}

bool HasControl(const char* text) {
    for (; *text != 0; ++text)
        if (static_cast<unsigned char>(*text) < 0x20) return true;
    return false;
}

bool HasBlankOrControl(const char* name) {
    for (; *name != 0; ++name)
        if (static_cast<unsigned char>(*name) <= 0x20) return true;
    return false;
}
