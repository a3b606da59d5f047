#pragma once
// The wall-clock times of a benchmark's frames (or logic steps), in
// microseconds, handed to Google Benchmark as counters: the mean, the 50th
// and 99th percentiles and the longest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace Bench
{

// The sample at that percentile of samples sorted in ascending order.
inline double percentile(const std::vector<double>& _sorted, int _percent)
{
    const std::size_t at =
        std::min(_sorted.size() - 1, _sorted.size() * std::size_t(_percent) / 100);
    return _sorted[at];
}

// Sorts the samples and sets "mean_us", "p50_us", "p99_us" and "max_us";
// the total of the samples in microseconds, for a manually timed run.
inline double reportFrameSamples(benchmark::State& _state, std::vector<double>& _samples)
{
    if (_samples.empty())
        return 0.0;
    double total = 0.0;
    for (double sample : _samples)
        total += sample;
    std::sort(_samples.begin(), _samples.end());
    _state.counters["mean_us"] = total / double(_samples.size());
    _state.counters["p50_us"] = percentile(_samples, 50);
    _state.counters["p99_us"] = percentile(_samples, 99);
    _state.counters["max_us"] = _samples.back();
    return total;
}

}  // namespace Bench
