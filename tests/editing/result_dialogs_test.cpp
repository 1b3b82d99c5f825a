// The result dialogs' logic against an engine with a frame in memory: the raw results after a scrape, the
// table state after one interpreter pass, ReScrape and the window's field.
#include "editing/c_bk_scraper.h"
#include "editing/c_scraper.h"

#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr std::uint32_t kBackground = 0x00101010u;
constexpr std::int32_t kFrameWidth = 16;

class ResultDialogsTest : public ::testing::Test {
protected:
    // The engines hold a 9 MB table map each: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    TableMap& map = engine->tableMap;
    FakeUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CScraper> raw = std::make_unique<CScraper>(*engine, ui, host);
    std::unique_ptr<CBKScraper> state = std::make_unique<CBKScraper>(*engine, ui, host);
    FakeDialogFields fields;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(kFrameWidth, kBackground); // one row

    void SetUp() override { Show(); }
    void Show() { ASSERT_TRUE(engine->grabber.InjectFrame(kFrameWidth, 1, frame)); }

    // A colour region on the first pixel: "1" when it asks for the background, "0" otherwise.
    void ColorRegion(const char* name, bool matches) {
        ASSERT_NE(map.regions.Add(MakeRegion(name, 0, 0, 1, 1, "C", matches ? kBackground : 0x00FFFFFFu)), 0)
            << name;
    }
    // An image region on a pixel of its own that reads the text: the pixel gets a colour of its own and a
    // one-pixel image of that colour is named by the text.
    void TextRegion(const char* name, const char* text) {
        const auto x = static_cast<std::int32_t>(map.images.Count()) + 1;
        const std::uint32_t color = 0x00400000u + static_cast<std::uint32_t>(x) * 0x0101u;
        ASSERT_NE(map.images.Add(*MakeImage(text, 1, 1, [color](int, int) { return color; })), 0) << text;
        ASSERT_NE(map.regions.Add(MakeRegion(name, x, 0, x + 1, 1, "I")), 0) << name;
        frame[static_cast<std::size_t>(x)] = color;
        Show();
    }
};

struct RawCase {
    const char* what;
    std::vector<RegionRecord> regions;
    std::string expected;
};

TEST_F(ResultDialogsTest, RawResultsListEveryRegionInTheScrapesOrder) {
    const RawCase cases[] = {
        {"an empty table map", {}, ""},
        {"names in descending order",
         {MakeRegion("a", 0, 0, 1, 1, "C", kBackground), MakeRegion("b", 0, 0, 1, 1, "C", 0x00FFFFFFu)},
         "b               0\r\na               1\r\n"},
        {"a long name is not cut",
         {MakeRegion("abcdefghijklmnopqrst", 0, 0, 1, 1, "C", kBackground)},
         "abcdefghijklmnopqrst 1\r\n"},
        {"transform N reads nothing", {MakeRegion("nothing", 0, 0, 1, 1, "N")}, "nothing         \r\n"},
    };
    for (const RawCase& c : cases) {
        map.Clear();
        for (const RegionRecord& region : c.regions)
            ASSERT_NE(map.regions.Add(region), 0) << c.what;
        raw->OnReCalc();
        EXPECT_EQ(raw->Text(), c.expected) << c.what;
    }
}

TEST_F(ResultDialogsTest, TheFieldShowsTheLastTextInLatin1EvenWhenTheWindowCameLater) {
    ColorRegion("caf\xE9", true);
    raw->OnReCalc(); // no window yet: only the text is kept
    EXPECT_TRUE(fields.texts.empty());

    raw->SetFields(&fields);
    raw->OnInitDialog();
    EXPECT_EQ(fields.texts[CScraper::kResult], "caf\xC3\xA9            1\r\n");

    map.regions.RemoveByName("caf\xE9");
    raw->OnReCalc();
    EXPECT_EQ(fields.texts[CScraper::kResult], "");
}

TEST_F(ResultDialogsTest, ReScrapeWithoutAWindowUsesTheOldFrameSaysSoAndStillRefreshesTheView) {
    ColorRegion("p1dealer", true);
    const std::string failed = "Capture failed: no window is attached. The last frame is shown.";
    const struct {
        ResultDialogLogic* logic;
        Calls calls;
    } cases[] = {
        // The raw results sort the fonts and the regions before they scrape.
        {raw.get(), {"tables regions+fonts+order", "capture " + failed, "tables frame"}},
        {state.get(), {"capture " + failed, "tables frame"}},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        c.logic->SetFields(&fields);
        c.logic->OnReScrape();
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(c.logic->Notice(), failed);
        EXPECT_EQ(fields.texts[c.logic->ControlIds().notice], failed);
        // ReCalc never captures: its text claims no live frame, and the notice goes.
        c.logic->OnReCalc();
        EXPECT_EQ(fields.texts[c.logic->ControlIds().notice], "");
        c.logic->SetFields(nullptr);
    }
    EXPECT_EQ(raw->Text(), "p1dealer        1\r\n");
    EXPECT_NE(state->Text().find("\r\n1B "), std::string::npos) << state->Text();
}

TEST_F(ResultDialogsTest, EachButtonRunsItsOwnCommand) {
    struct Case {
        ResultDialogLogic* logic;
        int reCalc, reScrape, result;
    };
    const Case cases[] = {
        {raw.get(), 1068, 1069, 1067},
        {state.get(), 1121, 1120, 1122},
    };
    ColorRegion("p1dealer", true);
    for (const Case& c : cases) {
        c.logic->SetFields(&fields);
        fields.texts.clear();
        host.calls.clear();
        EXPECT_TRUE(c.logic->OnButton(c.reCalc));
        EXPECT_EQ(fields.texts[c.result], Latin1ToUtf8(c.logic->Text()));
        EXPECT_FALSE(c.logic->Text().empty());
        host.calls.clear();
        EXPECT_TRUE(c.logic->OnButton(c.reScrape));
        EXPECT_EQ(host.calls.back(), "tables frame");
        EXPECT_FALSE(c.logic->OnButton(c.result));
        c.logic->SetFields(nullptr);
    }
}

TEST_F(ResultDialogsTest, OnePassOfTheInterpreterOverTheFrame) {
    TextRegion("p1balance", "300");
    TextRegion("p1name", "Zed");
    TextRegion("c0handnumber", "123");
    TextRegion("c0pot3", "150");
    ColorRegion("p1dealer", true);
    state->OnReCalc();

    std::string expected = "---------- 123.000000\r\n"
                           "      150.00:3\r\n" +
                           std::string(24, ' ') + "\r\n" + std::string(12, ' ') + "\r\n\r\n" +
                           "#      balance hand  currentbet name\r\n";
    const std::string blanks = "  " + std::string(11, ' ') + "      " + std::string(11, ' ') + "  \r\n";
    for (int seat = 0; seat < 10; ++seat)
        expected += seat == 1 ? "1B      300.00      " + std::string(11, ' ') + " Zed\r\n"
                              : std::to_string(seat) + blanks;
    EXPECT_EQ(state->Text(), expected);
    // The pass ran on the interpreter's copy: the engine's own results are untouched.
    for (int slot = 1; slot < kResultSlots; ++slot)
        EXPECT_STREQ(engine->ResultOf(slot), "") << slot;
}

TEST_F(ResultDialogsTest, ReCalcRepeatsItsTextAndForgetsADeletedRegion) {
    TextRegion("p1balance", "300");
    TextRegion("p1name", "Zed");
    state->OnReCalc();
    const std::string first = state->Text();
    const bk_scraper* interpreter = state->Interpreter();
    state->OnReCalc();
    EXPECT_EQ(state->Text(), first);
    EXPECT_EQ(state->Interpreter(), interpreter);

    map.regions.RemoveByName("p1balance");
    state->OnReCalc();
    const std::string seat1 = "1  " + std::string(11, ' ') + "      " + std::string(11, ' ') + " Zed\r\n";
    EXPECT_NE(state->Text().find(seat1), std::string::npos) << state->Text();
    EXPECT_EQ(state->Text().find("300.00"), std::string::npos);
}

} // namespace
