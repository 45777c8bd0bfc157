// The views' pixel rules: an XY circle and a spectrum's narrow peak among many bins.
#include "app/views/plot_frame.h"
#include "app/views/signal_plots.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Ink passed to DrawXY on an image filled white, so any pixel equal to it afterwards was drawn by
// the plot. Its top byte is the opaque alpha that pixel() reports for Format_RGB32 images.
constexpr QRgb kInk = 0xFF0000FF;

// The three cases use the same frame. 200 points close the ring only if consecutive points are
// joined. 2^20 points fall several to a pixel. 5000 points retrace the same 60 positions, spaced
// about 2π·100 / 60 ≈ 10.5 pixels apart.
TEST(XYPlot, ACircleLightsTheRingOfPixelsAndNothingElse)
{
    // A 201 x 201 plot of -1 .. 1 in both directions: radius 100 pixels around (110, 110).
    const PlotFrame frame(QRect(10, 10, 201, 201), {-1.0, 1.0}, {-1.0, 1.0});
    struct Case
    {
        std::size_t points;
        std::size_t perTurn;
    } const cases[] = {
            {.points = 200, .perTurn = 200}, // few: joined by lines
            {.points = std::size_t(1) << 20, .perTurn = std::size_t(1) << 20}, // a pixel each
            {.points = 5000, .perTurn = 60}, // many, but repeating 10 pixels apart
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perTurn);
        const std::size_t points = c.points;
        std::vector<float> xs(points), ys(points);
        for (std::size_t k = 0; k < points; ++k) {
            // k % perTurn repeats the angles: with perTurn 60, sample 61 gets 2π/60, the same as
            // sample 1, so 5000 samples go round the same polygon about 83 times.
            const double angle = 2.0 * std::numbers::pi * double(k % c.perTurn) / double(c.perTurn);
            xs[k] = float(std::cos(angle));
            ys[k] = float(std::sin(angle));
        }
        // The image extends beyond the frame on every side, so ink drawn off the ring or outside
        // the frame would be seen.
        QImage image(230, 230, QImage::Format_RGB32);
        image.fill(Qt::white);
        DrawXY(image, frame, xs.data(), ys.data(), points, kInk);

        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kInk) {
                    ++lit;
                    // ASSERT stops at the first stray pixel, so a wrong drawing reports one
                    // position rather than thousands.
                    ASSERT_NEAR(std::hypot(x - 110, y - 110), 100.0, 1.5) << x << "," << y;
                }
        // Right, top, left and bottom of the ring: +Y is up.
        for (const QPoint p :
             {QPoint(210, 110), QPoint(110, 10), QPoint(10, 110), QPoint(110, 210)})
            EXPECT_EQ(image.pixel(p), kInk) << p.x() << "," << p.y();
        // 2π·100 is about 628 pixels, and requiring more than 560 lit rules out a ring with gaps
        // while leaving room for rounding.
        EXPECT_GT(lit, 560); // about 2 pi r pixels: no gaps
    }
}

// Every x is 5, outside 0..1, and sample 1 is NaN, so no point is in range. The whole 40 × 40
// image, including the area beyond the 10 × 10 frame, must stay white.
TEST(XYPlot, PointsOutsideTheRangesAndGapsLightNothing)
{
    const PlotFrame frame(QRect(0, 0, 10, 10), {0.0, 1.0}, {0.0, 1.0});
    std::vector<float> xs(100, 5.0f), ys(100, 0.5f);
    xs[1] = NAN;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawXY(image, frame, xs.data(), ys.data(), xs.size(), kInk);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), kInk);
}

// 524289 levels over 500 columns put about 1049 bins in each column. The single −3 level at bin
// 123457 must survive as the High of exactly one column rather than be skipped or lost in the −100
// floor.
TEST(SpectrumTrace, ANarrowPeakAmongAMillionBinsKeepsItsHeight)
{
    std::vector<float> levels(524289, -100.0f);
    levels[123457] = -3.0f;
    const PlotFrame frame(QRect(0, 0, 500, 200), {0.0, 524288.0}, {-120.0, 0.0});
    const std::vector<ColumnSpan> spans = ColumnSpans(frame, levels, 1.0);
    ASSERT_EQ(spans.size(), 500u);
    int peaks = 0;
    for (const ColumnSpan &s : spans) {
        ASSERT_LE(s.Low, s.High);
        peaks += s.High == -3.0f;
    }
    EXPECT_EQ(peaks, 1);
}

// The cases trace as follows. −57..−3 rounds out to tens, giving −60..0. −240..12 gives a High of
// 20 and a Low held to 120 below it, −100. Linear 0..2 starts at 0 and ends at 2.2. An empty
// range, with Low +∞ above High −∞, yields −120..0.
TEST(LevelRange, DecibelsInTensAtMost120DeepLinearFromZero)
{
    struct Case
    {
        double low, high;
        bool decibels;
        double from, to;
    } const cases[] = {
            {.low = -57.0, .high = -3.0, .decibels = true, .from = -60.0, .to = 0.0},
            {.low = -240.0, .high = 12.0, .decibels = true, .from = -100.0, .to = 20.0},
            {.low = 0.0, .high = 2.0, .decibels = false, .from = 0.0, .to = 2.2},
            {.low = INFINITY, .high = -INFINITY, .decibels = true, .from = -120.0, .to = 0.0},
    };
    for (const Case &c : cases) {
        const PlotRange r = LevelRange(c.low, c.high, c.decibels);
        EXPECT_DOUBLE_EQ(r.Low, c.from);
        EXPECT_NEAR(r.High, c.to, 1e-12);
    }
}

} // namespace
