#pragma once

#include "app/run/recording_format.h"
#include "app/run/sample_sink.h"
#include "chart/series_source.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// The fast display's samples: per channel a column of single-precision values, numbered from 0
// (the run's sample count) in chunks of ChunkSamples, each chunk with the smallest and largest
// value of every channel per SummarySamples and in all; plus the read time of every block from
// its first sample on. It is what the fast display draws (as a TSeriesSource, one series per
// channel on the channel's layer), what the cursor readout, the legend, the statistics and the
// CSV export read, and where a loaded recording goes.
//
// It holds at most Capacity() samples per channel. Append beyond that takes what fits, unless it
// is a ring (the trend mode): then the oldest whole chunks go, and FirstSample() moves on, so
// that at least Capacity() samples stay. User-interface thread only.
class SampleStore : public TSeriesSource
{
public:
    static constexpr std::int64_t ChunkSamples = 65536;
    static constexpr std::int64_t SummarySamples = 256;
    static constexpr std::int64_t Unlimited = INT64_MAX;

    SampleStore();
    ~SampleStore();
    SampleStore(const SampleStore &) = delete;
    SampleStore &operator=(const SampleStore &) = delete;

    // Empties the store for samples of `channels` channels (1 .. 8), at most `capacity` of
    // each; a ring drops its oldest samples instead of refusing new ones.
    void Reset(int channels, std::int64_t capacity = Unlimited, bool ring = false);
    // Every sample goes; channels, capacity and ring stay. The next sample is number 0.
    void Clear();
    // Appends the block's samples (block.Channels must be Channels()); returns how many were
    // taken (fewer only when the store is full and no ring).
    std::int64_t Append(const SampleBlockView &block);
    // Exchanges the samples and settings of the two stores (a store filled elsewhere, such as a
    // recording read on another thread, becomes the one drawn); both count as changed.
    void Swap(SampleStore &other) noexcept;
    // The next sample appended starts a new line: it is not joined to the one before.
    void MarkBreak() { m_breakPending = true; }

    int Channels() const { return m_channels; }
    std::int64_t Capacity() const { return m_capacity; }
    bool Ring() const { return m_ring; }
    bool Full() const { return !m_ring && Held() >= m_capacity; }
    std::int64_t Held() const { return m_end - m_first; }
    bool Empty() const { return m_end == m_first; }

    // Channel 1 .. Channels() of a held sample.
    float Value(std::int64_t sample, int channel) const;
    // The value of the channel at the held sample nearest to x; none where there is none.
    std::optional<double> ValueAt(int channel, double x) const;
    // The held sample drawn nearest to x.
    std::optional<std::int64_t> SampleAt(double x) const;
    // Where the samples are drawn; Reset() draws sample n at X = n again.
    void SetXSpacing(TXSpacing spacing);
    TXSpacing XSpacing() const override { return m_spacing; }
    // Every held sample of the channel, oldest first.
    std::vector<double> ChannelValues(int channel) const;
    // When the block that brought the held sample was read.
    RecordingFormat::Clock::time_point ReadTime(std::int64_t sample) const;

    // The memory the samples take now.
    std::size_t Bytes() const;
    // What one sample of every channel takes, summaries included.
    static double BytesPerSample(int channels);
    // The number of samples per channel that fit into `bytes`.
    static std::int64_t SamplesFitting(std::uint64_t bytes, int channels);
    // The share of the machine's memory a run's samples may take: half of what is available
    // now (MemAvailable of /proc/meminfo), or 1 GiB where that cannot be read.
    static std::uint64_t MemoryShare();

    // TSeriesSource: series k is channel k + 1.
    int SeriesCount() const override { return m_channels; }
    TSeries Series(int index) const override;
    std::int64_t FirstSample() const override { return m_first; }
    std::int64_t EndSample() const override { return m_end; }
    void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const override;
    void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                  float &high) const override;
    std::int64_t NextBreak(std::int64_t from, std::int64_t to) const override;
    std::uint64_t Changes() const override { return m_changes; }

private:
    struct Chunk;
    struct Block
    {
        std::int64_t First;
        RecordingFormat::Clock::time_point ReadTime;
    };

    Chunk &ChunkOf(std::int64_t sample);
    const Chunk &ChunkOf(std::int64_t sample) const;
    void DropOldestChunk();

    int m_channels = 1;
    std::int64_t m_capacity = Unlimited;
    bool m_ring = false;
    std::deque<std::unique_ptr<Chunk>> m_chunks; // the first holds sample m_first
    std::int64_t m_first = 0;
    std::int64_t m_end = 0;
    std::deque<Block> m_blocks; // grows without copying what it holds
    std::vector<std::int64_t> m_breaks; // samples that start a new line, ascending
    bool m_breakPending = false;
    TXSpacing m_spacing;
    std::uint64_t m_changes = 0;
};
