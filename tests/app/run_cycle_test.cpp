// Start and Stop, On and Off, again and again, against a device that keeps talking while the
// port is closed: what it sent meanwhile must never reach the next run.
#include "app/run/line_splitter.h"
#include "instruments/led.h"
#include "instruments/vmeter.h"
#include "main_window_fixture.h"
#include "serial/com_port.h"
#include "serial/com_terminal.h"

#include <string>
#include <vector>

namespace {

// Twenty Start/Stop cycles per case give leftovers from any single cycle twenty chances to reach a
// later run's packets, meters or LED.
constexpr int kCycles = 20;

class RunCycleTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every value either meter reports is kept for the whole case, so the end of the test can
        // check that none of them was the stale 7.
        auto recordMeter = [this](TAbAnalogGControl *meter) {
            meterValues.push_back(static_cast<TAbVMeter *>(meter)->Value());
        };
        ui().AbVMeter1->OnValueChange = recordMeter;
        ui().AbVMeter2->OnValueChange = recordMeter;
        // Bit 2 lights only for the stale value 7, never for the fresh 1, 2 and 3.
        ui().AbLED3->OnStatusChanged
                = [this](TAbBinGControl *led) { staleLedLit = staleLedLit || led->Checked(); };
    }

    // Every line the run's port delivers from now on, cut as the run's format cuts them.
    void WatchPackets()
    {
        // The splitter is restarted before the link is attached, so each cycle cuts its lines from
        // a fresh state.
        lines.Restart();
        // Only the first count bytes of the block are split. Each complete line is copied into
        // packets, in arrival order.
        watch.RxBlock = [this](TCustomComPort *, const std::string &block, int count) {
            lines.Split(std::string_view(block).substr(0, std::size_t(count)),
                        [this](std::string_view line) { packets.emplace_back(line); });
        };
        // The link is attached only after Start has succeeded. Stale data the run handles before
        // this point never enters packets, which is why the meters and the LED are checked as
        // well.
        form->ComPort1().AttachLink(&watch);
    }
    // This is paired with WatchPackets, so each cycle attaches the link once and detaches it once.
    void StopWatching() { form->ComPort1().DetachLink(&watch); }

    // The device writes while the port is closed; the pseudo-terminal keeps the lines.
    void SendWhileStopped(const std::string &value)
    {
        // This is a fatal assertion inside a void helper, so on failure it returns from this
        // helper only; the test goes on unless the caller checks.
        ASSERT_FALSE(form->ComPort1().Connected());
        Send(Lines(10, value));
    }

    TComLink watch;
    LineSplitter lines;
    std::vector<std::string> packets;
    std::vector<float> meterValues;
    // This latches: once any LED change shows bit 2 set, the flag stays true for the rest of the
    // test.
    bool staleLedLit = false;
};

TEST_F(RunCycleTest, LinesSentWhileStoppedNeverReachTheNextRun)
{
    // Each case takes a different display path: the fast display, the slow display with both
    // channels, and the slow display in port mode.
    const struct
    {
        const char *name;
        bool fastDisplay;
        bool twoChannels;
        bool portMode;
    } cases[] = {{"fast display", true, false, false},
                 {"slow display, two channels", false, true, false},
                 {"slow display, port mode", false, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui().PageControl2->setCurrentWidget(c.fastDisplay ? ui().TabSheetFastDisplay
                                                          : ui().TabSheetSlowDisplay);
        (c.twoChannels ? ui().CH2RadioButton : ui().Ch1RadioButton)->setChecked(true);
        ui().CheckBoxPort->setChecked(c.portMode);
        // In two-channel mode each line carries both channels separated by ';'. For example,
        // fresh(2) is "2;2" there and "2" otherwise.
        const std::string stale = c.twoChannels ? "7;7" : "7";
        auto fresh = [&](int k) {
            const std::string v = std::to_string(k);
            return c.twoChannels ? v + ";" + v : v;
        };
        // Cleared per case, so the final comparison covers exactly this case's 20 cycles.
        packets.clear();
        meterValues.clear();
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            // The wait below needs three packets beyond this count, not three in total.
            const std::size_t before = packets.size();
            SendWhileStopped(stale);
            Click(ui().StartButton);
            ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
            WatchPackets();
            // The leading x line is not among the expected packets. Per cycle, only fresh(1),
            // fresh(2) and fresh(3) may be delivered, in that order.
            Send("x\r\n" + fresh(1) + "\r\n" + fresh(2) + "\r\n" + fresh(3) + "\r\n");
            // If the wait times out, the failure names the cycle and ends this test.
            ASSERT_TRUE(ProcessEventsUntil([&] {
                return packets.size() >= before + 3 && packets.back() == fresh(3);
            })) << "cycle "
                << cycle;
            // Only the fast display is checked here. The sample count and the store must both hold
            // exactly the three fresh samples, so neither the x line nor a stale 7 was counted.
            if (c.fastDisplay) {
                EXPECT_EQ(form->State().SampleCount, 3u) << "cycle " << cycle;
                EXPECT_EQ(Store().Held(), 3) << "cycle " << cycle;
            }
            Click(ui().StopButton);
            StopWatching();
        }
        // With 20 cycles of 3 lines each, the expected list has 60 entries.
        std::vector<std::string> expected;
        for (int cycle = 0; cycle < kCycles; ++cycle)
            expected.insert(expected.end(), {fresh(1), fresh(2), fresh(3)});
        EXPECT_EQ(packets, expected);
        // This is an exact float comparison, since the stale value 7 is sent as an integer text.
        for (float value : meterValues)
            EXPECT_NE(value, 7.0f);
        EXPECT_FALSE(staleLedLit);
    }
}

TEST_F(RunCycleTest, TextSentWhileTheTerminalIsOffNeverShows)
{
    // The terminal reads the pseudo-terminal's slave side, to which Send writes.
    ChoosePort(pty.SlavePath());
    ui().PageControl2->setCurrentWidget(ui().TabSheetTerminal);
    TComTerminal &terminal = *ui().ComTerminal1;
    // The screen is collected row by row, with rows and columns starting at 1. Only cells whose
    // character is zero are skipped, so the text carries no line breaks.
    auto screenText = [&] {
        std::string text;
        for (int row = 1; row <= terminal.Rows(); ++row)
            for (int column = 1; column <= terminal.Columns(); ++column)
                if (const char ch = terminal.Buffer().GetCell(column, row).Ch)
                    text += ch;
        return text;
    };
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // Clearing first keeps the previous cycle's "fresh" from satisfying this cycle's wait.
        ui().ButtonClearTerminal->click();
        SendWhileStopped("stale");
        Click(ui().BtnTerminalStart);
        ASSERT_TRUE(messages.Errors.isEmpty()) << messages.Errors.join('\n').toStdString();
        Send("fresh\r\n");
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return screenText().find("fresh") != std::string::npos;
        })) << "cycle "
            << cycle;
        // Exact equality: the screen must hold the fresh text and nothing of what was sent while
        // the terminal was off.
        EXPECT_EQ(screenText(), "fresh") << "cycle " << cycle;
        Click(ui().BtnTerminalStop);
    }
}

} // namespace
