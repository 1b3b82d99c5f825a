// Frames over rows the way a server hands them over (top-down, rows wider than the frame, the top byte of
// each word padding) read exactly like a frame of our own with the same pixels and alpha 0: every reader,
// the bitmap file and every scrape result.
#include "engine/column_masks.h"
#include "engine/pelmariter.h"
#include "engine/region_evaluation.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The frame is 48 x 20 client pixels. `SetUp` places the window at screen (10, 7).
constexpr std::int32_t kWidth = 48;
constexpr std::int32_t kHeight = 20;

// Varied pixels with a few runs of one colour for the colour, text and image regions.
std::uint32_t Pixel(std::int32_t x, std::int32_t y) {
    // Inside x 30..37 and y 4..11 (the colour and text region (30, 4, 38, 12)) only two colours
    // occur. 0x00E0C020 appears where (x + y) % 3 == 0, e.g. (30, 6), (31, 5) and (32, 4).
    // Elsewhere each of the three low bytes comes from x and y, masked to 0xFF, so the top byte is
    // always 0. Example: (1, 2) gives 59 << 16 | 2 << 8 | 15 = 0x003B020F.
    if (y >= 4 && y < 12 && x >= 30 && x < 38) return (x + y) % 3 == 0 ? 0x00E0C020u : 0x00101010u;
    return static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
           static_cast<std::uint32_t>(x * y & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) * 5 & 0xFF);
}

// Reads a whole file as bytes so two saved bitmaps can be compared byte for byte.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two engines hold the same picture. "captured" reads server rows from the fake desktop, while
// "own" gets the same pixels injected as a frame of its own.
class ServerRows : public ::testing::Test {
protected:
    void SetUp() override {
        desktop.SetServerRows(true);
        const auto window = desktop.AddWindow("table", 10, 7, kWidth, kHeight);
        std::vector<std::uint32_t> rows;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x) {
                // The screen is offset by the window origin (10, 7), while rows is filled row by
                // row from the top. Client pixel (x, y) therefore sits at rows[y * kWidth + x] in
                // both frames.
                desktop.SetScreenPixel(10 + x, 7 + y, Pixel(x, y));
                rows.push_back(Pixel(x, y));
            }
        ASSERT_EQ(captured->grabber.Attach(window), window);
        // `InjectFrame` receives kWidth * kHeight words whose top byte is 0, the "alpha 0" frame
        // the captured one is compared against.
        ASSERT_TRUE(own->grabber.InjectFrame(kWidth, kHeight, rows));
    }

    FakeWindowSystem desktop;
    // desktop is declared before captured, so it exists before captured's constructor takes it.
    std::unique_ptr<pelmariter> captured = std::make_unique<pelmariter>(desktop);
    std::unique_ptr<pelmariter> own = std::make_unique<pelmariter>();
};

} // namespace

TEST_F(ServerRows, EveryReaderSeesTheOwnFramesPixels) {
    const FrameGrabber& a = captured->grabber;
    const FrameGrabber& b = own->grabber;
    // The mask leaves out the top byte of each word, showing the captured frame is read as server
    // rows. Every comparison after this tests that path.
    ASSERT_EQ(a.ReadMask(), 0x00FFFFFFu) << "the fake hands over server rows";
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            ASSERT_EQ(a.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;
    // The padding byte must not count as alpha, just as in the injected frame whose top bytes are
    // 0.
    EXPECT_EQ(a.CountAlphaPixels(), 0);
    // The rectangles are the whole frame, the two-colour block, one reaching past the left and
    // bottom edges, and one past the top and right. The readers must agree on clipping as well as
    // on pixels.
    const Rect rects[] = {{0, 0, kWidth, kHeight}, {30, 4, 38, 12}, {-3, 15, 6, 30}, {40, -2, 60, 3}};
    for (const Rect& r : rects) {
        EXPECT_EQ(a.AverageColor(r), b.AverageColor(r));
        EXPECT_EQ(RegionAverageColor(a, r.left, r.top, r.right, r.bottom),
                  RegionAverageColor(b, r.left, r.top, r.right, r.bottom));
        // Each buffer holds the whole frame at 4 bytes per pixel: 48 * 20 * 4 = 3840 bytes.
        std::vector<std::uint32_t> fromA(kWidth * kHeight), fromB(kWidth * kHeight);
        EXPECT_EQ(a.CopyRect(r, fromA.data(), fromA.size() * 4),
                  b.CopyRect(r, fromB.data(), fromB.size() * 4));
        EXPECT_EQ(fromA, fromB);
        // Radius 0 and both signs of 40, each compared between the two readers.
        for (const std::int32_t radius : {0, 40, -40}) {
            // Declared inside the loop so every radius starts from zeroed masks.
            ColumnMasks masksA{}, masksB{};
            EXPECT_EQ(GlyphColumnMasks(a, r, 0x00E0C020u, radius, masksA),
                      GlyphColumnMasks(b, r, 0x00E0C020u, radius, masksB));
            EXPECT_EQ(masksA, masksB);
            RegionColumnMasks(a, r.left, r.top, r.right, r.bottom, 0x00E0C020u, radius, masksA);
            RegionColumnMasks(b, r.left, r.top, r.right, r.bottom, 0x00E0C020u, radius, masksB);
            EXPECT_EQ(masksA, masksB);
        }
    }
    // With radius 0 only exact 0x00E0C020 words can match. The block has them in its first three
    // columns (e.g. (30, 6), (31, 5), (32, 4)), so at least one of the first three masks must be
    // set on the captured frame.
    ColumnMasks inked{};
    RegionColumnMasks(a, 30, 4, 38, 12, 0x00E0C020u, 0, inked);
    EXPECT_NE(inked[0] | inked[1] | inked[2], 0u) << "radius 0 finds the very pixel word";
}

TEST_F(ServerRows, BitmapFilesAreByteIdentical) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pelmarite-server-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Both 32-bit and 24-bit output are compared, reusing the same file names on each pass.
    for (const int bits : {32, 24}) {
        ASSERT_EQ(captured->grabber.SaveBmp(folder / "captured.bmp", bits), 0);
        ASSERT_EQ(own->grabber.SaveBmp(folder / "own.bmp", bits), 0);
        EXPECT_EQ(ReadFile(folder / "captured.bmp"), ReadFile(folder / "own.bmp")) << bits << " bits";
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ServerRows, ScrapeResultsAreTheSame) {
    // Each transform, inside the frame and reaching past it, with hashes that include the alpha byte.
    const std::uint32_t average = own->grabber.AverageColor({30, 4, 38, 12});
    // "imageedge" (40..52 by 10..24) and "avg" (44..50 by 15..22) reach past the 48 x 20 frame.
    // Groups 0 to 3 cover each hash transform.
    const RegionRecord regions[] = {
        MakeRegion("colour", 30, 4, 38, 12, "C", average, 1),
        MakeRegion("image", 28, 2, 40, 14, "I"),
        MakeRegion("imageedge", 40, 10, 52, 24, "I"),
        MakeRegion("gas", 2, 2, 14, 9, "H0"),
        MakeRegion("sum", 2, 2, 14, 9, "H1"),
        MakeRegion("xor", 5, 8, 19, 16, "H2"),
        MakeRegion("avg", 44, 15, 50, 22, "H3"),
        MakeRegion("text", 30, 4, 38, 12, "T0", 0x00E0C020u, 0),
    };
    TableMap& map = own->tableMap;
    // Groups 1 to 3 name their hash type; group 0 gets no type symbol.
    map.symbols.Add(MakeSymbol("h1type", "sum32"));
    map.symbols.Add(MakeSymbol("h2type", "xor32"));
    map.symbols.Add(MakeSymbol("h3type", "avg32"));
    for (const RegionRecord& region : regions) {
        ASSERT_NE(map.regions.Add(region), 0) << region.name;
        const Rect r{region.left, region.top, region.right, region.bottom};
        // Image and hash regions are learnt from the own frame under the region's name, so
        // matching them reads back that name.
        if (region.transform[0] == 'I') {
            auto image = std::make_unique<ImageRecord>();
            ASSERT_TRUE(RegionProbe(own->grabber, r.left, r.top, r.right, r.bottom, *image));
            SafeStrCopy(image->name, region.name, kNameWidth);
            ASSERT_NE(map.images.Add(*image), 0);
        } else if (region.transform[0] == 'H') {
            const int group = TransformGroup(region.transform);
            PixelBlock block;
            ASSERT_TRUE(RegionBlock(own->grabber, r.left, r.top, r.right, r.bottom, block));
            const HashKind kind = HashKindFromName(GroupTypeText(map.symbols, 'h', group));
            HashValueRecord value{};
            SafeStrCopy(value.name, region.name, kNameWidth);
            // The value is computed as the scrape would compute it, from the group's points and
            // kind on the same block.
            value.value = HashBlock(block, map.points[group], kind);
            ASSERT_NE(map.hashes[group].Add(value), 0);
        }
    }
    GlyphRecord glyph{};
    glyph.character = 'x';
    ColumnMasks masks{};
    RegionColumnMasks(own->grabber, 30, 4, 38, 12, 0x00E0C020u, 0, masks);
    // Copying stops at the first empty column or after 8 columns.
    for (int c = 0; c < 8 && masks[c] != 0; ++c)
        glyph.columns[c] = masks[c];
    ASSERT_NE(map.fonts[0].Add(glyph), 0);
    // Sorted before captured receives the table, so both engines scrape the same sorted records.
    map.SortAll();
    captured->tableMap = map;

    own->ScrapeAll(nullptr);
    captured->ScrapeAll(nullptr);
    for (const RegionRecord& region : regions) {
        SCOPED_TRACE(region.name);
        // Every region must give the same result string on both engines.
        EXPECT_STREQ(captured->ResultByName(region.name), own->ResultByName(region.name));
        if (region.transform[0] == 'I' || region.transform[0] == 'H') {
            // A match reports the record's name, which here is the region's own name.
            EXPECT_STREQ(captured->ResultByName(region.name), region.name);
        }
    }
    EXPECT_STREQ(captured->ResultByName("colour"), "1");
    EXPECT_STRNE(captured->ResultByName("text"), "");
}
