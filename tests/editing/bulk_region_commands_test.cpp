/*
 * Tests BulkRegionCommands, whose commands ask for a keyword and usually a second value, then
 * change every region in a RegionTable whose name contains that keyword. After the change they
 * tell the editor host which tables changed and show one message box. The fixture fills the table
 * with three regions and answers prompts from a queue in FakeUiServices. Each test compares the
 * table's one-line descriptions, the prompts seen, the messages and the host's calls. Cancel or an
 * empty keyword must stop a command before any change. A host subclass checks that the host hears
 * of a change after the table changes and before the box appears.
 */
#include "editing/bulk_region_commands.h"

#include "model/region_table.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Command = bool (BulkRegionCommands::*)();
using Answers = std::vector<std::optional<std::string>>;

// Every field the commands touch, on one line.
std::string Describe(const RegionRecord& r) {
    // snprintf cuts the line at 160 bytes. The color is printed in hex and the flags unsigned, the
    // forms the expected strings use.
    char line[160];
    std::snprintf(line, sizeof line, "%s %d,%d,%d,%d c=%x r=%d t=%s f=%u", r.name, r.left, r.top, r.right,
                  r.bottom, r.color, r.radius, r.transform, r.flags);
    return line;
}

std::vector<std::string> Describe(const RegionTable& table) {
    std::vector<std::string> lines;
    // Slots run from 1 to kTableSlots-1. Walking them in order lists regions in table order, which
    // the expected vectors depend on.
    for (int i = 1; i < kTableSlots; ++i)
        if (table.IsUsed(i)) lines.push_back(Describe(table.Get(i)));
    return lines;
}

std::vector<std::string> Seen(const FakeUiServices& ui) {
    std::vector<std::string> prompts;
    for (const auto& p : ui.valuePrompts)
        prompts.push_back(p.caption + "|" + p.prompt + "|" + p.initialValue);
    return prompts;
}

// Descriptions of the three regions that SetUp adds, used where a region must stay as it was.
const std::string kP0 = "p0balance 10,20,30,40 c=11 r=3 t=T0 f=5";
const std::string kXp0 = "xp0 0,0,5,5 c=0 r=0 t=I f=0";
const std::string kBigP0 = "P0balance 1,2,3,4 c=ff00 r=-1 t=C f=2";
const std::vector<std::string> kUnchanged = {kP0, kXp0, kBigP0};
// The keyword prompt has an empty initial value, hence the trailing bar.
const std::string kKeywordPrompt = "SELECT KEYWORD|Enter keyword|";

class BulkRegionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "p0" is in p0balance and xp0 but not in P0balance, and the cases show the match is
        // case-sensitive: "p0" selects two regions and "P0" selects one.
        regions->Add(MakeRegion("p0balance", 10, 20, 30, 40, "T0", 0x11, 3, 5));
        regions->Add(MakeRegion("xp0", 0, 0, 5, 5, "I"));
        regions->Add(MakeRegion("P0balance", 1, 2, 3, 4, "C", 0xff00, -1, 2));
    }

    bool Run(Command command, const Answers& answers) {
        // Answers are used in order, one per prompt. std::nullopt stands for Cancel.
        ui.valueAnswers.assign(answers.begin(), answers.end());
        return (commands.*command)();
    }

    std::unique_ptr<RegionTable> regions = std::make_unique<RegionTable>();
    FakeUiServices ui;
    FakeEditorHost host;
    std::pair<std::int64_t, std::int64_t> editorSize{64, 16};
    // The callback reads editorSize when it is called, so a test can change editorSize before it
    // runs Resize.
    BulkRegionCommands commands{*regions, ui, host, [this] { return editorSize; }};
};

TEST_F(BulkRegionCommandsTest, EachCommandChangesTheSelectedRegionsAndReportsThem) {
    // This keyword matches none of the short names and is repeated whole in the report.
    const std::string longKeyword(255, 'k');
    // Flag arithmetic: caution sets 4 and uncaution clears it, so p0balance goes from 5 to 1 and
    // xp0 from 0 to 4. Lock sets 1 and unlock clears it, so 5 becomes 4 and 0 becomes 1.
    // P0balance's 2 becomes 6 under caution.
    const struct {
        // Move adds its two numbers to both edges of each axis: xp0 at 0,0,5,5 with "3 -2" ends at
        // 3,-2,8,3. A missing second number reads as 0. A first number that fails to parse leaves
        // both at 0. 99999999999 clamps to 2147483647.
        Command command;
        // Resize keeps left and top and sets right to left + width and bottom to top + height:
        // p0balance at 10,20 with "64 16" ends at 74,36. A missing or unparsable number keeps the
        // editor's size, so "40" gives 40,16 and "wide 3" gives 64,16.
        Answers answers;
        // Color is read as hex: "ff" stays ff, "0x1FFFFFFFF" clamps to ffffffff and "xyz" gives 0.
        // Radius is a signed decimal that skips leading blanks and stops at the first non-digit,
        // so " +7px" gives 7 and "px" gives 0. The report prints the stored radius in hex: 12
        // shows as c and -5 as fffffffb.
        std::vector<std::string> after;
        // The message counts the regions the keyword matched, not the regions that changed, so a
        // Move by 0,0 still reports 2.
        std::string text;
        // Transform keeps only its first three characters: "T0abc" is stored and reported as
        // "T0a".
        std::string caption;
    } cases[] = {
        {&BulkRegionCommands::OnRegionsCaution,
         {"p0"},
         {kP0, "xp0 0,0,5,5 c=0 r=0 t=I f=4", kBigP0},
         "2 regions containing keyword p0 have been set to caution",
         "SET REGIONS UNCAUTION"},
        {&BulkRegionCommands::OnRegionsUnCaution,
         {"p0"},
         {"p0balance 10,20,30,40 c=11 r=3 t=T0 f=1", kXp0, kBigP0},
         "2 regions containing keyword p0 have been set to uncaution",
         "SET REGIONS UNCAUTION"},
        {&BulkRegionCommands::OnRegionsLockSizes,
         {"p0"},
         {kP0, "xp0 0,0,5,5 c=0 r=0 t=I f=1", kBigP0},
         "2 regions containing keyword p0 have been locked",
         "SET REGIONS LOCK"},
        {&BulkRegionCommands::OnRegionsUnLockSizes,
         {"p0"},
         {"p0balance 10,20,30,40 c=11 r=3 t=T0 f=4", kXp0, kBigP0},
         "2 regions containing keyword p0 have been unlocked",
         "SET REGIONS LOCK"},
        {&BulkRegionCommands::OnRegionsCaution,
         {"P0"},
         {kP0, kXp0, "P0balance 1,2,3,4 c=ff00 r=-1 t=C f=6"},
         "1 regions containing keyword P0 have been set to caution",
         "SET REGIONS UNCAUTION"},
        {&BulkRegionCommands::OnRegionsLockSizes,
         {"zzz"},
         kUnchanged,
         "0 regions containing keyword zzz have been locked",
         "SET REGIONS LOCK"},
        {&BulkRegionCommands::OnRegionsLockSizes,
         {longKeyword},
         kUnchanged,
         "0 regions containing keyword " + longKeyword + " have been locked",
         "SET REGIONS LOCK"},
        {&BulkRegionCommands::OnRegionsSetTransform,
         {"p0", "T0abc"}, // the report shows what was stored
         {"p0balance 10,20,30,40 c=11 r=3 t=T0a f=5", "xp0 0,0,5,5 c=0 r=0 t=T0a f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with transform T0a",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsSetTransform,
         {"p0", ""}, // a table map has no token for an empty code: "N" evaluates alike
         {"p0balance 10,20,30,40 c=11 r=3 t=N f=5", "xp0 0,0,5,5 c=0 r=0 t=N f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with transform N",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsMove,
         {"p0", "3 -2"},
         {"p0balance 13,18,33,38 c=11 r=3 t=T0 f=5", "xp0 3,-2,8,3 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been offset 3,-2",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsMove,
         {"p0", "5"},
         {"p0balance 15,20,35,40 c=11 r=3 t=T0 f=5", "xp0 5,0,10,5 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been offset 5,0",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsMove,
         {"p0", ""},
         kUnchanged,
         "2 regions containing keyword p0 have been offset 0,0",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsMove,
         {"p0", "x 7"}, // the second number is not read once the first fails
         kUnchanged,
         "2 regions containing keyword p0 have been offset 0,0",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsMove,
         {"*abc", "99999999999 0"},
         {"p0balance 2147483647,20,2147483647,40 c=11 r=3 t=T0 f=5",
          "xp0 2147483647,0,2147483647,5 c=0 r=0 t=I f=0",
          "P0balance 2147483647,2,2147483647,4 c=ff00 r=-1 t=C f=2"},
         "3 regions containing keyword *abc have been offset 2147483647,0",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsMove,
         {"xp0", "1 -99999999999"},
         {kP0, "xp0 1,-2147483648,6,-2147483643 c=0 r=0 t=I f=0", kBigP0},
         "1 regions containing keyword xp0 have been offset 1,-2147483648",
         "SET REGIONS OFFSET"},
        {&BulkRegionCommands::OnRegionsResize,
         {"p0", "64 16"},
         {"p0balance 10,20,74,36 c=11 r=3 t=T0 f=5", "xp0 0,0,64,16 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been resized to 64,16",
         "SET REGIONS SIZE"},
        {&BulkRegionCommands::OnRegionsResize,
         {"p0", "40"},
         {"p0balance 10,20,50,36 c=11 r=3 t=T0 f=5", "xp0 0,0,40,16 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been resized to 40,16",
         "SET REGIONS SIZE"},
        {&BulkRegionCommands::OnRegionsResize,
         {"p0", ""},
         {"p0balance 10,20,74,36 c=11 r=3 t=T0 f=5", "xp0 0,0,64,16 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been resized to 64,16",
         "SET REGIONS SIZE"},
        {&BulkRegionCommands::OnRegionsResize,
         {"p0", "wide 3"},
         {"p0balance 10,20,74,36 c=11 r=3 t=T0 f=5", "xp0 0,0,64,16 c=0 r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been resized to 64,16",
         "SET REGIONS SIZE"},
        {&BulkRegionCommands::OnRegionsSetColor,
         {"p0", "ff"},
         {"p0balance 10,20,30,40 c=ff r=3 t=T0 f=5", "xp0 0,0,5,5 c=ff r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with color ff",
         "SET REGIONS COLOR"},
        {&BulkRegionCommands::OnRegionsSetColor,
         {"p0", "xyz"},
         {"p0balance 10,20,30,40 c=0 r=3 t=T0 f=5", kXp0, kBigP0},
         "2 regions containing keyword p0 have been modifed with color 0",
         "SET REGIONS COLOR"},
        {&BulkRegionCommands::OnRegionsSetColor,
         {"p0", "0x1FFFFFFFF"},
         {"p0balance 10,20,30,40 c=ffffffff r=3 t=T0 f=5", "xp0 0,0,5,5 c=ffffffff r=0 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with color ffffffff",
         "SET REGIONS COLOR"},
        {&BulkRegionCommands::OnRegionsSetRadius,
         {"p0", "12"},
         {"p0balance 10,20,30,40 c=11 r=12 t=T0 f=5", "xp0 0,0,5,5 c=0 r=12 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with radius c",
         "SET REGIONS RADIUS"},
        {&BulkRegionCommands::OnRegionsSetRadius,
         {"p0", "-5"},
         {"p0balance 10,20,30,40 c=11 r=-5 t=T0 f=5", "xp0 0,0,5,5 c=0 r=-5 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with radius fffffffb",
         "SET REGIONS RADIUS"},
        {&BulkRegionCommands::OnRegionsSetRadius,
         {"p0", " +7px"},
         {"p0balance 10,20,30,40 c=11 r=7 t=T0 f=5", "xp0 0,0,5,5 c=0 r=7 t=I f=0", kBigP0},
         "2 regions containing keyword p0 have been modifed with radius 7",
         "SET REGIONS RADIUS"},
        {&BulkRegionCommands::OnRegionsSetRadius,
         {"p0", "px"},
         {"p0balance 10,20,30,40 c=11 r=0 t=T0 f=5", kXp0, kBigP0},
         "2 regions containing keyword p0 have been modifed with radius 0",
         "SET REGIONS RADIUS"},
        {&BulkRegionCommands::OnRegionsSetRadius,
         {"xp0", "99999999999"},
         {kP0, "xp0 0,0,5,5 c=0 r=2147483647 t=I f=0", kBigP0},
         "1 regions containing keyword xp0 have been modifed with radius 7fffffff",
         "SET REGIONS RADIUS"},
        {&BulkRegionCommands::OnRegionsDuplicate,
         {"p0", "_b"},
         {kP0, kXp0, kBigP0, "p0balance_b 10,20,30,40 c=11 r=3 t=T0 f=5", "xp0_b 0,0,5,5 c=0 r=0 t=I f=0"},
         "2 regions containing keyword p0 have been duplicated with suffix _b",
         "REGIONS DUPLICATE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case restarts from the same three regions, a fresh fake UI and an empty host log.
        regions->Clear();
        SetUp();
        ui = FakeUiServices{};
        host.calls.clear();
        const auto before = Describe(*regions);
        EXPECT_TRUE(Run(c.command, c.answers));
        EXPECT_EQ(Describe(*regions), c.after);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, c.caption);
        // There is one prompt per answer: caution, lock and their inverses ask only for the
        // keyword.
        EXPECT_EQ(ui.valuePrompts.size(), c.answers.size());
        // The editors start again either way; the table counts as changed only where a region did.
        EXPECT_EQ(host.calls,
                  (std::vector<std::string>{before != c.after ? "tables regions+many" : "tables many"}));
    }
}

// Cancel at either prompt, or an empty keyword, ends the command: no second prompt, no box, no change.
TEST_F(BulkRegionCommandsTest, CancelOrAnEmptyKeywordEndsTheCommandSilently) {
    // second is null for the four commands that ask only for the keyword. Resize's second prompt
    // offers the fixture's editor size, 64 16.
    const struct {
        Command command;
        const char* second; // caption|prompt|initial value of the second prompt; null for none
    } commandsAsked[] = {
        {&BulkRegionCommands::OnRegionsCaution, nullptr},
        {&BulkRegionCommands::OnRegionsUnCaution, nullptr},
        {&BulkRegionCommands::OnRegionsLockSizes, nullptr},
        {&BulkRegionCommands::OnRegionsUnLockSizes, nullptr},
        {&BulkRegionCommands::OnRegionsSetTransform, "SELECT TRANSFORM|Enter Transform|"},
        {&BulkRegionCommands::OnRegionsMove, "SELECT OFFSET|Enter Offset|"},
        {&BulkRegionCommands::OnRegionsResize, "SELECT SIZE|Enter size|64 16"},
        {&BulkRegionCommands::OnRegionsSetColor, "SELECT COLOR|Enter Color|"},
        {&BulkRegionCommands::OnRegionsSetRadius, "SELECT RADIUS|Enter radius|"},
        {&BulkRegionCommands::OnRegionsDuplicate, "SELECT SUFFIX|Enter suffix|"},
    };
    for (const auto& c : commandsAsked) {
        // There are two ways to stop at the keyword prompt: Cancel or an empty keyword. The queued
        // "5" must never be asked for, which Seen confirms.
        std::vector<std::pair<Answers, std::vector<std::string>>> roads = {
            {{std::nullopt, "5"}, {kKeywordPrompt}},
            {{"", "5"}, {kKeywordPrompt}},
        };
        // Commands with a second prompt get a third path: a valid keyword, then Cancel at the
        // second prompt.
        if (c.second != nullptr) roads.push_back({{"p0", std::nullopt}, {kKeywordPrompt, c.second}});
        for (const auto& [answers, prompts] : roads) {
            SCOPED_TRACE(c.second != nullptr ? c.second : "no second prompt");
            ui = FakeUiServices{};
            EXPECT_FALSE(Run(c.command, answers));
            EXPECT_EQ(Seen(ui), prompts);
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(Describe(*regions), kUnchanged);
            // The host log is never cleared in this test. It stays empty because no path may reach
            // the host.
            EXPECT_TRUE(host.calls.empty());
        }
    }
}

TEST_F(BulkRegionCommandsTest, EdgesStopAtTheLimitsInsteadOfWrapping) {
    // This region sits close to the int limits: 7 and 2 below the maximum horizontally, and 8 to
    // 13 above the minimum vertically.
    regions->Add(MakeRegion("edge", 2147483640, -2147483640, 2147483645, -2147483635));
    // Move by +10 clamps left and right to 2147483647 instead of wrapping. -10 takes top from
    // -2147483640 to the minimum, and bottom from -2147483635 to -2147483645.
    EXPECT_TRUE(Run(&BulkRegionCommands::OnRegionsMove, {"edge", "10 -10"}));
    EXPECT_EQ(Describe(regions->Get(regions->Find("edge"))),
              "edge 2147483647,-2147483648,2147483647,-2147483645 c=0 r=0 t= f=0");
    // Resize keeps left and top. Right becomes 2147483647 + 10, clamped to 2147483647, and bottom
    // becomes -2147483648 - 10, clamped to -2147483648.
    EXPECT_TRUE(Run(&BulkRegionCommands::OnRegionsResize, {"edge", "10 -10"}));
    EXPECT_EQ(Describe(regions->Get(regions->Find("edge"))),
              "edge 2147483647,-2147483648,2147483647,-2147483648 c=0 r=0 t= f=0");
}

TEST_F(BulkRegionCommandsTest, ResizeOffersTheEditorsCurrentSize) {
    // A size unlike the fixture's 64 16 shows that the prompt's default comes from the callback.
    editorSize = {128, 7};
    ui.valueAnswers = {"xp0", "9"};
    EXPECT_TRUE(commands.OnRegionsResize());
    EXPECT_EQ(Seen(ui), (std::vector<std::string>{kKeywordPrompt, "SELECT SIZE|Enter size|128 7"}));
    // The answer "9" gives only the width. The height falls back to the offered 7, so xp0 at 0,0
    // ends at right 9, bottom 7.
    EXPECT_EQ(regions->Get(regions->Find("xp0")).right, 9);
    EXPECT_EQ(regions->Get(regions->Find("xp0")).bottom, 7);
}

TEST_F(BulkRegionCommandsTest, ABlankInATransformOrASuffixIsRefused) {
    // Space, tab and newline all count as blanks, at the start, in the middle or at the end.
    const struct {
        Command command;
        std::string value;
        const char* text;
        const char* caption;
    } cases[] = {
        {&BulkRegionCommands::OnRegionsSetTransform, "T 1", "The transform may not contain a blank",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsSetTransform, " T0", "The transform may not contain a blank",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsSetTransform, "T0\t", "The transform may not contain a blank",
         "SET REGIONS TRANSORM"},
        // Past the three characters that would be stored too: the answer was not one code.
        {&BulkRegionCommands::OnRegionsSetTransform, "T0a b", "The transform may not contain a blank",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsSetTransform, "H1abc ", "The transform may not contain a blank",
         "SET REGIONS TRANSORM"},
        {&BulkRegionCommands::OnRegionsDuplicate, "_ b", "The suffix may not contain a blank",
         "REGIONS DUPLICATE"},
        {&BulkRegionCommands::OnRegionsDuplicate, " ", "The suffix may not contain a blank",
         "REGIONS DUPLICATE"},
        {&BulkRegionCommands::OnRegionsDuplicate, "_copy\n", "The suffix may not contain a blank",
         "REGIONS DUPLICATE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ui = FakeUiServices{};
        // "p0" matches two regions, so a refusal shows up as both staying unchanged.
        EXPECT_FALSE(Run(c.command, {"p0", c.value}));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, c.caption);
        EXPECT_EQ(Describe(*regions), kUnchanged);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST_F(BulkRegionCommandsTest, DuplicateSaysHowManyCopiesCouldNotBeStored) {
    std::vector<std::string> full;
    // full fills every slot from 1 to kTableSlots-1 with names r1, r2 and so on, so no slot is
    // free for copies.
    for (int i = 1; i < kTableSlots; ++i)
        full.push_back("r" + std::to_string(i));
    // Its copy is refused for its length while "c0_b" is stored, so the failure count is added to
    // the message as a second line.
    const std::string thirty(30, 'a');
    const struct {
        std::vector<std::string> names;
        const char* keyword;
        const char* suffix;
        std::vector<std::string> added;
        std::string text;
    } cases[] = {
        {{thirty, "c0"},
         "*",
         "_b",
         {"c0_b"}, // the copy of the long name would have 32 characters
         "2 regions containing keyword * have been duplicated with suffix _b\n1 copies could not be stored"},
        {{"p0name", "p0name_b", "x0"},
         "0",
         "_b",
         {"x0_b"}, // p0name's copy exists already
         "2 regions containing keyword 0 have been duplicated with suffix _b\n1 copies could not be stored"},
        {full,
         "r1",
         "x",
         {}, // r1, r10 to r19, r100 to r199 qualify; no slot is free
         "111 regions containing keyword r1 have been duplicated with suffix x\n111 copies could not be "
         "stored"},
        {{"p0name"},
         "p0",
         "\xc3\xa9",
         {"p0name\xe9"},
         "1 regions containing keyword p0 have been duplicated with suffix \xc3\xa9"},
    };
    // In the last case, the two-byte UTF-8 suffix is stored in the name as the single byte E9,
    // while the message repeats it as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        regions->Clear();
        for (const std::string& name : c.names)
            ASSERT_NE(regions->Add(MakeRegion(name.c_str(), 1, 2, 3, 4)), 0);
        ui = FakeUiServices{};
        EXPECT_TRUE(Run(&BulkRegionCommands::OnRegionsDuplicate, {c.keyword, c.suffix}));
        std::vector<std::string> added;
        for (int i = 1; i < kTableSlots; ++i)
            if (regions->IsUsed(i) && i > static_cast<int>(c.names.size()))
                added.push_back(regions->Get(i).name);
        EXPECT_EQ(added, c.added);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
    }
}

TEST_F(BulkRegionCommandsTest, AnEmptySuffixCopiesNothing) {
    // With an empty suffix the command still succeeds and shows a box, but it reports 0 regions
    // and adds nothing, although "p0" is in two names.
    EXPECT_TRUE(Run(&BulkRegionCommands::OnRegionsDuplicate, {"p0", ""}));
    EXPECT_EQ(Describe(*regions), kUnchanged);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "0 regions containing keyword p0 have been duplicated with suffix ");
}

TEST_F(BulkRegionCommandsTest, KeywordsAreTableTextsAndShowAsTyped) {
    regions->Add(MakeRegion("caf\xe9", 0, 0, 1, 1));
    // The keyword is UTF-8, and its bytes C3 A9 match the single byte E9 in the stored name.
    EXPECT_TRUE(Run(&BulkRegionCommands::OnRegionsCaution, {"f\xc3\xa9"}));
    EXPECT_EQ(regions->Get(regions->Find("caf\xe9")).flags, kRegionCaution);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "1 regions containing keyword f\xc3\xa9 have been set to caution");
}

// The host hears of the change once the table has changed, before the box shows.
class WatchingHost : public FakeEditorHost {
public:
    WatchingHost(const RegionTable& regions, const FakeUiServices& ui) : regions_(regions), ui_(ui) {}
    // Records the change names with a snapshot of region 1's flags and the message count at the
    // moment of the call.
    void TablesChanged(unsigned changes) override { calls.push_back(ChangeNames(changes) + " " + State()); }

private:
    std::string State() const {
        // Slot 1 holds p0balance, the first region SetUp adds.
        return "flags " + std::to_string(regions_.Get(1).flags) + " boxes " +
               std::to_string(ui_.messages.size());
    }
    const RegionTable& regions_;
    const FakeUiServices& ui_;
};

TEST_F(BulkRegionCommandsTest, EditorsAndViewFollowTheChangeBeforeTheBox) {
    WatchingHost watching(*regions, ui);
    // A second command object sends its host calls to this watching host, while sharing the
    // fixture's table and UI.
    BulkRegionCommands watched(*regions, ui, watching, [this] { return editorSize; });
    ui.valueAnswers = {"p0"};
    EXPECT_TRUE(watched.OnRegionsUnCaution());
    // UnCaution takes p0balance's flags from 5 to 1. "flags 1 boxes 0" shows that the host was
    // told after the table changed and before the box appeared.
    EXPECT_EQ(watching.calls, (std::vector<std::string>{"regions+many flags 1 boxes 0"}));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(BulkRegionCommandsTest, ClearFlagsClearsOnlyTheFlagsAndThenResetsTheEditors) {
    WatchingHost watching(*regions, ui);
    BulkRegionCommands watched(*regions, ui, watching, [this] { return editorSize; });
    // ClearFlags asks nothing and shows no box. It zeroes every region's flags, so p0balance goes
    // from 5 and P0balance from 2 to 0, and it leaves every other field as it was.
    EXPECT_TRUE(watched.OnRegionsClearFlags());
    EXPECT_EQ(watching.calls, (std::vector<std::string>{"regions+many flags 0 boxes 0"}));
    EXPECT_EQ(Describe(*regions), (std::vector<std::string>{"p0balance 10,20,30,40 c=11 r=3 t=T0 f=0", kXp0,
                                                            "P0balance 1,2,3,4 c=ff00 r=-1 t=C f=0"}));
    EXPECT_TRUE(ui.valuePrompts.empty());
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
