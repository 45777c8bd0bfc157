#include "app/views/captured_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

void CapturedSeries::Take(const TSeriesSource &source, std::int64_t first, std::int64_t end)
{
    ++m_changes;
    m_first = std::max(first, source.FirstSample());
    m_end = std::max(m_first, std::min(end, source.EndSample()));
    const int count = source.SeriesCount();
    m_series.resize(std::size_t(count));
    m_values.resize(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        m_series[std::size_t(k)] = source.Series(k);
        auto &values = m_values[std::size_t(k)];
        values.resize(std::size_t(m_end - m_first));
        if (m_end > m_first)
            source.ReadValues(k, m_first, m_end - m_first, values.data());
    }
    m_breaks.clear();
    for (std::int64_t at = m_first; at < m_end;) {
        at = source.NextBreak(at, m_end);
        if (at < m_end)
            m_breaks.push_back(at++);
    }
}

const float *CapturedSeries::Values(int index, std::int64_t from) const
{
    return m_values[std::size_t(index)].data() + (from - m_first);
}

void CapturedSeries::ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const
{
    std::copy_n(Values(index, from), count, out);
}

void CapturedSeries::Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                              float &high) const
{
    low = std::numeric_limits<float>::infinity();
    high = -std::numeric_limits<float>::infinity();
    const float *v = Values(index, from);
    for (std::int64_t i = 0; i < to - from; ++i)
        if (!std::isnan(v[i])) {
            low = std::min(low, v[i]);
            high = std::max(high, v[i]);
        }
}

std::int64_t CapturedSeries::NextBreak(std::int64_t from, std::int64_t to) const
{
    const auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), from);
    return at != m_breaks.end() && *at < to ? *at : to;
}
