#pragma once

#include "app/views/captured_series.h"
#include "app/views/trigger.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TRChart;
class TSeriesSource;

// The fast display's trigger: searches the live samples for the edge before each paint of a run
// and, once a window is captured, shows a copy of it in the chart in place of the live samples,
// with a cross-hair marking the trigger point. The run and the recording go on untouched; Off
// gives the chart its live samples and ranges back. User-interface thread only.
class FastDisplayTrigger
{
public:
    FastDisplayTrigger(TRChart &chart, const TSeriesSource &live);
    ~FastDisplayTrigger();
    FastDisplayTrigger(const FastDisplayTrigger &) = delete;
    FastDisplayTrigger &operator=(const FastDisplayTrigger &) = delete;

    // Arms the trigger; a Width of 0 takes the chart's X width. During a run only samples from
    // now on are searched; otherwise the samples held are searched at once.
    void Arm(TriggerSettings settings, bool running);
    // Shows the live samples again. `followEnd` puts the X range at the newest samples (a trend
    // run scrolls on from there); otherwise the ranges from before the capture come back.
    void Off(bool followEnd);
    // A run begins with new samples: the live samples show and the search starts over.
    void RunBegins();
    // Before each paint of a run: searches what arrived and shows the capture.
    void Present();
    // The run has ended: what arrived after its last paint is searched too.
    void RunEnds();

    bool Armed() const { return m_search.has_value(); }
    std::optional<TriggerCapture> Shown() const;
    // "Off", "Waiting for trigger", "Triggered at sample 1234", "Held at sample 1234".
    QString StatusText() const;
    std::function<void()> OnStatusChanged;

private:
    void Show(const TriggerCapture &capture);
    void ApplyRanges(const TriggerCapture &capture);
    void ShowLive(bool restoreRanges);
    void StatusChanged();

    TRChart &m_chart;
    const TSeriesSource &m_live;
    std::optional<TriggerSearch> m_search;
    CapturedSeries m_captured;
    std::vector<std::pair<double, double>> m_savedX; // per layer, before the first capture
};
