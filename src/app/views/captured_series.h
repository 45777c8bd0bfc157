#pragma once

#include "chart/series_source.h"

#include <cstdint>
#include <vector>

// A copy of every series of a source over one window of sample numbers, drawn in the source's
// place while the source goes on growing or drops its oldest samples: a trigger's capture stays
// on screen as it was taken. Samples keep their numbers; the part of the window the source did
// not hold is left out. User-interface thread only.
class CapturedSeries : public TSeriesSource
{
public:
    // Copies samples first .. end - 1 of source (as far as it holds them).
    void Take(const TSeriesSource &source, std::int64_t first, std::int64_t end);

    int SeriesCount() const override { return int(m_series.size()); }
    TSeries Series(int index) const override { return m_series[std::size_t(index)]; }
    std::int64_t FirstSample() const override { return m_first; }
    std::int64_t EndSample() const override { return m_end; }
    void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const override;
    void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                  float &high) const override;
    std::int64_t NextBreak(std::int64_t from, std::int64_t to) const override;
    std::uint64_t Changes() const override { return m_changes; }

private:
    const float *Values(int index, std::int64_t from) const;

    std::vector<TSeries> m_series;
    std::vector<std::vector<float>> m_values;
    std::vector<std::int64_t> m_breaks; // ascending
    std::int64_t m_first = 0;
    std::int64_t m_end = 0;
    std::uint64_t m_changes = 0;
};
