/*
 * Tests the about text. FormatAboutBuildDate reorders compiler date and time stamps into year,
 * month, day and time. BuildAboutText writes the name, the version and that date as three lines.
 * Both functions cut their output to fit the buffer size they are given.
 */
#include "editing/about_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

TEST(AboutText, BuildDateFromCompileStamps) {
    struct Case {
        const char* date;
        const char* time;
        const char* expected;
    };
    const Case cases[] = {
        {"Jan  5 2011", "09:03:07", "2011 Jan 5 09:03:07"}, // the day padded with a blank
        {"May 16 2010", "17:27:33", "2010 May 16 17:27:33"},
        {"Dec 31 1999", "23:59:59", "1999 Dec 31 23:59:59"},
    };
    for (const Case& c : cases) {
        char text[64];
        FormatAboutBuildDate(text, sizeof text, c.date, c.time);
        EXPECT_STREQ(text, c.expected) << c.date;
    }
}

TEST(AboutText, BadStampsGiveABoundedText) {
    char text[64];
    FormatAboutBuildDate(text, sizeof text, "", "");
    // Empty stamps still give a short, terminated text instead of failing.
    EXPECT_STREQ(text, "0  0 ");
    const std::string longWord(200, 'x');
    FormatAboutBuildDate(text, sizeof text, longWord.c_str(), longWord.c_str());
    // Overlong stamps are cut, so the text and its terminator fit the 64-byte buffer.
    EXPECT_LT(std::string(text).size(), sizeof text);
}

TEST(AboutText, ThreeLinesAndTheOutputBound) {
    char text[256];
    BuildAboutText(text, sizeof text, "Jan  5 2011", "09:03:07");
    EXPECT_STREQ(text, "Pelmarite\nv0.0(beta)\n2011 Jan 5 09:03:07\n");

    char small[10];
    BuildAboutText(small, sizeof small, "Jan  5 2011", "09:03:07");
    // A 10-byte buffer holds nine characters and the terminator, so the text ends just before the
    // first newline.
    EXPECT_STREQ(small, "Pelmarite");

    // This build's own text has the same three lines.
    BuildAboutText(text, sizeof text);
    const std::string own(text);
    EXPECT_EQ(own.rfind("Pelmarite\nv0.0(beta)\n", 0), 0u);
    EXPECT_EQ(std::count(own.begin(), own.end(), '\n'), 3);
    EXPECT_LT(own.size(), 256u);
}
