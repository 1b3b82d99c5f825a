// Collecting balance and name glyphs from small injected frames: which regions count, how ink runs split
// into glyphs of font group 0, and that a second run stores nothing new.
#include "editing/c_app_bruskavel.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Regions below are given this colour, the same as the ink pixels.
constexpr std::uint32_t kInk = 0x00FFFFFF;
constexpr std::uint32_t kPaper = 0x00202020;

// '#' is ink, anything else paper; rows from the top.
std::vector<std::uint32_t> Pixels(const std::vector<std::string>& rows) {
    // Row-major from the top; the frame's width is taken from the first row, so every row must be
    // as long.
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == '#' ? kInk : kPaper);
    return pixels;
}

// "?:3,2" per stored glyph in slot order: the character and the columns up to the first empty one.
std::vector<std::string> Glyphs(const FontTable& font) {
    // Each value is a bit mask of a column's ink with the bottom row as bit 0: column 1 of kApart,
    // inked in both rows, is 3, and column 2, inked on top only, is 2. The lifted case shows blank
    // rows under the ink are dropped first.
    std::vector<std::string> glyphs;
    for (int slot = 1; slot < kFontSlots; ++slot) {
        const GlyphRecord& glyph = font.Slot(slot);
        if (glyph.character == 0) continue;
        // Glyphs collected here carry '?' as their character.
        std::string line = std::string(1, static_cast<char>(glyph.character)) + ":";
        // Stops at the first zero column or after kGlyphColumns values.
        for (int i = 0; i < kGlyphColumns && glyph.columns[i] != 0; ++i)
            line += (i == 0 ? "" : ",") + std::to_string(glyph.columns[i]);
        glyphs.push_back(line);
    }
    return glyphs;
}

std::string Repeated(const char* column, int count) {
    // Expected line for a glyph of count equal columns, as Glyphs prints it.
    std::string line = "?:";
    for (int i = 0; i < count; ++i)
        line += (i == 0 ? "" : ",") + std::string(column);
    return line;
}

using Command = void (CAppBruskavel::*)();

// Two glyphs apart: columns 1-2 (3, 2) and 4-5 (3, 1).
const std::vector<std::string> kApart = {".##.#.", ".#..##"};
// Column 3 is blank in both rows, so the ink splits into two glyphs; a second run finds both
// already stored.
const std::vector<std::string> kApartGlyphs = {"?:3,2", "?:3,1"};

TEST(WizardCollectTest, InkRunsOfTheKeysTextRegionsBecomeGlyphsOfGroup0) {
    const struct {
        const char* name;
        std::vector<std::string> rows; // none: no frame was ever captured
        std::vector<RegionRecord> regions;
        Command command;
        int runs;
        std::vector<std::string> glyphs;
    } cases[] = {
        {"a blank column between",
         kApart,
         {MakeRegion("p0balance", 0, 0, 6, 2, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         kApartGlyphs},
        {"touching ink",
         {".####.", ".#..##"},
         {MakeRegion("p0balance", 0, 0, 6, 2, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {"?:3,2,2,3,1"}},
        {"ink lifted off the bottom row",
         {"#.#", "...", "..."},
         {MakeRegion("p0balance", 0, 0, 3, 3, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {
             "?:1",
         }},
        {"a 35 column run",
         {std::string(35, '#')},
         {MakeRegion("p0balance", 0, 0, 35, 1, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {Repeated("1", 30), Repeated("1", 5)}},
        {"a second run",
         kApart,
         {MakeRegion("p0balance", 0, 0, 6, 2, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         2,
         kApartGlyphs},
        {"T3 still fills group 0",
         kApart,
         {MakeRegion("p2balance", 0, 0, 6, 2, "T3", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         kApartGlyphs},
        {"C and I ignored, any T name with the key taken",
         kApart,
         {MakeRegion("p0balance", 0, 0, 3, 2, "C", kInk), MakeRegion("p1balance", 0, 0, 3, 2, "I", kInk),
          MakeRegion("Balance", 0, 0, 3, 2, "T", kInk), MakeRegion("xbalancey", 3, 0, 6, 2, "T", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {"?:3,1"}},
        {"names only",
         kApart,
         {MakeRegion("p0name", 0, 0, 3, 2, "T0", kInk), MakeRegion("p0balance", 3, 0, 6, 2, "T0", kInk)},
         &CAppBruskavel::OnCollectNameText,
         1,
         {"?:3,2"}},
        {"40 rows high",
         std::vector<std::string>(40, "##.#"),
         {MakeRegion("p0balance", 0, 0, 4, 40, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {}},
        {"no frame",
         {},
         {MakeRegion("p0balance", 0, 0, 6, 2, "T0", kInk)},
         &CAppBruskavel::OnCollectBalanceText,
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine holds a 9 MB table map: never on the stack.
        auto engine = std::make_unique<pelmariter>();
        // A new engine, UI and host per case, so no glyph or call carries over.
        FakeUiServices ui;
        FakeEditorHost host;
        CAppBruskavel wizard(*engine, ui, host);
        // With no rows no frame is injected, as the no-frame case needs.
        if (!c.rows.empty()) {
            ASSERT_TRUE(engine->grabber.InjectFrame(static_cast<std::int32_t>(c.rows[0].size()),
                                                    static_cast<std::int32_t>(c.rows.size()),
                                                    Pixels(c.rows)));
        }
        for (const RegionRecord& region : c.regions)
            ASSERT_NE(engine->tableMap.regions.Add(region), 0);

        std::vector<std::string> sent;
        for (int run = 0; run < c.runs; ++run) {
            (wizard.*c.command)();
            // Each run sends the fonts command once, even when it stores nothing.
            sent.push_back("tables fonts+many");
        }
        // Every glyph goes to group 0 whatever the region's T transform; the other groups stay
        // empty.
        EXPECT_EQ(Glyphs(engine->tableMap.fonts[0]), c.glyphs);
        for (int group = 1; group < kGroups; ++group)
            EXPECT_TRUE(Glyphs(engine->tableMap.fonts[group]).empty()) << group;
        EXPECT_EQ(host.calls, sent);
        // No case shows a message, not even the 40-row or no-frame ones.
        EXPECT_TRUE(ui.messages.empty());
    }
}

} // namespace
