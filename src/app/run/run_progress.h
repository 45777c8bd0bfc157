#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// What a run has done, as of its last display tick: the packets decoded, their rate over the
// time since the tick before, and whether bytes keep arriving that decode to nothing (no packet
// for a second while bytes came). Told the counts at each tick; time comes from the caller, so
// tests step it. Plain value.
class RunProgress
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kUndecodedAfter = std::chrono::seconds(1);

    void Begin(Clock::time_point now);
    // The counts at a tick: packets decoded and bytes received since the run began.
    void Tick(Clock::time_point now, std::uint64_t packets, std::uint64_t bytes);

    std::uint64_t Packets() const { return m_packets; }
    double PerSecond() const { return m_perSecond; }
    bool Undecoded() const { return m_undecoded; }

private:
    Clock::time_point m_lastTick {};
    Clock::time_point m_rateTick {};
    std::uint64_t m_packets = 0;
    std::uint64_t m_ratePackets = 0;
    std::uint64_t m_bytes = 0;
    double m_perSecond = 0;
    // Since when bytes arrive without a packet: the tick before the one that saw them first.
    std::optional<Clock::time_point> m_undecodedSince;
    bool m_undecoded = false;
};
