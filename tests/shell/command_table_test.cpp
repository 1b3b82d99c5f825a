// The menus, toolbar and shortcuts as built in the main window, checked against the command list.
#include "shell/command_table.h"
#include "shell/main_frame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct MenuEntry {
    std::string path;
    int id; // 0 for a separator
    std::string text;
};

void Walk(QMenu* menu, const std::string& path, std::vector<MenuEntry>& out) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            out.push_back({path, 0, "-"});
        } else if (action->menu() != nullptr) {
            Walk(action->menu(), path + "/" + action->text().toStdString(), out);
        } else if (action->isVisible()) {
            out.push_back({path, action->data().toInt(), action->text().toStdString()});
        }
    }
}

std::vector<MenuEntry> BuiltMenus(CMainFrame& frame) {
    std::vector<MenuEntry> entries;
    for (QAction* top : frame.menuBar()->actions())
        Walk(top->menu(), top->text().toStdString(), entries);
    return entries;
}

TEST(CommandTable, MenusHoldEveryItemInOrder) {
    CommandRouter router;
    CMainFrame frame(router);
    const std::string f = "&File", e = "&Edit", v = "&View", t = "&Tools", r = "&Tools/&Regions",
                      i = "&Tools/&Images", h = "&Help";
    // With no recent files the placeholder shows (it carries no command of its own).
    const std::vector<MenuEntry> expected = {
        {f, 57600, "&New\tCtrl+N"},
        {f, 57601, "&Open...\tCtrl+O"},
        {f, 57603, "&Save\tCtrl+S"},
        {f, 57604, "Save &As..."},
        {f, 0, "-"},
        {f, 0, "Recent File"},
        {f, 0, "-"},
        {f, 32805, "&Export"},
        {f, 57665, "E&xit"},
        {f, 32827, "&Frame Save ..."},
        {e, 57643, "&Undo\tCtrl+Z"},
        {e, 0, "-"},
        {e, 57635, "Cu&t\tCtrl+X"},
        {e, 57634, "&Copy\tCtrl+C"},
        {e, 57637, "&Paste\tCtrl+V"},
        {e, 32783, "&Region Editor ..."},
        {e, 32782, "&Image Editor ..."},
        {e, 32786, "&Font Editor ..."},
        {e, 32804, "Sizes Editor ..."},
        {e, 32803, "&Symbols Editor ..."},
        {e, 32825, "&Points Editor ..."},
        {v, 59392, "&Toolbar"},
        {v, 59393, "&Status Bar"},
        {v, 32771, "&Window List"},
        {v, 32772, "Select Window"},
        {r, 32821, "&Rename ..."},
        {r, 32811, "&Move ..."},
        {r, 32812, "ReSi&ze ..."},
        {r, 32813, "Set &Transform ..."},
        {r, 32814, "&Lock Sizes ..."},
        {r, 32815, "UnLoc&k Sizes ..."},
        {r, 32816, "&Caution ..."},
        {r, 32817, "UnCaution ..."},
        {r, 32809, "Set All Flags to Zero"},
        {r, 32829, "Set C&olor ..."},
        {r, 32830, "Set R&adius ..."},
        {r, 32832, "&Duplicate ..."},
        {i, 32823, "&Import ..."},
        {i, 32820, "&Rename ..."},
        {i, 32824, "Calculate Default Hash"},
        {i, 32834, "Calculate Hash N ..."},
        {t, 32822, "&Import OCRDB 16 ..."},
        {t, 32810, "Count Alpha > 0"},
        {t, 32833, "&BKScraper ..."},
        {h, 57664, "&About scrape..."},
    };
    const std::vector<MenuEntry> built = BuiltMenus(frame);
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(built[n].path, expected[n].path) << n;
        EXPECT_EQ(built[n].id, expected[n].id) << n;
        EXPECT_EQ(built[n].text, expected[n].text) << n;
    }
    // The submenus sit at the head of the Tools menu, Regions before Images.
    QMenu* tools = frame.menuBar()->actions().at(3)->menu();
    EXPECT_EQ(tools->actions().at(0)->text(), QStringLiteral("&Regions"));
    EXPECT_EQ(tools->actions().at(1)->text(), QStringLiteral("&Images"));
}

TEST(CommandTable, ToolbarHasTwentyPositions) {
    CommandRouter router;
    CMainFrame frame(router);
    const std::vector<int> expected = {57600, 57601, 57603, 0,     32778, 32779, 32781, 32791, 32833, 32799,
                                       32804, 32803, 32786, 32783, 32782, 32825, 32777, 32789, 32790, 32828};
    std::vector<int> built;
    for (QAction* action : frame.ToolBar()->actions()) {
        built.push_back(action->isSeparator() ? 0 : action->data().toInt());
        if (action->isSeparator()) continue;
        EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        EXPECT_EQ(action->icon().pixmap(16, 16).size(), QSize(16, 16));
        EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
    }
    EXPECT_EQ(built, expected);
}

TEST(CommandTable, ShortcutsOfTheAcceleratorTable) {
    CommandRouter router;
    CMainFrame frame(router);
    const std::pair<QKeySequence, int> accelerators[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), 57634},
        {QKeySequence(Qt::CTRL | Qt::Key_N), 57600},
        {QKeySequence(Qt::CTRL | Qt::Key_O), 57601},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 57603},
        {QKeySequence(Qt::CTRL | Qt::Key_V), 57637},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), 57643},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), 57635},
        {QKeySequence(Qt::Key_F11), 32794},
        {QKeySequence(Qt::CTRL | Qt::Key_F12), 32780},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), 32784},
        {QKeySequence(Qt::Key_F6), 32781},
        {QKeySequence(Qt::Key_F8), 32796},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), 57634},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), 57637},
        {QKeySequence(Qt::CTRL | Qt::Key_X), 57635},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), 57643},
    };
    int bound = 0;
    for (QAction* action : frame.actions())
        bound += static_cast<int>(action->shortcuts().size());
    EXPECT_EQ(bound, 16);
    for (const auto& [keys, id] : accelerators) {
        std::vector<int> owners;
        for (QAction* action : frame.actions()) {
            if (action->shortcuts().contains(keys)) owners.push_back(action->data().toInt());
        }
        EXPECT_EQ(owners, std::vector<int>{id}) << keys.toString().toStdString();
    }
}

TEST(CommandTable, PromptsSplitIntoStatusAndToolTips) {
    struct Case {
        CommandId id;
        const char* status;
        const char* tip;
    };
    const Case cases[] = {
        {ID_MORVELLANE_DIALOG, "Morvellane Dialog", "Morvellane Dialog"},
        {ID_IMPORT_OCRDB, "Import OCRDB 16bit", "Import OCRDB 16 bit"},
        {ID_FILE_EXPORT, "Export without images", "Export without images"},
        {ID_REGIONS_CLEAR_FLAGS, "Set All Flags to 0", "Set All Flags to 0"},
        {ID_CREATE_CHAIR0, "Create Chair 0", "Create Chair 0"},
        {ID_REGIONS_MOVE, "", ""},
    };
    CommandRouter router;
    CMainFrame frame(router);
    for (const Case& c : cases) {
        const CommandRow* row = FindCommandRow(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(StatusTipOf(*row), c.status);
        EXPECT_EQ(ToolTipOf(*row), c.tip);
        EXPECT_EQ(frame.ActionFor(c.id)->statusTip().toStdString(), c.status);
    }
    // Every command of the program's range in the list has a row, and every id appears once.
    std::vector<int> ids;
    for (const CommandRow& row : CommandTable()) {
        if (row.id != ID_SEPARATOR) ids.push_back(row.id);
    }
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 32771 && id <= 32834; }), 43);
}

} // namespace
