// Captures in the running editor on a real X server: the editor's own windows over the table are never in
// the frame where the server keeps the table's own contents, and the window chooser is never in the first
// frame of an attach, whether the table's contents or the screen are read.
#include "dialogs/list_select_dialog.h"
#include "dialogs/qt_ui_services.h"
#include "engine/pelmariter.h"
#include "platform/x11_window_system.h"
#include "shell/capture_session.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_app.h"
#include "shell/pelmarite_view.h"
#include "tests/shell_x11/editor_on_x.h"
#include "tests/support/x_test_display.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Every pixel different from its neighbours.
std::uint32_t Pattern(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x * 5 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + 2 * y) & 0xFF));
}

// Frame pixels of the rectangle that are not the pattern.
int Mismatches(const FrameGrabber& grabber, Rect r) {
    int count = 0;
    for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x)
            count += grabber.PixelAt(x, y) != Pattern(x, y);
    return count;
}

// Puts a window into a frame of its own, as a reparenting window manager does, and like a slow one keeps
// the frame on the screen for a while after the window is hidden. Its own connection and thread play the
// manager while the editor's thread is busy.
class LingeringFrame {
public:
    LingeringFrame(platform::WindowId client, const QRect& place, std::chrono::milliseconds linger)
        : display_(XOpenDisplay(nullptr)) {
        const Window root = DefaultRootWindow(display_);
        // Magenta, which no table pixel of the test is.
        frame_ =
            XCreateSimpleWindow(display_, root, place.x(), place.y(), static_cast<unsigned>(place.width()),
                                static_cast<unsigned>(place.height()), 0, 0, 0x00FF00FF);
        XSelectInput(display_, frame_, SubstructureNotifyMask);
        XReparentWindow(display_, client, frame_, 0, 0);
        XMapWindow(display_, frame_);
        XSync(display_, False);
        manager_ = std::thread([this, client, linger] {
            XEvent event;
            do
                XNextEvent(display_, &event);
            while (event.type != UnmapNotify || event.xunmap.window != client);
            std::this_thread::sleep_for(linger);
            XUnmapWindow(display_, frame_);
            XSync(display_, False);
        });
    }
    ~LingeringFrame() {
        manager_.join();
        XCloseDisplay(display_);
    }
    LingeringFrame(const LingeringFrame&) = delete;
    LingeringFrame& operator=(const LingeringFrame&) = delete;

private:
    Display* display_;
    Window frame_ = 0;
    std::thread manager_;
};

} // namespace

using CaptureOnX = EditorOnX;

TEST_F(CaptureOnX, TheEditorsOwnWindowOverTheTableIsNotInTheFrame) {
    // The table's right part lies under the main window, which opens at (800, 0).
    const platform::WindowId table = x.CreateWindow(560, 20, 400, 150, Pattern, "Covered table");
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    CPelmariteApp& app = *running;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    std::uint32_t shown = 0;
    ASSERT_EQ(windows.CopyScreenRect(900, 100, 1, 1, &shown, 1), platform::kCopyDone);
    ASSERT_NE(shown, Pattern(340, 80)) << "the editor covers the table on the screen";

    app.Capture().AttachTarget(table);
    const FrameGrabber& grabber = app.Engine().grabber;
    ASSERT_EQ(grabber.Size(), std::make_pair(400, 150));
    if (!windows.LastCaptureReadContents()) GTEST_SKIP() << "the server keeps no window contents";
    EXPECT_EQ(Mismatches(grabber, grabber.FrameRect()), 0);

    // Grown to the table's size after the repaint, over more of it; F6 reads the table whole again.
    QTest::qWait(200);
    app.MainFrame()->SendCommand(ID_SCRAPE_WINDOW);
    EXPECT_EQ(Mismatches(grabber, grabber.FrameRect()), 0);
}

class ChooserOnX : public ::testing::TestWithParam<bool> {};

TEST_P(ChooserOnX, IsNeverInTheFirstFrameOfAnAttach) {
    XTestDisplay x;
    if (!OnTestScreen(x)) GTEST_SKIP() << "needs Qt on an X server with a 1280 x 1024 screen";
    const bool contents = GetParam();
    platform::X11WindowSystem windows(nullptr, true, contents);
    // Under the chooser, which opens centred on the main window at (800, 0) and reaches below it.
    const platform::WindowId table = x.CreateWindow(680, 0, 600, 420, Pattern, "Chooser fixture");
    QtUiServices ui;
    ui.SetWindowSystem(&windows);
    CPelmariteApp app(ui, windows);
    ASSERT_TRUE(app.InitInstance({}));
    ui.SetMainWindow(app.MainFrame());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));

    // Once the chooser shows on the screen, put it into a slow window manager's frame, pick the table and
    // press OK.
    QRect chooserPlace;
    bool shownOnScreen = false;
    std::unique_ptr<LingeringFrame> manager;
    std::function<void()> answer = [&] {
        auto* chooser = qobject_cast<ListSelectWindow*>(QApplication::activeModalWidget());
        if (chooser == nullptr || !QTest::qWaitForWindowExposed(chooser)) {
            QTimer::singleShot(20, answer);
            return;
        }
        QTest::qWait(100);
        chooserPlace = chooser->frameGeometry();
        manager = std::make_unique<LingeringFrame>(static_cast<platform::WindowId>(chooser->winId()),
                                                   chooserPlace, std::chrono::milliseconds(300));
        QTest::qWait(100);
        std::uint32_t pixel = 0;
        const QPoint probe(chooserPlace.center().x(), chooserPlace.bottom() - 4);
        shownOnScreen =
            windows.CopyScreenRect(probe.x(), probe.y(), 1, 1, &pixel, 1) == platform::kCopyDone &&
            pixel != Pattern(probe.x() - 680, probe.y());
        QListWidget* list = chooser->List();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().endsWith(QStringLiteral("Chooser fixture"))) list->setCurrentRow(row);
        chooser->accept();
    };
    QTimer::singleShot(0, answer);
    app.MainFrame()->SendCommand(ID_SELECT_WINDOW);
    manager.reset();

    ASSERT_TRUE(shownOnScreen) << "the chooser was on the screen over the table";
    ASSERT_EQ(app.View()->GetTarget(), table);
    const FrameGrabber& grabber = app.Engine().grabber;
    ASSERT_EQ(grabber.Size(), std::make_pair(600, 420));
    // Where the chooser was, but not the main window (which the screen copy does hold).
    const QRect mainWindow = app.MainFrame()->frameGeometry();
    const QRect chooserOverTable = chooserPlace.intersected(QRect(680, 0, 600, 420));
    int compared = 0, wrong = 0;
    for (int py = chooserOverTable.top(); py <= chooserOverTable.bottom(); ++py)
        for (int px = chooserOverTable.left(); px <= chooserOverTable.right(); ++px) {
            if (mainWindow.contains(px, py)) continue;
            ++compared;
            wrong += grabber.PixelAt(px - 680, py) != Pattern(px - 680, py);
        }
    EXPECT_GT(compared, 1000) << "the chooser reached past the main window";
    EXPECT_EQ(wrong, 0);
    if (contents && windows.LastCaptureReadContents()) {
        EXPECT_EQ(Mismatches(grabber, grabber.FrameRect()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Reading, ChooserOnX, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Contents" : "Screen"; });
