#pragma once

#include "platform/color.h"

#include <cstdint>

// Samples the chart draws without holding them as items: series of values at X = their sample
// number (or a time, through XSpacing), one value per series and sample, kept by the owner of the
// samples. The chart draws a view over any number of them in time proportional to its width: per
// pixel column it asks for the smallest and largest value only (Extremes), and reads single values
// only where a column holds fewer than two samples.
//
// A sample is joined by a line to the one before it unless it starts a new line (NextBreak).
// User-interface thread only; the source must stay alive while a chart shows it.
class TSeriesSource
{
public:
    struct TSeries
    {
        int Layer = 1; // the chart layer whose scales and visibility the series follows
        TColor Color = clBlack;
    };

    // Sample n is drawn at X = Origin + n * Step; Step > 0.
    struct TXSpacing
    {
        double Origin = 0.0;
        double Step = 1.0;
    };

    virtual int SeriesCount() const = 0;
    virtual TSeries Series(int index) const = 0; // index 0 .. SeriesCount() - 1

    // The samples held: FirstSample() .. EndSample() - 1, the same for every series.
    virtual std::int64_t FirstSample() const = 0;
    virtual std::int64_t EndSample() const = 0;

    // The values of samples from .. from + count - 1 (all held) into out.
    virtual void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const = 0;
    // The smallest and largest value of samples from .. to - 1 (from < to, all held); NaN values
    // are skipped, so a range of NaN only gives low > high.
    virtual void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                          float &high) const = 0;
    // The first sample in from .. to - 1 that starts a new line, or to.
    virtual std::int64_t NextBreak(std::int64_t from, std::int64_t to) const = 0;

    // Counts the changes that alter samples already held (clearing, dropping the oldest):
    // together with EndSample() it tells whether a picture drawn before still holds.
    virtual std::uint64_t Changes() const = 0;

    virtual TXSpacing XSpacing() const { return {}; }

protected:
    ~TSeriesSource() = default;
};
