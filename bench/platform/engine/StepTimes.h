#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/ThreadClock.h"

namespace bench {

// The median and the 99th percentile (nearest rank) of a series, in milliseconds.
struct Spread {
    double medianMs = 0;
    double p99Ms = 0;
};

inline Spread SpreadOf(std::vector<double> seconds) {
    if (seconds.empty())
        return {};
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double share) {
        const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(seconds.size())));
        return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1] * 1000.0;
    };
    return {at(0.5), at(0.99)};
}

// Times every step on its own, by the steady clock and by the thread's CPU time, so that a benchmark can report the
// median and the p99 of one step, not just the mean. On a shared machine the CPU time is the steadier: the wall time
// also holds whatever else had the core.
class StepTimes {
public:
    template <class F>
    void Time(F&& step) {
        const double cpu = engine::ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        Add(wall.count(), engine::ThreadCpuSeconds() - cpu);
    }
    void Add(double wallSeconds, double cpuSeconds) {
        wall_.push_back(wallSeconds);
        cpu_.push_back(cpuSeconds);
    }

    Spread Wall() const { return SpreadOf(wall_); }
    Spread Cpu() const { return SpreadOf(cpu_); }
    double SlowestWallMs() const { return wall_.empty() ? 0 : *std::max_element(wall_.begin(), wall_.end()) * 1000; }

    // <name>_cpu_med_ms, <name>_cpu_p99_ms, <name>_wall_med_ms and <name>_wall_p99_ms.
    void Report(benchmark::State& state, const std::string& name) const {
        const Spread cpu = Cpu();
        const Spread wall = Wall();
        state.counters[name + "_cpu_med_ms"] = cpu.medianMs;
        state.counters[name + "_cpu_p99_ms"] = cpu.p99Ms;
        state.counters[name + "_wall_med_ms"] = wall.medianMs;
        state.counters[name + "_wall_p99_ms"] = wall.p99Ms;
    }
    // median_us and p99_us by the steady clock, cpu_median_us and cpu_p99_us by the CPU time: for steps far
    // shorter than a millisecond.
    void ReportMicroseconds(benchmark::State& state) const {
        if (wall_.empty())
            return;
        const Spread cpu = Cpu();
        const Spread wall = Wall();
        state.counters["median_us"] = wall.medianMs * 1000;
        state.counters["p99_us"] = wall.p99Ms * 1000;
        state.counters["cpu_median_us"] = cpu.medianMs * 1000;
        state.counters["cpu_p99_us"] = cpu.p99Ms * 1000;
    }

private:
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

}  // namespace bench
