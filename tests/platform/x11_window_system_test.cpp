// The X11 window system against the X server the tests run under (no window manager).
// GoogleTest comes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/x11_window_system.h"

#include "platform/x11_error_trap.h"
#include "platform/x11_screen_capture.h"
#include "tests/support/x_test_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// An id the server never handed out: the top of the resource-id space of a client that does not exist.
constexpr platform::WindowId kBogusWindow = 0x7FFFFFF0;

std::ptrdiff_t PositionIn(const std::vector<platform::WindowId>& list, platform::WindowId window) {
    const auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() ? -1 : it - list.begin();
}

class X11WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.IsOpen()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(windows.Connected());
    }
    XTestDisplay x;
    platform::X11WindowSystem windows;
};

} // namespace

// Windows are created front-most in turn, so the later Beta is at index 0 until Alpha is raised.
// Hidden is created unmapped (last argument false) and must be left out. A window created without
// a title must give an empty Title.
TEST_F(X11WindowSystemTest, ListsViewableWindowsFrontFirstWithTitles) {
    const auto a = x.CreateWindow(10, 10, 40, 30, Solid(0xFF0000), "Alpha");
    const auto b = x.CreateWindow(20, 20, 40, 30, Solid(0x00FF00), "Beta");
    const auto hidden = x.CreateWindow(30, 30, 40, 30, Solid(0x0000FF), "Hidden", 0, false);
    // The title is stored as UTF-8 bytes under _NET_WM_NAME and differs from the WM_NAME given at
    // creation, so the check on Title(b) shows which property is read.
    x.SetUtf8Title(b, "B\xC3\xA9ta \xE2\x9C\x93");

    auto list = windows.TopLevelWindows();
    EXPECT_EQ(PositionIn(list, b), 0);
    EXPECT_EQ(PositionIn(list, a), 1);
    EXPECT_EQ(PositionIn(list, hidden), -1);

    x.Raise(a);
    list = windows.TopLevelWindows();
    EXPECT_EQ(PositionIn(list, a), 0);
    EXPECT_EQ(PositionIn(list, b), 1);

    EXPECT_EQ(windows.Title(a), "Alpha");
    EXPECT_EQ(windows.Title(b), "B\xC3\xA9ta \xE2\x9C\x93"); // _NET_WM_NAME wins over WM_NAME
    EXPECT_EQ(windows.Title(hidden), "Hidden");
    EXPECT_EQ(windows.Title(x.CreateWindow(0, 0, 5, 5, Solid(0))), "");
}

// The frame stays unmapped while its children are built and the client is marked, and mapping it
// then makes all of them viewable together. The client takes the frame's place at the front; its
// size is its own 110x70, not the frame's 120x100. Its origin is in screen coordinates: frame (50,
// 60) plus offset (4, 22) gives (54, 82).
TEST_F(X11WindowSystemTest, ReparentingFrameIsListedAsItsClient) {
    // A window manager's frame: the application's window inside it carries WM_STATE.
    const auto frame = x.CreateWindow(50, 60, 120, 100, Solid(0x202020), "", 0, false);
    const auto decoration = x.CreateWindow(0, 0, 120, 20, Solid(0x808080), "", frame);
    const auto client = x.CreateWindow(4, 22, 110, 70, Solid(0x336699), "Client", frame);
    x.SetWmState(client);
    x.Map(frame);

    const auto list = windows.TopLevelWindows();
    EXPECT_EQ(PositionIn(list, client), 0);
    EXPECT_EQ(PositionIn(list, frame), -1);
    EXPECT_EQ(PositionIn(list, decoration), -1);
    EXPECT_EQ(windows.Title(client), "Client");

    std::int32_t width = 0, height = 0, left = 0, top = 0;
    ASSERT_TRUE(windows.ClientSize(client, &width, &height));
    EXPECT_EQ(width, 110);
    EXPECT_EQ(height, 70);
    ASSERT_TRUE(windows.ClientOrigin(client, &left, &top));
    EXPECT_EQ(left, 54);
    EXPECT_EQ(top, 82);
}

// A zero id, a destroyed window and an id never handed out must each fail every query, and the
// output arguments must keep their -7. The last line checks that the X errors these calls raise
// leave the connection usable.
TEST_F(X11WindowSystemTest, BadAndVanishedWindowsFailWithoutEndingTheProcess) {
    const auto gone = x.CreateWindow(0, 0, 10, 10, Solid(0), "Gone");
    EXPECT_TRUE(windows.IsWindow(gone));
    x.Destroy(gone);
    for (const platform::WindowId window : {platform::WindowId{0}, gone, kBogusWindow}) {
        std::int32_t a = -7, b = -7;
        EXPECT_FALSE(windows.IsWindow(window));
        EXPECT_EQ(windows.Title(window), "");
        EXPECT_FALSE(windows.ClientSize(window, &a, &b));
        EXPECT_FALSE(windows.ClientOrigin(window, &a, &b));
        EXPECT_EQ(a, -7);
    }
    EXPECT_TRUE(windows.IsWindow(x.CreateWindow(0, 0, 10, 10, Solid(0)))); // the connection still works
}

// A copy wholly off the screen still counts as done and fills the 3-by-2 destination with zeros,
// overwriting the 0xDEADBEEF fill. The stride is 3 pixels, one row's width.
TEST_F(X11WindowSystemTest, ScreenFormatAndOffScreenCopies) {
    EXPECT_EQ(windows.ScreenBitsPerPixel(), 32); // the 24-bit screen of the test server
    std::vector<std::uint32_t> rows(6, 0xDEADBEEF);
    EXPECT_EQ(windows.CopyScreenRect(-100, -100, 3, 2, rows.data(), 3), platform::kCopyDone);
    EXPECT_EQ(rows, std::vector<std::uint32_t>(6, 0));
}

TEST_F(X11WindowSystemTest, ScreenSizeIsTheRootWindows) {
    std::int32_t width = 0, height = 0;
    ASSERT_TRUE(windows.ScreenSize(&width, &height));
    EXPECT_EQ(width, x.ScreenWidth());
    EXPECT_EQ(height, x.ScreenHeight());
}

// Each caps and num combination is set on the server and read back; scroll lock is never set here.
// The last case clears both, so later tests start unlocked.
TEST_F(X11WindowSystemTest, LockKeysShowTheLockedModifiers) {
    for (const auto& [caps, num] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(testing::Message() << "caps " << caps << " num " << num);
        ASSERT_TRUE(x.LockModifiers(caps, num));
        const platform::KeyLocks locks = windows.LockKeys();
        EXPECT_EQ(locks.caps, caps);
        EXPECT_EQ(locks.num, num);
        EXPECT_FALSE(locks.scroll);
    }
}

// The window is painted with a pattern from each pixel's offset inside it, and exactly its
// rectangle is copied, so pattern coordinates match copy coordinates.
TEST_F(X11WindowSystemTest, SharedMemoryAndPlainCopiesAgree) {
    x.CreateWindow(100, 50, 30, 20, [](std::int32_t px, std::int32_t py) {
        return static_cast<std::uint32_t>(px * 8 << 16 | py * 12 << 8 | (px + py));
    });
    // This instance is built with shared memory off, as the LastCopyShared check confirms, so it
    // copies through the plain image request.
    platform::X11WindowSystem plain(nullptr, false);
    // The two buffers start with different fills (0 and 1), so a copy that writes nothing cannot
    // pass the equality check.
    std::vector<std::uint32_t> viaShm(30 * 20), viaGetImage(30 * 20, 1);
    ASSERT_EQ(windows.CopyScreenRect(100, 50, 30, 20, viaShm.data(), 30), platform::kCopyDone);
    ASSERT_EQ(plain.CopyScreenRect(100, 50, 30, 20, viaGetImage.data(), 30), platform::kCopyDone);
    EXPECT_FALSE(plain.LastCopyShared());
    // Without shared memory both copies take the same path; the test still passes but prints a
    // note.
    if (!windows.LastCopyShared()) std::fprintf(stderr, "note: the server does not share memory with us\n");
    EXPECT_EQ(viaShm, viaGetImage);
    // The last pixel is (29, 19) at index 19 * 30 + 29 = 599. Multiplication binds before the
    // shifts, which bind before the ors, giving 232 << 16 | 228 << 8 | 48.
    EXPECT_EQ(viaShm[19 * 30 + 29], static_cast<std::uint32_t>(29 * 8 << 16 | 19 * 12 << 8 | 48));
}

// The test assumes nothing serves display :4711. Each query then gives its empty or false answer,
// bits per pixel falls back to 32, and a copy reports kCopyNoScreen.
TEST(X11WindowSystemNoDisplay, EmptyDesktopAndFailingCopies) {
    platform::X11WindowSystem windows(":4711");
    EXPECT_FALSE(windows.Connected());
    EXPECT_TRUE(windows.TopLevelWindows().empty());
    EXPECT_FALSE(windows.IsWindow(1));
    std::int32_t a = 0, b = 0;
    EXPECT_FALSE(windows.ClientSize(1, &a, &b));
    std::uint32_t pixel = 0;
    EXPECT_EQ(windows.CopyScreenRect(0, 0, 1, 1, &pixel, 1), platform::kCopyNoScreen);
    EXPECT_EQ(windows.ScreenBitsPerPixel(), 32);
    EXPECT_FALSE(windows.ScreenSize(&a, &b));
    const platform::KeyLocks locks = windows.LockKeys();
    EXPECT_FALSE(locks.caps || locks.num || locks.scroll);
}

// Traps nest: an error is recorded only by the innermost trap alive, so the outer trap sees none.
// Once both are gone, the handler installed before them is back in place.
TEST(XErrorTrap, RecordsErrorsAndRestoresTheHandler) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) GTEST_SKIP() << "no X display";
    auto before = [](Display*, XErrorEvent*) { return 0; };
    XSetErrorHandler(before);
    {
        platform::XErrorTrap outer(display);
        {
            platform::XErrorTrap inner(display);
            XMapWindow(display, kBogusWindow);
            EXPECT_TRUE(inner.Failed());
            EXPECT_EQ(inner.ErrorCode(), BadWindow);
        }
        EXPECT_FALSE(outer.Failed());
    }
    // XSetErrorHandler returns the handler it replaces; the unary plus turns the captureless
    // lambda into a function pointer to compare with it.
    EXPECT_EQ(XSetErrorHandler(nullptr), +before);
    XCloseDisplay(display);
}

// In-memory XImages of each format are filled pixel by pixel and converted, then every pixel and
// the guard words around the output are checked. The 5-6-5 channels are widened to full bytes:
// 5-bit 16 becomes 0x84 and 6-bit 32 becomes 0x82. The 8-8-8 input carries 0xA5 in its top byte,
// which the output must clear.
TEST(ConvertImageRows, ScalesChannelsToFullBytesAndClearsAlpha) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) GTEST_SKIP() << "no X display";
    static constexpr unsigned long kIn565[4] = {0xF800, 0x07E0, 0x001F, 0x8410};
    static constexpr std::uint32_t kOut565[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00848284u};
    const auto in565 = [](int x, int) { return kIn565[x]; };
    const auto out565 = [](int x, int) { return kOut565[x]; };
    const auto in888 = [](int x, int y) {
        return 0xA5000000ul | std::uint32_t(x * 7 + y * 131) % 0x1000000u;
    };
    const auto out888 = [in888](int x, int y) { return std::uint32_t(in888(x, y) & 0x00FFFFFFu); };
    struct Case {
        const char* what;
        unsigned depth;
        int bitsPerPixel;
        unsigned long red, green, blue;
        int width, height;
        bool bottomUp;
        std::function<unsigned long(int x, int y)> in;
        std::function<std::uint32_t(int x, int y)> expected;
    };
    const Case cases[] = {
        // A 16-bit 5-6-5 image as some servers deliver it.
        {"5-6-5", 16, 16, 0xF800, 0x07E0, 0x001F, 4, 1, false, in565, out565},
        // A small image, and one large enough to be written past the caches; the odd widths and the output
        // starting one word into its buffer put the rows off every 16-byte boundary.
        {"8-8-8 small", 24, 32, 0xFF0000, 0x00FF00, 0x0000FF, 5, 3, true, in888, out888},
        {"8-8-8 large", 24, 32, 0xFF0000, 0x00FF00, 0x0000FF, 259, 260, true, in888, out888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visual visual{};
        visual.red_mask = c.red;
        visual.green_mask = c.green;
        visual.blue_mask = c.blue;
        // XDestroyImage at the end frees this buffer along with the image.
        char* data = static_cast<char*>(std::calloc(std::size_t(c.width) * c.height, 4));
        XImage* image =
            XCreateImage(display, &visual, c.depth, ZPixmap, 0, data, static_cast<unsigned>(c.width),
                         static_cast<unsigned>(c.height), c.bitsPerPixel, 0);
        // This checks that XCreateImage took the requested pixel size; the fill and conversion
        // below depend on it.
        ASSERT_EQ(image->bits_per_pixel, c.bitsPerPixel);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                XPutPixel(image, x, y, c.in(x, y));
        // One guard word on each side of the rows.
        std::vector<std::uint32_t> out(std::size_t(c.width) * c.height + 2, 0xEEEEEEEEu);
        // Offset 1 skips the leading guard word. Bottom-up rows are stored last row first: for
        // width 5 and height 3, row 0 starts at 1 + 2 * 5 = 11, and the stride of -5 steps back
        // toward index 1.
        const auto at = [&c](int x, int y) {
            const int row = c.bottomUp ? c.height - 1 - y : y;
            return 1 + std::size_t(row) * c.width + x;
        };
        platform::ConvertImageRows(image, out.data() + at(0, 0), c.bottomUp ? -c.width : c.width);
        // All wrong pixels are counted but only the first is reported, so the 259-by-260 case
        // cannot flood the output.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (out[at(x, y)] != c.expected(x, y) && wrong++ == 0)
                    ADD_FAILURE() << std::hex << "first wrong pixel (" << x << ", " << y
                                  << "): " << out[at(x, y)] << " instead of " << c.expected(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(out.front(), 0xEEEEEEEEu);
        EXPECT_EQ(out.back(), 0xEEEEEEEEu);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
}
