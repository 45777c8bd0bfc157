// Files that come back: the CSV export opens again with its values, the shown samples saved in
// the recording's layout open again with their names and times, a file that yields no sample
// changes nothing on screen, and a Start that fails keeps the opened recording.
#include "app/run/acquisition.h"
#include "app/run/channel_colors.h"
#include "app/run/sample_recorder.h"
#include "chart/num_lab.h"
#include "open_recording_fixture.h"
#include "widget_pixels.h"

#include <QComboBox>
#include <QLineEdit>

#include <chrono>

namespace {

// Channel 1 and 2 of three samples, with the texts the export writes for them ('.' as decimal
// point; the German locale writes ',').
const std::vector<float> kValues {0.1f, 5.25f, -3.0f, 2.5e20f, 1e-5f, 0.0f};
// There is one row per sample of kValues, channel 1 then channel 2, each value widened from float
// to double and written with 15 significant digits, exponents with E and whole numbers without a
// point.
const std::vector<std::vector<const char *>> kTexts {
        {"0.100000001490116", "5.25"}, {"-3", "2.50000005010219E20"}, {"9.99999974737875E-6", "0"}};

class ExportReopenTest : public OpenRecordingTest
{
protected:
    // A recording of kValues in channels "U1" and "U2", one sample every 0.25 s.
    QString Recording()
    {
        const QString path = dir.filePath("source.csv");
        SampleRecorder recorder;
        recorder.Start(path, {"U1", "U2"});
        // Samples come at i / 2 quarter seconds as i steps by 2, that is 0, 250 and 500 ms, each
        // taking the pair kValues[i], kValues[i + 1].
        const auto start = RecordingFormat::Clock::now();
        for (size_t i = 0; i < kValues.size(); i += 2)
            EXPECT_TRUE(recorder.Append({start + std::chrono::milliseconds(250 * i / 2),
                                         std::vector<float>(kValues.begin() + long(i),
                                                            kValues.begin() + long(i) + 2)}));
        recorder.Stop();
        return path;
    }

    QImage ChartPixels() { return Grab(chart()); }
    QStringList Names() { return {form->ChannelName(1), form->ChannelName(2)}; }
};

TEST_F(ExportReopenTest, CsvExportOpensAgainInEverySeparatorAndDecimalPoint)
{
    struct Case
    {
        const char *name;
        int separatorIndex; // -1: one channel
        char separator;
        bool german;
    };
    // There is no German row for the comma separator, which would clash with the decimal comma.
    const Case cases[] = {
            {"one channel, decimal point", -1, 0, false},
            {"one channel, decimal comma", -1, 0, true},
            {"semicolon, decimal point", 0, ';', false},
            {"semicolon, decimal comma", 0, ';', true},
            {"tab, decimal point", 1, '\t', false},
            {"tab, decimal comma", 1, '\t', true},
            {"space, decimal point", 2, ' ', false},
            {"space, decimal comma", 2, ' ', true},
            {"comma, decimal point", 3, ',', false},
    };
    const QString source = Recording();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The locale holds for one case only; the German one makes the export write decimal
        // commas.
        LocaleGuard guard(c.german ? LocaleGuard::German() : LocaleGuard::C());
        Open(source);
        // One channel is chosen with the radio button; otherwise the separator is picked by its
        // combo index.
        const bool one = c.separatorIndex < 0;
        if (one)
            ui().Ch1RadioButton->setChecked(true);
        else
            ui().ComboBoxChSeperator->setCurrentIndex(c.separatorIndex);
        const QString exported = dir.filePath("export.csv");
        fileNames << exported;
        RunGuarded([this] { ui().DatenExportimCSVFormat1->trigger(); });

        std::string expected;
        for (const auto &line : kTexts) {
            // A one-channel export writes only channel 1's column, with no separator.
            for (size_t k = 0; k < (one ? 1u : 2u); ++k) {
                if (k > 0)
                    expected += c.separator;
                std::string number = line[k];
                // For the decimal comma, each '.' of the expected number becomes ','.
                if (c.german)
                    std::replace(number.begin(), number.end(), '.', ',');
                expected += number;
            }
            // Every line ends with CR LF, the last one included.
            expected += "\r\n";
        }
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), expected);
        file.close();

        // Reopening the export must give no error or notice and the same samples per channel.
        Open(exported);
        EXPECT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
        EXPECT_TRUE(messages.Infos.isEmpty()) << messages.Infos.join('\n').toStdString();
        EXPECT_EQ(form->ChannelName(1), "U1");
        for (int channel = 1; channel <= (one ? 1 : 2); ++channel) {
            std::vector<double> want;
            // Channel c takes every second value of kValues from index c - 1, so channel 1 gets
            // 0.1, -3 and 1e-5.
            for (size_t i = size_t(channel - 1); i < kValues.size(); i += 2)
                want.push_back(kValues[i]);
            EXPECT_EQ(ChartSamples(channel), want) << channel;
        }
        // Messages are cleared so the next case starts with none.
        messages.Errors.clear();
        messages.Infos.clear();
    }
}

TEST_F(ExportReopenTest, ShownSamplesSavedAsRecordingOpenAgainWithNamesAndTimes)
{
    const QString source = Recording();
    Open(source);
    const QString saved = dir.filePath("saved.csv");
    fileNames << saved;
    RunGuarded([this] { ui().SaveShownAsRecording->trigger(); });
    // Opening another file first changes the names to a and b, so the later check shows that U1
    // and U2 come from the saved file.
    Open(Write("other.csv", "a,b\n1,2\n"));
    ASSERT_EQ(Names(), (QStringList {"a", "b"}));

    Open(saved);
    EXPECT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    EXPECT_EQ(Names(), (QStringList {"U1", "U2"}));
    EXPECT_EQ(ChartSamples(1), (std::vector<double> {0.1f, -3.0f, 1e-5f}));
    EXPECT_EQ(ChartSamples(2), (std::vector<double> {5.25f, 2.5e20f, 0.0f}));
    const SampleStore &store = form->Run().Store();
    ASSERT_TRUE(form->Run().SamplesTimed());
    // Times are checked relative to the first sample: 0, 250 and 500 ms, as Recording wrote them.
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(store.ReadTime(i) - store.ReadTime(0), std::chrono::milliseconds(250 * i));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Saved from an opened recording, the header starts with seconds; a saved run starts with
    // time, as checked below.
    EXPECT_EQ(file.readLine().toStdString(), "seconds,U1,U2\n");
    // The values here take their shortest text, 0.1 rather than the export's 0.100000001490116.
    EXPECT_TRUE(file.readLine().endsWith(",0.1,5.25\n"));
}

TEST_F(ExportReopenTest, RunSavedAsRecordingOpensAgainWithItsClockTimes)
{
    ShowFastDisplay();
    ui().CH2RadioButton->setChecked(true);
    ui().Ch1NameEdit->setText("Druck");
    Click(ui().StartButton);
    Send("x\r\n0.1;1e-7\r\n2.5;-3\r\n");
    ASSERT_TRUE(WaitForSamples(2));
    Click(ui().StopButton);
    const QString saved = dir.filePath("run.csv");
    fileNames << saved;
    RunGuarded([this] { ui().SaveShownAsRecording->trigger(); });
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("time,seconds,Druck,"));
    EXPECT_TRUE(file.readLine().endsWith(",0.1,1e-07\n"));
    file.close();

    Open(saved);
    EXPECT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    EXPECT_EQ(form->ChannelName(1), "Druck");
    EXPECT_EQ(ChartSamples(1), (std::vector<double> {0.1f, 2.5f}));
    EXPECT_EQ(ChartSamples(2), (std::vector<double> {1e-7f, -3.0f}));
    // Seconds from the start of the run, to the microsecond the file keeps.
    const auto seconds = Store().ReadTime(0) - form->Run().TimeOrigin();
    // The window is 0 to 5 s, since the run's two samples arrive right after Start.
    EXPECT_GE(seconds, std::chrono::seconds(0));
    EXPECT_LT(seconds, std::chrono::seconds(5));
}

TEST_F(ExportReopenTest, FileThatHoldsNothingChangesNothing)
{
    Open(Recording());
    const QImage before = ChartPixels();
    const QStringList names = Names();
    struct Case
    {
        const char *name;
        std::string text;
        const char *why;
    };
    // The random bytes are given with their length of 12 because they hold a NUL byte, where the
    // constructor from a C string would stop.
    const Case cases[] = {
            {"header only", "a,b\n", "only a header"},
            {"random bytes", std::string("\x7f\x01\x00\x9c\x02\x11\xfe\n1,2\n", 12),
             "not a text file"},
            {"only bad lines", "a;b\nx;y\n;\n", "No numbers found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(Write("nothing.csv", c.text));
        // Each file yields exactly one error that names why, and the names, the chart's pixels and
        // the three held samples stay as they were.
        ASSERT_EQ(messages.Errors.size(), 1);
        EXPECT_TRUE(messages.Errors[0].contains(c.why)) << messages.Errors[0].toStdString();
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(ChartPixels(), before);
        EXPECT_EQ(form->Run().Store().Held(), 3);
        messages.Errors.clear();
        messages.Infos.clear();
    }
}

TEST_F(ExportReopenTest, FailedStartKeepsTheOpenedRecording)
{
    Open(Recording());
    ui().XSecondsCheckBox->setChecked(true); // drawn over their seconds, which come back too
    const QImage before = ChartPixels();
    const double xLow = chart().Scale1X().RangeLow(), xHigh = chart().Scale1X().RangeHigh();
    const QString opened = form->StatusText(0);
    // This device path does not exist; it is added and selected so that Start tries it and fails.
    ui().ComComboBox1->addItem(QStringLiteral("/dev/vantor-missing"));
    ui().ComComboBox1->SetText(QStringLiteral("/dev/vantor-missing"));
    Click(ui().StartButton);
    ASSERT_EQ(messages.Errors.size(), 1);
    EXPECT_FALSE(form->Run().Running());
    EXPECT_EQ(form->Run().Store().Held(), 3);
    EXPECT_EQ(Names(), (QStringList {"U1", "U2"}));
    EXPECT_EQ(form->StatusText(0), opened); // no figures of a run that never began
    // The X caption stays in seconds, as XSecondsCheckBox set it before the failed Start.
    EXPECT_EQ(chart().Scale1X().Caption(), "Sekunden");
    EXPECT_EQ(chart().Scale1X().RangeLow(), xLow);
    EXPECT_EQ(chart().Scale1X().RangeHigh(), xHigh);
    EXPECT_EQ(ChartPixels(), before);
}

TEST_F(ExportReopenTest, OpenedRecordingFitsTheViewAndTheReadoutShowsItsSeconds)
{
    std::string text = "t,v\n";
    // There are 2000 samples half a second apart, so their time runs from 0 to 999.5 s.
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * 0.5) + "," + std::to_string(i % 7) + "\n";
    Open(Write("long.csv", text));
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeLow(), 0.0);
    EXPECT_GE(chart().Scale1X().RangeHigh(), 1999.0); // not Disp Xmax's 1000
    EXPECT_LE(chart().Scale1X().RangeHigh(), 2000.0);

    // The pointer at index 1500.2 reads sample 1500, shown as its time, 1500 * 0.5 = 750 s.
    form->RChart1MouseMoveInChart(true, {}, 1500.2, 0.0);
    EXPECT_DOUBLE_EQ(ui().NumLab1->Value(), 750.0);
    EXPECT_EQ(ui().NumLab1->RightText(), "s");
}

TEST_F(ExportReopenTest, XInSecondsDrawsTheFirstAndLastSampleAtTheirSeconds)
{
    std::string text = "seconds,v\n";
    // There are 200 samples from 100 s, a quarter second apart, the last one at 149.75 s.
    for (int i = 0; i < 200; ++i)
        text += std::to_string(100 + i * 0.25) + ",1\n";
    Open(Write("seconds.csv", text));
    ASSERT_TRUE(ui().XSecondsCheckBox->isEnabled());
    ui().XSecondsCheckBox->setChecked(true);
    // In seconds, X spans from the first sample's time to 100 + 200 * 0.25 = 150.
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeLow(), 100.0);
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeHigh(), 150.0); // where the next sample would be

    // A wider view shows where the samples are: from 100 s to 149.75 s, not from 0 to 199.
    const double yLow = chart().ScaleY(1).RangeLow(), yHigh = chart().ScaleY(1).RangeHigh();
    // Only X widens, to 0 .. 300; Y keeps its range.
    chart().SetRange(1, 0, yLow, 300, yHigh);
    chart().Redraw();
    const QImage image = Grab(chart());
    const PixelSpan line = FindPixels(image, image.rect(), Exactly(ToQColor(ChannelColor(1))));
    ASSERT_GT(line.Count, 0);
    // The line's leftmost pixel is the first sample's, at 100 s.
    EXPECT_EQ(line.Bounds.left(), chart().UserToPixel(1, 100.0, 1.0).x());
    // A line leaves out its last pixel.
    EXPECT_NEAR(line.Bounds.right(), chart().UserToPixel(1, 149.75, 1.0).x(), 1);
    // 125.1 s lies between the samples at 125.0 and 125.25 s, and the readout shows 125.0.
    form->RChart1MouseMoveInChart(true, {}, 125.1, 1.0);
    EXPECT_DOUBLE_EQ(ui().NumLab1->Value(), 125.0);

    ui().XSecondsCheckBox->setChecked(false);
    // Back in indices, X spans 0 .. 200, the count of samples.
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart().Scale1X().RangeHigh(), 200.0);
}

} // namespace
