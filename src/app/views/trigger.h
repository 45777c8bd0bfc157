#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class TSeriesSource;

enum class TriggerEdge { Rising, Falling };
enum class TriggerMode {
    Normal, // shows the newest capture each time
    Single, // holds the first capture until armed again
};

struct TriggerSettings
{
    int Series = 0; // the series (channel - 1) whose crossing triggers
    float Level = 0.0f;
    TriggerEdge Edge = TriggerEdge::Rising;
    // The signal must first lie this far on the other side of the level, so that noise around
    // the level does not trigger on every wiggle.
    float Hysteresis = 0.0f;
    double PreShare = 0.25; // the part of the window before the trigger point, 0 .. 1
    std::int64_t Width = 1000; // samples in the captured window
    TriggerMode Mode = TriggerMode::Normal;
};

// Finds edges in a stream of values fed in pieces: the index of the first value that reaches the
// level (rising: >= level; falling: <= level) after the values have been beyond the hysteresis
// on the other side. NaN values neither arm nor fire.
class EdgeDetector
{
public:
    EdgeDetector(TriggerEdge edge, float level, float hysteresis);
    // The index in values[0 .. count) of the first edge from `from` on; the detector is then
    // disarmed until the signal goes back past the hysteresis.
    std::optional<std::size_t> Next(const float *values, std::size_t count, std::size_t from);
    void Reset() { m_armed = false; }

private:
    TriggerEdge m_edge;
    float m_level;
    float m_rearm; // the value beyond which the detector arms
    bool m_armed = false;
};

// A captured window: samples First .. End - 1, with the edge at Trigger.
struct TriggerCapture
{
    std::int64_t Trigger = 0;
    std::int64_t First = 0;
    std::int64_t End = 0;
    bool operator==(const TriggerCapture &) const = default;
};

// Searches a series source for the settings' edge as its samples arrive, and says which window
// to show: one is complete when the samples after the trigger point have all arrived. Each Scan
// reads only the samples that arrived since the last. A source that was cleared or dropped the
// samples not yet searched is searched again from its first held sample.
class TriggerSearch
{
public:
    explicit TriggerSearch(const TriggerSettings &settings);

    // Searches only samples that arrive from now on (arming during a run).
    void SkipHeld(const TSeriesSource &source);
    // Searches what arrived; returns the capture to show when it changed.
    std::optional<TriggerCapture> Scan(const TSeriesSource &source);
    // A single capture is held: nothing more is searched.
    bool Held() const { return m_settings.Mode == TriggerMode::Single && m_shown.has_value(); }
    const std::optional<TriggerCapture> &Shown() const { return m_shown; }
    const TriggerSettings &Settings() const { return m_settings; }

private:
    TriggerCapture CaptureAt(std::int64_t trigger) const;

    TriggerSettings m_settings;
    EdgeDetector m_detector;
    std::int64_t m_next = 0; // the next sample to search
    std::uint64_t m_changes = 0;
    std::int64_t m_first = 0; // the source's first sample at the last scan
    bool m_started = false;
    std::deque<std::int64_t> m_waiting; // triggers whose window has not yet arrived
    std::optional<TriggerCapture> m_shown;
    std::vector<float> m_buffer;
};
