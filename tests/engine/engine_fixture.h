// An engine on the heap with a frame of known pixels and small builders for regions, symbols, images and
// glyphs, for the tests of scrape-all, region evaluation, the slider search and the window fit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/pelmariter.h"
#include "tests/support/record_builders.h"

class EngineTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    TableMap& map = engine->tableMap;

    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::vector<std::uint32_t> frame; // rows top first, as the grabber's injection takes them

    void MakeFrame(std::int32_t width, std::int32_t height, std::uint32_t fill = 0) {
        frameWidth = width;
        frameHeight = height;
        frame.assign(static_cast<std::size_t>(width) * height, fill);
        Show();
    }
    void Paint(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
        frame[static_cast<std::size_t>(y) * frameWidth + x] = pixel;
    }
    void Fill(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint32_t pixel) {
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                Paint(x, y, pixel);
    }
    // Hands the painted pixels to the grabber.
    void Show() { ASSERT_TRUE(engine->grabber.InjectFrame(frameWidth, frameHeight, frame)); }

    int AddRegion(const RegionRecord& region) {
        const int slot = map.regions.Add(region);
        EXPECT_NE(slot, 0) << region.name;
        return slot;
    }
    void AddSymbol(const char* name, const char* text) {
        ASSERT_NE(map.symbols.Add(MakeSymbol(name, text)), 0) << name;
    }
    void AddSize(const char* name, std::int32_t width, std::int32_t height) {
        SizeRecord size{};
        SafeStrCopy(size.name, name, kNameWidth);
        size.width = width;
        size.height = height;
        ASSERT_NE(map.sizes.Add(size), 0) << name;
    }
    // The frame's pixels of the rectangle as an image named `name`.
    void AddImageOfFrame(const char* name, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
        auto image = std::make_unique<ImageRecord>();
        SafeStrCopy(image->name, name, kNameWidth);
        image->width = right - left;
        image->height = bottom - top;
        int i = 0;
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                image->pixels[i++] = frame[y * frameWidth + x];
        ASSERT_NE(map.images.Add(*image), 0) << name;
    }
    void AddHash(int group, const char* name, std::uint32_t value) {
        HashValueRecord record{};
        SafeStrCopy(record.name, name, kNameWidth);
        record.value = value;
        ASSERT_NE(map.hashes[group].Add(record), 0) << name;
    }

    // Draws glyph columns (bit 0 the bottom row) at (left, bottom row) in the given ink.
    void DrawColumns(std::int32_t left, std::int32_t bottomRow, const std::vector<std::uint32_t>& columns,
                     std::uint32_t ink) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (int bit = 0; bit < 32; ++bit)
                if (columns[c] >> bit & 1u) Paint(left + static_cast<std::int32_t>(c), bottomRow - bit, ink);
    }
    static GlyphRecord Glyph(char character, const std::vector<std::uint32_t>& columns) {
        GlyphRecord glyph{};
        glyph.character = static_cast<std::uint8_t>(character);
        for (std::size_t i = 0; i < columns.size(); ++i)
            glyph.columns[i] = columns[i];
        return glyph;
    }

    std::string Evaluate(const RegionRecord& region) {
        char output[kResultWidth];
        std::memset(output, 'z', sizeof output);
        engine->EvaluateRegion(region, output);
        EXPECT_EQ(output[kResultWidth - 1], 0) << "an output is always terminated";
        return output;
    }
};
