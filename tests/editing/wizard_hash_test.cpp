// The wizard's hash buttons and the functions under them: which images are chips and cards, how many
// pairs a set of points confuses, the card sample-point search, the rehash of chips and cards, and the hash
// transforms of chip and card regions.
#include "editing/c_app_bruskavel.h"
#include "editing/wizard_hash.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using PixelRule = std::function<std::uint32_t(int card, int x, int y)>;

// Builds the 52 names rank first, so index i runs 2c, 2d, 2h, 2s, 3c and so on. AddCards passes
// that index to the pixel rule, which ties each card's pixels to its place in this list.
std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (const char rank : std::string("23456789TJQKA"))
        for (const char suit : std::string("cdhs"))
            names.push_back({rank, suit});
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Reads slots 1 up to kHashValueSlots - 1, skipping slot 0, and sorts the names so that
// comparisons do not depend on which slot the table chose for each record.
std::vector<std::string> Names(const HashValueTable& table) {
    std::vector<std::string> names;
    for (int i = 1; i < kHashValueSlots; ++i)
        if (table.IsUsed(i)) names.push_back(table.Get(i).name);
    return Sorted(names);
}

// Point lists are read with indices 1 to Count(), in stored order, so a comparison also checks the
// order of the points.
std::vector<std::pair<int, int>> Points(const PointList& points) {
    std::vector<std::pair<int, int>> list;
    for (int i = 1; i <= points.Count(); ++i)
        list.emplace_back(points.Get(i).x, points.Get(i).y);
    return list;
}

// The engine, the wizard and its fakes; the engine holds a 9 MB table map, so it lives on the heap.
struct Wizard {
    TableMap& Map() { return engine->tableMap; }
    void AddImage(const std::string& name, int width, int height,
                  const std::function<std::uint32_t(int, int)>& pixel) {
        // A failing ASSERT here returns only from this helper, so the test goes on after a refused
        // image; the streamed name tells which image it was.
        ASSERT_NE(Map().images.Add(*MakeImage(name.c_str(), width, height, pixel)), 0) << name;
    }
    void AddCards(const std::vector<std::string>& names, int width, int height, const PixelRule& pixel) {
        // Capturing i by value gives each image its own card number, so image i is drawn by
        // pixel(i, x, y).
        for (std::size_t i = 0; i < names.size(); ++i)
            AddImage(names[i], width, height,
                     [&, i](int x, int y) { return pixel(static_cast<int>(i), x, y); });
    }
    void SetKind(int group, const char* kind) {
        // The group's kind goes in a symbol named from the group number; for example, group 1
        // gives "h1type".
        Map().symbols.Add(MakeSymbol(("h" + std::to_string(group) + "type").c_str(), kind));
    }
    // What a command that must not touch the group leaves behind.
    void AddOldEntry(int group) {
        HashValueRecord old{};
        SafeStrCopy(old.name, "old", kNameWidth);
        // ExpectOldEntry never reads this value back; only the name and the point are compared.
        old.value = 0xDEADBEEFu;
        Map().hashes[group].Add(old);
        Map().points[group].Add({2, 1});
    }
    void ExpectOldEntry(int group) {
        EXPECT_EQ(Names(Map().hashes[group]), std::vector<std::string>{"old"});
        EXPECT_EQ(Points(Map().points[group]), (std::vector<std::pair<int, int>>{{2, 1}}));
    }

    // Members are built in declaration order, so engine, ui and host exist before wizard binds
    // references to them; declaring wizard above them would hand it unbuilt objects.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    CAppBruskavel wizard{*engine, ui, host};
};

// The colour every pixel shares but the one that differs.
const std::uint32_t kBase = 0x00102030u;

// Cards alike but for one pixel, whose blue byte is the card's number.
PixelRule DifferingAt(int px, int py) {
    return [=](int card, int x, int y) {
        // The differing pixel keeps kBase's red and green bytes and sets blue to card + 1. The 52
        // cards therefore give 52 distinct values there, from 0x00102001 for 2c to 0x00102034 for
        // As.
        return x == px && y == py ? 0x00102000u | static_cast<std::uint32_t>(card + 1) : kBase;
    };
}

TEST(WizardHashNames, CollisionsArePairsOfChipsOrCardsWithEqualHashes) {
    struct Case {
        std::vector<std::pair<const char*, std::uint32_t>> images; // name, colour of every pixel
        int cardPairs;
        int chipPairs;
    };
    // Cards sharing a hash count every pair among them, so n alike cards give n(n-1)/2. Three
    // alike give 3, two alike pairs beside a lone 3h give 1 + 1 = 2, and the four alike names of
    // the sixth case give 6. In the last case only $1 and $5 count as chips, giving one chip pair.
    const Case cases[] = {
        {{}, 0, 0},
        {{{"2c", 1}}, 0, 0},
        {{{"2c", 1}, {"2d", 1}}, 1, 0},
        {{{"2c", 1}, {"2d", 1}, {"2h", 1}}, 3, 0},
        {{{"2c", 1}, {"2d", 1}, {"3c", 2}, {"3d", 2}, {"3h", 3}}, 2, 0},
        // Only the first two characters make a card, and the end of a name counts as a suit.
        {{{"Kd2", 4}, {"A", 4}, {"as", 4}, {"7", 4}}, 6, 0},
        {{{"$1", 5}, {"$5", 5}, {"2c", 5}, {"Xs", 5}, {"Ax", 5}, {"board", 5}}, 0, 1},
    };
    for (const Case& c : cases) {
        auto images = std::make_unique<ImageTable>();
        std::string label;
        for (const auto& [name, color] : c.images) {
            // Each image is 2 x 2 of one colour, so images with the same colour hash alike under
            // both kinds, and the expected counts take different colours as different hashes.
            images->Add(*MakeImage(name, 2, 2, [=](int, int) { return color; }));
            label += std::string(name) + " ";
        }
        SCOPED_TRACE(label);
        const PointList all; // every pixel
        EXPECT_EQ(CountCardCollisions(*images, all, "gas32"), c.cardPairs);
        EXPECT_EQ(CountChipCollisions(*images, all, "sum32"), c.chipPairs);
    }
}

TEST(WizardCardHash, FindsTheOnePostThatTellsTheCardsApartAtTheLargestStep) {
    Wizard w;
    w.AddCards(CardNames(), 5, 8, DifferingAt(3, 0));
    w.AddOldEntry(2);

    w.wizard.OnCalcCardHashPoints();
    EXPECT_EQ(w.ui.CaptionedMessages(),
              (std::vector<std::string>{
                  "Card Hash Analysis: Zero collisions for these post step values:\npost 3 step 7\n",
                  "Card Hash Analysis: Card Hash [3 7] Created"}));
    // Column 3 is the only post whose pixels differ. With 8 rows the two points are (post, 0) and
    // (post, step), here rows 0 and 7.
    EXPECT_EQ(Points(w.Map().points[2]), (std::vector<std::pair<int, int>>{{3, 0}, {3, 7}}));
    // The old entry is gone: the hash names are exactly the 52 cards.
    EXPECT_EQ(Names(w.Map().hashes[2]), Sorted(CardNames()));
    // A depth of 0 after the command means every wait cursor it raised was lowered again.
    EXPECT_EQ(w.ui.waitCursorDepth, 0);
    // The host is told once, for points and hashes together.
    EXPECT_EQ(w.host.calls, std::vector<std::string>{"tables points+hashes"});
}

TEST(WizardCardHash, ListsEveryPostOfTheStepButNoMoreThan256) {
    Wizard w;
    // Every pixel tells the cards apart, so every post of the one step there is works.
    w.AddCards(CardNames(), 300, 2, [](int card, int, int) { return static_cast<std::uint32_t>(card + 1); });

    w.wizard.OnCalcCardHashPoints();
    ASSERT_EQ(w.ui.messages.size(), 2u);
    std::string expected = "Zero collisions for these post step values:\n";
    // Two rows leave step 1 as the one step. All 300 posts qualify, but the expected listing stops
    // after 256 of them, posts 0 to 255.
    for (int post = 0; post < 256; ++post)
        expected += "post " + std::to_string(post) + " step 1\n";
    EXPECT_EQ(w.ui.messages[0].text, expected);
    EXPECT_EQ(w.ui.messages[1].text, "Card Hash [0 1] Created");
    // The created hash uses the first listed pair, post 0 step 1, so the points are (0, 0) and (0,
    // 1).
    EXPECT_EQ(Points(w.Map().points[2]), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
}

TEST(WizardCardHash, LeavesGroupTwoWithoutAFullSetOrAWorkingColumn) {
    // The bare heading, with no post listed, is what a search that finds nothing reports.
    const std::string nothingFound = "Card Hash Analysis: Zero collisions for these post step values:\n";
    struct Case {
        const char* label;
        std::function<void(Wizard&)> setUp;
        std::string message;
    };
    const Case cases[] = {
        {"51 cards and a lower-case ace",
         [](Wizard& w) {
             std::vector<std::string> names = CardNames();
             // The lower-case "as" takes the place of "As" but is not counted, so only 51 of the
             // 52 required names are found. The collision count of the first test still treats
             // "as" as a card.
             names.erase(std::find(names.begin(), names.end(), "As"));
             names.push_back("as");
             w.AddCards(names, 5, 8, DifferingAt(3, 0));
         },
         "FYI: 51 card images collected so far\n52 card images required\n"},
        {"identical cards",
         [](Wizard& w) { w.AddCards(CardNames(), 5, 8, [](int, int, int) { return kBase; }); }, nothingFound},
        {"an ace of spades one row high",
         [](Wizard& w) {
             std::vector<std::string> names = CardNames();
             names.erase(std::find(names.begin(), names.end(), "As"));
             w.AddCards(names, 5, 8, DifferingAt(3, 0));
             // This single-row ace has a colour unlike any other card's, yet the expected result
             // is the bare heading.
             w.AddImage("As", 5, 1, [](int, int) { return 0x00FFFFFFu; });
         },
         nothingFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Wizard w;
        c.setUp(w);
        w.AddOldEntry(2);
        w.wizard.OnCalcCardHashPoints();
        EXPECT_EQ(w.ui.CaptionedMessages(), std::vector<std::string>{c.message});
        // In each failure group 2 keeps its old hash and point, so nothing is written unless a
        // hash is created.
        w.ExpectOldEntry(2);
    }
}

TEST(WizardRehash, CardsAreRehashedOnlyWhenTheirPointsTellThemApart) {
    struct Case {
        std::vector<std::uint32_t> colors; // of the cards 2c, 2d, 2h, ...
        std::string message;
    };
    // Colours 1, 1, 2 give one colliding pair (2c, 2d), and 1, 1, 1 give three. Two distinct
    // colours give none, and the two cards are rehashed without a full set of 52.
    const Case cases[] = {
        {{1, 2}, "2 cards rehashed"},
        {{1, 1, 2},
         "I Cannot ReHash the cards.\nThere are 1 collisions with the current hash.\nYou need to recalculate "
         "the "
         "hash points."},
        {{1, 1, 1},
         "I Cannot ReHash the cards.\nThere are 3 collisions with the current hash.\nYou need to recalculate "
         "the "
         "hash points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Wizard w;
        const std::vector<std::string> names = CardNames();
        for (std::size_t i = 0; i < c.colors.size(); ++i)
            w.AddImage(names[i], 4, 3, [&, i](int, int) { return c.colors[i]; });
        w.AddOldEntry(2);
        // Under the current points (2, 1) only that pixel counts.
        w.wizard.OnReHashCards();
        EXPECT_EQ(w.ui.CaptionedMessages(), std::vector<std::string>{c.message});
        // On success the old entry is replaced by the two card names; on failure it stays.
        if (c.message == "2 cards rehashed") {
            EXPECT_EQ(Names(w.Map().hashes[2]), (std::vector<std::string>{"2c", "2d"}));
        } else {
            w.ExpectOldEntry(2);
        }
    }
}

TEST(WizardRehash, ChipProximitiesFollowTheCountForAverageHashesOnly) {
    struct Case {
        const char* kind;
        bool chips;
        std::vector<std::string> messages;
    };
    // For avg32 the reported gaps match the colour gaps of the one-colour chips: 0x13 - 0x10 = 3
    // between $5 and $1, and 0x20 - 0x10 = 16 between $25 and $1. gas32 reports only the count.
    // With no chip images, the kept "old" entry is paired with itself at 0.
    const Case cases[] = {
        // The table is sorted by value, the greatest first, which orders each pair.
        {"avg32", true, {"3 chips rehashed", "Chip Proximities:\nmin=  3.00 ($5:$1)\nmax= 16.00 ($25:$1)"}},
        {"gas32", true, {"3 chips rehashed"}},
        // A table map opened from an export has the values but not the images.
        {"avg32",
         false,
         {"0 chips rehashed", "Chip Proximities:\nmin=  0.00 (old:old)\nmax=  0.00 (old:old)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.chips ? " with chips" : " without chips"));
        Wizard w;
        w.SetKind(1, c.kind);
        if (c.chips) {
            w.AddImage("$1", 3, 2, [](int, int) { return 0x10u; });
            w.AddImage("$5", 3, 2, [](int, int) { return 0x13u; });
            w.AddImage("$25", 3, 2, [](int, int) { return 0x20u; });
        } else {
            w.AddOldEntry(1);
        }
        w.AddImage("As", 3, 2, [](int, int) { return 0x10u; }); // not a chip, so no collision
        w.wizard.OnReHashChips();
        EXPECT_EQ(w.ui.CaptionedMessages(), c.messages);
        if (c.chips) {
            // Names sort as strings, so "$25" comes before "$5".
            EXPECT_EQ(Names(w.Map().hashes[1]), (std::vector<std::string>{"$1", "$25", "$5"}));
        } else {
            w.ExpectOldEntry(1);
        }
    }
}

TEST(WizardSetRegions, GivesHashTransformsAndAlwaysResetsAndRefreshes) {
    Wizard w;
    for (const char* name : {"p0chip0", "p1chip", "pot"})
        w.Map().regions.Add(MakeRegion(name, 0, 0, 4, 4, "I"));

    // No region here is a card face, so the second command sets 0 regions yet still refreshes the
    // host, as the two equal host calls show.
    w.wizard.OnSetChipRegionsH1();
    w.wizard.OnSetCardRegionsH2();

    EXPECT_EQ(w.ui.CaptionedMessages(),
              (std::vector<std::string>{"SET REGIONS TRANSFORM: 2 chip regions set to transform H1",
                                        "SET REGIONS TRANSFORM: 0 cardface regions set to transform H2"}));
    EXPECT_EQ(w.host.calls, (std::vector<std::string>{"tables regions+many", "tables regions+many"}));
    const RegionTable& regions = w.Map().regions;
    EXPECT_STREQ(regions.Slot(regions.Find("p0chip0")).transform, "H1");
    EXPECT_STREQ(regions.Slot(regions.Find("p1chip")).transform, "H1");
    // "pot" is not chosen and keeps its "I" transform, so only the two chip regions change.
    EXPECT_STREQ(regions.Slot(regions.Find("pot")).transform, "I");
}

} // namespace
