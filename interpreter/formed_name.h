// A region or symbol name formed from a template by replacing single characters: the seat digit is the
// second character, numbered variants replace or append a digit.
#pragma once

#include <cstring>

#include "model/text_helpers.h"

class FormedName {
public:
    explicit FormedName(const char* templ) { SafeStrCopy(text_, templ, sizeof text_); }

    // Replaces the character at index (within the name) by c.
    FormedName& Set(int index, int c) {
        if (index >= 0 && index < Length()) text_[index] = static_cast<char>(c);
        return *this;
    }
    FormedName& Seat(int seat) { return Set(1, '0' + seat); }
    FormedName& Last(int c) { return Set(Length() - 1, c); }
    // Appends one character while the name has room for it.
    FormedName& Append(int c) {
        const int length = Length();
        if (length < static_cast<int>(sizeof text_) - 1) {
            text_[length] = static_cast<char>(c);
            text_[length + 1] = '\0';
        }
        return *this;
    }

    FormedName& Append(const char* tail) {
        for (; *tail != '\0'; ++tail)
            Append(*tail);
        return *this;
    }

    int Length() const { return static_cast<int>(std::strlen(text_)); }
    char* Text() { return text_; }
    const char* Text() const { return text_; }

private:
    char text_[32];
};
