// The result dialogs and the wizard in the running editor on a real X server: ReScrape takes a new capture
// (so the table painted anew changes a colour region's result) and repaints the view; the wizard lays
// its anchors out on the captured frame and collects the glyphs painted in it.
#include "editing/c_app_bruskavel.h"
#include "editing/c_scraper.h"
#include "engine/pelmariter.h"
#include "shell/capture_session.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_view.h"
#include "tests/shell_x11/editor_on_x.h"
#include "tests/support/record_builders.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kGreen = 0x0020A040;
constexpr std::uint32_t kInk = 0x00FFFFFF;

// Two glyphs at (100, 50): a 2-column bar and a 3-column block, apart by a gap.
std::uint32_t Table(std::int32_t x, std::int32_t y) {
    const bool rows = y >= 52 && y < 58;
    const bool ink = rows && ((x >= 103 && x < 105) || (x >= 108 && x < 111));
    return ink ? kInk : kGreen;
}

// The line of the raw results that names the region.
std::string LineOf(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + ' ');
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\r', at) - at);
}

} // namespace

using ResultsOnX = EditorOnX;
using WizardOnX = EditorOnX;

TEST_F(ResultsOnX, ReScrapeCapturesAgainAndRepaints) {
    const platform::WindowId table = TableWindow(40, 600, 300, 120, Table, "Results fixture");
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    CPelmariteApp& app = *running;
    app.Capture().AttachTarget(table);
    ASSERT_EQ(app.Engine().grabber.Width(), 300);
    RegionRecord flag = MakeRegion("flag", 10, 10, 20, 20, "C", kGreen);
    flag.radius = 5;
    app.Engine().tableMap.regions.Add(flag);

    CScraper& results = app.RawResults();
    results.OnReScrape();
    const std::string before = LineOf(results.Text(), "flag");
    EXPECT_NE(before.find(" 1"), std::string::npos) << before;

    // The table painted anew where the flag is: the next ReScrape captures it.
    x.Repaint(table, [](std::int32_t px, std::int32_t py) {
        return px < 60 && py < 60 ? 0x00FF0000u : Table(px, py);
    });
    QTest::qWait(100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    const QImage painted = app.View()->LastPaint();
    results.OnReScrape();
    const std::string after = LineOf(results.Text(), "flag");
    EXPECT_NE(after.find(" 0"), std::string::npos) << after;
    QTRY_VERIFY_WITH_TIMEOUT(app.View()->LastPaint() != painted, 5000);
}

TEST_F(WizardOnX, AnchorsOnTheCapturedFrameAndGlyphsCollectedFromIt) {
    const platform::WindowId table = TableWindow(10, 560, 800, 400, Table, "Wizard fixture");
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    CPelmariteApp& app = *running;
    app.Capture().AttachTarget(table);
    ASSERT_EQ(app.Engine().grabber.Width(), 800);

    CAppBruskavel& wizard = app.Wizard();
    wizard.OnCreateAnchors();
    RegionTable& regions = app.Engine().tableMap.regions;
    const RegionRecord anchor = regions.Get(regions.Find("p2anchor"));
    EXPECT_EQ(anchor.left, 500);
    EXPECT_EQ(anchor.top, 200);

    RegionRecord balance = MakeRegion("p0balance", 100, 50, 120, 60, "T0", kInk);
    balance.radius = 10;
    regions.Add(balance);
    wizard.OnCollectBalanceText();
    const FontTable& font = app.Engine().tableMap.fonts[0];
    EXPECT_EQ(font.CharAt(1), '?');
    EXPECT_EQ(font.CharAt(2), '?');
    EXPECT_EQ(font.CharAt(3), 0);
}
