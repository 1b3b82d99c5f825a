// The size editor: storing by name, loading, sorting and its list, against an engine on the heap, a
// window's fields and a scripted UI.
#include "editing/c_data_size.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The record starts zeroed, and the name is copied through SafeStrCopy bounded by kNameWidth.
SizeRecord MakeSize(const char* name, std::int32_t width, std::int32_t height) {
    SizeRecord size{};
    SafeStrCopy(size.name, name, kNameWidth);
    size.width = width;
    size.height = height;
    return size;
}

// The editor with its window open; the engine holds a 9 MB table map, so it lives on the heap.
struct SizeRig {
    // Members initialise in declaration order. The engine must come before the sizes reference,
    // and engine, ui and host must all come before the editor, which is constructed from them.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    SizeTable& sizes = engine->tableMap.sizes;
    FakeUiServices ui;
    FakeDialogFields fields;
    FakeEditorHost host;
    CDataSize editor{*engine, ui, host};

    // A zero slot from Add means nothing was stored, and it fails the test with the name shown.
    void Add(const char* name, std::int32_t width, std::int32_t height) {
        ASSERT_NE(sizes.Add(MakeSize(name, width, height)), 0) << name;
    }
    // The fields are attached before OnInitDialog so the init can fill them and the list.
    void OpenWindow() {
        editor.SetFields(&fields);
        editor.OnInitDialog();
    }
    void Type(const std::string& name, const std::string& x, const std::string& y) {
        fields.texts[CDataSize::kName] = name;
        fields.texts[CDataSize::kX] = x;
        fields.texts[CDataSize::kY] = y;
    }
};

struct SaveCase {
    const char* what;
    bool fullTable;
    std::string name, x, y;
    const char* message; // empty: none
    int slot;            // where the name is stored afterwards; 0 when nothing may change
    Names list;
};

// "alpha" and "beta" are listed when the window opens; "gamma" is added behind the editor's back, so a
// refilled list shows it and a list left alone does not.
TEST(SizeEditor, Save) {
    // OpenWindow lists alpha and beta. gamma is then added directly, in slot 3. A new name lands
    // in slot 4 and refills the list, so gamma appears. Overwriting beta in slot 2 leaves the list
    // untouched. An empty name or a failed field changes no byte of the table.
    const Names unchanged = {"alpha", "beta"};
    const SaveCase cases[] = {
        {"a new name takes the first free slot and is listed",
         false,
         "delta",
         "5",
         "6",
         "",
         4,
         {"alpha", "beta", "gamma", "delta"}},
        {"an existing name keeps its slot; the list stays", false, "beta", "7", "8", "", 2, unchanged},
        {"a name of 31 characters is kept whole",
         false,
         std::string(31, 'n'),
         "5",
         "6",
         "",
         4,
         {"alpha", "beta", "gamma", std::string(31, 'n')}},
        {"a longer name is refused, not cut", false, std::string(32, 'n'), "7", "8",
         "Enter no more than 31 characters.", 0, unchanged},
        {"the empty name stores nothing", false, "", "7", "8", "", 0, unchanged},
        {"a blank", false, "two words", "7", "8", "Size names cannot contain spaces.", 0, unchanged},
        {"a line break", false, "two\r\nlines", "7", "8", "Size names cannot contain spaces.", 0, unchanged},
        {"a tab", false, "tab\tbed", "7", "8", "Size names cannot contain spaces.", 0, unchanged},
        {"a full table", true, "delta", "5", "6", "The size table is full.", 0, unchanged},
        {"an empty x stops the handler", false, "beta", "", "8", "Enter an integer.", 0, unchanged},
        {"an empty y stops the handler", false, "delta", "5", "", "Enter an integer.", 0, unchanged},
        {"a number beyond the field is told its limits", false, "delta", "99999999999", "6",
         "Enter an integer between -2147483648 and 2147483647.", 0, unchanged},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        SizeRig rig;
        rig.Add("alpha", 1, 2);
        rig.Add("beta", 3, 4);
        rig.OpenWindow();
        rig.Add("gamma", 9, 9);
        // For the full-table case, fillers are added until kTableSlots - 1 regions exist, leaving
        // no free slot.
        if (c.fullTable) {
            for (int i = rig.sizes.Count(); i < kTableSlots - 1; ++i)
                rig.Add(("filler" + std::to_string(i)).c_str(), 0, 0);
        }
        // The table is copied by value so the memcmp below can prove that not one byte changed
        // when nothing was stored.
        const SizeTable before = rig.sizes;
        rig.Type(c.name, c.x, c.y);

        rig.editor.OnSave();

        // An empty message string in a case means no message box may be shown at all.
        EXPECT_EQ(rig.ui.MessageTexts(), (*c.message != 0 ? Names{c.message} : Names{}));
        if (c.slot > 0) {
            EXPECT_EQ(rig.sizes.Find(c.name.c_str()), c.slot);
            const SizeRecord& stored = rig.sizes.Slot(c.slot);
            EXPECT_EQ(stored.width, std::stoi(c.x));
            EXPECT_EQ(stored.height, std::stoi(c.y));
            // The count grows by one only when the slot was free before the save, as it is for a
            // new name.
            EXPECT_EQ(rig.sizes.Count(), before.Count() + (before.IsUsed(c.slot) ? 0 : 1));
        } else {
            EXPECT_EQ(std::memcmp(&before, &rig.sizes, sizeof before), 0);
        }
        EXPECT_EQ(rig.editor.ListEntries(), c.list);
        // Whatever happened, the fields still show what was typed.
        EXPECT_EQ(rig.fields.texts[CDataSize::kName], c.name);
        EXPECT_EQ(rig.fields.texts[CDataSize::kX], c.x);
        EXPECT_EQ(rig.fields.texts[CDataSize::kY], c.y);
    }
}

// A stored name fills X and Y. The typed UTF-8 "café" matches the stored single-byte "caf\xE9". An
// absent or empty name leaves the typed 1 and 2, and shows no message.
TEST(SizeEditor, LoadTakesTheNamedSizeAndLeavesTheFieldsForAnyOtherName) {
    SizeRig rig;
    rig.Add("clientsize", 640, 480);
    rig.Add("caf\xE9", 12, 34);
    rig.OpenWindow();
    const struct {
        const char* name;
        const char* x;
        const char* y;
    } cases[] = {{"clientsize", "640", "480"}, {"café", "12", "34"}, {"absent", "1", "2"}, {"", "1", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Type(c.name, "1", "2");
        rig.editor.OnLoad();
        EXPECT_EQ(rig.fields.texts[CDataSize::kName], c.name);
        EXPECT_EQ(rig.fields.texts[CDataSize::kX], c.x);
        EXPECT_EQ(rig.fields.texts[CDataSize::kY], c.y);
    }
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(SizeEditor, ASelectionLoadsTheItemPicked) {
    SizeRig rig;
    rig.Add("clientsizemin", 100, 200);
    rig.Add("caf\xE9", 12, 34);
    rig.OpenWindow();
    rig.Type("typed", "1", "2");
    // The picked list text overrides the typed name. The value holds the stored bytes, while the
    // field shows UTF-8.
    rig.editor.OnSelChangeList("café");
    EXPECT_EQ(rig.editor.GetValues().name, "caf\xE9");
    EXPECT_EQ(rig.fields.texts[CDataSize::kName], "café");
    EXPECT_EQ(rig.fields.texts[CDataSize::kX], "12");
    EXPECT_EQ(rig.fields.texts[CDataSize::kY], "34");
}

TEST(SizeEditor, SortOrdersTheListByDescendingNameAndASecondSortKeepsIt) {
    SizeRig rig;
    rig.Add("b", 2, 2);
    rig.Add("c", 3, 3);
    rig.Add("a", 1, 1);
    rig.OpenWindow();
    rig.Type("typed", "7", "8");
    const Names sorted = {"c", "b", "a"};

    // The sort orders the table by descending name and refills the list. Each record moves with
    // its name, so "a" keeps width 1. A second sort leaves the table bytes identical, and the
    // typed name field is untouched.
    rig.editor.OnSort();
    EXPECT_EQ(rig.editor.ListEntries(), sorted);
    EXPECT_TRUE(rig.sizes.IsSorted());
    const SizeTable once = rig.sizes;
    rig.editor.OnSort();
    EXPECT_EQ(rig.editor.ListEntries(), sorted);
    EXPECT_EQ(std::memcmp(&once, &rig.sizes, sizeof once), 0);
    EXPECT_EQ(rig.sizes.SizeOf("a").width, 1);
    EXPECT_EQ(rig.fields.texts[CDataSize::kName], "typed");
}

TEST(SizeEditor, BeingShownFillsTheListAgainAndBeingHiddenDoesNot) {
    SizeRig rig;
    rig.Add("zeta", 0, 0);
    rig.OpenWindow();
    // alpha is added after the window opened. Only showing the window refills the list and counts
    // one state change.
    rig.Add("alpha", 0, 0);
    rig.editor.OnShowWindow(false);
    EXPECT_EQ(rig.editor.ListEntries(), Names{"zeta"});
    const int changes = rig.fields.stateChanges;
    rig.editor.OnShowWindow(true);
    EXPECT_EQ(rig.editor.ListEntries(), (Names{"zeta", "alpha"}));
    EXPECT_EQ(rig.fields.stateChanges, changes + 1);
}

TEST(SizeEditor, WithoutAWindowTheHandlersWorkOnTheState) {
    SizeRig rig;
    // Values are given as width, height, name. With no fields to read, save stores these directly,
    // and opening the window afterwards shows them.
    rig.editor.EditValues() = {800, 600, "clientsize"};
    rig.editor.OnSave();
    EXPECT_EQ(rig.sizes.SizeOf("clientsize").width, 800);
    EXPECT_EQ(rig.editor.ListEntries(), Names{"clientsize"});

    rig.OpenWindow();
    EXPECT_EQ(rig.fields.texts[CDataSize::kName], "clientsize");
    EXPECT_EQ(rig.fields.texts[CDataSize::kX], "800");
    EXPECT_EQ(rig.fields.texts[CDataSize::kY], "600");
}

// OnButton routes save, sort and load by control id and returns false for any other id, such as
// the name field. The load restores the saved 1 over the typed 5.
TEST(SizeEditor, ButtonsByControlId) {
    SizeRig rig;
    rig.OpenWindow();
    rig.Type("s", "1", "2");
    EXPECT_TRUE(rig.editor.OnButton(CDataSize::kSave));
    EXPECT_EQ(rig.sizes.Count(), 1);
    EXPECT_TRUE(rig.editor.OnButton(CDataSize::kSort));
    EXPECT_TRUE(rig.sizes.IsSorted());
    rig.Type("s", "5", "5");
    EXPECT_TRUE(rig.editor.OnButton(CDataSize::kLoad));
    EXPECT_EQ(rig.fields.texts[CDataSize::kX], "1");
    EXPECT_FALSE(rig.editor.OnButton(CDataSize::kName));
}

} // namespace
