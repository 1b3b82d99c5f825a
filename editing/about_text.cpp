#include "editing/about_text.h"

#include "model/text_helpers.h"

#include <cstdio>

namespace {

// Skips blanks, then reads a decimal number of at most nine digits; 0 when there is none.
int ReadNumber(const char*& text) {
    while (*text == ' ' || *text == '\t')
        ++text;
    int value = 0;
    for (int digits = 0; *text >= '0' && *text <= '9' && digits < 9; ++digits)
        value = value * 10 + (*text++ - '0');
    while (*text >= '0' && *text <= '9')
        ++text;
    return value;
}

} // namespace

char* FormatAboutBuildDate(char* output, int size, const char* compileDate, const char* compileTime) {
    // The month is the first word of the date, kept to a few characters; then the day and the year.
    const char* cursor = compileDate != nullptr ? compileDate : "";
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
    char month[16] = {};
    int length = 0;
    while (*cursor != '\0' && *cursor != ' ' && *cursor != '\t') {
        if (length < static_cast<int>(sizeof month) - 1) month[length++] = *cursor;
        ++cursor;
    }
    const int day = ReadNumber(cursor);
    const int year = ReadNumber(cursor);

    char text[96];
    std::snprintf(text, sizeof text, "%d %s %d %.16s", year, month, day,
                  compileTime != nullptr ? compileTime : "");
    return SafeStrCopy(output, text, size);
}

char* FormatAboutBuildDate(char* output, int size) {
    return FormatAboutBuildDate(output, size, __DATE__, __TIME__);
}

char* BuildAboutText(char* output, int size, const char* compileDate, const char* compileTime) {
    char build[64];
    FormatAboutBuildDate(build, sizeof build, compileDate, compileTime);
    char text[128];
    std::snprintf(text, sizeof text, "Pelmarite\nv0.0(beta)\n%s\n", build);
    return SafeStrCopy(output, text, size);
}

char* BuildAboutText(char* output, int size) {
    return BuildAboutText(output, size, __DATE__, __TIME__);
}
