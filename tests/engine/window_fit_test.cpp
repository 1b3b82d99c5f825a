/*
 * Tests the window-fit checks. `TitleHasAllWords` is driven directly, and the fixture engine
 * covers title symbols, client sizes and the site name. A `FakeWindowSystem` desktop gives the
 * engine a live window, so table points are read from the screen rather than from a stored frame.
 * `MatchesWindow` is then checked to fail as soon as any one of size, title or table points stops
 * fitting.
 */
#include "engine/window_fit.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr const char* kTitle = "Table 3 (No Limit) - Blinds 1/2";

TEST(TitleHasAllWords, EveryWordMustOccurSomewhereInTheTitle) {
    struct Case {
        const char* title;
        const char* text;
        int expected;
    };
    // Words split on spaces, tabs, CR and LF, and each must appear as a case-sensitive substring:
    // "(No" fits and "limit" does not. Text made only of whitespace has no words and gives 0, as
    // does a null or empty input.
    const Case cases[] = {
        {kTitle, "No Limit", 1},
        {kTitle, "Limit Pot", 0},
        {kTitle, "Blinds No", 1},
        {kTitle, "\tLimit\r\n 1/2 ", 1},
        {kTitle, "limit", 0},
        {kTitle, "", 0},
        {kTitle, " \t ", 0},
        {kTitle, "(No", 1},
        {"", "No", 0},
        {nullptr, "No", 0},
        {kTitle, nullptr, 0},
        {nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleHasAllWords(c.title, c.text), c.expected)
            << (c.title ? c.title : "(null)") << " / " << (c.text ? c.text : "(null)");
}

TEST_F(EngineTest, TitleSymbolsFitAndAnExclamationMarkRejects) {
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0) << "no title symbol: nothing fits";
    // An empty text never fits. A symbol whose name lacks "titletext" is ignored. Any name holding
    // it counts, so "mytitletext2" is tested, and one fitting symbol (titletext1) is enough even
    // while another fails.
    AddSymbol("titletext", "");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0) << "an empty text never fits";
    AddSymbol("title", "Table");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0) << "the name must contain titletext";
    AddSymbol("mytitletext2", "Limit Pot");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0);
    AddSymbol("titletext1", "No Limit");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 1);
    EXPECT_EQ(engine->MatchTitleText(nullptr), 0);
    // "Tournament" is absent from the title, so this rejecting symbol leaves the fit at 1.
    // "Blinds" is present, so the next one turns it to 0.
    AddSymbol("!titletext3", "Tournament");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 1) << "a '!' symbol rejects only when its words are there";
    AddSymbol("!titletext", "Blinds");
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0);
    map.symbols.Sort(); // the rejection holds in any slot order
    EXPECT_EQ(engine->MatchTitleText(kTitle), 0);
}

TEST_F(EngineTest, ClientSizeFitsExactlyOrWithinTheBounds) {
    // With no size symbols the wanted size reads as 0 x 0.
    EXPECT_EQ(engine->MatchClientSize(0, 0), 1) << "without sizes only 0 x 0 fits";
    EXPECT_EQ(engine->MatchClientSize(800, 600), 0);
    AddSize("clientsize", 800, 600);
    EXPECT_EQ(engine->MatchClientSize(800, 600), 1);
    EXPECT_EQ(engine->MatchClientSize(801, 600), 0);
    // Adding both bounds lets 801 x 600 fit, which the exact size alone rejected. Both ends are
    // inclusive (790 x 590 and 810 x 610 fit, 811 and 589 fail), and negative sizes fail.
    AddSize("clientsizemin", 790, 590);
    AddSize("clientsizemax", 810, 610);
    struct Case {
        std::int32_t width, height;
        int expected;
    };
    const Case cases[] = {{801, 600, 1}, {790, 590, 1}, {810, 610, 1},  {811, 600, 0},
                          {800, 589, 0}, {789, 611, 0}, {-800, -600, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(engine->MatchClientSize(c.width, c.height), c.expected) << c.width << 'x' << c.height;
}

TEST_F(EngineTest, SiteNameIsTheSiteSymbolOrTheDefault) {
    EXPECT_STREQ(engine->SiteName(), "Pelma");
    AddSymbol("site", "");
    EXPECT_STREQ(engine->SiteName(), "");
    // Cleared first so the lookup sees only the new "site" symbol, not the empty one.
    map.symbols.Clear();
    AddSymbol("site", "riverbend");
    EXPECT_STREQ(engine->SiteName(), "riverbend");
}

// The desktop is 400 x 300 and black. A 200 x 100 window at (100, 50) is filled with felt, plus
// one white pixel at client (10, 10), which the table points below test.
class WindowFitTest : public EngineTest {
protected:
    FakeWindowSystem desktop{400, 300};
    platform::WindowId window = 0;
    // The screen keeps alpha FF here while the points ask for 0x00112233. The radius-0 match at
    // "xtablepoint1" shows the alpha byte is not compared.
    static constexpr std::uint32_t kFelt = 0xFF112233u; // alpha as the screen has it

    void SetUp() override {
        // Points are read through the fake desktop, so changes to its screen are seen at once.
        engine->grabber.SetWindowSystem(desktop);
        desktop.FillScreen(0, 0, 400, 300, 0);
        window = desktop.AddWindow(kTitle, 100, 50, 200, 100);
        desktop.FillScreen(100, 50, 200, 100, kFelt);
        desktop.SetScreenPixel(110, 60, 0x00FFFFFFu); // client (10, 10)
    }
    RegionRecord Point(const char* name, std::int32_t x, std::int32_t y, std::uint32_t color,
                       std::int32_t radius) {
        return MakeRegion(name, x, y, x + 1, y + 1, "C", color, radius);
    }
};

TEST_F(WindowFitTest, TablePointsReadTheLiveWindow) {
    EXPECT_EQ(engine->MatchTablePoints(window), 1) << "no table points: the test passes";
    AddRegion(Point("tablepoint0", 10, 10, 0x00FFFFFFu, 0));
    // This would fail, since client (0, 0) is felt, but its name lacks "tablepoint" and so it is
    // not checked.
    AddRegion(Point("felt", 0, 0, 0x00FFFFFFu, 0)); // not a table point: not tested
    EXPECT_EQ(engine->MatchTablePoints(window), 1);
    AddRegion(Point("xtablepoint1", 20, 20, 0x00112233u, 0));
    EXPECT_EQ(engine->MatchTablePoints(window), 1);
    // Only the blue byte differs: 0x33 against 0x46, a distance of 19. With radius -20 that fails,
    // while distance 20 on the next add passes.
    AddRegion(Point("tablepoint2", 30, 30, 0x00112233u + 0x13, -20)); // distance 19
    EXPECT_EQ(engine->MatchTablePoints(window), 0);
    // Removed before re-adding so two regions never share the name "tablepoint2".
    map.regions.Remove(map.regions.Find("tablepoint2"));
    AddRegion(Point("tablepoint2", 30, 30, 0x00112233u + 0x14, -20)); // distance 20
    EXPECT_EQ(engine->MatchTablePoints(window), 1);

    // The screen changes; the stored frame plays no part.
    desktop.SetScreenPixel(110, 60, 0);
    EXPECT_EQ(engine->MatchTablePoints(window), 0);
}

TEST_F(WindowFitTest, TablePointsAreMaskedAndMustLieInTheClientArea) {
    // The felt's 0x112233 differs from 0x110000 in green and blue. Masking to 0x00FF0000 leaves
    // only the red byte, 0x11 on both sides, so the point fits.
    AddRegion(Point("tablepoint", 20, 20, 0x00110000u, 0));
    EXPECT_EQ(engine->MatchTablePoints(window), 0);
    engine->SetPixelMask(0x00FF0000u);
    EXPECT_EQ(engine->MatchTablePoints(window), 1);

    engine->SetPixelMask(0xFFFFFFFFu);
    map.regions.Clear();
    for (const auto& [x, y] :
         {std::pair{200, 10}, std::pair{10, 100}, std::pair{-1, 10}, std::pair{10, -1}}) {
        map.regions.Clear();
        AddRegion(Point("tablepoint", x, y, 0, 0)); // the screen outside the window is black
        EXPECT_EQ(engine->MatchTablePoints(window), 0) << x << ',' << y;
    }
    map.regions.Clear();
    // Regions are cleared first so the 0 comes only from the destroyed window.
    desktop.DestroyWindow(window);
    EXPECT_EQ(engine->MatchTablePoints(window), 0) << "a window that is gone fits nothing";
}

TEST_F(WindowFitTest, AWindowFitsWhenSizeTitleAndPointsAllFit) {
    AddSize("clientsize", 200, 100);
    AddSymbol("titletext", "No Limit");
    AddRegion(Point("tablepoint", 10, 10, 0x00FFFFFFu, 0));
    EXPECT_EQ(engine->MatchesWindow(window), 1);

    // One pixel wider breaks the exact "clientsize". It is set back before the title is checked so
    // each failure is tested alone.
    desktop.ResizeWindow(window, 201, 100);
    EXPECT_EQ(engine->MatchesWindow(window), 0) << "size";
    desktop.ResizeWindow(window, 200, 100);
    AddSymbol("!titletext", "Blinds");
    EXPECT_EQ(engine->MatchesWindow(window), 0) << "title";
    // With the rejecting symbol gone the title fits again, leaving the cleared pixel as the only
    // failing check.
    map.symbols.Remove(map.symbols.Find("!titletext"));
    desktop.SetScreenPixel(110, 60, 0);
    EXPECT_EQ(engine->MatchesWindow(window), 0) << "table point";
    desktop.SetScreenPixel(110, 60, 0x00FFFFFFu);
    EXPECT_EQ(engine->MatchesWindow(window), 1);
    // Id 0 names no window.
    EXPECT_EQ(engine->MatchesWindow(0), 0);
}

} // namespace
