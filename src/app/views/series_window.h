#pragma once

#include <cstdint>
#include <vector>

class TSeriesSource;

// The last `count` samples a series source holds of one series (fewer when it holds fewer),
// into out; returns the first sample's number.
std::int64_t ReadLastSamples(const TSeriesSource &source, int series, std::int64_t count,
                             std::vector<float> &out);
