#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

// Times every iteration on its own, so a benchmark can report the median and the p99 of one step, not just the mean.
class StepTimes {
public:
    template <class F>
    void Time(F&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (samples_.empty())
            return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["median_us"] = At(0.5);
        state.counters["p99_us"] = At(0.99);
    }

private:
    double At(double fraction) const {
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples_.size() - 1));
        return samples_[index];
    }

    std::vector<double> samples_;
};

}  // namespace bench
