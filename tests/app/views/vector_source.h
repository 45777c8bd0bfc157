/*
 * Serves series from plain float vectors through the TSeriesSource interface, one vector per
 * series. m_first is the sample number of element 0, so sample s of series k is m_values[k][s −
 * m_first]. Add appends to all series at once, keeping their lengths equal, which EndSample relies
 * on by measuring series 0 only. DropFront moves m_first forward while Clear sets it back to 0,
 * and both raise the change counter so a reader can tell the held samples moved.
 */
#pragma once

// Series held in vectors, for the views' tests: samples first .. first + size - 1, which a test
// may grow, drop from the front (as a ring) or clear.
#include "chart/series_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

class VectorSource : public TSeriesSource
{
public:
    explicit VectorSource(int series = 1)
        : m_values(std::size_t(series))
    { }

    // Appends one sample of every series.
    void Add(const std::vector<float> &sample)
    {
        for (std::size_t k = 0; k < m_values.size(); ++k)
            m_values[k].push_back(sample[k]);
    }
    void Add(float value) { Add(std::vector<float>(m_values.size(), value)); }
    void DropFront(std::int64_t count)
    {
        for (auto &v : m_values)
            v.erase(v.begin(), v.begin() + count);
        // Numbering survives a drop: holding 0..99, DropFront(50) leaves FirstSample 50 and
        // EndSample 100.
        m_first += count;
        ++m_changes;
    }
    void Clear()
    {
        for (auto &v : m_values)
            v.clear();
        m_first = 0;
        ++m_changes;
    }

    int SeriesCount() const override { return int(m_values.size()); }
    TSeries Series(int index) const override { return {.Layer = index + 1}; }
    std::int64_t FirstSample() const override { return m_first; }
    std::int64_t EndSample() const override { return m_first + std::int64_t(m_values[0].size()); }
    void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const override
    {
        // from and count must lie within the held samples; from becomes a vector position by
        // subtracting m_first.
        std::copy_n(m_values[std::size_t(index)].begin() + (from - m_first), count, out);
    }
    void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                  float &high) const override
    {
        const auto &v = m_values[std::size_t(index)];
        const auto [lo, hi]
                = std::minmax_element(v.begin() + (from - m_first), v.begin() + (to - m_first));
        low = *lo;
        high = *hi;
    }
    std::int64_t NextBreak(std::int64_t, std::int64_t to) const override { return to; }
    std::uint64_t Changes() const override { return m_changes; }

private:
    std::vector<std::vector<float>> m_values;
    std::int64_t m_first = 0;
    std::uint64_t m_changes = 0;
};
