#pragma once

#include "app/run/slow_display_feed.h"

#include <functional>

class TRChart;
struct RunSettings;

// The run's hold on the fast display chart: at Start it empties the chart and gives it the run's
// captions, ranges and room; during the run the chart paints only when Present() releases it (the
// update timer); afterwards it paints as usual again. The samples themselves go into the sample
// store, written by the decoder, which the chart draws. User-interface thread.
class FastDisplayView
{
public:
    explicit FastDisplayView(TRChart &chart);

    void BeginRun(const RunSettings &settings);
    // From now on the chart paints only when Present() releases it.
    void HoldPaint();
    // Draws the items added since the last paint.
    void Present();
    // Runs before every paint Present() releases: a view over the chart (the trigger) may set
    // its source and ranges there.
    void SetBeforePresent(std::function<void()> hook) { m_beforePresent = std::move(hook); }
    void EndRun();

    TRChart &Chart() { return m_chart; }

private:
    TRChart &m_chart;
    std::function<void()> m_beforePresent;
};

// The chart's X range and the Y ranges of channel 1 (drawn for channels 3 to 8 too) and channel
// 2, taken in single precision as a run keeps them.
void SetChannelRanges(TRChart &chart, double xMax, const SlowDisplayFeed::Ranges &y);
