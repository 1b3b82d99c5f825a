// The chooser's entries, the handle read back from an entry, and the visible window list's text.
#include "shell/window_choice.h"

#include "tests/support/fake_window_system.h"

#include <gtest/gtest.h>

TEST(WindowChoice, HandleIsReadFromTheEntrysStart) {
    const struct {
        const char* entry;
        platform::WindowId window;
    } cases[] = {
        {"   4194305 : Table", 4194305},
        {"4194305 : Table", 4194305},
        {"4294967295 : Largest", 4294967295u},
        {"  : no number", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowOfChoice(c.entry), c.window) << c.entry;
}

TEST(WindowChoice, LongTitlesAreCutAndEntriesRoundTrip) {
    FakeWindowSystem windows;
    const auto id = windows.AddWindow(std::string(2000, 'x'), 0, 0, 10, 10);
    const std::vector<std::string> entries = WindowChoices(windows);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().size(), kTitleLength);
    EXPECT_EQ(WindowOfChoice(entries.front()), id);
}

TEST(WindowChoice, ListLeavesOutLinesThatNoLongerFit) {
    FakeWindowSystem windows;
    // Added last is in front: the short title comes after 70 lines of 1,043 bytes, which overflow.
    windows.AddWindow("Short", 0, 0, 320, 200);
    for (int i = 0; i < 70; ++i)
        windows.AddWindow(std::string(1023, 'a' + i % 26), 0, 0, 10, 10);
    windows.AddWindow("", 0, 0, 10, 10); // untitled: never listed

    const std::string text = VisibleWindowListText(windows);
    EXPECT_LE(text.size(), kWindowListLength);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find(" : [320x200] Short\n"), std::string::npos);
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 62 + 1); // 62 long lines of 1,043 bytes fit, then the short one
}
