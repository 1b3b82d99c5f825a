/*
 * Drives HashCommands against an in-memory TableMap with fake UI services and a fake editor host,
 * then checks the messages shown, the hash and point groups written, and the host notifications
 * sent. Each test fills the map with one-colour images through AddImage. It may seed a group with
 * an "old" entry and point, so that a group left alone can be told from a rebuilt one. It then
 * queues the answers the fake prompts return in turn and calls a command. The default hash writes
 * group 0. Hash N asks first for a group from 1 to 3, then for an image name pattern.
 */
#include "editing/hash_commands.h"

#include "engine/pixel_hash.h"
#include "model/table_map.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::optional<std::string>>;

// Reads the used slots from 1 up to kHashValueSlots - 1 and sorts their names, so the checks do
// not depend on which slot an entry landed in.
std::vector<std::string> Names(const HashValueTable& table) {
    std::vector<std::string> names;
    for (int i = 1; i < kHashValueSlots; ++i)
        if (table.IsUsed(i)) names.push_back(table.Get(i).name);
    std::sort(names.begin(), names.end());
    return names;
}

class HashCommandsTest : public ::testing::Test {
protected:
    // Images of one colour; equal colours give equal hashes of every kind.
    void AddImage(const char* name, std::uint32_t color) {
        // MakeImage builds a 3 x 2 image with every pixel set to color. A zero slot from Add means
        // the table refused the image, and the assertion then stops the test.
        ASSERT_NE(map->images.Add(*MakeImage(name, 3, 2, [=](int, int) { return color; })), 0) << name;
    }
    const ImageRecord& Image(const char* name) const { return map->images.Slot(map->images.Find(name)); }
    // Something that a failed command must leave.
    void AddOldEntry(int group) {
        // The record starts zeroed, so only its name and value set it apart. The point at (2, 1)
        // gives the group exactly one point, which a rebuild would replace.
        HashValueRecord old{};
        SafeStrCopy(old.name, "old", kNameWidth);
        old.value = 0xDEADBEEFu;
        map->hashes[group].Add(old);
        map->points[group].Add({2, 1});
    }
    // The fake hands out the answers in order: the group number first, then the pattern.
    // std::nullopt stands for a cancelled prompt. Returns whether the command built the group.
    bool HashN(const Answers& answers) {
        ui.valueAnswers.assign(answers.begin(), answers.end());
        return commands.OnCalculateHashN();
    }

    // HashCommands is constructed from map, ui and host. Members are initialised in declaration
    // order, so commands must stay declared after all three.
    std::unique_ptr<TableMap> map = std::make_unique<TableMap>();
    FakeUiServices ui;
    FakeEditorHost host;
    HashCommands commands{*map, ui, host};
};

TEST_F(HashCommandsTest, TheDefaultHashListsEachCollisionWithTheEarlierName) {
    // "first" and "second" share a colour, so the later one collides and only "first" and "other"
    // reach group 0. Building the group also drops the seeded old entry and point.
    AddImage("first", 0x00112233u);
    AddImage("other", 0x00445566u);
    AddImage("second", 0x00112233u);
    AddOldEntry(0);

    commands.OnCalculateDefaultHash();
    EXPECT_EQ(ui.CaptionedMessages(),
              std::vector<std::string>{"All Images have been default hashed (H0)\nThere were 1 "
                                       "collisions: \nsecond first\nThere were 0 regions modified\n"});
    EXPECT_EQ(Names(map->hashes[0]), (std::vector<std::string>{"first", "other"}));
    EXPECT_EQ(map->points[0].Count(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tables points+many+hashes"}));
}

TEST_F(HashCommandsTest, TheDefaultHashOfNoImagesReportsNoCollisions) {
    // Even with no image to hash, group 0 is emptied and the host is still told about the tables.
    AddOldEntry(0);
    commands.OnCalculateDefaultHash();
    EXPECT_EQ(ui.CaptionedMessages(),
              std::vector<std::string>{"All Images have been default hashed (H0)\nThere were 0 "
                                       "collisions: \nThere were 0 regions modified\n"});
    EXPECT_EQ(map->hashes[0].Count(), 0);
    EXPECT_EQ(map->points[0].Count(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tables points+many+hashes"}));
}

TEST_F(HashCommandsTest, HashNAsksForAGroupOneToThree) {
    AddImage("k", 0x00010203u);
    for (int group = 1; group <= 3; ++group)
        AddOldEntry(group);
    ASSERT_NE(map->symbols.Add(MakeSymbol("h2type", "xor32")), 0);
    // Group 2's points are copied before any answer. The final checks then show that the one build
    // hashed over those points and kept their count.
    const PointList points2 = map->points[2];
    const struct {
        Answers answers;
        bool built;
        std::vector<std::string> messages;
    } cases[] = {
        {{"0"}, false, {"Invalid hash table number"}},
        {{"4"}, false, {"Invalid hash table number"}},
        {{"x"}, false, {"Invalid hash table number"}},
        {{"-2"}, false, {"Invalid hash table number"}},
        {{std::nullopt}, false, {}},
        {{"2", std::nullopt}, false, {}},
        {{"2abc", "k"}, true, {}},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(HashN(c.answers), c.built) << c.answers[0].value_or("cancel");
        EXPECT_EQ(ui.CaptionedMessages(), c.messages) << c.answers[0].value_or("cancel");
        // Groups 1 and 3 keep their old entry through every case, including the one that builds
        // group 2.
        EXPECT_EQ(Names(map->hashes[1]), std::vector<std::string>{"old"});
        EXPECT_EQ(Names(map->hashes[3]), std::vector<std::string>{"old"});
    }
    // Group 2 with its own kind over its own points.
    ASSERT_EQ(map->hashes[2].Count(), 1);
    EXPECT_STREQ(map->hashes[2].Get(1).name, "k");
    // The "h2type" symbol picks the kind of hash for group 2, so the stored value must equal the
    // xor32 hash of "k".
    EXPECT_EQ(map->hashes[2].Get(1).value, HashImage(Image("k"), points2, "xor32"));
    EXPECT_EQ(map->points[2].Count(), points2.Count());
    // The one build that changed values is told, so that the document knows it has something to save.
    EXPECT_EQ(host.Changes(), std::vector<std::string>{"hashes"});

    // The last two prompts come from the final, successful case. The group prompt starts at "3"
    // and the pattern prompt starts empty.
    ASSERT_GE(ui.valuePrompts.size(), 2u);
    const auto& last = ui.valuePrompts.back();
    const auto& first = ui.valuePrompts[ui.valuePrompts.size() - 2];
    EXPECT_EQ(first.caption + "|" + first.prompt + "|" + first.initialValue,
              "SELECT HASH TABLE|Enter # 1-3|3");
    EXPECT_EQ(last.caption + "|" + last.prompt + "|" + last.initialValue,
              "SELECT IMAGES|Enter image name pattern|");
}

TEST_F(HashCommandsTest, HashNTakesTheImagesThatFitThePattern) {
    const char* names[] = {"c", "ca", "cb", "cab", "d"};
    for (std::uint32_t i = 0; i < 5; ++i)
        AddImage(names[i], 0x00100000u * (i + 1));
    // A byte copy of the image table, taken so the final memcmp can show that hashing never alters
    // the images.
    const auto before = std::make_unique<ImageTable>(map->images);
    const struct {
        std::string pattern;
        std::vector<std::string> kept;
    } cases[] = {
        {"*", {"c", "ca", "cab", "cb", "d"}},
        {"c?", {"ca", "cb"}},
        {"c*", {"ca", "cab", "cb"}}, // a trailing '*' stands for one character or more
        {"?a?", {"cab"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(HashN({"1", c.pattern}));
        EXPECT_EQ(Names(map->hashes[1]), c.kept) << c.pattern;
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(std::memcmp(before.get(), &map->images, sizeof(ImageTable)), 0);
}

TEST_F(HashCommandsTest, HashNWithoutAMatchLeavesTheGroup) {
    AddImage("ca", 0x00010203u);
    AddOldEntry(3);
    // "c€" must not turn into the wildcard "c?", which would take "ca".
    for (const std::string pattern : {"", "cb", "x*", "c\xe2\x82\xac"}) {
        ui.messages.clear();
        EXPECT_FALSE(HashN({"3", pattern}));
        EXPECT_EQ(ui.CaptionedMessages(),
                  std::vector<std::string>{"CALCULATE HASH N: No image matches " + pattern});
        EXPECT_EQ(Names(map->hashes[3]), std::vector<std::string>{"old"});
        EXPECT_EQ(map->points[3].Count(), 1);
    }
    // A table map without images.
    map->images.Clear();
    EXPECT_FALSE(HashN({"3", "*"}));
    EXPECT_EQ(ui.CaptionedMessages().back(), "CALCULATE HASH N: No image matches *");
    EXPECT_EQ(Names(map->hashes[3]), std::vector<std::string>{"old"});
}

TEST_F(HashCommandsTest, HashNKeepsTheFirstNameOfEqualImagesAndCountsTheOthers) {
    // "b", "a" and "ab" share a colour. Only "a", first in name order, remains, and the other two
    // are counted as duplicates.
    AddImage("b", 0x00010203u);
    AddImage("c", 0x00040506u);
    AddImage("a", 0x00010203u);
    AddImage("ab", 0x00010203u);
    EXPECT_TRUE(HashN({"1", "*"}));
    EXPECT_EQ(Names(map->hashes[1]), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ui.CaptionedMessages(), std::vector<std::string>{"2 duplicates found"});
}

TEST_F(HashCommandsTest, HashNWithAvg32ShowsTheClosestAndFarthestValues) {
    // The message gives the smallest and largest distance over pairs of the chosen images. A
    // single image is paired with itself, which gives 0.00 for both.
    ASSERT_NE(map->symbols.Add(MakeSymbol("h2type", "avg32")), 0);
    AddImage("k", 0x00010204u);
    AddImage("hi", 0x00030004u);
    AddImage("lo", 0x00000000u);
    AddImage("far", 0x000A0000u);
    const struct {
        std::string pattern;
        std::string text;
    } cases[] = {
        {"k", "Hash Proximities:\nmin=  0.00 (k:k)\nmax=  0.00 (k:k)"},
        {"??", "Hash Proximities:\nmin=  5.00 (hi:lo)\nmax=  5.00 (hi:lo)"},
        // Pairs in the table's order, the greater value first: far, hi, k, lo.
        {"*", "Hash Proximities:\nmin=  2.83 (hi:k)\nmax= 10.05 (far:k)"},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        EXPECT_TRUE(HashN({"2", c.pattern}));
        EXPECT_EQ(ui.CaptionedMessages(), std::vector<std::string>{c.text}) << c.pattern;
    }
}

} // namespace
