// The symbol editor: storing by name, loading, erasing, walking through the sorted symbols, the title's
// count and the pixel mask, against an engine on the heap, a window's fields and a scripted UI.
#include "editing/c_data_string.h"

#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Expected title once a handler has run: CountTitle(2) gives "Data Symbol Editor (2/256 symbols)",
// and the 256 is fixed text whatever the count.
std::string CountTitle(int count) {
    return "Data Symbol Editor (" + std::to_string(count) + "/256 symbols)";
}

// The editor with its window open; the engine holds a 9 MB table map, so it lives on the heap.
struct SymbolRig {
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    // Binds into the engine's table map, so engine must be declared, and therefore built, before
    // it.
    SymbolTable& symbols = engine->tableMap.symbols;
    FakeUiServices ui;
    FakeDialogFields fields;
    FakeEditorHost host;
    // Declared last so that the engine, ui and host it is given already exist when it is
    // constructed.
    CDataString editor{*engine, ui, host};

    // A refused symbol, which Add signals by returning 0, fails the test with the symbol's name in
    // the message.
    void Add(const std::string& name, const std::string& text) {
        ASSERT_NE(symbols.Add(MakeSymbol(name.c_str(), text.c_str())), 0) << name;
    }
    // The fields are attached first so that OnInitDialog has a window to write the editor's state
    // into.
    void OpenWindow() {
        editor.SetFields(&fields);
        editor.OnInitDialog();
    }
    // Stands in for typing: both fields change while no handler runs, so the editor sees the texts
    // only when a handler pulls them.
    void Type(const std::string& name, const std::string& text) {
        fields.texts[CDataString::kName] = name;
        fields.texts[CDataString::kText] = text;
    }
    std::string Name() { return fields.texts[CDataString::kName]; }
    std::string Text() { return fields.texts[CDataString::kText]; }
};

// One save scenario: stored says whether the typed name must then hold the typed text, and
// pullFails marks the length failures caught while the fields are read, before the handler does
// any work.
struct SaveCase {
    const char* what;
    bool fullTable;
    std::string name, text;
    const char* message; // empty: none
    bool stored;
    bool pullFails;
};

TEST(SymbolEditor, Save) {
    constexpr const char* kLeadingBlank =
        "Symbol texts cannot start with a space: a table map cannot keep the blanks at the start of a text.";
    const SaveCase cases[] = {
        {"a new name", false, "gamma", "g", "", true, false},
        {"an existing name", false, "beta", "B2", "", true, false},
        {"a Latin-1 name and text", false, "café", "crème", "", true, false},
        {"the empty name stores nothing", false, "", "x", "", false, false},
        {"a blank in the name", false, "two words", "x", "Symbol names cannot contain spaces.", false, false},
        {"a tab in the name", false, "tab\tbed", "x", "Symbol names cannot contain spaces.", false, false},
        {"a line break in the text", false, "gamma", "one\r\ntwo",
         "Symbol texts cannot contain control characters.", false, false},
        {"a text that starts with a blank", false, "title", "   Oak Room", kLeadingBlank, false, false},
        {"a text of blanks only", false, "title", "   ", kLeadingBlank, false, false},
        {"blanks inside and after the text", false, "title", "Oak  Room  ", "", true, false},
        {"a full table", true, "gamma", "g", "The symbol table is full.", false, false},
        {"a name too long", false, std::string(32, 'n'), "x", "Enter no more than 31 characters.", false,
         true},
        {"a text too long", false, "fresh", std::string(256, 't'), "Enter no more than 255 characters.",
         false, true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        SymbolRig rig;
        rig.Add("beta", "b");
        rig.Add("alpha", "a");
        if (c.fullTable) {
            // Counting on from the two symbols already present, this leaves kTableSlots - 1
            // entries, the count at which a save must report a full table.
            for (int i = rig.symbols.Count(); i < kTableSlots - 1; ++i)
                rig.Add("filler" + std::to_string(i), "");
        }
        rig.symbols.Sort(); // so that the handler's own sort moves nothing
        // Compared byte for byte below, so a refused save must leave even the unused slots as they
        // were.
        const auto before = std::make_unique<SymbolTable>(rig.symbols);
        rig.OpenWindow();
        rig.Type(c.name, c.text);

        rig.editor.OnSave();

        EXPECT_EQ(rig.ui.MessageTexts(), (*c.message != 0 ? Names{c.message} : Names{}));
        if (c.stored) {
            // The table holds Latin-1 bytes and the fields hold UTF-8, so the key and the expected
            // text are converted before comparing; "café" becomes four bytes ending in 0xE9.
            const std::string key = Utf8ToLatin1(c.name);
            EXPECT_EQ(rig.symbols.TextOf(key.c_str()), Utf8ToLatin1(c.text));
            // Storing beta again keeps the count at 2, because Find gives beta a slot above 0;
            // storing gamma raises the count to 3.
            EXPECT_EQ(rig.symbols.Count(), before->Count() + (before->Find(key.c_str()) > 0 ? 0 : 1));
            EXPECT_TRUE(rig.symbols.IsSorted());
        } else {
            EXPECT_EQ(std::memcmp(before.get(), &rig.symbols, sizeof *before), 0);
        }
        // Any save that got past reading the fields counts the symbols in the title, whether it
        // stored or refused; only the two too-long cases keep the bare title.
        EXPECT_EQ(rig.editor.Title(),
                  c.pullFails ? std::string("Data Symbol Editor") : CountTitle(rig.symbols.Count()));
        // Even a refused save leaves the typed input in the fields for the person to correct.
        EXPECT_EQ(rig.Name(), c.name);
        EXPECT_EQ(rig.Text(), c.text);
    }
}

TEST(SymbolEditor, AnEmptyOrAbsentNameLoadsAndErasesNothing) {
    for (const char* name : {"", "absent"}) {
        SCOPED_TRACE(name);
        SymbolRig rig;
        rig.Add("site", "Pelma");
        rig.symbols.Sort();
        const auto before = std::make_unique<SymbolTable>(rig.symbols);
        rig.OpenWindow();

        rig.Type(name, "keep");
        rig.editor.OnLoad();
        EXPECT_EQ(rig.Name(), name);
        EXPECT_EQ(rig.Text(), "keep");
        rig.editor.OnErase();
        EXPECT_EQ(std::memcmp(before.get(), &rig.symbols, sizeof *before), 0);
        EXPECT_EQ(rig.Text(), "keep");
        // The title is counted although nothing was found, because a handler ran.
        EXPECT_EQ(rig.editor.Title(), CountTitle(1));
    }
}

TEST(SymbolEditor, LoadTakesTheNamedSymbolAndSortsTheTable) {
    SymbolRig rig;
    rig.Add("h0type", "hash");
    rig.Add("t1type", "3");
    rig.OpenWindow();
    rig.Type("t1type", "typed");
    rig.editor.OnLoad();
    EXPECT_EQ(rig.Text(), "3");
    EXPECT_TRUE(rig.symbols.IsSorted());
    // h0type was added first, yet after the load's sort t1type holds slot 1; the loaded text "3"
    // has replaced the typed one.
    EXPECT_EQ(rig.symbols.Find("t1type"), 1);
}

struct NextCase {
    const char* what;
    Names symbols; // each one's text is its name followed by "!"
    std::string start;
    Names shown; // the name after each Next
};

TEST(SymbolEditor, NextWalksDownTheNamesThenBackToTheGreatest) {
    const NextCase cases[] = {
        {"no symbols empty both fields", {}, "stale", {""}},
        {"one symbol is shown every time", {"only"}, "", {"only", "only"}},
        {"three symbols, from the empty name", {"b", "c", "a"}, "", {"c", "b", "a", "c"}},
        {"from a name no symbol has", {"b", "c", "a"}, "bb", {"c", "b"}},
    };
    // From the empty name, b, c and a are shown as c, b, a and then c again; from bb, which no
    // symbol has, the walk starts at c; with no symbols both fields are emptied.
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.what);
        SymbolRig rig;
        for (const std::string& name : c.symbols)
            rig.Add(name, name + "!");
        rig.OpenWindow();
        rig.Type(c.start, "stale text");
        for (const std::string& expected : c.shown) {
            rig.editor.OnNext();
            EXPECT_EQ(rig.Name(), expected);
            // An empty name must come with an empty text, not with the stale text that was typed.
            EXPECT_EQ(rig.Text(), expected.empty() ? "" : expected + "!");
        }
        EXPECT_EQ(rig.editor.Title(), CountTitle(static_cast<int>(c.symbols.size())));
    }
}

TEST(SymbolEditor, SavingThePixelMaskAppliesItAndErasingLeavesIt) {
    SymbolRig rig;
    rig.OpenWindow();
    ASSERT_EQ(rig.engine->GetPixelMask(), 0xFFFFFFFFu);
    rig.Type("pixelmask", "00ff00ff");
    rig.editor.OnSave();
    EXPECT_EQ(rig.engine->GetPixelMask(), 0x00FF00FFu);

    // Any Save applies the stored mask again.
    rig.engine->SetPixelMask(0x12345678u);
    // This unrelated save applies the stored pixelmask again, overwriting the 0x12345678 set on
    // the engine directly.
    rig.Type("site", "Pelma");
    rig.editor.OnSave();
    EXPECT_EQ(rig.engine->GetPixelMask(), 0x00FF00FFu);

    // Erasing pixelmask leaves the engine's mask as it was, and the fields keep the text that was
    // typed.
    for (const char* name : {"site", "pixelmask"}) {
        rig.Type(name, "shown");
        rig.editor.OnErase();
        EXPECT_EQ(rig.Name(), name);
        EXPECT_EQ(rig.Text(), "shown");
    }
    EXPECT_EQ(rig.symbols.Count(), 0);
    EXPECT_EQ(rig.engine->GetPixelMask(), 0x00FF00FFu);
    EXPECT_EQ(rig.editor.Title(), CountTitle(0));
}

TEST(SymbolEditor, TheTitleCountsOnlyOnceAHandlerHasRun) {
    SymbolRig rig;
    rig.Add("site", "Pelma");
    rig.OpenWindow();
    EXPECT_EQ(rig.editor.Title(), "Data Symbol Editor");
    rig.Add("windowtext", "x"); // behind the editor's back: counted at the next handler
    EXPECT_EQ(rig.editor.Title(), "Data Symbol Editor");
    // The load changes the window's state exactly once.
    const int changes = rig.fields.stateChanges;
    rig.editor.OnLoad();
    EXPECT_EQ(rig.editor.Title(), CountTitle(2));
    EXPECT_EQ(rig.fields.stateChanges, changes + 1);
}

TEST(SymbolEditor, WithoutAWindowTheHandlersWorkOnTheState) {
    SymbolRig rig;
    rig.Add("site", "Pelma");
    // No fields are attached, yet Next still walks the table and fills the editor's values.
    rig.editor.OnNext();
    EXPECT_EQ(rig.editor.GetValues().text, "Pelma");
    rig.OpenWindow();
    EXPECT_EQ(rig.Name(), "site");
    EXPECT_EQ(rig.Text(), "Pelma");
    EXPECT_EQ(rig.editor.Title(), CountTitle(1));
}

TEST(SymbolEditor, ButtonsByControlId) {
    SymbolRig rig;
    rig.OpenWindow();
    rig.Type("s", "1");
    EXPECT_TRUE(rig.editor.OnButton(CDataString::kSave));
    EXPECT_EQ(rig.symbols.Count(), 1);
    rig.Type("", "");
    EXPECT_TRUE(rig.editor.OnButton(CDataString::kNext));
    EXPECT_EQ(rig.Name(), "s");
    rig.Type("s", "");
    EXPECT_TRUE(rig.editor.OnButton(CDataString::kLoad));
    EXPECT_EQ(rig.Text(), "1");
    EXPECT_TRUE(rig.editor.OnButton(CDataString::kErase));
    EXPECT_EQ(rig.symbols.Count(), 0);
    // kText is a field, not a button, so OnButton declines it.
    EXPECT_FALSE(rig.editor.OnButton(CDataString::kText));
}

} // namespace
