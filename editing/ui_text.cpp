/*
 * Converts between the single-byte Latin-1 texts of table maps and the UTF-8 shown on screen, and
 * formats small display strings. Latin1ToUtf8 cannot fail, because every byte has a Latin-1
 * character. Utf8ToLatin1 decodes one sequence at a time, using SequenceLength for the lead byte,
 * and turns whatever it cannot map into a single '?'.
 */
#include "editing/ui_text.h"

#include "model/text_helpers.h"

#include <charconv>
#include <cstdint>
#include <cstring>

std::string Latin1ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // A byte from 0x80 up becomes two bytes, one holding its top two bits and one its low
            // six: 0xE9 gives 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up could only start
    // code points past U+10FFFF, so they get 0 like a continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

std::string Utf8ToLatin1(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(lead);
        // A bad lead byte, or a sequence that the text ends inside, costs one '?' for the lead
        // alone. Any continuation bytes after it then fail as leads and give a '?' each.
        if (length == 0 || i + length > text.size()) {
            latin1 += '?';
            ++i;
            continue;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool wellFormed = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // The second byte also rules out overlong forms and code points past U+10FFFF.
            const bool secondOutOfRange =
                k == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xF0 && next < 0x90) ||
                           (lead == 0xF4 && next > 0x8F));
            if ((next & 0xC0) != 0x80 || secondOutOfRange) {
                wellFormed = false;
                // Only the lead and the good continuation bytes before the bad one are used up, so
                // the bad byte is read again as a lead: C3 41 gives "?A".
                length = k;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // C3 A9 decodes to 0xE9 and stays one byte, while E2 82 AC decodes to 0x20AC, which is
        // past Latin-1, and becomes '?'.
        latin1 += wellFormed && code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return latin1;
}

std::string ShownName(const char* name) {
    return Latin1ToUtf8(FieldText(name, 31));
}

std::string Fixed2(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    // When the fixed form does not fit in 64 characters, the text is empty and pads to six spaces.
    // 3.14159 gives "  3.14".
    std::string text(digits, result.ec == std::errc() ? result.ptr : digits);
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

std::string CountedTitle(std::string_view caption, int count, int capacity, std::string_view unit) {
    std::string title(caption);
    title += " (" + std::to_string(count) + "/" + std::to_string(capacity) + " ";
    title += unit;
    title += ")";
    return title;
}

std::string Counted(int count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count) + " ";
    text += count == 1 ? one : many;
    return text;
}
