// Scrape-all of a reference table map on a 1024 x 768 frame: 60 text regions written in a 5 x 7 font of
// digits and letters, 40 hash regions, 30 image regions and 20 colour regions. The baseline is one pass
// that reads every region's pixels once; each iteration times both, so the reported ratio holds on a
// noisy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/against_baseline.h"
#include "bench/bench_table_builder.h"
#include "engine/pelmariter.h"
#include "engine/pixel_hash.h"
#include "tests/support/record_builders.h"

namespace {

// The frame's size, the felt background and the text ink.
constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;
constexpr std::uint32_t kFelt = 0x00206020u;
constexpr std::uint32_t kInk = 0x00F0F0F0u;

// What engine->ResultByName must return for the named region after a scrape.
struct Expected {
    std::string name;
    std::string result;
};

// The engine with its frame and table map, and what every region must read.
struct Reference {
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    bench::Frame frame{kWidth, kHeight, kFelt};
    std::vector<Expected> expected;
    // A fixed seed, so every run draws the same texts and noise, and the expected results hold.
    std::mt19937 random{2024};

    // Every region is added together with the result Check will demand of it.
    void AddRegion(const std::string& name, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, const char* code, std::uint32_t color, std::int32_t radius,
                   const std::string& result) {
        engine->tableMap.regions.Add(MakeRegion(name.c_str(), left, top, right, bottom, code, color, radius));
        expected.push_back({name, result});
    }
    void AddSymbol(const char* name, const char* text) {
        engine->tableMap.symbols.Add(MakeSymbol(name, text));
    }
    // Copies the frame's rectangle row by row, with right and bottom excluded; 20 x 28 gives 560
    // pixels. It is called after Noise, so the image is what the region will see.
    std::unique_ptr<ImageRecord> ImageOf(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom) const {
        auto image = std::make_unique<ImageRecord>();
        image->width = right - left;
        image->height = bottom - top;
        int i = 0;
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                image->pixels[i++] = frame.At(x, y);
        return image;
    }
    // Each channel of base gets 0 to 15 added: with base 0x00404040, every channel ends between
    // 0x40 and 0x4F. The top byte is kept zero.
    void Noise(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::uint32_t base) {
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                frame.Paint(x, y, (base + (random() & 0x000F0F0Fu)) & 0x00FFFFFFu);
    }

    Reference() {
        TableMap& map = engine->tableMap;
        const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // Both text groups get the whole alphabet.
        for (int group = 0; group < 2; ++group)
            bench::AddGlyphs(map.fonts[group], alphabet);
        map.SortFonts();
        AddSymbol("t0type", "plain");

        // 60 text regions of 4 to 10 characters: group 0 reads ink within a radius, group 1 the exact word.
        for (int i = 0; i < 60; ++i) {
            // Six columns 168 apart and ten rows 22 apart; region 59 is at (848, 206).
            const std::int32_t left = 8 + (i % 6) * 168;
            const std::int32_t top = 8 + (i / 6) * 22;
            std::string text;
            // Texts are 4 to 10 characters long.
            const int length = 4 + static_cast<int>(random() % 7);
            for (int k = 0; k < length; ++k)
                text += alphabet[random() % 36];
            // The text starts 3 pixels right and 2 down inside the region's 72 x 12 box.
            frame.DrawText(left + 3, top + 2, text, kInk);
            const bool exact = i % 2 == 1;
            // Odd regions use T1 with the ink colour and radius 0; even ones use T0 with white and
            // radius 40.
            AddRegion("text" + std::to_string(i), left, top, left + 72, top + 12, exact ? "T1" : "T0",
                      exact ? kInk : 0x00FFFFFFu, exact ? 0 : 40, text);
        }

        // 40 hash regions of 20 x 28: gas32 over a column of points, and avg32 over every pixel.
        map.points[0].FillColumn(10, 0, 1, 28);
        AddSymbol("h1type", "avg32");
        for (int i = 0; i < 40; ++i) {
            // Ten regions to a row, 100 pixels apart, starting at row 250 with rows 40 apart.
            const std::int32_t left = 8 + (i % 10) * 100;
            const std::int32_t top = 250 + (i / 10) * 40;
            const bool average = i % 2 == 1;
            const std::uint32_t k = static_cast<std::uint32_t>(i);
            // A tint per region, so neighbouring averages differ: i = 1 gives 0x20 << 16 | 0x40 <<
            // 8 | 0x80, which is 0x204080.
            const std::uint32_t tint = (k * 40u & 0xE0u) << 16 | (k * 90u & 0xE0u) << 8 | (k * 150u & 0xE0u);
            // The gas32 regions all share one base, so only their noise tells them apart.
            Noise(left, top, left + 20, top + 28, average ? tint : 0x00404040u);
            auto image = ImageOf(left, top, left + 20, top + 28);
            const int group = average ? 1 : 0;
            HashValueRecord value{};
            const std::string name = "card" + std::to_string(i);
            SafeStrCopy(value.name, name.c_str(), kNameWidth);
            // The value is hashed from the painted pixels. It goes into group 1 for averages and
            // group 0 for gas32, matching the region's H1 or H0 code.
            value.value = average ? HashImageAll(*image, HashKind::Avg32)
                                  : HashImage(*image, map.points[0], HashKind::Gas32);
            // Add returning 0 only prints a warning, and setup goes on.
            if (map.hashes[group].Add(value) == 0)
                std::fprintf(stderr, "hash value of %s repeats\n", name.c_str());
            // Radius 3 for averages, 0 for gas32.
            AddRegion("hash" + std::to_string(i), left, top, left + 20, top + 28, average ? "H1" : "H0", 0,
                      average ? 3 : 0, name);
        }

        // 30 image regions of 16 x 24, with as many stored images of the same size that match nothing.
        for (int i = 0; i < 30; ++i) {
            const std::int32_t left = 8 + (i % 10) * 100;
            const std::int32_t top = 430 + (i / 10) * 40;
            Noise(left, top, left + 16, top + 24, 0x00303030u);
            auto image = ImageOf(left, top, left + 16, top + 24);
            const std::string name = "img" + std::to_string(i);
            SafeStrCopy(image->name, name.c_str(), kNameWidth);
            // The decoy copies the true image whole, then differs only in the low bit of each
            // channel of its first pixel. It is added first, under its own name.
            auto decoy = std::make_unique<ImageRecord>(*image);
            decoy->pixels[0] ^= 0x00010101u;
            SafeStrCopy(decoy->name, ("decoy" + std::to_string(i)).c_str(), kNameWidth);
            map.images.Add(*decoy);
            map.images.Add(*image);
            AddRegion("image" + std::to_string(i), left, top, left + 16, top + 24, "I", 0, 0, name);
        }

        // 20 colour regions of 10 x 10, every other one lit.
        for (int i = 0; i < 20; ++i) {
            // Twenty squares 50 pixels apart on row 580. A lit square has exactly the region's
            // colour and must read "1"; an unlit one is felt and must read "0".
            const std::int32_t left = 8 + i * 50;
            const std::int32_t top = 580;
            const bool lit = i % 2 == 0;
            frame.Fill(left, top, left + 10, top + 10, lit ? 0x00E0C020u : kFelt);
            AddRegion("color" + std::to_string(i), left, top, left + 10, top + 10, "C", 0x00E0C020u, 10,
                      lit ? "1" : "0");
        }
        map.SortAll(); // as a load leaves it
        // Injected only after every region has been painted.
        engine->grabber.InjectFrame(frame.width, frame.height, frame.pixels);
    }

    // The baseline: every region's pixels read once.
    std::uint32_t ReadEveryRegion() const {
        const FrameGrabber& grabber = engine->grabber;
        const RegionTable& regions = engine->tableMap.regions;
        std::uint32_t sum = 0;
        // Slots start at 1, and unused slots are skipped.
        for (int slot = 1; slot < kTableSlots; ++slot) {
            if (!regions.IsUsed(slot)) continue;
            const RegionRecord& region = regions.Slot(slot);
            Rect rect{region.left, region.top, region.right, region.bottom};
            // Clamped to the frame, so the row pointer and the width stay inside it.
            grabber.ClampRect(rect);
            for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
                const std::uint32_t* row = grabber.PixelPtr(rect.left, y);
                // The sum may wrap; it exists only to be handed to DoNotOptimize, so that the
                // reads are kept.
                for (std::int32_t x = 0; x < rect.right - rect.left; ++x)
                    sum += row[x];
            }
        }
        return sum;
    }

    // Runs one scrape, then compares each region's result with its expected one. The first
    // mismatch names the region, what it read and what it should have read.
    bool Check(std::string* problem) {
        engine->ScrapeAll(nullptr);
        for (const Expected& e : expected) {
            const std::string got = engine->ResultByName(e.name.c_str());
            if (got != e.result) {
                *problem = e.name + " reads \"" + got + "\", not \"" + e.result + '"';
                return false;
            }
        }
        return true;
    }
};

Reference& TheReference() {
    // Built once and shared by both benchmarks.
    static Reference reference;
    return reference;
}

void BM_ScrapeAll(benchmark::State& state) {
    Reference& reference = TheReference();
    std::string problem;
    // An engine that reads any region wrong is not timed.
    if (!reference.Check(&problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    bench::RunAgainstBaseline(
        state, [&] { benchmark::DoNotOptimize(reference.ReadEveryRegion()); },
        [&] { benchmark::DoNotOptimize(reference.engine->ScrapeAll(nullptr)); });
    // 150 regions: 60 text, 40 hash, 30 image and 20 colour.
    state.counters["regions"] = benchmark::Counter(static_cast<double>(reference.expected.size()));
}
BENCHMARK(BM_ScrapeAll)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The baseline alone, on the library's clock, with no Check first.
void BM_ReadEveryRegion(benchmark::State& state) {
    Reference& reference = TheReference();
    for (auto _ : state)
        benchmark::DoNotOptimize(reference.ReadEveryRegion());
}
BENCHMARK(BM_ReadEveryRegion)->Unit(benchmark::kMicrosecond);

} // namespace
