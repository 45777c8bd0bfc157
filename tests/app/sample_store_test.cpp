/*
 * Tests SampleStore: it holds interleaved float samples of a fixed channel count, numbers them
 * from 0, stamps each appended block with its read time, and keeps break marks. It answers
 * extremes, values and read times over sample ranges, either up to a capacity or as a ring that
 * drops old chunks. Each test feeds blocks and compares every answer with a plain per-channel copy
 * of the same values. The last tests check StoreItems and the Layer helpers, which turn a store
 * into chart items, and the memory-based channel limit.
 */
#include "app/run/channel_samples.h"
#include "app/run/sample_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = RecordingFormat::Clock;
// Chunk is used below both as a size and as a sample number on chunk boundaries.
constexpr std::int64_t Chunk = SampleStore::ChunkSamples;

// count samples of every channel, interleaved, at random.
std::vector<float> Interleaved(std::int64_t count, int channels, std::mt19937 &random)
{
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    std::vector<float> values(std::size_t(count * channels));
    for (float &v : values)
        v = value(random);
    return values;
}

// The extremes over any range, across summaries and chunks, are those of the samples.
TEST(SampleStore, ExtremesMatchEverySampleAcrossChunkBoundaries)
{
    // A fixed seed makes every block size, value and random range the same on each run.
    std::mt19937 random(5);
    SampleStore store;
    const int channels = 3;
    store.Reset(channels);
    std::vector<std::vector<float>> columns(channels);
    const Clock::time_point t0 = Clock::now();
    std::int64_t total = 0;
    std::vector<std::int64_t> starts;
    std::uniform_int_distribution<int> blockSize(1, 5000);
    // The loop runs past three chunks plus 1234 samples, so both the ranges and the read-time
    // checks cross several chunk boundaries.
    while (total < 3 * Chunk + 1234) {
        const int n = blockSize(random);
        const std::vector<float> block = Interleaved(n, channels, random);
        // Append returns samples per channel, n, not the n * channels floats it was given.
        ASSERT_EQ(store.Append({t0 + std::chrono::microseconds(total), channels, block}), n);
        // The starts list holds the first sample number of each block, in ascending order, for the
        // read-time lookup at the end.
        starts.push_back(total);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                columns[std::size_t(c)].push_back(block[std::size_t(i * channels + c)]);
        total += n;
    }
    ASSERT_EQ(store.EndSample(), total);
    // Ranges are half-open [from, to). They cover the whole store, one sample on either side of
    // the first chunk boundary, spans around 256, and ranges that start or end at the very edges.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
            {0, total}, {0, Chunk}, {Chunk - 1, Chunk + 1},         {Chunk, 2 * Chunk}, {255, 257},
            {256, 512}, {1, 2},     {Chunk - 300, 3 * Chunk + 300}, {total - 1, total}};
    std::uniform_int_distribution<std::int64_t> at(0, total - 1);
    // Swapping gives a <= b, and b + 1 makes the range non-empty, at most up to total.
    for (int i = 0; i < 300; ++i) {
        std::int64_t a = at(random);
        std::int64_t b = at(random);
        if (a > b)
            std::swap(a, b);
        ranges.push_back({a, b + 1});
    }
    for (const auto &[from, to] : ranges) {
        for (int c = 0; c < channels; ++c) {
            const auto &column = columns[std::size_t(c)];
            float low = 0;
            float high = 0;
            // Extremes takes the channel from 0, unlike Value and ChannelValues below.
            store.Extremes(c, from, to, low, high);
            EXPECT_EQ(low, *std::min_element(column.begin() + from, column.begin() + to))
                    << from << ".." << to;
            EXPECT_EQ(high, *std::max_element(column.begin() + from, column.begin() + to))
                    << from << ".." << to;
        }
    }
    // The values themselves, one by one and as a column.
    EXPECT_EQ(store.Value(Chunk, 2), columns[1][Chunk]);
    const std::vector<double> third = store.ChannelValues(3);
    ASSERT_EQ(third.size(), columns[2].size());
    EXPECT_TRUE(std::equal(third.begin(), third.end(), columns[2].begin()));
    // Every sample has the read time of its block.
    for (const std::int64_t sample : {std::int64_t(0), Chunk - 1, Chunk, total - 1}) {
        // upper_bound finds the first block starting after sample, and the one before it holds the
        // sample. For example, sample 0 maps to the first block, whose start is 0.
        const auto block = std::upper_bound(starts.begin(), starts.end(), sample) - 1;
        EXPECT_EQ(store.ReadTime(sample), t0 + std::chrono::microseconds(*block)) << sample;
    }
}

// A store takes what fits; a ring drops its oldest whole chunks and keeps at least its
// capacity, numbers, values, read times and breaks included.
TEST(SampleStore, CapacityStopsAStoreAndMovesARing)
{
    const Clock::time_point t0 = Clock::now();
    // Nine blocks of half a chunk each offer 4.5 chunks in total. Each value equals its sample
    // number.
    std::vector<float> block(std::size_t(Chunk / 2));
    for (const bool ring : {false, true}) {
        SampleStore store;
        // The capacity is Chunk + 10. As a plain store, blocks 0 and 1 fill Chunk, block 2 fits
        // only its first 10 samples, and later blocks get 0.
        store.Reset(1, Chunk + 10, ring);
        std::int64_t offered = 0;
        for (int b = 0; b < 9; ++b) {
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = float(offered + std::int64_t(i));
            // The break comes before block 5, whose first sample is 5 * Chunk / 2; that is the
            // NextBreak the ring must still report.
            if (b == 5)
                store.MarkBreak();
            const std::int64_t taken = store.Append({t0 + std::chrono::seconds(b), 1, block});
            offered += std::int64_t(block.size());
            if (!ring) {
                EXPECT_EQ(taken, b < 2 ? Chunk / 2 : b == 2 ? 10 : 0) << b;
            }
        }
        if (!ring) {
            EXPECT_TRUE(store.Full());
            EXPECT_EQ(store.Held(), Chunk + 10);
            EXPECT_EQ(store.FirstSample(), 0);
            continue;
        }
        EXPECT_FALSE(store.Full());
        EXPECT_GE(store.Held(), Chunk + 10);
        // The ring drops only whole chunks, so it always keeps its capacity and less than two
        // chunks more.
        EXPECT_LT(store.Held(), 3 * Chunk + 10); // less than two chunks beyond
        EXPECT_EQ(store.FirstSample() % Chunk, 0);
        EXPECT_EQ(store.EndSample(), offered);
        EXPECT_EQ(store.Value(store.FirstSample(), 1), float(store.FirstSample()));
        EXPECT_EQ(store.Value(offered - 1, 1), float(offered - 1));
        // Block b starts at sample b * Chunk / 2 and was stamped t0 + b seconds, so a sample's
        // read time is its number divided by Chunk / 2 in seconds.
        EXPECT_EQ(store.ReadTime(store.FirstSample()),
                  t0 + std::chrono::seconds(store.FirstSample() / (Chunk / 2)));
        EXPECT_EQ(store.NextBreak(store.FirstSample(), offered), 5 * Chunk / 2);
        // A position before the first kept sample has no value. A position 0.4 past the last
        // sample still yields that sample's value.
        EXPECT_FALSE(store.ValueAt(1, double(store.FirstSample() - 1)).has_value());
        EXPECT_EQ(store.ValueAt(1, double(offered - 1) + 0.4), float(offered - 1));
    }
}

// Clear empties the store and numbers from 0 again; a break before the first sample is none.
TEST(SampleStore, ClearStartsAgainFromZero)
{
    SampleStore store;
    store.Reset(2);
    const std::vector<float> values {1, 10, 2, 20, 3, 30};
    store.Append({Clock::now(), 2, values});
    // Changes must grow on Clear, not only on Append.
    const std::uint64_t changes = store.Changes();
    store.Clear();
    EXPECT_GT(store.Changes(), changes);
    EXPECT_TRUE(store.Empty());
    store.MarkBreak();
    store.Append({Clock::now(), 2, values});
    EXPECT_EQ(store.EndSample(), 3);
    // The break was marked on an empty store, so no break lies in 0..3 and the end, 3, is
    // returned.
    EXPECT_EQ(store.NextBreak(0, 3), 3);
    EXPECT_EQ(store.ChannelValues(2), (std::vector<double> {10, 20, 30}));
    // Six values cannot be three-channel samples of a two-channel store, so nothing is taken.
    EXPECT_EQ(store.Append({Clock::now(), 3, values}), 0) << "another channel count";
}

// The items a fast display file gets from the store are those the display list held.
TEST(StoreItems, OneChannelPointsAndChannelLinesAsTheDisplayListHeldThem)
{
    SampleStore one;
    one.Reset(1);
    one.Append({Clock::now(), 1, std::vector<float> {4, 5}});
    one.MarkBreak();
    one.Append({Clock::now(), 1, std::vector<float> {6}});
    // The last argument limits the item count. The 3 items are MoveTo, LineTo, and a MoveTo after
    // the break; a limit of 2 yields no items.
    const std::vector<TChartItem> points = StoreItems(one, false, TChartItem {}, 100);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Kind, TItemKind::ikMoveTo);
    EXPECT_EQ(points[1].Kind, TItemKind::ikLineTo);
    EXPECT_EQ(points[2].Kind, TItemKind::ikMoveTo);
    EXPECT_EQ(LayerSamples(points.data(), 3, 1), (std::vector<double> {4, 5, 6}));
    EXPECT_TRUE(StoreItems(one, false, TChartItem {}, 2).empty()) << "more than fit";

    SampleStore two;
    two.Reset(2);
    two.Append({Clock::now(), 2, std::vector<float> {1, 10, 2, 20, 3, 30}});
    // Two channels over 3 samples give 4 items, and each layer reads back its own channel's
    // values.
    const std::vector<TChartItem> lines = StoreItems(two, false, TChartItem {}, 100);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Layer, 2);
    EXPECT_EQ(LayerSamples(lines.data(), 4, 1), (std::vector<double> {1, 2, 3}));
    EXPECT_EQ(LayerSamples(lines.data(), 4, 2), (std::vector<double> {10, 20, 30}));
    EXPECT_EQ(LayerValueAt(lines.data(), 4, 2, 0.2), 10.0);
}

// The channel limit is what the memory holds, from one channel to eight.
TEST(SampleStore, ChannelLimitFollowsTheMemory)
{
    const std::uint64_t gib = std::uint64_t(1) << 30;
    // One channel must fit at least 250 million samples per GiB, which means at most about 4.3
    // bytes per sample.
    EXPECT_GE(SampleStore::SamplesFitting(gib, 1), 250'000'000);
    EXPECT_LE(SampleStore::SamplesFitting(gib, 1) * SampleStore::BytesPerSample(1), double(gib));
    EXPECT_NEAR(double(SampleStore::SamplesFitting(gib, 8)),
                double(SampleStore::SamplesFitting(gib, 1)) / 8, 2 * Chunk);
    // 1000 bytes are too few for any samples at all.
    EXPECT_EQ(SampleStore::SamplesFitting(1000, 1), 0);
    EXPECT_GT(SampleStore::MemoryShare(), 0u);
}

} // namespace
