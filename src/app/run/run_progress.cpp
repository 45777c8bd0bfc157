#include "app/run/run_progress.h"

void RunProgress::Begin(Clock::time_point now)
{
    *this = RunProgress();
    m_lastTick = m_rateTick = now;
}

void RunProgress::Tick(Clock::time_point now, std::uint64_t packets, std::uint64_t bytes)
{
    // The rate needs time between ticks: a tick at the same time leaves it to the next one.
    const std::chrono::duration<double> elapsed = now - m_rateTick;
    if (elapsed.count() > 0) {
        m_perSecond = double(packets - m_ratePackets) / elapsed.count();
        m_ratePackets = packets;
        m_rateTick = now;
    }
    if (packets != m_packets) {
        m_undecodedSince.reset();
        m_undecoded = false;
    } else if (bytes != m_bytes && !m_undecodedSince) {
        m_undecodedSince = m_lastTick;
    }
    if (m_undecodedSince && now - *m_undecodedSince >= kUndecodedAfter)
        m_undecoded = true;
    m_packets = packets;
    m_bytes = bytes;
    m_lastTick = now;
}
