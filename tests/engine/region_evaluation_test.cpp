#include "engine/region_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "engine/ink_rows.h"
#include "engine/pixel_hash.h"
#include "tests/engine/engine_fixture.h"

namespace {

constexpr std::uint32_t kInk = 0x00FFFFFFu;

// An image of the frame's pixels of a rectangle, pixels outside the frame 0: what a probe must hold.
std::unique_ptr<ImageRecord> ExpectedProbe(const std::vector<std::uint32_t>& frame, std::int32_t frameWidth,
                                           std::int32_t frameHeight, std::int32_t left, std::int32_t top,
                                           std::int32_t right, std::int32_t bottom) {
    auto image = std::make_unique<ImageRecord>();
    image->width = right - left;
    image->height = bottom - top;
    int i = 0;
    for (std::int32_t y = top; y < bottom; ++y)
        for (std::int32_t x = left; x < right; ++x)
            image->pixels[i++] =
                x >= 0 && x < frameWidth && y >= 0 && y < frameHeight ? frame[y * frameWidth + x] : 0;
    return image;
}

class TransformTest : public EngineTest {
protected:
    // A 6 x 4 block of different pixels at (2, 3), stored as an image and hashed by every kind.
    void SetUp() override {
        MakeFrame(40, 20, 0x00101010u);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                Paint(2 + x, 3 + y, 0x00204060u + static_cast<std::uint32_t>(x * 7 + y * 31));
        Show();
        AddImageOfFrame("block", 2, 3, 8, 7);
        const ImageRecord& block = map.images.Slot(map.images.Find("block"));
        AddHash(0, "g0", HashImageAll(block, HashKind::Gas32));
        AddSymbol("h1type", "sum32");
        AddHash(1, "s1", HashImageAll(block, HashKind::Sum32));
        AddHash(1, "wrongkind", HashImageAll(block, HashKind::Gas32));
        AddSymbol("h2type", "xor32");
        AddHash(2, "x2", HashImageAll(block, HashKind::Xor32));
        AddSymbol("h3type", "avg32");
        AddHash(3, "a3", HashImageAll(block, HashKind::Avg32));
    }
};

TEST_F(TransformTest, TheCodeSelectsTheEvaluationAndTheGroup) {
    const std::uint32_t average = engine->grabber.AverageColor(Rect{2, 3, 8, 7});
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"C", "1"},   {"I", "block"}, {"I7", "block"}, {"H", "g0"},  {"H0", "g0"}, {"H9", "g0"},
        {"H/", "g0"}, {"H1", "s1"},   {"H2", "x2"},    {"H3", "a3"}, {"h0", ""},   {"N", ""},
        {"", ""},     {"c", ""},      {"i", ""},       {"X1", ""},   {"T", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(MakeRegion("r", 2, 3, 8, 7, c.code, average)), c.expected)
            << "code \"" << c.code << '"';
}

TEST_F(TransformTest, UnknownKindNamesHashAsGas32AndTheSymbolTextsAreReported) {
    AddSymbol("h0type", "GAS32");
    EXPECT_EQ(Evaluate(MakeRegion("r", 2, 3, 8, 7, "H0")), "g0");
    EXPECT_STREQ(engine->HashTypeOf(0), "GAS32");
    EXPECT_STREQ(engine->HashTypeOf(3), "avg32");
    AddSymbol("t2type", "");
    EXPECT_STREQ(engine->TextTypeOf(2), "") << "an empty symbol is not an absent one";
    EXPECT_EQ(engine->TextTypeOf(1), nullptr);
    for (int group : {-1, 4, 48}) {
        EXPECT_EQ(engine->HashTypeOf(group), nullptr) << group;
        EXPECT_EQ(engine->TextTypeOf(group), nullptr) << group;
    }
}

TEST_F(TransformTest, ColorTestWithANegativeRadiusWantsADistantColour) {
    MakeFrame(10, 10, 0x00000000u);
    // Distance from black to red 5 is 5: a minimum distance of 5 is met, 6 is not.
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 4, 4, "C", 0x00050000u, -5)), "1");
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 4, 4, "C", 0x00050000u, -6)), "0");
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 4, 4, "C", 0x00050000u, 4)), "0");
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 4, 4, "C", 0x00050000u, 5)), "1");
    // Outside the frame the average is 0, which is then tested.
    EXPECT_EQ(Evaluate(MakeRegion("r", 50, 50, 60, 60, "C", 0, 0)), "1");
}

TEST_F(EngineTest, ImageIdentityNeedsTheSameWidthAndHeight) {
    MakeFrame(20, 20, 0x00336699u);
    AddImageOfFrame("wide", 0, 0, 4, 2);
    EXPECT_EQ(Evaluate(MakeRegion("r", 5, 5, 9, 7, "I")), "wide");
    EXPECT_EQ(Evaluate(MakeRegion("r", 5, 5, 7, 9, "I")), "") << "the same 8 pixels as 2 x 4";
}

class Avg32Test : public EngineTest {
protected:
    static constexpr std::uint32_t kColor = 0x00405060u;
    void SetUp() override {
        MakeFrame(20, 20, kColor);
        AddSymbol("h1type", "avg32");
    }
    std::string Hash(std::int32_t radius) { return Evaluate(MakeRegion("r", 0, 0, 5, 5, "H1", 0, radius)); }
};

TEST_F(Avg32Test, FindsTheNearestValueWithinTheRadius) {
    AddHash(1, "far", kColor + 3 + 0x100); // squared distance 10
    EXPECT_EQ(Hash(3), "");
    AddHash(1, "near", kColor + 3); // squared distance 9
    EXPECT_EQ(Hash(3), "near");
    EXPECT_EQ(Hash(2), "") << "each region looks up with its own radius";
    EXPECT_EQ(Hash(0), "") << "radius 0 wants the equal value";
    AddHash(1, "equal", kColor);
    EXPECT_EQ(Hash(0), "equal");
}

TEST_F(Avg32Test, OtherKindsIgnoreTheRadius) {
    map.symbols.Clear();
    AddSymbol("h1type", "sum32");
    const std::uint32_t sum = kColor * 25u;
    AddHash(1, "off by one", sum + 1);
    EXPECT_EQ(Hash(3), "");
    AddHash(1, "equal", sum);
    EXPECT_EQ(Hash(3), "equal");
}

TEST_F(EngineTest, HashSamplesTheGroupsPoints) {
    MakeFrame(20, 10, 0);
    Paint(0, 0, 0x00010203u);
    Fill(10, 0, 20, 10, 0x00777777u);
    Paint(10, 0, 0x00010203u);
    Show();
    map.points[2].Add(PointRecord{0, 0});
    AddHash(2, "corner", 0x80008003u); // gas32 of the one pixel 0x00010203
    AddHash(0, "corner", 0x80008003u);
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 5, 5, "H2")), "corner");
    EXPECT_EQ(Evaluate(MakeRegion("r", 10, 0, 15, 5, "H2")), "corner") << "only the point is sampled";
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 5, 5, "H0")), "corner") << "the other pixels are black";
    EXPECT_EQ(Evaluate(MakeRegion("r", 10, 0, 15, 5, "H0")), "")
        << "group 0 has no points: every pixel counts";
}

// A point past the region's width samples the pixel its index names in a later row of the region, as the
// bot reads it; the pixel to its right in the frame is not sampled.
TEST_F(EngineTest, AHashPointPastTheRegionsWidthReadsALaterRow) {
    MakeFrame(20, 10, 0);
    Paint(0, 1, 0x00010203u); // region (0, 0, 3, 2): index 3 is (0, 1)
    Paint(3, 0, 0x00FFFFFFu); // beside the region in the frame
    Show();
    map.points[1].Add(PointRecord{3, 0});
    AddHash(1, "next row", 0x80008003u); // gas32 of the one pixel 0x00010203
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 3, 2, "H1")), "next row");
    EXPECT_EQ(Evaluate(MakeRegion("r", 0, 0, 4, 2, "H1")), "") << "four wide, index 3 is (3, 0)";
}

class TextTest : public EngineTest {
protected:
    // 'A': two full columns of five rows, 10 ink bits.
    const std::vector<std::uint32_t> kA = {0b11111, 0b11111};
    void SetUp() override {
        MakeFrame(60, 20, 0);
        map.fonts[0].Set(1, Glyph('A', kA));
        map.fonts[0].Set(2, Glyph('1', {0b10000, 0b11111}));
        map.fonts[0].Set(3, Glyph('2', {0b11101, 0b10101, 0b10111}));
    }
    std::string ReadAt(std::int32_t left, std::int32_t right, const char* code = "T0") {
        return Evaluate(MakeRegion("t", left, 2, right, 12, code, kInk, 0));
    }
};

TEST_F(TextTest, ReadsGlyphsFromTheFrameAndJoinsRunsWithoutSpaces) {
    DrawColumns(3, 10, {0b10000, 0b11111}, kInk);
    DrawColumns(8, 8, {0b11101, 0b10101, 0b10111}, kInk); // two rows higher than the first
    DrawColumns(12, 10, kA, kInk);
    Show();
    EXPECT_EQ(ReadAt(0, 30), "12A");
    EXPECT_EQ(ReadAt(0, 30, "T1"), "") << "font group 1 is empty";
    EXPECT_EQ(ReadAt(0, 30, "T7"), "12A") << "a bad digit means group 0";
}

// One scrape reads its text regions one after another: nothing of a region's ink shows in the next one.
TEST_F(TextTest, EachTextRegionOfAScrapeReadsOnlyItsOwnInk) {
    DrawColumns(3, 10, {0b10000, 0b11111}, kInk);
    DrawColumns(8, 10, kA, kInk);
    DrawColumns(40, 10, {0b11101, 0b10101, 0b10111}, kInk);
    Show();
    // Scrape-all reads names in descending order: the wide region first.
    AddRegion(MakeRegion("c", 0, 2, 60, 12, "T0", kInk, 0));
    AddRegion(MakeRegion("b", 0, 11, 60, 20, "T0", kInk, 0)); // below the ink
    AddRegion(MakeRegion("a", 38, 2, 44, 12, "T0", kInk, 0));
    AddRegion(MakeRegion("0", 6, 2, 11, 12, "T0", kInk, 0)); // 'A' and one column of nothing
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultByName("c"), "1A2");
    EXPECT_STREQ(engine->ResultByName("b"), "");
    EXPECT_STREQ(engine->ResultByName("a"), "2");
    EXPECT_STREQ(engine->ResultByName("0"), "A");
}

TEST_F(TextTest, AnErasedGlyphDoesNotHideTheGlyphsAfterIt) {
    DrawColumns(3, 10, {0b11101, 0b10101, 0b10111}, kInk);
    Show();
    ASSERT_EQ(ReadAt(0, 30), "2");
    map.fonts[0].Remove(1); // as the font editor erases 'A'
    EXPECT_EQ(ReadAt(0, 30), "2");
    map.fonts[0].Sort(); // packed again: the same reading
    EXPECT_EQ(ReadAt(0, 30), "2");
}

// Nothing read from a font outlives the evaluation that read it: an edit or a load shows in the very next
// scrape and in the very next single evaluation.
TEST_F(TextTest, EveryEvaluationReadsTheFontAsItIsNow) {
    DrawColumns(3, 10, {0b11101, 0b10101, 0b10111}, kInk);
    Show();
    AddRegion(MakeRegion("t", 0, 2, 30, 12, "T0", kInk, 0));
    engine->ScrapeAll(nullptr);
    ASSERT_STREQ(engine->ResultByName("t"), "2");

    GlyphRecord glyph = map.fonts[0].Get(3); // the font editor gives the glyph another character
    glyph.character = '7';
    map.fonts[0].Set(3, glyph);
    EXPECT_EQ(ReadAt(0, 30), "7");
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultByName("t"), "7");
    map.fonts[0].Remove(3);
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultByName("t"), "");

    // A table map loaded in its place, with the glyph under yet another character.
    auto other = std::make_unique<pelmariter>();
    other->tableMap.regions.Add(MakeRegion("t", 0, 2, 30, 12, "T0", kInk, 0));
    other->tableMap.fonts[0].Set(1, Glyph('Z', {0b11101, 0b10101, 0b10111}));
    std::string text;
    other->tableMap.WriteText(text, 32);
    map.Clear();
    ASSERT_EQ(map.LoadText(text.data(), static_cast<std::int32_t>(text.size() + 1)), 0);
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultByName("t"), "Z");
    EXPECT_EQ(ReadAt(0, 30), "Z");
}

TEST_F(TextTest, TheGroupSymbolSetsTheToleranceOfTheFont) {
    DrawColumns(3, 10, {0b11111, 0b11100}, kInk);  // 'A' with 2 of 10 ink bits missing: score 0.2
    DrawColumns(20, 10, {0b11111, 0b11000}, kInk); // 3 missing: score 0.3
    Show();
    struct Case {
        const char* symbol; // null: no t0type
        double tolerance;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {nullptr, 0.0, "", ""},    {"plain", 0.0, "", ""},  {"fuzzy", 0.25, "A", ""},
        {"0.4", 0.4, "A", "A"},    {" 1e-1x", 0.1, "", ""}, {"abc", 0.0, "", ""},
        {"0x1p-1", 0.5, "A", "A"}, {"-1", -1.0, "", ""},    {"Fuzzy", 0.0, "", ""},
    };
    for (const Case& c : cases) {
        map.symbols.Clear();
        if (c.symbol != nullptr) AddSymbol("t0type", c.symbol);
        EXPECT_EQ(ReadAt(0, 10), c.first) << (c.symbol ? c.symbol : "(none)");
        EXPECT_EQ(map.fonts[0].Tolerance(), c.tolerance) << "the tolerance stays in the table map";
        EXPECT_EQ(ReadAt(18, 28), c.second) << (c.symbol ? c.symbol : "(none)");
    }
}

TEST(TextTolerance, ReadsLikeTheDecimalConversionInEveryLocale) {
    EXPECT_EQ(TextTolerance("1234.5"), 1234.5);
    EXPECT_EQ(TextTolerance("+.5"), 0.5);
    EXPECT_EQ(TextTolerance("1e999"), HUGE_VAL);
    EXPECT_EQ(TextTolerance("1e-999"), 0.0);
    EXPECT_EQ(TextTolerance("0x"), 0.0);
    EXPECT_EQ(TextTolerance("\t\n 2,5"), 2.0);
    // One sign at most: a second one ends the number before it starts.
    EXPECT_EQ(TextTolerance("+-1"), 0.0);
    EXPECT_EQ(TextTolerance("--1"), 0.0);
    // A hexadecimal number may start with its point.
    EXPECT_EQ(TextTolerance("0x.8"), 0.5);
    EXPECT_EQ(TextTolerance("-0X.8p1"), -1.0);
    EXPECT_EQ(TextTolerance("0x.g"), 0.0);
}

// Regions are not limited to the frame: what lies outside reads as 0 (I, H) or no ink (T), and the part
// inside reads as it would in a region wholly inside.
class OffFrameTest : public EngineTest {
protected:
    void SetUp() override {
        MakeFrame(20, 10, 0);
        std::mt19937 random(7);
        for (std::uint32_t& pixel : frame)
            pixel = random() & 0x00FFFFFFu;
        Show();
    }
};

TEST_F(OffFrameTest, ImageAndHashReadOutsidePixelsAsZero) {
    const Rect cases[] = {
        {-3, 2, 5, 6}, {15, -4, 25, 3}, {-2, -2, 22, 12}, {100, 100, 104, 102}, {-9, 0, -1, 4}};
    for (const Rect& r : cases) {
        auto probe = ExpectedProbe(frame, frameWidth, frameHeight, r.left, r.top, r.right, r.bottom);
        SafeStrCopy(probe->name, "probe", kNameWidth);
        map.images.Clear();
        ASSERT_NE(map.images.Add(*probe), 0);
        map.hashes[0].Clear();
        AddHash(0, "hash", HashImageAll(*probe, HashKind::Gas32));
        EXPECT_EQ(Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "I")), "probe")
            << r.left << ',' << r.top;
        EXPECT_EQ(Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "H")), "hash")
            << r.left << ',' << r.top;
    }
}

// Hash regions are hashed where they lie in the frame: every kind, over all pixels and over points inside
// and outside the region, gives what the hash of the copied probe gives.
TEST_F(OffFrameTest, HashOfTheFrameBlockEqualsTheHashOfTheProbe) {
    std::mt19937 random(5);
    for (std::uint32_t& pixel : frame)
        pixel = random(); // alpha too, for avg32
    Show();
    PointList none{}, points{};
    for (const PointRecord point : {PointRecord{0, 0}, {3, 1}, {3, 1}, {-1, 2}, {2, -1}, {7, 3}, {1, 40}})
        points.Add(point);
    const Rect cases[] = {{2, 2, 9, 6},    {-3, 2, 5, 6},       {15, -4, 25, 3}, {-2, -2, 22, 12},
                          {18, 8, 26, 13}, {-9, 0, -1, 4},      {4, 4, 4, 9},    {0, 0, 0, 0},
                          {0, 0, 128, 64}, {100, 100, 104, 102}};
    for (const Rect& r : cases) {
        const auto probe = ExpectedProbe(frame, frameWidth, frameHeight, r.left, r.top, r.right, r.bottom);
        PixelBlock block;
        ASSERT_TRUE(RegionBlock(engine->grabber, r.left, r.top, r.right, r.bottom, block));
        for (const HashKind kind : {HashKind::Gas32, HashKind::Sum32, HashKind::Xor32, HashKind::Avg32}) {
            for (const PointList* list : {&none, &points}) {
                EXPECT_EQ(HashBlock(block, *list, kind), HashImage(*probe, *list, kind))
                    << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " kind "
                    << static_cast<int>(kind) << (list == &none ? " all pixels" : " points");
            }
        }
    }
    // Whole blocks of 8192 pixels, random and of the largest bytes, inside a larger frame.
    MakeFrame(140, 70, 0);
    for (const bool saturated : {false, true}) {
        for (std::uint32_t& pixel : frame)
            pixel = saturated ? 0xFFFFFFFFu : random();
        Show();
        for (const Rect& r : {Rect{0, 0, 128, 64}, Rect{11, 5, 139, 69}, Rect{3, 1, 130, 65}}) {
            const auto probe =
                ExpectedProbe(frame, frameWidth, frameHeight, r.left, r.top, r.right, r.bottom);
            PixelBlock block;
            ASSERT_TRUE(RegionBlock(engine->grabber, r.left, r.top, r.right, r.bottom, block));
            for (const HashKind kind : {HashKind::Gas32, HashKind::Avg32, HashKind::Sum32})
                EXPECT_EQ(HashBlock(block, none, kind), HashImage(*probe, none, kind))
                    << r.left << ',' << r.top << " kind " << static_cast<int>(kind) << " saturated "
                    << saturated;
        }
    }
    PixelBlock block;
    EXPECT_FALSE(RegionBlock(engine->grabber, 0, 0, 128, 65, block)) << "more than 8192 pixels";
    EXPECT_FALSE(RegionBlock(engine->grabber, 5, 0, 4, 3, block)) << "inverted";
}

// Colour regions average the frame's bytes several pixels at a time: the grabber's own average of the
// clamped rectangle, for every kind of rectangle and for frames of the largest bytes.
TEST_F(OffFrameTest, AverageColourEqualsTheGrabbersAverage) {
    std::mt19937 random(9);
    for (const bool saturated : {false, true}) {
        MakeFrame(301, 203, 0);
        for (std::uint32_t& pixel : frame)
            pixel = saturated ? 0xFFFFFFFFu : random();
        Show();
        const Rect cases[] = {{0, 0, 301, 203},
                              {3, 2, 10, 9},
                              {-5, -5, 7, 3},
                              {290, 190, 400, 300},
                              {5, 5, 5, 9},
                              {9, 9, 2, 2},
                              {400, 0, 500, 10},
                              {0, 300, 10, 400},
                              {-20, -1, -3, 50},
                              {1, 1, 300, 202},
                              {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
        for (const Rect& r : cases)
            EXPECT_EQ(RegionAverageColor(engine->grabber, r.left, r.top, r.right, r.bottom),
                      engine->grabber.AverageColor(r))
                << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " saturated " << saturated;
    }
}

TEST_F(OffFrameTest, TextOutsideTheFrameIsNoInkEvenForAMinimumDistance) {
    MakeFrame(20, 10, kInk);                           // white paper
    DrawColumns(0, 8, {0b11101, 0b10101, 0b10111}, 0); // a black '2' at the left edge
    Show();
    map.fonts[0].Set(1, Glyph('2', {0b11101, 0b10101, 0b10111}));
    // Ink is what lies at least 100 away from white; outside pixels would be such if they read as 0.
    EXPECT_EQ(Evaluate(MakeRegion("t", 0, 0, 10, 10, "T0", kInk, -100)), "2");
    EXPECT_EQ(Evaluate(MakeRegion("t", -5, 0, 10, 10, "T0", kInk, -100)), "2");
    EXPECT_EQ(Evaluate(MakeRegion("t", -5, -30, 10, 10, "T0", kInk, -100)), "2")
        << "taller than 32 rows folds";
}

TEST_F(OffFrameTest, InvertedAndOversizedRegionsGiveTheEmptyText) {
    MakeFrame(200, 100, 0);
    AddHash(0, "black", 0); // a black probe hashes to 0 with every kind
    AddImageOfFrame("empty", 0, 0, 0, 0);
    struct Case {
        Rect rect;
        const char* image;
        const char* hash;
    };
    const Case cases[] = {
        {{0, 0, 128, 64}, "", "black"}, // 8192 pixels: read
        {{0, 0, 128, 65}, "", ""},      // 8320 pixels: refused
        {{0, 0, 100, 100}, "", ""},
        {{10, 10, 5, 20}, "", ""},          // right left of left
        {{10, 10, 20, 5}, "", ""},          // bottom above top
        {{5, 5, 5, 5}, "empty", "black"},   // 0 x 0 is a size like any other
        {{0, 0, 0, INT_MAX}, "", "black"},  // no pixels, however tall
        {{0, INT_MIN, 0, INT_MAX}, "", ""}, // a height beyond 32 bits
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, "", ""},
        {{INT_MAX, 0, INT_MIN, 4}, "", ""},
        {{INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX}, "", "black"},
    };
    for (const Case& c : cases) {
        const Rect& r = c.rect;
        EXPECT_EQ(Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "I")), c.image)
            << r.left << ',' << r.right;
        EXPECT_EQ(Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "H")), c.hash)
            << r.left << ',' << r.right;
        EXPECT_EQ(Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "C", 0, 0)), "1")
            << "black frame or empty rectangle: average 0";
        Evaluate(MakeRegion("r", r.left, r.top, r.right, r.bottom, "T", 0, 0)); // reads nothing outside
    }
}

TEST_F(OffFrameTest, TextKeepsTheRegionsOwnColumns) {
    MakeFrame(200, 10, 0);
    map.fonts[0].Set(1, Glyph('x', {1})); // one ink pixel: every black column of a one-row region
    EXPECT_EQ(Evaluate(MakeRegion("t", 190, 0, 210, 1, "T", 0, 0)), std::string(10, 'x'));
    // The first 256 columns from the region's left: 156 of them lie in the frame, and 31 characters at most.
    EXPECT_EQ(Evaluate(MakeRegion("t", -100, 0, INT_MAX, 1, "T", 0, 0)), std::string(31, 'x'));
    EXPECT_EQ(Evaluate(MakeRegion("t", -250, 0, INT_MAX, 1, "T", 0, 0)), std::string(6, 'x'));
    EXPECT_EQ(Evaluate(MakeRegion("t", INT_MIN, 0, INT_MAX, 1, "T", 0, 0)), "");
    EXPECT_EQ(Evaluate(MakeRegion("t", 10, 0, 5, 1, "T", 0, 0)), "");
}

TEST_F(OffFrameTest, RegionMasksMatchTheMasksOfTheCopiedPixelsInsideTheFrame) {
    MakeFrame(300, 45, 0);
    std::mt19937 random(11);
    for (std::uint32_t& pixel : frame)
        pixel = random() % 3 == 0 ? kInk : 0x00808080u;
    Show();
    const Rect cases[] = {{0, 0, 300, 45}, {3, 2, 40, 12}, {10, 0, 11, 45}, {0, 5, 270, 40}, {7, 7, 7, 9}};
    std::vector<std::uint32_t> pixels(300 * 45);
    for (const Rect& r : cases) {
        for (std::int32_t radius : {0, 5, -60}) {
            const int count = engine->grabber.CopyRect(r, pixels.data(), pixels.size() * 4);
            ColumnMasks expected{};
            PixelsToColumnMasks(pixels.data(), static_cast<std::size_t>(count), r.right - r.left,
                                r.bottom - r.top, kInk, radius, expected);
            ColumnMasks masks{};
            masks.fill(0xDEADBEEFu);
            RegionColumnMasks(engine->grabber, r.left, r.top, r.right, r.bottom, kInk, radius, masks);
            EXPECT_EQ(masks, expected)
                << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " r" << radius;
        }
    }
}

// The ink tests run on several pixels at once: around every distance bound, and for widths that are no
// multiple of the vector width, they agree with ColorMatch pixel by pixel.
TEST_F(OffFrameTest, InkTestsAgreeWithTheColourTestAroundEveryBound) {
    constexpr std::uint32_t kColor = 0x00806050u; // 72 from every channel's value stays within 0..255
    MakeFrame(63, 9, 0);
    std::mt19937 random(3);
    auto near = [&](std::uint32_t channel) {
        const int value = static_cast<int>(channel) + static_cast<int>(random() % 91) - 45;
        return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
    };
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint32_t alpha = (random() % 4 == 0 ? random() & 0xFFu : 0u) << 24;
        if (i >= 432) {
            frame[i] = alpha | near(0x80) << 16 | near(0x60) << 8 | near(0x50);
            continue;
        }
        // First every distance from 0 to 72 in blue, red and green alone, so that each bound is met exactly.
        const std::uint32_t shift = i < 144 ? 0 : i < 288 ? 16 : 8;
        const auto channel = static_cast<std::uint32_t>(static_cast<int>(kColor >> shift & 0xFFu) +
                                                        static_cast<int>(i % 144) - 72);
        frame[i] = alpha | (kColor & ~(0xFFu << shift)) | channel << shift;
    }
    Show();
    const Rect cases[] = {{0, 0, 63, 9}, {1, 1, 58, 8}, {5, 0, 8, 9}, {2, 3, 62, 4}};
    const std::int32_t radii[] = {0,  1,  5,   17,  30,  40,  69,    1000,   INT_MAX,
                                  -1, -5, -17, -30, -40, -69, -1000, INT_MIN};
    std::vector<std::uint32_t> pixels(63 * 9);
    for (const Rect& r : cases) {
        const int count = engine->grabber.CopyRect(r, pixels.data(), pixels.size() * 4);
        for (const std::int32_t radius : radii) {
            ColumnMasks expected{};
            PixelsToColumnMasks(pixels.data(), static_cast<std::size_t>(count), r.right - r.left,
                                r.bottom - r.top, kColor, radius, expected);
            ColumnMasks masks{};
            RegionColumnMasks(engine->grabber, r.left, r.top, r.right, r.bottom, kColor, radius, masks);
            EXPECT_EQ(masks, expected)
                << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " radius " << radius;
            // Every way the processor offers, on the copied rows (top row first).
            for (const InkVectors vectors : {InkVectors::None, InkVectors::Sse2, InkVectors::Avx2}) {
                if (!CanMarkInkWith(vectors)) continue;
                ColumnMasks rows{};
                const std::int32_t width = r.right - r.left, height = r.bottom - r.top;
                MarkInkRowsWith(vectors, pixels.data(), width, height, width, height - 1, kColor, radius,
                                rows.data());
                EXPECT_EQ(rows, expected) << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
                                          << " radius " << radius << " vectors " << static_cast<int>(vectors);
            }
        }
    }
}

TEST(RegionEvaluation, WithoutAFrameEveryRegionReadsAsOutside) {
    auto engine = std::make_unique<pelmariter>();
    engine->tableMap.fonts[0].Set(1, GlyphRecord{'x', 0, 0, {1}});
    char output[kResultWidth];
    for (const char* code : {"I", "H", "T"}) {
        engine->EvaluateRegion(MakeRegion("r", 0, 0, 10, 10, code), output);
        EXPECT_STREQ(output, "") << code;
    }
}

} // namespace
