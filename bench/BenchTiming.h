#pragma once
// What the benches measure with: wall time of one piece of work and the
// median of several runs.
#include <algorithm>
#include <chrono>
#include <vector>

namespace quilo::bench {

double MillisecondsOf(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace quilo::bench
