#include "interpreter/money_text.h"

#include <cstring>
#include <initializer_list>

#include "interpreter/ascii_text.h"

int IsTruthyText(const char* text) {
    if (text == nullptr) return 0;
    if (std::strcmp(text, "0") == 0) return 0;
    if (std::strcmp(text, "1") == 0) return 1;
    if (std::strstr(text, "unchecked") != nullptr) return 0;
    if (std::strstr(text, "checked") != nullptr) return 1;
    for (const char* word : {"on", "true", "yes", "lit"}) {
        if (std::strcmp(text, word) == 0) return 1;
    }
    return 0;
}

namespace {

// Deletes, from the last character to the first, every '.' not followed by exactly two characters of the
// text as it stands at that moment: thousands points go, a two-digit cents point stays.
int DropStrayPoints(char* text, int length) {
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == '.' && length - i - 1 != 2) {
            std::memmove(text + i, text + i + 1, static_cast<std::size_t>(length - i)); // terminator too
            --length;
        }
    }
    return length;
}

} // namespace

int NormalizeMoneyText(const char* source, char* output, int n) {
    if (source == nullptr || n < 1) return 0;

    int kept = 0;
    bool digitSeen = false;
    bool cents = false;
    for (const char* s = source; *s != '\0' && kept < n - 1; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (IsAsciiDigit(c) || c == '.') {
            output[kept++] = static_cast<char>(c);
            digitSeen = digitSeen || c != '.';
        } else if (c == kCentSign || c == 'c') {
            cents = true;
        } else if (!digitSeen) {
            continue;
        } else if (c == ',' || c == '-') {
            continue;
        } else {
            break;
        }
    }
    output[kept] = '\0';
    kept = DropStrayPoints(output, kept);

    if (!cents) return kept;

    // Cents: "d" becomes ".0d", anything longer gets a leading point. The output holds n - 1 characters,
    // so trailing characters give way when the cents form is longer than that.
    const int room = n - 1;
    if (kept == 1) {
        const char digit = output[0];
        const char form[3] = {'.', '0', digit};
        const int length = room < 3 ? room : 3;
        std::memcpy(output, form, static_cast<std::size_t>(length));
        output[length] = '\0';
        return length == 1 ? 0 : length; // a lone point holds no amount
    }
    if (room < 1) return 0;
    const int length = kept < room ? kept : room - 1; // characters after the point
    std::memmove(output + 1, output, static_cast<std::size_t>(length));
    output[0] = '.';
    output[length + 1] = '\0';
    return length;
}

int IsNumberText(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    int points = 0;
    int digits = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (IsAsciiDigit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return 0;
    }
    return points <= 1 && digits >= 1 ? 1 : 0;
}

int CountAlnum(const char* text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p)
        count += IsAsciiAlnum(static_cast<unsigned char>(*p)) ? 1 : 0;
    return count;
}

int LooksLikeName(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    int points = 0;
    for (const char* p = text; *p != '\0'; ++p)
        points += *p == '.' ? 1 : 0;
    return CountAlnum(text) > points ? 1 : 0;
}
