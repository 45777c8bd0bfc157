#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

class TSeriesSource;

// The range arithmetic behind a chart that fits its data: plain values and functions, no
// widget, so each rule is tested as a table.

// A closed range of values; Low > High means empty (no value seen).
struct ValueSpan
{
    double Low = 0.0;
    double High = 0.0;

    bool Empty() const { return !(Low <= High); }
    bool Contains(const ValueSpan &other) const { return Low <= other.Low && other.High <= High; }
    friend bool operator==(const ValueSpan &, const ValueSpan &) = default;
};

// The data's range with a little room above and below, so the extremes do not sit on the plot's
// edges. A single value gets room of its own size (or 1 around 0).
ValueSpan WithHeadroom(ValueSpan data);

// The smallest range around data that `steps` equal steps of 1, 2 or 5 times a power of ten
// divide at multiples of the step: a scale with a fixed number of steps reads in round numbers.
ValueSpan NiceSpan(ValueSpan data, int steps);

// The range scaled by factor (< 1 zooms in) around the value at, which stays where it is; on a
// logarithmic axis the scaling happens on the logarithms.
ValueSpan ZoomAround(ValueSpan range, double at, double factor, bool logarithmic);

// A range that fits data as it comes: it grows at once to take in data beyond it, and shrinks to
// the data only after the data has stayed well inside it for a while, so a picture does not jump
// with every block. Time comes from the caller.
class ShrinkLateRange
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultDelay {2000};
    // Shrinking is considered once the fitted data would take less than this share of the range.
    static constexpr double ShrinkBelow = 0.6;

    explicit ShrinkLateRange(std::chrono::milliseconds delay = DefaultDelay)
        : m_delay(delay)
    { }

    // Forgets the range: the next data is fitted exactly.
    void Reset();
    // The range for data spanning `data` at `now`; empty data keeps the range as it is.
    std::optional<ValueSpan> Fit(ValueSpan data, Clock::time_point now);
    std::optional<ValueSpan> Range() const { return m_range; }

private:
    std::chrono::milliseconds m_delay;
    std::optional<ValueSpan> m_range;
    std::optional<Clock::time_point> m_smallerSince;
};

// The X range of a view that follows its samples first .. end - 1: every sample so far (but at
// least `minWidth` from the first), or, with a window width, the newest `window` samples.
ValueSpan FollowX(std::int64_t first, std::int64_t end, double minWidth,
                  std::optional<double> window);

// The smallest and largest value of the series drawn on any of `layers` over the samples whose
// number lies in x (inclusive), NaN skipped; empty when there is none. Costs the store's
// summaries, not its samples.
ValueSpan SeriesExtremes(const TSeriesSource &source, std::span<const int> layers, ValueSpan x);
