// What a new user meets in the first minute with the devices people have: lines ended any way,
// data that are not lines, a long run, a device that names its channels, the raw bytes while
// plotting and the demo ports that need settings of their own.
#include "app/run/acquisition.h"
#include "app/window/channel_legend.h"
#include "main_window_fixture.h"
#include "platform/demo_device.h"
#include "serial/com_port.h"
#include "serial/com_terminal.h"
#include "support/loopback_peer.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class FirstMinuteTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ShowFastDisplay();
        form->Run().SetClock([this] { return now; });
    }

    // The run's display tick, at the test's time.
    void TickAt(RunProgress::Clock::duration sinceStart)
    {
        now = RunProgress::Clock::time_point {} + sinceStart;
        form->Timer1Timer();
    }

    // Waits until the run's port has read this many bytes in all.
    bool WaitForReceived(std::uint64_t bytes)
    {
        return ProcessEventsUntil([&] { return form->Run().Received().Total() == bytes; });
    }

    std::vector<QString> LegendNames()
    {
        std::vector<QString> names;
        for (const ChannelLegend::Entry &entry : form->Legend().Entries())
            names.push_back(entry.Name);
        return names;
    }

    std::string TerminalText()
    {
        TComTerminal &terminal = *ui().ComTerminal1;
        std::string text;
        for (int row = 1; row <= terminal.Rows(); ++row) {
            for (int column = 1; column <= terminal.Columns(); ++column)
                if (const char ch = terminal.Buffer().GetCell(column, row).Ch)
                    text += ch;
            text += '|';
        }
        return text;
    }

    RunProgress::Clock::time_point now {};
};

// Every way of ending lines draws the same samples, with nothing twice and no empty line, over a
// pseudo-terminal and over TCP, also when a CR and its LF come in different reads.
TEST_F(FirstMinuteTest, AnyLineEndDrawsTheSameSamples)
{
    const struct
    {
        const char *what;
        std::vector<std::string> reads;
    } cases[] = {
            {"CR LF", {"x\r\n1\r\n2.5\r\n-3\r\n"}},
            {"LF", {"x\n1\n2.5\n-3\n"}},
            {"CR", {"x\r1\r2.5\r-3\r"}},
            {"mixed", {"x\n1\r\n2.5\r-3\n"}},
            {"CR and LF in different reads", {"x\r", "\n1\r", "\n2.5\r", "\n-3\r", "\n"}},
    };
    for (const bool tcp : {false, true}) {
        std::unique_ptr<LoopbackTcpServer> server;
        if (tcp) {
            server = std::make_unique<LoopbackTcpServer>();
            QLineEdit *edit = ui().ComComboBox1->lineEdit();
            edit->setText(QStringLiteral("tcp://127.0.0.1:%1").arg(server->Port()));
            emit edit->editingFinished();
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (tcp ? " over TCP" : " over a pty"));
            Click(ui().StartButton);
            if (tcp) {
                ASSERT_TRUE(ProcessEventsUntil([&] { return server->Accept(0); }));
                ASSERT_TRUE(ProcessEventsUntil([&] { return form->ComPort1().Connected(); }));
            }
            std::uint64_t sent = 0;
            for (const std::string &read : c.reads) {
                ASSERT_TRUE(tcp ? server->Send(read) : pty.Write(read));
                sent += read.size();
                ASSERT_TRUE(WaitForReceived(sent));
            }
            EXPECT_EQ(Store().ChannelValues(1), (std::vector<double> {1, 2.5, -3}));
            Click(ui().StopButton);
            if (tcp)
                server->Drop();
        }
    }
    EXPECT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
}

// Bytes that decode to nothing for a second say so in the status bar, with their last bytes and
// what to do; the hint goes once packets come.
TEST_F(FirstMinuteTest, DataThatAreNotPacketsShowAHint)
{
    const struct
    {
        int format;
        std::string bytes;
        std::string packet; // ends the hint
        const char *hint;
    } cases[] = {
            {.format = 0,
             .bytes = "123456789",
             .packet = "\n7\n",
             .hint = "Data without line end received (last bytes: 31 32 33 34 35 36 37 38 39)"},
            {.format = 3,
             .bytes = "hello",
             .packet = "",
             .hint = "No frame found in the data received (last bytes: 68 65 6C 6C 6F)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        ui().FormatComboBox->setCurrentIndex(c.format);
        Click(ui().StartButton);
        TickAt(0s);
        Send(c.bytes);
        ASSERT_TRUE(WaitForReceived(c.bytes.size()));
        TickAt(500ms);
        EXPECT_EQ(form->StatusText(2), QString()) << "not before a second";
        TickAt(1500ms);
        EXPECT_TRUE(form->StatusText(2).startsWith(QString::fromStdString(c.hint)))
                << form->StatusText(2).toStdString();
        if (!c.packet.empty()) {
            Send(c.packet);
            ASSERT_TRUE(WaitForSamples(1));
            TickAt(2000ms);
            EXPECT_EQ(form->StatusText(2), QString());
        }
        Click(ui().StopButton);
    }
}

// The design's MaxSamples keeps a long run going, and the status bar counts its samples and
// their rate at the display's tick.
TEST_F(FirstMinuteTest, ARunGoesPastTheOldLimitAndCountsItsSamples)
{
    EXPECT_EQ(ui().ComboBoxMaxSamples->currentText(), QStringLiteral("1000000"));
    EXPECT_NE(ui().ComboBoxMaxSamples->findText(QStringLiteral("1000000")), -1);
    Click(ui().StartButton);
    TickAt(0s);
    Send("x\n" + Lines(5000, "4"));
    ASSERT_TRUE(WaitForSamples(5000));
    EXPECT_TRUE(ui().StopButton->isEnabled());
    EXPECT_TRUE(messages.Infos.isEmpty());
    TickAt(2s);
    EXPECT_EQ(form->StatusText(0), QStringLiteral("5.000 samples, 2.500 lines/s"));
}

// A device's names name its run's channels but stay out of the name fields, so the next run of
// another device is drawn and recorded under the typed names.
TEST_F(FirstMinuteTest, NamesOfALabelledRunDoNotReachTheNextRun)
{
    ui().CH2RadioButton->setChecked(true);
    ui().FormatComboBox->setCurrentIndex(1);
    Click(ui().StartButton);
    Send("x\r\ntemp:21.5,hum:44\r\n");
    ASSERT_TRUE(WaitForSamples(1));
    EXPECT_EQ(LegendNames(), (std::vector<QString> {"temp", "hum"}));
    EXPECT_EQ(ui().Ch1NameEdit->text(), QString());
    EXPECT_EQ(ui().Ch1NameEdit->placeholderText(), QStringLiteral("temp"));
    Click(ui().StopButton);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("next.csv"));
    fileNames << file;
    Click(ui().RecordButton);
    ui().FormatComboBox->setCurrentIndex(0);
    ChoosePort(QString::fromLatin1(Demo8PortName));
    ui().ChannelCountSpinBox->setValue(8);
    Click(ui().StartButton);
    EXPECT_EQ(LegendNames(),
              (std::vector<QString> {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"}));
    EXPECT_EQ(ui().Ch1NameEdit->placeholderText(), QString());
    ASSERT_TRUE(ProcessEventsUntil([&] { return Store().Held() >= 10; }));
    Click(ui().StopButton);
    QFile recorded(file);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QByteArray header = recorded.readLine();
    EXPECT_FALSE(header.contains("temp")) << header.toStdString();
    EXPECT_TRUE(header.contains("CH1") && header.contains("CH8")) << header.toStdString();
}

// The terminal page can be opened during a run: it shows what arrives, at the display's tick,
// and sends nothing.
TEST_F(FirstMinuteTest, TheTerminalMonitorsTheRun)
{
    Click(ui().StartButton);
    ASSERT_TRUE(ui().PageControl2->isTabEnabled(ui().PageControl2->indexOf(ui().TabSheetTerminal)));
    ui().PageControl2->setCurrentWidget(ui().TabSheetTerminal);
    EXPECT_FALSE(ui().BtnTerminalSend->isEnabled());
    EXPECT_FALSE(ui().BtnTerminalStart->isEnabled());
    Send("x\r\n11\r\n22\r\n");
    ASSERT_TRUE(WaitForSamples(2));
    TickAt(500ms);
    EXPECT_NE(TerminalText().find("22"), std::string::npos) << TerminalText();

    ui().CheckBoxTerminalHex->setChecked(true);
    Send("33\r\n");
    ASSERT_TRUE(WaitForSamples(3));
    TickAt(1s);
    EXPECT_NE(TerminalText().find("33 33 0D 0A"), std::string::npos) << TerminalText();

    ui().PageControl2->setCurrentWidget(ui().TabSheetFastDisplay);
    Send("44\r\n");
    EXPECT_TRUE(WaitForSamples(4)) << "the run goes on";
}

// Picking DEMO BIN asks once whether to take its settings; yes sets them all, and its frames
// are drawn.
TEST_F(FirstMinuteTest, DemoBinOffersItsSettings)
{
    EXPECT_EQ(ui().SyncBytesEdit->text(), QStringLiteral("A5 5A"));
    EXPECT_EQ(ui().SyncBytesEdit->placeholderText(), QString());
    ChoosePort(QString::fromLatin1(DemoBinPortName));
    auto *question = form->findChild<QMessageBox *>(QStringLiteral("DemoSettingsQuestion"));
    ASSERT_TRUE(question);
    question->button(QMessageBox::Yes)->click();
    EXPECT_EQ(ui().FormatComboBox->currentIndex(), 3);
    EXPECT_TRUE(ui().ChNRadioButton->isChecked());
    EXPECT_EQ(ui().ChannelCountSpinBox->value(), 4);
    EXPECT_EQ(ui().DatSkalEdit->text(), QStringLiteral("0,001000"));

    Click(ui().StartButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Store().Held() >= 200; }));
    EXPECT_LE(form->State().DroppedFrames, 1u);
    for (int channel = 1; channel <= 4; ++channel) {
        for (std::int64_t sample = 0; sample < 200; ++sample) {
            const float value = Sample(sample, channel);
            ASSERT_TRUE(value >= 0.0f && value <= 10.0f) << channel << ": " << value;
        }
    }
    Click(ui().StopButton);
    ChoosePort(QString::fromLatin1(DemoBinPortName));
    for (const QMessageBox *box :
         form->findChildren<QMessageBox *>(QStringLiteral("DemoSettingsQuestion")))
        EXPECT_FALSE(box->isVisible()) << "asked only when the settings differ";
}

} // namespace
