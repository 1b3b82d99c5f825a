// The font editor's logic on an engine on the heap, with a window's fields faked: the character a glyph
// takes from Save and from a label edit, which glyph they name when the list no longer matches the group,
// copying a glyph into another group, tab changes, erasing, sorting and the picture of the glyph.
#include "editing/c_data_font.h"

#include "editing/c_scraper.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/glyph_builders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Widths 3, 1 and 2, so that a sort by width moves them.
const GlyphRecord kA = MakeGlyph('a', {0x7, 0x5, 0x7});
const GlyphRecord kB = MakeGlyph('b', {0x1F});
const GlyphRecord kC = MakeGlyph('c', {0x3, 0x3});

bool SameColumns(const GlyphRecord& a, const GlyphRecord& b) {
    return std::memcmp(a.columns, b.columns, sizeof a.columns) == 0;
}

class FontEditorTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    TableMap& map = engine->tableMap;
    FakeUiServices ui;
    FakeDialogFields fields;
    FakeEditorHost host;
    CDataFont editor{*engine, ui, host};

    void OpenWindow() {
        editor.SetFields(&fields);
        editor.OnInitDialog();
    }

    int Add(int group, const GlyphRecord& glyph) {
        const int slot = map.fonts[group].Add(glyph);
        EXPECT_NE(slot, 0);
        return slot;
    }

    // The list's entries side by side.
    std::string Listed() const {
        std::string texts;
        for (const CDataFont::Entry& entry : editor.ListEntries())
            texts += entry.text;
        return texts;
    }

    void Type(const std::string& utf8) { fields.texts[CDataFont::kCharText] = utf8; }
    std::string Shown(int control) { return fields.texts[control]; }
};

TEST_F(FontEditorTest, SaveAndLabelEditsGiveTheCharacterByOneRule) {
    enum Way { kSave, kLabel };
    const struct {
        const char* typed; // UTF-8, as the person typed it
        int bySave;
        int byLabel;
    } cases[] = {
        {"", '?', '?'},           {" ", '?', '?'},  {"\x01", '?', '?'}, {"A", 'A', 'A'},
        {"\xC3\xA9", 0xE9, 0xE9}, {"AB", 'b', 'A'}, // the field takes one character: Save is refused,
                                                    // keeps 'b' and leaves the field as typed
    };
    Add(0, kA);
    const int slot = Add(0, kB);
    Add(0, kC);
    OpenWindow();
    const GlyphRecord stored = map.fonts[0].Get(slot);

    for (const auto& c : cases) {
        for (const Way way : {kSave, kLabel}) {
            SCOPED_TRACE(std::string(way == kSave ? "Save " : "label ") + c.typed);
            map.fonts[0].Set(slot, stored);
            editor.Refill(); // the group changed under the list
            editor.OnItemChanged(1);
            ui.messages.clear();
            if (way == kSave) {
                Type(c.typed);
                editor.OnSave();
            } else {
                editor.OnEndLabelEdit(1, c.typed);
            }

            const int expected = way == kSave ? c.bySave : c.byLabel;
            const std::string character(1, static_cast<char>(expected));
            EXPECT_EQ(map.fonts[0].CharAt(slot), expected);
            EXPECT_TRUE(SameColumns(map.fonts[0].Get(slot), stored));
            EXPECT_EQ(Listed(), "a" + character + "c");
            EXPECT_EQ(editor.SelectedEntry(), 1);
            const bool refused = way == kSave && std::string(c.typed) == "AB";
            EXPECT_EQ(Shown(CDataFont::kCharText), refused ? std::string(c.typed) : Latin1ToUtf8(character));
            EXPECT_EQ(Shown(CDataFont::kCodeText), std::to_string(expected));
            EXPECT_EQ(ui.MessageTexts(), refused
                                             ? std::vector<std::string>{"Enter no more than 1 characters."}
                                             : std::vector<std::string>{});
        }
    }
    EXPECT_EQ(map.fonts[0].CharAt(1), 'a');
    EXPECT_EQ(map.fonts[0].CharAt(3), 'c');
}

// The list is filled, entry 1 ('b') is selected, then the group changes under it in one of the ways
// below. Saving 'Z' (or editing the label to "Z") must keep every glyph's ink and change at most the
// character of the glyph shown.
TEST_F(FontEditorTest, NamingAGlyphAfterTheGroupChangedUnderTheListTouchesOnlyThatGlyph) {
    const GlyphRecord kX = MakeGlyph('x', {0x9});
    const GlyphRecord kY = MakeGlyph('y', {0x3, 0x1});
    const struct {
        const char* what;
        std::function<void()> change;
        bool renamedBySave;
        bool renamedByLabel; // a label edit names the entry edited, whatever was selected
    } cases[] = {
        {"F8", [&] { editor.Reset(); }, false, true},
        {"a sort by width", [&] { map.fonts[0].Sort(); }, true, true},
        {"File New, then other glyphs",
         [&] {
             map.Clear();
             Add(0, kX);
             Add(0, kY);
         },
         false, false},
        {"File New, then the glyph in another slot",
         [&] {
             map.Clear();
             Add(0, kX);
             Add(0, kY);
             GlyphRecord q = kB;
             q.character = 'q';
             Add(0, q);
         },
         true, true},
    };
    enum Way { kSave, kLabel };
    OpenWindow();
    for (const auto& c : cases) {
        for (const Way way : {kSave, kLabel}) {
            SCOPED_TRACE(std::string(c.what) + (way == kSave ? ", Save" : ", label"));
            map.Clear();
            Add(0, kA);
            Add(0, kB);
            Add(0, kC);
            editor.Refill();
            editor.OnItemChanged(1);
            ASSERT_EQ(editor.Glyph().character, 'b');

            c.change();
            auto expected = std::make_unique<FontTable>(map.fonts[0]);
            const bool renamed = way == kSave ? c.renamedBySave : c.renamedByLabel;
            if (renamed) {
                const int slot = expected->FindIdentical(kB);
                ASSERT_NE(slot, 0);
                GlyphRecord named = expected->Get(slot);
                named.character = 'Z';
                expected->Set(slot, named);
            }

            if (way == kSave) {
                Type("Z");
                editor.OnSave();
            } else {
                editor.OnEndLabelEdit(1, "Z");
            }

            for (int slot = 1; slot < kFontSlots; ++slot) {
                const GlyphRecord held = map.fonts[0].Get(slot);
                const GlyphRecord wanted = expected->Get(slot);
                ASSERT_EQ(held.character, wanted.character) << slot;
                ASSERT_TRUE(SameColumns(held, wanted)) << slot;
            }
            if (renamed) {
                ASSERT_GE(editor.SelectedEntry(), 0);
                EXPECT_EQ(editor.ListEntries()[static_cast<std::size_t>(editor.SelectedEntry())].text, "Z");
                EXPECT_EQ(editor.Glyph().character, 'Z');
                EXPECT_TRUE(SameColumns(editor.Glyph(), kB));
            }
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(FontEditorTest, SaveWithNoSelectionCopiesTheShownGlyphIntoAGroupThatLacksIt) {
    GlyphRecord sameAsC = kC;
    sameAsC.character = 'y';
    const struct {
        const char* what;
        std::vector<GlyphRecord> group1;
        std::string listed;
    } cases[] = {
        {"lacks it", {MakeGlyph('x', {0x9})}, "xQ"},
        {"has its columns", {MakeGlyph('x', {0x9}), sameAsC}, "xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        map.Clear();
        Add(0, kA);
        Add(0, kB);
        Add(0, kC);
        for (const GlyphRecord& glyph : c.group1)
            Add(1, glyph);
        OpenWindow();
        editor.OnTabSelChange(0);
        editor.OnItemChanged(2);
        editor.OnTabSelChange(1); // shorter: nothing selected, the buffer keeps 'c'
        ASSERT_EQ(editor.SelectedEntry(), -1);
        ASSERT_EQ(editor.Glyph().character, 'c');

        Type("Q");
        editor.OnSave();

        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(editor.Title(),
                  "Data Font Editor (" + std::to_string(c.listed.size()) + "/1024 characters)");
        const int copy = map.fonts[1].FindIdentical(kC);
        ASSERT_NE(copy, 0);
        EXPECT_EQ(map.fonts[1].CharAt(copy), c.listed[1]);
        EXPECT_EQ(map.fonts[1].Get(copy).width, 2);
        EXPECT_EQ(map.fonts[0].CharAt(3), 'c');
        EXPECT_EQ(Shown(CDataFont::kCharText), std::string(1, static_cast<char>(editor.Glyph().character)));
    }
}

TEST_F(FontEditorTest, ATabChangeSelectsTheSamePositionWhenTheNewGroupHasIt) {
    // Group 0 "abcdefg", group 1 "ABCDEFGH", group 2 "012"; odd columns keep their bit 0 in normal form.
    const struct {
        int group;
        unsigned char first;
        int count;
    } groups[] = {{0, 'a', 7}, {1, 'A', 8}, {2, '0', 3}};
    for (const auto& g : groups)
        for (int i = 0; i < g.count; ++i)
            Add(g.group, MakeGlyph(static_cast<unsigned char>(g.first + i), {2u * i + 1}));
    OpenWindow();

    const struct {
        int tab;
        int selected;
        unsigned char shown;
        std::uint32_t column0;
    } cases[] = {
        {1, 5, 'F', 11},  // longer: entry 5 of group 1 is loaded
        {2, -1, 'f', 11}, // shorter: nothing selected, group 0's 'f' stays in the buffer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        editor.OnTabSelChange(0);
        editor.OnItemChanged(5);
        ASSERT_EQ(editor.Glyph().character, 'f');

        editor.OnTabSelChange(c.tab);
        EXPECT_EQ(editor.FontGroup(), c.tab);
        EXPECT_EQ(editor.ListEntries().size(), static_cast<std::size_t>(groups[c.tab].count));
        EXPECT_EQ(editor.SelectedEntry(), c.selected);
        EXPECT_EQ(editor.Glyph().character, c.shown);
        EXPECT_EQ(editor.Glyph().columns[0], c.column0);
        EXPECT_EQ(Shown(CDataFont::kCharText), std::string(1, static_cast<char>(c.shown)));
    }
    editor.OnTabSelChange(7);
    EXPECT_EQ(editor.FontGroup(), 3);
    editor.OnTabSelChange(-1);
    EXPECT_EQ(editor.FontGroup(), 0);
}

TEST_F(FontEditorTest, EraseSelectsAndShowsTheGlyphThatMovedUp) {
    Add(0, kA);
    Add(0, kB);
    Add(0, kC);
    OpenWindow();
    editor.OnItemChanged(1);

    editor.OnErase();
    EXPECT_EQ(Listed(), "ac");
    EXPECT_EQ(map.fonts[0].FindIdentical(kB), 0);
    EXPECT_EQ(map.fonts[0].CharAt(3), 'c');
    EXPECT_EQ(editor.SelectedEntry(), 1);
    EXPECT_TRUE(SameColumns(editor.Glyph(), kC));
    EXPECT_EQ(Shown(CDataFont::kCharText), "c");
    EXPECT_EQ(Shown(CDataFont::kCodeText), "99");

    // The last entry: nothing moves up, so nothing is selected and the buffer is empty.
    editor.OnErase();
    EXPECT_EQ(Listed(), "a");
    EXPECT_EQ(editor.SelectedEntry(), -1);
    EXPECT_EQ(editor.Glyph().columns[0], 0u);
    EXPECT_EQ(Shown(CDataFont::kCharText), "");
    EXPECT_EQ(Shown(CDataFont::kCodeText), "0");
    EXPECT_EQ(editor.Title(), "Data Font Editor (1/1024 characters)");
}

TEST_F(FontEditorTest, SortAsciiThenSortListsByWidthAgain) {
    Add(0, MakeGlyph('m', {0x1, 0x1}));
    Add(0, MakeGlyph('a', {0x3}));
    Add(0, MakeGlyph('z', {0x1, 0x1, 0x1}));
    Add(0, MakeGlyph('b', {0x1, 0x3, 0x1}));
    OpenWindow();
    editor.OnItemChanged(0);

    editor.OnButton(CDataFont::kSortAscii);
    EXPECT_EQ(Listed(), "abmz");
    EXPECT_EQ(editor.Glyph().character, 'a'); // the glyph now at the selected position

    editor.OnButton(CDataFont::kSort);
    EXPECT_EQ(Listed(), "bzma"); // widest first, equal widths in their previous order
    EXPECT_EQ(editor.Glyph().character, 'b');
    EXPECT_EQ(Shown(CDataFont::kCharText), "b");
}

TEST_F(FontEditorTest, ResetListsNewGlyphsWithNothingSelectedAndAnEmptyBuffer) {
    OpenWindow();
    EXPECT_EQ(editor.Title(), "Data Font Editor (0/1024 characters)");
    Add(0, kA);
    editor.Refill();
    editor.OnItemChanged(0);
    Add(0, kB); // collected from outside
    Add(0, kC);

    editor.Reset();
    EXPECT_EQ(Listed(), "abc");
    EXPECT_EQ(editor.Title(), "Data Font Editor (3/1024 characters)");
    EXPECT_EQ(editor.SelectedEntry(), -1);
    EXPECT_TRUE(SameColumns(editor.Glyph(), GlyphRecord{}));
    EXPECT_EQ(Shown(CDataFont::kCharText), "");
    EXPECT_EQ(Shown(CDataFont::kCodeText), "0");
    EXPECT_EQ(editor.Picture(), CDataFont::GlyphPicture(GlyphRecord{}));
}

TEST(FontEditorPicture, EachInkBitIsAFourPixelSquareFromTheBottomLeft) {
    GlyphRecord glyph{};
    glyph.columns[0] = 1u;        // bit 0: the bottom-left square
    glyph.columns[29] = 1u << 31; // the last ink column's top bit
    const std::vector<std::uint32_t> words = CDataFont::GlyphPicture(glyph);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(CDataFont::kPictureWidth * CDataFont::kPictureHeight));
    ASSERT_EQ(CDataFont::kPictureWidth, 124);
    ASSERT_EQ(CDataFont::kPictureHeight, 128);

    const auto inSquare = [](int x, int y, int left, int top) {
        return x >= left && x < left + 4 && y >= top && y < top + 4;
    };
    int wrong = 0;
    for (int y = 0; y < CDataFont::kPictureHeight; ++y) {
        for (int x = 0; x < CDataFont::kPictureWidth; ++x) {
            const bool ink = inSquare(x, y, 0, 124) || inSquare(x, y, 116, 0);
            wrong +=
                words[static_cast<std::size_t>(y * CDataFont::kPictureWidth + x)] != (ink ? 0u : 0xFFFFFFu);
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

namespace {

// What the editor host does for the font editor: a change of fonts refills its list.
class FontRefillingHost : public FakeEditorHost {
public:
    explicit FontRefillingHost(CDataFont& font) : font_(font) {}
    void TablesChanged(unsigned changes) override {
        FakeEditorHost::TablesChanged(changes);
        if ((changes & kFontsChanged) != 0) font_.Refill();
    }

private:
    CDataFont& font_;
};

// Named glyphs, then glyphs collected as '?', are listed; the raw results' ReCalc sorts the group widest
// first under the list. Each entry then shows the glyph it names, and Save names the glyph shown.
TEST_F(FontEditorTest, AfterReCalcSortsTheGroupEachEntryShowsAndNamesItsOwnGlyph) {
    const GlyphRecord kOne = MakeGlyph('1', {0x1F});
    const GlyphRecord kF = MakeGlyph('F', {0x1F, 0x5});
    const GlyphRecord kWide = MakeGlyph('?', {0x7, 0x5, 0x7});
    const GlyphRecord kWidest = MakeGlyph('?', {0xF, 0x9, 0x9, 0xF});
    for (const GlyphRecord& glyph : {kOne, kF, kWide, kWidest})
        Add(0, glyph);
    OpenWindow();
    ASSERT_EQ(Listed(), "1F??");
    editor.OnItemChanged(3);

    FontRefillingHost host(editor);
    CScraper raw(*engine, ui, host);
    raw.OnReCalc();
    ASSERT_EQ(host.Changes(), std::vector<std::string>{"regions+fonts+order"});
    EXPECT_EQ(Listed(), "??F1");
    EXPECT_EQ(editor.SelectedEntry(), 3);
    EXPECT_EQ(editor.Glyph().character, '1'); // the glyph that the selected entry names

    const std::string typed = "XYGI";
    for (int entry = 0; entry < 4; ++entry) {
        SCOPED_TRACE(entry);
        editor.OnItemChanged(entry);
        const int slot = editor.ListEntries()[static_cast<std::size_t>(entry)].slot;
        const GlyphRecord shown = editor.Glyph();
        EXPECT_EQ(shown.character, static_cast<unsigned char>(Listed()[static_cast<std::size_t>(entry)]));
        EXPECT_TRUE(SameColumns(shown, map.fonts[0].Slot(slot)));
        Type(typed.substr(static_cast<std::size_t>(entry), 1));
        editor.OnSave();
        const int named = map.fonts[0].FindIdentical(shown);
        EXPECT_EQ(map.fonts[0].CharAt(named),
                  static_cast<unsigned char>(typed[static_cast<std::size_t>(entry)]));
    }
    EXPECT_EQ(map.fonts[0].CharAt(map.fonts[0].FindIdentical(kWidest)), 'X');
    EXPECT_EQ(map.fonts[0].CharAt(map.fonts[0].FindIdentical(kWide)), 'Y');
    EXPECT_EQ(map.fonts[0].CharAt(map.fonts[0].FindIdentical(kF)), 'G');
    EXPECT_EQ(map.fonts[0].CharAt(map.fonts[0].FindIdentical(kOne)), 'I');
}

} // namespace
