#include "platform/demo_device.h"
#include "platform/device_factory.h"
#include "platform/network_device.h"
#include "platform/serial_device.h"
#include "support/event_wait.h"
#include "support/loopback_peer.h"
#include "support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace {

// A device the factory opened, together with a way to make input arrive on it.
struct DeviceUnderTest
{
    std::unique_ptr<PseudoTerminal> pty; // the far side, when the test plays it
    std::unique_ptr<LoopbackTcpServer> server;
    std::unique_ptr<LoopbackUdpSender> sender;
    std::unique_ptr<SerialDevice> device;
    std::function<void()> makeInput;
};

bool IsDemoDevice(const SerialDevice &device)
{
    return dynamic_cast<const DemoSerialDevice *>(&device) != nullptr;
}

using DeviceFactory = DeviceUnderTest (*)();

DeviceUnderTest PosixDevice()
{
    DeviceUnderTest d;
    d.pty = std::make_unique<PseudoTerminal>();
    int error = 0;
    d.device = OpenSerialDevice(d.pty->SlavePath(), error);
    EXPECT_TRUE(d.device && !IsDemoDevice(*d.device)) << error;
    PseudoTerminal *pty = d.pty.get();
    d.makeInput = [pty] { pty->Write("input"); };
    return d;
}

DeviceUnderTest DemoDeviceNamed(const char *portName)
{
    DeviceUnderTest d;
    int error = 0;
    d.device = OpenSerialDevice(portName, error);
    EXPECT_TRUE(d.device && IsDemoDevice(*d.device)) << error;
    d.makeInput = [] {}; // the generator sends by itself
    return d;
}

DeviceUnderTest DemoDevice()
{
    return DemoDeviceNamed(DemoPortName);
}

DeviceUnderTest Demo8Device()
{
    return DemoDeviceNamed(Demo8PortName);
}

DeviceUnderTest DemoBinDevice()
{
    return DemoDeviceNamed(DemoBinPortName);
}

DeviceUnderTest TcpDeviceOnLoopback(bool ipv6)
{
    DeviceUnderTest d;
    d.server = std::make_unique<LoopbackTcpServer>(ipv6);
    const QString name = QString::fromLatin1(ipv6 ? "tcp://[::1]:%1" : "tcp://127.0.0.1:%1")
                                 .arg(d.server->Port());
    int error = 0;
    d.device = OpenSerialDevice(name, error);
    EXPECT_TRUE(d.device && dynamic_cast<TcpDevice *>(d.device.get())) << error;
    EXPECT_TRUE(d.server->Accept());
    LoopbackTcpServer *server = d.server.get();
    d.makeInput = [server] { server->Send("input"); };
    return d;
}

DeviceUnderTest TcpDevice4()
{
    return TcpDeviceOnLoopback(false);
}

DeviceUnderTest TcpDevice6()
{
    return TcpDeviceOnLoopback(true);
}

// A UDP device answers the sender of the last datagram: the sender greets it first.
DeviceUnderTest UdpDeviceOnLoopback()
{
    DeviceUnderTest d;
    const std::uint16_t port = FreeLoopbackUdpPort();
    int error = 0;
    d.device = OpenSerialDevice(QStringLiteral("udp://127.0.0.1:%1").arg(port), error);
    EXPECT_TRUE(d.device && dynamic_cast<UdpDevice *>(d.device.get())) << error;
    d.sender = std::make_unique<LoopbackUdpSender>(port);
    EXPECT_TRUE(d.sender->Send("hello"));
    if (d.device) {
        char buffer[16];
        EXPECT_TRUE(WaitUntil([&] { return d.device->Read(buffer, sizeof buffer) == 5; }));
    }
    LoopbackUdpSender *sender = d.sender.get();
    d.makeInput = [sender] { sender->Send("input"); };
    return d;
}

class SerialDeviceContract : public ::testing::TestWithParam<DeviceFactory>
{ };

TEST_P(SerialDeviceContract, BehavesLikeAnOpenSerialDevice)
{
    DeviceUnderTest d = GetParam()();
    ASSERT_TRUE(d.device);
    SerialDevice &device = *d.device;

    SerialLineSettings line;
    line.baudRate = 250000;
    EXPECT_EQ(device.ApplyLine(line), 0);
    line.baudRate = 0;
    EXPECT_EQ(device.ApplyLine(line), EINVAL);
    line.baudRate = 115200;
    EXPECT_EQ(device.ApplyLine(line), 0);

    unsigned lines = 0xFF;
    EXPECT_EQ(device.ModemLines(lines), 0);
    EXPECT_EQ(lines, 0u); // a pseudo-terminal has no modem lines
    SerialErrorCounts counts;
    EXPECT_EQ(device.ErrorCounts(counts), 0);
    EXPECT_EQ(device.Purge(true, true), 0);

    std::size_t written = 0;
    EXPECT_EQ(device.Write("ping\r\n", 6, 1000, written), 0);
    EXPECT_EQ(written, 6u);

    // Input makes the descriptor readable, and reads never block.
    d.makeInput();
    pollfd p {device.Descriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    char buffer[256];
    long total = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const long n = device.Read(buffer, sizeof buffer);
        EXPECT_GE(n, 0);
        total += n > 0 ? n : 0;
        return total > 0;
    }));
}

std::string DeviceName(const ::testing::TestParamInfo<DeviceFactory> &info)
{
    const char *const names[] = {"Posix", "Demo", "Demo8", "DemoBin", "Tcp", "TcpIpv6", "Udp"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Devices, SerialDeviceContract,
                         ::testing::Values(&PosixDevice, &DemoDevice, &Demo8Device, &DemoBinDevice,
                                           &TcpDevice4, &TcpDevice6, &UdpDeviceOnLoopback),
                         DeviceName);

// Every name goes to the one device it stands for; a name that opens nothing says why.
TEST(DeviceFactory, OpensTheKindANameStandsFor)
{
    const struct
    {
        const char *name;
        DeviceKind kind;
        int openError; // 0: opens
    } cases[] = {
            {.name = "DEMO", .kind = DeviceKind::Demo, .openError = 0},
            {.name = "DEMO 8", .kind = DeviceKind::Demo, .openError = 0},
            {.name = "DEMO BIN", .kind = DeviceKind::Demo, .openError = 0},
            // Only the exact demo names open a demo device; the rest are looked for in /dev.
            {.name = "demo", .kind = DeviceKind::Serial, .openError = ENOENT},
            {.name = "DEMO 9", .kind = DeviceKind::Serial, .openError = ENOENT},
            {.name = " DEMO", .kind = DeviceKind::Serial, .openError = ENOENT},
            {.name = "COM26", .kind = DeviceKind::Serial, .openError = ENOENT},
            {.name = "/nonexistent/ttyUSB0", .kind = DeviceKind::Serial, .openError = ENOENT},
            {.name = "", .kind = DeviceKind::Serial, .openError = EISDIR}, // the folder /dev
            // Network names that are not well formed fail before anything is looked up.
            {.name = "tcp://127.0.0.1", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://:5000", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://::1:5000", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://[::1:5000", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://[127.0.0.1]:5000", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://host:50x0", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://host:-1", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://host name:5000", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "tcp://host:5000/path", .kind = DeviceKind::Tcp, .openError = EINVAL},
            {.name = "TCP://127.0.0.1:0", .kind = DeviceKind::Tcp, .openError = ERANGE},
            {.name = "tcp://127.0.0.1:65536", .kind = DeviceKind::Tcp, .openError = ERANGE},
            {.name = "udp://:99999999999999999999", .kind = DeviceKind::Udp, .openError = ERANGE},
            {.name = "udp://", .kind = DeviceKind::Udp, .openError = EINVAL},
            {.name = "udp://[::1]", .kind = DeviceKind::Udp, .openError = EINVAL},
            // A host that cannot be there, and an address that is not this computer's.
            {.name = "tcp://no-such-host.invalid:5000",
             .kind = DeviceKind::Tcp,
             .openError = ENXIO},
            {.name = "udp://192.0.2.1:5000", .kind = DeviceKind::Udp, .openError = EADDRNOTAVAIL},
            {.name = "tcp:/127.0.0.1:5000", .kind = DeviceKind::Serial, .openError = ENOENT},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DeviceKindOf(c.name), c.kind) << c.name;
        int error = -1;
        const std::unique_ptr<SerialDevice> device = OpenSerialDevice(c.name, error);
        EXPECT_EQ(error, c.openError) << c.name;
        EXPECT_EQ(device != nullptr, c.openError == 0) << c.name;
        if (device) {
            EXPECT_EQ(IsDemoDevice(*device), c.kind == DeviceKind::Demo) << c.name;
        }
    }
}

// Names that open: every form the port box takes, against servers of the test.
TEST(DeviceFactory, OpensNetworkNamesOfEveryForm)
{
    LoopbackTcpServer server4;
    LoopbackTcpServer server6(true);
    const std::uint16_t udp = FreeLoopbackUdpPort();
    const QString names[] = {
            QStringLiteral("tcp://127.0.0.1:%1").arg(server4.Port()),
            QStringLiteral("TCP://localhost:%1").arg(server4.Port()),
            QStringLiteral("tcp://[::1]:%1").arg(server6.Port()),
            QStringLiteral("udp://:%1").arg(udp),
            QStringLiteral("udp://127.0.0.1:%1").arg(udp),
            QStringLiteral("udp://[::1]:%1").arg(udp),
    };
    for (const QString &name : names) {
        int error = -1;
        const std::unique_ptr<SerialDevice> device = OpenSerialDevice(name, error);
        EXPECT_TRUE(device) << name.toStdString() << ": " << error;
        EXPECT_EQ(error, 0) << name.toStdString();
    }
}

TEST(DeviceFactory, NetworkFailuresSayWhatHappened)
{
    int error = 0;
    const QString refused = QStringLiteral("tcp://127.0.0.1:%1").arg(ClosedLoopbackPort());
    EXPECT_FALSE(OpenSerialDevice(refused, error));
    EXPECT_EQ(error, ECONNREFUSED);

    const std::uint16_t port = FreeLoopbackUdpPort();
    const QString udp = QStringLiteral("udp://127.0.0.1:%1").arg(port);
    const std::unique_ptr<SerialDevice> first = OpenSerialDevice(udp, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(OpenSerialDevice(udp, error));
    EXPECT_EQ(error, EADDRINUSE);
}

TEST(TcpDevice, PeerThatClosesReadsAsGoneAfterItsLastBytes)
{
    DeviceUnderTest d = TcpDevice4();
    ASSERT_TRUE(d.device);
    ASSERT_TRUE(d.server->Send("last\r\n"));
    d.server->Drop();
    std::string received;
    long n = 0;
    ASSERT_TRUE(WaitUntil([&] {
        char buffer[64];
        n = d.device->Read(buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, std::size_t(n));
        return n < 0;
    }));
    EXPECT_EQ(received, "last\r\n");
}

// A connection that takes too long is abandoned when asked, long before the time-out.
TEST(TcpDevice, ConnectEndsWhenCancelled)
{
    NetworkPortName name;
    // A documentation address: nothing answers, so the connect would wait for its time-out.
    ASSERT_EQ(ParseNetworkPortName(QStringLiteral("tcp://192.0.2.1:5000"), name), 0);
    const int cancel = ::eventfd(1, EFD_CLOEXEC); // cancelled from the start
    const auto start = std::chrono::steady_clock::now();
    int error = 0;
    EXPECT_FALSE(TcpDevice::Connect(name, error, cancel));
    EXPECT_TRUE(error == ECANCELED || error == ENETUNREACH || error == EHOSTUNREACH) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::close(cancel);
}

// A name server that never answers holds the attempt no longer than a connection may take, and
// a cancel ends the wait for it at once.
TEST(TcpDevice, LookUpThatNeverAnswersEndsAtTheConnectTimeout)
{
    NetworkPortName name;
    ASSERT_EQ(ParseNetworkPortName(QStringLiteral("tcp://device.example:5000"), name), 0);
    auto answer = std::make_shared<std::promise<void>>();
    const std::shared_future<void> answered = answer->get_future().share();
    const TcpDevice::HostLookUp silent
            = [answered](const char *, const char *, const addrinfo *, addrinfo **) {
                  answered.wait();
                  return EAI_AGAIN;
              };
    using std::chrono::milliseconds;
    auto start = std::chrono::steady_clock::now();
    int error = 0;
    EXPECT_FALSE(TcpDevice::Connect(name, error, -1, silent));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, EAGAIN);
    EXPECT_GE(waited, milliseconds(kTcpConnectTimeoutMs));
    EXPECT_LT(waited, milliseconds(kTcpConnectTimeoutMs + 500));

    const int cancel = ::eventfd(1, EFD_CLOEXEC);
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TcpDevice::Connect(name, error, cancel, silent));
    EXPECT_EQ(error, ECANCELED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(500));
    ::close(cancel);
    answer->set_value(); // the abandoned look-ups end
}

// Lines span datagrams, and a datagram larger than the reader's buffer is handed on in pieces,
// in order, with nothing cut off.
TEST(UdpDevice, DatagramsJoinOneStream)
{
    DeviceUnderTest d = UdpDeviceOnLoopback();
    ASSERT_TRUE(d.device);
    const std::string big(3000, 'x');
    ASSERT_TRUE(d.sender->Send("1.5;2"));
    ASSERT_TRUE(d.sender->Send("\r\n3;4\r\n"));
    ASSERT_TRUE(d.sender->Send(big));
    ASSERT_TRUE(d.sender->Send("\r\n"));
    const std::string expected = "1.5;2\r\n3;4\r\n" + big + "\r\n";
    std::string received;
    ASSERT_TRUE(WaitUntil([&] {
        char buffer[100]; // smaller than a datagram
        const long n = d.device->Read(buffer, sizeof buffer);
        EXPECT_GE(n, 0);
        if (n > 0)
            received.append(buffer, std::size_t(n));
        if (n == 0) { // more may wait: the descriptor says so
            pollfd p {d.device->Descriptor(), POLLIN, 0};
            ::poll(&p, 1, 10);
        }
        return received.size() >= expected.size();
    }));
    EXPECT_EQ(received, expected);

    // Writes go back to the last sender.
    std::size_t written = 0;
    EXPECT_EQ(d.device->Write("ok\r\n", 4, 1000, written), 0);
    EXPECT_EQ(d.sender->Receive(), "ok\r\n");
}

// A receiver that falls behind loses datagrams in the system; the device counts them.
TEST(UdpDevice, CountsTheDatagramsTheSystemDropped)
{
    DeviceUnderTest d = UdpDeviceOnLoopback();
    ASSERT_TRUE(d.device);
    const std::string datagram(1400, 'x');
    for (int i = 0; i < 20000; ++i) // far more than the socket's buffer holds
        d.sender->Send(datagram);
    char buffer[65536];
    long received = 0;
    for (long n; (n = d.device->Read(buffer, sizeof buffer)) > 0;)
        received += n;
    // The system tells the count with the next datagram that gets through.
    ASSERT_TRUE(d.sender->Send(datagram));
    ASSERT_TRUE(WaitUntil([&] {
        const long n = d.device->Read(buffer, sizeof buffer);
        received += n > 0 ? n : 0;
        return n > 0;
    }));
    SerialErrorCounts counts;
    ASSERT_EQ(d.device->ErrorCounts(counts), 0);
    EXPECT_GT(counts.bufferOverrun, 0u);
    EXPECT_EQ(received / 1400 + long(counts.bufferOverrun), 20001);
}

TEST(PosixSerialDevice, HungUpDeviceReadsAsGone)
{
    DeviceUnderTest d = PosixDevice();
    ASSERT_TRUE(d.device);
    char buffer[16];
    EXPECT_EQ(d.device->Read(buffer, sizeof buffer), 0); // nothing waiting
    d.pty->CloseMaster();
    EXPECT_LT(d.device->Read(buffer, sizeof buffer), 0);
}

} // namespace
