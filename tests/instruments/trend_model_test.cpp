/*
 * Tests a trend recorder driven by the fixture's timer: each Tick stores the current channel
 * values as one word per channel, stamped with the timer's clock. The tests cover setters that
 * refuse out-of-range values, separators added when the interval or recording state changes,
 * trimming by one grid column when Flow reaches MaxRecords, and rewriting stored words when a
 * channel's range changes. All of them share the fixture's trend, timer and Tick helper. Within a
 * test the steps run in order, and each expectation depends on the state the earlier steps leave.
 */
#include "trend_fixture.h"

namespace {

TEST_F(TrendTest, TicksSampleAndHoldTheChannelValues)
{
    int intervals = 0;
    trend->OnInterval = [&](TAbTrend *) { ++intervals; };
    trend->Channel1().SetValue(2.0);
    trend->Channel1().SetValue(5.0); // only the last value before the tick counts
    trend->Channel2().SetValue(25.0);
    const TDateTime before = timer.Clock().Now();
    Tick();
    Tick(); // channels not written again repeat their value
    // Only 5.0 reaches channel 1, as word 500; channel 2's 25.0 also maps to 500 under its own
    // range, and the third word stays 0.
    ASSERT_EQ(2, trend->Records().Count());
    EXPECT_EQ(2, intervals);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(500, trend->Records()[i].Word[0]);
        EXPECT_EQ(500, trend->Records()[i].Word[1]);
        EXPECT_EQ(0, trend->Records()[i].Word[2]);
    }
    // Time stamps come from the timer service's clock, one interval apart.
    const TDateTime first = trend->Records()[0].Time;
    const TDateTime second = trend->Records()[1].Time;
    EXPECT_GT(first, before);
    // Times are day fractions, so multiplying by 86400 gives seconds: about 0.1 s between ticks.
    EXPECT_NEAR(0.1, (second - first) * 86400.0, 0.02);
}

TEST_F(TrendTest, RecordInfoNeedsTwoRecords)
{
    int changes = 0;
    trend->OnRecNoChanged = [&](TAbTrend *) { ++changes; };
    // One record is not enough, so the info stays empty; OnRecNoChanged still fires on both ticks.
    Tick();
    EXPECT_EQ(0u, trend->RecordInfo().TotalRecords());
    EXPECT_EQ(0.0, trend->RecordInfo().FirstRecord());
    EXPECT_EQ(0.0, trend->RecordInfo().LastRecord());
    Tick();
    EXPECT_EQ(2u, trend->RecordInfo().TotalRecords());
    EXPECT_EQ(trend->Records()[0].Time, trend->RecordInfo().FirstRecord());
    EXPECT_EQ(trend->Records()[1].Time, trend->RecordInfo().LastRecord());
    EXPECT_EQ(2, changes);
}

TEST_F(TrendTest, ValueBelowOrAboveTheWordRangeIsClamped)
{
    trend->Channel1().SetValue(-1.0); // relative digit -100
    trend->Channel2().SetValue(1.0e6); // relative digit 20,000,000
    // Out-of-range values clamp to the 16-bit word range, 0 and 65535, instead of wrapping.
    Tick();
    EXPECT_EQ(0, trend->Records()[0].Word[0]);
    EXPECT_EQ(65535, trend->Records()[0].Word[1]);
}

TEST_F(TrendTest, SettersIgnoreValuesOutOfRange)
{
    // Cases share one trend and run in order, so each refused write still reads the default. The
    // accepted writes, GridYSteps 1 and AbsScaleCh 0, come after the refusals for the same setter.
    const struct
    {
        const char *name;
        std::function<void()> write;
        std::function<int()> read;
        int expected;
    } cases[] = {
            {"Interval 50", [&] { trend->SetInterval(50); }, [&] { return int(trend->Interval()); },
             100},
            {"Interval 99", [&] { trend->SetInterval(99); }, [&] { return int(trend->Interval()); },
             100},
            {"Interval2 99", [&] { trend->SetInterval2(99); },
             [&] { return int(trend->Interval2()); }, 100},
            {"MaxRecords 99", [&] { trend->SetMaxRecords(99); },
             [&] { return trend->MaxRecords(); }, 2000},
            {"GridXPixel 29", [&] { trend->SetGridXPixel(29); },
             [&] { return trend->GridXPixel(); }, 60},
            {"GridYSteps 0", [&] { trend->SetGridYSteps(0); }, [&] { return trend->GridYSteps(); },
             10},
            {"GridYSteps 11", [&] { trend->SetGridYSteps(11); },
             [&] { return trend->GridYSteps(); }, 10},
            {"AbsScaleCh 9", [&] { trend->SetAbsScaleCh(9); }, [&] { return trend->AbsScaleCh(); },
             2},
            {"LeftScaleCh -1", [&] { trend->SetLeftScaleCh(-1); },
             [&] { return trend->LeftScaleCh(); }, 1},
            {"FillChannelNo 9", [&] { trend->SetFillChannelNo(9); },
             [&] { return trend->FillChannelNo(); }, 0},
            {"GridYSteps 1", [&] { trend->SetGridYSteps(1); }, [&] { return trend->GridYSteps(); },
             1},
            {"AbsScaleCh 0", [&] { trend->SetAbsScaleCh(0); }, [&] { return trend->AbsScaleCh(); },
             0},
    };
    for (const auto &c : cases) {
        c.write();
        EXPECT_EQ(c.expected, c.read()) << c.name;
    }
}

TEST_F(TrendTest, IntervalChangeWhileRecordingInsertsSeparatorsAndReregisters)
{
    for (int i = 0; i < 10; ++i) {
        trend->Channel1().SetValue(i);
        // Channel 1 records 0..9, so the newest record holds 900 and the one before it 800.
        Tick();
    }
    const TTrendRecord newest = trend->Records().Last();
    trend->SetInterval(100); // unchanged: nothing
    EXPECT_EQ(10, trend->Records().Count());
    // A changed interval while recording adds five separators before the newest record, each with
    // the words of the record before them. The newest stays last, and the timer is registered
    // again with code 1000.
    trend->SetInterval(1000);
    ASSERT_EQ(15, trend->Records().Count());
    for (int i = 9; i < 14; ++i) {
        EXPECT_TRUE(IsSeparator(trend->Records()[i])) << i;
        EXPECT_EQ(800, trend->Records()[i].Word[0]) << "words of the record before";
    }
    EXPECT_EQ(newest.Time, trend->Records().Last().Time);
    EXPECT_EQ(1000u, TAbTimerService::Instance().Find(trend.get())->Code);

    // The first tick of the new period follows one period later.
    timer.Step(62);
    EXPECT_EQ(15, trend->Records().Count());
    // The 63rd step is the first tick at the new interval.
    timer.Step(1);
    EXPECT_EQ(16, trend->Records().Count());
}

TEST_F(TrendTest, StartRecordingRegistersAndInsertsSeparators)
{
    Tick(2);
    trend->SetStartRecording(true); // already recording: re-registers, five more separators
    // 2 records plus 5 separators.
    EXPECT_EQ(7, trend->Records().Count());
    EXPECT_TRUE(Registered());

    trend->SetFlow(true);
    EXPECT_TRUE(trend->FlowActive());
    // Stopping also ends Flow and unregisters, so the later steps add nothing.
    trend->SetStartRecording(false);
    EXPECT_FALSE(trend->FlowActive());
    EXPECT_FALSE(Registered());
    timer.Step(20);
    EXPECT_EQ(7, trend->Records().Count());

    // Clearing keeps the state: a stopped trend stays stopped, a recording one records.
    trend->ClearRecords();
    EXPECT_EQ(0, trend->Records().Count());
    EXPECT_FALSE(Registered());
    // An empty list gets no separators; clearing while recording keeps the registration.
    trend->SetStartRecording(true);
    EXPECT_EQ(0, trend->Records().Count()) << "no separators in an empty list";
    trend->ClearRecords();
    EXPECT_TRUE(Registered());
    Tick();
}

TEST_F(TrendTest, FlowTrimsAtMaxRecordsByOneGridColumn)
{
    int maxEvents = 0;
    trend->OnMaxRecords = [&](TAbTrend *) { ++maxEvents; };
    // Flow uses the default MaxRecords of 2000. AddRecord beyond it does not trim; the next tick
    // does.
    trend->SetFlow(true);
    for (int i = 0; i < 2001; ++i)
        trend->AddRecord();
    const TDateTime sixtyFirst = trend->Records()[60].Time;
    EXPECT_EQ(0, maxEvents);
    timer.Step(7); // the next tick
    EXPECT_EQ(1, maxEvents);
    // One grid column of 60 records is dropped: 2001 + 1 − 60 = 1942, and the old record 60
    // becomes the first.
    EXPECT_EQ(1942, trend->Records().Count());
    EXPECT_EQ(sixtyFirst, trend->Records()[0].Time);
    // The view restarts at 0 and follows the newest record again in whole grid columns
    // (a hidden trend has no plot columns).
    EXPECT_EQ(1980, trend->ViewStart());

    // Without Flow the list grows past any limit.
    trend->SetFlow(false);
    for (int i = 0; i < 100; ++i)
        trend->AddRecord();
    // 1942 + 100, with no further OnMaxRecords.
    EXPECT_EQ(2042, trend->Records().Count());
    EXPECT_EQ(1, maxEvents);
}

TEST_F(TrendTest, DeleteOldestIgnoresRequestsBeyondTheList)
{
    Tick(3);
    // Deleting as many as the list holds is ignored; deleting 2 of 3 leaves one.
    trend->DeleteOldest(3);
    EXPECT_EQ(3, trend->Records().Count());
    trend->DeleteOldest(2);
    EXPECT_EQ(1, trend->Records().Count());
}

TEST_F(TrendTest, HiddenTrendKeepsRecording)
{
    ASSERT_TRUE(trend->isHidden());
    Tick(5);
    // The fixture's trend is hidden, so ticks record but no plot image is drawn.
    EXPECT_EQ(5, trend->Records().Count());
    EXPECT_TRUE(trend->PlotImage().isNull());
}

} // namespace

namespace {

// A wider range, then narrower ones: every record reads the value it was taken with (to a digit
// of the coarsest range it passed through, 0.1), separators stay separators and other channels
// keep their words.
TEST_F(TrendTest, RangeChangeKeepsTheRecordedValues)
{
    // Channel 2 stays at 25.0 throughout, so its word must remain 500 through every rescale of
    // channel 1.
    const double values[] = {5.0, 9.99, 0.0, 2.5};
    for (const double value : values) {
        trend->Channel1().SetValue(value);
        trend->Channel2().SetValue(25.0);
        Tick();
    }
    trend->InsertSeparator(2);
    ASSERT_GT(trend->Records().Count(), 4);
    const struct
    {
        double From, To;
    } ranges[] = {{0, 100}, {-20, 20}, {0, 10}};
    TChSettings &channel = trend->Channel1();
    for (const auto &range : ranges) {
        SCOPED_TRACE(range.To);
        const double oldFrom = channel.ValueFrom();
        // The old origin and digit size let KeepValuesAcrossRangeChange recompute channel 1's
        // words for the new range.
        const double oldValuePerDigit = channel.ValuePerDigit();
        // A copy of the records, to check that separators come through unchanged.
        const TTrendRecords before = trend->Records();
        channel.SetValueTo(range.To);
        channel.SetValueFrom(range.From);
        channel.SetValueTo(range.To);
        trend->KeepValuesAcrossRangeChange(1, oldFrom, oldValuePerDigit);
        int taken = 0;
        for (int i = 0; i < trend->Records().Count(); ++i) {
            const TTrendRecord &record = trend->Records()[i];
            if (IsSeparator(record)) {
                EXPECT_EQ(record.Word[0], before[i].Word[0]) << i;
                continue;
            }
            ASSERT_LT(taken, 4);
            EXPECT_NEAR(channel.ValueOfRelDigit(record.Word[0]), values[taken++], 0.1001) << i;
            EXPECT_EQ(record.Word[1], 500);
        }
        EXPECT_EQ(taken, 4);
    }
}

} // namespace
