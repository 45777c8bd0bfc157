#pragma once

#include "app/run/slow_display_feed.h"
#include "chart/chart_autoscale.h"

#include <functional>

class TRChart;
struct RunSettings;

// The run's hold on the fast display chart: at Start it empties the chart and gives it the run's
// captions, ranges and room; during the run the chart paints only when Present() releases it (the
// update timer); afterwards it paints as usual again. The samples themselves go into the sample
// store, written by the decoder, which the chart draws. While autoscale is on, every paint first
// fits the chart's ranges to the samples (channel 2 on its own axis, the others on channel 1's).
// User-interface thread.
class FastDisplayView
{
public:
    explicit FastDisplayView(TRChart &chart);

    void BeginRun(const RunSettings &settings);
    // From now on the chart paints only when Present() releases it.
    void HoldPaint();
    // Draws the items added since the last paint.
    void Present();
    // Runs before every paint Present() and EndRun() release, after the autoscale: a view over
    // the chart (the trigger) may set its source and ranges there.
    void SetBeforePresent(std::function<void()> hook) { m_beforePresent = std::move(hook); }
    void EndRun();

    TRChart &Chart() { return m_chart; }
    ChartAutoscale &Autoscale() { return m_autoscale; }
    // Where the autoscale's time comes from (tests step it by hand).
    void SetClock(std::function<ChartAutoscale::Clock::time_point()> clock);

private:
    TRChart &m_chart;
    ChartAutoscale m_autoscale;
    std::function<ChartAutoscale::Clock::time_point()> m_clock;
    std::function<void()> m_beforePresent;
};

// The chart's X range and the Y ranges of channel 1 (drawn for channels 3 to 8 too) and channel
// 2, taken in single precision as a run keeps them.
void SetChannelRanges(TRChart &chart, double xMax, const SlowDisplayFeed::Ranges &y);
