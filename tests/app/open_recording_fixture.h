#pragma once

#include "app/run/channel_samples.h"
#include "main_window_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

// The window with files to open: Open() runs "Open recording" on a file and waits for its end.
class OpenRecordingTest : public MainWindowTest
{
protected:
    void Open(const QString &path)
    {
        fileNames << path;
        RunGuarded([this] { ui().OpenRecording->trigger(); });
        ASSERT_TRUE(ProcessEventsUntil([this] { return !form->OpeningRecording(); }, 30000));
    }

    std::vector<double> ChartSamples(int channel)
    {
        return ChannelSamples(form->Run().Store(), chart().Items(), chart().ItemCount(), channel);
    }

    QString Write(const QString &name, const std::string &text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return path;
    }

    QTemporaryDir dir;
};
