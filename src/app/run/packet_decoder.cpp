#include "app/run/packet_decoder.h"

#include "app/run/channel_colors.h"
#include "app/run/run_settings.h"
#include "app/run/sample_sink.h"
#include "app/run/sample_store.h"
#include "chart/chart_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A whole number far enough from 2^53 that adding a block's steps stays exact.
bool Whole(double value)
{
    return std::fabs(value) < 0x1p52 && std::trunc(value) == value;
}

} // namespace

PacketDecoder::PacketDecoder(AcquisitionState &state, TChartModel &chart, SampleStore &store,
                             Ties ties)
    : m_state(state)
    , m_chart(chart)
    , m_store(store)
    , m_ties(std::move(ties))
    , m_memoryShare(SampleStore::MemoryShare())
{
    SetChannelCount(m_state.ChannelCount);
}

void PacketDecoder::SetMemoryShare(std::uint64_t bytes)
{
    m_memoryShare = bytes;
    SetChannelCount(m_state.ChannelCount);
}

void PacketDecoder::BeginRun(const RunSettings &settings, std::vector<SampleSink *> sinks)
{
    static_cast<DecodeSettings &>(m_state) = settings.Decode;
    SetChannelCount(settings.Decode.ChannelCount);
    const RunSettings::FastDisplay &fast = settings.Fast;
    m_state.TrendMode = fast.TrendMode;
    m_state.MaxSamples = fast.MaxSamples;
    m_state.XMax = static_cast<float>(fast.XMax);
    m_state.YMax1 = static_cast<float>(fast.YMax1);
    m_state.YMin1 = static_cast<float>(fast.YMin1);
    m_state.YMax2 = static_cast<float>(fast.YMax2);
    m_state.YMin2 = static_cast<float>(fast.YMin2);
    m_fastDisplay = settings.Page == TDisplayPage::dpFastDisplay;
    m_decoded = 0;
    m_sinks = std::move(sinks);

    m_state.Stopped = false;
    m_state.SampleCount = 0;
    m_state.TrendShift = 0;
    m_state.DroppedFrames = 0;
    m_state.Prev1 = m_state.Prev2 = 0.0f;
    m_state.PrevMore = {};
    m_gap = false;
    m_pendingScroll = 0;
    m_block.clear();
    m_blockBegun = false;
    m_storeBlock.clear();
    m_displayFull = false;

    // The store holds every sample up to the limits; a trend run holds at least its window.
    const std::int64_t limit = std::int64_t(std::min(m_state.ChannelLimit, m_state.MaxSamples)) + 1;
    if (m_state.TrendMode) {
        const double window = std::clamp(std::ceil(double(m_state.XMax)), 0.0, 1e9) + 2;
        m_store.Reset(Channels(), std::max(limit, std::int64_t(window)), true);
    } else {
        m_store.Reset(Channels(), limit, false);
    }
}

void PacketDecoder::AdoptStore()
{
    m_state.SampleCount = m_store.EndSample();
    if (!m_store.Empty()) {
        Sample last;
        last.Count = m_store.Channels();
        for (int channel = 1; channel <= last.Count; ++channel)
            last.Values[size_t(channel - 1)] = m_store.Value(m_store.EndSample() - 1, channel);
        m_state.TakeValues(last);
        m_state.KeepAsPrevious();
    }
    m_state.Stopped = true;
}

void PacketDecoder::SetChannelCount(int channels)
{
    m_state.ChannelCount = channels;
    m_state.ChannelLimit = ChannelLimitFor(channels, m_memoryShare);
}

void PacketDecoder::Halt()
{
    m_state.Stopped = true;
    BlockEnd();
}

void PacketDecoder::BlockEnd()
{
    ApplyScroll();
    HandOverToStore();
    HandOverBlock();
}

void PacketDecoder::NameChannels(const QStringList &names)
{
    if (!m_state.Stopped && m_ties.ChannelsNamed)
        m_ties.ChannelsNamed(names);
}

void PacketDecoder::CountDropped(std::uint64_t dropped)
{
    if (m_state.Stopped || dropped == m_state.DroppedFrames)
        return;
    m_state.DroppedFrames = dropped;
    if (m_ties.FramesDropped)
        m_ties.FramesDropped();
}

void PacketDecoder::Clear()
{
    m_chart.ClearItems();
    m_storeBlock.clear();
    m_store.Clear();
    m_state.SampleCount = 0;
    m_displayFull = false;
}

void PacketDecoder::HandOverToStore()
{
    if (m_storeBlock.empty())
        return;
    m_store.Append({m_blockTime, Channels(), m_storeBlock});
    m_storeBlock.clear();
}

void PacketDecoder::TakeSample(const Sample &sample)
{
    if (m_state.Stopped)
        return;
    ++m_decoded;
    if (sample.Kind == SampleKind::ClearCommand) {
        Clear();
        return;
    }
    m_state.TakeValues(sample);
    if (!m_blockBegun) {
        m_blockBegun = true;
        m_blockWanted = std::any_of(m_sinks.begin(), m_sinks.end(),
                                    [](const SampleSink *sink) { return sink->Wants(); });
        m_blockTime = RecordingFormat::Clock::now();
    }
    if (m_fastDisplay)
        FastDisplayStep(sample);
    // The sample beyond a normal run's limit is not taken: the run has halted on it.
    if (!m_state.Stopped)
        Collect(sample);
}

void PacketDecoder::Collect(const Sample &sample)
{
    if (!m_blockWanted)
        return;
    for (int k = 0; k < sample.Count; ++k)
        m_block.push_back(sample.Values[size_t(k)]);
}

void PacketDecoder::HandOverBlock()
{
    m_blockBegun = false;
    if (m_block.empty())
        return;
    const SampleBlockView block {m_blockTime, Channels(), m_block};
    for (SampleSink *sink : m_sinks) {
        if (sink->Wants())
            sink->Take(block);
    }
    m_block.clear();
}

void PacketDecoder::FastDisplayStep(const Sample &sample)
{
    if (LimitExceeded())
        return;
    Store(sample);
    if (m_state.TrendMode)
        ScrollTrend();
    m_state.KeepAsPrevious();
    ++m_state.SampleCount;
}

bool PacketDecoder::LimitExceeded()
{
    const std::int64_t count = m_state.SampleCount;
    if (count <= static_cast<std::int64_t>(m_state.ChannelLimit)
        && count <= static_cast<std::int64_t>(m_state.MaxSamples))
        return false;
    m_state.LimitCount = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
    if (m_state.TrendMode)
        return false;

    // While a recording goes on, the display keeps what it holds and the run goes on; once the
    // recording has ended, the run ends as at the limit.
    if (m_ties.Recording && m_ties.Recording()) {
        if (!std::exchange(m_displayFull, true) && m_ties.DisplayFull)
            m_ties.DisplayFull();
        return true;
    }
    // The rest of the block and whatever follows is ignored.
    Halt();
    if (m_ties.SampleLimitReached)
        m_ties.SampleLimitReached();
    return true;
}

// The sample joins the store's part of the block. After a gap the line breaks: the samples
// before it go to the store first.
void PacketDecoder::Store(const Sample &sample)
{
    if (std::exchange(m_gap, false)) {
        HandOverToStore();
        m_store.MarkBreak();
    }
    const int channels = Channels();
    for (int k = 0; k < channels; ++k)
        m_storeBlock.push_back(k < sample.Count ? sample.Values[size_t(k)] : 0.0f);
}

int PacketDecoder::Channels() const
{
    return ChannelsRead(m_state.ChannelCount);
}

void PacketDecoder::ScrollTrend()
{
    // The window fills until its right end is 5 samples ahead; from then on every sample
    // moves it by one.
    if (static_cast<double>(m_state.XMax) - 5.0 >= static_cast<double>(m_state.TrendShift)) {
        ++m_state.TrendShift;
        return;
    }
    ++m_pendingScroll; // nothing draws or reads the ranges before the block ends
}

// Moves the X range of the channels' layers right by one per pending step, adding 1 step by
// step as a range change per sample would.
void PacketDecoder::ApplyScroll()
{
    if (m_pendingScroll == 0)
        return;
    const std::int64_t steps = m_pendingScroll;
    m_pendingScroll = 0;
    for (int layer = 1, layers = Channels(); layer <= layers; ++layer) {
        double low = m_chart.ScaleX(layer).RangeLow();
        double high = m_chart.ScaleX(layer).RangeHigh();
        if (Whole(low) && Whole(high)) {
            low += double(steps); // exact, as every step would be
            high += double(steps);
        } else {
            for (std::int64_t i = 0; i < steps; ++i) {
                low += 1;
                high += 1;
            }
        }
        const TScaleProps &y = m_chart.ScaleY(layer);
        m_chart.SetRange(layer, low, y.RangeLow(), high, y.RangeHigh());
    }
}
