#pragma once

#include "app/run/acquisition_state.h"
#include "app/run/packet_format.h"
#include "app/run/recording_format.h"

#include <functional>
#include <vector>

class SampleSink;
class SampleStore;
class TChartModel;
struct RunSettings;

// The run's sample side. It takes every sample the run's packet format decodes, keeps the run's
// settings, counters and last values (it is the one writer of AcquisitionState), keeps the fast
// display's samples in the sample store (counting, enforcing the sample limits, scrolling the
// chart's range in trend mode) and hands the samples of each device read to the run's sinks as
// one block; the store takes its part of the block at the same time. Its ties to its owner are
// the sample limit and the recording that outlives a full display. User-interface thread only.
class PacketDecoder : public SampleReceiver
{
public:
    struct Ties
    {
        // A normal-mode run went beyond its sample limit; the decoder has halted.
        std::function<void()> SampleLimitReached;
        // The device named channels: names[k] is channel k + 1's, an empty one names nothing.
        std::function<void(const QStringList &names)> ChannelsNamed;
        // Whether a recording goes on: then a full display does not end a normal-mode run.
        std::function<bool()> Recording;
        // The display is full and keeps what it holds; the recording goes on without it.
        std::function<void()> DisplayFull;
        // The run's count of dropped frames grew (State().DroppedFrames).
        std::function<void()> FramesDropped;
    };

    PacketDecoder(AcquisitionState &state, TChartModel &chart, SampleStore &store, Ties ties);
    PacketDecoder(const PacketDecoder &) = delete;
    PacketDecoder &operator=(const PacketDecoder &) = delete;

    // A run begins: its settings become the state's, samples count from 0 again, are no longer
    // ignored and go to these sinks; the store is emptied and holds what the limits allow.
    void BeginRun(const RunSettings &settings, std::vector<SampleSink *> sinks);
    // The run ends: what the sinks have not had yet goes to them, samples are ignored from now on.
    void Halt();
    // The fast display's samples are gone: counting starts from 0.
    void Clear();
    // The port was lost and comes back: the next sample starts a new line on the fast display
    // instead of joining the last one across the gap.
    void MarkGap() { m_gap = true; }

    // The store was filled elsewhere (a recording read from a file) after BeginRun: the counters
    // and last values follow what it holds, and the run has ended.
    void AdoptStore();

    // Settings changed on the window while no run goes on.
    void SetChannelCount(int channels);
    void SetTrendMode(bool on) { m_state.TrendMode = on; }
    // The memory the store may take, from which the channel limit follows (set before a run).
    void SetMemoryShare(std::uint64_t bytes);
    std::uint64_t MemoryShare() const { return m_memoryShare; }
    // Whether the display stopped taking samples while a recording went on.
    bool DisplayFull() const { return m_displayFull; }
    // The packets the run's format decoded since BeginRun, on every page (clear commands too).
    std::uint64_t Decoded() const { return m_decoded; }

    void TakeSample(const Sample &sample) override;
    void BlockEnd() override;
    void NameChannels(const QStringList &names) override;
    void CountDropped(std::uint64_t dropped) override;

private:
    void FastDisplayStep(const Sample &sample);
    bool LimitExceeded();
    void Store(const Sample &sample);
    void ScrollTrend();
    void ApplyScroll();
    void Collect(const Sample &sample);
    void HandOverBlock();
    void HandOverToStore();
    int Channels() const;

    AcquisitionState &m_state;
    TChartModel &m_chart;
    SampleStore &m_store;
    Ties m_ties;
    std::uint64_t m_memoryShare;
    bool m_displayFull = false;
    std::uint64_t m_decoded = 0;
    // The block's samples the display takes, for the store.
    std::vector<float> m_storeBlock;
    bool m_fastDisplay = false; // the run shows the fast display page
    std::vector<SampleSink *> m_sinks;
    // Trend steps whose range shift waits for the end of the block: one range change per block
    // instead of one per sample, with the same resulting ranges.
    std::int64_t m_pendingScroll = 0;
    bool m_gap = false;
    // The samples of the block being delivered, for the sinks, gathered when one of them wants
    // the block (decided at its first sample).
    std::vector<float> m_block;
    bool m_blockBegun = false;
    bool m_blockWanted = false;
    RecordingFormat::Clock::time_point m_blockTime;
};
