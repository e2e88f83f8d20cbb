#pragma once
// Percentiles of per-frame times, and the counters the frame benchmarks report them as.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Percentile `p` (0..100) of the samples, nearest rank.
inline double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

// The frames measured and their p50, p99 and maximum in microseconds.
inline void reportFrames(benchmark::State& state, const std::vector<double>& frameMicros) {
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    state.counters["p50_us"] = percentile(frameMicros, 50.0);
    state.counters["p99_us"] = percentile(frameMicros, 99.0);
    state.counters["max_us"] = percentile(frameMicros, 100.0);
}
