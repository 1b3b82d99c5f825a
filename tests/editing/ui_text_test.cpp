#include "editing/ui_text.h"

#include <gtest/gtest.h>

TEST(UiText, Latin1BytesBecomeTheirCharacters) {
    EXPECT_EQ(Latin1ToUtf8("A"), "A");
    EXPECT_EQ(Latin1ToUtf8("\xE9"), "é");
    EXPECT_EQ(Latin1ToUtf8("\xFF"), "ÿ");
    EXPECT_EQ(Latin1ToUtf8(std::string("p\0\xE9", 3)), std::string("p\0é", 4));
}

TEST(UiText, AnswersComeBackAsLatin1WithQuestionMarksForTheRest) {
    const struct {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"A", "A"},
        {"é", "\xE9"},
        {"ÿ", "\xFF"},
        {"€", "?"},                // outside Latin-1
        {"n€1", "n?1"},            // one '?' for the whole character
        {"\xF0\x9F\x82\xA1", "?"}, // four bytes, outside Latin-1
        {"\xE9", "?"},             // a Latin-1 byte is not UTF-8
        {"\xC3", "?"},             // cut short
        {"\xC3"
         "A",
         "?A"},                       // a broken sequence keeps the next character
        {"\xC0\x81", "??"},           // overlong
        {"\xE0\x80\x81", "???"},      // overlong three bytes for 0x01
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(UiText, EveryLatin1ByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}
