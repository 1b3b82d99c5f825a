// The frame grabber on frames in memory and on the fake desktop.
#include "engine/frame_grabber.h"

#include "tests/support/fake_window_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A frame whose pixel (x, y) is y * width + x, so every word names its place.
std::vector<std::uint32_t> NumberedPixels(std::int32_t width, std::int32_t height) {
    // The count is made in size_t, so even 4200 x 4200 (17,640,000 pixels) is not multiplied as
    // int. Pixel i holds i: in an 800-wide frame (17, 599) holds 599 * 800 + 17 = 479217.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i);
    return pixels;
}

// Reads every byte of the file, with no newline translation.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps parallel test runs apart. Clearing the folder first keeps leftovers from an
// earlier run from counting, which matters where a test expects the folder to hold exactly one
// entry.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pelmarite-grabber-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Compares all four edges; used inside EXPECT_TRUE.
bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(FrameGrabberFrame, RowsAreStoredBottomUp) {
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(800, 600, NumberedPixels(800, 600)));
    EXPECT_EQ(grabber.Width(), 800);
    EXPECT_EQ(grabber.Height(), 600);
    EXPECT_EQ(grabber.Size(), std::make_pair(800, 600));
    // The stride is in bytes: 800 words of 4 bytes each.
    EXPECT_EQ(grabber.Stride(), 3200);
    // Top-left is the first word of the last stored row; bottom-left is word 0.
    EXPECT_EQ(grabber.PixelPtr(0, 0), grabber.Bits() + 599 * 800);
    // Bottom-left is stored first, yet PixelAt(0, 0) reads 0 and PixelAt(17, 599) reads 479217. So
    // InjectFrame takes its input top row first and turns it into this bottom-up layout.
    EXPECT_EQ(grabber.PixelPtr(0, 599), grabber.Bits());
    EXPECT_EQ(grabber.PixelAt(0, 0), 0u);
    EXPECT_EQ(grabber.PixelAt(17, 599), 599u * 800 + 17);
}

// With no frame, every reader gives an empty answer instead of touching memory. PackRows24 also
// clears its output, so the three preset bytes must vanish. SaveBmp gives -1 here, which the later
// tests keep apart from -2 for a failed write.
TEST(FrameGrabberFrame, NoFrameReadsEmpty) {
    FrameGrabber grabber;
    EXPECT_EQ(grabber.PixelPtr(0, 0), nullptr);
    EXPECT_EQ(grabber.PixelAt(3, 4), 0u);
    EXPECT_EQ(grabber.Bits(), nullptr);
    EXPECT_TRUE(grabber.FrameRect() == (Rect{0, 0, 0, 0}));
    EXPECT_EQ(grabber.AndAllPixels(0), 0);
    EXPECT_EQ(grabber.CountAlphaPixels(), 0);
    std::vector<std::uint8_t> packed{1, 2, 3};
    EXPECT_EQ(grabber.PackRows24(&packed), 0u);
    EXPECT_TRUE(packed.empty());
    EXPECT_EQ(grabber.SaveBmp(FreshFolder("none") / "f.bmp", 32), -1);
}

// Three refusals: a zero width; 3 pixels for a 2 x 2 frame that needs 4; and a width above
// kMaxFrameSide even though the vector's length matches. None of them leaves a frame behind.
TEST(FrameGrabberFrame, InjectRefusesBadSizes) {
    FrameGrabber grabber;
    EXPECT_FALSE(grabber.InjectFrame(0, 1, {}));
    EXPECT_FALSE(grabber.InjectFrame(2, 2, {1, 2, 3}));
    EXPECT_FALSE(grabber.InjectFrame(kMaxFrameSide + 1, 1, std::vector<std::uint32_t>(kMaxFrameSide + 1)));
    EXPECT_EQ(grabber.Width(), 0);
}

TEST(FrameGrabberRects, ClampNeverInverts) {
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(100, 100, NumberedPixels(100, 100)));
    struct Case {
        Rect in, clamped;
    } cases[] = {
        {{-5, -5, 10, 10}, {0, 0, 10, 10}},
        {{150, 20, 160, 30}, {150, 20, 150, 30}}, // wholly right of the frame: zero width
        {{-10, -10, -5, -5}, {0, 0, 0, 0}},
        {{20, 30, 10, 5}, {20, 30, 20, 30}}, // inverted input comes out empty
        {{90, 95, 200, 300}, {90, 95, 100, 100}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // The cases show left and top are only raised to 0. Right and bottom are bounded to the frame
    // and then never left below left and top. For example {150, 20, 160, 30}: right drops to 100,
    // below left 150, so it becomes 150, giving zero width.
    for (const Case& c : cases) {
        Rect r = c.in;
        grabber.ClampRect(r);
        EXPECT_TRUE(r == c.clamped) << c.in.left << "," << c.in.top << " -> " << r.left << "," << r.top << ","
                                    << r.right << "," << r.bottom;
    }
    // ClipRect only bounds the edges; it does not reorder them.
    EXPECT_TRUE(grabber.ClipRect({150, 20, 160, 30}) == (Rect{150, 20, 100, 30}));
    // Unlike ClampRect, ClipRect does not lift right back up to left, so the same out-of-frame
    // input gives right 100 below left 150.
    EXPECT_TRUE(grabber.ClipRect({-5, -5, 10, 10}) == (Rect{0, 0, 10, 10}));
}

TEST(FrameGrabberRects, CopyRectNeedsRoomForEveryPixel) {
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(20, 20, NumberedPixels(20, 20)));
    std::vector<std::uint32_t> buffer(100, 0xDEADBEEF);
    // The capacity is in bytes: a 10 x 10 rect needs 400. At 399 the call fails with -1 and writes
    // nothing, as buffer[0] shows.
    EXPECT_EQ(grabber.CopyRect({5, 5, 15, 15}, buffer.data(), 399), -1);
    EXPECT_EQ(buffer[0], 0xDEADBEEFu);
    ASSERT_EQ(grabber.CopyRect({5, 5, 15, 15}, buffer.data(), 400), 100);
    // Rows come out top row first and packed at the rect's width: index 0 is (5, 5) = 105 and
    // index 10 starts the next row at (5, 6).
    EXPECT_EQ(buffer[0], 5u * 20 + 5);
    EXPECT_EQ(buffer[9], 5u * 20 + 14);
    EXPECT_EQ(buffer[10], 6u * 20 + 5);
    EXPECT_EQ(buffer[99], 14u * 20 + 14);

    // With true, the rows come out in the other order: buffer[0] holds row 14, the rect's last
    // row.
    ASSERT_EQ(grabber.CopyRectPixels({5, 5, 15, 15}, buffer.data(), 400, true), 100);
    EXPECT_EQ(buffer[0], 14u * 20 + 5);
    EXPECT_EQ(buffer[99], 5u * 20 + 14);

    // Clamped first: only the part inside the frame, packed with its own width.
    std::vector<std::uint32_t> corner(4, 0);
    // {18, -3, 25, 2} clamps to {18, 0, 20, 2}: 2 x 2 pixels, exactly 16 bytes. The values 18 and
    // 19 come from row 0, and 38 and 39 from row 1.
    ASSERT_EQ(grabber.CopyRect({18, -3, 25, 2}, corner.data(), 16), 4);
    EXPECT_EQ(corner, (std::vector<std::uint32_t>{18, 19, 38, 39}));
    // A rect wholly outside clamps to nothing, so a null buffer with no room is accepted and 0
    // pixels are copied.
    EXPECT_EQ(grabber.CopyRect({30, 30, 40, 40}, nullptr, 0), 0);
}

TEST(FrameGrabberRects, SumColumnWraps) {
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(1, 3, {0xFFFFFFFF, 2, 5}));
    // The three words add up to 2^32 + 6, so a 32-bit total wraps to 6.
    EXPECT_EQ(grabber.SumColumn(0, 0, 1, 3), 6u);
    EXPECT_EQ(grabber.SumColumn(0, 0, 2, 2), 4u);
}

TEST(FrameGrabberPixels, MaskAndAlphaCount) {
    FrameGrabber grabber;
    // CountAlphaPixels counts words with a nonzero top byte: 4 of these 6. AndAllPixels masks
    // every word in place and gives 6, the pixels it touched. Afterwards no alpha is left, and (2,
    // 1), the last input word, reads 0x00123456.
    ASSERT_TRUE(grabber.InjectFrame(3, 2, {0xFF000001, 0x00000002, 0x01FFFFFF, 0, 0x80000000, 0x7F123456}));
    EXPECT_EQ(grabber.CountAlphaPixels(), 4);
    EXPECT_EQ(grabber.AndAllPixels(0x00FFFFFF), 6);
    EXPECT_EQ(grabber.CountAlphaPixels(), 0);
    EXPECT_EQ(grabber.PixelAt(2, 1), 0x00123456u);
}

TEST(FrameGrabberColor, SumAndAverage) {
    FrameGrabber grabber;
    ASSERT_TRUE(grabber.InjectFrame(2, 2, {0x00000001, 0x00000002, 0x10203040, 0xFF000000}));
    std::uint64_t sums[4];
    // The rect clamps to the whole 2 x 2 frame. Each sum is for one byte, lowest first: byte 0 is
    // 1 + 2 + 0x40 + 0 = 0x43, and byte 3 is 0x10 + 0xFF = 0x10F.
    EXPECT_EQ(grabber.SumRect({-1, -1, 5, 5}, sums), 4);
    EXPECT_EQ(sums[0], 0x43u);
    EXPECT_EQ(sums[1], 0x30u);
    EXPECT_EQ(sums[2], 0x20u);
    EXPECT_EQ(sums[3], 0x10Fu);
    EXPECT_EQ(grabber.AverageColor({0, 0, 2, 1}), 0x00000001u); // (1 + 2) / 2 truncates
    // Averaging 0x10203040 and 0xFF000000 byte by byte gives 0x20, 0x18, 0x10 and (0x10 + 0xFF) /
    // 2 = 0x87, that is 0x87101820.
    EXPECT_EQ(grabber.AverageColor({0, 1, 2, 2}), 0x87101820u);
    EXPECT_EQ(grabber.AverageColor({1, 1, 1, 2}), 0u);     // empty
    EXPECT_EQ(grabber.AverageColor({10, 10, 20, 20}), 0u); // wholly outside
}

TEST(FrameGrabberColor, AverageOfALargeWhiteFrameDoesNotOverflow) {
    // 4200 x 4200 pixels of 255: every byte sum passes 2^32.
    FrameGrabber grabber;
    // 17,640,000 * 255 = 4,498,200,000, which is more than 2^32 = 4,294,967,296. So each byte
    // needs a wider sum for the average to come back as 0xFF.
    ASSERT_TRUE(grabber.InjectFrame(4200, 4200, std::vector<std::uint32_t>(4200u * 4200u, 0xFFFFFFFF)));
    EXPECT_EQ(grabber.AverageColor(grabber.FrameRect()), 0xFFFFFFFFu);
}

// A 3 x 2 frame: top row 0x11223344, 0x55667788, 0x99AABBCC; bottom row 1, 2, 3 (alpha bytes kept).
class FrameGrabberBmp : public ::testing::Test {
protected:
    // SetUp runs before each TEST_F, so every bitmap test starts from this frame.
    void SetUp() override {
        ASSERT_TRUE(grabber.InjectFrame(
            3, 2, {0x11223344, 0x55667788, 0x99AABBCC, 0x00000001, 0x00000002, 0x00000003}));
    }
    // File size 78 is 54 header bytes plus 24 pixel bytes. That is 3 pixels * 4 bytes * 2 rows at
    // 32 bits, or 9 bytes padded to 12 per row * 2 rows at 24 bits, so one header fits both
    // depths. Multi-byte fields are little-endian.
    static std::vector<std::uint8_t> Header(std::uint8_t bits) {
        return {
            'B', 'M', 78, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header
            40,  0,   0,  0, 3,  0, 0, 0, 2, 0, 0,  0, 1, 0, bits, 0, // size, width, height, planes, bits
            0,   0,   0,  0, 24, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,    0, // compression, image size, resolution
            0,   0,   0,  0, 0,  0, 0, 0};                            // colours
    }
    FrameGrabber grabber;
};

TEST_F(FrameGrabberBmp, ThirtyTwoBitsWritesTheStoredRows) {
    const auto path = FreshFolder("bmp32") / "frame.bmp";
    ASSERT_EQ(grabber.SaveBmp(path, 32), 0);
    std::vector<std::uint8_t> expected = Header(32);
    // The bottom row (1, 2, 3) comes first, as stored. Each word is written low byte first with
    // its alpha byte kept.
    const std::vector<std::uint8_t> rows = {1,    0,    0,    0,    2,    0,    0,    0,
                                            3,    0,    0,    0,    0x44, 0x33, 0x22, 0x11,
                                            0x88, 0x77, 0x66, 0x55, 0xCC, 0xBB, 0xAA, 0x99};
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(FrameGrabberBmp, TwentyFourBitsPadsEachRow) {
    std::vector<std::uint8_t> packed;
    // PackRows24 drops each alpha byte and pads every 9-byte row to 12. The 24 bytes it gives must
    // equal what SaveBmp writes after the header.
    EXPECT_EQ(grabber.PackRows24(&packed), 24u);
    const auto path = FreshFolder("bmp24") / "frame.bmp";
    ASSERT_EQ(grabber.SaveBmp(path, 24), 0);
    std::vector<std::uint8_t> expected = Header(24);
    const std::vector<std::uint8_t> rows = {1,    0,    0,    2,    0,    0,    3,    0,    0,    0, 0, 0,
                                            0x44, 0x33, 0x22, 0x88, 0x77, 0x66, 0xCC, 0xBB, 0xAA, 0, 0, 0};
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(packed, rows);
}

TEST_F(FrameGrabberBmp, FailedSaveKeepsThePreviousFile) {
    const auto folder = FreshFolder("bmpfail");
    const auto path = folder / "frame.bmp";
    { std::ofstream(path, std::ios::binary) << "previous"; }

    // Files may not grow past 60 bytes: the write of the 78-byte bitmap fails part-way.
    struct sigaction ignore {
    }, old{};
    // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of ending
    // the test process.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{}, saved{};
    // The old limit is kept, so it can be put back right after SaveBmp and no later write in this
    // or another test is cut short.
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 60;
    setrlimit(RLIMIT_FSIZE, &limit);
    const int result = grabber.SaveBmp(path, 32);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    // -2 marks a failed write, apart from -1 for no frame. The old file still reads "previous",
    // and the folder holds no second entry.
    EXPECT_EQ(result, -2);
    const std::vector<std::uint8_t> previous = ReadFile(path);
    EXPECT_EQ(std::string(previous.begin(), previous.end()), "previous");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";

    // A missing parent folder and a path that is itself a folder both fail with -2, and the folder
    // stays in place. A normal save afterwards still writes all 78 bytes.
    EXPECT_EQ(grabber.SaveBmp(folder / "missing" / "frame.bmp", 32), -2);
    EXPECT_EQ(grabber.SaveBmp(folder, 32), -2); // a folder is not replaced
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_EQ(grabber.SaveBmp(path, 32), 0);
    EXPECT_EQ(ReadFile(path).size(), 78u);
}

// Captures through the fake desktop.
class FrameGrabberCapture : public ::testing::Test {
protected:
    // The grabber is built from desktop, so desktop is declared before grabber and is constructed
    // first.
    FrameGrabberCapture() : grabber(desktop) {}
    // Paints the window's client area with words that name their place in it, plus the given alpha.
    void Paint(platform::WindowId window, std::uint32_t alpha = 0) {
        // Each word is row << 8 | column under the given alpha byte, in client coordinates offset
        // by the client origin. For example (49, 19) holds 0x1331. Places are distinct while rows
        // and columns stay below 256.
        std::int32_t x = 0, y = 0, w = 0, h = 0;
        desktop.ClientOrigin(window, &x, &y);
        desktop.ClientSize(window, &w, &h);
        for (std::int32_t row = 0; row < h; ++row)
            for (std::int32_t column = 0; column < w; ++column)
                desktop.SetScreenPixel(x + column, y + row,
                                       alpha << 24 | static_cast<std::uint32_t>(row << 8 | column));
    }
    FakeWindowSystem desktop;
    FrameGrabber grabber;
};

TEST_F(FrameGrabberCapture, AttachCapturesTheClientArea) {
    const auto window = desktop.AddWindow("table", 30, 40, 50, 20);
    Paint(window);
    EXPECT_EQ(grabber.Attach(window), window);
    EXPECT_EQ(grabber.Target(), window);
    // Attaching made exactly one copy of the screen.
    EXPECT_EQ(desktop.CopyCount(), 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(50, 20));
    EXPECT_EQ(grabber.PixelAt(0, 0), 0u);
    EXPECT_EQ(grabber.PixelAt(49, 19), 19u << 8 | 49);

    EXPECT_EQ(grabber.Attach(0), 0u);
    EXPECT_EQ(grabber.Target(), 0u);
    EXPECT_EQ(grabber.Width(), 0);
}

TEST_F(FrameGrabberCapture, ResizedWindowGetsANewFrameAndOneCopy) {
    const auto window = desktop.AddWindow("table", 10, 10, 40, 30);
    Paint(window, 0xFF);
    // The mask is set before Attach, and the capture after a resize still has no alpha left.
    grabber.SetPixelMask(0x00FFFFFF);
    ASSERT_EQ(grabber.Attach(window), window);
    const int copies = desktop.CopyCount();
    desktop.ResizeWindow(window, 60, 35);
    Paint(window, 0xFF);
    EXPECT_EQ(grabber.Capture(), 1);
    // A new size costs one copy, not a failed copy followed by another.
    EXPECT_EQ(desktop.CopyCount(), copies + 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(60, 35));
    EXPECT_EQ(grabber.PixelAt(59, 34), 34u << 8 | 59);
    EXPECT_EQ(grabber.CountAlphaPixels(), 0);
}

TEST_F(FrameGrabberCapture, PixelMaskActsFromTheNextCapture) {
    const auto window = desktop.AddWindow("table", 0, 0, 8, 4);
    Paint(window, 0xFF);
    ASSERT_EQ(grabber.Attach(window), window);
    // 8 x 4 = 32 pixels, all with alpha 0xFF. Setting the mask leaves the current frame as it is;
    // only the next Capture applies it.
    EXPECT_EQ(grabber.CountAlphaPixels(), 32);
    grabber.SetPixelMask(0x00FFFFFF);
    EXPECT_EQ(grabber.CountAlphaPixels(), 32);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(grabber.CountAlphaPixels(), 0);
    EXPECT_EQ(grabber.PixelAt(7, 3), 3u << 8 | 7);
}

TEST_F(FrameGrabberCapture, FailedCaptureKeepsThePreviousFrame) {
    const auto window = desktop.AddWindow("table", 0, 0, 8, 4);
    Paint(window);
    ASSERT_EQ(grabber.Attach(window), window);
    // Any capture that did go through would now read 0x00ABCDEF instead of the painted words.
    desktop.FillScreen(0, 0, 8, 4, 0x00ABCDEF);

    desktop.SetCopyFails(true);
    // A failed copy gives 0, and the old frame still reads the painted word.
    EXPECT_EQ(grabber.Capture(), 0);
    EXPECT_EQ(grabber.PixelAt(7, 3), 3u << 8 | 7);
    desktop.SetCopyFails(false);

    // A new size found while the window is hidden is no reason to drop the frame.
    desktop.SetShown(window, false);
    desktop.ResizeWindow(window, 10, 6);
    EXPECT_EQ(grabber.Capture(), platform::kCopyHidden);
    EXPECT_EQ(grabber.Size(), std::make_pair(8, 4));
    EXPECT_EQ(grabber.PixelAt(7, 3), 3u << 8 | 7);

    desktop.DestroyWindow(window);
    // A destroyed window gives -1, and the previous frame stays readable.
    EXPECT_EQ(grabber.Capture(), -1);
    EXPECT_EQ(grabber.Size(), std::make_pair(8, 4));
    EXPECT_EQ(grabber.PixelAt(7, 3), 3u << 8 | 7);

    desktop.SetConnected(false);
    EXPECT_EQ(grabber.Capture(), -1);
    // With the desktop disconnected, Capture gives -1 and Attach gives 0.
    EXPECT_EQ(grabber.Attach(window), 0u);
}

TEST_F(FrameGrabberCapture, WindowWithoutFrameIsRetriedByTheNextCapture) {
    const auto window = desktop.AddWindow("collapsed", 5, 5, 0, 0);
    // A window with no size gives no frame, so Attach returns 0. It still keeps the window as its
    // target, so a later Capture can try again.
    EXPECT_EQ(grabber.Attach(window), 0u);
    EXPECT_EQ(grabber.Target(), window);
    EXPECT_EQ(grabber.Width(), 0);
    EXPECT_EQ(grabber.SaveBmp(FreshFolder("noframe") / "f.bmp", 32), -1);
    // While no frame has been made, Capture gives 0. Once the window has a size it gives 1.
    EXPECT_EQ(grabber.Capture(), 0);

    desktop.ResizeWindow(window, 6, 3);
    Paint(window);
    EXPECT_EQ(grabber.Capture(), 1);
    ASSERT_EQ(grabber.Size(), std::make_pair(6, 3));
    EXPECT_EQ(grabber.PixelAt(5, 2), 2u << 8 | 5);
}

TEST_F(FrameGrabberCapture, CopiesShareTheFrameSafely) {
    const auto window = desktop.AddWindow("table", 0, 0, 8, 4);
    Paint(window);
    ASSERT_EQ(grabber.Attach(window), window);

    // The copy shares the source's pixel memory: same Bits pointer.
    auto copy = std::make_unique<FrameGrabber>(grabber);
    EXPECT_EQ(copy->Bits(), grabber.Bits());
    *copy->PixelPtr(0, 0) = 0x123;
    // A write through the copy shows in the source, so the two read one buffer.
    EXPECT_EQ(grabber.PixelAt(0, 0), 0x123u);

    // A copy that finds a new size makes its own frame; the source keeps its own.
    desktop.ResizeWindow(window, 10, 5);
    // After a resize the copy captures into a frame of its own, and the source keeps 8 x 4.
    EXPECT_EQ(copy->Capture(), 1);
    EXPECT_EQ(copy->Size(), std::make_pair(10, 5));
    EXPECT_EQ(grabber.Size(), std::make_pair(8, 4));

    // The source's frame must outlive both Release and the copy's destruction. Its own next
    // Capture then picks up the new size.
    copy->Release();
    copy.reset();
    EXPECT_EQ(grabber.PixelAt(7, 3), 3u << 8 | 7);
    EXPECT_EQ(grabber.Capture(), 1);
    EXPECT_EQ(grabber.Size(), std::make_pair(10, 5));
}
