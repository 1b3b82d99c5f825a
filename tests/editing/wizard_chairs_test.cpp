// The wizard's three chair commands on an engine with an 800 pixel wide frame: what they store, the
// reset-editors and refresh commands they send before any message, the chair number prompt, and full
// tables and coordinates at the 32-bit limits.
#include "editing/c_app_bruskavel.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Largest int32 value; the saturation test puts an anchor within 40 columns and 15 rows of it, so
// each layout step passes it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Full text of the message OnCreateAnchors shows, with no caption; only its first line enters the
// call record, as kAnchors.
const std::string kAnchorsText =
    "Move each anchor to the player name landing\nDon't worry about the size for "
    "now\nJust focus on getting the location correct\nThe painted rectangle is "
    "not part of the region\nLEFT-CLICK on a region to select it\n"
    "SHIFT-LEFT-PRESS to move the selected region\nRemember to SAVE before "
    "clicking the next region\n";
// Full text of OnCreateChair0's closing message; its first line becomes kChair0 in the call
// record.
const std::string kChair0Text =
    "These regions are only typical averages.\nYou need to now move and size each region.\nPlease note the "
    "following reminders:\n*) the painted region rectangles are outside of the region\n*) save your changes "
    "before selecting the next region\n*) select the correct text color for text regions\n*) lock all of the "
    "sizes once they are correct\n*) name and save your document file now\n*) image regions should be "
    "unoccluded\n";

// Regions laid out in bulk: the editors start again and the view repaints.
const std::string kTold = "tables regions+many";
// How OrderedUi records the anchors message: "message " plus the text up to its first newline.
const std::string kAnchors = "message Move each anchor to the player name landing";
const std::string kChair0 = "message These regions are only typical averages.";

// Each message's first line goes into the host's record, so the order of commands and messages shows.
class OrderedUi : public FakeUiServices {
public:
    // Writes into the vector it is given; the fixture passes host.calls, so host commands and
    // messages share one record in the order they happened.
    explicit OrderedUi(std::vector<std::string>& calls) : calls_(calls) {}
    void MessageBox(const std::string& text, const std::string& caption = {}) override {
        // When the text has no newline, find returns npos and substr keeps the whole text, so
        // one-line reports such as the full-table message are recorded whole.
        calls_.push_back("message " + text.substr(0, text.find('\n')));
        // Passing the call on keeps the base class's messages list, which the tests read for the
        // full text and caption.
        FakeUiServices::MessageBox(text, caption);
    }

private:
    // Only a reference: the vector must outlive this object, which holds in the fixture because
    // host is declared, and so built, before ui.
    std::vector<std::string>& calls_;
};

// Formats a record the way the expected strings read: name, left, top, right, bottom, then colour
// in hex without leading zeros (0x0000FF00 prints as ff00), radius, transform and flags.
std::string Describe(const RegionRecord& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d,%d,%d,%d c=%x r=%d t=%s f=%u", r.name, r.left, r.top, r.right,
                  r.bottom, r.color, r.radius, r.transform, r.flags);
    return line;
}

class WizardChairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every command here runs against this 800 by 1 all-black frame; the ASSERT ends the test
        // if the grabber refuses it.
        ASSERT_TRUE(engine->grabber.InjectFrame(800, 1, std::vector<std::uint32_t>(800, 0)));
    }

    std::string Region(const char* name) const {
        // Find returns 0 when no record has the name, so slot 0 marks a region that is absent.
        const int slot = regions.Find(name);
        return slot == 0 ? std::string(name) + " missing" : Describe(regions.Get(slot));
    }
    std::vector<std::string> Regions(const std::vector<const char*>& names) const {
        std::vector<std::string> lines;
        for (const char* name : names)
            lines.push_back(Region(name));
        return lines;
    }
    // Snapshot of every used record in slot order from slot 1; comparing two snapshots shows
    // whether a command added or changed anything.
    std::vector<std::string> All() const {
        std::vector<std::string> lines;
        for (int i = 1; i < kTableSlots; ++i)
            if (regions.IsUsed(i)) lines.push_back(Describe(regions.Get(i)));
        return lines;
    }
    // Fills the table up to `freeSlots` free slots.
    void Fill(int freeSlots) {
        // The table holds kTableSlots - 1 records, slot 0 being unused; records already present
        // count toward the target, so fewer fillers are added. An Add returning 0 failed, and the
        // ASSERT then leaves only this helper.
        for (int i = 0; regions.Count() < kTableSlots - 1 - freeSlots; ++i)
            ASSERT_NE(regions.Add(MakeRegion(("filler" + std::to_string(i)).c_str(), 0, 0, 1, 1)), 0);
    }
    void CloneWith(std::optional<std::string> answer) {
        // Queues exactly one prompt answer; std::nullopt is the cancelled prompt.
        ui.valueAnswers = {answer};
        wizard.OnCloneChair0();
    }

    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    // Bound into *engine, so it is valid only because engine is declared, and initialised, before
    // it.
    RegionTable& regions = engine->tableMap.regions;
    FakeEditorHost host;
    OrderedUi ui{host.calls};
    // Declared last so engine, ui and host all exist before the wizard is built from them.
    CAppBruskavel wizard{*engine, ui, host};
};

const std::vector<const char*> kAnchorNames = {"p0anchor", "p1anchor", "p2anchor", "p3anchor", "p4anchor",
                                               "p5anchor", "p6anchor", "p7anchor", "p8anchor", "p9anchor"};

TEST_F(WizardChairsTest, CreateAnchorsPutsTenAnchorsOnTheCircleAndASecondRunChangesNothing) {
    // Each anchor is 50 wide and 10 high with transform T; chair 2 is the rightmost at x 500 and
    // chair 7 the leftmost at x 300.
    const std::vector<std::string> placed = {
        "p0anchor 430,105,480,115 c=0 r=0 t=T f=0", "p1anchor 480,142,530,152 c=0 r=0 t=T f=0",
        "p2anchor 500,200,550,210 c=0 r=0 t=T f=0", "p3anchor 480,258,530,268 c=0 r=0 t=T f=0",
        "p4anchor 430,295,480,305 c=0 r=0 t=T f=0", "p5anchor 370,295,420,305 c=0 r=0 t=T f=0",
        "p6anchor 320,258,370,268 c=0 r=0 t=T f=0", "p7anchor 300,200,350,210 c=0 r=0 t=T f=0",
        "p8anchor 320,142,370,152 c=0 r=0 t=T f=0", "p9anchor 370,105,420,115 c=0 r=0 t=T f=0"};

    wizard.OnCreateAnchors();
    EXPECT_EQ(Regions(kAnchorNames), placed);
    EXPECT_EQ(host.calls, (std::vector<std::string>{kTold, kAnchors}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kAnchorsText);
    EXPECT_EQ(ui.messages[0].caption, "");

    // RecordAt gives a writable record; moving p3anchor to left 7 checks that the second run does
    // not put an existing anchor back.
    regions.RecordAt(regions.Find("p3anchor"))->left = 7; // the user's move stays
    const std::vector<std::string> before = All();
    // Cleared so only the second run's calls are compared: it still sends the tables command and
    // shows the message although it adds nothing.
    host.calls.clear();
    wizard.OnCreateAnchors();
    EXPECT_EQ(All(), before);
    EXPECT_EQ(host.calls, (std::vector<std::string>{kTold, kAnchors}));
}

TEST_F(WizardChairsTest, CreateAnchorsClonesTheUsersChair0AnchorToTheCircle) {
    // The user's chair-0 anchor is 80 by 12 with its own colour, radius, transform and flags; all
    // of these are copied to each anchor that is created.
    regions.Add(MakeRegion("p0anchor", 10, 20, 90, 32, "T1", 0x123456, 4, 1));
    // An existing anchor keeps its own values and is not overwritten by the copy.
    regions.Add(MakeRegion("p5anchor", 1, 2, 3, 4, "T"));
    wizard.OnCreateAnchors();
    // Clones take the circle's top-left and chair 0's size: p2anchor at 500,200 ends at 580,212.
    // p0anchor itself is unchanged.
    EXPECT_EQ(Regions({"p0anchor", "p2anchor", "p5anchor", "p9anchor"}),
              (std::vector<std::string>{"p0anchor 10,20,90,32 c=123456 r=4 t=T1 f=1",
                                        "p2anchor 500,200,580,212 c=123456 r=4 t=T1 f=1",
                                        "p5anchor 1,2,3,4 c=0 r=0 t=T f=0",
                                        "p9anchor 370,105,450,117 c=123456 r=4 t=T1 f=1"}));
    // p0anchor and p5anchor existed, so eight anchors are added to reach ten.
    EXPECT_EQ(regions.Count(), 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{kTold, kAnchors}));
}

TEST_F(WizardChairsTest, CreateChair0LaysOutTheMissingRegionsAroundTheAnchor) {
    // Layout starts at the anchor's top-left, 100,200; its own size plays no part.
    regions.Add(MakeRegion("p0anchor", 100, 200, 150, 210, "T"));
    // Already present, so it keeps its place and green colour instead of being laid out.
    regions.Add(MakeRegion("p0bet", 1, 2, 3, 4, "T0", 0x0000FF00));
    wizard.OnCreateChair0();
    // Worked layout: name 80 by 10 at 100,200; balance under it from row 210; at row 220 the card
    // faces are 16 by 32 side by side (100 to 116 to 132), then the back 8 by 12 to 140 and the
    // dealer 8 by 8 to 148.
    EXPECT_EQ(
        Regions({"p0name", "p0balance", "p0cardface0", "p0cardface1", "p0cardback", "p0dealer", "p0bet"}),
        (std::vector<std::string>{
            "p0name 100,200,180,210 c=0 r=0 t=T f=0", "p0balance 100,210,180,220 c=0 r=0 t=T f=0",
            "p0cardface0 100,220,116,252 c=0 r=0 t=I f=0", "p0cardface1 116,220,132,252 c=0 r=0 t=I f=0",
            "p0cardback 132,220,140,232 c=0 r=0 t=I f=0", "p0dealer 140,220,148,228 c=0 r=0 t=I f=0",
            "p0bet 1,2,3,4 c=ff00 r=0 t=T0 f=0"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{kTold, kChair0}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kChair0Text);

    // With no anchor the layout starts from chair 0's circle position, 430,105.
    regions.RemoveByName("p0anchor");
    regions.RemoveByName("p0bet");
    wizard.OnCreateChair0();
    // Traced from 430,105: name and balance take rows 105 to 125, the cards row starts at 125, and
    // 16 + 16 + 8 + 8 columns put the bet at x 478, 32 by 10 in white. The regions left at 100,200
    // from the first run keep their places and do not shift it.
    EXPECT_EQ(Region("p0bet"), "p0bet 478,125,510,135 c=ffffff r=0 t=T f=0"); // at chair 0's circle position
}

class CloneChair0Test : public WizardChairsTest {
protected:
    void SetUp() override {
        WizardChairsTest::SetUp();
        // Chair 0 as the user left it: sizes of their own and flags, colours and codes to carry over.
        regions.Add(MakeRegion("p0name", 0, 0, 70, 12, "T0", 0xFFFFFF, 5, 1));
        regions.Add(MakeRegion("p0balance", 0, 0, 60, 9, "T1"));
        regions.Add(MakeRegion("p0cardface0", 0, 0, 20, 30, "I"));
        regions.Add(MakeRegion("p0cardface1", 0, 0, 21, 30, "I"));
        regions.Add(MakeRegion("p0cardback", 0, 0, 8, 12, "I"));
        regions.Add(MakeRegion("p0dealer", 0, 0, 9, 9, "C", 0xFF0000, 20));
        regions.Add(MakeRegion("p0bet", 0, 0, 30, 10, "T2", 0xFFFFFF));
        // Only this anchor's top-left, 100,50, places chair 4; its 50 by 10 size plays no part.
        regions.Add(MakeRegion("p4anchor", 100, 50, 150, 60, "T"));
    }
};

const std::vector<const char*> kChair4 = {"p4name",     "p4balance", "p4cardface0", "p4cardface1",
                                          "p4cardback", "p4dealer",  "p4bet"};
// Traced from 100,50 with chair 0's sizes: name 70 by 12 to 170,62; balance 60 by 9 below it to
// row 71; along row 71 the faces are 20 then 21 wide (100, 120, 141), the back 8 to 149, the
// dealer 9 to 158 and the bet 30 to 188. Colour, radius, transform and flags come from each
// chair-0 region.
const std::vector<std::string> kChair4AtAnchor = {
    "p4name 100,50,170,62 c=ffffff r=5 t=T0 f=1", "p4balance 100,62,160,71 c=0 r=0 t=T1 f=0",
    "p4cardface0 100,71,120,101 c=0 r=0 t=I f=0", "p4cardface1 120,71,141,101 c=0 r=0 t=I f=0",
    "p4cardback 141,71,149,83 c=0 r=0 t=I f=0",   "p4dealer 149,71,158,80 c=ff0000 r=20 t=C f=0",
    "p4bet 158,71,188,81 c=ffffff r=0 t=T2 f=0"};

TEST_F(CloneChair0Test, TheChairNumberIsTheAnswersLeadingNumberFrom1To9) {
    // Leading spaces and trailing text are accepted; 4294967299 is larger than any 32-bit value
    // and equals 3 modulo 2 to the 32nd, so a parse that wrapped would clone chair 3 instead of
    // nothing.
    const struct {
        std::optional<std::string> answer;
        bool clones; // chair 4, or nothing
    } cases[] = {
        {" 4", true},   {"4abc", true}, {"12", false},         {"0", false},
        {"abc", false}, {"", false},    {"4294967299", false}, {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)"));
        const std::vector<std::string> before = All();
        host.calls.clear();
        ui.valuePrompts.clear();
        CloneWith(c.answer);
        // The prompt is shown once on every run, including the answers that clone nothing.
        ASSERT_EQ(ui.valuePrompts.size(), 1u);
        EXPECT_EQ(ui.valuePrompts[0].caption, "Select Chair Number");
        EXPECT_EQ(ui.valuePrompts[0].prompt, "Enter chair # (1-9)");
        EXPECT_EQ(ui.valuePrompts[0].initialValue, "");
        if (c.clones) {
            EXPECT_EQ(Regions(kChair4), kChair4AtAnchor);
            // A clone sends only the tables command and shows no message, unlike the create
            // commands.
            EXPECT_EQ(host.calls, (std::vector<std::string>{kTold}));
            for (const char* name : kChair4)
                regions.RemoveByName(name);
        } else {
            // An answer that selects no chair touches neither the table nor the host.
            EXPECT_TRUE(host.calls.empty());
        }
        // Chair 0 and the other records stay as they were in every case, since chair 4's clones
        // were removed again above.
        EXPECT_EQ(All(), before);
        EXPECT_TRUE(ui.messages.empty());
    }

    // Chair 3 has no anchor: its regions start at chair 3's circle position.
    CloneWith("3");
    // Traced from chair 3's circle point 480,258: name 70 by 12 to 550,270.
    EXPECT_EQ(Region("p3name"), "p3name 480,258,550,270 c=ffffff r=5 t=T0 f=1");
    // The cards row is at 258 + 12 + 9 = 279 and the bet starts after 20 + 21 + 8 + 9 columns, at
    // 538.
    EXPECT_EQ(Region("p3bet"), "p3bet 538,279,568,289 c=ffffff r=0 t=T2 f=0");
}

TEST_F(CloneChair0Test, ARegionTheUserResizedOrDeletedMovesTheOnesAfterIt) {
    // Balance height becomes 19, pushing the cards row from 71 down to 62 + 19 = 81.
    regions.RecordAt(regions.Find("p0balance"))->bottom = 19; // 10 rows taller
    // Card face 0 becomes 25 wide, so face 1 starts at 125 rather than 120.
    regions.RecordAt(regions.Find("p0cardface0"))->right = 25;
    // A chair-0 region that is gone is not cloned and takes no room: the dealer follows face 1 at
    // 146.
    regions.RemoveByName("p0cardback");
    CloneWith("4");
    EXPECT_EQ(Regions(kChair4),
              (std::vector<std::string>{
                  "p4name 100,50,170,62 c=ffffff r=5 t=T0 f=1", "p4balance 100,62,160,81 c=0 r=0 t=T1 f=0",
                  "p4cardface0 100,81,125,111 c=0 r=0 t=I f=0", "p4cardface1 125,81,146,111 c=0 r=0 t=I f=0",
                  "p4cardback missing", "p4dealer 146,81,155,90 c=ff0000 r=20 t=C f=0",
                  "p4bet 155,81,185,91 c=ffffff r=0 t=T2 f=0"}));
}

TEST_F(CloneChair0Test, AnExistingRegionOfTheChairStaysAndStillTakesItsRoom) {
    // A region of chair 4 that exists before the clone is neither moved nor overwritten.
    regions.Add(MakeRegion("p4cardface1", 1, 1, 2, 2, "I"));
    CloneWith("4");
    EXPECT_EQ(Region("p4cardface1"), "p4cardface1 1,1,2,2 c=0 r=0 t=I f=0");
    // The back still starts at 141, as if face 1 had been laid out at chair 0's width of 21.
    EXPECT_EQ(Region("p4cardback"), "p4cardback 141,71,149,83 c=0 r=0 t=I f=0");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WizardChairsTest, CoordinatesNearThe32BitLimitSaturate) {
    // Anchor top-left at kMax - 40, kMax - 15; every right or bottom that would pass kMax is held
    // at kMax.
    regions.Add(MakeRegion("p0anchor", kMax - 40, kMax - 15, kMax, kMax, "T"));
    wizard.OnCreateChair0();
    // Name 80 by 10 would end at kMax + 40, so right is kMax and bottom kMax - 5; balance's bottom
    // and the whole cards row reach kMax; the back starts at kMax - 40 + 16 + 16 = kMax - 8; the
    // bet lies entirely at kMax.
    EXPECT_EQ(
        Regions({"p0name", "p0balance", "p0cardback", "p0bet"}),
        (std::vector<std::string>{"p0name 2147483607,2147483632,2147483647,2147483642 c=0 r=0 t=T f=0",
                                  "p0balance 2147483607,2147483642,2147483647,2147483647 c=0 r=0 t=T f=0",
                                  "p0cardback 2147483639,2147483647,2147483647,2147483647 c=0 r=0 t=I f=0",
                                  "p0bet 2147483647,2147483647,2147483647,2147483647 c=ffffff r=0 t=T f=0"}));

    // A chair-0 region spanning the whole range, cloned next to an anchor near the limit: sizes and running
    // sums saturate instead of wrapping.
    regions.RecordAt(regions.Find("p0cardface0"))->left = std::numeric_limits<std::int32_t>::min();
    // Chair 1's anchor is 47 columns short of kMax, so chair 0's name width of 40 still fits and
    // ends at 2147483640.
    regions.Add(MakeRegion("p1anchor", 2147483600, 10, 2147483610, 20, "T"));
    CloneWith("1");
    // p0cardface0's right (kMax - 24) minus INT32_MIN is more than int32 holds, so its width
    // saturates and face 1 and the bet start at kMax; its height is 0, so the row stays at 25,
    // from 10 + 10 + 5 for the name, anchor row and saturated balance.
    EXPECT_EQ(Regions({"p1name", "p1cardface0", "p1cardface1", "p1bet"}),
              (std::vector<std::string>{"p1name 2147483600,10,2147483640,20 c=0 r=0 t=T f=0",
                                        "p1cardface0 2147483600,25,2147483647,25 c=0 r=0 t=I f=0",
                                        "p1cardface1 2147483647,25,2147483647,25 c=0 r=0 t=I f=0",
                                        "p1bet 2147483647,25,2147483647,25 c=ffffff r=0 t=T f=0"}));
}

TEST_F(WizardChairsTest, AFullTableIsReportedAfterTheCommandsAndNamesAlreadyPresentAreNot) {
    // Case one: 3 free slots take 3 of the 10 anchors, so 7 are reported; case two: p0bet exists
    // and no anchor, so six regions are wanted, 2 fit and 4 are reported.
    const struct {
        const char* name;
        void (*prepare)(RegionTable&);
        int freeSlots;
        void (CAppBruskavel::*command)();
        std::optional<std::string> answer;
        std::string report;
        std::vector<std::string> after;
    } cases[] = {
        {"anchors",
         [](RegionTable&) {},
         3,
         &CAppBruskavel::OnCreateAnchors,
         std::nullopt,
         "The region table is full: 7 regions were not added",
         {kAnchors}},
        {"chair 0 with p0bet",
         [](RegionTable& r) { r.Add(MakeRegion("p0bet", 1, 1, 2, 2, "T")); },
         2,
         &CAppBruskavel::OnCreateChair0,
         std::nullopt,
         "The region table is full: 4 regions were not added",
         {kChair0}},
        {"clone with p3name",
         [](RegionTable& r) {
             // Chair 0 has name, balance and bet; p3name already exists, so the clone tries
             // balance and bet and both fail in the full table.
             r.Add(MakeRegion("p0name", 0, 0, 80, 10, "T"));
             r.Add(MakeRegion("p0balance", 0, 0, 80, 10, "T"));
             r.Add(MakeRegion("p0bet", 0, 0, 80, 10, "T"));
             r.Add(MakeRegion("p3name", 0, 0, 80, 10, "T"));
         },
         0,
         &CAppBruskavel::OnCloneChair0,
         "3",
         "The region table is full: 2 regions were not added",
         {}},
        {"anchors, none free",
         [](RegionTable&) {},
         0,
         &CAppBruskavel::OnCreateAnchors,
         std::nullopt,
         "The region table is full: 1 regions were not added",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table; prepare and Fill then leave exactly the stated
        // free slots.
        regions.Clear();
        host.calls.clear();
        ui.messages.clear();
        c.prepare(regions);
        Fill(c.freeSlots);
        // Set for every case; only the clone command reads it.
        ui.valueAnswers = {c.answer};
        (wizard.*c.command)();
        // Whatever fitted was added: the table ends full in every case.
        EXPECT_EQ(regions.Count(), kTableSlots - 1);
        // The tables command comes first even when the table filled up; the report and any closing
        // message follow it.
        std::vector<std::string> expected = {kTold, "message " + c.report};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(host.calls, expected);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, c.report);
    }
}

} // namespace
