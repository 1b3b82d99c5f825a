// The frame grabber capturing real windows of the X server the tests run under.
// GoogleTest comes before the X headers, whose macros would break it.
#include <gtest/gtest.h>

#include "editing/capture_report.h"
#include "engine/frame_grabber.h"
#include "engine/window_list.h"
#include "platform/x11_window_system.h"
#include "tests/support/x_test_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

namespace {

// Every pixel different from its neighbours, with no alpha.
std::uint32_t Pattern(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x * 3 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x ^ y) & 0xFF));
}

// Puts the window into another parent, as a window manager does, through a connection of its own.
void Reparent(platform::WindowId window, platform::WindowId parent, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XReparentWindow(display, window, parent, x, y);
    XSync(display, False);
    XCloseDisplay(display);
}

// How a capture reads the window: its own contents (kept by the server) or the screen at its place, each
// through shared memory or through the XGetImage fallback.
struct Way {
    bool contents;
    bool sharedMemory;
};

class X11Capture : public ::testing::TestWithParam<Way> {
protected:
    X11Capture()
        : windows(nullptr, GetParam().sharedMemory, GetParam().contents), grabber(windows),
          contents(GetParam().contents) {}
    void SetUp() override {
        if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    }
    // A capture of a fixture window that was covered or off the screen at the attach: the server painted its
    // background there, but no program repaints it, so with its contents kept the frame is told to be
    // possibly still showing the cover.
    int NotRepaintedSinceTheAttach() const {
        return contents ? platform::kCopyCoverMayShow : platform::kCopyDone;
    }
    // Counts the frame pixels (of the given frame rectangle) that differ from expected(x, y).
    template <typename Expected> int Mismatches(Rect r, Expected expected) {
        int count = 0;
        for (std::int32_t py = r.top; py < r.bottom; ++py)
            for (std::int32_t px = r.left; px < r.right; ++px)
                count += grabber.PixelAt(px, py) != expected(px, py);
        return count;
    }
    XTestDisplay x;
    platform::X11WindowSystem windows;
    FrameGrabber grabber;
    const bool contents;
};

} // namespace

TEST_P(X11Capture, FrameHoldsThePaintedPixelsWithAlphaZero) {
    // A small frame, and one large enough to be written past the caches, whose odd width starts most rows
    // off a 16-byte boundary.
    for (const auto& [width, height] : {std::pair{97, 61}, std::pair{301, 230}}) {
        SCOPED_TRACE(width);
        const auto window = x.CreateWindow(200, 150, width, height, Pattern, "Table");
        ASSERT_EQ(grabber.Attach(window), window);
        EXPECT_EQ(windows.LastCopyShared(), GetParam().sharedMemory);
        EXPECT_EQ(windows.LastCaptureReadContents(), contents);
        ASSERT_EQ(grabber.Size(), std::make_pair(width, height));
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
        EXPECT_EQ(grabber.CountAlphaPixels(), 0);
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    }
}

TEST_P(X11Capture, CoveringWindowIsInTheFrameOnlyWhenTheScreenIsRead) {
    const auto window = x.CreateWindow(100, 100, 80, 60, Pattern, "Table");
    x.CreateWindow(150, 130, 50, 50, Solid(0x00FF0000), "Popup");
    ASSERT_EQ(grabber.Attach(window), window);
    EXPECT_EQ(Mismatches({0, 0, 50, 60}, Pattern), 0);
    EXPECT_EQ(Mismatches({0, 0, 80, 30}, Pattern), 0);
    EXPECT_EQ(Mismatches({50, 30, 80, 60}, contents ? Pattern : Solid(0x00FF0000)), 0);

    // A window put over it later, and one over all of it.
    x.CreateWindow(90, 90, 100, 100, Solid(0x0000FF00), "Cover");
    EXPECT_EQ(grabber.Capture(), NotRepaintedSinceTheAttach());
    EXPECT_EQ(Mismatches(grabber.FrameRect(), contents ? Pattern : Solid(0x0000FF00)), 0);

    x.Raise(window);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
}

TEST_P(X11Capture, WindowPartlyOffTheScreen) {
    // Off the screen the window's own contents are still read; the screen has nothing there (0).
    const auto offScreen = [this](XTestDisplay::PixelFunction pixel) { return contents ? pixel : Solid(0); };
    const auto window = x.CreateWindow(-20, -10, 60, 40, Pattern, "Corner");
    ASSERT_EQ(grabber.Attach(window), window);
    ASSERT_EQ(grabber.Size(), std::make_pair(60, 40));
    EXPECT_EQ(Mismatches({0, 0, 60, 10}, offScreen(Pattern)), 0);
    EXPECT_EQ(Mismatches({0, 0, 20, 40}, offScreen(Pattern)), 0);
    EXPECT_EQ(Mismatches({20, 10, 60, 40}, Pattern), 0);

    const std::int32_t right = x.ScreenWidth(), bottom = x.ScreenHeight();
    const auto edge = x.CreateWindow(right - 30, bottom - 5, 50, 20, Pattern, "Edge");
    ASSERT_EQ(grabber.Attach(edge), edge);
    EXPECT_EQ(grabber.Capture(), NotRepaintedSinceTheAttach());
    EXPECT_EQ(Mismatches({0, 0, 30, 5}, Pattern), 0);
    EXPECT_EQ(Mismatches({30, 0, 50, 20}, offScreen(Pattern)), 0);
    EXPECT_EQ(Mismatches({0, 5, 50, 20}, offScreen(Pattern)), 0);

    x.Move(edge, right + 10, 0); // wholly off the screen
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), offScreen(Pattern)), 0);
}

TEST_P(X11Capture, RedirectedOnlyWhileAttached) {
    const auto window = x.CreateWindow(200, 200, 40, 30, Pattern, "Kept");
    const auto other = x.CreateWindow(300, 200, 40, 30, Pattern, "Other");
    ASSERT_FALSE(x.IsRedirected(window));
    ASSERT_EQ(grabber.Attach(window), window);
    EXPECT_EQ(x.IsRedirected(window), contents);
    ASSERT_EQ(grabber.Attach(other), other);
    EXPECT_FALSE(x.IsRedirected(window)) << "the window attached before is let go";
    EXPECT_EQ(x.IsRedirected(other), contents);
    EXPECT_EQ(grabber.Attach(0), 0u);
    EXPECT_FALSE(x.IsRedirected(other));

    {
        platform::X11WindowSystem ending(nullptr, GetParam().sharedMemory, contents);
        FrameGrabber leaving(ending);
        ASSERT_EQ(leaving.Attach(window), window);
        EXPECT_EQ(x.IsRedirected(window), contents);
    }
    EXPECT_FALSE(x.IsRedirected(window)) << "let go at the end";
}

TEST_P(X11Capture, PadByteReadsAsAlphaZero) {
    // A window with an alpha channel keeps its alpha in its own contents; the frame reads none of it.
    const auto translucent = [](std::int32_t px, std::int32_t py) { return 0x80000000u | Pattern(px, py); };
    const auto window = x.CreateAlphaWindow(400, 300, 33, 17, translucent, "Alpha");
    if (window == 0) GTEST_SKIP() << "the server has no 32-bit visual";
    ASSERT_EQ(grabber.Attach(window), window);
    if (contents) {
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    }
    EXPECT_EQ(grabber.CountAlphaPixels(), 0);
    for (std::int32_t py = 0; py < grabber.Height(); ++py)
        for (std::int32_t px = 0; px < grabber.Width(); ++px)
            ASSERT_EQ(grabber.PixelAt(px, py) >> 24, 0u);
}

TEST_P(X11Capture, HeldFramesStayAsTheyWere) {
    // Frames kept by copies of the grabber hold their pixels while the grabber captures again and again,
    // with segments to spare and, from the third copy on, without.
    const auto window = x.CreateWindow(500, 100, 64, 48, Solid(1), "Changing");
    ASSERT_EQ(grabber.Attach(window), window);
    std::vector<std::unique_ptr<FrameGrabber>> held;
    for (std::uint32_t colour = 2; colour <= 6; ++colour) {
        held.push_back(std::make_unique<FrameGrabber>(grabber));
        x.Repaint(window, Solid(colour));
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(grabber.PixelAt(10, 10), colour);
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(held[i]->PixelAt(63, 47), static_cast<std::uint32_t>(i + 1)) << "frame " << i;
    }
}

TEST_P(X11Capture, ResizedWindowGivesAFrameOfTheNewSize) {
    const auto window = x.CreateWindow(300, 300, 50, 40, Solid(0x00123456), "Resizing");
    ASSERT_EQ(grabber.Attach(window), window);
    x.Resize(window, 90, 70);
    EXPECT_EQ(grabber.Capture(), 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(90, 70));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00123456)), 0);
    x.Resize(window, 20, 10);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(grabber.Size(), std::make_pair(20, 10));
}

TEST_P(X11Capture, MovedWindowIsCapturedAtItsNewPlace) {
    const auto window = x.CreateWindow(100, 100, 60, 40, Pattern, "Moving");
    ASSERT_EQ(grabber.Attach(window), window);
    // Each move is followed at once by a capture; the old place shows the root window, not the pattern.
    const std::pair<std::int32_t, std::int32_t> places[] = {{500, 100}, {501, 100}, {100, 700}, {100, 100}};
    for (const auto& [left, top] : places) {
        SCOPED_TRACE(left * 10000 + top);
        x.Move(window, left, top);
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
        std::int32_t originX = 0, originY = 0;
        ASSERT_TRUE(windows.ClientOrigin(window, &originX, &originY));
        EXPECT_EQ(std::make_pair(originX, originY), std::make_pair(left, top));
    }
}

TEST_P(X11Capture, CaptureFollowsTheFrameOfAWindowManager) {
    // A frame as a reparenting window manager makes it, with the client inside; the manager moves the frame,
    // never the client, and may put the client into a new frame.
    const auto frame = x.CreateWindow(50, 60, 200, 150, Solid(0x000000FF), "Frame");
    const auto client = x.CreateWindow(10, 20, 60, 40, Pattern, "Client", frame);
    ASSERT_EQ(grabber.Attach(client), client);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);

    x.Move(frame, 400, 300);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    std::int32_t originX = 0, originY = 0;
    ASSERT_TRUE(windows.ClientOrigin(client, &originX, &originY));
    EXPECT_EQ(std::make_pair(originX, originY), std::make_pair(410, 320));

    const auto newFrame = x.CreateWindow(700, 500, 200, 150, Solid(0x0000FF00), "New frame");
    Reparent(client, newFrame, 30, 5);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    ASSERT_TRUE(windows.ClientOrigin(client, &originX, &originY));
    EXPECT_EQ(std::make_pair(originX, originY), std::make_pair(730, 505));

    x.Move(frame, 0, 0); // the old frame no longer matters
    x.Move(newFrame, 600, 450);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    x.Resize(client, 30, 20);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(grabber.Size(), std::make_pair(30, 20));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
}

TEST_P(X11Capture, DestroyedWindowFailsAndKeepsThePreviousFrame) {
    const auto window = x.CreateWindow(10, 500, 40, 30, Pattern, "Closing");
    ASSERT_EQ(grabber.Attach(window), window);
    x.Destroy(window);
    EXPECT_EQ(grabber.Capture(), -1);
    ASSERT_EQ(grabber.Size(), std::make_pair(40, 30));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);

    EXPECT_EQ(grabber.Attach(0x7FFFFFF0), 0u); // never a window
    EXPECT_EQ(grabber.Width(), 0);
}

TEST_P(X11Capture, HiddenWindowFailsAndKeepsTheLastFrameUntilShownAgain) {
    // Unmapped itself, as a minimised window is, or inside a window manager's frame that is unmapped; what
    // the screen shows at its place then is another window.
    x.CreateWindow(80, 380, 120, 100, Solid(0x00FF00FF), "Below");
    const auto frame = x.CreateWindow(90, 390, 100, 80, Solid(0x000000FF), "Frame");
    const auto window = x.CreateWindow(10, 20, 60, 40, Pattern, "Minimised", frame);
    for (const auto hidden : {window, frame}) {
        SCOPED_TRACE(hidden == window ? "window" : "frame");
        ASSERT_EQ(grabber.Attach(window), window);
        x.Unmap(hidden);
        EXPECT_EQ(grabber.Capture(), platform::kCopyHidden);
        EXPECT_TRUE(windows.IsWindow(window));
        ASSERT_EQ(grabber.Size(), std::make_pair(60, 40));
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);

        x.Repaint(window, Solid(0x00123456));
        x.Map(hidden);
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00123456)), 0);
        x.Repaint(window, Pattern);
    }
}

TEST_P(X11Capture, WindowResizedWhileHiddenKeepsTheLastFrameAndAHiddenAttachHasNone) {
    const auto window = x.CreateWindow(100, 300, 200, 100, Pattern, "Minimised");
    ASSERT_EQ(grabber.Attach(window), window);
    x.Unmap(window);
    x.Resize(window, 120, 60);
    EXPECT_EQ(grabber.Capture(), platform::kCopyHidden);
    ASSERT_EQ(grabber.Size(), std::make_pair(200, 100));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    EXPECT_EQ(CaptureFailureText(platform::kCopyHidden, grabber),
              "Capture failed: the window is minimised or hidden. The last frame is shown.");

    x.Map(window);
    EXPECT_EQ(grabber.Capture(), 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(120, 60));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);

    // Hidden from the start: nothing of it was ever captured.
    x.Unmap(window);
    EXPECT_EQ(grabber.Attach(window), 0u);
    EXPECT_EQ(grabber.Target(), window);
    EXPECT_FALSE(grabber.HasFrame());
    EXPECT_EQ(CaptureFailureText(grabber.Capture(), grabber),
              "Capture failed: the window is minimised or hidden. There is no frame to show.");
}

// Cases of the window's own contents only: the screen at the window's place has no top level to lie past.
class X11CaptureOfContents : public X11Capture {};

TEST_P(X11CaptureOfContents, ClientPastItsTopLevelIsAskedAboutAgain) {
    // As while a window manager has not yet grown its frame around a client that grew.
    const auto frame = x.CreateWindow(300, 400, 100, 80, Solid(0x000000FF), "Frame");
    const auto client = x.CreateWindow(10, 10, 60, 40, Solid(0x00123456), "Client", frame);
    ASSERT_EQ(grabber.Attach(client), client);
    ASSERT_TRUE(windows.LastCaptureReadContents());
    x.Resize(client, 150, 40);
    platform::CapturedRows rows;
    EXPECT_EQ(windows.CaptureClient(client, 150, 40, &rows), platform::kCopyStale);
    EXPECT_EQ(grabber.Capture(), platform::kCopyFailed);
    EXPECT_EQ(grabber.Size(), std::make_pair(60, 40));

    x.Resize(frame, 200, 80);
    EXPECT_EQ(grabber.Capture(), 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(150, 40));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00123456)), 0);
}

TEST_P(X11Capture, WindowOfAProgramThatEndedStaysGoneWhenItsIdIsGivenAgain) {
    // A program's window, attached; the program ends, and the next program to connect usually gets the
    // ended one's ids, its first window the id of the ended one's first window.
    auto ended = std::make_unique<XTestDisplay>();
    const auto window = ended->CreateWindow(100, 600, 60, 40, Pattern, "Table");
    ASSERT_EQ(grabber.Attach(window), window);
    ended.reset();
    // Ended once the server has destroyed its windows, and given its ids back.
    for (int i = 0; i < 10000 && x.IsShown(window); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(x.IsShown(window));
    XTestDisplay next;
    const auto reused = next.CreateWindow(100, 600, 80, 50, Solid(0x00FFFFFF), "Other program");
    SCOPED_TRACE(reused == window ? "the id was given again" : "the id was not given again");

    EXPECT_FALSE(windows.IsWindow(window));
    EXPECT_EQ(grabber.Capture(), -1);
    ASSERT_EQ(grabber.Size(), std::make_pair(60, 40));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    EXPECT_EQ(x.IsRedirected(reused), false) << "the other program's window is not taken";

    // Offered to be chosen, and chosen, the window with that id is attached.
    platform::WindowId listed[16] = {};
    const int count = ListVisibleTopWindows(windows, listed, 16);
    EXPECT_NE(std::find(listed, listed + count, reused), listed + count);
    ASSERT_EQ(grabber.Attach(reused), reused);
    EXPECT_EQ(grabber.Size(), std::make_pair(80, 50));
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00FFFFFF)), 0);
}

TEST_P(X11Capture, EveryAttachStartsAnewWhateverTheIdOfTheWindowBefore) {
    // Without a reparenting window manager a window is its own top level. The attached window's program ends
    // (after its window was hidden, or while it showed) and another gets its id; chosen, that window is
    // attached as any other: its contents kept, its moves, hiding and end followed.
    const auto endAndAttachAnew = [this](bool hiddenFirst) {
        SCOPED_TRACE(hiddenFirst ? "hidden before it went" : "shown until it went");
        const auto window = x.CreateWindow(600, 600, 60, 40, Pattern, "Table");
        ASSERT_EQ(grabber.Attach(window), window);
        if (hiddenFirst) {
            x.Unmap(window);
            EXPECT_EQ(grabber.Capture(), platform::kCopyHidden);
        }
        x.ReplaceWindow(window, 620, 610, 80, 50, Solid(0x00ABCDEF), "Started again");
        EXPECT_FALSE(windows.IsWindow(window)); // as the editor asks after each command

        ASSERT_EQ(grabber.Attach(window), window);
        EXPECT_EQ(x.IsRedirected(window), contents);
        ASSERT_EQ(grabber.Size(), std::make_pair(80, 50));
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00ABCDEF)), 0);
        x.Move(window, 700, 650);
        x.Repaint(window, Pattern);
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
        std::int32_t originX = 0, originY = 0;
        ASSERT_TRUE(windows.ClientOrigin(window, &originX, &originY));
        EXPECT_EQ(std::make_pair(originX, originY), std::make_pair(700, 650));
        x.Unmap(window);
        EXPECT_EQ(grabber.Capture(), platform::kCopyHidden);
        x.Map(window);
        EXPECT_EQ(grabber.Capture(), 1);
        x.Destroy(window);
        EXPECT_EQ(grabber.Capture(), platform::kCopyNoWindow);
    };
    endAndAttachAnew(false);
    endAndAttachAnew(true);
}

TEST_P(X11Capture, OfferedWindowThatEndedBeforeItWasChosenIsGone) {
    // Two windows offered to be chosen; meanwhile the program of one ends and another program's window gets
    // its id. Chosen, that entry attaches nothing of the other program.
    const auto ended = x.CreateWindow(600, 100, 60, 40, Pattern, "Ended");
    const auto staying = x.CreateWindow(700, 100, 50, 30, Pattern, "Staying");
    windows.WatchOffered({ended, staying});
    x.ReplaceWindow(ended, 600, 100, 80, 50, Solid(0x00FEDCBA), "Other program");
    EXPECT_EQ(grabber.Attach(ended), 0u);
    EXPECT_EQ(grabber.Target(), ended);
    EXPECT_FALSE(windows.IsWindow(ended));
    EXPECT_FALSE(x.IsRedirected(ended)) << "the other program's window is not taken";
    EXPECT_EQ(CaptureFailureText(grabber.Capture(), grabber),
              "Capture failed: the window is gone. There is no frame to show.");

    // The entry of the window that stayed attaches it; offered anew, the other program's window is attached.
    ASSERT_EQ(grabber.Attach(staying), staying);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    windows.WatchOffered({ended, staying});
    ASSERT_EQ(grabber.Attach(ended), ended);
    EXPECT_EQ(Mismatches(grabber.FrameRect(), Solid(0x00FEDCBA)), 0);
    windows.WatchOffered({});
}

TEST_P(X11Capture, ShadedWindowIsHiddenAndKeepsTheLastFrame) {
    // Rolled up by a window manager, which shrinks its frame to the title bar and leaves the client mapped
    // below the frame's edge, or which only marks it.
    const auto frame = x.CreateWindow(300, 650, 100, 80, Solid(0x000000FF), "Frame");
    const auto client = x.CreateWindow(10, 20, 60, 40, Pattern, "Client", frame);
    ASSERT_EQ(grabber.Attach(client), client);
    for (const bool frameShrinks : {true, false}) {
        SCOPED_TRACE(frameShrinks ? "frame shrunk" : "frame kept");
        x.SetShaded(client, true);
        if (frameShrinks) x.Resize(frame, 100, 18);
        EXPECT_EQ(CaptureFailureText(grabber.Capture(), grabber),
                  "Capture failed: the window is minimised or hidden. The last frame is shown.");
        ASSERT_EQ(grabber.Size(), std::make_pair(60, 40));
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);

        x.SetShaded(client, false);
        if (frameShrinks) x.Resize(frame, 100, 80);
        EXPECT_EQ(grabber.Capture(), 1);
        EXPECT_EQ(Mismatches(grabber.FrameRect(), Pattern), 0);
    }
}

static std::string WayName(const ::testing::TestParamInfo<Way>& info) {
    return std::string(info.param.contents ? "Contents" : "Screen") +
           (info.param.sharedMemory ? "Shm" : "GetImage");
}

INSTANTIATE_TEST_SUITE_P(Ways, X11Capture,
                         ::testing::Values(Way{true, true}, Way{true, false}, Way{false, true},
                                           Way{false, false}),
                         WayName);
INSTANTIATE_TEST_SUITE_P(Ways, X11CaptureOfContents, ::testing::Values(Way{true, true}, Way{true, false}),
                         WayName);

namespace platform {
void PrintTo(RepaintWait wait, std::ostream* out) {
    static const char* const names[] = {"kNone", "kRepainted", "kCapReached", "kWindowGone"};
    *out << names[static_cast<int>(wait)];
}
} // namespace platform

namespace {

// The first frame of an attach to a window whose program repaints late, when it is redirected. Only where
// the server keeps window contents: the screen shows whatever covers a window anyway.
class X11FirstFrame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.IsOpen()) GTEST_SKIP() << "no X display";
    }
    // Attaches a grabber of a window system waiting up to repaintCap, with DAMAGE or without; false when
    // the window system cannot read the window's own contents.
    bool AttachFirst(platform::WindowId window, bool useDamage = true,
                     std::chrono::milliseconds repaintCap = kGenerousCap) {
        windows = std::make_unique<platform::X11WindowSystem>(nullptr, true, true, useDamage, repaintCap);
        grabber = std::make_unique<FrameGrabber>(*windows);
        attached = grabber->Attach(window);
        return windows->LastCaptureReadContents();
    }
    int Mismatches(std::uint32_t colour) const {
        int count = 0;
        for (std::int32_t py = 0; py < grabber->Height(); ++py)
            for (std::int32_t px = 0; px < grabber->Width(); ++px)
                count += grabber->PixelAt(px, py) != colour;
        return count;
    }

    // Far above the program's repaint, however loaded the machine.
    static constexpr std::chrono::milliseconds kGenerousCap{30000};
    static constexpr std::uint32_t kTable = 0x0020A040;
    XTestDisplay x;
    std::unique_ptr<platform::X11WindowSystem> windows;
    std::unique_ptr<FrameGrabber> grabber;
    platform::WindowId attached = 0;
};

} // namespace

TEST_F(X11FirstFrame, IsTheProgramsOwnWherePartOfTheWindowWasHidden) {
    enum class Hidden { kUnderAnotherProgram, kUnderTheEditorsOwnWindow, kOffTheScreen };
    for (const Hidden hidden :
         {Hidden::kUnderAnotherProgram, Hidden::kUnderTheEditorsOwnWindow, Hidden::kOffTheScreen}) {
        SCOPED_TRACE(static_cast<int>(hidden));
        const std::int32_t left = hidden == Hidden::kOffTheScreen ? -50 : 200;
        LatePaintingWindow table(left, 150, 160, 120, kTable);
        ASSERT_NE(table.Window(), 0u);
        // Over the table's lower right: a window of another program, or one of the process that attaches
        // (as the editor's own windows are).
        std::unique_ptr<LatePaintingWindow> other;
        platform::WindowId own = 0;
        if (hidden == Hidden::kUnderAnotherProgram) {
            other = std::make_unique<LatePaintingWindow>(300, 220, 150, 120, 0x00F6F5F4);
            ASSERT_NE(other->Window(), 0u);
        } else if (hidden == Hidden::kUnderTheEditorsOwnWindow) {
            own = x.CreateWindow(300, 220, 150, 120, Solid(0x00F6F5F4), "Region Editor");
        }

        if (!AttachFirst(table.Window())) GTEST_SKIP() << "the server keeps no window contents";
        ASSERT_EQ(attached, table.Window());
        EXPECT_EQ(windows->LastRepaintWait(), platform::RepaintWait::kRepainted);
        ASSERT_EQ(grabber->Size(), std::make_pair(160, 120));
        EXPECT_EQ(Mismatches(kTable), 0);
        if (own != 0) x.Destroy(own);
    }
}

TEST_F(X11FirstFrame, WindowWhollyShownIsCapturedWithoutWaiting) {
    LatePaintingWindow table(200, 150, 160, 120, kTable);
    ASSERT_NE(table.Window(), 0u);
    // Above it, but beside it; and a window above that is not shown.
    x.CreateWindow(400, 150, 100, 100, Solid(0x00F6F5F4), "Beside");
    x.CreateWindow(210, 160, 100, 100, Solid(0x00F6F5F4), "Hidden", 0, false);
    if (!AttachFirst(table.Window())) GTEST_SKIP() << "the server keeps no window contents";
    ASSERT_EQ(attached, table.Window());
    EXPECT_EQ(windows->LastRepaintWait(), platform::RepaintWait::kNone);
    EXPECT_EQ(Mismatches(kTable), 0);
}

TEST_F(X11FirstFrame, WithoutDamageTheCapIsWaited) {
    LatePaintingWindow table(200, 150, 160, 120, kTable);
    ASSERT_NE(table.Window(), 0u);
    x.CreateWindow(300, 220, 150, 120, Solid(0x00F6F5F4), "Region Editor");
    // Long enough for the program's repaint, which nothing tells of.
    if (!AttachFirst(table.Window(), false, std::chrono::milliseconds(8000)))
        GTEST_SKIP() << "the server keeps no window contents";
    EXPECT_EQ(windows->LastRepaintWait(), platform::RepaintWait::kCapReached);
    EXPECT_EQ(Mismatches(kTable), 0);
}

TEST_F(X11FirstFrame, WindowThatGoesEndsTheWait) {
    LatePaintingWindow table(200, 150, 160, 120, kTable, LatePaintingWindow::OnExpose::kVanish);
    ASSERT_NE(table.Window(), 0u);
    x.CreateWindow(300, 220, 150, 120, Solid(0x00F6F5F4), "Region Editor");
    AttachFirst(table.Window());
    EXPECT_EQ(windows->LastRepaintWait(), platform::RepaintWait::kWindowGone);
    EXPECT_EQ(attached, 0u);
    EXPECT_EQ(grabber->Width(), 0);
}

TEST_F(X11FirstFrame, CoverThatTheProgramDoesNotRepaintIsToldUntilTheWindowIsPainted) {
    constexpr std::uint32_t kCover = 0x00F6F5F4;
    LatePaintingWindow table(200, 150, 160, 120, kTable, LatePaintingWindow::OnExpose::kIgnore);
    ASSERT_NE(table.Window(), 0u);
    x.CreateWindow(300, 220, 150, 120, Solid(kCover), "Editor");
    // The program never repaints: any cap is reached.
    if (!AttachFirst(table.Window(), true, std::chrono::milliseconds(100)))
        GTEST_SKIP() << "the server keeps no window contents";
    ASSERT_EQ(attached, table.Window());
    EXPECT_EQ(windows->LastRepaintWait(), platform::RepaintWait::kCapReached);
    EXPECT_EQ(grabber->Capture(), platform::kCopyCoverMayShow);
    EXPECT_EQ(grabber->PixelAt(150, 110), kCover);
    EXPECT_EQ(grabber->PixelAt(10, 10), kTable);

    // Painted over all but the last row of the covered part, then over that row too.
    x.Fill(table.Window(), 0, 0, 160, 119, kTable);
    EXPECT_EQ(grabber->Capture(), platform::kCopyCoverMayShow);
    x.Fill(table.Window(), 0, 119, 160, 1, kTable);
    EXPECT_EQ(grabber->Capture(), platform::kCopyDone);
    EXPECT_EQ(Mismatches(kTable), 0);
}
