// The capture view against the X server the tests run under: a fixture window of another connection is
// listed, attached and captured, the main frame fits it, the status pane follows the mouse, and a window
// that goes away only disables Scrape Window.
#include <gtest/gtest.h>

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "platform/x11_window_system.h"
#include "shell/capture_session.h"
#include "shell/frame_sizing.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_view.h"
#include "shell/window_choice.h"
#include "tests/shell/view_test_support.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/record_builders.h"
#include "tests/support/x_test_display.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr const char* kTitle = "Pelmarite fixture table";
constexpr std::int32_t kWidth = 120;
constexpr std::int32_t kHeight = 80;

std::uint32_t Pattern(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x * 5 & 0xFF) << 16 | (y * 9 & 0xFF) << 8 | ((x * y) & 0xFF));
}

// A chooser during which the desktop goes on: `whileOpen` runs before the scripted answer.
class ChooserWhileDesktopChanges : public FakeUiServices {
public:
    std::function<void()> whileOpen;

    int ChooseFromList(const std::string& title, const std::vector<std::string>& items,
                       int& selected) override {
        if (whileOpen) whileOpen();
        return FakeUiServices::ChooseFromList(title, items, selected);
    }
};

// The index of the chooser entry of the window, -1 when it is not offered.
int EntryOf(platform::X11WindowSystem& windows, platform::WindowId window, const char* title) {
    const std::vector<std::string> entries = WindowChoices(windows);
    char entry[128];
    std::snprintf(entry, sizeof entry, "%10u : %s", static_cast<unsigned>(window), title);
    const auto found = std::find(entries.begin(), entries.end(), entry);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int Mismatches(const FrameGrabber& grabber) {
    int count = 0;
    for (std::int32_t y = 0; y < grabber.Height(); ++y)
        for (std::int32_t x = 0; x < grabber.Width(); ++x)
            count += grabber.PixelAt(x, y) != Pattern(x, y);
    return count;
}

} // namespace

TEST(ViewOnX, AttachCaptureFitAndStatusOfARealWindow) {
    XTestDisplay x;
    if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    platform::X11WindowSystem windows;
    ASSERT_TRUE(windows.Connected());
    auto engine = std::make_unique<pelmariter>();
    engine->grabber.SetWindowSystem(windows);
    // Away from the other capture tests' windows, in front of them.
    const platform::WindowId window = x.CreateWindow(900, 700, kWidth, kHeight, Pattern, kTitle);
    x.Raise(window);

    RecordingUi ui;
    ViewDrawingHost host;
    CDataRect editor(*engine, ui, host);
    CommandRouter router;
    CMainFrame frame(router, windows);
    auto* view = new CPelmariteView(*engine, editor, host);
    view->SetMainFrame(&frame);
    FrameSizing sizing(engine->grabber, ui);
    sizing.Hold(frame, *view);
    host.view = view;
    CaptureSession capture(*engine, ui, host);
    capture.SetMainFrame(&frame);
    capture.SetFrameSizing(&sizing);
    capture.RegisterCommands(view->Commands());
    router.SetTarget(CommandRouter::kView, &view->Commands());
    frame.show();

    // Listed with its title; choosing it attaches it.
    const std::vector<std::string> entries = WindowChoices(windows);
    char entry[128];
    std::snprintf(entry, sizeof entry, "%10u : %s", static_cast<unsigned>(window), kTitle);
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end());
    ui.listAnswers.push_back({kChooserOk, static_cast<int>(found - entries.begin())});
    frame.SendCommand(ID_SELECT_WINDOW);
    ASSERT_EQ(view->GetTarget(), window);
    EXPECT_TRUE(frame.ActionFor(ID_SCRAPE_WINDOW)->isEnabled());

    // A frame of the window's size with its exact pixels, and a client area of its width and twice its
    // height.
    ASSERT_EQ(engine->grabber.Size(), std::make_pair(kWidth, kHeight));
    EXPECT_EQ(Mismatches(engine->grabber), 0);
    for (int i = 0; i < 200 && view->size() != QSize(kWidth, 2 * kHeight); ++i)
        QTest::qWait(10);
    EXPECT_EQ(view->size(), QSize(kWidth, 2 * kHeight));

    // F6 captures again.
    frame.SendCommand(ID_SCRAPE_WINDOW);
    EXPECT_EQ(Mismatches(engine->grabber), 0);

    // The mouse over a region, and over the zoom pane where that region is magnified.
    engine->tableMap.regions.Add(MakeRegion("p0name", 10, 10, 40, 30));
    char expected[64];
    std::snprintf(expected, sizeof expected, "( 15, 12) [%08x] p0name", Pattern(15, 12));
    QTest::mouseMove(view, QPoint(15, 12));
    EXPECT_EQ(frame.StatusPane()->text().toStdString(), expected);
    QTest::mouseMove(view, QPoint(8 * 15 + 4, kHeight + 8 * 12 + 4));
    EXPECT_EQ(frame.StatusPane()->text().toStdString(), expected);

    // A Ctrl-drag in the zoom pane draws the editor's rectangle over the frame pixels under it; its sampled
    // colour is the average of the window's pixels there.
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, QPoint(8 * 5 + 4, kHeight + 8 * 6 + 4));
    QTest::mouseMove(view, QPoint(8 * 12 + 4, kHeight + 8 * 9 + 4));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(8 * 12 + 4, kHeight + 8 * 9 + 4));
    const Rect drawn = editor.GetRect();
    EXPECT_EQ(drawn.left, 5);
    EXPECT_EQ(drawn.top, 6);
    EXPECT_EQ(drawn.right, 13);
    EXPECT_EQ(drawn.bottom, 10);
    std::uint64_t sums[3] = {};
    for (std::int32_t py = 6; py < 10; ++py)
        for (std::int32_t px = 5; px < 13; ++px)
            for (int byte = 0; byte < 3; ++byte)
                sums[byte] += Pattern(px, py) >> (8 * byte) & 0xFF;
    std::uint32_t average = 0;
    for (int byte = 0; byte < 3; ++byte)
        average |= static_cast<std::uint32_t>(sums[byte] / 32) << (8 * byte);
    EXPECT_EQ(editor.SampledSwatch(), average);

    // The window goes away: Scrape Window is disabled at the next update, the frame stays, nothing ends.
    x.Destroy(window);
    frame.UpdateCommandStates();
    EXPECT_FALSE(frame.ActionFor(ID_SCRAPE_WINDOW)->isEnabled());
    capture.OnScrapeWindow();
    EXPECT_EQ(Mismatches(engine->grabber), 0);
    QTest::qWait(20);
    frame.SendCommand(ID_STOP);
    EXPECT_EQ(view->GetTarget(), 0u);
    EXPECT_EQ(frame.frameGeometry().size(), QSize(500, 200));
}

TEST(ViewOnX, ChosenWindowThatEndedWhileTheChooserWasOpenIsGone) {
    XTestDisplay x;
    if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    platform::X11WindowSystem windows;
    ASSERT_TRUE(windows.Connected());
    auto engine = std::make_unique<pelmariter>();
    engine->grabber.SetWindowSystem(windows);
    const platform::WindowId window = x.CreateWindow(900, 700, kWidth, kHeight, Pattern, kTitle);
    x.Raise(window);
    ChooserWhileDesktopChanges ui;
    FakeEditorHost host;
    CaptureSession capture(*engine, ui, host);

    // Its program ends while the chooser is open, and the next program's window gets its id.
    const int entry = EntryOf(windows, window, kTitle);
    ASSERT_GE(entry, 0);
    ui.listAnswers.push_back({kChooserOk, entry});
    ui.whileOpen = [&] { x.ReplaceWindow(window, 900, 700, 60, 40, Solid(0x00FFFFFF), "Another program"); };
    capture.OnSelectWindow();
    EXPECT_EQ(engine->grabber.Target(), window);
    EXPECT_FALSE(engine->grabber.HasFrame());
    EXPECT_EQ(host.captureFailure, "Capture failed: the window is gone. There is no frame to show.");
    EXPECT_FALSE(x.IsRedirected(window)) << "nothing of the other program's window is taken";

    // Offered in its own right, that window is attached.
    ui.whileOpen = nullptr;
    const int other = EntryOf(windows, window, "Another program");
    ASSERT_GE(other, 0);
    ui.listAnswers.push_back({kChooserOk, other});
    capture.OnSelectWindow();
    EXPECT_EQ(engine->grabber.Size(), std::make_pair(60, 40));
    EXPECT_EQ(engine->grabber.PixelAt(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(host.captureFailure, "");
}
