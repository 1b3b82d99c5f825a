// Writing and reading a full table map (255 images of 128 x 64, about 17 MB of text), against a memcpy of
// the same number of bytes. Each benchmark times the memcpy and its own work in the same iteration and
// reports the ratio as `x_baseline`, which holds on a busy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/against_baseline.h"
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

// A memcpy of the text's bytes between two buffers of its size.
class Baseline {
public:
    Baseline() : from_(FullText().begin(), FullText().end()), to_(FullText().size()) {}
    void Copy() {
        std::memcpy(to_.data(), from_.data(), from_.size());
        benchmark::DoNotOptimize(to_.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<char> from_, to_;
};

// The work against a memcpy of the text's bytes, after `prepare`, which is not timed.
template <class Prepare, class Work> void AgainstMemcpy(benchmark::State& state, Prepare prepare, Work work) {
    Baseline baseline;
    bench::RunAgainstBaseline(
        state, prepare, [&] { baseline.Copy(); }, work);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FullText().size()));
}

void BM_MemcpyBaseline(benchmark::State& state) {
    Baseline baseline;
    for (auto _ : state)
        baseline.Copy();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FullText().size()));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteTextGrowable(benchmark::State& state) {
    TableMap& map = FullMap();
    std::string text;
    text.reserve(FullText().size());
    AgainstMemcpy(
        state, [&] { text.clear(); },
        [&] {
            map.WriteText(text, 32, kStamp);
            benchmark::DoNotOptimize(text.data());
        });
    if (text != FullText()) state.SkipWithError("the text differs");
}
BENCHMARK(BM_WriteTextGrowable)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteTextFixedBuffer(benchmark::State& state) {
    TableMap& map = FullMap();
    std::vector<char> buffer(32 << 20);
    std::int32_t length = 0;
    AgainstMemcpy(
        state, [] {},
        [&] {
            length = map.WriteText(buffer.data(), static_cast<std::int32_t>(buffer.size()), 32, kStamp);
            benchmark::DoNotOptimize(buffer.data());
        });
    if (length <= 0) state.SkipWithError("the text did not fit");
}
BENCHMARK(BM_WriteTextFixedBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadText(benchmark::State& state) {
    const std::string& text = FullText();
    static TableMap map;
    std::vector<char> buffer(text.size() + 1);
    AgainstMemcpy(
        state,
        [&] {
            // The reader changes its text in place: every round gets a fresh copy and an empty table map.
            std::memcpy(buffer.data(), text.data(), text.size());
            buffer.back() = 0;
            map.Clear(0);
        },
        [&] {
            map.LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size()));
            benchmark::DoNotOptimize(&map);
        });
    if (map.images.Count() != 255) state.SkipWithError("the images did not read back");
}
BENCHMARK(BM_LoadText)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
