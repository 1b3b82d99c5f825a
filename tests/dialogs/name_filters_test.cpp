/*
 * Checks NameFiltersFor, which takes a FilePrompt's initial name and filter list and returns the
 * list a file dialog should offer, writing the entry to select through its out-parameter. A
 * pattern that appears in a given filter selects that filter, without regard to case and also
 * inside a ';'-separated list. A pattern that no filter lists is put first and selected. A plain
 * name, or no name at all, selects the first filter.
 */
#include "dialogs/name_filters.h"

#include <gtest/gtest.h>

namespace {

TEST(NameFilters, APatternSelectsTheFilterThatListsItOrComesFirst) {
    const std::vector<std::string> tableMaps = {"PelmariteFile (*.zv)", "All Files (*.*)"};
    const QStringList asGiven = {"PelmariteFile (*.zv)", "All Files (*.*)"};
    struct Case {
        const char* what;
        std::string initialName;
        std::vector<std::string> given;
        QStringList expected;
        QString selected;
    };
    const Case cases[] = {
        {"export", "*.zv", tableMaps, asGiven, "PelmariteFile (*.zv)"},
        {"ignores case", "*.ZV", tableMaps, asGiven, "PelmariteFile (*.zv)"},
        {"a later filter", "*.*", tableMaps, asGiven, "All Files (*.*)"},
        {"import ocrdb", "ocrdb*.txt", tableMaps, QStringList{"ocrdb*.txt"} + asGiven, "ocrdb*.txt"},
        {"part of a pattern", "*.z", tableMaps, QStringList{"*.z"} + asGiven, "*.z"},
        {"a name", "table.zv", tableMaps, asGiven, "PelmariteFile (*.zv)"},
        {"no name", "", tableMaps, asGiven, "PelmariteFile (*.zv)"},
        {"';' and blanks",
         "*.png",
         {"Bitmaps (*.bmp)", "Images (*.bmp; *.png)"},
         {"Bitmaps (*.bmp)", "Images (*.bmp; *.png)"},
         "Images (*.bmp; *.png)"},
        {"pattern, no filters", "*.zv", {}, {"*.zv"}, "*.zv"},
        {"name, no filters", "table.zv", {}, {}, ""},
    };
    for (const Case& c : cases) {
        FilePrompt prompt;
        prompt.initialName = c.initialName;
        prompt.filters = c.given;
        // This value matches no case, so each case shows that NameFiltersFor overwrites the
        // selection, even when it sets it to empty.
        QString selected = QStringLiteral("stale");
        EXPECT_EQ(NameFiltersFor(prompt, &selected), c.expected) << c.what;
        EXPECT_EQ(selected, c.selected) << c.what;
    }
}

} // namespace
