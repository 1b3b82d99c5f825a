/*
 * Checks wild-text patterns: which texts are valid patterns, and how WildMatch matches a name and
 * records what each '?' and the single '*' took. It also checks how WildBuild makes a new text
 * from a second pattern and those records. The two work through a WildCaptures: WildMatch clears
 * and fills it, and WildBuild only reads it. Both bound what they keep: at most 64 question
 * captures and 63 characters of star run or built text.
 */
#include "model/wild_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A valid pattern is non-empty and uses only printable ASCII other than the blank, so tab, 0x7f,
// control bytes and bytes above 0x7f are refused. It also holds at most one '*'.
TEST(WildText, ValidPatternsArePrintableWithoutBlankAndHoldOneStarAtMost) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"a", true},     {"!~", true},    {"??*??", true},   {"p*", true},    {"", false},   {"a b", false},
        {"a\tb", false}, {"\x7f", false}, {"na\xe9", false}, {"a*b*", false}, {"**", false}, {"\x1f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidWildText(c.text), c.valid) << '"' << c.text << '"';
    EXPECT_FALSE(IsValidWildText(nullptr));
}

// A '?' takes one character and appends it to questions. The '*' takes what remains after keeping
// one character for each later pattern character, and it needs at least one character left when it
// is reached. For "abc" with "*?", three characters remain and one is kept back, so the run is
// "ab" and '?' takes "c". In the same way "ab*bc" on "abc" fails, since one character is left but
// the tail needs two.
TEST(WildText, MatchFillsTheCaptures) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
        std::string questions;
        std::string run;
    } cases[] = {
        {"p0name", "p?name", true, "0", ""},
        {"p10name", "p?name", false, "", ""},
        {"p12name", "p*name", true, "", "12"},
        {"abc", "ab*", true, "", "c"},
        {"ab", "ab*", false, "", ""}, // a star needs a character left when it is reached
        {"ab", "a*b", true, "", ""},
        {"abc", "ab*bc", false, "", ""}, // the tail does not fit after "ab"
        {"abXbc", "ab*bc", true, "", "X"},
        {"abc", "*?", true, "c", "ab"},
        {"a1b2", "?*?", true, "a2", "1b"},
        {"x", "*", true, "", "x"},
        {"", "*", false, "", ""},
        {"p0", "P?", false, "", ""},
        {"abc", "abc", true, "", ""},
        {"abcd", "abc", false, "", ""},
        {"ab", "abc", false, "", ""},
        {"\xe9t\xe9", "?t?", true, "\xe9\xe9", ""},
        {"ab", "a*b*", false, "", ""}, // no pattern holds two stars
    };
    for (const auto& c : cases) {
        WildCaptures captures;
        EXPECT_EQ(WildMatch(c.name, c.pattern, captures), c.matches) << c.name << " ~ " << c.pattern;
        // Captures are compared only after a match; the next test shows that a failed match leaves
        // them empty.
        if (!c.matches) continue;
        EXPECT_EQ(std::string(captures.questions, static_cast<std::size_t>(captures.questionCount)),
                  c.questions)
            << c.name << " ~ " << c.pattern;
        EXPECT_EQ(captures.starRun, c.run) << c.name << " ~ " << c.pattern;
    }
    WildCaptures captures;
    EXPECT_FALSE(WildMatch(nullptr, "*", captures));
    EXPECT_FALSE(WildMatch("a", nullptr, captures));
}

TEST(WildText, EveryMatchStartsWithEmptyCaptures) {
    WildCaptures captures;
    ASSERT_TRUE(WildMatch("abc", "?*", captures));
    // The failed match clears what the "?*" match had captured. The literal match then leaves
    // nothing, so building "[?*]" keeps only the brackets.
    EXPECT_FALSE(WildMatch("xyz", "q*", captures));
    EXPECT_EQ(captures.questionCount, 0);
    EXPECT_EQ(captures.starRun, "");
    ASSERT_TRUE(WildMatch("xyz", "xyz", captures));
    EXPECT_EQ(WildBuild("[?*]", captures), "[]");
}

// Sixty-four question captures fit, but a 65th makes the whole match fail rather than being
// dropped. The star run holds at most 63 characters, so the 70 'r' before "end" leave 63.
TEST(WildText, CapturesAreBounded) {
    WildCaptures captures;
    const std::string name64(64, 'q');
    EXPECT_TRUE(WildMatch(name64.c_str(), std::string(64, '?').c_str(), captures));
    EXPECT_EQ(captures.questionCount, 64);
    const std::string name65(65, 'q');
    EXPECT_FALSE(WildMatch(name65.c_str(), std::string(65, '?').c_str(), captures)); // a 65th capture

    const std::string longName = std::string(70, 'r') + "end";
    ASSERT_TRUE(WildMatch(longName.c_str(), "*end", captures));
    EXPECT_EQ(captures.starRun, std::string(63, 'r'));
}

// From-pattern, to-pattern and a name: the new name, or none when the name does not match.
TEST(WildText, BuildCarriesOverWhatTheFromPatternMatched) {
    const std::string forty(40, 'n');
    const struct {
        const char* from;
        std::string to;
        std::string name;
        std::optional<std::string> built;
    } cases[] = {
        {"p?name", "q?name", "p0name", "q0name"},
        {"p?name", "q?name", "p10name", std::nullopt},
        {"p*name", "*x", "p12name", "12x"},
        {"*", "*_old", "p0name", "p0name_old"},
        {"*?", "?*", "abc", "cab"},
        {"??", "??", "ab", "ab"},
        {"abc", "x*y", "abc", "xy"}, // no star matched: the to-pattern's star adds nothing
        {"a*b", "*", "ab", ""},      // an empty name, which the tables refuse
        {"?", "???x", "a", "ax"},    // a '?' beyond the captures adds nothing; the rest is built
        {"*", "**", forty, forty + std::string(23, 'n')}, // cut at 63 characters
        {"x", std::string(70, 'y'), "x", std::string(63, 'y')},
        {"x", std::string(63, '?') + "x", "x", ""}, // only the first 63 pattern characters are read
    };
    // WildBuild walks the to-pattern. Each '?' inserts the next question capture in order, each
    // '*' inserts the whole star run, and other characters are copied. With "*?" to "?*" on "abc",
    // the captures are "c" and the run "ab", giving "cab". Output stops at 63 characters: "**" on
    // forty 'n' would give 80 and is cut to 40 + 23.
    for (const auto& c : cases) {
        WildCaptures captures;
        const bool matched = WildMatch(c.name.c_str(), c.from, captures);
        EXPECT_EQ(matched, c.built.has_value()) << c.from << " -> " << c.to << " on " << c.name;
        if (matched && c.built) {
            EXPECT_EQ(WildBuild(c.to.c_str(), captures), *c.built)
                << c.from << " -> " << c.to << " on " << c.name;
        }
    }
    // A null to-pattern builds the empty text.
    EXPECT_EQ(WildBuild(nullptr, WildCaptures{}), "");
}

} // namespace
