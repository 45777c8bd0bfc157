/*
 * Keeps appended samples column by column in fixed-size chunks. Append splits each interleaved
 * block into per-channel columns and widens the per-summary and per-chunk extremes as values land,
 * so Extremes can answer a range mostly from those summaries. Append also notes where each new
 * read time starts and turns a pending break into a break position; a ring drops whole oldest
 * chunks and trims the block and break lists to match. Sample numbers count from the last Clear,
 * and m_first only grows by ChunkSamples, so it stays a multiple of ChunkSamples, which ChunkOf
 * relies on. Each change raises m_changes.
 */
#include "app/run/sample_store.h"

#include "app/run/channel_colors.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Summaries per channel in one chunk: 65536 / 256 = 256.
constexpr std::int64_t kSummaries = SampleStore::ChunkSamples / SampleStore::SummarySamples;
// The extremes of a range without values: low above high, which Merge and Widen treat as empty.
constexpr float kNoLow = std::numeric_limits<float>::infinity();
constexpr float kNoHigh = -std::numeric_limits<float>::infinity();

// NaN never lowers or raises an extreme.
inline void Widen(float value, float &low, float &high)
{
    low = value < low ? value : low;
    high = value > high ? value : high;
}

// Extremes of a part into those of the whole; a part without values (low > high) changes nothing.
inline void Merge(float partLow, float partHigh, float &low, float &high)
{
    low = std::min(low, partLow);
    high = std::max(high, partHigh);
}

// Widens the extremes it is given instead of starting from empty, so a caller can scan several
// pieces into one pair.
void ScanExtremes(const float *values, std::int64_t count, float &low, float &high)
{
    float l = low;
    float h = high;
    for (std::int64_t i = 0; i < count; ++i)
        Widen(values[i], l, h);
    low = l;
    high = h;
}

} // namespace

// One column of ChunkSamples values per channel, with the extremes of every SummarySamples of
// them and of the whole chunk. Values are written once and never change.
struct SampleStore::Chunk
{
    // Values are left uninitialised; only samples below m_end are ever read, and every summary
    // starts empty.
    explicit Chunk(int channels)
        : Values(std::make_unique_for_overwrite<float[]>(std::size_t(channels) * ChunkSamples))
        , Lows(std::size_t(channels) * kSummaries, kNoLow)
        , Highs(std::size_t(channels) * kSummaries, kNoHigh)
        , Low(std::size_t(channels), kNoLow)
        , High(std::size_t(channels), kNoHigh)
    { }

    // Channel c occupies [c * ChunkSamples, (c + 1) * ChunkSamples) of Values.
    float *Column(int channel) { return Values.get() + std::size_t(channel) * ChunkSamples; }
    const float *Column(int channel) const
    {
        return Values.get() + std::size_t(channel) * ChunkSamples;
    }

    std::unique_ptr<float[]> Values;
    std::vector<float> Lows, Highs; // channel * kSummaries + summary
    std::vector<float> Low, High; // per channel
};

SampleStore::SampleStore() = default;
SampleStore::~SampleStore() = default;

void SampleStore::Reset(int channels, std::int64_t capacity, bool ring)
{
    // Channels are clamped to 1 .. kMaxChannels; a negative capacity becomes 0, so a store that is
    // not a ring then takes nothing.
    m_channels = std::clamp(channels, 1, kMaxChannels);
    m_capacity = std::max<std::int64_t>(capacity, 0);
    m_ring = ring;
    m_spacing = {};
    Clear();
}

void SampleStore::Swap(SampleStore &other) noexcept
{
    std::swap(m_channels, other.m_channels);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_ring, other.m_ring);
    m_chunks.swap(other.m_chunks);
    std::swap(m_first, other.m_first);
    std::swap(m_end, other.m_end);
    m_blocks.swap(other.m_blocks);
    m_breaks.swap(other.m_breaks);
    std::swap(m_breakPending, other.m_breakPending);
    std::swap(m_spacing, other.m_spacing);
    // Both stores get a count above either old one, so a reader that remembered either count sees
    // a change.
    m_changes = other.m_changes = std::max(m_changes, other.m_changes) + 1;
}

void SampleStore::Clear()
{
    m_chunks.clear();
    m_first = m_end = 0;
    m_blocks.clear();
    m_breaks.clear();
    m_breakPending = false;
    ++m_changes;
}

std::int64_t SampleStore::Append(const SampleBlockView &block)
{
    if (block.Channels != m_channels)
        return 0;
    const std::int64_t offered = static_cast<std::int64_t>(block.SampleCount());
    // A store that is not a ring takes what fits: capacity 100, 90 held and 30 offered gives 10.
    const std::int64_t count = m_ring ? offered : std::min(offered, m_capacity - Held());
    if (count <= 0)
        return 0;
    // Appends sharing the previous read time share its entry; a new entry starts at the block's
    // first sample.
    if (m_blocks.empty() || m_blocks.back().ReadTime != block.ReadTime)
        m_blocks.push_back({m_end, block.ReadTime});
    // Reached only when samples are taken, so a refused block leaves the break pending; a break
    // before any held sample is dropped.
    if (std::exchange(m_breakPending, false) && m_end > m_first)
        m_breaks.push_back(m_end);

    const float *source = block.Values.data();
    std::int64_t taken = 0;
    while (taken < count) {
        // Offset 0 means m_end sits at the start of a chunk not yet allocated.
        const std::int64_t offset = m_end % ChunkSamples;
        if (offset == 0) {
            m_chunks.push_back(std::make_unique<Chunk>(m_channels));
            // Drops while the samples left after dropping the oldest chunk would still reach
            // capacity. With capacity 100000 and m_end 196608, dropping leaves 131072, so m_first
            // becomes 65536; a second drop would leave 65536 and stops. The new chunk itself is
            // never dropped.
            while (m_ring && m_chunks.size() > 1 && m_end - m_first - ChunkSamples >= m_capacity)
                DropOldestChunk();
        }
        Chunk &chunk = *m_chunks.back();
        // A run never crosses the end of the current chunk.
        const std::int64_t run = std::min(count - taken, ChunkSamples - offset);
        for (int c = 0; c < m_channels; ++c) {
            float *column = chunk.Column(c) + offset;
            // Sample taken + i of channel c sits at (taken + i) * channels + c of the interleaved
            // block.
            const float *from = source + std::size_t(taken) * std::size_t(m_channels) + c;
            if (m_channels == 1) {
                std::copy(from, from + run, column);
            } else {
                for (std::int64_t i = 0; i < run; ++i)
                    column[i] = from[i * m_channels];
            }
            // The summaries the run touches, each widened by its part of the run.
            for (std::int64_t at = offset; at < offset + run;) {
                const std::int64_t summary = at / SummarySamples;
                const std::int64_t stop = std::min(offset + run, (summary + 1) * SummarySamples);
                float &low = chunk.Lows[std::size_t(c * kSummaries + summary)];
                float &high = chunk.Highs[std::size_t(c * kSummaries + summary)];
                ScanExtremes(chunk.Column(c) + at, stop - at, low, high);
                // Merging the whole summary again is harmless, since it already holds the values
                // merged before.
                Merge(low, high, chunk.Low[std::size_t(c)], chunk.High[std::size_t(c)]);
                at = stop;
            }
        }
        taken += run;
        m_end += run;
    }
    return count;
}

void SampleStore::DropOldestChunk()
{
    m_chunks.pop_front();
    m_first += ChunkSamples;
    // The block that brought the new first sample stays.
    const auto firstKept = std::upper_bound(
            m_blocks.begin(), m_blocks.end(), m_first,
            [](std::int64_t sample, const Block &block) { return sample < block.First; });
    if (firstKept != m_blocks.begin())
        m_blocks.erase(m_blocks.begin(), firstKept - 1);
    // A break exactly at the new m_first is kept.
    m_breaks.erase(m_breaks.begin(), std::lower_bound(m_breaks.begin(), m_breaks.end(), m_first));
    ++m_changes;
}

SampleStore::Chunk &SampleStore::ChunkOf(std::int64_t sample)
{
    // The sample must be held: the index is taken relative to the chunk holding m_first, without a
    // bounds check.
    return *m_chunks[std::size_t(sample / ChunkSamples - m_first / ChunkSamples)];
}

const SampleStore::Chunk &SampleStore::ChunkOf(std::int64_t sample) const
{
    return *m_chunks[std::size_t(sample / ChunkSamples - m_first / ChunkSamples)];
}

float SampleStore::Value(std::int64_t sample, int channel) const
{
    return ChunkOf(sample).Column(channel - 1)[sample % ChunkSamples];
}

std::optional<double> SampleStore::ValueAt(int channel, double x) const
{
    if (!std::isfinite(x) || channel < 1 || channel > m_channels)
        return std::nullopt;
    const std::optional<std::int64_t> sample = SampleAt(x);
    if (!sample)
        return std::nullopt;
    return Value(*sample, channel);
}

std::optional<std::int64_t> SampleStore::SampleAt(double x) const
{
    // Rounds to the nearest sample: origin 0, step 1 and x 2.6 give sample 3; samples outside
    // [m_first, m_end) give none.
    const double sample = std::round((x - m_spacing.Origin) / m_spacing.Step);
    if (!std::isfinite(sample) || sample < double(m_first) || sample >= double(m_end))
        return std::nullopt;
    return static_cast<std::int64_t>(sample);
}

void SampleStore::SetXSpacing(TXSpacing spacing)
{
    // A step that is zero, negative or NaN fails the first test; any such spacing becomes a
    // default TXSpacing.
    if (!(spacing.Step > 0) || !std::isfinite(spacing.Step) || !std::isfinite(spacing.Origin))
        spacing = {};
    m_spacing = spacing;
    ++m_changes;
}

std::vector<double> SampleStore::ChannelValues(int channel) const
{
    std::vector<double> values;
    if (channel < 1 || channel > m_channels)
        return values;
    values.reserve(std::size_t(Held()));
    for (std::int64_t sample = m_first; sample < m_end;) {
        const std::int64_t offset = sample % ChunkSamples;
        const std::int64_t run = std::min(m_end - sample, ChunkSamples - offset);
        const float *column = ChunkOf(sample).Column(channel - 1) + offset;
        values.insert(values.end(), column, column + run);
        sample += run;
    }
    return values;
}

RecordingFormat::Clock::time_point SampleStore::ReadTime(std::int64_t sample) const
{
    // The last block whose first sample is at or before the sample; before every block a default
    // time point is returned.
    const auto after
            = std::upper_bound(m_blocks.begin(), m_blocks.end(), sample,
                               [](std::int64_t s, const Block &block) { return s < block.First; });
    return after == m_blocks.begin() ? RecordingFormat::Clock::time_point {}
                                     : (after - 1)->ReadTime;
}

std::size_t SampleStore::Bytes() const
{
    // Per channel: the values, a low and a high per summary, and the chunk's own low and high.
    const std::size_t perChunk = std::size_t(m_channels)
            * (ChunkSamples * sizeof(float) + 2 * kSummaries * sizeof(float) + 2 * sizeof(float));
    return m_chunks.size() * perChunk + m_blocks.size() * sizeof(Block)
            + m_breaks.capacity() * sizeof(std::int64_t);
}

double SampleStore::BytesPerSample(int channels)
{
    // One value plus a low and a high shared by SummarySamples values: 4 + 8 / 256 = 4.03125 bytes
    // per channel.
    return double(channels) * (sizeof(float) + 2.0 * sizeof(float) / double(SummarySamples));
}

std::int64_t SampleStore::SamplesFitting(std::uint64_t bytes, int channels)
{
    // Chunks come whole: the last one may hold room for ChunkSamples - 1 samples unused.
    const auto samples = static_cast<std::int64_t>(double(bytes) / BytesPerSample(channels));
    // One GiB for one channel gives 266354560 samples, less 65536: 266289024.
    return std::max<std::int64_t>(samples - ChunkSamples, 0);
}

std::uint64_t SampleStore::MemoryShare()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        // A file of /proc has no size: read it whole, not up to its end.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.startsWith("MemAvailable:"))
                continue;
            bool ok = false;
            // mid(13) skips the 13 characters of "MemAvailable:"; the value is in KiB, so it is
            // turned into bytes and halved.
            const qulonglong kib = line.mid(13).trimmed().split(' ').value(0).toULongLong(&ok);
            if (ok)
                return std::uint64_t(kib) * 1024 / 2;
        }
    }
    // The 1 GiB fallback is used when the file cannot be opened or no MemAvailable line parses.
    return std::uint64_t(1) << 30;
}

TSeriesSource::TSeries SampleStore::Series(int index) const
{
    // Series index k is zero-based; the channel and its colour are one-based.
    return {index + 1, ChannelColor(index + 1)};
}

void SampleStore::ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const
{
    // Copies chunk by chunk; the whole range must be held.
    for (const std::int64_t to = from + count; from < to;) {
        const std::int64_t offset = from % ChunkSamples;
        const std::int64_t run = std::min(to - from, ChunkSamples - offset);
        const float *column = ChunkOf(from).Column(index) + offset;
        out = std::copy(column, column + run, out);
        from += run;
    }
}

void SampleStore::Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                           float &high) const
{
    low = kNoLow;
    high = kNoHigh;
    while (from < to) {
        const Chunk &chunk = ChunkOf(from);
        const std::int64_t base = from - from % ChunkSamples;
        const std::int64_t begin = from - base;
        const std::int64_t end = std::min(to - base, ChunkSamples);
        from = base + end;
        // A range covering a whole chunk uses the chunk's extremes.
        if (begin == 0 && end == ChunkSamples) {
            Merge(chunk.Low[std::size_t(index)], chunk.High[std::size_t(index)], low, high);
            continue;
        }
        const float *column = chunk.Column(index);
        // Raw values up to the first whole summary, summaries, raw values after the last.
        const std::int64_t wholeBegin = (begin + SummarySamples - 1) / SummarySamples;
        const std::int64_t wholeEnd = end / SummarySamples;
        // No whole summary fits in the range, so only raw values are scanned.
        if (wholeBegin >= wholeEnd) {
            ScanExtremes(column + begin, end - begin, low, high);
            continue;
        }
        ScanExtremes(column + begin, wholeBegin * SummarySamples - begin, low, high);
        const float *lows = chunk.Lows.data() + index * kSummaries;
        const float *highs = chunk.Highs.data() + index * kSummaries;
        for (std::int64_t s = wholeBegin; s < wholeEnd; ++s) {
            Merge(lows[s], highs[s], low, high);
        }
        ScanExtremes(column + wholeEnd * SummarySamples, end - wholeEnd * SummarySamples, low,
                     high);
    }
}

std::int64_t SampleStore::NextBreak(std::int64_t from, std::int64_t to) const
{
    // The first break at or after from, but never beyond to; to when no break follows.
    const auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), from);
    return at == m_breaks.end() ? to : std::min(*at, to);
}
