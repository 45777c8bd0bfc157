// A run on a network port typed into the port box: a TCP server of the test's own on the
// loopback address that goes away and comes back, one that refuses, and UDP datagrams.
#include "app/run/acquisition.h"
#include "app/run/port_reconnect.h"
#include "main_window_fixture.h"
#include "serial/com_port.h"
#include "support/loopback_peer.h"

#include <QElapsedTimer>

#include <vector>

namespace {

class NetworkPortTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ShowFastDisplay();
        ui().DatSkal2Edit->setText(QStringLiteral("1,000000"));
    }

    bool WaitForSamples(std::int64_t count)
    {
        return ProcessEventsUntil([&] { return form->State().SampleCount == count; });
    }

    std::vector<double> Samples() { return Store().ChannelValues(1); }

    QString Errors() const { return messages.Errors.join('\n'); }
};

// The server goes away during the run and comes back: the run waits and goes on with what the
// new connection brings, nothing from before repeated.
TEST_F(NetworkPortTest, RunWaitsForALostServerAndGoesOnWhenItIsBack)
{
    LoopbackTcpServer server;
    const QString name = QStringLiteral("tcp://127.0.0.1:%1").arg(server.Port());
    TypePortName(name);
    EXPECT_NE(ui().ComComboBox1->toolTip().indexOf(QStringLiteral("TCP")), -1);
    Click(ui().StartButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return server.Accept(0); }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->ComPort1().Connected(); }));
    ASSERT_TRUE(server.Send("x\r\n1\r\n2\r\n"));
    ASSERT_TRUE(WaitForSamples(2)) << Errors().toStdString();

    server.Drop();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->WaitingForPort(); }));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Port disconnected: connection closed by peer"));
    EXPECT_TRUE(ui().StopButton->isEnabled());

    QElapsedTimer back;
    back.start();
    ASSERT_TRUE(ProcessEventsUntil([&] { return server.Accept(0); }));
    EXPECT_LT(back.elapsed(), PortReconnect::kFirstRetryMs + 400);
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->ComPort1().Connected(); }));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Port reconnected"));
    ASSERT_TRUE(server.Send("x\r\n5\r\n6\r\n"));
    ASSERT_TRUE(WaitForSamples(4));
    EXPECT_EQ(Samples(), (std::vector<double> {1, 2, 5, 6}));

    // The terminal's sends reach the peer.
    form->ComPort1().WriteStr("AT\r\n");
    EXPECT_EQ(server.Receive(), "AT\r\n");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().toStdString();
}

// A peer that aborts the connection is told apart from one that closes it.
TEST_F(NetworkPortTest, LostConnectionNamesItsCause)
{
    LoopbackTcpServer server;
    TypePortName(QStringLiteral("tcp://127.0.0.1:%1").arg(server.Port()));
    Click(ui().StartButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return server.Accept(0); }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->ComPort1().Connected(); }));

    server.Reset();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->WaitingForPort(); }));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Port disconnected: connection reset by peer"));
    Click(ui().StopButton);
}

// While the server is away, attempts are spaced out; none of them holds the window up, and the
// status says why each failed.
TEST_F(NetworkPortTest, ReconnectAttemptsBackOff)
{
    auto server = std::make_unique<LoopbackTcpServer>();
    const std::uint16_t port = server->Port();
    TypePortName(QStringLiteral("tcp://127.0.0.1:%1").arg(port));
    Click(ui().StartButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return server->Accept(0); }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->ComPort1().Connected(); }));
    server.reset(); // refuses from now on
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->WaitingForPort(); }));

    std::vector<qint64> refusals; // ms after the loss
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&form->Run(), &Acquisition::StatusText, form.get(), [&](const QString &text) {
        if (text.startsWith(QStringLiteral("Port disconnected: ")))
            refusals.push_back(waited.elapsed());
    });
    ProcessEventsUntil([] { return false; }, 4500);
    // At 0.3 s, then every 2 s: at 2.3 and 4.3 s.
    ASSERT_GE(refusals.size(), 2u);
    EXPECT_LE(refusals.size(), 3u);
    EXPECT_LT(refusals[0], 500);
    for (std::size_t i = 1; i < refusals.size(); ++i)
        EXPECT_GE(refusals[i] - refusals[i - 1], PortReconnect::kRetryIntervalMs - 50);
    EXPECT_TRUE(form->WaitingForPort());
    // Still disconnected, and why in words a person can act on, not an error number.
    const QString status = form->StatusText(2);
    EXPECT_NE(status.indexOf(QStringLiteral("refuses connections on port %1").arg(port)), -1)
            << status.toStdString();
    EXPECT_EQ(status.indexOf(QStringLiteral("Error:")), -1) << status.toStdString();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().toStdString();
}

// A refused connection ends the run before it began, with what to do next.
TEST_F(NetworkPortTest, RefusedConnectionReturnsToIdleWithAdvice)
{
    TypePortName(QStringLiteral("tcp://127.0.0.1:%1").arg(ClosedLoopbackPort()));
    Click(ui().StartButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !messages.Errors.isEmpty(); }));
    EXPECT_TRUE(ui().StartButton->isEnabled());
    EXPECT_FALSE(form->ComPort1().Connected());
    EXPECT_NE(Errors().indexOf(QStringLiteral("Unable to open com port (Error: 111)")), -1)
            << Errors().toStdString();
    EXPECT_NE(messages.Advice.join('\n').indexOf(QStringLiteral("refuses")), -1)
            << messages.Advice.join('\n').toStdString();
}

// A malformed name is refused at once, as a serial port that is not there.
TEST_F(NetworkPortTest, MalformedNameIsRefusedAtStart)
{
    TypePortName(QStringLiteral("tcp://[::1]5000"));
    Click(ui().StartButton);
    ASSERT_EQ(messages.Errors.size(), 1);
    EXPECT_TRUE(ui().StartButton->isEnabled());
    EXPECT_NE(messages.Advice.join('\n').indexOf(QStringLiteral("in brackets")), -1);
}

TEST_F(NetworkPortTest, UdpLinesMaySpanDatagrams)
{
    const std::uint16_t port = FreeLoopbackUdpPort();
    TypePortName(QStringLiteral("udp://127.0.0.1:%1").arg(port));
    Click(ui().StartButton);
    ASSERT_TRUE(form->ComPort1().Connected()) << Errors().toStdString();
    LoopbackUdpSender sender(port);
    for (const char *datagram : {"x\r", "\n1", "\r\n2\r\n3", "\r\n"})
        ASSERT_TRUE(sender.Send(datagram));
    ASSERT_TRUE(WaitForSamples(3));
    EXPECT_EQ(Samples(), (std::vector<double> {1, 2, 3}));
    Click(ui().StopButton);
    // Nothing listens once the run has ended.
    EXPECT_FALSE(form->ComPort1().Connected());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().toStdString();
}

} // namespace
