// The table-map reader: what each kind of line, well formed or not, does to a table map; the line splitter;
// round trips through the writer; and the file loader against the in-memory loader.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "model/table_map.h"
#include "model/text_reader.h"
#include "tests/model/table_map_fixture.h"

namespace {

// Counts the glyphs of a font as the slots 1 to kFontSlots - 1 whose character is not 0; slot 0 is
// never looked at, so an empty font gives 0.
int GlyphCount(const FontTable& font) {
    int count = 0;
    for (int i = 1; i < kFontSlots; ++i)
        count += font.CharAt(i) != 0;
    return count;
}

const ImageRecord* ImageNamed(const TableMap& map, const char* name) {
    // Find gives 0 for a name it does not hold, and that becomes nullptr, so a check can tell a
    // refused image from a kept one.
    const int slot = map.images.Find(name);
    return slot == 0 ? nullptr : map.images.RecordAt(slot);
}

// One reader case: a label that SCOPED_TRACE prints when a check fails, the text to load, and a
// check run on the map after that text alone is loaded.
struct LineCase {
    const char* what;
    std::string text;
    std::function<void(const TableMap&)> check;
};

// 40 characters, more than the 31 that the name fields keep, so the cut in that case can be seen.
const std::string kLongName(40, 'n');

const LineCase kLineCases[] = {
    {"without a version line an image is one line", "i$img 2 1 0102030405060708",
     [](const TableMap& m) {
         // With no version line the pixel bytes follow the size on the same line, and each 4 bytes
         // make one pixel low byte first: 01 02 03 04 gives 0x04030201.
         const ImageRecord* image = ImageNamed(m, "img");
         ASSERT_NE(image, nullptr);
         EXPECT_EQ(image->pixels[0], 0x04030201u);
         EXPECT_EQ(image->pixels[1], 0x08070605u);
     }},
    {"after a version line an image takes the next lines as rows, whatever they hold but a record",
     ".zvdb1\ni$img 3 2\nnot a size 1 2\n0102030405060708090a \nz$after 1 2",
     [](const TableMap& m) {
         const ImageRecord* image = ImageNamed(m, "img");
         ASSERT_NE(image, nullptr);
         // The image is 3 by 2, so 6 pixels. "not a size 1 2" is no record line, so it is taken as
         // row 0; it gives no pixel bytes and pixel 0 stays 0. The next line is row 1, which
         // starts at pixel 3 (width 3 times row 1).
         EXPECT_EQ(image->pixels[0], 0u);
         EXPECT_EQ(image->pixels[3], 0x04030201u);
         EXPECT_EQ(image->pixels[4], 0x08070605u);
         EXPECT_EQ(image->pixels[5], 0x00000a09u); // 10 of the row's 12 bytes came
         // Both rows are used up, so this line is read as a size record and not as a third row.
         EXPECT_NE(m.sizes.Find("after"), 0);
     }},
    {"an image of width or height 0 opens no rows", ".zvdb1\ni$w0 0 2\nz$a 1 1\ni$h0 3 0\nz$b 1 1",
     [](const TableMap& m) {
         // Both images are recorded, yet the size line right after each one is read as a record,
         // which shows that neither opened a row.
         EXPECT_NE(ImageNamed(m, "w0"), nullptr);
         EXPECT_NE(ImageNamed(m, "h0"), nullptr);
         EXPECT_NE(m.sizes.Find("a"), 0);
         EXPECT_NE(m.sizes.Find("b"), 0);
     }},
    {"an image that cannot fit its record is refused and its rows are comments",
     ".zvdb1\ni$neg -1 2\nz$after1 1 1\ni$big 129 64\n00ff00ff\nz$after2 1 1\ni$wrap 65536 65536\n"
     "i$high 1 8193\ni$tall 0 99999999999\ni$flat 0 8192\ni$fits 128 64\nz$row 1 1",
     [](const TableMap& m) {
         // The cases sit on both sides of the limits: 128 by 64 and 0 by 8192 are kept, while 129
         // by 64, 1 by 8193, a negative width and a too large height are refused. 65536 by 65536
         // makes 2^32 pixels, which is 0 in 32 bits, and it is refused all the same.
         for (const char* name : {"neg", "big", "wrap", "high", "tall"})
             EXPECT_EQ(ImageNamed(m, name), nullptr) << name;
         EXPECT_NE(ImageNamed(m, "flat"), nullptr);
         // A refused image opens no rows, so the size line after "neg" is read as a record. The
         // hex line after "big" is dropped as a comment, and "after2" is still read.
         EXPECT_NE(m.sizes.Find("after1"), 0);
         EXPECT_NE(m.sizes.Find("after2"), 0);
         EXPECT_NE(ImageNamed(m, "fits"), nullptr);
         EXPECT_NE(m.sizes.Find("row"), 0); // a record line, no row of "fits"
     }},
    {"a record line ends the rows of an image short of them",
     ".zvdb1\ni$short 2 4\n0102030405060708\n1112131415161718\ni$whole 1 1\n21222324\nz$after 1 1",
     [](const TableMap& m) {
         // "short" wants 4 rows of 2 pixels but gets 2 of them, pixels 0 to 3, before "i$whole"
         // begins. Pixel 3 is the last pixel of the second row, and pixel 4 is never filled.
         const ImageRecord* image = ImageNamed(m, "short");
         ASSERT_NE(image, nullptr);
         EXPECT_EQ(image->pixels[3], 0x18171615u);
         EXPECT_EQ(image->pixels[4], 0u);
         const ImageRecord* whole = ImageNamed(m, "whole");
         ASSERT_NE(whole, nullptr);
         EXPECT_EQ(whole->pixels[0], 0x24232221u);
         EXPECT_NE(m.sizes.Find("after"), 0);
     }},
    {"a byte-order mark before the version line is passed over", "\xEF\xBB\xBF.zvdb1\ni$img 1 1\n01020304",
     [](const TableMap& m) {
         // The version line still counts with the mark in front of it, so the image takes its
         // pixels from the next line.
         const ImageRecord* image = ImageNamed(m, "img");
         ASSERT_NE(image, nullptr);
         EXPECT_EQ(image->pixels[0], 0x04030201u);
     }},
    {"a one-line image that cannot fit its record is refused", "i$big0 200 100 ffffffff\ni$neg0 -2 -3 ff",
     [](const TableMap& m) {
         // The one-line form checks the size too, for a size too large and for negative sizes
         // alike.
         EXPECT_EQ(ImageNamed(m, "big0"), nullptr);
         EXPECT_EQ(ImageNamed(m, "neg0"), nullptr);
     }},
    {"a region line that ends after the code has flags 0; one that ends before it has the code N, as a save "
     "writes it",
     "r$a 1 2 3 4 ff 5 T0\nr$b\nr$c 1 2 3 4 ff 5",
     [](const TableMap& m) {
         // Region fields come in this order: name, left, top, right, bottom, color in hex, radius,
         // transform code, flags. "a" stops before the flags, so they are 0.
         const RegionRecord a = m.regions.Get(m.regions.Find("a"));
         EXPECT_EQ(a.bottom, 4);
         EXPECT_EQ(a.color, 0xffu);
         EXPECT_STREQ(a.transform, "T0");
         EXPECT_EQ(a.flags, 0u);
         // A bare name gives a region with every number 0 and the code "N".
         const RegionRecord b = m.regions.Get(m.regions.Find("b"));
         EXPECT_STREQ(b.name, "b");
         EXPECT_EQ(b.left | b.top | b.right | b.bottom | b.radius, 0);
         EXPECT_STREQ(b.transform, "N");
         const RegionRecord c = m.regions.Get(m.regions.Find("c"));
         EXPECT_EQ(c.radius, 5);
         EXPECT_STREQ(c.transform, "N");
     }},
    {"a long name and a long code are cut, and the fields after them still read in their places",
     "r$" + kLongName + " 1 2 3 4 ff 5 T0abc 7\ns$" + kLongName + " text\nh0$" + kLongName + " 5",
     [](const TableMap& m) {
         // Names are cut to 31 characters. The transform code is cut to 3, so "T0abc" becomes
         // "T0a"; the rest of that word is skipped and 7 is still read as the flags.
         const std::string cut(31, 'n');
         const RegionRecord r = m.regions.Get(m.regions.Find(cut.c_str()));
         EXPECT_STREQ(r.name, cut.c_str());
         EXPECT_EQ(r.left, 1);
         EXPECT_EQ(r.radius, 5);
         EXPECT_STREQ(r.transform, "T0a");
         EXPECT_EQ(r.flags, 7u);
         EXPECT_STREQ(m.symbols.TextOf(cut.c_str()), "text");
         EXPECT_STREQ(m.hashes[0].Get(m.hashes[0].FindExact(5)).name, cut.c_str());
     }},
    {"numbers that do not fit 32 bits saturate; a negative hexadecimal number wraps",
     "z$big 99999999999 -99999999999\nh0$x 1ffffffffff\nr$neg 1 2 3 4 -1 5 N 0\np0$2147483648 -2147483649\n"
     "h1$y 0xDEADbeef",
     [](const TableMap& m) {
         // 99999999999 and its negative are beyond int32, so they are held at INT32_MAX and
         // INT32_MIN.
         EXPECT_EQ(m.sizes.SizeOf("big").width, std::numeric_limits<std::int32_t>::max());
         EXPECT_EQ(m.sizes.SizeOf("big").height, std::numeric_limits<std::int32_t>::min());
         // The hash value 1ffffffffff has more than 8 hex digits and is held at 0xffffffff.
         EXPECT_NE(m.hashes[0].FindExact(0xffffffffu), 0);
         // A color of -1 wraps to 0xffffffff.
         EXPECT_EQ(m.regions.Get(m.regions.Find("neg")).color, 0xffffffffu);
         // A point line names its x after the '$' and its y next. 2147483648 is one past
         // INT32_MAX, and -2147483649 is one below INT32_MIN.
         EXPECT_EQ(m.points[0].Get(1).x, std::numeric_limits<std::int32_t>::max());
         EXPECT_EQ(m.points[0].Get(1).y, std::numeric_limits<std::int32_t>::min());
         // A "0x" prefix is taken, and the hex digits may be upper or lower case.
         EXPECT_NE(m.hashes[1].FindExact(0xdeadbeefu), 0);
     }},
    {"the first of two sizes with one name is kept", "z$s 1 2\nz$s 3 4",
     [](const TableMap& m) {
         // The second "z$s" adds no second record and does not overwrite the first.
         EXPECT_EQ(m.sizes.SizeOf("s").width, 1);
         EXPECT_EQ(m.sizes.Count(), 1);
     }},
    {"hash values: a repeated value is dropped, a repeated name is kept",
     "h0$a 10\nh0$b 10\nh0$c 20\nh0$c 30",
     [](const TableMap& m) {
         // Hash values are hex, so 10 is 0x10. "b" repeats the value 0x10 and is dropped; "c"
         // comes twice with the values 0x20 and 0x30, so 3 records stay.
         EXPECT_EQ(m.hashes[0].Count(), 3);
         EXPECT_STREQ(m.hashes[0].Get(m.hashes[0].FindExact(0x10)).name, "a");
         EXPECT_NE(m.hashes[0].FindExact(0x30), 0);
     }},
    {"glyph lines: a character above blank and a blank after it, groups 0 to 3 only",
     "t0$A 1f 1f\nt0$ 1f\nt0$B1f\nt0$\x01 3\nt4$C 7\nt3$D 1",
     [](const TableMap& m) {
         // Only "A" is kept in group 0. "t0$ 1f" has a blank for its character, "B1f" has no blank
         // after the character, and \x01 is a control byte. The t4 line adds nothing, while t3
         // adds D to font 3.
         EXPECT_EQ(GlyphCount(m.fonts[0]), 1);
         const GlyphRecord a = m.fonts[0].Get(1);
         EXPECT_EQ(a.character, 'A');
         EXPECT_EQ(a.width, 2);
         EXPECT_EQ(GlyphCount(m.fonts[3]), 1);
     }},
    {"a glyph with an empty column inside keeps the columns before it, in normal form again; a glyph equal "
     "to another after that is kept once",
     "t0$x 1 0 1\nt0$y 1\nt1$q 0 4 0 1",
     [](const TableMap& m) {
         // "x 1 0 1" keeps only its first column because the gap comes at column 1. "y 1" then
         // matches x and is dropped, which leaves one glyph.
         EXPECT_EQ(GlyphCount(m.fonts[0]), 1);
         const GlyphRecord x = m.fonts[0].Get(1);
         EXPECT_EQ(x.character, 'x');
         EXPECT_EQ(x.width, 1);
         EXPECT_EQ(x.columns[0], 1u);
         EXPECT_EQ(x.columns[2], 0u);
         // For "q 0 4 0 1" only the column 4 is left, so width 1 shows that the leading empty
         // column went too.
         const GlyphRecord q = m.fonts[1].Get(1);
         EXPECT_EQ(q.character, 'q');
         EXPECT_EQ(q.width, 1);
         EXPECT_EQ(q.columns[0], 1u); // 4 moved down to the bottom row once the 1 after the gap went
         EXPECT_EQ(q.columns[2], 0u);
     }},
    {"a glyph line of 40 columns keeps the first 30",
     [] {
         // Builds "t2$W 1 3 5 ... 79", 40 columns in all.
         std::string line = "t2$W";
         for (int i = 0; i < 40; ++i)
             line += " " + std::to_string(2 * i + 1); // decimal digits read as hex
         return line;
     }(),
     [](const TableMap& m) {
         const GlyphRecord w = m.fonts[2].Get(1);
         // The 30th column (i = 29) is written "59", which reads as hex 0x59. Columns after the
         // 30th are dropped.
         EXPECT_EQ(w.width, 30);
         EXPECT_EQ(w.columns[29], 0x59u);
         EXPECT_EQ(w.columns[30], 0u);
     }},
    {"the group digit of z, s, r and i lines is ignored; t, p and h lines of group 4 and above add nothing",
     "z4$w 1 2\ns7$sym hi\nr3$reg 1 1 2 2 0 0 C 0\np9$1 1\nh9$x 5",
     [](const TableMap& m) {
         // The kinds z, s and r keep their records with any group digit.
         EXPECT_NE(m.sizes.Find("w"), 0);
         EXPECT_STREQ(m.symbols.TextOf("sym"), "hi");
         EXPECT_NE(m.regions.Find("reg"), 0);
         // The "p9" and "h9" lines must leave every one of the kGroups groups empty.
         for (int g = 0; g < kGroups; ++g) {
             EXPECT_EQ(m.points[g].Count(), 0);
             EXPECT_EQ(m.hashes[g].Count(), 0);
         }
     }},
    {"a symbol text runs to the first control byte and keeps inner and trailing blanks",
     "s$title   two words  \ns$accent \xe9t\xe9\ns$tab a\tb\ns$bare",
     [](const TableMap& m) {
         // One blank after the name is the separator; the blanks after it are skipped, and the
         // inner and trailing blanks of the text are kept. Bytes above 0x7f are not control bytes,
         // so the accented text stays whole.
         EXPECT_STREQ(m.symbols.TextOf("title"), "two words  ");
         EXPECT_STREQ(m.symbols.TextOf("accent"), "\xe9t\xe9");
         EXPECT_STREQ(m.symbols.TextOf("tab"), "a");
         // A symbol with no text at all is still added.
         EXPECT_NE(m.symbols.Find("bare"), 0);
     }},
    {"comments, unknown kinds and empty lines add nothing; the last line needs no line end",
     "// r$x 1 2\r\n\r\n1z$x 1 1\nq$x 1 2\nzz$x 1 2\n\n\nz$last 5 6",
     [](const TableMap& m) {
         // None of these adds a record: the "//" comment, the kind that starts with a digit, the
         // unknown kind q, and the two-letter kind zz. The CR LF line ends and the empty lines
         // only split lines.
         EXPECT_EQ(m.regions.Count(), 0);
         EXPECT_EQ(m.sizes.Count(), 1);
         EXPECT_EQ(m.sizes.SizeOf("last").height, 6);
     }},
};

TEST(TableMapReader, EachKindOfLineAndItsEffect) {
    // One map serves every case. Clear(0) runs before each one so that no case sees the records of
    // another.
    static TableMap map;
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.what);
        map.Clear(0);
        ASSERT_EQ(fixture::Load(map, c.text), 0);
        c.check(map);
    }
}

// ParseLine gives 1 for a line it takes as a record or as an image row and 0 for anything else. A
// null line counts as 0. "q$" gives 1 though the test before this one shows it adds nothing.
TEST(TableMapReader, ParseLineTellsRecordLinesFromComments) {
    auto map = fixture::NewMap();
    const struct {
        const char* line;
        int result;
    } cases[] = {{nullptr, 0}, {"", 0},      {"// z$a 1 1", 0}, {"1$", 0},  {"ab$", 0},
                 {"z", 0},     {"z$a 1", 1}, {"q$", 1},         {"t0$", 1}, {".zvdb1", 0}};
    for (const auto& c : cases) {
        ParseState state;
        EXPECT_EQ(map->ParseLine(c.line, state), c.result) << (c.line ? c.line : "null");
    }
    // A state that has seen a version line makes "i$img 2 2" open 2 rows. The comment and the
    // empty line are both taken as those rows, and after them no image is open.
    ParseState state;
    map->ParseLine(".zvdb1", state);
    EXPECT_EQ(state.version, 1);
    EXPECT_EQ(map->ParseLine("i$img 2 2", state), 1);
    EXPECT_EQ(map->ParseLine("// a row", state), 1);
    EXPECT_EQ(map->ParseLine("", state), 1);
    EXPECT_EQ(state.openImage, 0);
}

TEST(TableMapReader, LoadEndsSortedWithSizesInFileOrder) {
    auto map = fixture::NewMap();
    // The regions a, b, c, the symbols k, m and the hashes 1, 2 are loaded, each in order.
    ASSERT_EQ(fixture::Load(*map, "r$a 0 0 1 1 0 0 C 0\nr$b 0 0 1 1 0 0 C 0\nr$c 0 0 1 1 0 0 C 0\n"
                                  "z$x 1 1\nz$y 1 1\ns$k v\ns$m v\nh0$p 1\nh0$q 2"),
              0);
    // After sorting, index 1 of regions, symbols and hashes holds the record added last. Sizes are
    // not sorted, and x and y keep the file order.
    EXPECT_STREQ(map->regions.Get(1).name, "c");
    EXPECT_TRUE(map->regions.IsSorted());
    EXPECT_TRUE(map->symbols.IsSorted());
    EXPECT_STREQ(map->symbols.Get(1).name, "m");
    EXPECT_EQ(map->hashes[0].Get(1).value, 2u);
    EXPECT_STREQ(map->sizes.Get(1).name, "x");
    EXPECT_STREQ(map->sizes.Get(2).name, "y");
}

TEST(TableMapReader, LoadTextRefusesAnEmptyText) {
    auto map = fixture::NewMap();
    char text[] = "z$a 1 1";
    // A null text or a length of 0 gives -1 and adds nothing.
    EXPECT_EQ(map->LoadText(nullptr, 10), -1);
    EXPECT_EQ(map->LoadText(text, 0), -1);
    EXPECT_EQ(map->sizes.Count(), 0);
    // The last byte of the length is taken as the end: "z$a 1 1" then its zero.
    EXPECT_EQ(map->LoadText(text, sizeof text), 0);
    EXPECT_EQ(map->sizes.SizeOf("a").height, 1);
}

TEST(NextTextLine, StopsAtTheEndOfTheTextWhateverFollows) {
    // Bytes after the first zero byte are not part of the text.
    char text[] = "\r\n\x01"
                  "ab\tc\r\n\r\nd\0z$x 1 1\n";
    // The text opens with CR LF and a control byte, all of which act as line ends, so the first
    // line given is "ab\tc". The tab stays inside it, and the CR LF CR LF after it gives no empty
    // lines.
    TextCursor cursor;
    cursor.text = text;
    cursor.length = sizeof text;
    EXPECT_STREQ(NextTextLine(cursor), "ab\tc");
    EXPECT_STREQ(NextTextLine(cursor), "d");
    // The zero byte after "d" ends the text, so "z$x 1 1" is never given, and later calls keep
    // giving nullptr.
    EXPECT_EQ(NextTextLine(cursor), nullptr);
    EXPECT_EQ(NextTextLine(cursor), nullptr);

    // A buffer with no zero byte at all: nothing beyond its length is read (the sanitizers watch), and its
    // last byte is the end of the last line.
    const char bytes[] = {'z', '$', 'a', ' ', '1', '\n', 'x', 'y'};
    // The copy goes to a heap block of exactly 8 bytes, so a read one byte past it would be
    // caught.
    std::unique_ptr<char[]> exact(new char[sizeof bytes]);
    std::memcpy(exact.get(), bytes, sizeof bytes);
    TextCursor tight;
    tight.text = exact.get();
    tight.length = sizeof bytes;
    EXPECT_STREQ(NextTextLine(tight), "z$a 1");
    // The last byte, 'y', is the end of the line, so the line is "x" and not "xy".
    EXPECT_STREQ(NextTextLine(tight), "x");
    EXPECT_EQ(NextTextLine(tight), nullptr);

    // A text that ends in control bytes.
    std::unique_ptr<char[]> controls(new char[3]{'\n', '\r', '\n'});
    // A text of nothing but line-end bytes gives no line at all, even on the first call.
    TextCursor empty;
    empty.text = controls.get();
    empty.length = 3;
    EXPECT_EQ(NextTextLine(empty), nullptr);
}

// A table map with one record of every kind, edge values included, sorted as a load leaves it, so that it
// writes the text that reading it back gives.
void FillVaried(TableMap& map) {
    // The sizes include negative values, so the writer has to put out signs.
    map.sizes.Add(fixture::Size("clientsize", 1024, 768));
    map.sizes.Add(fixture::Size("negative", -3, -4));
    // One symbol text has a byte above 0x7f and trailing blanks, and one text is empty. Both must
    // come back unchanged.
    map.symbols.Add(MakeSymbol("titletext", "Table \xe9 one  "));
    map.symbols.Add(MakeSymbol("empty", ""));
    map.regions.Add(MakeRegion("p0name", 10, 20, 110, 40, "T0", 0xff8000, 12, 1));
    // The empty transform code is written as "N". The color 0xffffffff, the negative radius and
    // the high flags test the widest values.
    map.regions.Add(MakeRegion("nocode", -5, -6, 7, 8, "", 0xffffffff, -30, 0xfffffffb));
    for (int g = 0; g < kGroups; ++g) {
        // Each group gets a glyph with its own digit character, plus one for the byte 0xe9. The
        // column 0x80000001 uses the top bit and the bottom bit.
        map.fonts[g].Add(fixture::Glyph(static_cast<unsigned char>('0' + g), {0x1f, 0x11, 0x1f}));
        map.fonts[g].Add(fixture::Glyph(0xe9, {0x80000001}));
        map.points[g].Add({g, -g});
        // Two hashes share the name "Ks" and differ in value, so both stay in each group.
        map.hashes[g].Add(fixture::Hash("Ks", 0x12345678u + static_cast<std::uint32_t>(g)));
        map.hashes[g].Add(fixture::Hash("Ks", 0xffffffffu));
    }
    // The images are 1 by 1, the 128 by 64 that the reader still takes, and 0 by 5, which has no
    // pixels.
    map.images.Add(*fixture::Image("one", 1, 1, 0xcafebabe));
    map.images.Add(*fixture::Image("card", 128, 64, 3));
    map.images.Add(*fixture::Image("flat", 0, 5, 0));
    // Sorting here matches the order a load leaves, so writing this map and writing it again after
    // a load give the same text.
    map.SortAll();
}

TEST(TableMapReader, RoundTripGivesTheSameText) {
    static TableMap first, second;
    first.Clear(0);
    FillVaried(first);
    const std::string text = fixture::Written(first);
    second.Clear(0);
    ASSERT_EQ(fixture::Load(second, text), 0);
    // The text read back must write out the same text, byte for byte.
    EXPECT_EQ(fixture::Written(second), text);
    // The empty transform code went out as "N" and keeps the flags in their place.
    const RegionRecord nocode = second.regions.Get(second.regions.Find("nocode"));
    EXPECT_STREQ(nocode.transform, "N");
    EXPECT_EQ(nocode.flags, 0xfffffffbu);
}

TEST(TableMapReader, GlyphsOfBlankOrControlCharactersAreWrittenRawAndNotReadBack) {
    static TableMap map, back;
    map.Clear(0);
    map.fonts[0].Add(fixture::Glyph(' ', {0x1}));
    map.fonts[0].Add(fixture::Glyph('\n', {0x3}));
    map.fonts[0].Add(fixture::Glyph('\r', {0x5}));
    map.fonts[0].Add(fixture::Glyph('k', {0x7}));
    map.sizes.Add(fixture::Size("after", 1, 2));
    const std::string text = fixture::Written(map);
    // Blank and line-end characters are written as they are: ' ' gives "t0$  1", and '\n' splits
    // its line in two.
    EXPECT_NE(text.find("t0$  1\r\n"), std::string::npos);
    EXPECT_NE(text.find("t0$\n 3\r\n"), std::string::npos);
    back.Clear(0);
    ASSERT_EQ(fixture::Load(back, text), 0);
    // On reading, the blank glyph is refused. The '\n' and '\r' glyphs are cut into lines that add
    // nothing, so only 'k' is left, and the size after them is still read.
    EXPECT_EQ(GlyphCount(back.fonts[0]), 1);
    EXPECT_EQ(back.fonts[0].Get(1).character, 'k');
    EXPECT_EQ(back.sizes.SizeOf("after").height, 2);
}

TEST(TableMapReader, RealTimeStampsDifferOnlyInTheTimeLine) {
    static TableMap first, second;
    first.Clear(0);
    FillVaried(first);
    std::string text;
    first.WriteText(text, 32);
    second.Clear(0);
    ASSERT_EQ(fixture::Load(second, text), 0);
    std::string again;
    second.WriteText(again, 32);
    // The time line is the tenth line; every other line is the same.
    auto withoutTimeLine = [](const std::string& t) {
        std::size_t at = 0;
        for (int line = 0; line < 9; ++line)
            at = t.find("\r\n", at) + 2;
        return t.substr(0, at) + t.substr(t.find("\r\n", at));
    };
    EXPECT_EQ(withoutTimeLine(again), withoutTimeLine(text));
}

TEST(TableMapReader, LoadFileAndLoadTextGiveTheSameTableMap) {
    static TableMap source, fromText, fromFile;
    source.Clear(0);
    FillVaried(source);
    const std::string written = fixture::Written(source);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelmarite_reader_" + std::to_string(::getpid()) + ".zv");
    // The writer's text, and one with a byte-order mark and an image whose rows a record line ends.
    for (const std::string& text :
         {written,
          std::string(
              "\xEF\xBB\xBF.zvdb1\r\ni$short 2 2 \r\n0102030405060708\r\ni$b 1 1 \r\nff00ff00\r\n")}) {
        {
            // Binary mode writes the CR bytes to the file as they stand in the string.
            std::FILE* file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
            std::fclose(file);
        }
        fromText.Clear(0);
        fromFile.Clear(0);
        ASSERT_EQ(fixture::Load(fromText, text), 0);
        ASSERT_EQ(fromFile.LoadFile(path.c_str()), 0);
        // The file is removed before the checks, so a failed expectation leaves no file behind.
        std::filesystem::remove(path);
        EXPECT_EQ(fixture::Written(fromFile), fixture::Written(fromText));
        if (text == written) {
            EXPECT_EQ(fixture::Written(fromFile), text);
        }
    }

    // LoadFile gives -1 for a null path. A path that does not exist gives -2, and so does a
    // directory.
    EXPECT_EQ(fromFile.LoadFile(nullptr), -1);
    EXPECT_EQ(fromFile.LoadFile("/nonexistent/pelmarite/none.zv"), -2);
    EXPECT_EQ(fromFile.LoadFile(std::filesystem::temp_directory_path().c_str()), -2);
}

TEST(TableMapReader, TheProcessLocaleChangesNothing) {
    static TableMap first, second, grouped;
    first.Clear(0);
    FillVaried(first);
    const std::string text = fixture::Written(first);

    // The name is copied into a string because the pointer setlocale returns may change with the
    // next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    second.Clear(0);
    grouped.Clear(0);
    // Both loads run under the German locale, where the decimal mark is a comma and the thousands
    // separator is a period.
    const bool loaded =
        fixture::Load(second, text) == 0 && fixture::Load(grouped, "z$grouped 1.234 5,6") == 0;
    const std::string again = fixture::Written(second);
    // The locale is put back before the first ASSERT, since a failed ASSERT returns at once and
    // would leave the locale set.
    std::setlocale(LC_ALL, saved.c_str());

    ASSERT_TRUE(loaded);
    EXPECT_EQ(again, text);
    // A thousands separator or a decimal comma of the locale is no part of a number.
    EXPECT_EQ(grouped.sizes.SizeOf("grouped").width, 1);
    EXPECT_EQ(grouped.sizes.SizeOf("grouped").height, 0);
}

TEST(TableMap, ClearKeepsTheFlagsItShouldAndACopyWorksAlike) {
    static TableMap map, copy;
    map.Clear(0);
    FillVaried(map);
    map.SetOmitImages(1);
    map.fonts[2].SetTolerance(0.25);
    map.SortAll();
    // Assignment copies the whole map, and the copy writes the same text and finds records at the
    // same slots.
    copy = map; // a byte copy
    EXPECT_EQ(fixture::Written(copy), fixture::Written(map));
    EXPECT_EQ(copy.regions.Find("p0name"), map.regions.Find("p0name"));

    map.Clear(0);
    // Clear(0) keeps the omit-images flag, the font tolerance and the font's sorted state, and it
    // empties the records of every kind.
    EXPECT_EQ(map.OmitImages(), 1u);
    EXPECT_EQ(map.fonts[2].Tolerance(), 0.25);
    EXPECT_TRUE(map.fonts[2].IsSorted());
    EXPECT_EQ(map.regions.Count(), 0);
    EXPECT_EQ(GlyphCount(map.fonts[0]), 0);
    EXPECT_EQ(map.images.Count(), 0);
    EXPECT_EQ(map.points[1].Count(), 0);

    auto fresh = fixture::NewMap();
    // A new map starts with the flag 0 and no glyphs or images.
    EXPECT_EQ(fresh->OmitImages(), 0u);
    EXPECT_EQ(GlyphCount(fresh->fonts[3]), 0);
    EXPECT_EQ(fresh->images.Count(), 0);
}

} // namespace

// What tells a table map from any other file: a version line or a record line somewhere before the text's
// first zero byte, with lines split as the reader splits them.
TEST(TableMapLines, OnlyVersionAndRecordLinesMakeATableMap) {
    // Each case pairs a text with whether HasTableMapLine must find a version line or a record
    // line in it. A blank before the kind, two digits, or ".zvdb" without a digit makes the line
    // no match. Bytes after the first zero byte are not read. A control byte ends a line, so "r$x"
    // after \x01 counts.
    const struct {
        std::string text;
        bool tableMap;
    } cases[] = {
        {".zvdb2\r\n", true},
        {"// a comment\r\nr$p0name 1 2 3 4 0 0 T0\r\n", true},
        {"h3$card 1\n", true},
        {"\tr$tabbed\n", false},
        {"myhost\n", false},
        {"r 1 2 3\n", false},
        {"r12$two digits\n", false},
        {".zvdb\n", false},
        {std::string("\x7f"
                     "ELF\x02\x01\0r$after the end\n",
                     17),
         false},
        {"binary\x01r$x\n", true}, // a control byte ends a line
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasTableMapLine(c.text), c.tableMap) << c.text;
    }
}
