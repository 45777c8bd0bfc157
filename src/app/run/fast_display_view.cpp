/*
 * Drives the fast display chart through a run: BeginRun prepares it, Present paints one frame, and
 * EndRun releases it. Each paint first advances the autoscale with the injectable clock and then
 * runs the before-present hook, so the hook sees the fitted ranges.
 */
#include "app/run/fast_display_view.h"

#include "app/run/acquisition_state.h"
#include "app/run/channel_colors.h"
#include "app/run/run_settings.h"
#include "chart/rchart.h"

#include <algorithm>

FastDisplayView::FastDisplayView(TRChart &chart)
    : m_chart(chart)
    , m_autoscale(chart, {{1, 3, 4, 5, 6, 7, 8}, {2}})
    , m_clock(&ChartAutoscale::Clock::now)
{ }

void FastDisplayView::SetClock(std::function<ChartAutoscale::Clock::time_point()> clock)
{
    m_clock = std::move(clock);
}

void FastDisplayView::BeginRun(const RunSettings &settings)
{
    TRChart &chart = m_chart;
    chart.ClearItems();
    chart.SetDataColor(ChannelColor(1));
    chart.Scale1Y().SetCaption(settings.Channels[0].Name);
    chart.Scale2Y().SetCaption(settings.Channels[1].Name);
    chart.SetCaption(settings.Fast.Caption);
    chart.SetActiveLayer(1);

    const RunSettings::FastDisplay &fast = settings.Fast;
    SetChannelRanges(chart, fast.XMax, {fast.YMin1, fast.YMax1, fast.YMin2, fast.YMax2});
    m_autoscale.SetMinWidth(fast.XMax);
    // The autoscale's X following is switched off in trend mode.
    m_autoscale.SetXFollows(!fast.TrendMode);
    m_autoscale.Restart();
    chart.UpdateChart();
}

void FastDisplayView::HoldPaint()
{
    m_chart.SuppressPaint(true);
}

void FastDisplayView::Present()
{
    m_autoscale.Tick(m_clock());
    if (m_beforePresent)
        m_beforePresent();
    m_chart.SuppressPaint(false);
    m_chart.UpdateChart();
    // Paint is held again right after the update, so the chart stays still until the next Present.
    m_chart.SuppressPaint(true);
}

void FastDisplayView::EndRun()
{
    m_autoscale.Tick(m_clock()); // the samples that came after the last paint
    if (m_beforePresent)
        m_beforePresent();
    // Unlike Present, EndRun leaves paint released and redraws the whole chart, with the active
    // layer back at 1 as BeginRun set it.
    m_chart.SetActiveLayer(1);
    m_chart.SuppressPaint(false);
    m_chart.Redraw();
}

void SetChannelRanges(TRChart &chart, double xMax, const SlowDisplayFeed::Ranges &y)
{
    // Each bound is rounded through float and back, so the chart's ranges equal the
    // single-precision values the run keeps. Layer 2 takes channel 2's Y range, every other layer
    // takes channel 1's, and X runs from 0.
    const auto single = [](double value) { return double(float(value)); };
    for (int layer = 1; layer <= kMaxChannels; ++layer) {
        const bool second = layer == 2;
        chart.SetRange(layer, 0, single(second ? y.YMin2 : y.YMin1), single(xMax),
                       single(second ? y.YMax2 : y.YMax1));
    }
}
