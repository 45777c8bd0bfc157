#include "app/run/packet_decoder.h"
#include "app/run/port_led_sink.h"
#include "app/run/run_settings.h"
#include "app/run/sample_store.h"
#include "app/run/slow_display_feed.h"
#include "app/run/text_line_format.h"
#include "chart/rchart.h"
#include "instruments/led.h"
#include "instruments/trend.h"
#include "instruments/vmeter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A decoder fed by the text line format, drawing into a real chart, with
// the sinks a run on the chosen page and mode takes. The run begins at the first Feed.
class DecoderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.resize(708, 384);
        chart.SetRange(1, 0, 0, 1000, 10);
        chart.SetRange(2, 0, 0, 1000, 10);
        SlowDisplayFeed::Instruments instruments;
        instruments.Meter1 = &meter1;
        instruments.Meter2 = &meter2;
        instruments.Trend = &trend;
        feed = std::make_unique<SlowDisplayFeed>(std::move(instruments));
        PacketDecoder::Ties ties;
        ties.SampleLimitReached = [this] { ++limitsReached; };
        ties.Recording = [this] { return recording; };
        ties.DisplayFull = [this] { ++displayFull; };
        decoder = std::make_unique<PacketDecoder>(state, chart.Model(), store, std::move(ties));
        settings.Fast.MaxSamples = 100000;
    }

    // A run begins with the settings as they are now.
    void Begin()
    {
        std::vector<SampleSink *> sinks;
        if (settings.Slow.PortMode)
            sinks.push_back(&ledSink);
        if (settings.Page == TDisplayPage::dpSlowDisplay)
            sinks.push_back(feed.get());
        decoder->BeginRun(settings, sinks);
        format.reset();
        format = std::make_unique<TextLineFormat>(settings.Decode, *decoder);
    }

    // Packets handed over one by one, as outside a device read.
    void Feed(std::initializer_list<const char *> packets)
    {
        if (!format)
            Begin();
        for (const char *p : packets)
            format->TakeLine(p);
    }

    std::vector<double> Samples(int channel) const { return store.ChannelValues(channel); }

    AcquisitionState state;
    RunSettings settings;
    TRChart chart;
    std::array<TAbLED, 8> leds;
    PortLedSink ledSink {
            {&leds[0], &leds[1], &leds[2], &leds[3], &leds[4], &leds[5], &leds[6], &leds[7]}};
    TAbVMeter meter1;
    TAbVMeter meter2;
    TAbTrend trend;
    SampleStore store;
    int limitsReached = 0;
    bool recording = false;
    int displayFull = 0;
    std::unique_ptr<SlowDisplayFeed> feed;
    std::unique_ptr<PacketDecoder> decoder;
    std::unique_ptr<TextLineFormat> format;
};

using Values = std::vector<double>;

TEST_F(DecoderFixture, OneChannelStoresEverySampleAtItsCount)
{
    state.Value2 = -1.0f;
    Feed({"1", "2", "3", "4"});
    EXPECT_EQ(state.Value2, -1.0f); // one channel leaves channel 2 alone
    EXPECT_EQ(store.Channels(), 1);
    EXPECT_EQ(Samples(1), (Values {1, 2, 3, 4}));
    EXPECT_EQ(store.FirstSample(), 0);
    EXPECT_EQ(state.SampleCount, 4);
    EXPECT_EQ(store.Series(0).Color, 0xFF0000u);
    EXPECT_EQ(chart.ItemCount(), 0) << "samples are no chart items";
}

TEST_F(DecoderFixture, TwoChannelsStoreOneColumnEach)
{
    settings.Decode.ChannelCount = 2;
    settings.Decode.Scale2 = 1.0f;
    Feed({"1;10", "2;20"});
    EXPECT_EQ(Samples(1), (Values {1, 2}));
    EXPECT_EQ(Samples(2), (Values {10, 20}));
    EXPECT_EQ(store.Series(1).Layer, 2);
    EXPECT_EQ(store.Series(1).Color, 0x0000FFu);
}

TEST_F(DecoderFixture, SampleLimitStopsTheRunWithoutStoringTheTrippingPacket)
{
    settings.Fast.MaxSamples = 1000;
    for (int i = 0; i <= 1000; ++i)
        Feed({"5"});
    EXPECT_EQ(limitsReached, 0);
    EXPECT_EQ(store.Held(), 1001);
    Feed({"5", "6"});
    EXPECT_EQ(state.LimitCount, 1001);
    EXPECT_TRUE(state.Stopped);
    EXPECT_EQ(limitsReached, 1);
    EXPECT_EQ(store.Held(), 1001);
}

// The channel limit is the store's room in the memory share, with the MaxSamples message.
TEST_F(DecoderFixture, TheMemoryShareLimitsTheRunLikeMaxSamples)
{
    settings.Fast.MaxSamples = 100000000;
    settings.Decode.ChannelCount = 2;
    decoder->SetMemoryShare(std::uint64_t(SampleStore::BytesPerSample(2) * 3 * 65536));
    Begin();
    EXPECT_EQ(state.ChannelLimit, 2u * 65536 - 1);
    std::string block;
    for (int i = 0; i < 200000; ++i)
        block += "\n1;2\r";
    format->Receive(block);
    EXPECT_EQ(limitsReached, 1);
    EXPECT_EQ(store.Held(), 2 * 65536);
    EXPECT_LE(store.Bytes(), std::size_t(SampleStore::BytesPerSample(2) * 3 * 65536));
}

// With a recording going on, a full display keeps what it holds and the run goes on: the
// recording's sinks get every sample.
TEST_F(DecoderFixture, AFullDisplayDoesNotEndARecordingRun)
{
    settings.Fast.MaxSamples = 100;
    settings.Page = TDisplayPage::dpFastDisplay;
    settings.Slow.PortMode = true; // the LEDs stand for the recorder: a sink of every block
    recording = true;
    for (int i = 0; i < 150; ++i)
        Feed({"1"});
    Feed({"255"});
    EXPECT_FALSE(state.Stopped);
    EXPECT_EQ(limitsReached, 0);
    EXPECT_EQ(displayFull, 1);
    EXPECT_EQ(store.Held(), 101);
    EXPECT_TRUE(leds[7].Checked()) << "the block after the full display still reached the sinks";
    // A clear command makes room again.
    Feed({"clr", "3"});
    EXPECT_EQ(Samples(1), (Values {3}));
}

TEST_F(DecoderFixture, TrendModeScrollsTheRangeOverARingOfSamples)
{
    settings.Fast.TrendMode = true;
    settings.Fast.XMax = 10;
    chart.SetRange(1, 0, 0, 10, 10);
    for (int i = 0; i < 6; ++i)
        Feed({"1"});
    EXPECT_DOUBLE_EQ(chart.Scale1X().RangeLow(), 0.0);
    Feed({"2"});
    EXPECT_DOUBLE_EQ(chart.Scale1X().RangeLow(), 1.0);
    EXPECT_DOUBLE_EQ(chart.Scale1X().RangeHigh(), 11.0);
    for (int i = 0; i < 100; ++i)
        Feed({"3"});
    EXPECT_DOUBLE_EQ(chart.Scale1X().RangeHigh(), 111.0);
    EXPECT_EQ(store.EndSample(), 107); // the newest sample, 106, stays 5 left of the edge
    EXPECT_TRUE(store.Ring());
}

// Packets that arrive as one block move the range once at the block's end, to where one move
// per packet (packets handed over one by one) would have taken it; the samples are the same.
TEST_F(DecoderFixture, TrendModeScrollsABlockOfPacketsAsFarAsPacketByPacket)
{
    struct Case
    {
        double xLow, xHigh;
        int channels;
    };
    for (const Case c : {Case {0, 10, 1}, Case {0, 10, 2}, Case {0.1, 10.3, 2}, Case {0, 10, 3},
                         Case {0, 10, 8}}) {
        SCOPED_TRACE(testing::Message() << c.xLow << ", " << c.channels << " channels");
        auto run = [&](bool oneBlock) {
            settings.Fast.TrendMode = true;
            settings.Fast.XMax = 10;
            settings.Decode.ChannelCount = c.channels;
            settings.Decode.Scale2 = 1.0f;
            Begin();
            for (int layer = 1; layer <= kMaxChannels; ++layer)
                chart.SetRange(layer, c.xLow, 0, c.xHigh, 10);
            std::string stream;
            for (int i = 0; i < 40; ++i) {
                std::string packet = std::to_string(i);
                for (int k = 2; k <= c.channels; ++k)
                    packet += ";" + std::to_string(k * i);
                stream += "\n" + packet + "\r";
                if (!oneBlock)
                    format->TakeLine(packet);
            }
            if (oneBlock)
                format->Receive(stream);
            std::vector<double> result;
            for (int layer = 1; layer <= c.channels; ++layer)
                result.insert(result.end(),
                              {chart.ScaleX(layer).RangeLow(), chart.ScaleX(layer).RangeHigh()});
            for (int channel = 1; channel <= c.channels; ++channel) {
                const Values samples = Samples(channel);
                result.insert(result.end(), samples.begin(), samples.end());
            }
            return result;
        };
        const std::vector<double> perPacket = run(false);
        EXPECT_EQ(run(true), perPacket);
        EXPECT_GT(perPacket[0], c.xLow + 30); // it did scroll
        // Every layer moved alike.
        EXPECT_EQ(perPacket[size_t(2 * c.channels - 2)], perPacket[0]);
    }
}

TEST_F(DecoderFixture, TrendModeKeepsCountingPastTheLimit)
{
    settings.Fast.TrendMode = true;
    settings.Fast.XMax = 2000;
    settings.Fast.MaxSamples = 100;
    for (int i = 0; i < 150; ++i)
        Feed({"1"});
    EXPECT_EQ(limitsReached, 0);
    EXPECT_FALSE(state.Stopped);
    EXPECT_EQ(state.LimitCount, 149);
    EXPECT_EQ(store.Held(), 150);
}

TEST_F(DecoderFixture, ClearCommandEmptiesTheDisplayOnlyDuringARun)
{
    chart.AddMoveTo(1, 1); // an item of a loaded file goes too
    Feed({"1", "2", "clr"});
    EXPECT_TRUE(store.Empty());
    EXPECT_EQ(chart.ItemCount(), 0);
    EXPECT_EQ(state.SampleCount, 0);
    Feed({"7", "Clr"});
    EXPECT_EQ(Samples(1), (Values {7, 0})); // counted 0 again; 'Clr' is a number (0)
    EXPECT_EQ(store.FirstSample(), 0);
    decoder->Halt();
    Feed({"CLR"});
    EXPECT_EQ(store.Held(), 2);
}

// Samples after a lost and regained device start a new line.
TEST_F(DecoderFixture, AGapBreaksTheLine)
{
    Feed({"1", "2"});
    decoder->MarkGap();
    Feed({"3", "4"});
    EXPECT_EQ(Samples(1), (Values {1, 2, 3, 4}));
    EXPECT_EQ(store.NextBreak(0, 4), 2);
}

TEST_F(DecoderFixture, PortModeShowsTheLowByteOnTheLeds)
{
    settings.Slow.PortMode = true;
    const struct
    {
        const char *packet;
        const char *lit; // LED1 first
    } cases[] = {
            {"5.9", "10100000"}, {"255.99", "11111111"}, {"256", "11111111"},
            {"-1", "11111111"},  {"-0.5", "00000000"},   {"nan", "00000000"},
    };
    for (const auto &c : cases) {
        Feed({c.packet});
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(leds[static_cast<size_t>(k)].Checked(), c.lit[k] == '1')
                    << c.packet << " LED" << k + 1;
    }
    settings.Slow.PortMode = false;
    Begin();
    Feed({"255"});
    for (const TAbLED &led : leds)
        EXPECT_FALSE(led.Checked()); // port mode off: the LEDs keep their state
}

TEST_F(DecoderFixture, SlowDisplayPageFeedsMetersAndTrendChannels)
{
    settings.Decode.ChannelCount = 2;
    settings.Decode.Scale2 = 1.0f;
    Feed({"1;2"});
    EXPECT_NE(meter1.Value(), 1.0f); // fast display page: instruments untouched
    settings.Page = TDisplayPage::dpSlowDisplay;
    Begin();
    Feed({"3;4"});
    EXPECT_FLOAT_EQ(meter1.Value(), 3.0f);
    EXPECT_FLOAT_EQ(meter2.Value(), 4.0f);
    EXPECT_FLOAT_EQ(trend.Channel1().Value(), 3.0f);
    EXPECT_FLOAT_EQ(trend.Channel2().Value(), 4.0f);
    EXPECT_TRUE(store.Empty());
}

TEST_F(DecoderFixture, EachMeterShowsItsPickedChannelAndTheTrendEveryChannel)
{
    settings.Page = TDisplayPage::dpSlowDisplay;
    settings.Decode.ChannelCount = 4;
    settings.Decode.Scale2 = 1.0f;
    feed->SetMeterChannels(3, 6);
    feed->AwaitFirstSample();
    Feed({"1;2;3;4;5"});
    EXPECT_FLOAT_EQ(meter1.Value(), 3.0f);
    EXPECT_FALSE(meter2.HasValue()) << "channel 6 is not in the run";
    for (int k = 1; k <= 4; ++k)
        EXPECT_FLOAT_EQ(trend.Channel(k).Value(), float(k)) << k;
    EXPECT_FLOAT_EQ(trend.Channel(5).Value(), 0.0f) << "beyond the count";
}

TEST(ByteToBits, MostSignificantBitFirst)
{
    EXPECT_EQ(ByteToBits(5), "00000101");
    EXPECT_EQ(ByteToBits(0x80), "10000000");
    EXPECT_EQ(ByteToBits(255), "11111111");
}

} // namespace
