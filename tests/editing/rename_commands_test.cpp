/*
 * Tests the region and image rename commands against a fake UI and a host that records change
 * notices. OnRegionsRename and OnImagesRename take their two patterns from answers queued in
 * ui.valueAnswers, while RenameRegions and RenameImages take them as arguments. Each case then
 * checks the names left in the table map, the boxes in ui.messages and the host's notices. The
 * commands and the host hold references to the fixture's ui, so a case can reset it by assignment
 * and both see the new one. The last test writes the map as text and loads it into a second map.
 */
#include "editing/rename_commands.h"

#include "model/table_map.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::optional<std::string>>;

// Walks slots 1 to kTableSlots - 1 in slot order and skips unused ones, so a rename that keeps
// each record in its slot leaves this list in the same order; slot 0 is never read.
std::vector<std::string> RegionNames(const TableMap& map) {
    std::vector<std::string> names;
    for (int i = 1; i < kTableSlots; ++i)
        if (map.regions.IsUsed(i)) names.push_back(map.regions.Get(i).name);
    return names;
}

// Hears of each change with the number of boxes shown so far.
class CountingHost : public FakeEditorHost {
public:
    explicit CountingHost(const FakeUiServices& ui) : ui_(ui) {}
    // Stamps each notice with the number of boxes in ui.messages at that moment, so "after 0
    // boxes" shows the notice came before the summary box.
    void TablesChanged(unsigned changes) override {
        calls.push_back(ChangeNames(changes) + " after " + std::to_string(ui_.messages.size()) + " boxes");
    }

private:
    // Held by reference, so a later ui = FakeUiServices{} in a test is seen here; the fixture
    // declares ui before host, so ui exists when host is built.
    const FakeUiServices& ui_;
};

class RenameCommandsTest : public ::testing::Test {
protected:
    // Every region gets the same rectangle and transform "N", so cases differ only in their names;
    // ASSERT_NE stops the test and names the region if Add returns 0.
    void AddRegions(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_NE(map->regions.Add(MakeRegion(name.c_str(), 0, 0, 10, 10, "N")), 0) << name;
    }

    void AddImage(const char* name, std::int32_t width, std::int32_t height) {
        auto image = std::make_unique<ImageRecord>();
        SafeStrCopy(image->name, name, kNameWidth);
        image->width = width;
        image->height = height;
        // Pixel i holds (i + 1) times 0x01020304, so no two neighbouring pixels are equal and a
        // memcmp after a rename catches pixels that moved; width * height must fit the record's
        // pixel array.
        for (int i = 0; i < width * height; ++i)
            image->pixels[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
        ASSERT_NE(map->images.Add(*image), 0) << name;
    }

    // The table map is about 9 MB: never on the stack.
    std::unique_ptr<TableMap> map = std::make_unique<TableMap>();
    FakeUiServices ui;
    CountingHost host{ui};
    RenameCommands commands{*map, ui, host};
};

// The prompts in order, each refusal shown with the refused text, and nothing renamed unless both patterns
// were answered and valid.
TEST_F(RenameCommandsTest, BothPatternsMustBeAnsweredAndValid) {
    const std::string from = "SELECT FROM NAME|Enter from|";
    const std::string to = "SELECT TO NAME|Enter to|";
    // A nullopt answer stands for a cancelled prompt, which ends the command after the prompts the
    // case lists.
    const struct {
        Answers answers;
        std::vector<std::string> prompts;
        std::optional<std::string> refused; // the text of the "INVALID WILD TEXT" box
    } cases[] = {
        {{std::nullopt}, {from}, std::nullopt},
        {{"p?name", std::nullopt}, {from, to}, std::nullopt},
        {{""}, {from}, ""},
        {{"p? name"}, {from}, "p? name"},
        {{"a*b*"}, {from}, "a*b*"},
        {{"caf\xc3\xa9"}, {from}, "caf\xc3\xa9"},
        {{"p\xe2\x82\xac"}, {from}, "p\xe2\x82\xac"}, // outside Latin-1: refused, not read as a '?'
        {{"p?name", "q\tname"}, {from, to}, "q\tname"},
        {{"p?name", "q**"}, {from, to}, "q**"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompts.size() == 1 ? "from" : "to");
        // Each case starts again from the single region p0name, so the final check shows that
        // nothing was renamed, whether the rename was refused or cancelled.
        map->regions.Clear();
        AddRegions({"p0name"});
        ui = FakeUiServices{};
        ui.valueAnswers.assign(c.answers.begin(), c.answers.end());
        EXPECT_TRUE(commands.OnRegionsRename().empty());
        std::vector<std::string> prompts;
        for (const auto& p : ui.valuePrompts)
            prompts.push_back(p.caption + "|" + p.prompt + "|" + p.initialValue);
        EXPECT_EQ(prompts, c.prompts);
        // The refused text is shown as typed: the empty answer, the space, the tab, the doubled
        // '*' and both non-ASCII answers all come back unchanged.
        if (c.refused) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, *c.refused);
            EXPECT_EQ(ui.messages[0].caption, "INVALID WILD TEXT");
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        EXPECT_EQ(RegionNames(*map), std::vector<std::string>{"p0name"});
    }
}

// Renames go slot by slot and see the earlier ones. With a?x -> b, a1x becomes b first, so a2x
// would be a second b and is refused. A name that would be empty or unchanged is refused too. A
// name that matches nothing counts as neither. P? taking P0 but not p0 shows the match is
// case-sensitive.
TEST_F(RenameCommandsTest, RegionRenamesAreCountedSlotBySlot) {
    // 28 characters plus "_old" make 32, one more than the 31 a name keeps, so the renamed name
    // ends in "_ol".
    const std::string long28(28, 'l');
    const struct {
        std::vector<std::string> names;
        const char* from;
        std::string to;
        std::vector<std::string> after;
        const char* text;
    } cases[] = {
        {{"p0name", "p10name", "q1name", "p1name"},
         "p?name",
         "q?name",
         {"q0name", "p10name", "q1name", "p1name"}, // q1name is in use
         "1 regions renamed. 1 regions refused\n"},
        {{"a1x", "a2x"}, "a?x", "b", {"b", "a2x"}, "1 regions renamed. 1 regions refused\n"},
        {{"ab"}, "a*b", "*", {"ab"}, "0 regions renamed. 1 regions refused\n"},     // an empty name
        {{"abc"}, "abc", "abc", {"abc"}, "0 regions renamed. 1 regions refused\n"}, // its own name
        {{"zz"}, "p*", "q*", {"zz"}, "0 regions renamed. 0 regions refused\n"},
        {{"p0name", long28},
         "*",
         "*_old",
         {"p0name_old", long28 + "_ol"},
         "2 regions renamed. 0 regions refused\n"},
        {{"x", "w"},
         "?",
         std::string(40, 'y'),
         {std::string(31, 'y'), "w"},
         "1 regions renamed. 1 regions refused\n"},
        {{"P0", "p0"}, "P?", "s?", {"s0", "p0"}, "1 regions renamed. 0 regions refused\n"},
    };
    // With ? -> 40 y's, the new name is cut to 31 y's, so x and w would both become the same name
    // and w is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        map->regions.Clear();
        AddRegions(c.names);
        ui = FakeUiServices{};
        // RenameRegions skips the prompts; in every case here it still shows one summary box with
        // an empty caption, even when nothing matched.
        const RenameOutcome outcome = commands.RenameRegions(c.from, c.to.c_str());
        EXPECT_EQ(RegionNames(*map), c.after);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, ""); // the application's title
        EXPECT_EQ(outcome.done, static_cast<int>(outcome.renamed.size()));
    }
    // No notice from these region renames names the images.
    for (const std::string& call : host.calls)
        EXPECT_EQ(call.find("images"), std::string::npos) << call;
}

TEST_F(RenameCommandsTest, ARegionRenameReturnsTheNamesAndKeepsSlotsAndFields) {
    AddRegions({"c0card", "p0name"});
    // Slot 3 gets a region with every field set, so the memcmp below shows that the rename changed
    // the name and nothing else.
    map->regions.Add(MakeRegion("p1name", 5, 6, 70, 80, "T1", 0xff8800, -3, 5));
    ui.valueAnswers = {"p?name", "q?name"};
    EXPECT_EQ(commands.OnRegionsRename(),
              (std::vector<RenamedName>{{"p0name", "q0name"}, {"p1name", "q1name"}}));
    EXPECT_EQ(RegionNames(*map), (std::vector<std::string>{"c0card", "q0name", "q1name"}));
    RegionRecord expected = MakeRegion("q1name", 5, 6, 70, 80, "T1", 0xff8800, -3, 5);
    const RegionRecord renamed = map->regions.Get(3);
    EXPECT_EQ(std::memcmp(&renamed, &expected, sizeof expected), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "2 regions renamed. 0 regions refused\n");
    // Whatever keeps regions by name follows them, and the editors list the new names, before the box.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"renamed regions p0name>q0name p1name>q1name",
                                                    "regions after 0 boxes"}));
}

TEST_F(RenameCommandsTest, AnImageRenameKeepsThePixelsAndRefillsTheEditorBeforeTheBox) {
    AddImage("a0", 2, 2);
    AddImage("card_Ah", 3, 1);
    AddImage("card_Kh", 1, 1);
    const ImageRecord before = map->images.Get(2);
    // card_?h -> ?h keeps the matched letter, so card_Ah becomes Ah and card_Kh becomes Kh, while
    // a0 does not match.
    ui.valueAnswers = {"card_?h", "?h"};
    EXPECT_EQ(commands.OnImagesRename(), (std::vector<RenamedName>{{"card_Ah", "Ah"}, {"card_Kh", "Kh"}}));
    EXPECT_EQ(std::string(map->images.Get(1).name), "a0");
    EXPECT_EQ(std::string(map->images.Get(2).name), "Ah");
    EXPECT_EQ(std::string(map->images.Get(3).name), "Kh");
    EXPECT_EQ(map->images.Get(2).width, 3);
    EXPECT_EQ(std::memcmp(map->images.Get(2).pixels, before.pixels, sizeof before.pixels), 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"renamed images card_Ah>Ah card_Kh>Kh", "images after 0 boxes"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "2 images renamed. 0 images refused\n");
    EXPECT_EQ(ui.messages[0].caption, "");
    EXPECT_EQ(RegionNames(*map), std::vector<std::string>{});

    ui = FakeUiServices{};
    ui.valueAnswers = {"Ah", std::nullopt};
    EXPECT_TRUE(commands.OnImagesRename().empty());
    // host is not reset with ui, so its two notices from the first rename remain, and the
    // cancelled second prompt adds none.
    EXPECT_EQ(host.calls.size(), 2u); // a cancelled rename changes nothing
}

TEST_F(RenameCommandsTest, RenamedNamesSurviveWritingAndReading) {
    AddRegions({"p0name", "p1name"});
    AddImage("old_img", 2, 1);
    commands.RenameRegions("p?name", "p?chips");
    commands.RenameImages("old_*", "new_*");
    std::string text;
    map->WriteText(text, 32);
    std::vector<char> buffer(text.begin(), text.end());
    // LoadText gets a copy that ends in a zero byte, and the size passed counts that byte; 0 is
    // the return value this test takes as success.
    buffer.push_back(0);
    auto back = std::make_unique<TableMap>();
    ASSERT_EQ(back->LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size())), 0);
    EXPECT_NE(back->regions.Find("p0chips"), 0);
    EXPECT_NE(back->regions.Find("p1chips"), 0);
    EXPECT_EQ(back->regions.Find("p0name"), 0);
    EXPECT_EQ(back->regions.Count(), 2);
    const int image = back->images.Find("new_img");
    ASSERT_NE(image, 0);
    EXPECT_EQ(back->images.Get(image).width, 2);
    EXPECT_EQ(back->images.Count(), 1);
}

} // namespace
