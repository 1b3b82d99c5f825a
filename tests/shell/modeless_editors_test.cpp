// The registry of modeless editors behind the view's commands: the windows are made once, in order, on the
// first tick or Ctrl+Shift+F12; a failure is reported once; show commands, check marks and F8 follow the
// registry.
#include "shell/modeless_editors.h"

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_view.h"
#include "shell/update_rules.h"
#include "tests/shell/view_test_support.h"
#include "tests/support/fake_window_system.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Editors : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<pelmariter>(windows);
        rect = std::make_unique<CDataRect>(*engine, ui);
        frame = std::make_unique<CMainFrame>(router, windows);
        view = new CPelmariteView(*engine, ui, *rect);
        view->SetMainFrame(frame.get());
        frame->SetViewWidget(view);
        router.SetTarget(CommandRouter::kView, &view->Commands());
        editors = std::make_unique<ModelessEditors>(ui);
        editors->SetParent(frame.get());
        editors->SetVisibilityChanged([this] { frame->UpdateCommandStates(); });
        // Nine stand-ins; the size editor's window cannot be made.
        for (int i = 0; i < kEditorDialogCount; ++i) {
            const auto editor = static_cast<EditorDialog>(i);
            editors->Register(
                editor,
                [this, editor](QWidget* parent) -> QDialog* {
                    made.push_back(editor);
                    if (editor == kSizeEditorDialog) return nullptr;
                    return new QDialog(parent);
                },
                [this, editor] { resets.push_back(editor); });
        }
        view->SetEditors(editors.get());
        frame->UpdateCommandStates();
    }
    void TearDown() override {
        editors.reset();
        frame.reset();
    }

    FakeWindowSystem windows;
    RecordingUi ui;
    std::unique_ptr<pelmariter> engine;
    std::unique_ptr<CDataRect> rect;
    CommandRouter router;
    std::unique_ptr<CMainFrame> frame;
    CPelmariteView* view = nullptr; // the frame owns it
    std::unique_ptr<ModelessEditors> editors;
    std::vector<EditorDialog> made;
    std::vector<EditorDialog> resets;
};

} // namespace

TEST_F(Editors, WindowsAreMadeOnceInOrderAndAFailureIsReportedOnce) {
    frame->SendCommand(ID_REGION_EDITOR); // before the windows exist: nothing
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());

    frame->SendCommand(ID_CREATE_DIALOGS);
    const std::vector<EditorDialog> order = {kRegionEditorDialog, kFontEditorDialog, kImageEditorDialog,
                                             kRawResultsDialog,   kWizardDialog,     kTableStateDialog,
                                             kSymbolEditorDialog, kSizeEditorDialog, kPointEditorDialog};
    EXPECT_EQ(made, order);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error creating Data Size Dialog");
    EXPECT_EQ(ui.messages[0].caption, ""); // the application's title, "Pelmarite"

    // Later ticks change nothing, the failed window included.
    for (int i = 0; i < 3; ++i)
        frame->SendCommand(ID_CREATE_DIALOGS);
    EXPECT_EQ(made.size(), order.size());
    EXPECT_EQ(ui.messages.size(), 1u);

    for (int i = 0; i < kEditorDialogCount; ++i) {
        const auto editor = static_cast<EditorDialog>(i);
        QDialog* window = editors->Window(editor);
        if (editor == kSizeEditorDialog) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr) << i;
        EXPECT_FALSE(window->isVisible()) << i;
        EXPECT_EQ(window->parentWidget(), frame.get()) << i;
    }
}

TEST_F(Editors, ShowCommandsShowAndCheckMarksFollow) {
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->SendCommand(ID_IMAGE_EDITOR);
    QDialog* image = editors->Window(kImageEditorDialog);
    ASSERT_TRUE(image->isVisible());
    EXPECT_TRUE(frame->ActionFor(ID_IMAGE_EDITOR)->isChecked());
    EXPECT_FALSE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());

    // Shown again where it is; hidden by its own controls, the check mark goes at once.
    image->move(40, 50);
    const QPoint place = image->pos();
    frame->SendCommand(ID_IMAGE_EDITOR);
    EXPECT_EQ(image->pos(), place);
    image->hide();
    EXPECT_FALSE(frame->ActionFor(ID_IMAGE_EDITOR)->isChecked());

    // The window that could not be made: its show does nothing and its check never shows.
    frame->SendCommand(ID_SIZES_EDITOR);
    EXPECT_FALSE(editors->IsVisible(kSizeEditorDialog));
    EXPECT_FALSE(frame->ActionFor(ID_SIZES_EDITOR)->isChecked());
}

TEST_F(Editors, F8ResetsRegionImageAndFontOnlyOnceTheWindowsExist) {
    frame->SendCommand(ID_REFRESH_EDITORS);
    EXPECT_TRUE(resets.empty());
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->SendCommand(ID_REFRESH_EDITORS);
    EXPECT_EQ(resets,
              (std::vector<EditorDialog>{kRegionEditorDialog, kImageEditorDialog, kFontEditorDialog}));
}

TEST_F(Editors, BothKeysTypedOnTheMainFrameArrive) {
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_F8);
    EXPECT_TRUE(resets.empty());
    QTest::keyClick(frame.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(made.size(), static_cast<std::size_t>(kEditorDialogCount));
    QTest::keyClick(frame.get(), Qt::Key_F8);
    EXPECT_EQ(resets.size(), 3u);
}

TEST_F(Editors, EachEditorOpensFromTheKeyboardThroughTheEditMenu) {
    frame->SendCommand(ID_CREATE_DIALOGS);
    frame->show();
    // The record editors, which the Edit menu holds.
    for (const EditorDialog editor : {kRegionEditorDialog, kImageEditorDialog, kFontEditorDialog,
                                      kSizeEditorDialog, kSymbolEditorDialog, kPointEditorDialog}) {
        QAction* action = frame->ActionFor(ShowCommandOf(editor));
        SCOPED_TRACE(action->text().toStdString());
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        ASSERT_FALSE(letter.isEmpty());
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

        // Alt+E opens the Edit menu; the item's letter then opens its editor at once.
        const QSignalSpy chosen(action, &QAction::triggered);
        QTest::keyClick(frame.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr, 5000);
        QWidget* menu = QApplication::activePopupWidget();
        QTest::keyClick(menu, letter[0].key());
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_FALSE(menu->isVisible());
        // The size editor's window is the one this fixture cannot make.
        if (editor != kSizeEditorDialog) {
            EXPECT_TRUE(editors->IsVisible(editor));
        }
        if (QDialog* window = editors->Window(editor)) window->hide();
    }
}

TEST_F(Editors, UnregisteredEditorsHaveNoShowCommand) {
    ModelessEditors none(ui);
    CPelmariteView bare(*engine, ui, *rect);
    bare.SetEditors(&none);
    EXPECT_FALSE(bare.Commands().HasHandler(ID_REGION_EDITOR));
    EXPECT_TRUE(view->Commands().HasHandler(ID_POINTS_EDITOR));
}
