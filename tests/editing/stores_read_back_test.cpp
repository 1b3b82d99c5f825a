// What the editor keeps, a save keeps: after each command that stores into a table, the table map written
// and read back holds the same records as the one in memory. What the format cannot carry (a glyph with an
// empty column inside, a blank as a glyph's character, a symbol text that starts with a blank, an empty
// transform code) is cut to what it carries, or refused.
#include "model/ocrdb_import.h"
#include "tests/support/editor_set.h"
#include "tests/support/glyph_builders.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"
#include "tests/support/table_difference.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kInk = 0x00FFFFFFu;

// A table map with a frame whose p0balance holds three ink columns, 12, 14 and 15, and the editors.
struct World : EditorSet {
    World() {
        EXPECT_TRUE(InjectInkColumns({12, 14, 15}, kInk));
        TableMap& map = engine->tableMap;
        map.regions.Add(MakeRegion("p0balance", 10, 2, 20, 8, "T0", kInk));
        map.regions.Add(MakeRegion("p0chip", 20, 2, 24, 6, "I"));
        map.images.Add(
            *MakeImage("pic", 2, 2, [](int x, int y) { return static_cast<std::uint32_t>(x + 16 * y); }));
        map.fonts[0].Add(MakeGlyph('b', {0x7, 0x1}));
        map.symbols.Add(MakeSymbol("h1type", "sum32"));
        map.sizes.Add(MakeSize("clientsize", 40, 12));
        fontEditor.Refill();
        regionEditor.SelectRegion("p0balance");
        imageEditor.ShowImageByName("pic");
    }
};

// One ocrdb block: the character line, then rows whose leading characters are given (the rest dots).
std::string OcrdbBlock(const std::string& first, const std::string& row, int rows) {
    std::string block = first + "\n";
    for (int r = 0; r < 16; ++r)
        block += (r < rows ? row + std::string(15 - row.size(), '.') : std::string(15, '.')) + "\n";
    return block + "---------------\n";
}

void ImportOcrdb(World& w, const std::string& text) {
    ImportOcrdbText(w.engine->tableMap.fonts[0], text.data(), text.size());
}

struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers; // the prompts' answers, in order
    std::function<void(World&)> run;
};

TEST(StoresReadBack, EveryStoreReadsBackAsItIsInMemory) {
    const Case cases[] = {
        {"Import OCRDB of a glyph with a gap, one with its first columns and a blank character",
         {},
         [](World& w) {
             ImportOcrdb(w, OcrdbBlock("\" 34", "x.x", 2) + OcrdbBlock("| 124", "x", 2) +
                                OcrdbBlock("  32", "xx", 3) + OcrdbBlock("m 109", "x.x.x", 4));
         }},
        {"Import OCRDB of the same file twice",
         {},
         [](World& w) {
             const std::string text = OcrdbBlock("! 33", "x", 9) + OcrdbBlock("% 37", "x..x", 5);
             ImportOcrdb(w, text);
             ImportOcrdb(w, text);
         }},
        {"symbol editor Save of a text that starts with a blank",
         {},
         [](World& w) {
             w.symbolEditor.EditValues() = {"title", "   Oak Room"};
             w.symbolEditor.OnSave();
         }},
        {"symbol editor Save of a text of blanks",
         {},
         [](World& w) {
             w.symbolEditor.EditValues() = {"h1type", "  "};
             w.symbolEditor.OnSave();
         }},
        {"symbol editor Save of blanks inside and after a text and of an empty text",
         {},
         [](World& w) {
             w.symbolEditor.EditValues() = {"title", "Oak  Room "};
             w.symbolEditor.OnSave();
             w.symbolEditor.EditValues() = {"h1type", ""};
             w.symbolEditor.OnSave();
         }},
        {"size editor Save",
         {},
         [](World& w) {
             w.sizeEditor.EditValues() = {-3, 70000, "clientmin"};
             w.sizeEditor.OnSave();
         }},
        {"region editor Save",
         {},
         [](World& w) {
             CDataRect::Values& values = w.regionEditor.EditValues();
             values.name = "p1balance";
             values.type = "Hash3";
             values.color = "ff102030";
             values.radius = -12;
             values.caution = 1;
             w.regionEditor.OnSave();
         }},
        {"region editor Save Image",
         {},
         [](World& w) {
             w.regionEditor.EditValues().imageName = "shot";
             w.regionEditor.OnSaveImage();
         }},
        {"image editor Save under a new name",
         {},
         [](World& w) {
             w.imageEditor.EditValues().name = "pic2";
             w.imageEditor.OnSave();
         }},
        {"region editor Collect Text",
         {},
         [](World& w) {
             w.regionEditor.EditValues().textPicture = "X X  XX\r\nXXX   X\r\n";
             w.regionEditor.OnCollectText();
         }},
        {"font editor names a glyph",
         {},
         [](World& w) {
             w.fontEditor.OnItemChanged(0);
             w.fontEditor.OnEndLabelEdit(0, " ");
         }},
        {"Collect Balance Text", {}, [](World& w) { w.wizard.OnCollectBalanceText(); }},
        {"Regions Rename", {"p0*", "seat0*"}, [](World& w) { w.renames.OnRegionsRename(); }},
        {"Images Rename", {"pic", "b"}, [](World& w) { w.renames.OnImagesRename(); }},
        {"Regions Set Transform of an empty code",
         {"p0", ""},
         [](World& w) { w.bulk.OnRegionsSetTransform(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = std::make_unique<World>();
        world->ui.valueAnswers.assign(c.answers.begin(), c.answers.end());
        c.run(*world);
        EXPECT_TRUE(world->ui.valueAnswers.empty()) << "an answer was left over";
        EXPECT_EQ(LostByReadBack(world->engine->tableMap), "");
    }
}

} // namespace
