/*
 * Shows a frozen copy of a triggered window of samples on the chart in place of the live samples,
 * and puts them back on request. Arm creates the TriggerSearch, and Present scans the newly
 * arrived samples before each paint. On a hit, Show copies the window into m_captured, points the
 * chart at it, fits every layer's X range to it and places a dashed cross-hair at the trigger. The
 * first capture saves each layer's X range in m_savedX so ShowLive can bring it back. Status
 * changes are reported through OnStatusChanged.
 */
#include "app/window/fast_display_trigger.h"

#include "app/run/channel_colors.h"
#include "chart/rchart.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarker = 4; // the cross-hair that marks the trigger point
constexpr TColor kMarkerColor = 0x0000C0; // red

// Looks up the text in the "FastDisplayTrigger" context, the same context the QT_TRANSLATE_NOOP
// markings below register it under.
QString Text(const char *text)
{
    return QCoreApplication::translate("FastDisplayTrigger", text);
}

} // namespace

FastDisplayTrigger::FastDisplayTrigger(TRChart &chart, const TSeriesSource &live)
    : m_chart(chart)
    , m_live(live)
{ }

FastDisplayTrigger::~FastDisplayTrigger()
{
    // m_captured dies with this object, so the chart must not keep pointing at it.
    if (m_chart.SeriesSource() == &m_captured)
        m_chart.SetSeriesSource(nullptr);
}

void FastDisplayTrigger::Arm(TriggerSettings settings, bool running)
{
    // Restores the ranges saved by an earlier capture before the new search begins.
    ShowLive(true);
    // Layer 1's X width, rounded and at least 2; a range of 0 to 999.6 gives a Width of 1000.
    if (settings.Width <= 0)
        settings.Width = std::max<std::int64_t>(
                2, std::llround(m_chart.ScaleX(1).RangeHigh() - m_chart.ScaleX(1).RangeLow()));
    m_search.emplace(settings);
    if (running) {
        // During a run the samples already held are skipped, so only new ones can trigger.
        m_search->SkipHeld(m_live);
    } else if (const auto capture = m_search->Scan(m_live)) {
        Show(*capture);
        m_chart.UpdateChart();
    }
    StatusChanged();
}

void FastDisplayTrigger::Off(bool followEnd)
{
    if (!m_search)
        return;
    // Read before ShowLive, which switches the source back to live.
    const bool captured = m_chart.SeriesSource() == &m_captured;
    ShowLive(!followEnd);
    // Each layer keeps its width but ends 5 samples past the newest; with end 10000 and width 1000
    // it shows 9005 to 10005, and low is clamped at 0.
    if (followEnd && captured) {
        const double end = double(m_live.EndSample());
        for (int layer = 1; layer <= kMaxChannels; ++layer) {
            const double width
                    = m_chart.ScaleX(layer).RangeHigh() - m_chart.ScaleX(layer).RangeLow();
            const double low = std::max(0.0, end + 5.0 - width);
            const TScaleProps &y = m_chart.ScaleY(layer);
            m_chart.SetRange(layer, low, y.RangeLow(), low + width, y.RangeHigh());
        }
    }
    m_savedX.clear();
    m_search.reset();
    m_chart.UpdateChart();
    StatusChanged();
}

void FastDisplayTrigger::RunBegins()
{
    if (!m_search)
        return;
    ShowLive(false); // the run has set its own ranges
    m_savedX.clear();
    // A fresh search with the same settings drops any capture found in the previous run.
    m_search.emplace(m_search->Settings());
    StatusChanged();
}

void FastDisplayTrigger::Present()
{
    if (!m_search)
        return;
    if (const auto capture = m_search->Scan(m_live)) {
        Show(*capture);
        StatusChanged();
    } else if (const auto &shown = m_search->Shown();
               shown && m_chart.SeriesSource() == &m_captured) {
        ApplyRanges(*shown); // a trend run has scrolled them on
    }
}

void FastDisplayTrigger::RunEnds()
{
    if (!m_search)
        return;
    Present();
    m_chart.UpdateChart();
}

std::optional<TriggerCapture> FastDisplayTrigger::Shown() const
{
    // A capture counts as shown only while the chart really displays the copy.
    if (!m_search || m_chart.SeriesSource() != &m_captured)
        return std::nullopt;
    return m_search->Shown();
}

QString FastDisplayTrigger::StatusText() const
{
    if (!m_search)
        return Text(QT_TRANSLATE_NOOP("FastDisplayTrigger", "Off"));
    const auto shown = Shown();
    if (!shown)
        return Text(QT_TRANSLATE_NOOP("FastDisplayTrigger", "Waiting for trigger"));
    return (m_search->Held()
                    ? Text(QT_TRANSLATE_NOOP("FastDisplayTrigger", "Held at sample %1"))
                    : Text(QT_TRANSLATE_NOOP("FastDisplayTrigger", "Triggered at sample %1")))
            .arg(QLocale().toString(qlonglong(shown->Trigger)));
}

void FastDisplayTrigger::Show(const TriggerCapture &capture)
{
    // Only the first capture saves ranges; later ones would otherwise save the capture's own
    // ranges.
    if (m_savedX.empty())
        for (int layer = 1; layer <= kMaxChannels; ++layer)
            m_savedX.emplace_back(m_chart.ScaleX(layer).RangeLow(),
                                  m_chart.ScaleX(layer).RangeHigh());
    // Copies the samples from First up to, not including, End.
    m_captured.Take(m_live, capture.First, capture.End);
    m_chart.SetSeriesSource(&m_captured);
    ApplyRanges(capture);
    const TriggerSettings &settings = m_search->Settings();
    TCrossHair &marker = m_chart.CrossHair(kMarker);
    // Chart layers count from 1, while Series counts from 0.
    marker.SetLayer(settings.Series + 1);
    marker.SetColor(kMarkerColor);
    marker.SetLineType(TPenStyle::psDash);
    marker.SetPosX(double(capture.Trigger));
    marker.SetPosY(double(settings.Level));
    marker.SetMode(TCrossHMode::chBoth);
}

void FastDisplayTrigger::ApplyRanges(const TriggerCapture &capture)
{
    for (int layer = 1; layer <= kMaxChannels; ++layer) {
        const TScaleProps &y = m_chart.ScaleY(layer);
        // The X range is inclusive, so the last sample is End - 1; First 200 and End 1200 give 200
        // to 1199. Ranges that already match are left alone.
        if (m_chart.ScaleX(layer).RangeLow() != double(capture.First)
            || m_chart.ScaleX(layer).RangeHigh() != double(capture.End - 1))
            m_chart.SetRange(layer, double(capture.First), y.RangeLow(), double(capture.End - 1),
                             y.RangeHigh());
    }
}

void FastDisplayTrigger::ShowLive(bool restoreRanges)
{
    if (m_chart.SeriesSource() == &m_captured)
        m_chart.SetSeriesSource(&m_live);
    m_chart.CrossHair(kMarker).SetMode(TCrossHMode::chOff);
    if (restoreRanges)
        for (int layer = 1; layer <= int(m_savedX.size()); ++layer) {
            const TScaleProps &y = m_chart.ScaleY(layer);
            const auto [low, high] = m_savedX[std::size_t(layer - 1)];
            m_chart.SetRange(layer, low, y.RangeLow(), high, y.RangeHigh());
        }
    // Cleared so the next capture saves the ranges anew.
    m_savedX.clear();
}

void FastDisplayTrigger::StatusChanged()
{
    if (OnStatusChanged)
        OnStatusChanged();
}
