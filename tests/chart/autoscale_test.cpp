// The range arithmetic of a chart that fits its data, the view gestures, and the two together.
#include "chart/autoscale.h"
#include "chart/chart_autoscale.h"
#include "chart/series_source.h"
#include "chart_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Quiet NaN used both as a missing data bound and as a missing sample value.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Compares both bounds of a span to within 1e-9 and tags each failure with its row's text, so the
// failing table row is named in the output.
void ExpectSpan(ValueSpan got, double low, double high, const char *row)
{
    EXPECT_NEAR(got.Low, low, 1e-9) << row;
    EXPECT_NEAR(got.High, high, 1e-9) << row;
}

// Grows at once, shrinks only after the data stayed well inside for the delay; each row is one
// tick of the same range.
TEST(Autoscale, RangeGrowsAtOnceAndShrinksLate)
{
    struct Tick
    {
        const char *Row;
        int Ms;
        double DataLow, DataHigh; // low > high: nothing visible
        double Low, High;
    };
    // Rows run in order on one ShrinkLateRange, so each row depends on the state the rows above it
    // leave. Fitted spans add 5 % of the data's span on each side: 20..30 gives 19.5..30.5, and
    // 20..35 gives 19.25..35.75. The shrink at 2300 comes exactly 2000 ms after the first small
    // row at 300, while 2299 still waits. The large block at 3000 restarts the wait, so the next
    // shrink needs 3100 + 2000 = 5100, and 4700 is too early.
    const Tick ticks[] = {
            {"first data is fitted exactly", 0, 20, 30, 19.5, 30.5},
            {"data beyond grows at once", 100, 20, 35, 19.25, 35.75},
            {"data a little smaller keeps the range", 200, 20, 30, 19.25, 35.75},
            {"much smaller data: the wait begins", 300, 24, 26, 19.25, 35.75},
            {"still waiting", 2299, 24, 26, 19.25, 35.75},
            {"smaller for the whole delay: shrinks", 2300, 24, 26, 23.9, 26.1},
            {"grows again from the shrunk range", 2400, 24, 40, 23.2, 40.8},
            {"nothing visible keeps the range", 2500, 1, 0, 23.2, 40.8},
            {"small again: the wait begins", 2600, 30, 31, 23.2, 40.8},
            {"a large block in between restarts the wait", 3000, 24, 40, 23.2, 40.8},
            {"small again", 3100, 30, 31, 23.2, 40.8},
            {"not yet the delay since the restart", 4700, 30, 31, 23.2, 40.8},
            {"the delay since the restart", 5100, 30, 31, 29.95, 31.05},
    };
    ShrinkLateRange range(2000ms);
    const ShrinkLateRange::Clock::time_point start {};
    for (const Tick &tick : ticks) {
        const auto fitted = range.Fit({tick.DataLow, tick.DataHigh}, start + tick.Ms * 1ms);
        // Every row yields a span, including the one with low > high, which keeps the earlier
        // range.
        ASSERT_TRUE(fitted) << tick.Row;
        ExpectSpan(*fitted, tick.Low, tick.High, tick.Row);
    }
    // After Reset there is no earlier range to fall back on, so empty, NaN and infinite data give
    // no span at all.
    range.Reset();
    EXPECT_FALSE(range.Fit({1, 0}, start));
    EXPECT_FALSE(range.Fit({kNone, kNone}, start));
    EXPECT_FALSE(range.Fit({0, std::numeric_limits<double>::infinity()}, start));
}

TEST(Autoscale, RangeArithmetic)
{
    // Each row holds one call's result and the span it must give. WithHeadroom adds 5 % of the
    // span on each side, so 20..3000 gains 149 per side. A single value gets a tenth of its
    // magnitude (21.5 ± 2.15, -50 ± 5), and zero gets ±1. ZoomAround scales each distance from the
    // point by the factor: around 200 by 1.25, 0..1000 becomes 200 − 250 .. 200 + 1000. In log
    // mode the distances are in decades, so 1..10000 around 100 by 0.5 gives 10..1000.
    const struct
    {
        const char *Row;
        ValueSpan Got;
        double Low, High;
    } rows[] = {
            {"headroom: 5 % of the span on each side", WithHeadroom({20, 3000}), -129, 3149},
            {"headroom of a single value: its tenth", WithHeadroom({21.5, 21.5}), 19.35, 23.65},
            {"headroom of a single negative value", WithHeadroom({-50, -50}), -55, -45},
            {"headroom of zero", WithHeadroom({0, 0}), -1, 1},
            {"zoom in around the middle", ZoomAround({0, 1000}, 500, 0.8, false), 100, 900},
            {"zoom out around a point", ZoomAround({0, 1000}, 200, 1.25, false), -50, 1200},
            {"zoom keeps the point on the edge", ZoomAround({0, 10}, 0, 0.5, false), 0, 5},
            {"logarithmic zoom", ZoomAround({1, 10000}, 100, 0.5, true), 10, 1000},
            {"logarithmic zoom ignores values <= 0", ZoomAround({-1, 10}, 5, 0.5, true), -1, 10},
            {"follow: all samples, at least the minimum width", FollowX(0, 300, 1000, {}), 0, 1000},
            {"follow: all samples beyond the minimum width", FollowX(0, 250000, 1000, {}), 0,
             250000},
            {"follow: a ring's first held sample", FollowX(65536, 200000, 1000, {}), 65536, 200000},
            {"follow the newest window", FollowX(0, 250000, 1000, 5000.0), 245000, 250000},
            {"newest window before it fills", FollowX(0, 300, 1000, 5000.0), 0, 5000},
            {"nice span for ten steps", NiceSpan({19.5, 30.5}, 10), 18, 38},
            {"nice span of a small range", NiceSpan({0.125, 0.31}, 10), 0.12, 0.32},
            {"nice span across zero", NiceSpan({-129, 3149}, 10), -500, 4500},
    };
    // FollowX spans the first held sample to the end, at least the minimum width of 1000. With a
    // 5000 window it shows the last 5000 samples, or 0..5000 while fewer exist. NiceSpan gives ten
    // round steps from a floored low: 19.5..30.5 takes steps of 2 from 18, and -129..3149 takes
    // steps of 500 from -500.
    for (const auto &row : rows)
        ExpectSpan(row.Got, row.Low, row.High, row.Row);
}

// Samples in plain vectors: series k on layer Layers[k].
class VectorSource : public TSeriesSource
{
public:
    // One vector per series, indexed from sample 0; the source's length is taken from series 0
    // alone.
    std::vector<std::vector<float>> Values;
    // Layer of each series, read by Series(index); it needs an entry for every series.
    std::vector<int> Layers;

    int SeriesCount() const override { return int(Values.size()); }
    TSeries Series(int index) const override { return {Layers[std::size_t(index)], clBlue}; }
    std::int64_t FirstSample() const override { return 0; }
    std::int64_t EndSample() const override
    {
        return Values.empty() ? 0 : std::int64_t(Values[0].size());
    }
    void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const override
    {
        std::copy_n(Values[std::size_t(index)].begin() + from, count, out);
    }
    // Scans samples from..to-1 and skips NaN, for which v == v is false. When no sample counts,
    // low stays +infinity and high -infinity.
    void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                  float &high) const override
    {
        low = std::numeric_limits<float>::infinity();
        high = -low;
        for (std::int64_t k = from; k < to; ++k) {
            const float v = Values[std::size_t(index)][std::size_t(k)];
            if (v == v) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    }
    // No breaks, so a run continues to the requested end.
    std::int64_t NextBreak(std::int64_t, std::int64_t to) const override { return to; }
    std::uint64_t Changes() const override { return 0; }
};

TEST(Autoscale, SeriesExtremesOfTheLayersOverTheVisibleSamples)
{
    VectorSource source;
    // Layer 1 ends in NaN, layer 2 has its low -5 only at sample 0, and layer 3 has its high 70 at
    // sample 3, so the x span decides which extremes count.
    source.Values = {{1, 2, 3, 4, kNone}, {-5, 50, 0, 0, 0}, {7, 7, 7, 70, 7}};
    source.Layers = {1, 2, 3};
    const int one[] = {1};
    const int oneAndThree[] = {1, 3};
    const int two[] = {2};
    ExpectSpan(SeriesExtremes(source, one, {0, 10}), 1, 4, "all of layer 1, NaN skipped");
    ExpectSpan(SeriesExtremes(source, oneAndThree, {0, 10}), 1, 70, "layers 1 and 3");
    // x -0.5..2.5 covers samples 0 to 2, giving 1..3 from layer 1 and 7 from layer 3, together
    // 1..7.
    ExpectSpan(SeriesExtremes(source, oneAndThree, {-0.5, 2.5}), 1, 7, "samples 0 to 2");
    // No whole sample lies between 1.2 and 1.8, so the result is the inverted pair 1..0.
    ExpectSpan(SeriesExtremes(source, two, {1.2, 1.8}), 1, 0, "no sample in between: empty");
    // An x bound past the samples is cut at the end, where layer 2's samples 2 to 4 are all 0.
    ExpectSpan(SeriesExtremes(source, two, {2, 1e300}), 0, 0, "x far beyond the end");
    EXPECT_TRUE(SeriesExtremes(source, {}, {0, 10}).Empty());
    EXPECT_TRUE(SeriesExtremes(source, one, {20, 30}).Empty());
}

struct Range
{
    double Low, High;
};

Range XOf(const TRChart &chart, int layer = 1)
{
    return {chart.ScaleX(layer).RangeLow(), chart.ScaleX(layer).RangeHigh()};
}

Range YOf(const TRChart &chart, int layer = 1)
{
    return {chart.ScaleY(layer).RangeLow(), chart.ScaleY(layer).RangeHigh()};
}

// Sends one wheel step straight to the widget; angle is the vertical angle delta, with 120 one
// notch up and -120 one notch down.
void Wheel(QWidget &widget, QPoint pos, int angle, Qt::KeyboardModifiers keys)
{
    QWheelEvent event(QPointF(pos), widget.mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

void Mouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons held, Qt::KeyboardModifiers keys)
{
    QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)), button, held, keys);
    QApplication::sendEvent(&widget, &event);
}

// Press, a move still at the start point, a move to the end and a release, all with the same
// modifiers.
void Drag(QWidget &widget, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers keys)
{
    Mouse(widget, QEvent::MouseButtonPress, from, button, button, keys);
    Mouse(widget, QEvent::MouseMove, from, Qt::NoButton, button, keys);
    Mouse(widget, QEvent::MouseMove, to, Qt::NoButton, button, keys);
    Mouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton, keys);
}

// On a plot 600 pixels wide (x 80 .. 680) and 308 high (y 30 .. 338), ranges 0..1000 x 0..10.
TEST(Autoscale, ViewGesturesZoomAndPanWhateverTheMouseAction)
{
    enum class Gesture { WheelUp, WheelDown, CtrlWheelUp, MiddleDrag, ShiftLeftDrag, LeftDrag };
    struct Row
    {
        const char *Name;
        TMouseActMode Action;
        Gesture Do;
        QPoint At;
        Range X, Y;
        int Changes; // OnUserRangeChange calls
        bool ChangedX, ChangedY;
    };
    // Each pixel is 1000/600 in x. The wheel at pixel 380 points at x 500, so 0.8 gives 100..900;
    // at 140 it points at x 100, so 1.25 gives -25..1225. Ctrl+wheel at y 184 points at y 5 and
    // gives 1..9. A 60-pixel drag moves x by 100, to -100..900, and reports both axes changed.
    const Row rows[] = {
            {"wheel up zooms X in around the pointer",
             TMouseActMode::maNone,
             Gesture::WheelUp,
             {380, 184},
             {100, 900},
             {0, 10},
             1,
             true,
             false},
            {"wheel down zooms out around the pointer",
             TMouseActMode::maPan,
             Gesture::WheelDown,
             {140, 184},
             {-25, 1225},
             {0, 10},
             1,
             true,
             false},
            {"Ctrl+wheel zooms Y around the pointer",
             TMouseActMode::maNone,
             Gesture::CtrlWheelUp,
             {380, 184},
             {0, 1000},
             {1, 9},
             1,
             false,
             true},
            {"wheel outside the plot does nothing",
             TMouseActMode::maNone,
             Gesture::WheelUp,
             {40, 184},
             {0, 1000},
             {0, 10},
             0,
             false,
             false},
            {"a middle drag pans during a run",
             TMouseActMode::maNone,
             Gesture::MiddleDrag,
             {360, 184},
             {-100, 900},
             {0, 10},
             1,
             true,
             true},
            {"Shift+left pans in Zoom mode",
             TMouseActMode::maZoomDrag,
             Gesture::ShiftLeftDrag,
             {360, 184},
             {-100, 900},
             {0, 10},
             1,
             true,
             true},
            {"a plain left drag zooms in Zoom mode as before",
             TMouseActMode::maZoomDrag,
             Gesture::LeftDrag,
             {360, 184},
             {42.80, 957.20},
             {0, 10},
             1,
             true,
             true},
            {"a plain left drag does nothing while the mouse is off",
             TMouseActMode::maNone,
             Gesture::LeftDrag,
             {360, 184},
             {0, 1000},
             {0, 10},
             0,
             false,
             false},
    };
    // A new chart for each row, so no zoom carries over between rows.
    for (const Row &row : rows) {
        auto chart = MakeChart(701, 384);
        chart->SetViewGestures(true);
        chart->SetMouseAction(row.Action);
        int changes = 0;
        bool changedX = false, changedY = false;
        // Counts calls and keeps only the flags of the last one.
        chart->OnUserRangeChange = [&](TCustomRChart *, bool x, bool y) {
            ++changes;
            changedX = x;
            changedY = y;
        };
        // Every drag row ends 60 pixels to the right of this start point.
        const QPoint start {300, 184};
        switch (row.Do) {
        case Gesture::WheelUp:
            Wheel(*chart, row.At, 120, Qt::NoModifier);
            break;
        case Gesture::WheelDown:
            Wheel(*chart, row.At, -120, Qt::NoModifier);
            break;
        case Gesture::CtrlWheelUp:
            Wheel(*chart, row.At, 120, Qt::ControlModifier);
            break;
        case Gesture::MiddleDrag:
            Drag(*chart, start, row.At, Qt::MiddleButton, Qt::NoModifier);
            break;
        case Gesture::ShiftLeftDrag:
            Drag(*chart, start, row.At, Qt::LeftButton, Qt::ShiftModifier);
            break;
        case Gesture::LeftDrag:
            Drag(*chart, start, row.At, Qt::LeftButton, Qt::NoModifier);
            break;
        }
        EXPECT_NEAR(XOf(*chart).Low, row.X.Low, 0.01) << row.Name;
        EXPECT_NEAR(XOf(*chart).High, row.X.High, 0.01) << row.Name;
        EXPECT_NEAR(YOf(*chart).Low, row.Y.Low, 0.05) << row.Name;
        EXPECT_NEAR(YOf(*chart).High, row.Y.High, 0.05) << row.Name;
        EXPECT_EQ(changes, row.Changes) << row.Name;
        EXPECT_EQ(changedX, row.ChangedX) << row.Name;
        EXPECT_EQ(changedY, row.ChangedY) << row.Name;
    }
}

TEST(Autoscale, GesturesAreOffUnlessAskedFor)
{
    // Zoom mode alone does not enable the wheel or middle-drag gestures, so X stays 0..1000.
    auto chart = MakeChart(701, 384);
    chart->SetMouseAction(TMouseActMode::maZoomDrag);
    Wheel(*chart, {380, 184}, 120, Qt::NoModifier);
    Drag(*chart, {300, 184}, {360, 184}, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(XOf(*chart).Low, 0);
    EXPECT_DOUBLE_EQ(XOf(*chart).High, 1000);
}

// Channel 1 on layer 1, channel 2 on its own layer 2: 20 .. 3000 and -1 .. 1.
TEST(Autoscale, ChartFollowsUntilThePersonZoomsAndResumesInTheirWidth)
{
    auto chart = MakeChart(701, 384);
    VectorSource source;
    source.Layers = {1, 2};
    source.Values.resize(2);
    // Channel 1 counts up from 20 and wraps every 2981 samples, spanning 20..3000 once that many
    // exist; channel 2 alternates -1 and 1.
    const auto add = [&](int count) {
        for (int k = 0; k < count; ++k) {
            const auto n = source.Values[0].size();
            source.Values[0].push_back(20.0f + float(n % 2981));
            source.Values[1].push_back(n % 2 ? 1.0f : -1.0f);
        }
    };
    chart->SetSeriesSource(&source);
    // Layers 1 and 3 are grouped, and layer 2 stands alone; layer 3 has no series.
    ChartAutoscale autoscale(*chart, {{1, 3}, {2}});
    autoscale.SetEnabled(true);
    int followingChanges = 0;
    autoscale.OnFollowingChanged = [&] { ++followingChanges; };
    const ChartAutoscale::Clock::time_point now {};

    add(500);
    autoscale.Tick(now);
    // 500 samples are narrower than the minimum width, so X is 0..1000. Y fits 20..519 plus 5 % of
    // 499 per side, and layer 2 fits -1..1 plus 0.1 per side.
    EXPECT_DOUBLE_EQ(XOf(*chart).Low, 0);
    EXPECT_DOUBLE_EQ(XOf(*chart).High, 1000); // the minimum width
    EXPECT_NEAR(YOf(*chart).Low, 20 - 499 * 0.05, 1e-3);
    EXPECT_NEAR(YOf(*chart).High, 519 + 499 * 0.05, 1e-3);
    EXPECT_NEAR(YOf(*chart, 2).Low, -1.1, 1e-6);
    EXPECT_NEAR(YOf(*chart, 2).High, 1.1, 1e-6);
    EXPECT_DOUBLE_EQ(XOf(*chart, 3).High, 1000); // a layer without samples follows too

    add(4500);
    autoscale.Tick(now);
    EXPECT_DOUBLE_EQ(XOf(*chart).High, 5000);
    EXPECT_NEAR(YOf(*chart).High, 3000 + 2980 * 0.05, 0.01);

    chart->SetViewGestures(true);
    chart->SetMouseAffectsLayer(2, true);
    // User gestures are passed on to the autoscale, which stops following when they happen.
    chart->OnUserRangeChange
            = [&](TCustomRChart *, bool x, bool y) { autoscale.UserChanged(x, y); };
    Wheel(*chart, {380, 184}, 120, Qt::NoModifier); // 80 % of 5000 wide
    // The wheel at the plot's middle pixel narrows 0..5000 to 500..4500 and fires
    // OnFollowingChanged once.
    EXPECT_FALSE(autoscale.Following());
    EXPECT_EQ(followingChanges, 1);
    const Range zoomed = XOf(*chart);
    add(1000);
    autoscale.Tick(now);
    EXPECT_DOUBLE_EQ(XOf(*chart).Low, zoomed.Low); // stays where the person put it
    EXPECT_DOUBLE_EQ(XOf(*chart).High, zoomed.High);

    autoscale.Resume();
    autoscale.Tick(now);
    EXPECT_TRUE(autoscale.Following());
    // Resume keeps the zoomed width of 4000 and moves it to the newest samples, 2000..6000, on
    // layer 2 as well.
    EXPECT_NEAR(XOf(*chart).High, 6000, 1e-6); // the newest samples in the width zoomed to
    EXPECT_NEAR(XOf(*chart).Low, 2000, 1e-6);
    EXPECT_NEAR(XOf(*chart, 2).Low, 2000, 1e-6);

    autoscale.FitAll();
    EXPECT_DOUBLE_EQ(XOf(*chart).Low, 0);
    EXPECT_DOUBLE_EQ(XOf(*chart).High, 6000);

    // Once disabled, Tick leaves X alone even though 1000 more samples arrive.
    autoscale.SetEnabled(false);
    add(1000);
    autoscale.Tick(now);
    EXPECT_DOUBLE_EQ(XOf(*chart).High, 6000);
    // The chart holds the source by pointer, and source, declared later, is destroyed first, so
    // the chart is detached here.
    chart->SetSeriesSource(nullptr);
}

} // namespace
