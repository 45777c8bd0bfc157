// Opening a recording through the window: the fast display shows it as a finished run, the
// channel controls and the statistics follow it, bad lines and failures are told once, and a
// load can be cancelled from its progress dialog.
#include "app/run/channel_samples.h"
#include "app/run/sample_recorder.h"
#include "app/tools/statistics_window.h"
#include "open_recording_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

TEST_F(OpenRecordingTest, EightChannelRecordingShowsEverySampleAndItsStatisticsPerChannel)
{
    const QStringList names {"U1", "U2", "Temp", "p", "E", "F", "G", "H"};
    constexpr int Samples = 3000;
    std::vector<float> values;
    // Values are stored sample after sample, so values[i * 8 + c - 1] is sample i of channel c;
    // for i = 0, c = 1 that is (11 % 1000) - 300 = -289, and channel 3 is scaled by 0.125 so its
    // samples differ from every other channel.
    for (int i = 0; i < Samples; ++i)
        for (int c = 1; c <= 8; ++c)
            values.push_back(float(((i * 37 + c * 11) % 1000) - 300) * (c == 3 ? 0.125f : 1.0f));
    const QString path = dir.filePath("run.csv");
    {
        SampleRecorder recorder;
        recorder.Start(path, names);
        // All 24000 values go in one Append, and Stop runs inside this scope, so the file is
        // complete before Open reads it.
        ASSERT_TRUE(recorder.Append({RecordingFormat::Clock::now(), values}));
        recorder.Stop();
    }

    Open(path);

    EXPECT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
    EXPECT_TRUE(messages.Infos.isEmpty()) << messages.Infos.join('\n').toStdString();
    EXPECT_EQ(form->State().ChannelCount, 8);
    EXPECT_TRUE(ui().ChNRadioButton->isChecked());
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(form->ChannelName(c), names[c - 1]);
        const std::vector<double> shown = ChartSamples(c);
        // ASSERT ends the test at the first mismatch, so a wrong channel reports one failure
        // instead of thousands.
        ASSERT_EQ(shown.size(), size_t(Samples)) << "channel " << c;
        for (int i = 0; i < Samples; ++i)
            ASSERT_EQ(shown[size_t(i)], double(values[size_t(i * 8 + c - 1)])) << i << "/" << c;
    }
    EXPECT_TRUE(form->StatusText(2).contains("3.000")) << form->StatusText(2).toStdString();

    // The statistics of channel 3 are those of its samples, not of channel 1.
    TFormStatistics statistics(form.get());
    form->SetStatisticsWindow(&statistics);
    statistics.show();
    ASSERT_EQ(statistics.cbChannel()->count(), 8);
    // Combo box items are zero-based, so index 2 is channel 3, shown as number and name.
    EXPECT_EQ(statistics.cbChannel()->itemText(2).toStdString(), "3: Temp");
    statistics.SetChannel(3);
    statistics.btnAnalyzeClick();
    std::vector<double> channel3;
    for (int i = 0; i < Samples; ++i)
        channel3.push_back(values[size_t(i * 8 + 2)]);
    // A second statistics window analyses the directly computed channel 3 values, giving text to
    // compare against without going through the chart.
    TFormStatistics expected;
    expected.Analyze(channel3);
    EXPECT_EQ(statistics.Memo1()->toPlainText().toStdString(),
              expected.Memo1()->toPlainText().toStdString());
    // Analysing channel 1 must give different text, which proves the match above was not a
    // coincidence.
    expected.Analyze(ChartSamples(1));
    EXPECT_NE(statistics.Memo1()->toPlainText().toStdString(),
              expected.Memo1()->toPlainText().toStdString());
    statistics.hide();
}

TEST_F(OpenRecordingTest, BadLinesAreToldOnceAndTheRestIsShown)
{
    std::string text = "t;a;b\n";
    for (int i = 0; i < 200; ++i)
        text += i % 20 == 7 ? "x;1;2\n" : std::to_string(i) + ";" + std::to_string(i) + ";1\n";
    Open(Write("other.csv", text));

    ASSERT_EQ(messages.Infos.size(), 1);
    const QString info = messages.Infos[0];
    EXPECT_TRUE(info.contains("10")) << info.toStdString();
    // The message may be in English or German.
    EXPECT_TRUE(info.contains("Line 9:") || info.contains("Zeile 9:")) << info.toStdString();
    EXPECT_EQ(form->State().ChannelCount, 2);
    EXPECT_EQ(ChartSamples(1).size(), 190u);
}

TEST_F(OpenRecordingTest, RecordingLongerThanTheOldDisplayListIsShownWhole)
{
    std::string text = "a\n";
    for (int i = 0; i < 150000; ++i)
        text += std::to_string(i % 977) + "\n";
    Open(Write("long.csv", text));

    EXPECT_TRUE(messages.Infos.isEmpty()) << messages.Infos.join('\n').toStdString();
    const std::vector<double> shown = ChartSamples(1);
    ASSERT_EQ(shown.size(), 150000u);
    // The last value is 149999 % 977 = 518.
    EXPECT_EQ(shown.back(), double(149999 % 977));
    EXPECT_EQ(form->State().SampleCount, 150000);
    // A loaded recording counts as a finished run, so Stop stays disabled.
    EXPECT_FALSE(ui().StopButton->isEnabled());
}

TEST_F(OpenRecordingTest, WhatCannotBeOpenedIsAnErrorAndTheDisplayStays)
{
    // A header without data and a directory each fail with an error, and the store stays empty.
    Open(Write("header.csv", "a,b\n"));
    Open(dir.path());
    EXPECT_EQ(messages.Errors.size(), 2);
    EXPECT_TRUE(form->Run().Store().Empty());
}

TEST_F(OpenRecordingTest, CancelInTheProgressDialogStopsTheLoad)
{
    std::string text = "a,b\n";
    // 4,000,000 lines of 8 bytes make the load last long enough to be cancelled.
    for (int i = 0; i < 4000000; ++i)
        text += "1.5,2.5\n"; // 32 MB
    fileNames << Write("big.csv", text);
    // Open() is not used because it waits for the load to end; the progress dialog must already
    // exist when trigger returns.
    RunGuarded([this] { ui().OpenRecording->trigger(); });
    auto *progress = form->findChild<QProgressDialog *>("OpenRecordingProgress");
    ASSERT_NE(progress, nullptr);
    auto *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(ProcessEventsUntil([this] { return !form->OpeningRecording(); }, 30000));

    EXPECT_TRUE(form->StatusText(2).contains("big.csv")) << form->StatusText(2).toStdString();
    EXPECT_TRUE(form->Run().Store().Empty());
    // Cancelling is neither an info nor an error; only the status names the file.
    EXPECT_TRUE(messages.Infos.isEmpty());
    EXPECT_TRUE(messages.Errors.isEmpty());
}

} // namespace
