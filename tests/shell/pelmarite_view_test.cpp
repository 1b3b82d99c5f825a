// The capture view with its capture session and frame sizing: commands, update rules, status line and frame
// fitting, on an in-memory desktop.
#include "shell/pelmarite_view.h"

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/capture_session.h"
#include "shell/frame_sizing.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_app.h"
#include "shell/view_renderer.h"
#include "shell/window_choice.h"
#include "tests/shell/view_test_support.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/qt_printing.h"
#include "tests/support/record_builders.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::uint32_t ScreenPattern(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + y) & 0xFF));
}

class View : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::int32_t y = 0; y < windows.ScreenHeight(); ++y)
            for (std::int32_t x = 0; x < windows.ScreenWidth(); ++x)
                windows.SetScreenPixel(x, y, ScreenPattern(x, y));
        engine = std::make_unique<pelmariter>();
        engine->grabber.SetWindowSystem(windows);
        editor = std::make_unique<CDataRect>(*engine, ui, host);
        view = std::make_unique<CPelmariteView>(*engine, *editor, host);
        sizing = std::make_unique<FrameSizing>(engine->grabber, ui);
        host.view = view.get();
        capture = std::make_unique<CaptureSession>(*engine, ui, host);
        capture->SetFrameSizing(sizing.get());
        capture->RegisterCommands(view->Commands());
        router.SetTarget(CommandRouter::kView, &view->Commands());
    }

    // The command's state as the menus and the toolbar show it.
    CommandState State(CommandId id) const { return router.Query(id); }

    FakeWindowSystem windows{640, 480};
    RecordingUi ui;
    ViewDrawingHost host;
    std::unique_ptr<CDataRect> editor;
    std::unique_ptr<pelmariter> engine; // the table map is far too big for the stack
    std::unique_ptr<CPelmariteView> view;
    std::unique_ptr<FrameSizing> sizing;
    std::unique_ptr<CaptureSession> capture;
    CommandRouter router;
};

} // namespace

TEST_F(View, ZoomStepsStopAtTwoAndSixteen) {
    EXPECT_EQ(view->Zoom().zoom, 8);
    for (int i = 0; i < 8; ++i)
        router.Execute(ID_ZOOM_IN);
    EXPECT_EQ(view->Zoom().zoom, 16);
    EXPECT_FALSE(State(ID_ZOOM_IN).enabled);
    EXPECT_TRUE(State(ID_ZOOM_OUT).enabled);
    view->OnZoomIn();
    EXPECT_EQ(view->Zoom().zoom, 16);

    for (int i = 0; i < 14; ++i)
        router.Execute(ID_ZOOM_OUT);
    EXPECT_EQ(view->Zoom().zoom, 2);
    EXPECT_FALSE(State(ID_ZOOM_OUT).enabled);
    EXPECT_TRUE(State(ID_ZOOM_IN).enabled);
    view->OnZoomOut();
    EXPECT_EQ(view->Zoom().zoom, 2);
}

TEST_F(View, SelectWindowOffersTitledWindowsAmongTheFrontThirtyTwo) {
    const auto deep = windows.AddWindow("Deep table", 0, 0, 50, 40); // pushed to position 33 below
    for (int i = 0; i < 31; ++i)
        windows.AddWindow(i % 2 == 0 ? "" : "Other " + std::to_string(i), 0, 0, 10, 10);
    const auto table = windows.AddWindow("Table 1", 100, 50, 64, 48);
    ASSERT_EQ(windows.TopLevelWindows().size(), 33u);

    ui.listAnswers.push_back({kChooserOk, 0});
    router.Execute(ID_SELECT_WINDOW);
    ASSERT_EQ(ui.listsShown.size(), 1u);
    EXPECT_EQ(ui.chooserTitles.front(), "Select Window");
    const std::vector<std::string>& entries = ui.listsShown.front();
    ASSERT_EQ(entries.size(), 16u); // "Table 1" and the 15 titled others; not the deep one
    char first[64];
    std::snprintf(first, sizeof first, "%10u : Table 1", static_cast<unsigned>(table));
    EXPECT_EQ(entries.front(), first);
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.find("Deep"), std::string::npos);

    // The chosen window is attached and captured at its client size.
    EXPECT_EQ(view->GetTarget(), table);
    ASSERT_EQ(engine->grabber.Size(), std::make_pair(64, 48));
    EXPECT_EQ(engine->grabber.PixelAt(5, 7), ScreenPattern(105, 57));

    // The window list shows all titled windows, the deep one too.
    router.Execute(ID_WINDOW_LIST);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().caption, "VISIBLE WINDOW LIST");
    char line[64];
    std::snprintf(line, sizeof line, "%08x : [50x40] Deep table\n", static_cast<unsigned>(deep));
    EXPECT_NE(ui.messages.front().text.find(line), std::string::npos);
    EXPECT_EQ(view->GetTarget(), table);
}

TEST_F(View, TheEditorsOwnWindowsAreNeitherOfferedNorAttached) {
    const auto table = windows.AddWindow("Table", 10, 10, 30, 20);
    const auto own = windows.AddWindow("NewScrape - Pelmarite", 0, 0, 500, 200);
    capture->SetOwnWindowTest([own](platform::WindowId window) { return window == own; });

    ui.listAnswers.push_back({kChooserOk, 0});
    capture->OnSelectWindow();
    ASSERT_EQ(ui.listsShown.back().size(), 1u);
    EXPECT_NE(ui.listsShown.back().front().find("Table"), std::string::npos);
    EXPECT_EQ(view->GetTarget(), table);

    // Asked for directly, the editor's own window is refused and the attached one kept.
    const int copies = windows.CopyCount();
    EXPECT_EQ(capture->AttachTarget(own), table);
    EXPECT_EQ(view->GetTarget(), table);
    EXPECT_EQ(windows.CopyCount(), copies);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().text, kOwnWindowMessage);
    EXPECT_EQ(capture->AttachTarget(0), 0u); // detaching is never refused
}

TEST_F(View, ChooserCancelledOrEmptyAttachesNothing) {
    windows.AddWindow("Table", 0, 0, 30, 20);
    ui.listAnswers.push_back({kChooserCancel, 0});
    capture->OnSelectWindow();
    EXPECT_EQ(view->GetTarget(), 0u);

    windows.SetConnected(false); // no windows at all
    ui.listAnswers.push_back({kChooserOk, 0});
    capture->OnSelectWindow();
    EXPECT_TRUE(ui.listsShown.back().empty());
    EXPECT_EQ(view->GetTarget(), 0u);
}

TEST_F(View, StartSelectsOnlyWhileDetachedAndStopDetaches) {
    const auto table = windows.AddWindow("Table", 10, 10, 30, 20);
    EXPECT_TRUE(State(ID_STOP).checked);
    EXPECT_FALSE(State(ID_START).checked);
    EXPECT_FALSE(State(ID_SCRAPE_WINDOW).enabled);

    ui.listAnswers.push_back({kChooserOk, 0});
    router.Execute(ID_START);
    EXPECT_EQ(view->GetTarget(), table);
    EXPECT_TRUE(State(ID_START).checked);
    EXPECT_FALSE(State(ID_STOP).checked);
    EXPECT_TRUE(State(ID_SCRAPE_WINDOW).enabled);

    router.Execute(ID_START); // attached: no chooser
    EXPECT_EQ(ui.listsShown.size(), 1u);

    router.Execute(ID_STOP);
    EXPECT_EQ(view->GetTarget(), 0u);
    EXPECT_EQ(engine->grabber.Width(), 0);
    EXPECT_TRUE(State(ID_STOP).checked);
    EXPECT_FALSE(State(ID_START).checked);
}

TEST_F(View, VanishedTargetDisablesScrapeWindowAndKeepsTheFrame) {
    const auto table = windows.AddWindow("Table", 100, 50, 64, 48);
    capture->AttachTarget(table);
    ASSERT_TRUE(State(ID_SCRAPE_WINDOW).enabled);
    const std::uint32_t before = engine->grabber.PixelAt(3, 4);

    windows.DestroyWindow(table);
    EXPECT_FALSE(State(ID_SCRAPE_WINDOW).enabled);
    EXPECT_TRUE(State(ID_START).checked); // still attached: Stop detaches
    windows.FillScreen(0, 0, 640, 480, 0x00FFFFFF);
    capture->OnScrapeWindow();
    EXPECT_EQ(engine->grabber.Size(), std::make_pair(64, 48));
    EXPECT_EQ(engine->grabber.PixelAt(3, 4), before);
    EXPECT_EQ(view->DrawView(64, 96).pixel(3, 4), 0xFF000000u | before);

    // A window already gone when attached: stored, no frame, nothing to fit, Scrape Window disabled.
    EXPECT_EQ(capture->AttachTarget(table), table);
    EXPECT_EQ(engine->grabber.Width(), 0);
    EXPECT_EQ(sizing->SyncFrameSize(), 0);
    EXPECT_FALSE(State(ID_SCRAPE_WINDOW).enabled);
    capture->OnStop();
    EXPECT_EQ(view->GetTarget(), 0u);
}

TEST_F(View, StatusLineShowsPointPixelAndRegion) {
    const auto table = windows.AddWindow("Table", 100, 50, 64, 48);
    capture->AttachTarget(table);
    engine->tableMap.regions.Add(MakeRegion("p0name", 10, 10, 30, 20));
    engine->tableMap.regions.Add(MakeRegion("p0", 5, 5, 40, 40));

    view->OnMouseMove(0, {15, 12});
    char expected[64];
    std::snprintf(expected, sizeof expected, "( 15, 12) [%08x] p0name", ScreenPattern(115, 62));
    EXPECT_EQ(view->LastStatusText(), expected);

    // Over the zoom pane (zoom 8 from the origin): the frame pixel under the magnified one.
    view->OnMouseMove(0, {8 * 50 + 3, 48 + 8 * 44 + 7});
    std::snprintf(expected, sizeof expected, "( 50, 44) [%08x]  ", ScreenPattern(150, 94));
    EXPECT_EQ(view->LastStatusText(), expected);

    // Outside the frame: pixel 0.
    capture->OnStop();
    view->OnMouseMove(0, {70, 12});
    EXPECT_EQ(view->LastStatusText(), "( 70, 12) [00000000]  ");
}

TEST_F(View, SelectionFollowsItsRegionsThroughScrapeAll) {
    const auto table = windows.AddWindow("Table", 100, 50, 64, 48);
    capture->AttachTarget(table);
    RegionTable& regions = engine->tableMap.regions;
    regions.Add(MakeRegion("a", 20, 10, 30, 20));
    regions.Add(MakeRegion("b", 40, 10, 50, 20));
    ASSERT_EQ(view->Selection().SelectInBand(regions, Rect{35, 5, 55, 25}), 1);
    const int slotBefore = regions.Find("b");
    engine->ScrapeAll(nullptr); // sorts the table
    ASSERT_NE(regions.Find("b"), slotBefore);

    const QImage image = view->DrawView(64, 96);
    EXPECT_EQ(image.pixel(39, 15), kSelectedFrameColor);
    EXPECT_EQ(image.pixel(19, 15), kRegionFrameColor);
}

TEST_F(View, StatusLineShowsLatin1NamesAsTheirCharacters) {
    engine->tableMap.regions.Add(MakeRegion("r\xE9gion", 10, 10, 30, 20));
    view->OnMouseMove(0, {15, 12});
    EXPECT_EQ(view->LastStatusText(), "( 15, 12) [00000000] région");
}

TEST_F(View, ShowRegionsTogglesItsCheckMark) {
    EXPECT_TRUE(State(ID_SHOW_REGIONS).checked);
    router.Execute(ID_SHOW_REGIONS);
    EXPECT_EQ(view->GetShowRegions(), 0);
    EXPECT_FALSE(State(ID_SHOW_REGIONS).checked);
    router.Execute(ID_SHOW_REGIONS);
    EXPECT_TRUE(State(ID_SHOW_REGIONS).checked);
}

// The view inside the main frame: the frame grows so that the client area is the frame's width and twice its
// height (the screen here has room for that), beeping on the first resize only, and never asks twice for a
// size it could not get.
class ViewInFrame : public View {
protected:
    void SetUp() override {
        View::SetUp();
        frame = std::make_unique<CMainFrame>(router, windows);
        // The frame owns its central widget; the test keeps the engine, the frame the view.
        view->setParent(nullptr);
        shown = view.release();
        shown->SetMainFrame(frame.get());
        sizing->Hold(*frame, *shown);
        capture->SetMainFrame(frame.get());
        frame->show();
    }
    void TearDown() override { frame.reset(); }

    // Lets paints and the resizes they queue run until the client has the size, all of it shown, or time is
    // up.
    bool WaitForClient(QSize size) {
        const auto fitted = [&] { return shown->size() == size && sizing->Area()->size() == size; };
        for (int i = 0; i < 100 && !fitted(); ++i)
            QTest::qWait(10);
        return fitted();
    }

    std::unique_ptr<CMainFrame> frame;
    CPelmariteView* shown = nullptr;
};

TEST_F(ViewInFrame, AttachingFitsTheClientAreaWithOneBeep) {
    capture->AttachTarget(windows.AddWindow("Table", 10, 10, 300, 200));
    ASSERT_TRUE(WaitForClient(QSize(300, 400)));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(sizing->ResizeCount(), 1u);

    capture->AttachTarget(windows.AddWindow("Other", 10, 10, 320, 180));
    ASSERT_TRUE(WaitForClient(QSize(320, 360)));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(sizing->ResizeCount(), 2u);

    frame->SendCommand(ID_STOP);
    EXPECT_EQ(frame->frameGeometry().size(), QSize(500, 200));
}

TEST_F(ViewInFrame, AWindowThatChangesSizeBackAndForthIsFittedEveryTime) {
    const auto table = windows.AddWindow("Table", 10, 10, 300, 200);
    capture->AttachTarget(table);
    ASSERT_TRUE(WaitForClient(QSize(300, 400)));
    // The second round asks for sizes from client sizes the first round already asked from.
    for (int round = 0; round < 2; ++round) {
        windows.ResizeWindow(table, 320, 180);
        frame->SendCommand(ID_SCRAPE_WINDOW);
        ASSERT_TRUE(WaitForClient(QSize(320, 360))) << round;
        windows.ResizeWindow(table, 300, 200);
        frame->SendCommand(ID_SCRAPE_WINDOW);
        ASSERT_TRUE(WaitForClient(QSize(300, 400))) << round;
    }
    EXPECT_EQ(sizing->ResizeCount(), 5u);
}

TEST_F(ViewInFrame, ASizeTheFrameCannotTakeIsNotAskedForAgain) {
    frame->setMaximumHeight(300); // as a window manager that keeps windows on a small screen
    capture->AttachTarget(windows.AddWindow("Tall", 10, 10, 300, 400));
    auto repaint = [this] {
        for (int i = 0; i < 10; ++i) {
            shown->update();
            QTest::qWait(10);
        }
    };
    repaint();
    const std::uint32_t asked = sizing->ResizeCount();
    EXPECT_GE(asked, 1u);
    EXPECT_LE(asked, 2u); // once more at most, from the client size the first resize gave
    EXPECT_EQ(shown->width(), 300);
    repaint();
    EXPECT_EQ(sizing->ResizeCount(), asked);
    EXPECT_EQ(ui.beeps, 1);
}

// The screen here is small beside a tall window: the main frame stays on it whole, status bar included.
class ViewOnSmallScreen : public ViewInFrame {
protected:
    void SetUp() override {
        ViewInFrame::SetUp();
        screen = frame->screen()->availableGeometry();
        area = sizing->Area();
    }

    // Lets the resizes run until the view's size settles, or time is up.
    void Settle() {
        QSize last;
        for (int i = 0, still = 0; i < 200 && still < 5; ++i) {
            still = shown->size() == last && !shown->size().isEmpty() ? still + 1 : 0;
            last = shown->size();
            QTest::qWait(10);
        }
    }
    QRect OnScreen(const QWidget* widget) const {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }

    QRect screen;
    QScrollArea* area = nullptr;
};

TEST_F(ViewOnSmallScreen, ThePaneTakesWhatTheFrameLeavesAndTheWindowMovesOntoTheScreen) {
    frame->move(screen.right() - 100, screen.top()); // mostly beyond the right edge
    const int height = screen.height() * 3 / 5;
    capture->AttachTarget(windows.AddWindow("Tall", 10, 10, 300, height));
    Settle();

    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << ::testing::PrintToString(frame->frameGeometry());
    EXPECT_TRUE(screen.contains(OnScreen(frame->statusBar())));
    // The frame 1:1, the pane below it shorter than the frame, all of it shown without scrolling.
    const int pane = shown->height() - height;
    EXPECT_EQ(shown->width(), 300);
    EXPECT_GT(pane, 0);
    EXPECT_LT(pane, height);
    EXPECT_EQ(area->size(), shown->size());
    // The hatched source is what the pane magnifies, and panning keeps it so.
    EXPECT_EQ(shown->GetZoomSourceRect().bottom, pane / CPelmariteView::kInitialZoom);
    shown->RecentreZoom({150, height / 2});
    const Rect source = shown->GetZoomSourceRect();
    EXPECT_EQ(source.bottom - source.top, pane / CPelmariteView::kInitialZoom);
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(ViewOnSmallScreen, AWindowTallerThanTheScreenScrolls) {
    const int height = screen.height() + 100;
    capture->AttachTarget(windows.AddWindow("Taller", 10, 10, 300, height));
    Settle();

    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << ::testing::PrintToString(frame->frameGeometry());
    EXPECT_TRUE(screen.contains(OnScreen(frame->statusBar())));
    EXPECT_EQ(shown->width(), 300);
    EXPECT_GT(shown->height(), height); // the pane below, reached by scrolling
    EXPECT_LT(area->height(), shown->height());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

    // Scrolled to its end, the view's last row is the last one shown.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_EQ(shown->mapFrom(area->viewport(), QPoint(0, area->viewport()->height())).y(), shown->height());

    // Stop: the opening size, the view filling it again.
    frame->SendCommand(ID_STOP);
    EXPECT_EQ(frame->frameGeometry().size(), QSize(500, 200));
    Settle();
    EXPECT_EQ(shown->size(), area->viewport()->size());
}

TEST(ViewInApplication, TheApplicationRoutesViewCommandsToItsView) {
    RecordingUi ui;
    FakeWindowSystem windows;
    CPelmariteApp app(ui, windows);
    ASSERT_TRUE(app.InitInstance({}));
    CPelmariteView* view = app.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(app.MainFrame()->centralWidget(), app.Sizing().Area());
    EXPECT_EQ(app.Sizing().Area()->widget(), view);
    app.MainFrame()->SendCommand(ID_ZOOM_IN);
    EXPECT_EQ(view->Zoom().zoom, 9);
    EXPECT_TRUE(app.MainFrame()->ActionFor(ID_STOP)->isChecked());
    EXPECT_FALSE(app.MainFrame()->ActionFor(ID_SCRAPE_WINDOW)->isEnabled());
}

TEST(ViewInApplication, TheMainWindowIsOneOfTheEditorsOwn) {
    RecordingUi ui;
    FakeWindowSystem windows;
    CPelmariteApp app(ui, windows);
    ASSERT_TRUE(app.InitInstance({}));
    const auto own = static_cast<platform::WindowId>(app.MainFrame()->winId());
    ASSERT_NE(own, 0u);
    windows.AddWindowWithId(own, "NewScrape - Pelmarite", 800, 0, 500, 200);
    const auto other = windows.AddWindow("Table", 10, 10, 30, 20);

    ui.listAnswers.push_back({kChooserOk, 0});
    app.MainFrame()->SendCommand(ID_SELECT_WINDOW);
    EXPECT_EQ(ui.listsShown.back().size(), 1u);
    EXPECT_EQ(app.View()->GetTarget(), other);
    app.Capture().AttachTarget(own);
    EXPECT_EQ(app.View()->GetTarget(), other);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The widget's mouse events reach the editing machine with the keys of the press.
class ViewMouse : public View {
protected:
    void SetUp() override {
        View::SetUp();
        editor->EditValues().type = "None";
        capture->AttachTarget(windows.AddWindow("Table", 100, 50, 64, 48));
        view->resize(200, 200);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        host.calls.clear();
    }
    int Pushes() const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "tables edited"));
    }
};

TEST_F(ViewMouse, PressMoveAndReleaseWithKeysDrawTheEditorsRectangle) {
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    QTest::mouseMove(view.get(), QPoint(20, 15));
    // Keys let go before the release: the press decided the drag.
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
    const Rect held = editor->GetRect();
    EXPECT_EQ(held.left, 10);
    EXPECT_EQ(held.top, 10);
    EXPECT_EQ(held.right, 21);
    EXPECT_EQ(held.bottom, 16);
    EXPECT_EQ(Pushes(), 1);
}

TEST_F(ViewMouse, ADoubleClickDoesWhatOneClickDidAndTheMiddleButtonNothing) {
    engine->tableMap.regions.Add(MakeRegion("p0name", 5, 5, 30, 20));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    const int oneClick = Pushes();
    ASSERT_GT(oneClick, 0);
    editor->Reset();
    host.calls.clear();

    // A double click as the window system delivers it: press, release, double-click, release.
    const QPoint at(10, 10);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view->mapToGlobal(at)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &second);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_STREQ(editor->Name(), "p0name");
    EXPECT_EQ(Pushes(), oneClick) << "the second press started no drag";
    EXPECT_FALSE(view->Mouse().ButtonHeld());

    host.calls.clear();
    editor->ApplyRect(Rect{1, 2, 3, 4});
    QTest::mousePress(view.get(), Qt::MiddleButton, Qt::ControlModifier, QPoint(40, 40));
    QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::ControlModifier, QPoint(40, 40));
    EXPECT_EQ(Pushes(), 0);
    EXPECT_EQ(editor->GetRect().right, 3);
    EXPECT_EQ(view->Mouse().Mode(), DragMode::kNone);
}
