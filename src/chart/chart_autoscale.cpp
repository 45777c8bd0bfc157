/*
 * Fits a chart's ranges to its series source on each Tick. Where X follows, it is set to
 * FollowedX. Then Y is fitted per group through that group's ShrinkLateRange, over the samples now
 * in X view and the visible layers only. UserChanged stops following and remembers the X width,
 * while Resume, Restart and FitAll take following up again. OnFollowingChanged fires only when
 * Following() flips, and the source's origin and step convert between sample numbers and X.
 */
#include "chart/chart_autoscale.h"

#include "chart/rchart.h"

ChartAutoscale::ChartAutoscale(TCustomRChart &chart, std::vector<std::vector<int>> groups)
    : m_chart(chart)
{
    for (auto &layers : groups)
        m_groups.push_back({std::move(layers), ShrinkLateRange()});
}

void ChartAutoscale::SetEnabled(bool on)
{
    m_enabled = on;
    // Enabling starts from fresh ranges; disabling leaves the chart's ranges as they are.
    if (on)
        Restart();
}

void ChartAutoscale::Restart()
{
    for (Group &group : m_groups)
        group.Y.Reset();
    m_window.reset();
    SetFollowing(true, true);
}

void ChartAutoscale::SetFollowing(bool x, bool y)
{
    const bool before = Following();
    m_followX = x;
    m_fitY = y;
    // Fires only when the combined flag changes, not on every call.
    if (before != Following() && OnFollowingChanged)
        OnFollowingChanged();
}

ValueSpan ChartAutoscale::CurrentX() const
{
    // The first group's first layer stands for the chart's X range, or layer 1 when there are no
    // groups.
    const int layer = m_groups.empty() ? 1 : m_groups.front().Layers.front();
    return {m_chart.ScaleX(layer).RangeLow(), m_chart.ScaleX(layer).RangeHigh()};
}

namespace {

// Sample numbers to X and back, where the source draws its samples at a spacing of their own.
ValueSpan ToX(const TSeriesSource &source, ValueSpan samples)
{
    const TSeriesSource::TXSpacing at = source.XSpacing();
    return {at.Origin + samples.Low * at.Step, at.Origin + samples.High * at.Step};
}

ValueSpan ToSamples(const TSeriesSource &source, ValueSpan x)
{
    const TSeriesSource::TXSpacing at = source.XSpacing();
    return {(x.Low - at.Origin) / at.Step, (x.High - at.Origin) / at.Step};
}

} // namespace

ValueSpan ChartAutoscale::FollowedX() const
{
    const TSeriesSource *source = m_chart.SeriesSource();
    if (!source)
        return CurrentX();
    std::optional<double> window = m_window;
    // m_window is kept in X units and FollowX counts samples: a width of 2.0 at step 0.001 becomes
    // 2000 samples.
    if (window)
        *window /= source->XSpacing().Step;
    return ToX(*source, FollowX(source->FirstSample(), source->EndSample(), m_minWidth, window));
}

std::vector<int> ChartAutoscale::ShownLayers(const Group &group) const
{
    std::vector<int> shown;
    for (int layer : group.Layers) {
        if (m_chart.LayerVisible(layer))
            shown.push_back(layer);
    }
    return shown;
}

// Ranges are set only where they change: a new range lays out the axes again.
void ChartAutoscale::ApplyX(ValueSpan x)
{
    for (const Group &group : m_groups) {
        for (int layer : group.Layers) {
            const TScaleProps &sx = m_chart.ScaleX(layer);
            if (sx.RangeLow() == x.Low && sx.RangeHigh() == x.High)
                continue;
            const TScaleProps &y = m_chart.ScaleY(layer);
            m_chart.SetRange(layer, x.Low, y.RangeLow(), x.High, y.RangeHigh());
        }
    }
}

void ChartAutoscale::ApplyY(const Group &group, ValueSpan y)
{
    for (int layer : group.Layers) {
        const TScaleProps &sy = m_chart.ScaleY(layer);
        if (sy.RangeLow() == y.Low && sy.RangeHigh() == y.High)
            continue;
        const TScaleProps &x = m_chart.ScaleX(layer);
        m_chart.SetRange(layer, x.RangeLow(), y.Low, x.RangeHigh(), y.High);
    }
}

void ChartAutoscale::Tick(Clock::time_point now)
{
    const TSeriesSource *source = m_chart.SeriesSource();
    if (!m_enabled || !source)
        return;
    // X goes first, so the Y fit below reads the range just applied through CurrentX.
    if (m_xFollows && m_followX)
        ApplyX(FollowedX());
    if (!m_fitY)
        return;
    const ValueSpan x = ToSamples(*source, CurrentX());
    for (Group &group : m_groups) {
        const std::vector<int> shown = ShownLayers(group);
        if (const auto y = group.Y.Fit(SeriesExtremes(*source, shown, x), now))
            ApplyY(group, *y);
    }
}

void ChartAutoscale::FitAll()
{
    m_window.reset();
    const TSeriesSource *source = m_chart.SeriesSource();
    // Runs whether or not the autoscale is enabled.
    if (source && m_xFollows)
        ApplyX(ToX(*source,
                   FollowX(source->FirstSample(), source->EndSample(), m_minWidth, std::nullopt)));
    for (Group &group : m_groups) {
        // After the reset, Fit takes the data's own range plus headroom instead of growing from
        // the old range.
        group.Y.Reset();
        if (!source)
            continue;
        const std::vector<int> shown = ShownLayers(group);
        if (const auto y = group.Y.Fit(
                    SeriesExtremes(*source, shown, ToSamples(*source, CurrentX())), Clock::now()))
            ApplyY(group, *y);
    }
    SetFollowing(true, true);
}

void ChartAutoscale::UserChanged(bool x, bool y)
{
    if (x) {
        const ValueSpan shown = CurrentX();
        // FollowedX keeps this width once following resumes.
        m_window = shown.High - shown.Low;
    }
    SetFollowing(m_followX && !x, m_fitY && !y);
}

void ChartAutoscale::Resume()
{
    // Unlike Restart, m_window stays, so X follows at the width the person zoomed to.
    for (Group &group : m_groups)
        group.Y.Reset();
    SetFollowing(true, true);
}
