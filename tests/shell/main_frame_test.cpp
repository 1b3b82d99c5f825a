#include "shell/main_frame.h"
#include "shell/update_rules.h"
#include "tests/support/fake_window_system.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A stand-in for the view: counts the commands it receives and answers its update rules from `state`, the
// region editor's check mark from `regionEditorShown`.
struct FakeView {
    // One handler per listed command plus the update rules; the router's view target is this map,
    // so the frame's commands land here.
    CommandMap map;
    // The rules' lambda returns this value each time a pass runs, so a test changes it and then
    // runs a pass to see the effect.
    ViewUiState state;
    bool regionEditorShown = false;
    // Calls per command; operator[] makes a missing id read as zero, so tests compare against a
    // snapshot taken beforehand.
    std::map<CommandId, int> received;

    FakeView() {
        // Only these ids get handlers; ids left out, such as ID_EDIT_UNDO, have none, and
        // UpdatePassShowsTheRules expects those to come out disabled.
        for (CommandId id : {ID_SCRAPE_WINDOW, ID_REFRESH_EDITORS, ID_CREATE_DIALOGS, ID_REFRESH, ID_ZOOM_IN,
                             ID_ZOOM_OUT, ID_START, ID_STOP, ID_CTRL_F12, ID_REGION_EDITOR}) {
            // The id is captured by value so each lambda counts its own command; capturing this
            // ties every handler to this object's lifetime.
            map.On(id, [this, id] { ++received[id]; });
        }
        // The rules read the state through a callback, so changes made after construction still
        // count.
        AddViewUpdateRules(map, [this] { return state; });
        // The region editor's check mark comes from regionEditorShown, not from state.
        map.OnUpdate(ID_REGION_EDITOR, [this](CommandUiState& ui) { ui.SetCheck(regionEditorShown); });
    }
};

// router_, windows_ and view_ are declared before frame_, so they are built before the frame and
// destroyed after it.
class MainFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // The target is set before the frame is constructed.
        router_.SetTarget(CommandRouter::kView, &view_.map);
        frame_ = std::make_unique<CMainFrame>(router_, windows_);
    }
    // An ASSERT inside this void helper returns only from the helper, not from the calling test.
    void ShowActive() {
        frame_->show();
        frame_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    }

    CommandRouter router_;
    FakeWindowSystem windows_;
    FakeView view_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(MainFrame, OpensAt800By0With500By200) {
    frame_->show();
    // frameGeometry includes the window decoration, so (800, 0) and 500 x 200 describe the outer
    // frame.
    EXPECT_EQ(frame_->frameGeometry(), QRect(800, 0, 500, 200));
}

TEST_F(MainFrame, GrowByAndSetFrameSizeKeepTheCorner) {
    frame_->show();
    EXPECT_EQ(frame_->GrowBy(0, 0), 1);
    EXPECT_EQ(frame_->frameGeometry(), QRect(800, 0, 500, 200));
    // Sizes add to the current size while the corner stays put: 500 - 50 = 450 and 200 - 20 = 180;
    // GrowBy returns 1 each time here.
    EXPECT_EQ(frame_->GrowBy(-50, -20), 1);
    EXPECT_EQ(frame_->frameGeometry(), QRect(800, 0, 450, 180));
    // 450 + 150 = 600 and 180 + 320 = 500.
    EXPECT_EQ(frame_->GrowBy(150, 320), 1);
    EXPECT_EQ(frame_->frameGeometry(), QRect(800, 0, 600, 500));
    // SetFrameSize sets the outer size outright, at the same corner.
    frame_->SetFrameSize(640, 480);
    EXPECT_EQ(frame_->frameGeometry(), QRect(800, 0, 640, 480));
}

TEST_F(MainFrame, StatusBarPanes) {
    frame_->show();
    EXPECT_EQ(frame_->IdlePane()->text(), QStringLiteral("Ready"));
    QLabel* status = frame_->StatusPane();
    // The status pane's width is the class's fixed constant.
    EXPECT_EQ(status->width(), CMainFrame::kStatusPaneWidth);
    // ID_INDICATOR_EXT resolves to the very label StatusPane returns.
    EXPECT_EQ(frame_->IndicatorPane(ID_INDICATOR_EXT), status);
    // The first pane stretches; CAP, NUM and SCRL follow the status pane in that order.
    int x = status->geometry().right();
    // The stretching idle pane ends left of the status pane.
    EXPECT_LT(frame_->IdlePane()->geometry().right(), status->geometry().left());
    for (int id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        QLabel* pane = frame_->IndicatorPane(id);
        ASSERT_NE(pane, nullptr);
        // Each indicator must start right of the previous pane's right edge, so x walks status,
        // CAP, NUM, SCRL left to right.
        EXPECT_GT(pane->geometry().left(), x);
        x = pane->geometry().right();
    }

    // Texts from outside show as they are.
    frame_->SetStatusText("( 12, 34) [00ff00ff] <b>p0name</b>");
    EXPECT_EQ(status->text(), QStringLiteral("( 12, 34) [00ff00ff] <b>p0name</b>"));
    // Plain text format means the <b> tags show as characters instead of bold.
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
}

TEST_F(MainFrame, AMessageWiderThanItsPaneIsWholeInTheTooltip) {
    frame_->show();
    const std::string message = "Capture failed: the window is gone. The last frame is shown.";
    frame_->SetFrameSize(1, 1); // the narrowest the frame can be: narrower than the panes need
    // Asking for 1 x 1 leaves the frame at its minimum width, which is then used as the case where
    // the message cannot fit.
    const int narrowest = frame_->frameGeometry().width();
    MessagePane* pane = frame_->IdlePane();
    // Layout requests are posted events; flushing them makes pane geometry current before it is
    // measured.
    const auto settle = [&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };

    // Two passes: at the narrowest width the message is cut, and at 1600 it fits.
    for (const int width : {narrowest, 1600}) {
        SCOPED_TRACE(width);
        frame_->SetFrameSize(width, 200);
        frame_->SetMessageText(message);
        settle();
        // A long message does not widen the frame; the pane takes all the width the other panes leave, and
        // where they do not fit it lies over them.
        EXPECT_EQ(frame_->frameGeometry().width(), width);
        // Even at the narrowest frame the pane keeps at least 50 pixels.
        EXPECT_GE(pane->width(), 50);
        // The widget at the pane's centre is the pane itself, so it lies on top of any indicator
        // it overlaps.
        EXPECT_EQ(frame_->statusBar()->childAt(pane->geometry().center()), pane);
        if (width != narrowest) {
            // A gap of at most two spacings plus 8 pixels shows the pane fills the free width;
            // this is checked only at 1600, where the panes fit.
            EXPECT_LE(frame_->StatusPane()->geometry().left() - pane->geometry().right(),
                      2 * frame_->statusBar()->layout()->spacing() + 8);
        }
        EXPECT_EQ(pane->text(), QString::fromStdString(message));
        // Cut is recomputed from the font metrics against the content width, and the pane's Cut()
        // must agree with it.
        const bool cut = pane->fontMetrics().horizontalAdvance(pane->text()) > pane->contentsRect().width();
        EXPECT_EQ(pane->Cut(), cut);
        EXPECT_EQ(cut, width == narrowest);
        // The tooltip holds the whole text only when it is cut; otherwise it is empty.
        EXPECT_EQ(pane->toolTip(), cut ? pane->text() : QString());

        // A message that fits needs no tooltip.
        frame_->SetMessageText({});
        // An empty message brings back the idle text "Ready".
        EXPECT_EQ(pane->text(), QStringLiteral("Ready"));
        EXPECT_TRUE(pane->toolTip().isEmpty());
    }
    // A command's tip still showing gives way to a new message.
    frame_->statusBar()->showMessage(QStringLiteral("Start"));
    // QStatusBar hides its normal widgets while a temporary message shows, so the idle pane is
    // hidden here.
    ASSERT_FALSE(pane->isVisible());
    frame_->SetMessageText(message);
    EXPECT_TRUE(pane->isVisible());
    // A different message clears the temporary one and brings the pane back.
    EXPECT_TRUE(frame_->statusBar()->currentMessage().isEmpty());
    // The same message again, as a gone window is told on every tick, leaves a tip the user is reading.
    frame_->statusBar()->showMessage(QStringLiteral("Start"));
    frame_->SetMessageText(message);
    EXPECT_EQ(frame_->statusBar()->currentMessage(), QStringLiteral("Start"));
    // Cleared so the next section starts with the pane visible.
    frame_->statusBar()->clearMessage();

    // Nor does one whose pane has grown to fit it.
    frame_->SetFrameSize(narrowest, 200);
    frame_->SetMessageText(message);
    settle();
    ASSERT_TRUE(pane->Cut());
    frame_->SetFrameSize(1600, 200);
    settle();
    // Growing the frame alone, with no new message, turns Cut off once the layout settles.
    EXPECT_FALSE(pane->Cut());
    EXPECT_TRUE(pane->toolTip().isEmpty());
}

TEST_F(MainFrame, LockIndicatorsShowWhatTheWindowSystemReads) {
    // Caps on, Num off and Scroll on, matching the three checks below.
    windows_.SetLockKeys({true, false, true});
    // A separate frame is built after the lock keys are set; frame_ from SetUp was made before
    // them.
    CMainFrame frame(router_, windows_);
    EXPECT_EQ(frame.IndicatorPane(ID_INDICATOR_CAPS)->text(), QStringLiteral("CAP"));
    // An off key leaves its pane's text empty.
    EXPECT_EQ(frame.IndicatorPane(ID_INDICATOR_NUM)->text(), QString());
    EXPECT_EQ(frame.IndicatorPane(ID_INDICATOR_SCRL)->text(), QStringLiteral("SCRL"));
}

TEST_F(MainFrame, TitleShowsTheDocumentAsWrittenAndMarksUnsavedChanges) {
    frame_->show();
    frame_->SetDocumentTitle("NewScrape");
    // The platform window's title is read: the document name, then " - " and the application name.
    EXPECT_EQ(frame_->windowHandle()->title(), QStringLiteral("NewScrape - Pelmarite"));
    frame_->SetDocumentTitle("odd[*]name.zv");
    frame_->setWindowModified(true);
    // A literal [*] in the name stays as written; the unsaved mark appears only as * right after
    // the name.
    EXPECT_EQ(frame_->windowHandle()->title(), QStringLiteral("odd[*]name.zv* - Pelmarite"));
    frame_->setWindowModified(false);
    EXPECT_EQ(frame_->windowHandle()->title(), QStringLiteral("odd[*]name.zv - Pelmarite"));
}

TEST_F(MainFrame, AcceleratorsReachTheirHandlers) {
    view_.state.attached = true;
    // Attached and with a live target window, so the update pass enables Scrape Window and its F6
    // key.
    view_.state.targetIsWindow = true;
    frame_->UpdateCommandStates();
    ShowActive();
    // Counts are compared against this snapshot rather than zero.
    auto before = view_.received;
    QTest::keyClick(frame_.get(), Qt::Key_F6);
    QTest::keyClick(frame_.get(), Qt::Key_F8);
    // Ctrl+Shift+F12 and Ctrl+F12 are separate bindings: the first reaches ID_CREATE_DIALOGS, the
    // second ID_CTRL_F12.
    QTest::keyClick(frame_.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(frame_.get(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(view_.received[ID_SCRAPE_WINDOW], before[ID_SCRAPE_WINDOW] + 1);
    EXPECT_EQ(view_.received[ID_REFRESH_EDITORS], before[ID_REFRESH_EDITORS] + 1);
    EXPECT_EQ(view_.received[ID_CREATE_DIALOGS], before[ID_CREATE_DIALOGS] + 1);
    EXPECT_EQ(view_.received[ID_CTRL_F12], before[ID_CTRL_F12] + 1);

    // Once the window has gone Scrape Window is disabled, and F6 with it.
    view_.state.targetIsWindow = false;
    // The disabled state takes effect only through this pass, so the F6 after it is dropped.
    frame_->UpdateCommandStates();
    QTest::keyClick(frame_.get(), Qt::Key_F6);
    EXPECT_EQ(view_.received[ID_SCRAPE_WINDOW], before[ID_SCRAPE_WINDOW] + 1);
}

TEST_F(MainFrame, UpdatePassShowsTheRules) {
    // At the maximum zoom, Zoom In is disabled and Zoom Out enabled; while not attached, Stop
    // shows checked.
    view_.state.zoom = kMaxZoom;
    frame_->UpdateCommandStates();
    EXPECT_FALSE(frame_->ActionFor(ID_ZOOM_IN)->isEnabled());
    EXPECT_TRUE(frame_->ActionFor(ID_ZOOM_OUT)->isEnabled());
    EXPECT_TRUE(frame_->ActionFor(ID_STOP)->isChecked());
    EXPECT_FALSE(frame_->ActionFor(ID_START)->isChecked());
    EXPECT_TRUE(frame_->ActionFor(ID_SHOW_REGIONS)->isChecked());

    // A command triggers the pass afterwards: here Start attaches, as the view would.
    frame_->ActionFor(ID_START)->trigger();
    view_.state.attached = true;
    view_.state.zoom = kMinZoom;
    view_.regionEditorShown = true;
    // This command runs its handler and then an update pass, which reads all the state changes
    // made above.
    frame_->SendCommand(ID_REFRESH);
    EXPECT_TRUE(frame_->ActionFor(ID_ZOOM_IN)->isEnabled());
    EXPECT_FALSE(frame_->ActionFor(ID_ZOOM_OUT)->isEnabled());
    EXPECT_TRUE(frame_->ActionFor(ID_START)->isChecked());
    EXPECT_FALSE(frame_->ActionFor(ID_STOP)->isChecked());
    EXPECT_TRUE(frame_->ActionFor(ID_REGION_EDITOR)->isChecked());

    // Commands whose handlers are not there are disabled.
    EXPECT_FALSE(frame_->ActionFor(ID_REGIONS_MOVE)->isEnabled());
    EXPECT_FALSE(frame_->ActionFor(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(frame_->ActionFor(ID_IMAGE_EDITOR)->isEnabled());
}

TEST_F(MainFrame, ToolbarAndStatusBarToggle) {
    frame_->show();
    EXPECT_TRUE(frame_->ActionFor(ID_VIEW_TOOLBAR)->isChecked());
    // The check mark drops right after the command, with no explicit UpdateCommandStates call.
    frame_->SendCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(frame_->ToolBar()->isHidden());
    EXPECT_FALSE(frame_->ActionFor(ID_VIEW_TOOLBAR)->isChecked());
    frame_->SendCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame_->statusBar()->isHidden());
    EXPECT_FALSE(frame_->ActionFor(ID_VIEW_STATUS_BAR)->isChecked());
    // A second toggle brings the toolbar back, while the status bar stays hidden.
    frame_->SendCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(frame_->ToolBar()->isHidden());
}

TEST_F(MainFrame, TimerPostsCreateDialogsUntilClosed) {
    frame_->show();
    EXPECT_TRUE(frame_->TimerActive());
    const int before = view_.received[ID_CREATE_DIALOGS];
    // Waits up to 5000 ms for the frame's timer to deliver at least one ID_CREATE_DIALOGS to the
    // view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_.received[ID_CREATE_DIALOGS] > before; }, 5000));
    frame_->close();
    EXPECT_FALSE(frame_->TimerActive());
}

TEST_F(MainFrame, PostedCommandsRunLaterInOrder) {
    std::vector<CommandId> order;
    // This local map dies with the test body while the router and frame live on, so the fixture's
    // map is put back at the end.
    CommandMap view;
    view.On(ID_REFRESH_EDITORS, [&] { order.push_back(ID_REFRESH_EDITORS); });
    view.On(ID_REFRESH, [&] { order.push_back(ID_REFRESH); });
    router_.SetTarget(CommandRouter::kView, &view);
    frame_->PostCommand(ID_REFRESH_EDITORS);
    frame_->PostCommand(ID_REFRESH);
    // Posting only queues the commands; nothing runs until the event loop turns.
    EXPECT_TRUE(order.empty());
    // A single processEvents runs both, in the order they were posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<CommandId>{ID_REFRESH_EDITORS, ID_REFRESH}));
    router_.SetTarget(CommandRouter::kView, &view_.map);
}

TEST_F(MainFrame, RecentFilesReplaceThePlaceholder) {
    // With no recent files, a disabled placeholder item stands in for the list.
    EXPECT_TRUE(frame_->RecentFilePlaceholder()->isVisible());
    EXPECT_FALSE(frame_->RecentFilePlaceholder()->isEnabled());
    // Two entries fill the first two MRU actions and hide the placeholder, while the third MRU
    // action stays hidden.
    frame_->SetRecentFiles({"&1 /tmp/a.zv", "&2 /tmp/b.zv"});
    EXPECT_FALSE(frame_->RecentFilePlaceholder()->isVisible());
    EXPECT_TRUE(frame_->ActionFor(ID_FILE_MRU_FILE1)->isVisible());
    // The entry text is used as given, mnemonic prefix included.
    EXPECT_EQ(frame_->ActionFor(ID_FILE_MRU_FILE2)->text(), QStringLiteral("&2 /tmp/b.zv"));
    EXPECT_FALSE(frame_->ActionFor(ID_FILE_MRU_FILE3)->isVisible());
}

} // namespace
