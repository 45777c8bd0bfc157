#pragma once

#include "chart/autoscale.h"

#include <functional>
#include <vector>

class TCustomRChart;

// Keeps a chart's ranges fitted to the samples of its series source while it is enabled: Y per
// group of layers that share an axis (grows at once, shrinks late), and, where X follows, the X
// range of every layer in the groups (every sample so far, or the newest window of the width the
// person zoomed to). A range change by the person stops what it touched; Resume and FitAll take
// it up again. User-interface thread; the chart outlives it.
class ChartAutoscale
{
public:
    using Clock = ShrinkLateRange::Clock;
    // Each group's layers share one Y axis; the first layer's X range is the chart's.
    ChartAutoscale(TCustomRChart &chart, std::vector<std::vector<int>> groups);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // X follows only where the X range is the person's to choose (not in a scrolling trend);
    // the run's choice holds until the next run, so its last picture stays as it was.
    void SetXFollows(bool on) { m_xFollows = on; }
    // The X width shown while there are fewer samples.
    void SetMinWidth(double samples) { m_minWidth = samples; }

    // A new run: ranges fitted from its first samples on, following everything.
    void Restart();
    // Fits the ranges to the samples as they are at `now`; does nothing while disabled.
    void Tick(Clock::time_point now);
    // Every sample and its values in view, and following again (also while disabled, once).
    void FitAll();
    // The person changed the X or Y ranges: that axis stays as they left it.
    void UserChanged(bool x, bool y);
    // Follows again: X the newest window of the width the person left, Y the data.
    void Resume();
    bool Following() const { return m_followX && m_fitY; }

    // Following() changed.
    std::function<void()> OnFollowingChanged;

private:
    struct Group
    {
        std::vector<int> Layers;
        ShrinkLateRange Y;
    };
    void SetFollowing(bool x, bool y);
    ValueSpan CurrentX() const;
    ValueSpan FollowedX() const;
    std::vector<int> ShownLayers(const Group &group) const;
    void ApplyX(ValueSpan x);
    void ApplyY(const Group &group, ValueSpan y);

    TCustomRChart &m_chart;
    std::vector<Group> m_groups;
    bool m_enabled = false;
    bool m_xFollows = true;
    double m_minWidth = 1000.0;
    bool m_followX = true;
    bool m_fitY = true;
    std::optional<double> m_window; // the width the person zoomed X to
};
