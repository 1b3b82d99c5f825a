// Every editor after a field fails its validation: the handler the person started stops at the message.
// The tables, the window's fields, the rest of the window and the view stay as they were, so nothing is
// stored or shown from a form the person was just told is wrong. The hash point editor and the result
// dialogs never pull: their fields are the program's own.
#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/glyph_builders.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A label for SCOPED_TRACE, paired with the action it names.
struct Handler {
    std::string what;
    std::function<void()> run;
};

// A handler for each of the editor's buttons.
template <class Editor> std::vector<Handler> Buttons(Editor& editor, std::initializer_list<int> controls) {
    std::vector<Handler> handlers;
    // Each lambda holds the editor by reference, so the handlers must not outlive it, and each one
    // expects OnButton to accept its control.
    for (const int control : controls)
        handlers.push_back({"button " + std::to_string(control),
                            [&editor, control] { EXPECT_TRUE(editor.OnButton(control)); }});
    return handlers;
}

// A table map with something in every table the editors change, on the heap like every engine.
std::unique_ptr<pelmariter> FilledEngine() {
    // Entries go in as b before a, so the sorting handlers have something out of order that they
    // could move.
    auto engine = std::make_unique<pelmariter>();
    TableMap& map = engine->tableMap;
    map.regions.Add(MakeRegion("b", 1, 2, 11, 12, "C", 0x123456));
    map.regions.Add(MakeRegion("a", 3, 4, 13, 14, "T1"));
    // Each pixel's value comes from its position, x + y in the first image and x in the second.
    map.images.Add(*MakeImage("b", 2, 2, [](int x, int y) { return static_cast<std::uint32_t>(x + y); }));
    map.images.Add(*MakeImage("a", 3, 1, [](int x, int) { return static_cast<std::uint32_t>(x); }));
    map.fonts[0].Add(MakeGlyph('b', {0x1F}));
    map.fonts[0].Add(MakeGlyph('a', {0x7, 0x5, 0x7}));
    SizeRecord size{};
    // The name is copied into the fixed kNameWidth field.
    SafeStrCopy(size.name, "clientsize", kNameWidth);
    size.width = 640;
    size.height = 480;
    map.sizes.Add(size);
    map.symbols.Add(MakeSymbol("b", "two"));
    map.symbols.Add(MakeSymbol("a", "one"));
    return engine;
}

class FailedPullTest : public ::testing::Test {
protected:
    std::unique_ptr<pelmariter> engine = FilledEngine();
    FakeUiServices ui;
    FakeDialogFields fields;
    FakeEditorHost host;

    // The fields are attached first, so OnInitDialog fills the window from the editor's state.
    template <class Editor> void Open(Editor& editor) {
        editor.SetFields(&fields);
        editor.OnInitDialog();
    }

    // Each handler once, with the field failing: one message, the focus on that field, and nothing else.
    void ExpectEachStops(int control, const std::string& failing, const std::string& message,
                         const std::vector<Handler>& handlers, const std::function<std::string()>& state) {
        // The failing text goes in before the snapshots are taken, so they record the form exactly
        // as the person left it.
        fields.texts[control] = failing;
        for (const Handler& handler : handlers) {
            SCOPED_TRACE(handler.what);
            // The recorders are emptied so that each handler is judged only on its own calls.
            ui.messages.clear();
            fields.focused.clear();
            host.calls.clear();
            // A heap copy of the whole table map, compared byte for byte after the handler, so a
            // write to any table shows up.
            const auto tables = std::make_unique<TableMap>(engine->tableMap);
            const std::map<int, std::string> texts = fields.texts;
            const std::map<int, int> checks = fields.checks;
            const int stateChanges = fields.stateChanges;
            // Each editor's view state, such as its title and list, rendered as a string for
            // comparison.
            const std::string before = state();

            handler.run();

            // Exactly one message and exactly one focus move, both for the failing field.
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{message});
            EXPECT_EQ(fields.focused, std::vector<int>{control});
            EXPECT_EQ(std::memcmp(tables.get(), &engine->tableMap, sizeof(TableMap)), 0) << "a table changed";
            EXPECT_EQ(fields.texts, texts);
            EXPECT_EQ(fields.checks, checks);
            EXPECT_EQ(fields.stateChanges, stateChanges);
            EXPECT_TRUE(host.calls.empty());
            EXPECT_EQ(state(), before);
        }
    }
};

TEST_F(FailedPullTest, RegionEditor) {
    CDataRect editor(*engine, ui, host);
    Open(editor);
    // Region a is selected, then the name, the image name and the lock check are changed, so the
    // form differs from the stored region in several fields besides the failing one.
    editor.SelectRegion("a");
    fields.texts[CDataRect::kName] = "new";
    fields.texts[CDataRect::kImageName] = "picture";
    fields.checks[CDataRect::kLock] = 1;

    std::vector<Handler> handlers = Buttons(editor, {CDataRect::kLoad,       CDataRect::kSave,
                                                     CDataRect::kErase,      CDataRect::kShrinkRight,
                                                     CDataRect::kGrowRight,  CDataRect::kGrowLeft,
                                                     CDataRect::kShrinkLeft, CDataRect::kShrinkBottom,
                                                     CDataRect::kGrowBottom, CDataRect::kGrowTop,
                                                     CDataRect::kShrinkTop,  CDataRect::kGrowAll,
                                                     CDataRect::kShrinkAll,  CDataRect::kMoveN,
                                                     CDataRect::kMoveS,      CDataRect::kMoveE,
                                                     CDataRect::kMoveW,      CDataRect::kMoveNW,
                                                     CDataRect::kMoveNE,     CDataRect::kMoveSE,
                                                     CDataRect::kMoveSW,     CDataRect::kLock,
                                                     CDataRect::kCaution,    CDataRect::kScrape,
                                                     CDataRect::kSaveImage,  CDataRect::kUseSampledColor,
                                                     CDataRect::kCollectText});
    handlers.push_back({"list pick", [&] { editor.OnSelChangeList("b"); }});
    // Picking a region in the view also stops at the failing field, and says so by returning
    // false.
    handlers.push_back({"pick in the view", [&] { EXPECT_FALSE(editor.SelectRegion("b")); }});

    // The state covers the shown rect, the lock, the title and the list's length.
    ExpectEachStops(CDataRect::kTop, "", "Enter an integer.", handlers, [&] {
        const Rect r = editor.GetRect();
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + (editor.IsSizeLocked() ? " locked " : " ") + editor.Title() + " " +
               std::to_string(editor.ListEntries().size());
    });
}

TEST_F(FailedPullTest, ImageEditor) {
    CDataPoint points(*engine, ui, host);
    CDataImage editor(*engine, ui, host, points);
    Open(editor);
    // Image a is shown before the failing width goes in.
    editor.OnSelChange("a");
    fields.texts[CDataImage::kName] = "copy";

    std::vector<Handler> handlers =
        Buttons(editor, {CDataImage::kLoad, CDataImage::kSave, CDataImage::kDelete, CDataImage::kSort});
    handlers.push_back({"list pick", [&] { editor.OnSelChange("b"); }});
    ExpectEachStops(CDataImage::kWidth, "x", "Enter an integer.", handlers, [&] {
        return std::string(editor.ShownImage().name) + " " + editor.Title() + " " +
               std::to_string(editor.ListGeneration());
    });
    // The sort count did not move: the next Sort still sorts ascending.
    fields.texts[CDataImage::kWidth] = "3";
    // With a valid width, this sort gets past the pull.
    editor.OnSort();
    EXPECT_EQ(editor.ListEntries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FailedPullTest, FontEditor) {
    CDataFont editor(*engine, ui, host);
    Open(editor);
    // Selects entry 1, so the form holds a glyph before the failing character goes in.
    editor.OnItemChanged(1);

    const std::vector<Handler> handlers =
        Buttons(editor, {CDataFont::kSave, CDataFont::kErase, CDataFont::kRefresh, CDataFont::kSort,
                         CDataFont::kSortAscii});
    // The character field takes one character, so "AB" fails.
    ExpectEachStops(CDataFont::kCharText, "AB", "Enter no more than 1 characters.", handlers, [&] {
        return std::to_string(editor.Glyph().character) + " " + std::to_string(editor.SelectedEntry()) + " " +
               editor.Title();
    });
}

TEST_F(FailedPullTest, SizeEditor) {
    CDataSize editor(*engine, ui, host);
    Open(editor);
    // The name and Y are changed, so any value stored or shown from them would differ from the
    // snapshot.
    fields.texts[CDataSize::kName] = "other";
    fields.texts[CDataSize::kY] = "7";

    std::vector<Handler> handlers = Buttons(editor, {CDataSize::kSave, CDataSize::kLoad, CDataSize::kSort});
    handlers.push_back({"list pick", [&] { editor.OnSelChangeList("clientsize"); }});
    ExpectEachStops(CDataSize::kX, "", "Enter an integer.", handlers,
                    [&] { return std::to_string(editor.ListEntries().size()); });
}

TEST_F(FailedPullTest, SymbolEditor) {
    CDataString editor(*engine, ui, host);
    Open(editor);
    // A typed text that the editor would store if the name were accepted.
    fields.texts[CDataString::kText] = "three";

    const std::vector<Handler> handlers =
        Buttons(editor, {CDataString::kSave, CDataString::kLoad, CDataString::kErase, CDataString::kNext});
    // The same 32-character name that fails the Save case of the symbol test; here every button
    // stops on it, Load, Erase and Next included.
    ExpectEachStops(CDataString::kName, std::string(32, 'n'), "Enter no more than 31 characters.", handlers,
                    [&] { return editor.Title(); });
}

} // namespace
