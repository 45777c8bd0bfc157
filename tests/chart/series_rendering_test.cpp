#include "chart/pixel_lines.h"
#include "chart/series_source.h"
#include "chart_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Samples in plain vectors, extremes found by looking at every one.
class VectorSource : public TSeriesSource
{
public:
    std::vector<std::vector<float>> Values; // per series
    std::vector<std::int64_t> Breaks;
    std::vector<TColor> Colors {clBlue, clRed};
    std::int64_t First = 0;

    int SeriesCount() const override { return int(Values.size()); }
    TSeries Series(int index) const override { return {index + 1, Colors[std::size_t(index)]}; }
    std::int64_t FirstSample() const override { return First; }
    std::int64_t EndSample() const override
    {
        return First + std::int64_t(Values.empty() ? 0 : Values[0].size());
    }
    void ReadValues(int index, std::int64_t from, std::int64_t count, float *out) const override
    {
        const auto &v = Values[std::size_t(index)];
        std::copy_n(v.begin() + (from - First), count, out);
    }
    void Extremes(int index, std::int64_t from, std::int64_t to, float &low,
                  float &high) const override
    {
        const auto &v = Values[std::size_t(index)];
        low = *std::min_element(v.begin() + (from - First), v.begin() + (to - First));
        high = *std::max_element(v.begin() + (from - First), v.begin() + (to - First));
    }
    std::int64_t NextBreak(std::int64_t from, std::int64_t to) const override
    {
        const auto at = std::lower_bound(Breaks.begin(), Breaks.end(), from);
        return at == Breaks.end() ? to : std::min(*at, to);
    }
    std::uint64_t Changes() const override { return 0; }
};

std::vector<float> RandomWalk(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0f, 0.3f);
    std::vector<float> values(count);
    float v = 5.0f;
    for (float &value : values) {
        v = std::clamp(v + step(random), -1.0f, 11.0f); // a little beyond the plot at times
        value = v;
    }
    return values;
}

// The data area drawn from the source, nothing else on the chart.
QImage DrawnSource(TRChart &chart, const VectorSource &source)
{
    chart.SetSeriesSource(&source);
    chart.Redraw();
    QImage image = chart.DataImage();
    chart.SetSeriesSource(nullptr);
    return image;
}

// Per pixel column, from every sample: the column's first, last, smallest and largest value;
// then the strokes and the lines between neighbouring columns, as the reduction must draw them.
QImage BruteForceColumns(TRChart &chart, const VectorSource &source, int series)
{
    chart.Redraw();
    QImage image = chart.DataImage(); // background and frame only
    PixelLines pixels(image);
    const QRgb colour = Rgb(source.Colors[std::size_t(series)]);
    const int layer = series + 1;
    const auto at = [&](std::int64_t n, float v) {
        return chart.UserToPixel(layer, double(n), double(v))
                - QPoint(chart.MarginLeft(), chart.MarginTop());
    };
    const std::vector<float> &values = source.Values[std::size_t(series)];
    struct Column
    {
        std::int64_t first = -1, last = -1;
        float low = 0, high = 0;
    };
    std::vector<Column> columns(std::size_t(image.width()));
    std::int64_t before = -1;
    std::int64_t after = -1;
    for (std::int64_t n = source.First; n < source.EndSample(); ++n) {
        const float v = values[std::size_t(n - source.First)];
        const int x = at(n, v).x();
        if (x < 0) {
            before = n;
            continue;
        }
        if (x >= image.width()) {
            if (after < 0)
                after = n;
            continue;
        }
        Column &c = columns[std::size_t(x)];
        if (c.first < 0) {
            c.first = n;
            c.low = c.high = v;
        }
        c.last = n;
        c.low = std::min(c.low, v);
        c.high = std::max(c.high, v);
    }
    const auto value = [&](std::int64_t n) { return values[std::size_t(n - source.First)]; };
    const auto joined = [&](std::int64_t n) {
        return !std::binary_search(source.Breaks.begin(), source.Breaks.end(), n);
    };
    std::int64_t previous = before;
    for (int x = 0; x < image.width(); ++x) {
        const Column &c = columns[std::size_t(x)];
        if (c.first < 0)
            continue;
        if (previous >= 0 && joined(c.first))
            pixels.Line(at(previous, value(previous)), at(c.first, value(c.first)), colour);
        pixels.Column(x, at(c.first, c.low).y(), at(c.first, c.high).y(), colour);
        previous = c.last;
    }
    if (previous >= 0 && after >= 0 && joined(after))
        pixels.Line(at(previous, value(previous)), at(after, value(after)), colour);
    return image;
}

// Inside the plot frame, which is drawn over the samples.
int DifferentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 1; y < a.height() - 1; ++y)
        for (int x = 1; x < a.width() - 1; ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Where a column holds less than two samples, the source is drawn as the line items of a
// one-channel run draw it, pixel for pixel, also across a break and zoomed in.
TEST(SeriesRendering, CloseInTheSamplesAreDrawnAsLineItemsDrawThem)
{
    VectorSource source;
    source.Values = {RandomWalk(1000, 7)};
    source.Breaks = {400};
    const struct
    {
        const char *name;
        double low, high;
    } views[] = {
            {"whole run", 0, 1000}, {"zoomed in", 380.5, 450}, {"panned past the end", 900, 1900}};
    for (const auto &view : views) {
        auto items = MakeChart();
        auto drawn = MakeChart();
        for (TRChart *chart : {items.get(), drawn.get()})
            chart->SetRange(1, view.low, 0, view.high, 10);
        items->SetDataColor(clBlue);
        for (int n = 0; n < 1000; ++n) {
            const double v = source.Values[0][std::size_t(n)];
            n == 0 || n == 400 ? items->AddMoveTo(n, v) : items->AddLineTo(n, v);
        }
        items->Redraw();
        EXPECT_EQ(DifferentPixels(DrawnSource(*drawn, source), items->DataImage()), 0) << view.name;
    }
}

// Far out, every column is one stroke from its smallest to its largest sample, joined to its
// neighbours by its first and last: the same pixels as from looking at every sample.
TEST(SeriesRendering, FarOutEachColumnShowsItsExtremesAndJoins)
{
    const struct
    {
        const char *name;
        std::size_t samples;
        std::int64_t first;
        double low, high;
        std::vector<std::int64_t> breaks;
    } cases[] = {
            {"two samples a column", 1300, 0, 0, 1300, {}},
            {"many a column", 200000, 0, 0, 200000, {}},
            {"view inside the samples", 200000, 0, 12345.5, 98765.25, {50000}},
            {"samples end inside the view", 50000, 0, 0, 80000, {}},
            {"samples begin inside the view (a ring)", 50000, 65536, 0, 200000, {70000}},
            {"odd scale", 777777, 0, -1000.3, 777000.7, {1, 2, 3, 400000}},
    };
    for (const auto &c : cases) {
        VectorSource source;
        source.Values = {RandomWalk(c.samples, 11)};
        source.First = c.first;
        source.Breaks = c.breaks;
        auto chart = MakeChart();
        chart->SetRange(1, c.low, 0, c.high, 10);
        const QImage drawn = DrawnSource(*chart, source);
        EXPECT_EQ(DifferentPixels(drawn, BruteForceColumns(*chart, source, 0)), 0) << c.name;
    }
}

// A hidden layer hides its series; the black-and-white export draws it black through the
// layer's pattern.
TEST(SeriesRendering, FollowsLayerVisibilityAndTheBlackWhiteExport)
{
    VectorSource source;
    source.Values = {std::vector<float>(5000, 5.0f), std::vector<float>(5000, 2.0f)};
    auto chart = MakeChart();
    chart->SetRange(1, 0, 0, 5000, 10);
    chart->SetRange(2, 0, 0, 5000, 10);
    chart->SetSeriesSource(&source);
    chart->Redraw();
    EXPECT_GT(CountPixels(chart->DataImage(), Rgb(clRed), 0, 0, 608, 309), 500);
    chart->SetLayerVisible(2, false);
    chart->Redraw();
    EXPECT_EQ(CountPixels(chart->DataImage(), Rgb(clRed), 0, 0, 608, 309), 0);
    EXPECT_GT(CountPixels(chart->DataImage(), Rgb(clBlue), 0, 0, 608, 309), 500);

    chart->SetBlackWhitePattern(1, 0x00FF);
    chart->CopyToClipboard(true);
    const QImage exported = QGuiApplication::clipboard()->image();
    const int black = CountPixels(exported, Rgb(clBlack), 81, 31, 80 + 607, 30 + 308);
    EXPECT_GT(black, 250);
    EXPECT_LT(black, 400); // half of the line's 606 pixels
    chart->SetSeriesSource(nullptr);
}

// The update timer's repaint shows new samples of the source, and what a full repaint shows.
TEST(SeriesRendering, UpdateChartShowsAppendedSamples)
{
    VectorSource source;
    source.Values = {RandomWalk(3000, 3)};
    auto live = MakeChart();
    live->SetRange(1, 0, 0, 10000, 10);
    live->SetSeriesSource(&source);
    live->SuppressPaint(true);
    live->SuppressPaint(false);
    source.Values[0] = RandomWalk(9000, 3);
    live->UpdateChart();
    auto fresh = MakeChart();
    fresh->SetRange(1, 0, 0, 10000, 10);
    EXPECT_EQ(DifferentPixels(live->DataImage(), DrawnSource(*fresh, source)), 0);
    live->SetSeriesSource(nullptr);
}

} // namespace
