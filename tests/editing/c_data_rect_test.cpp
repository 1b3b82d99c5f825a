// The region editor's fields and rectangle rules: the snap, the grow, shrink and move buttons, the size
// lock, the type mappings through the drop-down, storing, loading and erasing regions, and pulls that stop
// at a field that fails its validation.
#include "tests/editing/c_data_rect_fixture.h"

#include "editing/region_texts.h"

#include <cstring>
#include <functional>

namespace {

using Action = std::function<void(CDataRect&)>;

struct RectCase {
    const char* what;
    std::string type;
    std::int32_t frameWidth; // 0: nothing captured yet
    std::int32_t frameHeight;
    bool locked;
    Rect start;
    Action act;
    Rect expected;
};

// Each case builds a fresh editor, holds its start rectangle and type, optionally captures a frame
// and sets the size lock, then runs one action and checks the rectangle. Rectangles are {left,
// top, right, bottom}. For a typed region the width stops at 128 and the height at 64, measured
// from the left and top edges: {10, 10, 310, 100} becomes {10, 10, 10 + 128, 10 + 64} = {10, 10,
// 138, 74}. "None" is exempt from both the limit and the frame cut.
TEST_F(RegionEditorTest, RectangleRules) {
    // These factories wrap an applied rectangle or a button press as an Action. The button form
    // also fails the case when OnButton reports the id as unhandled.
    const auto apply = [](Rect r) { return [r](CDataRect& e) { e.ApplyRect(r); }; };
    const auto button = [](int id) { return [id](CDataRect& e) { ASSERT_TRUE(e.OnButton(id)); }; };
    // The table covers the cut at the frame, which only happens once a 640 x 480 frame exists:
    // {600, -5, 660, 10} becomes {600, 0, 640, 10}. It covers the lock, which moves without
    // resizing even past the frame (580..640 stepped east gives 581..641). Grow buttons stop at
    // the limit: from 127 wide, right grows to 138 and left to 9, but from 128 wide neither moves.
    // Shrink buttons may invert the rectangle: {10, 10, 10, 20} shrunk on the right gives right 9,
    // below left 10.
    const RectCase cases[] = {
        {"typed 300 wide keeps its left edge",
         "Color",
         0,
         0,
         false,
         {},
         apply({10, 10, 310, 20}),
         {10, 10, 138, 20}},
        {"no type picked counts as typed", "", 0, 0, false, {}, apply({10, 10, 310, 100}), {10, 10, 138, 74}},
        {"None keeps 300", "None", 0, 0, false, {}, apply({10, 10, 310, 20}), {10, 10, 310, 20}},
        {"not cut before a capture", "Color", 0, 0, false, {}, apply({600, -5, 660, 10}), {600, -5, 660, 10}},
        {"cut at the frame after a capture",
         "Color",
         640,
         480,
         false,
         {},
         apply({600, -5, 660, 10}),
         {600, 0, 640, 10}},
        {"None is not cut at the frame",
         "None",
         640,
         480,
         false,
         {},
         apply({600, -5, 660, 10}),
         {600, -5, 660, 10}},
        {"MoveTo keeps the size",
         "Color",
         0,
         0,
         false,
         {10, 10, 30, 20},
         [](CDataRect& e) { e.MoveTo(100, 50); },
         {100, 50, 120, 60}},
        {"locked region moved against the edge keeps its size",
         "Color",
         640,
         480,
         true,
         {560, 0, 620, 10},
         [](CDataRect& e) { e.MoveTo(600, 0); },
         {600, 0, 660, 10}},
        {"locked region stepped past the edge keeps its size",
         "Color",
         640,
         480,
         true,
         {580, 0, 640, 10},
         button(CDataRect::kMoveE),
         {581, 0, 641, 10}},
        {"O on 128 x 64 moves up-left keeping the size",
         "Color",
         640,
         480,
         false,
         {10, 10, 138, 74},
         button(CDataRect::kGrowAll),
         {9, 9, 137, 73}},
        {"o", "Color", 0, 0, false, {10, 10, 20, 20}, button(CDataRect::kShrinkAll), {11, 11, 19, 19}},
        {"double bar right at 128 wide",
         "Color",
         0,
         0,
         false,
         {10, 10, 138, 20},
         button(CDataRect::kGrowRight),
         {10, 10, 138, 20}},
        {"double bar left at 128 wide",
         "Color",
         0,
         0,
         false,
         {10, 10, 138, 20},
         button(CDataRect::kGrowLeft),
         {10, 10, 138, 20}},
        {"= bottom at 64 high",
         "Color",
         0,
         0,
         false,
         {10, 10, 20, 74},
         button(CDataRect::kGrowBottom),
         {10, 10, 20, 74}},
        {"= top at 64 high",
         "Color",
         0,
         0,
         false,
         {10, 10, 20, 74},
         button(CDataRect::kGrowTop),
         {10, 10, 20, 74}},
        {"double bar right below the limit",
         "Color",
         0,
         0,
         false,
         {10, 10, 137, 20},
         button(CDataRect::kGrowRight),
         {10, 10, 138, 20}},
        {"double bar left below the limit",
         "Color",
         0,
         0,
         false,
         {10, 10, 137, 20},
         button(CDataRect::kGrowLeft),
         {9, 10, 137, 20}},
        {"= top below the limit",
         "Color",
         0,
         0,
         false,
         {10, 10, 20, 73},
         button(CDataRect::kGrowTop),
         {10, 9, 20, 73}},
        {"None grows past 128",
         "None",
         0,
         0,
         false,
         {10, 10, 138, 20},
         button(CDataRect::kGrowRight),
         {10, 10, 139, 20}},
        {"single bar right passes below left",
         "Color",
         0,
         0,
         false,
         {10, 10, 10, 20},
         button(CDataRect::kShrinkRight),
         {10, 10, 9, 20}},
        {"single bar left passes right",
         "Color",
         0,
         0,
         false,
         {10, 10, 10, 20},
         button(CDataRect::kShrinkLeft),
         {11, 10, 10, 20}},
        {"- bottom passes above top",
         "Color",
         0,
         0,
         false,
         {10, 10, 20, 10},
         button(CDataRect::kShrinkBottom),
         {10, 10, 20, 9}},
        {"- top passes bottom",
         "Color",
         0,
         0,
         false,
         {10, 10, 20, 10},
         button(CDataRect::kShrinkTop),
         {10, 11, 20, 10}},
    };
    // The grabber is released before every case so a frame captured by an earlier case does not
    // carry over. The cases with frame width 0 rely on that, because without a capture nothing is
    // cut at the frame.
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine->grabber.Release();
        // A new editor per case keeps a lock or type set by an earlier case from leaking into this
        // one.
        editor = std::make_unique<CDataRect>(*engine, ui, host);
        if (c.frameWidth > 0) MakeFrame(c.frameWidth, c.frameHeight);
        Hold(c.start, c.type);
        // The lock is set the way the check box sets it: write the value, then call the handler.
        // Every locked case starts with a nonzero size, since a zero-size region refuses the lock.
        if (c.locked) {
            editor->EditValues().lock = 1;
            editor->OnLockSize();
            ASSERT_TRUE(editor->IsSizeLocked());
        }
        c.act(*editor);
        EXPECT_EQ(editor->GetRect(), c.expected);
    }
}

// Each of the eight move buttons shifts both opposite edges by the same step, so the size never
// changes. For example, kMoveNW takes {10, 20, 30, 25} to {9, 19, 29, 24}.
TEST_F(RegionEditorTest, MoveButtonsShiftBothEdges) {
    const struct {
        int button;
        int dx;
        int dy;
    } cases[] = {
        {CDataRect::kMoveN, 0, -1}, {CDataRect::kMoveS, 0, 1},    {CDataRect::kMoveE, 1, 0},
        {CDataRect::kMoveW, -1, 0}, {CDataRect::kMoveNW, -1, -1}, {CDataRect::kMoveNE, 1, -1},
        {CDataRect::kMoveSE, 1, 1}, {CDataRect::kMoveSW, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The start rectangle is held again on every pass, so each button is measured from the
        // same origin rather than from the previous button's result.
        Hold({10, 20, 30, 25});
        ASSERT_TRUE(editor->OnButton(c.button));
        EXPECT_EQ(editor->GetRect(), (Rect{10 + c.dx, 20 + c.dy, 30 + c.dx, 25 + c.dy}));
    }
    // OnButton returns false for a control that is not one of its rectangle buttons, here
    // kPreview.
    EXPECT_FALSE(editor->OnButton(CDataRect::kPreview));
}

TEST_F(RegionEditorTest, SizeLockFollowsTheCheckBoxAndDisablesTheSizeControls) {
    // Before the first push every control is enabled, as the window is created.
    EXPECT_TRUE(editor->IsControlEnabled(CDataRect::kCollectText));
    EXPECT_TRUE(editor->IsControlEnabled(CDataRect::kGrowAll));

    // This zero-size region at 5,5 is used to show that the lock is refused. Opening the window
    // pushes the held values into the fields.
    Hold({5, 5, 5, 5});
    OpenWindow();
    EXPECT_FALSE(editor->IsControlEnabled(CDataRect::kCollectText)) << "type Color";
    // Ticking the box on a zero-size region leaves the editor unlocked, and the handler clears the
    // box back to 0.
    fields.checks[CDataRect::kLock] = 1;
    editor->OnLockSize();
    EXPECT_FALSE(editor->IsSizeLocked()) << "a zero size is no lock";
    EXPECT_EQ(fields.checks[CDataRect::kLock], 0);

    // Right 25 and bottom 15 against left and top 5 give a 20 x 10 size, which the lock accepts.
    // The type Text2 is what lets the collect-text control stay enabled below.
    fields.texts[CDataRect::kRight] = "25";
    fields.texts[CDataRect::kBottom] = "15";
    fields.texts[CDataRect::kType] = "Text2";
    fields.checks[CDataRect::kLock] = 1;
    editor->OnLockSize();
    EXPECT_TRUE(editor->IsSizeLocked());
    EXPECT_EQ(fields.checks[CDataRect::kLock], 1);
    // Locking disables every control in kSizeControls. The move buttons, the name field and
    // collect-text stay usable.
    for (const int control : CDataRect::kSizeControls)
        EXPECT_FALSE(editor->IsControlEnabled(control)) << control;
    for (const int control :
         {CDataRect::kMoveN, CDataRect::kMoveSW, CDataRect::kName, CDataRect::kCollectText})
        EXPECT_TRUE(editor->IsControlEnabled(control)) << control;

    // While locked, an applied rectangle keeps only its top-left corner and the locked 20 x 10
    // size: 40 + 20 = 60 and 50 + 10 = 60. The record's flags then hold the size-lock bit alone.
    EXPECT_EQ(editor->ApplyRect({40, 50, 41, 51}), (Rect{40, 50, 60, 60}));
    EXPECT_EQ(editor->GetRegionRecord().flags, kRegionSizeLock);

    // Unticking the box releases the lock and enables the size controls again.
    fields.checks[CDataRect::kLock] = 0;
    editor->OnLockSize();
    EXPECT_FALSE(editor->IsSizeLocked());
    for (const int control : CDataRect::kSizeControls)
        EXPECT_TRUE(editor->IsControlEnabled(control)) << control;
}

// Here left 20 lies past right 10, so the lock is refused with a single beep and the box is
// cleared. Afterwards, an applied 30 x 10 rectangle comes back unchanged.
TEST_F(RegionEditorTest, AnInvertedRectangleIsNotLocked) {
    Hold({20, 5, 10, 15}, "None");
    OpenWindow();
    fields.checks[CDataRect::kLock] = 1;
    editor->OnLockSize();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(editor->IsSizeLocked());
    EXPECT_EQ(fields.checks[CDataRect::kLock], 0);
    EXPECT_EQ(editor->ApplyRect({1, 2, 31, 12}), (Rect{1, 2, 31, 12}));
}

// Slots 1 through kTableSlots - 1 are filled, which leaves no room for a new name.
TEST_F(RegionEditorTest, SaveIntoAFullTableSaysSo) {
    for (int i = 1; i < kTableSlots; ++i)
        AddRegion(MakeRegion(("r" + std::to_string(i)).c_str(), 0, 0, 1, 1));
    OpenWindow();
    fields.texts[CDataRect::kName] = "extra";
    // The full-table message appears once. Nothing named "extra" is stored, and the typed name
    // stays in its field.
    editor->OnSave();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The region table is full.");
    EXPECT_EQ(map.regions.Find("extra"), 0);
    EXPECT_EQ(fields.texts[CDataRect::kName], "extra");

    fields.texts[CDataRect::kName] = "r7"; // an existing name is still overwritten
    // Saving over a name that already exists needs no free slot, so no second message is shown.
    editor->OnSave();
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The width of 395 is cut to 128, so right is 5 + 128 = 133. ApplyRect writes only the coordinate
// fields: the size label keeps its old text, the host is not called, and no state change is
// counted.
TEST_F(RegionEditorTest, ApplyRectWritesTheFieldsOnly) {
    OpenWindow();
    const std::string sizeLabel = fields.texts[CDataRect::kSizeLabel];
    EXPECT_EQ(editor->ApplyRect({5, 6, 400, 20}), (Rect{5, 6, 133, 20}));
    EXPECT_EQ(fields.texts[CDataRect::kLeft], "5");
    EXPECT_EQ(fields.texts[CDataRect::kRight], "133");
    EXPECT_EQ(fields.texts[CDataRect::kSizeLabel], sizeLabel);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(fields.stateChanges, 0);
}

// A push, reached here through the caution check box, does the work ApplyRect skips. It writes the
// size label as width x height (23 - 3 by 14 - 4 gives "20x10"), tells the host the tables were
// edited, counts one state change and retitles the window with the stored-region count.
TEST_F(RegionEditorTest, PushShowsTheSizeSendsTheRefreshAndSetsTheTitle) {
    AddRegion(MakeRegion("a", 0, 0, 1, 1));
    Hold({3, 4, 23, 14});
    OpenWindow();
    fields.checks[CDataRect::kCaution] = 1;
    editor->OnCaution();
    EXPECT_EQ(fields.texts[CDataRect::kSizeLabel], "20x10");
    EXPECT_EQ(fields.checks[CDataRect::kCaution], 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"tables edited"});
    EXPECT_EQ(fields.stateChanges, 1);
    EXPECT_EQ(editor->Title(), "Data Region Editor (1/256 points)");
    EXPECT_EQ(editor->GetRegionRecord().flags, kRegionCaution);
}

// With no fields attached, the grow button still changes the rectangle, computes the size label
// into the values, notifies the host and updates the title. Only the exchange with the window is
// skipped.
TEST_F(RegionEditorTest, WithoutAWindowEverythingButTheExchangeHappens) {
    AddRegion(MakeRegion("a", 0, 0, 1, 1));
    Hold({10, 10, 138, 74});
    editor->OnButton(CDataRect::kGrowAll);
    EXPECT_EQ(editor->GetRect(), (Rect{9, 9, 137, 73}));
    EXPECT_EQ(editor->GetValues().sizeLabel, "128x64");
    EXPECT_EQ(host.calls, std::vector<std::string>{"tables edited"});
    EXPECT_EQ(editor->Title(), "Data Region Editor (1/256 points)");
}

TEST_F(RegionEditorTest, ColourTextsReadAsAHexScan) {
    // Colour texts are scanned as hex. Leading blanks and tabs are skipped, then an optional sign
    // and an optional 0x prefix, and digits are read up to the first non-hex character. No digits
    // yields 0, and "-1" yields 0xFFFFFFFF. More than eight digits keep the low 32 bits. The \x01
    // case is written as two literals because a C++ hex escape swallows every hex digit that
    // follows it.
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"00ff8000", 0xFF8000},
        {"  0x1A", 0x1A},
        {"0XfF", 0xFF},
        {"ff zz", 0xFF},
        {"", 0},
        {"zz", 0},
        {"0x", 0},
        {"-1", 0xFFFFFFFF},
        {"\t+10", 0x10},
        {"\x01"
         "ff",
         0}, // a control byte is no blank to skip
        {"123456789", 0x23456789},
        {"FFFFFFFFFF", 0xFFFFFFFF},
    };
    // The same text goes to the colour and the sampled colour, and after a push both swatches and
    // the record must show the same scanned value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editor->EditValues().color = c.text;
        editor->EditValues().sampledColor = c.text;
        editor->Push();
        EXPECT_EQ(editor->ColorSwatch(), c.value);
        EXPECT_EQ(editor->SampledSwatch(), c.value);
        EXPECT_EQ(editor->GetRegionRecord().color, c.value);
    }
}

// The mapping from type to code is case-sensitive. The empty type maps to "C" like "Color", while
// "color" or an unknown type maps to the empty code. In the other direction the first letter picks
// the type and a following character becomes its suffix. "C7" still gives plain "Color". A lone
// "T", or "T" followed by byte 0x80 or '/', gives "Text0". Lowercase, empty or null codes give
// "None".
TEST(RegionEditorTypes, TypeTextsAndTransformCodes) {
    const struct {
        const char* type;
        const char* code;
    } toCode[] = {
        {"", "C"},     {"Color", "C"},  {"Text2", "T2"}, {"Text", "T"}, {"Image", "I"},
        {"None", "N"}, {"Hash3", "H3"}, {"Hash", "H"},   {"color", ""}, {"Bogus", ""},
    };
    for (const auto& c : toCode)
        EXPECT_EQ(TransformOfType(c.type), c.code) << c.type;

    const struct {
        const char* code;
        const char* type;
    } toType[] = {
        {"C", "Color"}, {"C7", "Color"}, {"H", "Hash"},      {"H9", "Hash9"},   {"I", "Image"},
        {"T", "Text0"}, {"T3", "Text3"}, {"T\x80", "Text0"}, {"T/", "Text0"},   {"Tx", "Textx"},
        {"N", "None"},  {"", "None"},    {"c", "None"},      {nullptr, "None"},
    };
    for (const auto& c : toType)
        EXPECT_EQ(TypeOfTransform(c.code), c.type) << (c.code != nullptr ? c.code : "null");
}

// A loaded code reaches the drop-down, which selects by prefix; the next Save takes the item selected.
TEST_F(RegionEditorTest, TypesComeBackThroughTheDropDown) {
    // A loaded code that names no drop-down item leaves the earlier selection, "Image", which the
    // next save stores as "I". A bare "H" or "T" selects its first item by prefix, so it comes
    // back with a 0 suffix.
    const struct {
        const char* stored;
        const char* shown; // "Image" is the selection before the load
        const char* saved;
    } cases[] = {
        {"H", "Hash0", "H0"}, {"T", "Text0", "T0"}, {"", "None", "N"},        {"C", "Color", "C"},
        {"H9", "Image", "I"}, {"Tx", "Image", "I"}, {"T\x80", "Text0", "T0"}, {"h1", "None", "N"},
    };
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The table is cleared on each pass so "r" is the only region and takes the same slot
        // every time.
        map.regions.Clear();
        AddRegion(MakeRegion("r", 1, 1, 5, 5, c.stored));
        // The selection is reset to "Image" before each load, so a code that matches nothing can
        // be seen to leave it untouched.
        fields.texts[CDataRect::kType] = "Image";
        editor->SelectRegion("r");
        EXPECT_EQ(fields.texts[CDataRect::kType], c.shown);
        editor->OnSave();
        EXPECT_STREQ(StoredRegion("r").transform, c.saved);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RegionEditorTest, NamesWithWhiteSpaceAreRefused) {
    OpenWindow();
    // Control bytes such as 0x02 and 0x1f are refused with the same message as blanks, tabs and
    // line breaks. The caption is empty and nothing is stored.
    for (const char* name : {"a b", " a", "a\tb", "a\rb", "a\nb", "a\vb", "a\fb", "p\x02q", "p\x1f"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        fields.texts[CDataRect::kName] = name;
        editor->OnSave();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Region names cannot contain spaces");
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(map.regions.Count(), 0);
    }
}

TEST_F(RegionEditorTest, NamesLongerThanAStoredNameAreRefusedNotCut) {
    OpenWindow();
    // Thirty-two characters exceed the 31 a stored name holds. The save is refused with focus
    // moved to the name field, rather than the name being cut.
    fields.texts[CDataRect::kName] = std::string(32, 'n');
    editor->OnSave();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Enter no more than 31 characters.");
    EXPECT_EQ(fields.focused, std::vector<int>{CDataRect::kName});
    EXPECT_EQ(map.regions.Count(), 0);

    // 31 characters of two UTF-8 bytes each are 31 stored bytes.
    std::string name;
    // The limit counts characters, not UTF-8 bytes. The 62-byte field text is stored as 31 single
    // bytes of 0xE9.
    for (int i = 0; i < 31; ++i)
        name += "é";
    fields.texts[CDataRect::kName] = name;
    editor->OnSave();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(map.regions.Find(std::string(31, '\xE9').c_str()), 1);
}

TEST_F(RegionEditorTest, SaveOverwritesItsNameOrTakesTheFirstEmptySlot) {
    // Removing slot 2 leaves a gap between "a" in slot 1 and "c" in slot 3.
    AddRegion(MakeRegion("a", 0, 0, 1, 1));
    AddRegion(MakeRegion("b", 0, 0, 1, 1));
    AddRegion(MakeRegion("c", 0, 0, 1, 1));
    map.regions.Remove(2);
    OpenWindow();

    fields.texts[CDataRect::kName] = "d";
    fields.texts[CDataRect::kType] = "Hash2";
    fields.texts[CDataRect::kColor] = "ff00ff";
    fields.texts[CDataRect::kLeft] = "3";
    fields.texts[CDataRect::kTop] = "4";
    fields.texts[CDataRect::kRight] = "13";
    fields.texts[CDataRect::kBottom] = "9";
    fields.texts[CDataRect::kRadius] = "-7";
    fields.checks[CDataRect::kCaution] = 1;
    // The new name "d" fills the gap in slot 2 rather than going after "c", so the list, which
    // runs in slot order, reads a, d, c. A negative radius is stored as typed.
    editor->OnSave();
    ASSERT_EQ(map.regions.Find("d"), 2);
    const RegionRecord& d = StoredRegion("d");
    EXPECT_EQ((Rect{d.left, d.top, d.right, d.bottom}), (Rect{3, 4, 13, 9}));
    EXPECT_EQ(d.color, 0xFF00FFu);
    EXPECT_EQ(d.radius, -7);
    EXPECT_STREQ(d.transform, "H2");
    EXPECT_EQ(d.flags, kRegionCaution);
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"a", "d", "c"}));

    // Saving under an existing name rewrites that slot in place, so the count stays at 3. The
    // other fields still hold d's values here.
    fields.texts[CDataRect::kName] = "a";
    fields.texts[CDataRect::kLeft] = "7";
    editor->OnSave();
    EXPECT_EQ(map.regions.Find("a"), 1);
    EXPECT_EQ(StoredRegion("a").left, 7);
    EXPECT_EQ(map.regions.Count(), 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RegionEditorTest, TitleCountFollowsSaveEraseAndReset) {
    OpenWindow();
    EXPECT_EQ(editor->Title(), "Data Region Editor (0/256 points)");
    fields.texts[CDataRect::kName] = "x";
    fields.texts[CDataRect::kType] = "Image";
    fields.texts[CDataRect::kColor] = "00123456";
    fields.texts[CDataRect::kRight] = "8";
    fields.texts[CDataRect::kBottom] = "6";
    editor->OnSave();
    EXPECT_EQ(editor->Title(), "Data Region Editor (1/256 points)");

    // Erase removes the named region and clears only the name field. The coordinates, type and
    // colour stay as typed.
    editor->OnErase();
    EXPECT_EQ(editor->Title(), "Data Region Editor (0/256 points)");
    EXPECT_EQ(map.regions.Count(), 0);
    EXPECT_TRUE(editor->ListEntries().empty());
    // Only the name goes; the rest stays in the fields.
    EXPECT_EQ(fields.texts[CDataRect::kName], "");
    EXPECT_EQ(fields.texts[CDataRect::kRight], "8");
    EXPECT_EQ(fields.texts[CDataRect::kType], "Image");
    EXPECT_EQ(fields.texts[CDataRect::kColor], "00123456");

    AddRegion(MakeRegion("p", 0, 0, 1, 1));
    AddRegion(MakeRegion("q", 0, 0, 1, 1));
    // With the name field now empty, erase removes nothing. It still refreshes the title, which
    // then counts the two regions added directly to the table.
    editor->OnErase(); // no name: nothing is erased
    EXPECT_EQ(map.regions.Count(), 2);
    EXPECT_EQ(editor->Title(), "Data Region Editor (2/256 points)");
    map.regions.Remove(1);
    // Reset rereads the table, picking up the direct removal of slot 1. It also returns the
    // rectangle to zero and the type to "None".
    editor->Reset();
    EXPECT_EQ(editor->Title(), "Data Region Editor (1/256 points)");
    EXPECT_EQ(editor->ListEntries(), std::vector<std::string>{"q"});
    EXPECT_EQ(editor->GetRect(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(editor->GetValues().type, "None");
}

TEST_F(RegionEditorTest, LoadingAnAbsentNameGivesTheEmptySlot) {
    // The region's flags set both size lock and caution, so loading it must tick both boxes and
    // lock the size.
    AddRegion(MakeRegion("r", 5, 6, 9, 8, "T1", 0xFF00FF, 9, kRegionSizeLock | kRegionCaution));
    OpenWindow();
    fields.texts[CDataRect::kImageName] = "kept";
    editor->SelectRegion("r");
    // v is a reference, so the checks after OnLoad see the values the second load leaves.
    const CDataRect::Values& v = editor->GetValues();
    EXPECT_EQ(v.name, "r");
    EXPECT_EQ(editor->GetRect(), (Rect{5, 6, 9, 8}));
    // The colour comes back as eight lowercase hex digits.
    EXPECT_EQ(v.color, "00ff00ff");
    EXPECT_EQ(v.radius, 9);
    EXPECT_EQ(fields.texts[CDataRect::kType], "Text1");
    EXPECT_EQ(v.caution, 1);
    EXPECT_TRUE(editor->IsSizeLocked());
    EXPECT_EQ(fields.checks[CDataRect::kLock], 1);
    EXPECT_EQ(v.imageName, "kept");

    fields.texts[CDataRect::kName] = "absent";
    // An absent name loads the empty slot: empty name, zero rectangle, colour "00000000", type
    // "None", and no caution or lock. The image name is never touched by a load.
    editor->OnLoad();
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(editor->GetRect(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(v.color, "00000000");
    EXPECT_EQ(v.radius, 0);
    EXPECT_EQ(fields.texts[CDataRect::kType], "None");
    EXPECT_EQ(v.caution, 0);
    EXPECT_FALSE(editor->IsSizeLocked());
    EXPECT_EQ(v.imageName, "kept");
}

TEST_F(RegionEditorTest, ShowingTheWindowFillsTheListInSlotOrder) {
    AddRegion(MakeRegion("zeta", 0, 0, 1, 1));
    AddRegion(MakeRegion("alpha", 0, 0, 1, 1));
    AddRegion(MakeRegion("mid", 0, 0, 1, 1));
    // Removing slot 2 leaves a gap. The list fills in slot order, zeta then mid, not sorted by
    // name.
    map.regions.Remove(2);
    OpenWindow();
    // Hiding the window fills nothing. Showing it fills the list and counts one state change.
    editor->OnShowWindow(false);
    EXPECT_TRUE(editor->ListEntries().empty());
    editor->OnShowWindow(true);
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"zeta", "mid"}));
    EXPECT_EQ(fields.stateChanges, 1);
}

// A pull reads in exchange order (name, type, colour, picture, top, left, bottom, right, ..., distance,
// radius, image name, lock, result, caution, list) and stops at the first failure.
TEST_F(RegionEditorTest, PullStopsAtTheFirstFieldThatFails) {
    // Each case fails a single field. A failure on top stops the pull before the rectangle is
    // taken. A radius outside -999..999 fails after it, so the new rectangle is kept. In both
    // cases the name, read first, is already "new", while radius, image name and caution, read
    // from the radius on, keep their old values. Focus moves to the failing control.
    const struct {
        int control;
        const char* text;
        const char* message;
        bool rectTaken;
    } cases[] = {
        {CDataRect::kTop, "", "Enter an integer.", false},
        {CDataRect::kRadius, "1000", "Enter an integer between -999 and 999.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ui.messages.clear();
        fields.focused.clear();
        // A fresh editor holding the old values is built before the window opens, so the fields
        // start from those values and are then overwritten.
        editor = std::make_unique<CDataRect>(*engine, ui, host);
        Hold({1, 2, 3, 4}, "None");
        editor->EditValues().name = "old";
        editor->EditValues().radius = 5;
        editor->EditValues().imageName = "oldimage";
        OpenWindow();

        fields.texts[CDataRect::kName] = "new";
        fields.texts[CDataRect::kTop] = "20";
        fields.texts[CDataRect::kLeft] = "10";
        fields.texts[CDataRect::kBottom] = "40";
        fields.texts[CDataRect::kRight] = "30";
        fields.texts[CDataRect::kRadius] = "7";
        fields.texts[CDataRect::kImageName] = "newimage";
        fields.checks[CDataRect::kCaution] = 1;
        fields.texts[c.control] = c.text;
        editor->Pull();

        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(fields.focused, std::vector<int>{c.control});
        const CDataRect::Values& v = editor->GetValues();
        EXPECT_EQ(v.name, "new");
        EXPECT_EQ(editor->GetRect(), (c.rectTaken ? Rect{10, 20, 30, 40} : Rect{1, 2, 3, 4}));
        EXPECT_EQ(v.radius, 5);
        EXPECT_EQ(v.imageName, "oldimage");
        EXPECT_EQ(v.caution, 0);
    }
}

// The list hands back the UTF-8 text "ét". It is matched to the stored single-byte "\xE9t", and
// the name field shows it again as UTF-8.
TEST_F(RegionEditorTest, ListClickLoadsTheItemClicked) {
    AddRegion(MakeRegion("other", 1, 1, 2, 2));
    AddRegion(MakeRegion("\xE9t", 3, 4, 13, 14, "I"));
    OpenWindow();
    fields.texts[CDataRect::kList] = "other";
    editor->OnSelChangeList("ét");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(editor->GetValues().name, "\xE9t");
    EXPECT_EQ(fields.texts[CDataRect::kName], "ét");
    EXPECT_EQ(editor->GetRect(), (Rect{3, 4, 13, 14}));
    EXPECT_EQ(fields.texts[CDataRect::kType], "Image");

    // A field that fails its validation ends the pick: nothing is loaded from under the message.
    fields.texts[CDataRect::kTop] = "";
    // The emptied top field makes the pull before the pick fail. One message is shown and the
    // region loaded before stays in place.
    editor->OnSelChangeList("other");
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(editor->GetValues().name, "\xE9t");
    EXPECT_EQ(fields.texts[CDataRect::kName], "ét");
    EXPECT_EQ(editor->GetRect(), (Rect{3, 4, 13, 14}));
}

} // namespace
