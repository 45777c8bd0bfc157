/*
 * Finds trigger edges in one series as samples arrive and picks the window to show around them.
 * Scan resumes from the last sample searched and reads new samples in pieces through the
 * EdgeDetector, which carries its armed state from piece to piece. It queues each edge until its
 * window has fully arrived, and returns the newest complete one once.
 */
#include "app/views/trigger.h"

#include "chart/series_source.h"

#include <algorithm>
#include <cmath>

EdgeDetector::EdgeDetector(TriggerEdge edge, float level, float hysteresis)
    : m_edge(edge)
    , m_level(level)
    , m_rearm(edge == TriggerEdge::Rising ? level - std::abs(hysteresis)
                                          : level + std::abs(hysteresis))
{ }

std::optional<std::size_t> EdgeDetector::Next(const float *values, std::size_t count,
                                              std::size_t from)
{
    const bool rising = m_edge == TriggerEdge::Rising;
    for (std::size_t i = from; i < count; ++i) {
        const float v = values[i];
        if (m_armed) {
            // A value that arms is not itself tested for firing; example, rising at level 5 with
            // hysteresis 0.5: 4.4 arms, 4.8 waits, 5.0 fires and disarms.
            if (rising ? v >= m_level : v <= m_level) {
                m_armed = false;
                return i;
            }
        } else {
            // Without hysteresis the signal has to be strictly on the other side.
            m_armed = rising ? v < m_rearm : v > m_rearm;
        }
    }
    return std::nullopt;
}

TriggerSearch::TriggerSearch(const TriggerSettings &settings)
    : m_settings(settings)
    , m_detector(settings.Edge, settings.Level, settings.Hysteresis)
{
    m_settings.Width = std::max<std::int64_t>(m_settings.Width, 2);
    m_settings.PreShare = std::clamp(m_settings.PreShare, 0.0, 1.0);
}

TriggerCapture TriggerSearch::CaptureAt(std::int64_t trigger) const
{
    // Example: width 1000, share 0.25 and trigger 5000 give First 4750 and End 5750; a share of 1
    // is capped at 999 samples before, so the trigger stays inside the window.
    const auto pre = std::int64_t(std::llround(m_settings.PreShare * double(m_settings.Width)));
    const std::int64_t first = trigger - std::min(pre, m_settings.Width - 1);
    return {.Trigger = trigger, .First = first, .End = first + m_settings.Width};
}

void TriggerSearch::SkipHeld(const TSeriesSource &source)
{
    m_started = true;
    m_changes = source.Changes();
    m_first = source.FirstSample();
    m_next = source.EndSample();
    m_detector.Reset();
    m_waiting.clear();
}

std::optional<TriggerCapture> TriggerSearch::Scan(const TSeriesSource &source)
{
    if (Held() || m_settings.Series < 0 || m_settings.Series >= source.SeriesCount())
        return std::nullopt;
    const std::int64_t first = source.FirstSample();
    const std::int64_t end = source.EndSample();
    // Dropping the oldest samples moves the first on and leaves the rest; clearing does not.
    const bool replaced = source.Changes() != m_changes && first <= m_first;
    // m_next outside first .. end means that unsearched samples were dropped or the source shrank.
    if (!m_started || replaced || m_next < first || m_next > end) {
        // What was searched is gone or replaced: search what is held now from its start.
        SkipHeld(source);
        m_next = first;
    }
    m_changes = source.Changes();
    m_first = first;

    constexpr std::int64_t piece = 16384;
    m_buffer.resize(std::size_t(piece));
    const bool single = m_settings.Mode == TriggerMode::Single;
    while (m_next < end) {
        if (single && !m_waiting.empty()) { // a single capture needs only the first edge
            m_next = end;
            break;
        }
        const std::int64_t count = std::min(piece, end - m_next);
        source.ReadValues(m_settings.Series, m_next, count, m_buffer.data());
        std::size_t at = 0;
        while (auto hit = m_detector.Next(m_buffer.data(), std::size_t(count), at)) {
            m_waiting.push_back(m_next + std::int64_t(*hit));
            at = *hit + 1;
            if (single)
                break;
        }
        m_next += count;
        // Of the edges whose window is complete only the newest is shown.
        while (m_waiting.size() > 1 && CaptureAt(m_waiting[1]).End <= end)
            m_waiting.pop_front();
    }

    if (m_waiting.empty() || CaptureAt(m_waiting.front()).End > end)
        return std::nullopt;
    const TriggerCapture capture = CaptureAt(m_waiting.front());
    m_waiting.pop_front();
    if (m_shown == capture)
        return std::nullopt;
    m_shown = capture;
    return capture;
}
