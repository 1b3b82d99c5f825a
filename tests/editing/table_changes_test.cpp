// Every command of the editors and command groups, run against a fake host: what each tells the host it
// changed, which decides the editors that refill or reset and whether the view repaints. A command that
// changes nothing tells nothing.
#include "editing/c_bk_scraper.h"
#include "editing/c_scraper.h"
#include "editing/hash_commands.h"
#include "tests/support/editor_set.h"
#include "tests/support/glyph_builders.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kInk = 0x00FFFFFFu;

// One table map with a frame, and every part that changes it, all telling one host: the editor set and the
// result windows and hash commands.
struct World : EditorSet {
    World() {
        // Two ink columns inside p0balance (10..20, 2..8).
        EXPECT_TRUE(InjectInkColumns({12, 15}, kInk));
        TableMap& map = engine->tableMap;
        map.regions.Add(MakeRegion("p0name", 0, 0, 8, 2, "T0", kInk));
        map.regions.Add(MakeRegion("p0balance", 10, 2, 20, 8, "T0", kInk));
        map.regions.Add(MakeRegion("p0chip", 20, 2, 24, 6, "I"));
        // The 52 cards, 1 x 2, told apart by their lower pixel; and an image whose name makes no card.
        int card = 0;
        for (const char rank : std::string("23456789TJQKA"))
            for (const char suit : std::string("cdhs")) {
                const std::string name{rank, suit};
                const auto value = static_cast<std::uint32_t>(++card);
                map.images.Add(*MakeImage(name.c_str(), 1, 2, [value](int, int y) { return y * value; }));
            }
        map.images.Add(
            *MakeImage("pic", 2, 2, [](int x, int y) { return static_cast<std::uint32_t>(x + y); }));
        map.fonts[0].Add(MakeGlyph('?', {0x3, 0x1}));
        map.fonts[0].Add(MakeGlyph('b', {0x7}));
        map.symbols.Add(MakeSymbol("h1type", "sum32"));
        map.sizes.Add(MakeSize("clientsize", 40, 12));
        fontEditor.Refill();
        pointEditor.SetImage(map.images.Get(map.images.Find("pic")));
        regionEditor.SelectRegion("p0balance");
        imageEditor.ShowImageByName("pic");
        host.calls.clear();
    }

    CScraper rawResults{*engine, ui, host};
    CBKScraper tableState{*engine, ui, host};
    HashCommands hashes{engine->tableMap, ui, host};
};

struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers; // the prompts' answers, in order
    std::function<void(World&)> run;
    std::vector<std::string> changes; // as ChangeNames gives them, one per call
};

TEST(TableChanges, EachCommandTellsTheHostWhatItChanged) {
    const std::vector<std::string> none;
    const Case cases[] = {
        // The region editor: every push repaints the edited region; Save and Erase change the table.
        {"region editor Load", {}, [](World& w) { w.regionEditor.OnLoad(); }, {"edited"}},
        {"region editor Save", {}, [](World& w) { w.regionEditor.OnSave(); }, {"edited", "regions"}},
        {"region editor Erase", {}, [](World& w) { w.regionEditor.OnErase(); }, {"edited", "regions"}},
        {"region editor Save of a name with a blank",
         {},
         [](World& w) {
             w.regionEditor.EditValues().name = "p0 name";
             w.regionEditor.OnSave();
         },
         {"edited"}},
        {"region editor Erase of no region",
         {},
         [](World& w) {
             w.regionEditor.EditValues().name = "none";
             w.regionEditor.OnErase();
         },
         {"edited"}},
        {"region editor Save Image",
         {},
         [](World& w) {
             w.regionEditor.EditValues().imageName = "shot";
             w.regionEditor.OnSaveImage();
         },
         {"edited", "images"}},
        {"region editor Collect Text",
         {},
         [](World& w) {
             w.regionEditor.EditValues().textPicture = "X X\r\n";
             w.regionEditor.OnCollectText();
         },
         {"fonts"}},
        // The image editor: what it stores, removes or sorts; showing changes no table.
        {"image editor Load", {}, [](World& w) { w.imageEditor.OnLoad(); }, none},
        {"image editor Save", {}, [](World& w) { w.imageEditor.OnSave(); }, {"images"}},
        {"image editor Delete", {}, [](World& w) { w.imageEditor.OnDelete(); }, {"images"}},
        {"image editor Sort", {}, [](World& w) { w.imageEditor.OnSort(); }, {"images"}},
        {"image editor Hash", {}, [](World& w) { w.imageEditor.OnHash(); }, none},
        // The font editor: a glyph named, stored or erased; its sorts only move glyphs.
        {"font editor names a glyph",
         {},
         [](World& w) {
             w.fontEditor.OnItemChanged(0);
             w.fontEditor.OnEndLabelEdit(0, "a");
         },
         {"fonts"}},
        {"font editor gives a glyph its own name",
         {},
         [](World& w) {
             w.fontEditor.OnItemChanged(1);
             w.fontEditor.OnEndLabelEdit(1, "b");
         },
         none},
        {"font editor Erase",
         {},
         [](World& w) {
             w.fontEditor.OnItemChanged(0);
             w.fontEditor.OnErase();
         },
         {"fonts"}},
        {"font editor Sort", {}, [](World& w) { w.fontEditor.OnSort(); }, {"fonts+order"}},
        {"font editor Sort ASCII", {}, [](World& w) { w.fontEditor.OnSortAscii(); }, {"fonts+order"}},
        // The point editor: a click adds a point, a right click removes it; clicking beside the picture
        // changes nothing.
        {"point editor click", {}, [](World& w) { w.pointEditor.ClickAt(20, 20, true); }, {"points"}},
        {"point editor click twice",
         {},
         [](World& w) {
             w.pointEditor.ClickAt(20, 20, true);
             w.pointEditor.ClickAt(20, 20, false);
         },
         {"points", "points"}},
        {"point editor right click on no point",
         {},
         [](World& w) { w.pointEditor.ClickAt(20, 20, false); },
         none},
        // The symbol and size editors.
        {"symbol editor Save",
         {},
         [](World& w) {
             w.symbolEditor.EditValues() = {"pixelmask", "ffffff"};
             w.symbolEditor.OnSave();
         },
         {"symbols"}},
        {"symbol editor Erase",
         {},
         [](World& w) {
             w.symbolEditor.EditValues().name = "h1type";
             w.symbolEditor.OnErase();
         },
         {"symbols"}},
        {"symbol editor Erase of no symbol",
         {},
         [](World& w) {
             w.symbolEditor.EditValues().name = "none";
             w.symbolEditor.OnErase();
         },
         none},
        {"symbol editor Next", {}, [](World& w) { w.symbolEditor.OnNext(); }, none},
        {"size editor Save",
         {},
         [](World& w) {
             w.sizeEditor.EditValues() = {10, 20, "clientmin"};
             w.sizeEditor.OnSave();
         },
         {"sizes"}},
        {"size editor Save over a size",
         {},
         [](World& w) {
             w.sizeEditor.EditValues() = {10, 20, "clientsize"};
             w.sizeEditor.OnSave();
         },
         {"sizes"}},
        {"size editor Load", {}, [](World& w) { w.sizeEditor.OnLoad(); }, none},
        {"size editor Sort", {}, [](World& w) { w.sizeEditor.OnSort(); }, {"sizes+order"}},
        // The result windows: the raw results sort fonts and regions; ReScrape brings a frame.
        {"raw results ReCalc", {}, [](World& w) { w.rawResults.OnReCalc(); }, {"regions+fonts+order"}},
        {"raw results ReScrape",
         {},
         [](World& w) { w.rawResults.OnReScrape(); },
         {"regions+fonts+order", "frame"}},
        {"table state ReCalc", {}, [](World& w) { w.tableState.OnReCalc(); }, none},
        {"table state ReScrape", {}, [](World& w) { w.tableState.OnReScrape(); }, {"frame"}},
        // The wizard.
        {"Create Anchors", {}, [](World& w) { w.wizard.OnCreateAnchors(); }, {"regions+many"}},
        {"Create Chair 0", {}, [](World& w) { w.wizard.OnCreateChair0(); }, {"regions+many"}},
        {"Clone Chair 0", {"2"}, [](World& w) { w.wizard.OnCloneChair0(); }, {"regions+many"}},
        {"Clone Chair 0 cancelled", {std::nullopt}, [](World& w) { w.wizard.OnCloneChair0(); }, none},
        {"Collect Balance Text", {}, [](World& w) { w.wizard.OnCollectBalanceText(); }, {"fonts+many"}},
        {"Collect Name Text", {}, [](World& w) { w.wizard.OnCollectNameText(); }, {"fonts+many"}},
        {"Calc Card Hash Points", {}, [](World& w) { w.wizard.OnCalcCardHashPoints(); }, {"points+hashes"}},
        {"ReHash Cards", {}, [](World& w) { w.wizard.OnReHashCards(); }, {"hashes"}},
        {"ReHash Cards of a group whose values were lost",
         {},
         [](World& w) {
             w.wizard.OnCalcCardHashPoints();
             w.engine->tableMap.hashes[2].Clear();
             w.host.calls.clear();
             w.wizard.OnReHashCards();
         },
         {"hashes"}},
        {"ReHash Cards that gives the same values",
         {},
         [](World& w) {
             w.wizard.OnCalcCardHashPoints();
             w.host.calls.clear();
             w.wizard.OnReHashCards();
         },
         none},
        {"Set Chip Regions H1", {}, [](World& w) { w.wizard.OnSetChipRegionsH1(); }, {"regions+many"}},
        {"Set Card Regions H2", {}, [](World& w) { w.wizard.OnSetCardRegionsH2(); }, {"regions+many"}},
        {"Shorter Card Images", {"1"}, [](World& w) { w.wizard.OnShorterCardImages(); }, {"images"}},
        {"Shorter Card Images, none taller", {"5"}, [](World& w) { w.wizard.OnShorterCardImages(); }, none},
        {"Export All Masters without a folder", {}, [](World& w) { w.wizard.OnExportAllMasters(); }, none},
        // The bulk region commands, the hash commands and the renames.
        {"Regions Set Color", {"p0", "ff"}, [](World& w) { w.bulk.OnRegionsSetColor(); }, {"regions+many"}},
        {"Regions Set Color cancelled",
         {"p0", std::nullopt},
         [](World& w) { w.bulk.OnRegionsSetColor(); },
         none},
        {"Regions Clear Flags",
         {},
         [](World& w) {
             RegionRecord region = w.engine->tableMap.regions.Get(1);
             region.flags = 1;
             w.engine->tableMap.regions.Set(1, region);
             w.bulk.OnRegionsClearFlags();
         },
         {"regions+many"}},
        // No flag to clear, no region selected: the editors start again, and nothing changed.
        {"Regions Clear Flags of none", {}, [](World& w) { w.bulk.OnRegionsClearFlags(); }, {"many"}},
        {"Regions Set Color of none", {"x9", "ff"}, [](World& w) { w.bulk.OnRegionsSetColor(); }, {"many"}},
        {"Calculate Default Hash",
         {},
         [](World& w) { w.hashes.OnCalculateDefaultHash(); },
         {"points+many+hashes"}},
        {"Calculate Hash N", {"1", "*"}, [](World& w) { w.hashes.OnCalculateHashN(); }, {"hashes"}},
        {"Calculate Hash N of no image", {"1", "zz"}, [](World& w) { w.hashes.OnCalculateHashN(); }, none},
        {"Calculate Hash N under points",
         {"2", "*"},
         [](World& w) {
             w.wizard.OnCalcCardHashPoints();
             w.engine->tableMap.hashes[2].Clear();
             w.host.calls.clear();
             w.hashes.OnCalculateHashN();
         },
         {"hashes"}},
        {"Regions Rename", {"p0*", "q0*"}, [](World& w) { w.renames.OnRegionsRename(); }, {"regions"}},
        {"Regions Rename of nothing", {"x*", "y*"}, [](World& w) { w.renames.OnRegionsRename(); }, none},
        {"Images Rename", {"pic", "b"}, [](World& w) { w.renames.OnImagesRename(); }, {"images"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = std::make_unique<World>();
        world->ui.valueAnswers.assign(c.answers.begin(), c.answers.end());
        c.run(*world);
        EXPECT_EQ(world->host.Changes(), c.changes);
        EXPECT_TRUE(world->ui.valueAnswers.empty()) << "an answer was left over";
    }
}

// A rename tells the old and new names first, so that what keeps regions or images by name follows them.
TEST(TableChanges, ARenameTellsTheNamesBeforeTheChange) {
    auto world = std::make_unique<World>();
    world->ui.valueAnswers = {"p0n*", "seat0n*", "p?c", "x?y"};
    world->renames.OnRegionsRename();
    world->renames.OnImagesRename();
    EXPECT_EQ(world->host.calls,
              (std::vector<std::string>{"renamed regions p0name>seat0name", "tables regions",
                                        "renamed images pic>xiy", "tables images"}));
}

} // namespace
