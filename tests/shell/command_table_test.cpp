// The command table's own consistency (ids, keys, toolbar slots, menu labels) and the main window built
// from it: every menu item, toolbar slot and key leads to the row it came from.
#include "shell/command_table.h"
#include "shell/main_frame.h"
#include "tests/support/fake_window_system.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

QKeySequence Key(const std::string& portable) {
    return QKeySequence::fromString(QString::fromLatin1(portable.c_str()), QKeySequence::PortableText);
}

QList<QKeySequence> KeysOf(const CommandRow& row) {
    QList<QKeySequence> keys;
    for (const std::string& key : ShortcutsOf(row))
        keys << Key(key);
    return keys;
}

std::string Name(const CommandRow& row) {
    return std::to_string(row.id) + " " + row.text;
}

TEST(CommandTable, EachIdHasOneRow) {
    for (const CommandRow& row : CommandTable()) {
        if (row.id == ID_SEPARATOR) {
            // A separator is only a line in a menu.
            EXPECT_STRNE(row.menuPath, "");
            EXPECT_EQ(row.toolbarPosition, 0);
            EXPECT_STREQ(row.shortcuts, "");
            continue;
        }
        // A second row of the same id would be found in place of this one.
        EXPECT_EQ(FindCommandRow(row.id), &row) << Name(row);
        EXPECT_STRNE(row.text, "") << row.id;
    }
    EXPECT_EQ(FindCommandRow(ID_SEPARATOR), nullptr);
}

TEST(CommandTable, EveryKeyIsValidAndBelongsToOneCommand) {
    std::map<std::string, CommandId> owners;
    for (const CommandRow& row : CommandTable()) {
        for (const std::string& name : ShortcutsOf(row)) {
            const QKeySequence key = Key(name);
            ASSERT_EQ(key.count(), 1) << Name(row) << ": " << name;
            EXPECT_NE(key[0].key(), Qt::Key_unknown) << Name(row) << ": " << name;
            // Qt fires neither command of an ambiguous key. Spellings of one key compare equal here.
            const auto [owner, added] =
                owners.emplace(key.toString(QKeySequence::PortableText).toStdString(), row.id);
            EXPECT_TRUE(added) << name << " is on " << owner->second << " and " << row.id;
        }
    }
}

TEST(CommandTable, MenuLabelsShowAKeyOfTheirCommand) {
    for (const CommandRow& row : CommandTable()) {
        const std::string text = row.text;
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;
        EXPECT_TRUE(KeysOf(row).contains(Key(text.substr(tab + 1)))) << Name(row);
    }
}

TEST(CommandTable, KeysUsersRelyOn) {
    const std::pair<const char*, CommandId> keys[] = {
        {"F6", ID_SCRAPE_WINDOW}, {"Ctrl+S", ID_FILE_SAVE}, {"Ctrl+Z", ID_EDIT_UNDO},
        {"Ctrl+X", ID_EDIT_CUT},  {"Ctrl+C", ID_EDIT_COPY}, {"Ctrl+V", ID_EDIT_PASTE},
    };
    for (const auto& [key, id] : keys) {
        const CommandRow* row = FindCommandRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(KeysOf(*row).contains(Key(key))) << key;
    }
}

TEST(CommandTable, ToolbarSlotsHoldOneCommandWithItsImage) {
    std::map<int, CommandId> slots;
    for (const CommandRow& row : CommandTable()) {
        EXPECT_GE(row.toolbarPosition, 0) << Name(row);
        EXPECT_LE(row.toolbarPosition, kToolbarPositions) << Name(row);
        // Only toolbar buttons have images, and every button has one and a tool tip.
        EXPECT_EQ(row.icon != nullptr, row.toolbarPosition != 0) << Name(row);
        if (row.toolbarPosition == 0) continue;
        EXPECT_FALSE(ToolTipOf(row).empty()) << Name(row);
        const auto [owner, added] = slots.emplace(row.toolbarPosition, row.id);
        EXPECT_TRUE(added) << "slot " << row.toolbarPosition << " holds " << owner->second << " and "
                           << row.id;
    }
}

TEST(CommandTable, PromptSplitsIntoStatusAndToolTip) {
    const struct {
        const char* prompt;
        const char* status;
        const char* tip;
    } cases[] = {
        {"Save the active document\nSave", "Save the active document", "Save"},
        {"Status only", "Status only", ""},
        {"\nTip only", "", "Tip only"},
        {"First\nSecond\nThird", "First", "Second\nThird"},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        const CommandRow row{ID_FILE_SAVE, "", "x", "", 0, c.prompt, nullptr, false};
        EXPECT_EQ(StatusTipOf(row), c.status) << (c.prompt ? c.prompt : "null");
        EXPECT_EQ(ToolTipOf(row), c.tip) << (c.prompt ? c.prompt : "null");
    }
}

TEST(CommandTable, ShortcutListsSplitAtSemicolons) {
    const struct {
        const char* shortcuts;
        std::vector<std::string> keys;
    } cases[] = {
        {"", {}},
        {nullptr, {}},
        {"F6", {"F6"}},
        {"Ctrl+C;Ctrl+Ins", {"Ctrl+C", "Ctrl+Ins"}},
        {";F8;;Ctrl+Shift+F12;", {"F8", "Ctrl+Shift+F12"}},
    };
    for (const auto& c : cases) {
        const CommandRow row{ID_FILE_SAVE, "", "x", c.shortcuts, 0, nullptr, nullptr, false};
        EXPECT_EQ(ShortcutsOf(row), c.keys) << (c.shortcuts ? c.shortcuts : "null");
    }
}

// --- The window built from the table --------------------------------------------------------------------

class BuiltFromTable : public ::testing::Test {
protected:
    CommandRouter router;
    FakeWindowSystem windows;
    CMainFrame frame{router, windows};
};

void Walk(QMenu* menu, const std::string& path, std::map<int, std::vector<std::string>>& pathsById) {
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            Walk(action->menu(), path + "/" + action->text().toStdString(), pathsById);
        else if (!action->isSeparator())
            pathsById[action->data().toInt()].push_back(path);
    }
}

TEST_F(BuiltFromTable, EveryMenuItemIsItsRowsCommandInItsRowsMenu) {
    std::map<int, std::vector<std::string>> pathsById;
    for (QAction* top : frame.menuBar()->actions())
        Walk(top->menu(), top->text().toStdString(), pathsById);

    // The recent-file placeholder carries no command; the recent files themselves have no rows of their
    // own past the first.
    pathsById.erase(0);
    for (int i = 1; i < kRecentFileCount; ++i)
        pathsById.erase(ID_FILE_MRU_FILE1 + i);
    for (const auto& [id, paths] : pathsById) {
        const CommandRow* row = FindCommandRow(static_cast<CommandId>(id));
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(paths, std::vector<std::string>{row->menuPath}) << Name(*row);
    }
    for (const CommandRow& row : CommandTable()) {
        if (row.id == ID_SEPARATOR || row.menuPath[0] == '\0') continue;
        EXPECT_EQ(pathsById.count(row.id), 1u) << Name(row);
    }

    // The submenus sit at the head of the Tools menu, Regions before Images.
    QMenu* tools = nullptr;
    for (QAction* top : frame.menuBar()->actions()) {
        if (top->text() == QStringLiteral("&Tools")) tools = top->menu();
    }
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->actions().at(0)->text(), QStringLiteral("&Regions"));
    EXPECT_EQ(tools->actions().at(1)->text(), QStringLiteral("&Images"));
}

// The letter that Alt (on the menu bar) or a bare key (in an open menu) presses; 0 for none.
int LetterOf(const QAction* action) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    return mnemonic.isEmpty() ? 0 : static_cast<int>(mnemonic[0].key());
}

// Within a menu a letter that two entries share only moves between them and opens neither.
void ExpectLettersUnique(const QList<QAction*>& entries, const std::string& where) {
    std::map<int, QString> owners;
    for (const QAction* entry : entries) {
        const int letter = LetterOf(entry);
        if (letter == 0) continue;
        const auto [owner, added] = owners.emplace(letter, entry->text());
        EXPECT_TRUE(added) << where << ": " << owner->second.toStdString() << " and "
                           << entry->text().toStdString() << " share a letter";
        if (entry->menu() != nullptr)
            ExpectLettersUnique(entry->menu()->actions(), where + "/" + entry->text().toStdString());
    }
}

TEST_F(BuiltFromTable, EveryMenuEntryHasALetterOfItsOwnAndEveryEditorHasOne) {
    ExpectLettersUnique(frame.menuBar()->actions(), "menu bar");
    for (const CommandId id : {ID_REGION_EDITOR, ID_IMAGE_EDITOR, ID_FONT_EDITOR, ID_SIZES_EDITOR,
                               ID_SYMBOLS_EDITOR, ID_POINTS_EDITOR, ID_BKSCRAPER}) {
        EXPECT_NE(LetterOf(frame.ActionFor(id)), 0) << frame.ActionFor(id)->text().toStdString();
    }
}

TEST_F(BuiltFromTable, EachToolbarSlotShowsItsRowOrASeparator) {
    const QList<QAction*> built = frame.ToolBar()->actions();
    ASSERT_EQ(built.size(), kToolbarPositions);
    std::map<int, const CommandRow*> rowAt;
    for (const CommandRow& row : CommandTable()) {
        if (row.toolbarPosition != 0) rowAt[row.toolbarPosition] = &row;
    }
    for (int position = 1; position <= kToolbarPositions; ++position) {
        QAction* action = built[position - 1];
        const auto found = rowAt.find(position);
        if (found == rowAt.end()) {
            EXPECT_TRUE(action->isSeparator()) << position;
            continue;
        }
        const CommandRow& row = *found->second;
        EXPECT_EQ(action, frame.ActionFor(row.id)) << position;
        // The image is read from the resources: a wrong path shows an empty button.
        const QPixmap image(QString::fromLatin1(row.icon));
        EXPECT_EQ(image.size(), QSize(16, 16)) << Name(row);
    }
}

TEST_F(BuiltFromTable, EveryActionCarriesItsRowsTextKeysTipsAndCheckMark) {
    int keysInTable = 0;
    for (const CommandRow& row : CommandTable()) {
        if (row.id == ID_SEPARATOR) continue;
        QAction* action = frame.ActionFor(row.id);
        ASSERT_NE(action, nullptr) << Name(row);
        EXPECT_EQ(action->data().toInt(), row.id);
        EXPECT_EQ(action->text().toStdString(), row.text);
        EXPECT_EQ(action->shortcuts(), KeysOf(row)) << Name(row);
        EXPECT_EQ(action->statusTip().toStdString(), StatusTipOf(row)) << Name(row);
        // Without a tip of its own Qt shows the text.
        if (!ToolTipOf(row).empty()) {
            EXPECT_EQ(action->toolTip().toStdString(), ToolTipOf(row)) << Name(row);
        }
        EXPECT_EQ(action->isCheckable(), row.checkable) << Name(row);
        keysInTable += static_cast<int>(ShortcutsOf(row).size());
    }
    // No action outside the table holds a key.
    int keysBound = 0;
    for (QAction* action : frame.actions())
        keysBound += static_cast<int>(action->shortcuts().size());
    EXPECT_EQ(keysBound, keysInTable);
}

} // namespace
