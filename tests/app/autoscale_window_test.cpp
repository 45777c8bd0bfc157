// The displays' Auto and Follow and the chart's view gestures, driven through the real window
// over a pseudo-terminal and checked in the chart's pixels.
#include "instruments/trend.h"
#include "instruments/vmeter.h"
#include "main_window_fixture.h"
#include "widget_pixels.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

class AutoscaleWindowTest : public MainWindowTest
{
protected:
    // A ramp from 20 to 3000 and back, as an ADC count or a temperature in tenths would be.
    static std::string Ramp(int count, int from = 0)
    {
        std::string text;
        for (int i = from; i < from + count; ++i)
            text += std::to_string(20 + (i * 37) % 2981) + "\r\n";
        return text;
    }

    void StartFast(const QString &maxSamples = QStringLiteral("1000"))
    {
        ShowFastDisplay();
        ui().ComboBoxUpdateRate->setCurrentText(QStringLiteral("50"));
        ui().ComboBoxMaxSamples->setCurrentText(maxSamples);
        QObject::connect(&form->Timer1(), &QTimer::timeout, form.get(), [this] { ++m_ticks; });
        Click(ui().StartButton);
        ASSERT_TRUE(ui().StopButton->isEnabled());
    }

    // Until the update timer has painted the samples held now with the ranges fitted to them.
    bool WaitForPaintOf(std::int64_t samples)
    {
        if (!WaitForSamples(samples))
            return false;
        const std::uint64_t ticks = m_ticks;
        return ProcessEventsUntil([&] { return m_ticks >= ticks + 2; });
    }

    QRect Plot()
    {
        // Both edges belong to the plot.
        return {chart().MarginLeft(), chart().MarginTop(), chart().PlotWidth() + 1,
                chart().PlotHeight() + 1};
    }

    PixelSpan Curve() { return FindPixels(Grab(chart()), Plot(), Exactly(QColor(0, 0, 255))); }

    void Wheel(QPoint at, int angle, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(at), chart().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart(), &event);
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), chart().mapToGlobal(QPointF(at)), button, held, keys);
        QApplication::sendEvent(&chart(), &event);
    }

    void DoubleClick(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    double XLow() { return chart().Scale1X().RangeLow(); }
    double XHigh() { return chart().Scale1X().RangeHigh(); }

    std::uint64_t m_ticks = 0;
};

// Values of 20 .. 3000 with the design's ranges 0 .. 10: Auto (on at first start) brings them
// into the plot; without it the plot keeps today's fixed ranges and the curve is above it.
TEST_F(AutoscaleWindowTest, ValuesFarOutsideTheTypedRangeAreInsideThePlotOnlyWithAuto)
{
    for (const bool autoScale : {true, false}) {
        SCOPED_TRACE(autoScale ? "Auto" : "fixed");
        MakeForm();
        ASSERT_TRUE(ui().AutoScaleCheckBox->isChecked());
        ui().AutoScaleCheckBox->setChecked(autoScale);
        StartFast();
        Send("x\r\n" + Ramp(400));
        ASSERT_TRUE(WaitForPaintOf(400));

        const PixelSpan curve = Curve();
        if (autoScale) {
            EXPECT_GT(curve.Bounds.height(), Plot().height() * 3 / 4) << "squeezed or clipped";
            EXPECT_LE(chart().Scale1Y().RangeLow(), 20.0);
            EXPECT_GE(chart().Scale1Y().RangeHigh(), 3000.0);
            EXPECT_LT(chart().Scale1Y().RangeHigh(), 3300.0) << "more than a little headroom";
        } else {
            EXPECT_EQ(curve.Count, 0) << "a value above 10 drawn inside the plot";
            EXPECT_DOUBLE_EQ(chart().Scale1Y().RangeLow(), 0.0);
            EXPECT_DOUBLE_EQ(chart().Scale1Y().RangeHigh(), 10.0);
            EXPECT_DOUBLE_EQ(XHigh(), 1000.0);
        }
        EXPECT_DOUBLE_EQ(XLow(), 0.0);
        EXPECT_DOUBLE_EQ(XHigh(), 1000.0) << "fewer samples than Disp Xmax keep its width";
        Click(ui().StopButton);
    }
}

// Past Disp Xmax the view shows every sample so far; a zoom stops following, and Follow
// resumes with the newest samples in the zoomed width; a double-click fits all again.
TEST_F(AutoscaleWindowTest, ARunPastDispXmaxKeepsTheNewestSamplesInView)
{
    StartFast(QStringLiteral("100000"));
    Send("x\r\n" + Ramp(2500));
    ASSERT_TRUE(WaitForPaintOf(2500));
    EXPECT_DOUBLE_EQ(XLow(), 0.0);
    EXPECT_GE(XHigh(), 2500.0);
    const PixelSpan curve = Curve();
    EXPECT_GE(curve.Bounds.right(), Plot().right() - 2) << "the newest samples are not drawn";
    EXPECT_GT(curve.Bounds.height(), Plot().height() / 2);

    const QPoint middle = Plot().center();
    Wheel(middle, 120); // zoom in: 80 % of the width
    EXPECT_FALSE(ui().FollowCheckBox->isChecked());
    const double low = XLow(), high = XHigh();
    const double width = high - low;
    Send(Ramp(1000, 2500));
    ASSERT_TRUE(WaitForPaintOf(3500));
    EXPECT_DOUBLE_EQ(XLow(), low) << "the zoomed view moved by itself";
    EXPECT_DOUBLE_EQ(XHigh(), high);

    ui().FollowCheckBox->setChecked(true);
    ASSERT_TRUE(WaitForPaintOf(3500));
    EXPECT_NEAR(XHigh(), 3500.0, 1e-6);
    EXPECT_NEAR(XHigh() - XLow(), width, 1e-6);

    DoubleClick(middle);
    EXPECT_TRUE(ui().FollowCheckBox->isChecked());
    EXPECT_DOUBLE_EQ(XLow(), 0.0);
    EXPECT_NEAR(XHigh(), 3500.0, 1e-6);
}

// The gestures on the fast display's chart during a run, each from a freshly fitted view.
TEST_F(AutoscaleWindowTest, MouseGesturesOnTheChart)
{
    enum class Gesture { Wheel, CtrlWheel, MiddleDrag, ShiftLeftDrag, DoubleClick };
    const struct
    {
        const char *Name;
        Gesture Do;
        bool XMoves, YMoves, Following;
    } rows[] = {
            {"wheel zooms X and stops following", Gesture::Wheel, true, false, false},
            {"Ctrl+wheel zooms Y", Gesture::CtrlWheel, false, true, false},
            {"a middle drag pans", Gesture::MiddleDrag, true, true, false},
            {"Shift+left drag pans", Gesture::ShiftLeftDrag, true, true, false},
            {"a double-click fits all and follows", Gesture::DoubleClick, false, false, true},
    };
    StartFast(QStringLiteral("100000"));
    Send("x\r\n" + Ramp(3000));
    ASSERT_TRUE(WaitForPaintOf(3000));
    const QPoint at = Plot().center();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        DoubleClick(at);
        const double x0 = XLow(), x1 = XHigh();
        const double y0 = chart().Scale1Y().RangeLow(), y1 = chart().Scale1Y().RangeHigh();
        switch (row.Do) {
        case Gesture::Wheel:
            Wheel(at, 240);
            break;
        case Gesture::CtrlWheel:
            Wheel(at, 120, Qt::ControlModifier);
            break;
        case Gesture::MiddleDrag:
        case Gesture::ShiftLeftDrag: {
            const bool middle = row.Do == Gesture::MiddleDrag;
            const Qt::MouseButton button = middle ? Qt::MiddleButton : Qt::LeftButton;
            const Qt::KeyboardModifiers keys = middle ? Qt::NoModifier : Qt::ShiftModifier;
            Mouse(QEvent::MouseButtonPress, at, button, button, keys);
            Mouse(QEvent::MouseMove, at, Qt::NoButton, button, keys);
            Mouse(QEvent::MouseMove, at + QPoint(40, 30), Qt::NoButton, button, keys);
            Mouse(QEvent::MouseButtonRelease, at + QPoint(40, 30), button, Qt::NoButton, keys);
            break;
        }
        case Gesture::DoubleClick:
            DoubleClick(at);
            break;
        }
        EXPECT_EQ(XLow() != x0 || XHigh() != x1, row.XMoves);
        EXPECT_EQ(chart().Scale1Y().RangeLow() != y0 || chart().Scale1Y().RangeHigh() != y1,
                  row.YMoves);
        EXPECT_EQ(ui().FollowCheckBox->isChecked(), row.Following);
        if (row.Do == Gesture::Wheel) { // around the pointer: the value under it stays
            EXPECT_NEAR((XLow() + XHigh()) / 2, (x0 + x1) / 2, (x1 - x0) / 100);
        }
    }
}

// The meters and the trend's axes fit their channel's values with Auto; without it they keep
// the typed range.
TEST_F(AutoscaleWindowTest, SlowDisplayFitsMetersAndTrendWithAuto)
{
    for (const bool autoScale : {true, false}) {
        SCOPED_TRACE(autoScale ? "Auto" : "fixed");
        MakeForm();
        ui().PageControl2->setCurrentWidget(ui().TabSheetSlowDisplay);
        ui().AutoScaleSlowCheckBox->setChecked(autoScale);
        Click(ui().StartButton);
        Send("x\r\n" + Lines(20, "21.5") + Lines(20, "44"));
        ASSERT_TRUE(ProcessEventsUntil([&] { return ui().AbVMeter1->Value() == 44.0f; }));
        const TSignalSettings *ranges[]
                = {&ui().AbVMeter1->SignalSettings(), &ui().AbTrend1->Channel1()};
        for (const TSignalSettings *range : ranges) {
            if (autoScale) {
                EXPECT_LE(range->ValueFrom(), 21.5);
                EXPECT_GE(range->ValueTo(), 44.0);
                EXPECT_LE(range->ValueTo() - range->ValueFrom(), 100.0);
            } else {
                EXPECT_NEAR(range->ValueFrom(), 0.0, 1e-5);
                EXPECT_FLOAT_EQ(range->ValueTo(), 10.0f);
            }
        }
        Click(ui().StopButton);
    }
}

} // namespace
