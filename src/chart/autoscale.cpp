/*
 * Holds the range arithmetic for charts that fit their data. It puts headroom around a value
 * range, rounds to 1-2-5 steps and zooms around a point. It also gives the followed X range and
 * the extremes of chosen layers over an X range read from a series source. All of it is plain
 * functions except ShrinkLateRange. Across Fit calls that class keeps the range and the time since
 * the data first became small, so it grows at once but shrinks only after a delay.
 */
#include "chart/autoscale.h"

#include "chart/series_source.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHeadroom = 0.05; // of the data's span, above and below

ValueSpan Hull(const ValueSpan &a, const ValueSpan &b)
{
    return {std::min(a.Low, b.Low), std::max(a.High, b.High)};
}

// x rounded up (or down) to a sample number within first .. end, safe for any double.
std::int64_t SampleAtOrAfter(double x, std::int64_t first, std::int64_t end)
{
    // Written as !(x > first) so that NaN also maps to first.
    if (!(x > double(first)))
        return first;
    if (x >= double(end))
        return end;
    return std::clamp(static_cast<std::int64_t>(std::ceil(x)), first, end);
}

} // namespace

ValueSpan WithHeadroom(ValueSpan data)
{
    if (data.Empty())
        return data;
    const double span = data.High - data.Low;
    double room = span * kHeadroom;
    // A single value, or a NaN span, gets room of a tenth of its larger magnitude: 5..5 becomes
    // 4.5..5.5, and 0..0 becomes -1..1.
    if (!(room > 0.0)) {
        const double size = std::max(std::abs(data.Low), std::abs(data.High));
        room = size > 0.0 ? size * 0.1 : 1.0;
    }
    return {data.Low - room, data.High + room};
}

ValueSpan NiceSpan(ValueSpan data, int steps)
{
    if (data.Empty() || steps < 1 || !std::isfinite(data.Low) || !std::isfinite(data.High))
        return data;
    // The floor keeps log10 finite when Low equals High.
    const double span = std::max(data.High - data.Low, 1e-12);
    // Example with 0.3..9.7 and 4 steps: 9.4 / 4 = 2.35 gives power 1. Step 1 reaches only 4 and
    // step 2 only 8, but step 5 reaches 20, giving 0..20.
    double power = std::pow(10.0, std::floor(std::log10(span / steps)));
    // Eight decades are tried before giving up and returning data unchanged.
    for (int tries = 0; tries < 8; ++tries) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            const double low = std::floor(data.Low / step) * step;
            if (low + steps * step >= data.High)
                return {low, low + steps * step};
        }
        power *= 10.0;
    }
    return data;
}

ValueSpan ZoomAround(ValueSpan range, double at, double factor, bool logarithmic)
{
    if (logarithmic) {
        if (!(range.Low > 0.0 && range.High > 0.0 && at > 0.0))
            return range;
        const ValueSpan logs = ZoomAround({std::log(range.Low), std::log(range.High)}, std::log(at),
                                          factor, false);
        return {std::exp(logs.Low), std::exp(logs.High)};
    }
    // Example: range 0..20 zoomed by 0.5 around 10 gives 5..15.
    return {at - (at - range.Low) * factor, at + (range.High - at) * factor};
}

void ShrinkLateRange::Reset()
{
    m_range.reset();
    m_smallerSince.reset();
}

std::optional<ValueSpan> ShrinkLateRange::Fit(ValueSpan data, Clock::time_point now)
{
    if (data.Empty() || !std::isfinite(data.Low) || !std::isfinite(data.High))
        return m_range;
    const ValueSpan wanted = WithHeadroom(data);
    if (!m_range) {
        m_range = wanted;
        m_smallerSince.reset();
        return m_range;
    }
    if (!m_range->Contains(data)) {
        // The hull only grows here, and it drops any running shrink timer.
        m_range = Hull(*m_range, wanted);
        m_smallerSince.reset();
        return m_range;
    }
    // Example: with range 0..100, a wanted width of 50 is below 60, so it counts as smaller. The
    // range becomes wanted only after m_delay of smaller results in a row, and any result that is
    // not smaller restarts the wait.
    const bool smaller = wanted.High - wanted.Low < ShrinkBelow * (m_range->High - m_range->Low);
    if (!smaller) {
        m_smallerSince.reset();
    } else if (!m_smallerSince) {
        m_smallerSince = now;
    } else if (now - *m_smallerSince >= m_delay) {
        m_range = wanted;
        m_smallerSince.reset();
    }
    return m_range;
}

ValueSpan FollowX(std::int64_t first, std::int64_t end, double minWidth,
                  std::optional<double> window)
{
    const double from = double(first);
    const double to = double(std::max(end, first));
    if (window && *window > 0.0) {
        // Example with window 1000: at end 300 the view is 0..1000, and at end 5000 it is
        // 4000..5000.
        const double high = std::max(to, from + *window);
        return {high - *window, high};
    }
    return {from, std::max(to, from + std::max(minWidth, 1.0))};
}

ValueSpan SeriesExtremes(const TSeriesSource &source, std::span<const int> layers, ValueSpan x)
{
    // Low above High marks the result as empty.
    ValueSpan found {1.0, 0.0};
    if (x.Empty())
        return found;
    const std::int64_t first = source.FirstSample();
    const std::int64_t end = source.EndSample();
    const std::int64_t from = SampleAtOrAfter(x.Low, first, end);
    // The first sample beyond x.High.
    const std::int64_t to
            = x.High >= double(end) ? end : SampleAtOrAfter(std::floor(x.High) + 1.0, first, end);
    if (from >= to)
        return found;
    bool any = false;
    for (int index = 0; index < source.SeriesCount(); ++index) {
        const int layer = source.Series(index).Layer;
        if (std::find(layers.begin(), layers.end(), layer) == layers.end())
            continue;
        float low = 0.0f;
        float high = 0.0f;
        source.Extremes(index, from, to, low, high);
        // Fails for NaN results and for ranges with no values, which are then skipped.
        if (!(low <= high))
            continue;
        found = any ? Hull(found, {double(low), double(high)}) : ValueSpan {low, high};
        any = true;
    }
    return found;
}
