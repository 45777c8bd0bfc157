#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TSeriesSource;

// What a signal view reads: the samples, through the series seam, and what the owner of the
// samples knows about them. Series k is channel k + 1.
struct ViewSource
{
    const TSeriesSource *Samples = nullptr;
    std::function<QString(int series)> Name;
    // Samples per second over samples first .. end - 1, measured from when they were read; none
    // where that cannot be told.
    std::function<std::optional<double>(std::int64_t first, std::int64_t end)> MeasuredRate;
};
