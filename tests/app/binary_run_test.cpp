// Runs of binary frames: the window's run on a pseudo-terminal, with its dropped frames in the
// status bar and in the end of a recording, and the DEMO BIN port read by the binary format.
#include "app/run/binary_frame_format.h"
#include "app/run/checksum.h"
#include "app/run/run_recording.h"
#include "main_window_fixture.h"
#include "platform/demo_device.h"
#include "serial/com_port.h"
#include "serial/com_terminal.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using Layout = RunSettings::BinaryFrame;

Layout DemoBinLayout()
{
    Layout layout;
    layout.Sync = QByteArray("\xA5\x5A");
    layout.Type = Layout::ValueType::Int16;
    layout.Order = Layout::ByteOrder::LittleEndian;
    layout.Check = Layout::Checksum::Crc16CcittFalse;
    return layout;
}

// Two int16 values little endian behind A5 5A, CRC-16/CCITT-FALSE little endian.
std::string Frame(int a, int b, bool damaged = false)
{
    std::string values;
    for (const int v : {a, b}) {
        values += char(v & 0xFF);
        values += char((v >> 8) & 0xFF);
    }
    const std::uint32_t crc
            = ComputeChecksum(Layout::Checksum::Crc16CcittFalse,
                              reinterpret_cast<const std::uint8_t *>(values.data()), values.size());
    if (damaged)
        values[0] = char(values[0] ^ 0x40);
    return "\xA5\x5A" + values + char(crc & 0xFF) + char(crc >> 8);
}

class BinaryRunTest : public MainWindowTest
{
protected:
    // The window's settings with binary frames of two channels; the window offers no control
    // for the format here, so the run is started with them directly.
    void StartBinaryRun()
    {
        ui().CH2RadioButton->setChecked(true);
        ui().ComTerminal1->SetComPort(nullptr); // as Start does
        RunSettings settings = form->ReadRunSettings();
        settings.Format = RunSettings::PacketFormatKind::BinaryFrames;
        settings.Binary = DemoBinLayout();
        RunGuarded([&] { form->Run().Start(settings); });
        ASSERT_TRUE(form->Run().Running());
    }
};

TEST_F(BinaryRunTest, DroppedFramesShowInTheStatusBarAndWhenTheRecordingEnds)
{
    ShowFastDisplay();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("binary.csv"));
    form->Recording().SwitchOn(file, {});
    StartBinaryRun();
    EXPECT_EQ(form->StatusText(1), QString());

    Send(Frame(1, 2) + Frame(7, 7, true) + Frame(3, 4) + Frame(5, 6));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State().SampleCount == 3; }));
    EXPECT_EQ(form->State().Value1, 5.0f);
    EXPECT_EQ(form->State().Value2, 6.0f);
    EXPECT_EQ(form->State().DroppedFrames, 1u);
    EXPECT_EQ(form->StatusText(1), QStringLiteral("1 frame dropped"));

    // Later growth is reported too, and the count stands when the run ends.
    Send(Frame(8, 8, true) + Frame(9, 9, true) + Frame(10, 11));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State().SampleCount == 4; }));
    EXPECT_EQ(form->State().DroppedFrames, 3u);
    Click(ui().StopButton);
    EXPECT_EQ(form->StatusText(1), QStringLiteral("3 frames dropped"));
    EXPECT_TRUE(form->RecordingStatusText().contains(QStringLiteral("3 frames dropped")))
            << form->RecordingStatusText().toStdString();

    // The next run starts from none.
    StartBinaryRun();
    EXPECT_EQ(form->StatusText(1), QString());
    EXPECT_EQ(form->State().DroppedFrames, 0u);
}

struct Collector : SampleReceiver
{
    std::vector<Sample> samples;
    std::uint64_t dropped = 0;
    int blocks = 0;
    void TakeSample(const Sample &sample) override { samples.push_back(sample); }
    void BlockEnd() override { ++blocks; }
    void CountDropped(std::uint64_t count) override { dropped = count; }
};

// DEMO BIN as its help describes it: four int16 channels in thousandths, every 500th frame
// damaged and dropped.
TEST(DemoBinPort, SendsFramesTheBinaryFormatReadsWithTheDamagedOnesDropped)
{
    DecodeSettings decode;
    decode.ChannelCount = DemoBinSignal::Channels;
    decode.Scale2 = 1.0f;
    Collector collector;
    BinaryFrameFormat format(DemoBinLayout(), decode, collector);
    TComPort port;
    port.SetPort(QString::fromLatin1(DemoBinPortName));
    port.SetBaudRate(TBaudRate::brCustom);
    port.SetCustomBaudRate(2000000); // 200,000 bytes a second
    port.SetTriggersOnRxChar(false);
    port.Buffer().SetInputSize(128000);
    format.Attach(port);
    port.Open();
    port.PurgeBuffers(true, true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return collector.samples.size() >= 1600; }, 10000));
    port.Close();

    EXPECT_GT(collector.blocks, 0);
    for (const Sample &s : collector.samples) {
        ASSERT_EQ(s.Count, 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(s.Values[std::size_t(k)], 0.0f);
            EXPECT_LE(s.Values[std::size_t(k)], 10000.0f);
        }
    }
    // Three damaged frames come within 1,600, possibly a fourth; each costs one frame.
    EXPECT_GE(collector.dropped, 3u);
    EXPECT_LE(collector.dropped, 4u);
}

} // namespace
