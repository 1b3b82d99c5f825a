// The table-map writer: whole texts byte for byte, the bounded and growable forms, and the row format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/table_map.h"
#include "model/text_writer.h"
#include "tests/model/table_map_fixture.h"

namespace {

using fixture::Crlf;
using fixture::kStamp;
using fixture::Written;

// Every whole-text comparison begins with this header. It goes through Crlf so that each line ends
// in CR LF, as the writer's output does.
const std::string kHead = Crlf(".zvdb1\n"
                               "\n"
                               "// morvellane.lib\n"
                               "// v0.0(beta)\n"
                               "// 2010 May 16 22:12:14\n"
                               "// written by Pelmarite\n"
                               "// lines that do not begin with a letter are comments\n"
                               "// a record line is its kind letter, a group digit for t, p and h, then $\n"
                               "\n"
                               "// 2010-05-16 22:12:14\n");

// Each section starts with a blank line, a comment banner naming it and another blank line. An
// empty section is just this opener, as the empty-map test shows.
std::string Opener(const char* title) {
    return Crlf(std::string("\n//\n// ") + title + "\n//\n\n");
}

// One record of every kind, the image 3 x 2 (and two images without pixels). Symbols, glyphs, hash values
// and images are stored in an order that sorting would change, and groups out of order, so the text shows
// that only the regions are sorted.
void FillSmall(TableMap& map) {
    map.sizes.Add(fixture::Size("clientsize", 800, 600));
    map.symbols.Add(MakeSymbol("empty", ""));
    map.symbols.Add(MakeSymbol("site", "Lucky Room"));
    // The region "a0" leaves its last argument at the default, which the expected text prints as 0
    // in the final column.
    map.regions.Add(MakeRegion("a0", -1, 2, 3, 4, "C", 0, -5));
    map.regions.Add(MakeRegion("p0name", 10, 20, 110, 40, "T0", 0xff8000, 12, 1));
    // An empty type is written as N, as the first region line of kSmallBody shows.
    map.regions.Add(MakeRegion("plain", 0, 0, 0, 0, "", 0, 0, 4));
    // Font group 1 is filled before group 0, yet the text lists t0 before t1. Groups are written
    // in index order, and the records of each group in the order they were added.
    map.fonts[1].Add(fixture::Glyph('A', {0x1f, 0x4, 0x1f}));
    map.fonts[0].Add(fixture::Glyph('-', {0x1}));
    map.fonts[0].Add(fixture::Glyph('W', {0x3, 0x3}));
    map.points[2].Add({3, 4});
    map.points[0].Add({-7, 1234});
    map.hashes[3].Add(fixture::Hash("Ah", 0xdeadbeef));
    map.hashes[0].Add(fixture::Hash("b", 0x1a));
    map.hashes[0].Add(fixture::Hash("c", 0xff00));
    auto image = fixture::Image("btn", 3, 2, 0x00123456);
    map.images.Add(*image);
    map.images.Add(*fixture::Image("flat", 0, 2, 0)); // two empty rows
    map.images.Add(*fixture::Image("a", 3, 0, 0));    // no rows
}

// Symbol names are padded to 16 characters before the value, so "empty" with an empty value leaves
// trailing blanks. The regions come out as plain, p0name, a0, which is descending byte order of
// their names. Each point coordinate is right-aligned in four places, and hash values are
// right-aligned so that they end in one column.
const std::string kSmallBody = Opener("sizes") + Crlf("z$clientsize       800  600\n") + //
                               Opener("strings") +
                               Crlf("s$empty           \n"
                                    "s$site            Lucky Room\n") +
                               Opener("regions") +
                               Crlf("r$plain             0   0   0   0        0    0 N           4\n"
                                    "r$p0name           10  20 110  40   ff8000   12 T0          1\n"
                                    "r$a0               -1   2   3   4        0   -5 C           0\n") +
                               Opener("fonts") +
                               Crlf("t0$- 1\n"
                                    "t0$W 3 3\n"
                                    "t1$A 1f 4 1f\n") +
                               Opener("points") +
                               Crlf("p0$  -7 1234\n"
                                    "p2$   3    4\n") +
                               Opener("hash") +
                               Crlf("h0$b                     1a\n"
                                    "h0$c                   ff00\n"
                                    "h3$Ah              deadbeef\n");

// Each image line gives the name, width and height, then one line per pixel row with eight hex
// digits per pixel, so btn's 3-pixel rows are 24 characters long. A zero-width image still writes
// its empty row lines, and a zero-height image writes none.
const std::string kSmallImages = Opener("images") + Crlf("i$btn               3   2 \n"
                                                         "563412005a3714015e3a1602\n"
                                                         "623d180366401a046a431c05\n"
                                                         "i$flat              0   2 \n"
                                                         "\n"
                                                         "\n"
                                                         "i$a                 3   0 \n");

TEST(TableMapWriter, EmptyMapIsHeaderAndSevenOpeners) {
    auto map = fixture::NewMap();
    map->Clear(0);
    // Written without a bit depth gives the 32-bit comment line, so the expected text holds that
    // line.
    EXPECT_EQ(Written(*map), kHead + Crlf("// 32 bits per pixel\n") + Opener("sizes") + Opener("strings") +
                                 Opener("regions") + Opener("fonts") + Opener("points") + Opener("hash") +
                                 Opener("images"));
}

TEST(TableMapWriter, SmallMapWithEveryKindOfRecord) {
    auto map = fixture::NewMap();
    FillSmall(*map);
    // At 24 bits only the comment line changes; the image rows still use eight hex digits per
    // pixel.
    const std::string text = Written(*map, 24);
    EXPECT_EQ(text, kHead + Crlf("// 24 bits per pixel\n") + kSmallBody + kSmallImages);
    // Every line ends with CR LF; no bare line feed, no zero byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // Each line feed must follow a carriage return, and i > 0 guards the read of text[i -
            // 1].
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
        }
        ASSERT_NE(text[i], 0) << i;
    }
}

TEST(TableMapWriter, OmitImagesAndNoBitsPerPixelLine) {
    auto map = fixture::NewMap();
    FillSmall(*map);
    // Omitting images drops the whole images section, opener included. A bit depth of 0 drops the
    // bits-per-pixel comment line, so the header runs straight into the sizes opener.
    map->SetOmitImages(1);
    EXPECT_EQ(Written(*map, 0), kHead + kSmallBody);
}

TEST(TableMapWriter, RegionLineOfTheExampleHas61Characters) {
    auto map = fixture::NewMap();
    map->regions.Add(MakeRegion("p0name", 10, 20, 110, 40, "T0", 0xff8000, 12, 1));
    map->SetOmitImages(1);
    const std::string text = Written(*map, 0);
    const std::size_t at = text.find("r$");
    ASSERT_NE(at, std::string::npos);
    // The distance runs from the "r$" to the CR LF, so 61 is the line's length without its line
    // ending.
    EXPECT_EQ(text.find("\r\n", at) - at, 61u);
}

TEST(TableMapWriter, WritingSortsTheRegionsInPlace) {
    auto map = fixture::NewMap();
    map->regions.Add(MakeRegion("a", 0, 0, 1, 1, "C"));
    map->regions.Add(MakeRegion("c", 0, 0, 1, 1, "C"));
    map->regions.Add(MakeRegion("b", 0, 0, 1, 1, "C"));
    Written(*map);
    // Get counts from 1. Positions 1 to 3 hold c, b, a, because the writer sorted the map's own
    // region table in descending name order.
    EXPECT_STREQ(map->regions.Get(1).name, "c");
    EXPECT_STREQ(map->regions.Get(2).name, "b");
    EXPECT_STREQ(map->regions.Get(3).name, "a");

    // Also a writing into a buffer too small for the first piece.
    map->regions.Remove(3);
    map->regions.Add(MakeRegion("d", 0, 0, 1, 1, "C"));
    char tiny[4];
    // Four bytes cannot hold the first piece, so the call reports kTextIncomplete. The regions
    // still come out as d, c, b, which shows the sort happens before anything is written.
    EXPECT_EQ(map->WriteText(tiny, sizeof tiny, 32, kStamp), kTextIncomplete);
    EXPECT_STREQ(map->regions.Get(1).name, "d");
    EXPECT_STREQ(map->regions.Get(2).name, "c");
    EXPECT_STREQ(map->regions.Get(3).name, "b");
}

TEST(TableMapWriter, FixedBufferTakesTheWholeTextOrReportsItIncomplete) {
    auto map = fixture::NewMap();
    FillSmall(*map);
    const std::string whole = Written(*map);
    const auto length = static_cast<std::int32_t>(whole.size());

    // Room for the text and one byte more (the last byte of the capacity is never written).
    std::vector<char> buffer(whole.size() + 16, '#');
    // With a capacity of length + 1 the call returns the text's length and leaves the byte after
    // the text untouched, so no terminating zero is written there.
    EXPECT_EQ(map->WriteText(buffer.data(), length + 1, 32, kStamp), length);
    EXPECT_EQ(std::string(buffer.data(), whole.size()), whole);
    EXPECT_EQ(buffer[whole.size()], '#');

    // Every capacity from exactly the length downwards fails, because the text needs one byte to
    // spare.
    for (std::int32_t capacity : {length, length - 1, 100, 1, 0, -5}) {
        std::fill(buffer.begin(), buffer.end(), '#');
        EXPECT_EQ(map->WriteText(buffer.data(), capacity, 32, kStamp), kTextIncomplete) << capacity;
        // Nothing at or beyond the capacity, and whole pieces only: what was written is a prefix.
        const std::size_t written = std::string(buffer.data(), buffer.size()).find('#');
        // For a capacity of 0 or -5 the bound becomes 1, so the first '#' must be at index 0 and
        // nothing may be written.
        EXPECT_LT(static_cast<std::int64_t>(written), std::max<std::int64_t>(capacity, 1)) << capacity;
        EXPECT_EQ(whole.compare(0, written, buffer.data(), written), 0) << capacity;
    }
    // A null buffer is refused whatever capacity is claimed.
    EXPECT_EQ(map->WriteText(nullptr, 1 << 20, 32, kStamp), kTextIncomplete);
}

TEST(TableMapWriter, FullMapDoesNotFitTheDocumentBufferButSavesWholeInTheGrowableForm) {
    static TableMap map; // static storage, as the program keeps its table maps
    map.Clear(0);
    // At 32 bits per pixel each row is 128 * 8 = 1024 hex digits plus CR LF. So 64 rows take
    // 65,664 bytes, and 255 images take about 16.7 million, beyond the 8 MiB buffer. Add returns
    // each image's position counted from 1.
    for (int i = 1; i <= 255; ++i) {
        const std::string name = "image" + std::to_string(i);
        ASSERT_EQ(map.images.Add(*fixture::Image(name.c_str(), 128, 64, static_cast<std::uint32_t>(i))), i);
    }
    std::vector<char> buffer(8 << 20);
    EXPECT_EQ(map.WriteText(buffer.data(), static_cast<std::int32_t>(buffer.size()), 32, kStamp),
              kTextIncomplete);

    // The growable form succeeds on the same map where the fixed buffer failed, so it is not held
    // to that buffer's size.
    const std::string text = Written(map);
    EXPECT_GT(text.size(), 16'000'000u); // about 17 MB

    static TableMap back;
    back.Clear(0);
    // Load returns 0 on success here. The loaded copy must keep every image's name, size and
    // pixels, and writing it again must give the same text byte for byte.
    ASSERT_EQ(fixture::Load(back, text), 0);
    for (int i = 1; i <= 255; ++i) {
        const ImageRecord& a = *map.images.RecordAt(i);
        const ImageRecord& b = *back.images.RecordAt(i);
        ASSERT_STREQ(a.name, b.name);
        ASSERT_EQ(b.width, 128);
        ASSERT_EQ(b.height, 64);
        ASSERT_EQ(std::memcmp(a.pixels, b.pixels, sizeof a.pixels), 0) << i;
    }
    EXPECT_EQ(Written(back), text);
}

TEST(TableMapWriter, GlyphBody) {
    char out[1024];
    // Columns stop at the first zero word, so the 0x7 after the zero is never written. Each column
    // is a blank followed by lowercase hex without leading zeros.
    EXPECT_STREQ(FormatGlyph(fixture::Glyph('x', {0xabcdef01, 0x1, 0, 0x7}), out, sizeof out),
                 "x abcdef01 1");
    // A glyph whose first column is zero prints its character alone.
    EXPECT_STREQ(FormatGlyph(fixture::Glyph('y', {0, 0x3}), out, sizeof out), "y");
    // A narrow output keeps what fits and ends with a zero.
    char narrow[5];
    EXPECT_STREQ(FormatGlyph(fixture::Glyph('z', {0x1f, 0x2f}), narrow, sizeof narrow), "z 1f");
    std::vector<std::uint32_t> thirty(30, 0xffffffffu);
    // Thirty columns of a blank and eight digits take 1 + 30 * 9 = 271 characters, well within the
    // 1024-byte buffer.
    EXPECT_EQ(std::strlen(FormatGlyph(fixture::Glyph('w', thirty), out, sizeof out)), 1u + 30u * 9u);
}

TEST(TableMapWriter, ImageRowsAreBytesInMemoryOrder) {
    auto image = fixture::Image("x", 2, 3, 0);
    image->pixels[0] = 0x00123456; // red 0x12, green 0x34, blue 0x56
    image->pixels[1] = 0xa0b0c0d0;
    char row[64];
    // Each 32-bit pixel comes out low byte first, two hex digits per byte, so 0x00123456 gives
    // 56341200.
    EXPECT_STREQ(FormatImageRow(*image, row, sizeof row, 0), "56341200d0c0b0a0");

    // Refusals write nothing.
    std::memset(row, '#', sizeof row);
    EXPECT_EQ(FormatImageRow(*image, nullptr, 64, 0), nullptr);
    EXPECT_EQ(FormatImageRow(*image, row, sizeof row, -1), nullptr);
    // A row index equal to the height is already outside the image.
    EXPECT_EQ(FormatImageRow(*image, row, sizeof row, 3), nullptr);
    // Two pixels need 16 digits plus a terminating zero, so 16 bytes is one short and 17 is
    // enough.
    EXPECT_EQ(FormatImageRow(*image, row, 16, 0), nullptr); // needs 8 * 2 + 1
    EXPECT_NE(FormatImageRow(*image, row, 17, 0), nullptr);
    image->width = 200; // 200 * 3 is fine, but a height that takes it past 8192 pixels is not
    image->height = 41;
    EXPECT_EQ(FormatImageRow(*image, row, sizeof row, 0), nullptr);

    auto wide = fixture::Image("wide", 600, 10, 7);
    // A 600-pixel row needs 600 * 8 = 4800 digits, and kImageRowTextWidth holds that for each of
    // the ten rows.
    std::vector<char> line(kImageRowTextWidth);
    for (int y = 0; y < 10; ++y)
        ASSERT_EQ(std::strlen(FormatImageRow(*wide, line.data(), kImageRowTextWidth, y)), 4800u);
}

TEST(TableMapWriter, HeaderAndBuildDate) {
    char header[256];
    // The given build text becomes the third header line, after two fixed lines, and the header
    // holds six line feeds in all.
    HeaderText(header, sizeof header, "1999 Jan 2 03:04:05");
    const std::string start = Crlf("// morvellane.lib\n// v0.0(beta)\n// 1999 Jan 2 03:04:05\n");
    EXPECT_EQ(std::string(header).substr(0, start.size()), start);
    int lines = 0;
    for (const char* p = header; *p != 0; ++p)
        lines += *p == '\n';
    EXPECT_EQ(lines, 6);

    // Year, month abbreviation, day without padding, time: "2024 Mar 5 10:11:12".
    char date[64];
    BuildDateText(date, sizeof date);
    int year = 0, day = 0, hour = 0, minute = 0, second = 0;
    char month[8] = {};
    ASSERT_EQ(std::sscanf(date, "%d %3s %d %d:%d:%d", &year, month, &day, &hour, &minute, &second), 6)
        << date;
    EXPECT_GE(year, 2020);
    EXPECT_GE(day, 1);
    // No doubled blank appears, so a one-digit day is not padded with a space.
    EXPECT_EQ(std::string(date).find("  "), std::string::npos);
}

} // namespace
