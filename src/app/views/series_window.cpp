#include "app/views/series_window.h"

#include "chart/series_source.h"

#include <algorithm>

std::int64_t ReadLastSamples(const TSeriesSource &source, int series, std::int64_t count,
                             std::vector<float> &out)
{
    const std::int64_t end = source.EndSample();
    const std::int64_t first
            = std::max(source.FirstSample(), end - std::max<std::int64_t>(count, 0));
    out.resize(std::size_t(end - first));
    if (end > first && series >= 0 && series < source.SeriesCount())
        source.ReadValues(series, first, end - first, out.data());
    else
        out.clear();
    return first;
}
