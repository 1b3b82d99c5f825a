// An interpreter engine on the heap with two ways to give its regions texts:
// - Result(name, text): a region whose result slot is written directly, for tests of single readers;
// - a frame built in memory, where each text is a pixel colour and an image of that one pixel named by
//   the text, so that an image region ("I") placed on the pixel reads the text through a real scrape.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interpreter/bk_scraper.h"
#include "tests/support/record_builders.h"

// Writes result texts the way a scrape would, for readers tested on their own.
class ResultScraper : public bk_scraper {
public:
    void SetResult(const char* name, const char* text) {
        const int slot = tableMap.regions.Find(name);
        ASSERT_NE(slot, 0) << name;
        SafeStrCopy(results_.text[slot], text, kResultWidth);
    }
};

class InterpreterTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<ResultScraper> scraper = std::make_unique<ResultScraper>();
    TableMap& map = scraper->tableMap;
    const TableState& state = scraper->State();

    void AddRegion(const RegionRecord& region) { ASSERT_NE(map.regions.Add(region), 0) << region.name; }

    void AddSymbol(const char* name, const char* text) {
        ASSERT_NE(map.symbols.Add(MakeSymbol(name, text)), 0) << name;
    }

    // --- Results written directly -------------------------------------------------------------------------

    // A region of that name (added at the rectangle when missing) whose result is the text. The region
    // table is sorted again and every result rewritten, since adding a region moves slots.
    void Result(const char* name, const std::string& text, Rect rect = Rect{1, 1, 2, 2}) {
        if (map.regions.Find(name) == 0)
            AddRegion(MakeRegion(name, rect.left, rect.top, rect.right, rect.bottom, "N"));
        results_[name] = text;
        map.regions.Sort();
        for (const auto& [regionName, regionText] : results_)
            scraper->SetResult(regionName.c_str(), regionText.c_str());
    }

    // --- Texts on a frame ------------------------------------------------------------------------------

    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::vector<std::uint32_t> frame; // rows top first

    void MakeFrame(std::int32_t width, std::int32_t height) {
        frameWidth = width;
        frameHeight = height;
        frame.assign(static_cast<std::size_t>(width) * height, kBackground);
    }
    void Paint(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
        frame[static_cast<std::size_t>(y) * frameWidth + x] = pixel;
    }
    void Fill(Rect r, std::uint32_t pixel) {
        for (std::int32_t y = r.top; y < r.bottom; ++y)
            for (std::int32_t x = r.left; x < r.right; ++x)
                Paint(x, y, pixel);
    }
    // Hands the painted pixels to the grabber.
    void Show() { ASSERT_TRUE(scraper->grabber.InjectFrame(frameWidth, frameHeight, frame)); }

    // The colour that reads as the text: a one-pixel image named by the text is stored on first use.
    std::uint32_t ColorOf(const std::string& text) {
        auto found = colors_.find(text);
        if (found != colors_.end()) return found->second;
        const std::uint32_t color = 0x00400000u + static_cast<std::uint32_t>(colors_.size()) * 0x0101u + 1u;
        colors_[text] = color;
        auto image = std::make_unique<ImageRecord>();
        SafeStrCopy(image->name, text.c_str(), kNameWidth);
        image->width = 1;
        image->height = 1;
        image->pixels[0] = color;
        EXPECT_NE(map.images.Add(*image), 0) << text;
        return color;
    }
    // Paints the text's pixel at (x, y): a one-pixel image region placed there reads the text.
    void PaintText(std::int32_t x, std::int32_t y, const std::string& text) { Paint(x, y, ColorOf(text)); }
    // An image region of one pixel at (x, y) that reads the text (nothing painted for the empty text).
    void TextAt(const char* name, std::int32_t x, std::int32_t y, const std::string& text) {
        AddRegion(MakeRegion(name, x, y, x + 1, y + 1, "I"));
        if (!text.empty()) PaintText(x, y, text);
    }
    // The same at the next free cell of the bottom rows of the frame.
    void Text(const char* name, const std::string& text) {
        const std::int32_t x = (nextCell_ % (frameWidth / 2)) * 2;
        const std::int32_t y = frameHeight - 1 - (nextCell_ / (frameWidth / 2)) * 2;
        ++nextCell_;
        TextAt(name, x, y, text);
    }

    // Starts again with an empty table map and a blank frame of the same size.
    void Restart() {
        map.Clear();
        results_.clear();
        colors_.clear();
        nextCell_ = 0;
        MakeFrame(frameWidth, frameHeight);
    }

    const TableState& Pass() {
        Show();
        EXPECT_EQ(scraper->ScrapeAll(nullptr), 0);
        return scraper->State();
    }

    static constexpr std::uint32_t kBackground = 0x00101010u;

private:
    std::map<std::string, std::string> results_;
    std::map<std::string, std::uint32_t> colors_;
    int nextCell_ = 0;
};

// Rectangles compared as texts, "(left, top, right, bottom)".
inline std::string RectText(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}
inline const char* const kEmptyRect = "(0, 0, 0, 0)";
