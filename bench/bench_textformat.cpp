// Writing and reading a full table map (255 images of 128 x 64, about 17 MB of text), against a memcpy of
// the same number of bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/table_map.h"
#include "model/text_helpers.h"

namespace {

const TextStamp kStamp{"2010-05-16 22:12:14", "2010 May 16 22:12:14"};

TableMap& FullMap() {
    static TableMap map;
    static bool built = false;
    if (built) return map;
    built = true;
    static ImageRecord image;
    std::uint32_t seed = 0x12345678u;
    for (int i = 1; i <= 255; ++i) {
        image = ImageRecord{};
        std::snprintf(image.name, kNameWidth, "image%d", i);
        image.width = 128;
        image.height = 64;
        for (std::uint32_t& pixel : image.pixels)
            pixel = seed = seed * 1664525u + 1013904223u;
        map.images.Add(image);
    }
    for (int i = 1; i <= 255; ++i) {
        RegionRecord region{};
        std::snprintf(region.name, kNameWidth, "p%dregion%d", i % 10, i);
        region.right = i + 10;
        region.bottom = i + 20;
        region.color = seed = seed * 1664525u + 1013904223u;
        SafeStrCopy(region.transform, "T0", kTransformWidth);
        map.regions.Add(region);
        HashValueRecord hash{};
        SafeStrCopy(hash.name, "Kd", kNameWidth);
        hash.value = seed = seed * 1664525u + 1013904223u;
        map.hashes[i % kGroups].Add(hash);
    }
    return map;
}

const std::string& FullText() {
    static const std::string text = [] {
        std::string written;
        FullMap().WriteText(written, 32, kStamp);
        return written;
    }();
    return text;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::string& text = FullText();
    std::vector<char> copy(text.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteTextGrowable(benchmark::State& state) {
    TableMap& map = FullMap();
    std::string text;
    text.reserve(FullText().size());
    for (auto _ : state) {
        text.clear();
        map.WriteText(text, 32, kStamp);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteTextGrowable)->Unit(benchmark::kMillisecond);

void BM_WriteTextFixedBuffer(benchmark::State& state) {
    TableMap& map = FullMap();
    std::vector<char> buffer(32 << 20);
    std::int32_t length = 0;
    for (auto _ : state) {
        length = map.WriteText(buffer.data(), static_cast<std::int32_t>(buffer.size()), 32, kStamp);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (length <= 0) state.SkipWithError("the text did not fit");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}
BENCHMARK(BM_WriteTextFixedBuffer)->Unit(benchmark::kMillisecond);

void BM_LoadText(benchmark::State& state) {
    const std::string& text = FullText();
    static TableMap map;
    std::vector<char> buffer(text.size() + 1);
    for (auto _ : state) {
        // The reader changes its text in place: every round gets a fresh copy and an empty table map.
        state.PauseTiming();
        std::memcpy(buffer.data(), text.data(), text.size());
        buffer.back() = 0;
        map.Clear(0);
        state.ResumeTiming();
        map.LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size()));
        benchmark::DoNotOptimize(&map);
    }
    if (map.images.Count() != 255) state.SkipWithError("the images did not read back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);

} // namespace
