// The registry of modeless editors behind the view's commands: the windows are made once, in the rows'
// order, on the first tick or Ctrl+Shift+F12; a failure is reported once, by the row's name; show commands,
// check marks and F8 follow the rows.
#include "shell/modeless_editors.h"

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_view.h"
#include "shell/update_rules.h"
#include "tests/shell/view_test_support.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_window_system.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Nine rows as the editor has them; the size editor's window cannot be made.
const std::vector<std::pair<CommandId, const char*>> kRows = {
    {ID_REGION_EDITOR, "Data Region"},  {ID_FONT_EDITOR, "Data Font"},
    {ID_IMAGE_EDITOR, "Data Image"},    {ID_MORVELLANE_DIALOG, "Morvellane"},
    {ID_BRUSKAVEL_DIALOG, "Bruskavel"}, {ID_BKSCRAPER, "Bruskavel Scraper"},
    {ID_SYMBOLS_EDITOR, "Data Symbol"}, {ID_SIZES_EDITOR, "Data Size"},
    {ID_POINTS_EDITOR, "Data Point"},
};
// The rows with a reset.
const std::vector<CommandId> kResettable = {ID_REGION_EDITOR, ID_FONT_EDITOR, ID_IMAGE_EDITOR};

// The fixture builds the engine, record editor, frame and view in dependency order, then a
// registry with one row per kRows entry. Each row's factory appends its id to made before
// returning, so made shows which windows were asked for and in what order.
class Editors : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<pelmariter>(windows);
        rect = std::make_unique<CDataRect>(*engine, ui, host);
        frame = std::make_unique<CMainFrame>(router, windows);
        view = new CPelmariteView(*engine, *rect, host);
        view->SetMainFrame(frame.get());
        frame->SetViewWidget(view);
        // Commands sent through the frame reach the view's map, where RegisterCommands adds the
        // editors' handlers.
        router.SetTarget(CommandRouter::kView, &view->Commands());
        editors = std::make_unique<ModelessEditors>(ui);
        editors->SetParent(frame.get());
        // Every show or hide of an editor window reruns the frame's update pass, which is how a
        // check mark drops as soon as its window hides.
        editors->SetVisibilityChanged([this] { frame->UpdateCommandStates(); });
        for (const auto& [show, name] : kRows) {
            ModelessEditors::Reset reset;
            // Only the three ids in kResettable get a reset; every other row passes an empty
            // Reset.
            if (std::count(kResettable.begin(), kResettable.end(), show) != 0)
                reset = [this, show = show] { resets.push_back(show); };
            editors->Add({show, name,
                          [this, show = show](QWidget* parent) -> QDialog* {
                              made.push_back(show);
                              // The size editor's factory returns null; this is the failure the
                              // tests expect to see reported once.
                              if (show == ID_SIZES_EDITOR) return nullptr;
                              return new QDialog(parent);
                          },
                          reset});
        }
        // Called after all rows are added, so the view's map gains a handler for each row's show
        // command.
        editors->RegisterCommands(view->Commands());
        // An initial pass, so the actions start out matching the rows.
        frame->UpdateCommandStates();
    }
    // The registry is destroyed first, then the frame together with the view and the editor
    // windows it parents; the remaining members go afterwards in reverse declaration order.
    void TearDown() override {
        editors.reset();
        frame.reset();
    }

    FakeWindowSystem windows;
    RecordingUi ui;
    FakeEditorHost host;
    std::unique_ptr<pelmariter> engine;
    std::unique_ptr<CDataRect> rect;
    CommandRouter router;
    std::unique_ptr<CMainFrame> frame;
    CPelmariteView* view = nullptr; // the frame owns it
    std::unique_ptr<ModelessEditors> editors;
    // Row ids in the order their factories ran.
    std::vector<CommandId> made;
    // Row ids in the order their resets ran.
    std::vector<CommandId> resets;
};

} // namespace

TEST_F(Editors, WindowsAreMadeOnceInOrderAndAFailureIsReportedOnce) {
    frame->SendCommand(ID_REGION_EDITOR); // before the windows exist: nothing
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());

    // The first create call makes every window in row order, the failing one included.
    frame->SendCommand(ID_CREATE_DIALOGS);
    std::vector<CommandId> order;
    for (const auto& row : kRows)
        order.push_back(row.first);
    EXPECT_EQ(made, order);
    // ShowCommands lists the rows in the order they were added.
    EXPECT_EQ(editors->ShowCommands(), order);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message is the row's display name followed by " Dialog".
    EXPECT_EQ(ui.messages[0].text, "Error creating Data Size Dialog");
    EXPECT_EQ(ui.messages[0].caption, ""); // the application's title, "Pelmarite"

    // Later ticks change nothing, the failed window included.
    for (int i = 0; i < 3; ++i)
        frame->SendCommand(ID_CREATE_DIALOGS);
    // made stays at nine, so the failed row is not tried again.
    EXPECT_EQ(made.size(), order.size());
    EXPECT_EQ(ui.messages.size(), 1u);

    for (const auto& [show, name] : kRows) {
        EXPECT_STREQ(editors->DisplayName(show), name);
        QDialog* window = editors->Window(show);
        if (show == ID_SIZES_EDITOR) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->isVisible()) << name;
        // Each window is parented to the widget given to SetParent, and it starts hidden.
        EXPECT_EQ(window->parentWidget(), frame.get()) << name;
    }
}

TEST_F(Editors, ShowCommandsShowAndCheckMarksFollow) {
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->SendCommand(ID_IMAGE_EDITOR);
    QDialog* image = editors->Window(ID_IMAGE_EDITOR);
    ASSERT_TRUE(image->isVisible());
    EXPECT_TRUE(frame->ActionFor(ID_IMAGE_EDITOR)->isChecked());
    EXPECT_FALSE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());

    // Shown again where it is; hidden by its own controls, the check mark goes at once.
    image->move(40, 50);
    const QPoint place = image->pos();
    // Showing a window that is already visible leaves it where it is.
    frame->SendCommand(ID_IMAGE_EDITOR);
    EXPECT_EQ(image->pos(), place);
    // Hiding it outside the command still drops the check, through the visibility callback.
    image->hide();
    EXPECT_FALSE(frame->ActionFor(ID_IMAGE_EDITOR)->isChecked());

    // The window that could not be made: its show does nothing and its check never shows.
    frame->SendCommand(ID_SIZES_EDITOR);
    EXPECT_FALSE(editors->IsVisible(ID_SIZES_EDITOR));
    EXPECT_FALSE(frame->ActionFor(ID_SIZES_EDITOR)->isChecked());
}

TEST_F(Editors, F8ResetsTheRowsWithAResetOnlyOnceTheWindowsExist) {
    // Before the windows exist, the F8 command runs no reset.
    frame->SendCommand(ID_REFRESH_EDITORS);
    EXPECT_TRUE(resets.empty());
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->SendCommand(ID_REFRESH_EDITORS);
    // After creation, exactly the resettable rows reset, in row order.
    EXPECT_EQ(resets, kResettable);
}

TEST_F(Editors, BothKeysTypedOnTheMainFrameArrive) {
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Real key clicks on the active frame: this F8 comes before creation, so it resets nothing.
    QTest::keyClick(frame.get(), Qt::Key_F8);
    EXPECT_TRUE(resets.empty());
    QTest::keyClick(frame.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(made.size(), kRows.size());
    // This F8 comes after Ctrl+Shift+F12 made all nine windows, so the three resets run.
    QTest::keyClick(frame.get(), Qt::Key_F8);
    EXPECT_EQ(resets.size(), 3u);
}

TEST_F(Editors, EachEditorOpensFromTheKeyboardThroughTheEditMenu) {
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->show();
    // The record editors, which the Edit menu holds.
    for (const CommandId show : {ID_REGION_EDITOR, ID_IMAGE_EDITOR, ID_FONT_EDITOR, ID_SIZES_EDITOR,
                                 ID_SYMBOLS_EDITOR, ID_POINTS_EDITOR}) {
        QAction* action = frame->ActionFor(show);
        SCOPED_TRACE(action->text().toStdString());
        // The mnemonic is the letter after & in the action's text, and every record editor must
        // have one.
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        ASSERT_FALSE(letter.isEmpty());
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

        // Alt+E opens the Edit menu; the item's letter then opens its editor at once.
        const QSignalSpy chosen(action, &QAction::triggered);
        QTest::keyClick(frame.get(), Qt::Key_E, Qt::AltModifier);
        // Waits up to 5000 ms for the Edit menu to become the active popup.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr, 5000);
        QWidget* menu = QApplication::activePopupWidget();
        // The letter goes to the popup menu itself, not to the frame.
        QTest::keyClick(menu, letter[0].key());
        EXPECT_EQ(chosen.count(), 1);
        // Choosing the item closes the menu.
        EXPECT_FALSE(menu->isVisible());
        // The size editor's window is the one this fixture cannot make.
        if (show != ID_SIZES_EDITOR) {
            EXPECT_TRUE(editors->IsVisible(show));
        }
        // Hides the editor again before the next pass; the size editor has no window to hide.
        if (QDialog* window = editors->Window(show)) window->hide();
    }
}

TEST_F(Editors, UnregisteredEditorsHaveNoShowCommandAndARowIsAddedOnce) {
    // A registry with no rows adds nothing to the bare view's map.
    ModelessEditors none(ui);
    CPelmariteView bare(*engine, *rect, host);
    none.RegisterCommands(bare.Commands());
    EXPECT_FALSE(bare.Commands().HasHandler(ID_REGION_EDITOR));
    EXPECT_FALSE(bare.Commands().HasUpdateRule(ID_REGION_EDITOR));
    EXPECT_EQ(none.DisplayName(ID_REGION_EDITOR), nullptr);
    // The fixture's view, by contrast, holds handlers for its rows.
    EXPECT_TRUE(view->Commands().HasHandler(ID_POINTS_EDITOR));

    // A second row for a show command takes nothing from the first.
    editors->Add({ID_REGION_EDITOR, "Other", [](QWidget*) -> QDialog* { return nullptr; }, {}});
    EXPECT_STREQ(editors->DisplayName(ID_REGION_EDITOR), "Data Region");
    // The row count stays at nine, so the duplicate is not added either.
    EXPECT_EQ(editors->ShowCommands().size(), kRows.size());
}

// A 5000 x 4000 window shows with its frame fitted inside its screen's available area, and its
// size equals that area.
TEST(EditorWindowOnScreen, AWindowLargerThanItsScreenShowsFirstWithinIt) {
    RecordingUi ui;
    QWidget mainFrame;
    ModelessEditors editors(ui);
    editors.SetParent(&mainFrame);
    editors.Add({ID_POINTS_EDITOR,
                 "Data Point",
                 [](QWidget* parent) -> QDialog* {
                     auto* window = new QDialog(parent);
                     window->resize(5000, 4000);
                     return window;
                 },
                 {}});
    // Create comes before Show; a show before the windows exist does nothing.
    editors.CreateEditorDialogs();
    editors.Show(ID_POINTS_EDITOR);
    QDialog* window = editors.Window(ID_POINTS_EDITOR);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->availableGeometry();
    // Placement can come after exposure, so the check retries for up to 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains(window->frameGeometry()), 5000);
    EXPECT_EQ(window->frameGeometry().size(), screen.size());
}
