// Runs on the fast and the slow display pages, from Start to Stop.
#include "app/run/run_settings.h"
#include "instruments/led.h"
#include "instruments/trend.h"
#include "instruments/vmeter.h"
#include "main_window_fixture.h"
#include "platform/exception.h"
#include "serial/com_port.h"
#include "support/fake_ports.h"
#include "widget_pixels.h"

#include <QAbstractItemDelegate>
#include <QTableWidget>
#include <QValidator>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

// Checks the window as it first opens, before any click. The fixture pins a German locale, so the
// scale field reads "1,000000" with a decimal comma. The graphics group box is hidden at first
// only because the slow page is current; showing the fast page makes it visible.
TEST_F(MainWindowTest, ShowsTheDesignTimeState)
{
    EXPECT_EQ(ui().PageControl2->currentWidget(), ui().TabSheetSlowDisplay);
    EXPECT_EQ(ui().SettingsPages->currentWidget(), ui().SheetCOM);
    // The channel 2 settings page stays hidden while a single channel is chosen; choosing two
    // channels shows it.
    EXPECT_FALSE(ui().SettingsPages->isTabVisible(ui().SettingsPages->indexOf(ui().SheetKanal2)));
    EXPECT_FALSE(ui().StopButton->isEnabled());
    EXPECT_FALSE(ui().GroupBoxGrafik->isVisible());
    EXPECT_EQ(ui().DatSkalEdit->text(), QStringLiteral("1,000000"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("      V a n t o r  Vers. 1.0"));
    ShowFastDisplay();
    EXPECT_TRUE(ui().GroupBoxGrafik->isVisible());
}

// The four demo devices must be offered whether CheckBoxAutoCom is on or off.
TEST_F(MainWindowTest, BothPortListsOfferTheDemoDevices)
{
    const QString demos[] = {QStringLiteral("DEMO"), QStringLiteral("DEMO 8"),
                             QStringLiteral("DEMO LABEL"), QStringLiteral("DEMO BIN")};
    for (const QString &demo : demos)
        EXPECT_GE(ui().ComComboBox1->findText(demo), 0) << demo.toStdString();
    ui().CheckBoxAutoCom->setChecked(false);
    // With automatic port listing off, the list has a fixed 29 entries, and the demos are the last
    // four, in this order.
    EXPECT_EQ(ui().ComComboBox1->count(), 29);
    EXPECT_EQ(ui().ComComboBox1->itemText(25), QStringLiteral("DEMO"));
    EXPECT_EQ(ui().ComComboBox1->itemText(26), QStringLiteral("DEMO 8"));
    EXPECT_EQ(ui().ComComboBox1->itemText(27), QStringLiteral("DEMO LABEL"));
    EXPECT_EQ(ui().ComComboBox1->itemText(28), QStringLiteral("DEMO BIN"));
    ui().CheckBoxAutoCom->setChecked(true);
    for (const QString &demo : demos)
        EXPECT_GE(ui().ComComboBox1->findText(demo), 0) << demo.toStdString();
}

// The port name is set directly, not through ChoosePort, so no activated signal is sent. The demo
// then runs without the pseudo-terminal and needs no "x" line.
TEST_F(MainWindowTest, DemoDeviceDrawsOnTheFastDisplay)
{
    ShowFastDisplay();
    ui().ComComboBox1->SetText(QStringLiteral("DEMO"));
    Click(ui().StartButton);
    ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Store().Held() >= 20; }));
    for (std::int64_t i = 1; i < Store().Held(); ++i) {
        EXPECT_GE(Sample(i), 0.0f);
        EXPECT_LE(Sample(i), 10.0f);
    }
    Click(ui().StopButton);
    // Stop disconnects a demo port just as it does a real one.
    EXPECT_FALSE(form->ComPort1().Connected());
}

// A single-channel line run on the fast display, including the "clr" line that clears the store
// mid-run.
TEST_F(MainWindowTest, FastDisplayOneChannelRun)
{
    ShowFastDisplay();
    Click(ui().StartButton);
    ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    EXPECT_FALSE(ui().StartButton->isEnabled());
    EXPECT_TRUE(ui().StopButton->isEnabled());
    // The leading "x" line is lost to the framing, so only the next three lines become samples.
    Send("x\r\n1\r\n2.5\r\n-3\r\n");
    ASSERT_TRUE(WaitForSamples(3));
    EXPECT_EQ(Store().ChannelValues(1), (std::vector<double> {1, 2.5, -3}));
    // The store is not wrapping yet, so its first held sample is still sample 0.
    EXPECT_EQ(Store().FirstSample(), 0);

    // After "clr" only the 7 is held, now as sample 0. The wait checks both the count and the
    // value, so it does not stop on a stale single sample.
    Send("clr\r\n7\r\n");
    ASSERT_TRUE(ProcessEventsUntil([&] { return Store().Held() == 1 && Sample(0) == 7.0f; }));

    Click(ui().StopButton);
    EXPECT_TRUE(ui().StartButton->isEnabled());
    EXPECT_FALSE(form->ComPort1().Connected());
    // Stop keeps the held samples; only Clear or a new Start empties the store.
    EXPECT_EQ(Store().Held(), 1);
}

TEST_F(MainWindowTest, FastDisplayTwoChannelRun)
{
    ShowFastDisplay();
    // Two channels: each line carries both values separated by ';', and the channel 2 settings
    // page becomes visible.
    ui().CH2RadioButton->setChecked(true);
    EXPECT_EQ(ui().ComboBoxUpdateRate->currentText(), QStringLiteral("1000"));
    EXPECT_TRUE(ui().SettingsPages->isTabVisible(ui().SettingsPages->indexOf(ui().SheetKanal2)));
    Click(ui().StartButton);
    Send("x\r\n1;10\r\n2;20\r\n3;30\r\n");
    ASSERT_TRUE(WaitForSamples(3));
    EXPECT_EQ(Store().ChannelValues(1), (std::vector<double> {1, 2, 3}));
    EXPECT_EQ(Store().ChannelValues(2), (std::vector<double> {10, 20, 30}));
}

// Lines written in pieces of many sizes, from a byte to several kilobytes, with a pause after
// each (slow enough that a busy machine stays far from the input queue's 80 % mark): every sample
// reaches the chart once and in order, across many hand-overs and many times the display list's
// first allocation.
TEST_F(MainWindowTest, AStreamOfLinesReachesTheFastDisplayWholeAndInOrder)
{
    ShowFastDisplay();
    // With the limit at 100000, the 12000 lines stay well under it, so the sample limit cannot end
    // the run early.
    ui().ComboBoxMaxSamples->setCurrentText(QStringLiteral("100000"));
    Click(ui().StartButton);
    ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    constexpr int kLines = 12000;
    std::string text = "x\r\n";
    for (int i = 0; i < kLines; ++i)
        text += std::to_string(i % 1000) + ".25\r\n";
    std::thread writer([&] {
        // The eight piece sizes cycle, so reads split lines at every kind of point: inside a
        // number, between CR and LF, or across many lines at once.
        constexpr std::size_t kPieces[] = {1, 7, 300, 13, 5000, 2, 4096, 50};
        std::size_t at = 0;
        for (int n = 0; at < text.size(); ++n) {
            // The min keeps the last piece inside the text.
            const std::size_t size = std::min(kPieces[n % 8], text.size() - at);
            // A failed write simply ends the thread; the wait below then times out and the test
            // fails at the assertion.
            if (!pty.Write(text.substr(at, size)))
                return;
            at += size;
            // The pause keeps the writer from outrunning the user-interface thread, which empties
            // the input queue.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const bool complete
            = ProcessEventsUntil([&] { return form->State().SampleCount >= kLines; }, 60000);
    // The join must come before any ASSERT. An ASSERT returns from the test, and destroying a
    // std::thread that is still joinable calls std::terminate.
    writer.join();
    ASSERT_TRUE(complete);
    ASSERT_EQ(Store().Held(), kLines);
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(Sample(i), float(i % 1000) + 0.25f) << i;
    // Status field 2 stays empty, so no hint and no overflow message were shown during the stream.
    EXPECT_TRUE(form->StatusText(2).isEmpty()) << form->StatusText(2).toStdString();
}

// The message comes once the run has stopped, with every sample up to the limit on screen:
// the last ten samples (at 8, after 90 at 2) show as a blue run at the plot's right end.
TEST_F(MainWindowTest, SampleLimitStopsTheRunAndTellsWithEverySampleShown)
{
    ShowFastDisplay();
    // The limit is 100 samples, and X max is also 100, so every sample up to the limit fits on the
    // plot.
    ui().ComboBoxMaxSamples->setCurrentText(QStringLiteral("100"));
    ui().GraphXmaxEdit->setText(QStringLiteral("100"));
    QStringList told;
    bool idleWhenTold = false;
    QImage shownWhenTold;
    // SetMessagePresenter returns the presenter it replaces. It is put back at 553, before any
    // assertion can return, so the lambda never outlives the locals it captures.
    const MessagePresenter recorder = SetMessagePresenter(
            [&](TMessageKind, const QString &, const QString &text, const QString &) {
                told << text;
                // Records whether the window was already idle, with Start enabled and the port
                // closed, at the moment the message came.
                idleWhenTold = ui().StartButton->isEnabled() && !form->ComPort1().Connected();
                // The chart is grabbed inside the presenter, so the picture is exactly what was on
                // screen when the user was told.
                shownWhenTold = Grab(chart());
            });
    Click(ui().StartButton);
    // 150 lines follow the dropped one. The run holds 101 of them: samples 0 to 90 at 2, then
    // samples 91 to 100 at 8.
    Send("x\r\n" + Lines(91, "2") + Lines(59, "8"));
    const bool toldInTime = ProcessEventsUntil([&] { return !told.isEmpty(); });
    SetMessagePresenter(recorder);
    ASSERT_TRUE(toldInTime);
    EXPECT_EQ(told, QStringList {LimitMessage()});
    EXPECT_TRUE(idleWhenTold);
    EXPECT_EQ(form->State().LimitCount, 101);
    EXPECT_EQ(Store().Held(), 101);

    // The span from sample 92 to sample 100 at value 8 is where the last samples must draw a
    // horizontal blue line.
    const QPoint from = chart().UserToPixel(1, 92, 8);
    const QPoint to = chart().UserToPixel(1, 100, 8);
    // The rectangle is widened by one pixel up and down to allow for rounding in UserToPixel.
    const PixelSpan last = FindPixels(shownWhenTold, QRect(from, to).adjusted(0, -1, 0, 1),
                                      Exactly(QColor(0, 0, 255)));
    // At least one blue pixel per pixel column of the span means the line runs unbroken to the
    // plot's right end.
    EXPECT_GE(last.Count, to.x() - from.x()) << "the samples before the limit are not drawn";
}

TEST_F(MainWindowTest, TrendRunScrollsAndStopEmptiesTheChart)
{
    ShowFastDisplay();
    // Checking Trend sets X max to 2000 in the field and on the chart's X scale.
    ui().TrendCheckBox->setChecked(true);
    EXPECT_EQ(ui().GraphXmaxEdit->text(), QStringLiteral("2000"));
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeHigh(), 2000.0);
    Click(ui().StartButton);
    Send("x\r\n" + Lines(2500, "1"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State().SampleCount == 2500; }));
    // After 2500 samples the X window has scrolled, and its high end is 2000 + 2500 - 1996 = 2504.
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeHigh(), 2000.0 + 2500 - 1996);
    Send(Lines(100, "2"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State().SampleCount == 2600; }));
    EXPECT_EQ(Store().EndSample(), 2600);
    // By sample 2600 the store has become a ring: EndSample counts every sample of the run, not
    // just those held.
    EXPECT_TRUE(Store().Ring());

    // Stop keeps the last window on screen, with its items and X range, until Start or Clear.
    const double high = chart().Scale1X().RangeHigh();
    Click(ui().StopButton);
    // Stop also unchecks Trend and returns the display to normal mode, yet keeps the trend's X
    // range.
    EXPECT_FALSE(ui().TrendCheckBox->isChecked());
    EXPECT_TRUE(ui().NormalRadioButton->isChecked());
    EXPECT_EQ(Store().EndSample(), 2600);
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeHigh(), high);
    const QImage shown = Grab(chart());
    // The last 100 samples were all 2, so the span from high - 90 to high - 10 at value 2 must be
    // drawn blue.
    const QPoint from = chart().UserToPixel(1, high - 90, 2);
    const QPoint to = chart().UserToPixel(1, high - 10, 2);
    EXPECT_GE(FindPixels(shown, QRect(from, to).adjusted(0, -1, 0, 1), Exactly(QColor(0, 0, 255)))
                      .Count,
              to.x() - from.x())
            << "the last samples are not on screen";
    // Clear is what finally empties the store that Stop left in place.
    Click(ui().ClearGraphButton);
    EXPECT_TRUE(Store().Empty());
}

// Before the first sample of a run nothing shows a value: not at start, not after Start.
TEST_F(MainWindowTest, NoValuesBeforeTheFirstSample)
{
    TAbVMeter *meters[] = {ui().AbVMeter1, ui().AbVMeter2};
    TAbTrend &trend = *ui().AbTrend1;
    // Each meter must show an en dash, a zero position, no blinking and a green pointer drawn at
    // the scale's low end, within two pixels.
    auto expectNoValue = [&](const char *when) {
        SCOPED_TRACE(when);
        for (TAbVMeter *meter : meters) {
            EXPECT_EQ(meter->ValueText(), QStringLiteral("\u2013"));
            EXPECT_EQ(meter->PosPerMille(), 0);
            EXPECT_FALSE(meter->Blinking());
            const QImage image = Grab(*meter);
            const PixelSpan pointer
                    = FindPixels(image, meter->ScaleArea(), Exactly(QColor(0, 255, 0)));
            ASSERT_GT(pointer.Count, 0)
                    << "no pointer; no room: " << meter->NoRoom() << ", height " << meter->height();
            EXPECT_NEAR(pointer.Bounds.center().y(), meter->PointerY(0), 2) << "at the low end";
        }
        EXPECT_EQ(ui().AbValueInd1->ValueText(), QStringLiteral("\u2013"));
        EXPECT_EQ(ui().AbValueInd2->ValueText(), QStringLiteral("\u2013"));
        EXPECT_EQ(trend.Records().Count(), 0);
        // StartRecording returns false while the trend has no records.
        EXPECT_FALSE(trend.StartRecording()) << "an empty trend records nothing yet";
    };
    expectNoValue("shown");
    ui().CH2RadioButton->setChecked(true);
    Click(ui().StartButton);
    // Lets every event queued by Start run before checking, so a late update that shows a value
    // would be caught.
    ProcessPendingEvents();
    expectNoValue("started");

    Send("x\r\n3.5;7\r\n");
    // The wait is on meter 2 because its value comes last in the line; once it has one, meter 1
    // has been updated too.
    ASSERT_TRUE(ProcessEventsUntil([&] { return ui().AbVMeter2->HasValue(); }));
    EXPECT_FLOAT_EQ(ui().AbVMeter1->Value(), 3.5f);
    // The German locale shows 3.5 as "3,5".
    EXPECT_TRUE(ui().AbVMeter1->ValueText().startsWith(QStringLiteral("3,5")));
    EXPECT_TRUE(trend.StartRecording());
}

TEST_F(MainWindowTest, SlowDisplayFeedsMetersAndTrend)
{
    ui().CH2RadioButton->setChecked(true);
    // Channel 2's scale is set to 1, so the 12 sent reaches the meter and the trend unchanged.
    ui().DatSkal2Edit->setText(QStringLiteral("1,000000"));
    Click(ui().StartButton);
    ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    Send("x\r\n3.5;12\r\n");
    ASSERT_TRUE(ProcessEventsUntil([&] { return ui().AbVMeter2->Value() == 12.0f; }));
    EXPECT_FLOAT_EQ(ui().AbVMeter1->Value(), 3.5f);
    EXPECT_FLOAT_EQ(ui().AbTrend1->Channel1().Value(), 3.5f);
    EXPECT_FLOAT_EQ(ui().AbTrend1->Channel2().Value(), 12.0f);
    // A slow-display run feeds the meters and the trend but leaves the fast display's store empty.
    EXPECT_TRUE(Store().Empty());
}

// A one-channel run measures nothing on channel 2: its meter keeps showing no value.
// The pickers offer the run's channels only: with one, both meters show it.
TEST_F(MainWindowTest, OneChannelRunShowsItsChannelOnBothMeters)
{
    // Only the one-channel "x" line and one value are sent; meter 2 must still show channel 1's
    // 3.5 under the name CH1.
    Click(ui().StartButton);
    Send("x\r\n3.5\r\n");
    ASSERT_TRUE(ProcessEventsUntil([&] { return ui().AbVMeter1->HasValue(); }));
    for (const TAbVMeter *meter : {ui().AbVMeter1, ui().AbVMeter2}) {
        EXPECT_FLOAT_EQ(meter->Value(), 3.5f);
        EXPECT_EQ(meter->SignalSettings().Name1(), QStringLiteral("CH1"));
    }
}

TEST_F(MainWindowTest, PortModeShowsChannelOneOnTheLeds)
{
    // Port mode keeps the slow page and hides the slow trend's settings panel.
    ui().CheckBoxPort->setChecked(true);
    EXPECT_EQ(ui().PageControl2->currentWidget(), ui().TabSheetSlowDisplay);
    EXPECT_TRUE(ui().PanelSlowTrendSettings->isHidden());
    Click(ui().StartButton);
    // At Start, port mode gives meter 1 a range up to 300 and a whole-number format.
    EXPECT_FLOAT_EQ(ui().AbVMeter1->SignalSettings().ValueTo(), 300.0f);
    EXPECT_EQ(ui().AbVMeter1->ScaleSettings().ValueFormat(), QStringLiteral("##0"));
    Send("x\r\n5.9\r\n");
    // The wait is on LED3, one of the LEDs expected on, so the check below runs after the value
    // has reached the LEDs.
    ASSERT_TRUE(ProcessEventsUntil([&] { return ui().AbLED3->Checked(); }));
    const TAbLED *leds[] = {ui().AbLED1, ui().AbLED2, ui().AbLED3, ui().AbLED4,
                            ui().AbLED5, ui().AbLED6, ui().AbLED7, ui().AbLED8};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(leds[k]->Checked(), k == 0 || k == 2) << "LED" << k + 1;
}

TEST_F(MainWindowTest, MeterFormatFollowsTheRangeAtStart)
{
    const struct
    {
        const char *yMax;
        const char *format;
    } cases[] = {{"10,000", "##0.00"},
                 {"0,500", "#0.0000"},
                 {"20000000,000", "#0.0000"}}; // too large: kept
    for (const auto &c : cases) {
        ui().GraphYmaxEdit->setText(QString::fromUtf8(c.yMax));
        // The format is set at Start, so each case needs its own Start and Stop.
        Click(ui().StartButton);
        EXPECT_EQ(ui().AbVMeter1->ScaleSettings().ValueFormat(), QString::fromUtf8(c.format))
                << c.yMax;
        Click(ui().StopButton);
    }
}

TEST_F(MainWindowTest, BufferOverflowStopsTheRun)
{
    ShowFastDisplay();
    ui().ComboBoxMaxSamples->setCurrentText(QStringLiteral("100000"));
    Click(ui().StartButton);
    // The user-interface thread is busy: the event thread fills the input queue meanwhile.
    // 88 % of the queue, less than the queue and the kernel's buffers hold together, in lines
    // long enough to stay below the sample limit.
    const int size = form->ComPort1().Buffer().InputSize();
    // Each line is 13 digits plus CR LF, 15 bytes. For a queue of 16384 bytes, 16384 * 7 / 8 / 15
    // = 955 lines, or 14325 bytes.
    Send(Lines(size * 7 / 8 / 15, "1234567890123"));
    // WaitUntil does not process events, so the user-interface thread stays busy while the event
    // thread fills the queue past 80 %.
    EXPECT_TRUE(WaitUntil([&] { return form->ComPort1().QueuedInput() >= size * 8 / 10; }));
    // Once events are processed again, the window must report the overflow and end the run by
    // itself.
    ASSERT_TRUE(ProcessEventsUntil(
            [&] { return form->StatusText(2) == QStringLiteral("Buffer Overflow"); }));
    EXPECT_TRUE(ui().StartButton->isEnabled());
    EXPECT_FALSE(form->ComPort1().Connected());
}

TEST_F(MainWindowTest, StartAndStopSetTheControlsOfBothPages)
{
    QMenu *menus[] = {ui().Datei, ui().Mathematik, ui().Tools};
    // The same checks run for a fast-display run and a slow-display run.
    for (const bool fast : {true, false}) {
        ui().PageControl2->setCurrentWidget(fast ? ui().TabSheetFastDisplay
                                                 : ui().TabSheetSlowDisplay);
        Click(ui().StartButton);
        ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
        EXPECT_FALSE(ui().StartButton->isEnabled());
        EXPECT_FALSE(ui().SettingsPages->isEnabled());
        EXPECT_FALSE(ui().GroupBoxPort->isEnabled());
        EXPECT_FALSE(ui().ClearGraphButton->isEnabled());
        for (QMenu *menu : menus)
            EXPECT_FALSE(menu->menuAction()->isEnabled()) << fast;
        // During a run only the running page's tab is enabled, apart from the terminal tab at
        // index 2.
        EXPECT_EQ(ui().PageControl2->isTabEnabled(0), fast);
        EXPECT_EQ(ui().PageControl2->isTabEnabled(1), !fast);
        EXPECT_TRUE(ui().PageControl2->isTabEnabled(2)) << "the terminal monitors the run";
        EXPECT_EQ(ui().AbTrend1->isVisibleTo(ui().TabSheetSlowDisplay), !fast);

        Click(ui().StopButton);
        EXPECT_TRUE(ui().StartButton->isEnabled());
        EXPECT_FALSE(ui().StopButton->isEnabled());
        EXPECT_TRUE(ui().SettingsPages->isEnabled());
        // After Stop, Clear and the Tools menu are enabled only if the run was on the fast
        // display.
        EXPECT_EQ(ui().ClearGraphButton->isEnabled(), fast);
        EXPECT_TRUE(ui().Datei->menuAction()->isEnabled());
        EXPECT_EQ(ui().Tools->menuAction()->isEnabled(), fast);
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_TRUE(ui().PageControl2->isTabEnabled(tab));
        EXPECT_TRUE(ui().AbTrend1->isVisibleTo(ui().TabSheetSlowDisplay));
    }
}

// Start reads every field before it changes anything: a text that does not convert is named
// with its page and label, no port opens, the window stays Idle and the last run's samples stay.
TEST_F(MainWindowTest, AFieldThatDoesNotConvertStopsStartBeforeAnythingChanges)
{
    ShowFastDisplay();
    Click(ui().StartButton);
    // Four lines are sent, but the first is lost, so three samples are held; the checks at 811
    // rely on that count.
    Send(Lines(4, "5"));
    ASSERT_TRUE(WaitForSamples(3));
    Click(ui().StopButton);
    // With three channels, row 0 of the channel table, channel 3, is read at Start.
    ui().ChNRadioButton->setChecked(true); // the table's channel 3 is used
    ui().ChannelCountSpinBox->setValue(3);

    const struct
    {
        const char *name;
        // A case with neither an edit nor a cell targets the MaxSamples combo.
        QLineEdit *edit = nullptr; // or a cell, or else the MaxSamples combo
        QTableWidgetItem *cell = nullptr;
        QString text;
        QWidget *page;
        QString message;
    } cases[] = {
            {.name = "two decimal points",
             .edit = ui().DatSkalEdit,
             .text = QStringLiteral("0,5.5"),
             .page = ui().SheetKanal1,
             .message
             = QStringLiteral("CH 1 › Scale Factor: '0,5.5' ist kein gültiger Gleitkommawert")},
            {.name = "a cell of the channel table",
             .cell = ui().ChannelTable->item(0, 1),
             .text = QStringLiteral("1e"),
             .page = ui().SheetKanal3bis8,
             .message
             = QStringLiteral("CH 3-8 › Kanal 3 Scale: '1e' ist kein gültiger Gleitkommawert")},
            {.name = "letters in a range",
             .edit = ui().GraphYmaxEdit,
             .text = QStringLiteral("abc"),
             .page = ui().SheetKanal1,
             .message
             = QStringLiteral("CH 1 › Graph Y max: 'abc' ist kein gültiger Gleitkommawert")},
            {.name = "an empty sample limit",
             .text = QString(),
             .page = ui().SheetCOM,
             .message = QStringLiteral("COM › MaxSamples: '' ist kein gültiger Integerwert")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Errors.clear();
        const QString before = c.edit ? c.edit->text()
                : c.cell              ? c.cell->text()
                                      : ui().ComboBoxMaxSamples->currentText();
        if (c.edit)
            c.edit->setText(c.text);
        else if (c.cell)
            c.cell->setText(c.text);
        else
            ui().ComboBoxMaxSamples->setCurrentIndex(ui().ComboBoxMaxSamples->count() - 1);
        // Moves to a page other than the field's, so 812 can show that Start brought the field's
        // page forward.
        ui().SettingsPages->setCurrentWidget(ui().SheetCOM == c.page ? ui().SheetKanal1
                                                                     : ui().SheetCOM);

        Click(ui().StartButton);
        // The message names the page, then the label, then the text that failed to convert.
        EXPECT_EQ(messages.Errors, QStringList {c.message});
        EXPECT_TRUE(ui().StartButton->isEnabled());
        EXPECT_FALSE(ui().StopButton->isEnabled());
        EXPECT_TRUE(ui().GroupBox1->isEnabled()) << "settings unlocked";
        EXPECT_FALSE(form->ComPort1().Connected());
        EXPECT_EQ(Store().Held(), 3) << "the last run's samples stay";
        EXPECT_EQ(ui().SettingsPages->currentWidget(), c.page) << "the field is shown";
        EXPECT_EQ(form->maximumSize(), QSize(2056, 2000)) << "window resizable";

        // Restores the field, so each case has exactly one bad field.
        if (c.edit)
            c.edit->setText(before);
        else if (c.cell)
            c.cell->setText(before);
        else
            ui().ComboBoxMaxSamples->setCurrentText(before);
    }
    messages.Errors.clear();
    Click(ui().StartButton); // every field converts again
    EXPECT_TRUE(messages.Errors.isEmpty());
    EXPECT_TRUE(ui().StopButton->isEnabled());
}

// The packet format and a binary frame's layout as the settings page gives them; sync bytes in
// hex, none to four, and a text that is no such thing names the field.
TEST_F(MainWindowTest, ReadsThePacketFormatAndTheFrameLayout)
{
    using Kind = RunSettings::PacketFormatKind;
    using Frame = RunSettings::BinaryFrame;
    // Index 1 is labelled lines, 2 is detected lines and 3 is binary frames; the layout fields are
    // enabled only for 3.
    ui().FormatComboBox->setCurrentIndex(1);
    EXPECT_EQ(form->ReadRunSettings().Format, Kind::LabelledLines);
    EXPECT_FALSE(ui().SyncBytesEdit->isEnabled()) << "only binary frames have a layout";
    ui().FormatComboBox->setCurrentIndex(2);
    EXPECT_EQ(form->ReadRunSettings().Format, Kind::DetectedLines);

    ui().FormatComboBox->setCurrentIndex(3);
    EXPECT_TRUE(ui().SyncBytesEdit->isEnabled());
    // These indexes give Float32, big-endian and CRC-16 Modbus, as the checks at 868 to 870
    // expect.
    ui().ValueTypeComboBox->setCurrentIndex(6);
    ui().ByteOrderComboBox->setCurrentIndex(1);
    ui().ChecksumComboBox->setCurrentIndex(5);
    const struct
    {
        const char *text;
        QByteArray sync;
        QString error;
    } cases[] = {
            {"", {}, {}},
            {"A5 5A", QByteArray("\xA5\x5A"), {}},
            {"0xa5,0x5A 01ff", QByteArray("\xA5\x5A\x01\xFF", 4), {}},
            {"A5 5", {}, QStringLiteral("COM › Sync (hex): '5' ist kein Hex-Byte wie A5")},
            {"A5 GG", {}, QStringLiteral("COM › Sync (hex): 'GG' ist kein Hex-Byte wie A5")},
            {"01 02 03 04 05",
             {},
             QStringLiteral("COM › Sync (hex): höchstens vier Sync-Bytes, nicht 5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ui().SyncBytesEdit->setText(QString::fromLatin1(c.text));
        // A case that expects an error but does not throw fails at 865. A case that throws when no
        // error is expected fails at 872, because its message is compared with an empty one.
        try {
            const RunSettings settings = form->ReadRunSettings();
            EXPECT_TRUE(c.error.isEmpty());
            EXPECT_EQ(settings.Format, Kind::BinaryFrames);
            EXPECT_EQ(settings.Binary.Sync, c.sync);
            EXPECT_EQ(settings.Binary.Type, Frame::ValueType::Float32);
            EXPECT_EQ(settings.Binary.Order, Frame::ByteOrder::BigEndian);
            EXPECT_EQ(settings.Binary.Check, Frame::Checksum::Crc16Modbus);
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), c.error);
        }
    }
}

// A field without thousands grouping reads '.' and ',' alike as the decimal point, in either
// locale; a text that is neither names the field and nothing is taken. The table's cell editor
// does not take it either.
TEST_F(MainWindowTest, NumbersTypedInEitherFormReadAlikeInEitherLocale)
{
    const struct
    {
        const char *name;
        // Plain function pointers are used instead of widget pointers, because MakeForm at 928
        // rebuilds the window and its widgets for each locale.
        QLineEdit *(*edit)(Ui::TForm1 &);
        // A row of -1 marks a field that is a line edit. Rows 0 and 1 of the table are channels 3
        // and 4; column 1 is the scale and column 2 the offset.
        int cellRow; // or a cell of the channel table
        int cellColumn;
        float (*value)(const RunSettings &);
        QString field;
    } fields[] = {
            {.name = "scale",
             .edit = [](Ui::TForm1 &f) { return static_cast<QLineEdit *>(f.DatSkalEdit); },
             .cellRow = -1,
             .cellColumn = -1,
             .value = [](const RunSettings &s) { return s.Decode.Scale1; },
             .field = QStringLiteral("CH 1 › Scale Factor")},
            {.name = "range",
             .edit = [](Ui::TForm1 &f) { return static_cast<QLineEdit *>(f.GraphYmaxEdit); },
             .cellRow = -1,
             .cellColumn = -1,
             .value = [](const RunSettings &s) { return float(s.Fast.YMax1); },
             .field = QStringLiteral("CH 1 › Graph Y max")},
            {.name = "table scale",
             .edit = nullptr,
             .cellRow = 0,
             .cellColumn = 1,
             .value = [](const RunSettings &s) { return s.Decode.Scale(3); },
             .field = QStringLiteral("CH 3-8 › Kanal 3 Scale")},
            {.name = "table offset",
             .edit = nullptr,
             .cellRow = 1,
             .cellColumn = 2,
             .value = [](const RunSettings &s) { return s.Decode.Offset(4); },
             .field = QStringLiteral("CH 3-8 › Kanal 4 Offset")},
    };
    const struct
    {
        QString text;
        bool reads;
    } texts[] = {{QStringLiteral("0.5"), true},
                 {QStringLiteral("0,5"), true},
                 {QStringLiteral("0,5.5"), false},
                 {QStringLiteral("1e"), false}};

    for (const QLocale &locale : {LocaleGuard::German(), LocaleGuard::C()}) {
        SCOPED_TRACE(locale.name().toStdString());
        // The guard pins the locale for this pass only; the new form at 928 is built under it.
        const LocaleGuard pinned(locale);
        MakeForm();
        ShowFastDisplay();
        ui().ChNRadioButton->setChecked(true);
        // Four channels, so table rows 0 and 1 are read at Start.
        ui().ChannelCountSpinBox->setValue(4);
        for (const auto &f : fields) {
            QTableWidgetItem *cell
                    = f.edit ? nullptr : ui().ChannelTable->item(f.cellRow, f.cellColumn);
            const auto set = [&](const QString &text) {
                f.edit ? f.edit(ui())->setText(text) : cell->setText(text);
            };
            const QString before = f.edit ? f.edit(ui())->text() : cell->text();
            for (const auto &t : texts) {
                SCOPED_TRACE(std::string(f.name) + " " + t.text.toStdString());
                messages.Errors.clear();
                set(t.text);
                Click(ui().StartButton);
                if (t.reads) {
                    EXPECT_TRUE(messages.Errors.isEmpty())
                            << messages.Errors.join('\n').toStdString();
                    EXPECT_TRUE(ui().StopButton->isEnabled());
                    // Both "0.5" and "0,5" must arrive as exactly 0.5 in the running settings.
                    EXPECT_EQ(f.value(form->Run().Settings()), 0.5f);
                    Click(ui().StopButton);
                } else {
                    EXPECT_EQ(messages.Errors,
                              QStringList {QStringLiteral("%1: '%2' ist kein gültiger "
                                                          "Gleitkommawert")
                                                   .arg(f.field, t.text)});
                    // A text that does not convert leaves Start enabled, with no run begun.
                    EXPECT_TRUE(ui().StartButton->isEnabled()) << "nothing taken";
                }
                set(before);
            }
        }

        // The cell editor takes a text in either form, shown in the locale's form, and keeps
        // the cell as it was for one that is not a number.
        QTableWidget &table = *ui().ChannelTable;
        // Row 2, column 1 is a scale cell, edited through the column's own delegate.
        const QModelIndex index = table.model()->index(2, 1);
        QAbstractItemDelegate *delegate = table.itemDelegateForColumn(1);
        QWidget *editor = delegate->createEditor(table.viewport(), {}, index);
        auto *edit = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(edit, nullptr);
        const QString point = locale.decimalPoint();
        // The cell shows the value with the locale's decimal point. "-" is not a number, so the
        // cell keeps the 0.75 set just before.
        for (const auto &[typed, cellText] :
             {std::pair {QStringLiteral("0.25"), QLatin1Char('0') + point + QStringLiteral("25")},
              std::pair {QStringLiteral("0,75"), QLatin1Char('0') + point + QStringLiteral("75")},
              std::pair {QStringLiteral("-"), QLatin1Char('0') + point + QStringLiteral("75")}}) {
            edit->setText(typed);
            delegate->setModelData(editor, table.model(), index);
            EXPECT_EQ(table.item(2, 1)->text(), cellText) << typed.toStdString();
        }
        for (const auto &[typed, state] :
             {std::pair {QStringLiteral("0.5"), QValidator::Acceptable},
              std::pair {QStringLiteral("0,5"), QValidator::Acceptable},
              std::pair {QStringLiteral("0,5.5"), QValidator::Invalid}}) {
            QString text = typed;
            int position = 0;
            // The validator accepts either decimal form and rejects a text that has both.
            EXPECT_EQ(edit->validator()->validate(text, position), state) << typed.toStdString();
        }
        delete editor;
        form.reset(); // before its locale goes
    }
}

// A port that does not open leaves nothing running: the window is back to Idle by itself, as
// after Stop, and the port's message is unchanged.
TEST_F(MainWindowTest, APortThatCannotOpenReturnsTheWindowToIdle)
{
    ShowFastDisplay();
    // A port name with no device behind it.
    ui().ComComboBox1->addItem(QStringLiteral("/dev/vantor-missing"));
    ui().ComComboBox1->SetText(QStringLiteral("/dev/vantor-missing"));
    // Two attempts add one error each, and the second shows that the first left the window ready
    // to start again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Click(ui().StartButton);
        ASSERT_EQ(messages.Errors.size(), attempt);
        EXPECT_EQ(messages.Errors.last(), QStringLiteral("Unable to open com port (Error: 2)"));
        EXPECT_TRUE(ui().StartButton->isEnabled());
        EXPECT_FALSE(ui().StopButton->isEnabled());
        EXPECT_TRUE(ui().GroupBox1->isEnabled()) << "settings unlocked";
        EXPECT_TRUE(ui().GroupBoxPort->isEnabled());
        EXPECT_EQ(form->maximumSize(), QSize(2056, 2000)) << "window resizable again";
    }
}

TEST_F(MainWindowTest, StartWithoutAPortOrWithAMissingOneSaysWhatToDo)
{
    // FakePorts lists a single port, ttyUSB0, which the advice at 1028 must name.
    FakePorts ports({{QStringLiteral("ttyUSB0"), {}, {}, {}, {}}});
    ShowFastDisplay();
    // No port is chosen before the first Start.
    ui().ComComboBox1->setCurrentIndex(-1); // as at start when the design's port is not there
    Click(ui().StartButton);
    Click(ui().StopButton);
    ui().ComComboBox1->addItem(QStringLiteral("/dev/vantor-missing"));
    ui().ComComboBox1->SetText(QStringLiteral("/dev/vantor-missing"));
    Click(ui().StartButton);
    Click(ui().StopButton);

    // Each failed Start adds one error and one piece of advice, in the order of the attempts.
    EXPECT_EQ(messages.Errors,
              (QStringList {QStringLiteral("Unable to open com port (Error: 21)"),
                            QStringLiteral("Unable to open com port (Error: 2)")}));
    ASSERT_EQ(messages.Advice.size(), 2);
    EXPECT_TRUE(messages.Advice[0].contains(QStringLiteral("No port is chosen")));
    EXPECT_TRUE(messages.Advice[0].contains(QStringLiteral("\n    ttyUSB0\n")));
    EXPECT_TRUE(messages.Advice[1].startsWith(
            QStringLiteral("There is no device /dev/vantor-missing. Is it plugged in")));
    EXPECT_TRUE(ui().StartButton->isEnabled());
}

TEST_F(MainWindowTest, CursorReadoutConvertsSamplesToTime)
{
    // A sample time of 0,5 turns the cursor at sample 1000 into 1000 * 0.5 = 500, shown in ms.
    ui().editMCSampleTime->setText(QStringLiteral("0,5"));
    form->RChart1MouseMoveInChart(true, {}, 1000, 5);
    EXPECT_DOUBLE_EQ(ui().NumLab1->Value(), 500.0);
    EXPECT_EQ(ui().NumLab1->RightText(), QStringLiteral("ms"));
    // A sample time that does not convert shows "n/c" and raises no error message.
    ui().editMCSampleTime->setText(QStringLiteral("abc"));
    form->RChart1MouseMoveInChart(true, {}, 1000, 5);
    EXPECT_EQ(ui().NumLab1->RightText(), QStringLiteral("n/c"));
    EXPECT_TRUE(messages.Errors.isEmpty());
}

} // namespace
