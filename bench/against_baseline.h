// Timing a piece of work against a baseline in the same loop: a figure that is a ratio of the two holds on a
// busy machine, where either alone would not.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

inline double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Runs `prepare` (not timed), then `baseline`, then `work` in every iteration. The reported time is the
// work's; the counters are `baseline_us`, the baseline's mean time, and `x_baseline`, the work's time over
// the baseline's.
template <class Prepare, class Baseline, class Work>
void RunAgainstBaseline(benchmark::State& state, Prepare prepare, Baseline baseline, Work work) {
    double worked = 0.0, based = 0.0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        baseline();
        const auto middle = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        based += Seconds(middle - start);
        worked += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    state.counters["baseline_us"] = benchmark::Counter(based * 1e6 / static_cast<double>(state.iterations()));
    state.counters["x_baseline"] = benchmark::Counter(worked / based);
}

template <class Baseline, class Work>
void RunAgainstBaseline(benchmark::State& state, Baseline baseline, Work work) {
    RunAgainstBaseline(
        state, [] {}, baseline, work);
}

} // namespace bench
