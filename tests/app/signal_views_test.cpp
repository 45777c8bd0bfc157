// The signal views at the main window: the fast display's trigger during a run on a
// pseudo-terminal, and the spectrum of the run's samples.
#include "app/views/spectrum_window.h"
#include "app/views/trigger_panel.h"
#include "app/window/fast_display_trigger.h"
#include "app/window/signal_views.h"
#include "main_window_fixture.h"
#include "widget_pixels.h"

#include <cmath>
#include <numbers>

namespace {

class SignalViewsTest : public MainWindowTest
{
protected:
    void StartOneChannel()
    {
        ShowFastDisplay();
        ui().Ch1RadioButton->setChecked(true);
        ui().ComboBoxMaxSamples->setCurrentText(QStringLiteral("100000"));
        Click(ui().StartButton);
        ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    }

    // Sample n of a square wave: 0 for 50 samples, then 10 for 50.
    static std::string SquareLines(int count)
    {
        std::string text = "lost\r\n";
        for (int n = 0; n < count; ++n)
            text += (n % 100 < 50 ? "0" : "10") + std::string("\r\n");
        return text;
    }
};

TEST_F(SignalViewsTest, SingleTriggerHoldsTheSquaresFirstEdgeWhileTheRunGoesOn)
{
    StartOneChannel();
    SignalViews &views = form->Views();
    TriggerPanel &panel = views.TriggerControls();
    panel.SetSettings({.Level = 5.0f, .PreShare = 0.25, .Mode = TriggerMode::Single});
    panel.Arm();
    FastDisplayTrigger &trigger = views.Trigger();
    ASSERT_TRUE(trigger.Armed());

    Send(SquareLines(3000));
    ASSERT_TRUE(ProcessEventsUntil([&] { return trigger.Shown().has_value(); }, 10000));
    // The chart's X range is 0 .. 1000: the window is 1000 samples, a quarter before the edge.
    const TriggerCapture capture = *trigger.Shown();
    EXPECT_EQ(capture.Trigger, 50);
    EXPECT_EQ(capture.First, -200);
    EXPECT_EQ(capture.End, 800);
    EXPECT_EQ(panel.Status(), trigger.StatusText());
    EXPECT_TRUE(panel.Status().contains(QStringLiteral("50")));

    // The run goes on and the capture stays.
    Send(SquareLines(2000));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Store().Held() >= 5000; }));
    ProcessEventsUntil([] { return false; }, 300); // a few paints
    EXPECT_EQ(*trigger.Shown(), capture);
    EXPECT_EQ(chart().ScaleX(1).RangeLow(), -200.0);
    EXPECT_EQ(chart().ScaleX(1).RangeHigh(), 799.0);
    EXPECT_NE(chart().SeriesSource(), &Store());

    // The dashed marker at the trigger point, and the square's edge drawn there.
    const QImage image = Grab(chart());
    const QRect plot(chart().MarginLeft(), chart().MarginTop(),
                     chart().width() - chart().MarginLeft() - chart().MarginRight(),
                     chart().height() - chart().MarginTop() - chart().MarginBottom());
    const PixelSpan marker = FindPixels(image, plot, Exactly(QColor(0xC0, 0, 0)));
    EXPECT_GT(marker.Count, 50);
    EXPECT_GT(marker.Bounds.height(), plot.height() / 2);
    const PixelSpan data = FindPixels(image, plot, Exactly(QColor(0, 0, 255)));
    EXPECT_GT(data.Count, 100);

    panel.Off();
    EXPECT_FALSE(trigger.Armed());
    EXPECT_EQ(chart().SeriesSource(), &Store());
    EXPECT_EQ(chart().CrossHair(4).Mode(), TCrossHMode::chOff);
    EXPECT_EQ(chart().ScaleX(1).RangeLow(), 0.0);
}

// The samples that arrived after the last paint of a run hold the edge: Stop shows it.
TEST_F(SignalViewsTest, ARunThatEndsBeforeItsNextPaintShowsItsCapture)
{
    StartOneChannel();
    form->Timer1().stop(); // no paint from here on
    TriggerPanel &panel = form->Views().TriggerControls();
    panel.SetSettings({.Level = 5.0f,
                       .Edge = TriggerEdge::Falling,
                       .PreShare = 0.25,
                       .Mode = TriggerMode::Normal});
    panel.Arm();
    Send(SquareLines(1000));
    ASSERT_TRUE(WaitForSamples(1000));
    FastDisplayTrigger &trigger = form->Views().Trigger();
    EXPECT_FALSE(trigger.Shown());
    Click(ui().StopButton);
    ASSERT_TRUE(trigger.Shown());
    // The newest falling edge whose window of 1000 arrived: 750 samples after 200 do.
    EXPECT_EQ(trigger.Shown()->Trigger, 200);
    EXPECT_EQ(chart().ScaleX(1).RangeLow(), -50.0);
}

TEST_F(SignalViewsTest, SpectrumOfTheRunsSamplesFindsTheSine)
{
    StartOneChannel();
    // 16 samples a period: at 1600 samples/s a 100 Hz sine of amplitude 3 on an offset of 5.
    std::string text = "lost\r\n";
    for (int n = 0; n < 2048; ++n)
        text += std::to_string(5.0 + 3.0 * std::sin(2.0 * std::numbers::pi * n / 16.0)) + "\r\n";
    Send(text);
    ASSERT_TRUE(WaitForSamples(2048));
    Click(ui().StopButton);

    SpectrumWindow &spectrum = form->Views().Spectrum();
    spectrum.SetSampleCount(1024);
    spectrum.SetTypedRate(1600.0);
    spectrum.SetSeries({0});
    EXPECT_TRUE(spectrum.PeakText().contains(QStringLiteral("peak 100,00 Hz, 9,5 dB")))
            << spectrum.PeakText().toStdString();
    EXPECT_FALSE(spectrum.Image().isNull());
}

} // namespace
