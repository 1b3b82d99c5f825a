/*
 * Tests the engine's scrape-all pass, its result lookups by slot and by name, the pixel-mask
 * symbol, assignment between engines and table-map loading. The fixtures build a frame, images and
 * regions in the engine's table map (`map`) through EngineTest helpers, then call ScrapeAll.
 * ScrapeAll sorts the regions and stores each result under the slot of the region's new position.
 * ResultOf and ResultByName then read those stored results. The pixel mask is read from the
 * "pixelmask" symbol, either by ApplyPixelMaskSymbol or while a table map loads, and takes effect
 * at the grabber's next capture.
 */
#include "engine/pelmariter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/engine/engine_fixture.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr std::uint32_t kRed = 0x00FF0000u;
constexpr std::uint32_t kGreen = 0x0000FF00u;
constexpr std::uint32_t kBlue = 0x000000FFu;

// Every region in these tests covers one whole 10 x 10 block, so its result names one colour's
// image.
class ScrapeAllTest : public EngineTest {
protected:
    // Three 10 x 10 blocks, each stored as an image named after its colour.
    void SetUp() override {
        MakeFrame(30, 10);
        Fill(0, 0, 10, 10, kRed);
        Fill(10, 0, 20, 10, kGreen);
        Fill(20, 0, 30, 10, kBlue);
        Show();
        AddImageOfFrame("red", 0, 0, 10, 10);
        AddImageOfFrame("green", 10, 0, 20, 10);
        AddImageOfFrame("blue", 20, 0, 30, 10);
    }
};

TEST_F(ScrapeAllTest, SortsTheRegionsAndStoresEachResultUnderItsNewSlot) {
    AddRegion(MakeRegion("alpha", 0, 0, 10, 10, "I"));
    AddRegion(MakeRegion("zeta", 10, 0, 20, 10, "I"));
    AddRegion(MakeRegion("beta", 20, 0, 30, 10, "I"));

    // ScrapeAll returns 255 here with three regions and also with none (see the cleared map
    // below), so the value does not count the regions.
    EXPECT_EQ(engine->ScrapeAll(nullptr), 255);
    // Slots start at 1 and follow descending name order: zeta, beta, alpha. Each result moves with
    // its region, so slot 1 reads green from zeta's rectangle 10..20.
    EXPECT_STREQ(map.regions.Get(1).name, "zeta");
    EXPECT_STREQ(map.regions.Get(2).name, "beta");
    EXPECT_STREQ(map.regions.Get(3).name, "alpha");
    EXPECT_STREQ(engine->ResultOf(1), "green");
    EXPECT_STREQ(engine->ResultOf(2), "blue");
    EXPECT_STREQ(engine->ResultOf(3), "red");
    EXPECT_STREQ(engine->ResultByName("alpha"), "red");
    // Every slot past the last region must read empty, up to slot 255.
    for (int slot = 4; slot < 256; ++slot)
        EXPECT_STREQ(engine->ResultOf(slot), "") << slot;

    // A second scrape without region changes keeps the slots.
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(map.regions.Get(1).name, "zeta");
    EXPECT_STREQ(engine->ResultOf(1), "green");
}

TEST_F(ScrapeAllTest, RewritesEverySlotSoRemovedRegionsLoseTheirResults) {
    AddRegion(MakeRegion("alpha", 0, 0, 10, 10, "I"));
    AddRegion(MakeRegion("beta", 20, 0, 30, 10, "I"));
    engine->ScrapeAll(nullptr);
    // Descending order puts beta in slot 1, so it reads blue and alpha's red sits in slot 2.
    ASSERT_STREQ(engine->ResultOf(1), "blue");

    map.regions.Remove(map.regions.Find("beta"));
    engine->ScrapeAll(nullptr);
    // With beta gone, alpha moves up to slot 1 and slot 2 is rewritten empty rather than keeping
    // its old red.
    EXPECT_STREQ(engine->ResultOf(1), "red");
    EXPECT_STREQ(engine->ResultOf(2), "");

    map.Clear();
    EXPECT_EQ(engine->ScrapeAll(nullptr), 255);
    for (int slot = 1; slot < 256; ++slot)
        EXPECT_STREQ(engine->ResultOf(slot), "") << slot;
}

TEST_F(ScrapeAllTest, TheFilterSkipsRegionsWhoseNameContainsIt) {
    for (const char* name : {"p1name", "p10bet", "p2name", "xp1"})
        AddRegion(MakeRegion(name, 0, 0, 10, 10, "I"));

    // The filter matches anywhere in the name: p1name, p10bet and xp1 are all skipped, and only
    // p2name is read.
    engine->ScrapeAll("p1");
    EXPECT_STREQ(engine->ResultByName("p1name"), "");
    EXPECT_STREQ(engine->ResultByName("p10bet"), "");
    EXPECT_STREQ(engine->ResultByName("xp1"), "");
    EXPECT_STREQ(engine->ResultByName("p2name"), "red");

    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultByName("p1name"), "red");
    EXPECT_STREQ(engine->ResultByName("xp1"), "red");
}

TEST_F(ScrapeAllTest, BadSlotsAndUnknownNamesReadTheSharedEmptyText) {
    AddRegion(MakeRegion("alpha", 0, 0, 10, 10, "I"));
    engine->ScrapeAll(nullptr);
    // EXPECT_EQ below compares pointers, so every bad slot and every unknown or null name must
    // return this very same empty text.
    const char* empty = engine->ResultOf(0);
    EXPECT_STREQ(empty, "");
    for (int slot : {-1, 256, 1 << 30})
        EXPECT_EQ(engine->ResultOf(slot), empty) << slot;
    EXPECT_EQ(engine->ResultByName("nosuch"), empty);
    EXPECT_EQ(engine->ResultByName(""), empty);
    EXPECT_EQ(engine->ResultByName(nullptr), empty);
}

TEST(PixelMaskSymbol, IsReadAsHexadecimalOrLeavesTheMask) {
    struct Case {
        const char* text; // null: no symbol
        std::uint32_t expected;
    };
    // Each case starts a fresh engine with this mask, so a text that does not parse shows up as
    // the mask left unchanged.
    constexpr std::uint32_t kBefore = 0x12345678u;
    const Case cases[] = {
        {"ffffff", 0x00FFFFFFu},
        {" 0x00ff00ff", 0x00FF00FFu},
        {"FF00FF zz", 0x00FF00FFu},
        {"zz", kBefore},
        {"", kBefore},
        {nullptr, kBefore},
        {"000000000000000000000000000000000000ff", 0x000000FFu},
        {"123456789abcdef", 0xFFFFFFFFu}, // too large for 32 bits: saturates
    };
    for (const Case& c : cases) {
        auto engine = std::make_unique<pelmariter>();
        engine->SetPixelMask(kBefore);
        if (c.text != nullptr) {
            engine->tableMap.symbols.Add(MakeSymbol("pixelmask", c.text));
        }
        // ApplyPixelMaskSymbol returns the mask it leaves in place. A leading space or 0x is
        // accepted, trailing junk after the digits is ignored and leading zeros do not overflow.
        EXPECT_EQ(engine->ApplyPixelMaskSymbol(), c.expected) << (c.text ? c.text : "(none)");
        EXPECT_EQ(engine->GetPixelMask(), c.expected);
    }

    // A text of 255 digits, the longest a symbol holds, parses without overflow.
    auto engine = std::make_unique<pelmariter>();
    // The record is built by hand so that the text fills kSymbolTextWidth - 1 characters. The
    // value-initialised record keeps the last byte as the terminator.
    SymbolRecord symbol{};
    SafeStrCopy(symbol.name, "pixelmask", kNameWidth);
    std::memset(symbol.text, 'f', kSymbolTextWidth - 1);
    engine->tableMap.symbols.Add(symbol);
    EXPECT_EQ(engine->ApplyPixelMaskSymbol(), 0xFFFFFFFFu);
}

TEST_F(EngineTest, PixelMaskActsFromTheNextCapture) {
    FakeWindowSystem desktop(64, 48);
    // Alpha FF on every desktop pixel lets the count below show whether the mask has been applied.
    desktop.FillScreen(0, 0, 64, 48, 0xFF102030u);
    const platform::WindowId window = desktop.AddWindow("table", 4, 4, 16, 8);
    engine->grabber.SetWindowSystem(desktop);
    ASSERT_EQ(engine->grabber.Attach(window), window);
    // The attached 16 x 8 window gives 128 pixels, all with alpha set.
    ASSERT_EQ(engine->grabber.CountAlphaPixels(), 16 * 8);

    AddSymbol("pixelmask", "ffffff");
    EXPECT_EQ(engine->ApplyPixelMaskSymbol(), 0x00FFFFFFu);
    // Applying the mask does not touch the frame already held; only the next Capture uses it.
    EXPECT_EQ(engine->grabber.CountAlphaPixels(), 16 * 8) << "the frame held is not changed";
    engine->grabber.Capture();
    EXPECT_EQ(engine->grabber.CountAlphaPixels(), 0);
    // The mask 00FFFFFF keeps the colour bytes and clears alpha: 0xFF102030 becomes 0x00102030.
    EXPECT_EQ(engine->grabber.PixelAt(0, 0), 0x00102030u);
}

// An engine of another kind, as the interpreter's is.
struct CountingEngine : pelmariter {
    int scrapes = 0;
    // Counts its calls and then defers to the base, so the test can see which override a call
    // through a base reference reaches.
    int ScrapeAll(const char* filter) override {
        ++scrapes;
        return pelmariter::ScrapeAll(filter);
    }
};

TEST_F(ScrapeAllTest, AnAssignedCopySharesTheFrameAndOutlivesNothing) {
    AddRegion(MakeRegion("alpha", 0, 0, 10, 10, "I"));
    engine->ScrapeAll(nullptr);

    auto copy = std::make_unique<CountingEngine>();
    // The injected 2 x 2 frame lets the test check that assignment replaces it with the source's
    // frame.
    copy->grabber.InjectFrame(2, 2, {1, 2, 3, 4}); // a frame of its own, dropped by the assignment
    // Assigning through a base reference copies only the pelmariter part. The counter stays, and
    // the object stays a CountingEngine.
    static_cast<pelmariter&>(*copy) = *engine;
    // Equal bit pointers show that both engines hold one frame's storage.
    EXPECT_EQ(copy->grabber.Bits(), engine->grabber.Bits()) << "the frame is shared, not copied";
    EXPECT_EQ(copy->grabber.Width(), 30);
    EXPECT_STREQ(copy->ResultOf(1), "red");
    EXPECT_EQ(copy->tableMap.images.Find("blue"), map.images.Find("blue"));

    // The copy keeps its kind and scrapes the shared frame.
    pelmariter& asBase = *copy;
    // The call through the base reference still lands in CountingEngine's override, so the
    // assignment kept the copy's kind.
    asBase.ScrapeAll(nullptr);
    EXPECT_EQ(copy->scrapes, 1);
    EXPECT_STREQ(copy->ResultByName("alpha"), "red");

    // Destroying the copy leaves the source's frame whole; and the other way round.
    copy.reset();
    // Pixel (25, 5) lies in the blue block. Reading it after the copy is destroyed checks that the
    // shared frame survived.
    EXPECT_EQ(engine->grabber.PixelAt(25, 5), kBlue);
    engine->ScrapeAll(nullptr);
    EXPECT_STREQ(engine->ResultOf(1), "red");

    // This is the reverse order: the source is destroyed, and the assigned engine must still read
    // green at (15, 5).
    auto second = std::make_unique<pelmariter>();
    *second = *engine;
    engine.reset();
    EXPECT_EQ(second->grabber.PixelAt(15, 5), kGreen);
    second->ScrapeAll(nullptr);
    EXPECT_STREQ(second->ResultByName("alpha"), "red");

    *second = *second; // self-assignment changes nothing
    EXPECT_EQ(second->grabber.PixelAt(15, 5), kGreen);
}

class LoadTest : public EngineTest {
protected:
    std::filesystem::path path;

    void SetUp() override {
        // mkdtemp replaces the X's to make a new directory per test. TearDown removes that whole
        // directory.
        char pattern[] = "/tmp/pelmarite-engine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        path = std::filesystem::path(pattern) / "table.zv";
        // A file with one region and a pixel mask.
        auto source = std::make_unique<pelmariter>();
        source->tableMap.regions.Add(MakeRegion("fromfile", 1, 2, 3, 4, "C"));
        source->tableMap.symbols.Add(MakeSymbol("pixelmask", "00ffffff"));
        std::string text;
        source->tableMap.WriteText(text, 32);
        // Binary mode writes the text byte for byte.
        std::ofstream(path, std::ios::binary) << text;
    }
    void TearDown() override { std::filesystem::remove_all(path.parent_path()); }
};

TEST_F(LoadTest, LoadKeepsTheTableMapAndReloadClearsItFirst) {
    AddRegion(MakeRegion("kept", 0, 0, 1, 1, "C"));
    // LoadTableMap adds to the current map: the region "kept" stays beside "fromfile", and the
    // file's pixelmask symbol sets the mask.
    EXPECT_EQ(engine->LoadTableMap(path.c_str()), 0);
    EXPECT_NE(map.regions.Find("kept"), 0);
    EXPECT_NE(map.regions.Find("fromfile"), 0);
    EXPECT_EQ(engine->GetPixelMask(), 0x00FFFFFFu);

    engine->SetPixelMask(0xFFFFFFFFu);
    // ReloadTableMap clears first, so "kept" is gone. The mask set just before is replaced by the
    // file's 00ffffff.
    EXPECT_EQ(engine->ReloadTableMap(path.c_str(), 0), 0);
    EXPECT_EQ(map.regions.Find("kept"), 0);
    EXPECT_NE(map.regions.Find("fromfile"), 0);
    EXPECT_EQ(engine->GetPixelMask(), 0x00FFFFFFu);
}

TEST_F(LoadTest, ReloadWithoutAPathChangesNothingAndAFailedLoadStillReadsTheMask) {
    AddRegion(MakeRegion("kept", 0, 0, 1, 1, "C"));
    // A null path returns -1 and leaves the map as it was.
    EXPECT_EQ(engine->ReloadTableMap(nullptr, 0), -1);
    EXPECT_NE(map.regions.Find("kept"), 0);

    AddSymbol("pixelmask", "ff");
    const std::string missing = (path.parent_path() / "missing.zv").string();
    EXPECT_LT(engine->ReloadTableMap(missing.c_str(), 0), 0);
    EXPECT_EQ(map.regions.Count(), 0) << "the table map was cleared before the load";
    // The "ff" symbol was cleared along with the map before the failed load, so it is never
    // applied.
    EXPECT_EQ(engine->GetPixelMask(), 0xFFFFFFFFu) << "the cleared map has no mask symbol: the mask stays";
}

} // namespace
