// The main window on network ports, end to end: a sender thread in this process (sharing the
// cores) plays the peer on the loopback address while the user-interface thread runs the window
// as the program does.
//
// TCP: one channel from a local server through the window up to the sample limit, as fast as
// asked; lost or reordered samples, "Buffer Overflow" or a rate below 90 % of the asked one fail
// the run.
//
// UDP: one channel in datagrams of 1,400 bytes (200 lines) for ten seconds in trend mode. The
// datagrams the system dropped are counted by the port (its status text shows them); every line
// of every datagram that reached the port must be a sample: lost_inside counts the others and
// fails the run when it is not 0.
#include "chart/rchart.h"
#include "pty_window_rig.h"
#include "serial/com_port.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using bench::UiProbe;
using bench::WindowRig;
using Clock = std::chrono::steady_clock;

constexpr int kPeriod = 1000;
constexpr int kCopies = 32;
constexpr std::size_t kLineSize = 7; // "123.5\r\n"
constexpr std::size_t kDatagram = 1400;

// Lines "n.5" CR LF for n = 0 … 999, repeated: any run of lines is one slice of it.
std::string PreparedText()
{
    std::string text;
    char line[16];
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int n = 0; n < kPeriod; ++n) {
            std::snprintf(line, sizeof line, "%03d.5\r\n", n);
            text += line;
        }
    }
    return text;
}

// Sends `lines` lines at linesPerSecond in 0.5 ms slices through put(data, size), which returns
// false when the peer is gone; in pieces of chunkLines lines, all whole but the last when
// wholeChunks.
template<typename Put>
void SendPaced(const std::string &text, long lines, long linesPerSecond, std::size_t chunkLines,
               bool wholeChunks, const std::atomic<bool> &stop, Put put)
{
    const auto start = Clock::now();
    long sent = 0;
    while (sent < lines && !stop) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const long due = std::min(lines, long(elapsed * double(linesPerSecond)) + 1);
        while (sent < due && !stop) {
            if (wholeChunks && due - sent < long(chunkLines) && due < lines)
                break;
            const long count
                    = std::min({due - sent, long(chunkLines), long(kPeriod) * (kCopies - 1)});
            if (!put(text.data() + (sent % kPeriod) * long(kLineSize),
                     std::size_t(count) * kLineSize))
                return;
            sent += count;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

// A TCP server on 127.0.0.1 that, once the window connects, sends its lines.
class TcpLineServer
{
public:
    TcpLineServer()
        : m_text(PreparedText())
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(0);
        socklen_t size = sizeof a;
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), size);
        ::listen(m_listen, 1);
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &size);
        m_port = ntohs(a.sin_port);
    }
    ~TcpLineServer()
    {
        Join();
        ::close(m_listen);
    }
    TcpLineServer(const TcpLineServer &) = delete;
    TcpLineServer &operator=(const TcpLineServer &) = delete;

    QString Name() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }

    void Start(long lines, long linesPerSecond)
    {
        m_sender = std::thread([this, lines, linesPerSecond] {
            pollfd p {m_listen, POLLIN, 0};
            while (!m_stop && ::poll(&p, 1, 10) == 0) { }
            if (m_stop)
                return;
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            SendPaced(m_text, lines, linesPerSecond, std::size_t(kPeriod) * (kCopies - 1), false,
                      m_stop, [&](const char *data, std::size_t size) {
                          for (std::size_t done = 0; done < size && !m_stop;) {
                              const ssize_t n = ::send(client, data + done, size - done,
                                                       MSG_NOSIGNAL | MSG_DONTWAIT);
                              if (n > 0) {
                                  done += std::size_t(n);
                              } else if (n < 0 && errno == EAGAIN) {
                                  pollfd out {client, POLLOUT, 0};
                                  ::poll(&out, 1, 10);
                              } else {
                                  return false;
                              }
                          }
                          return true;
                      });
            ::close(client);
        });
    }
    void Join()
    {
        m_stop = true;
        if (m_sender.joinable())
            m_sender.join();
        m_stop = false;
    }

private:
    std::string m_text;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::thread m_sender;
    std::atomic<bool> m_stop {false};
};

// Sends datagrams of 200 whole lines to a port on 127.0.0.1.
class UdpLineSender
{
public:
    explicit UdpLineSender(std::uint16_t port)
        : m_text(PreparedText())
        , m_to(Loopback(port))
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    }
    ~UdpLineSender()
    {
        Join();
        ::close(m_fd);
    }
    UdpLineSender(const UdpLineSender &) = delete;
    UdpLineSender &operator=(const UdpLineSender &) = delete;

    long Datagrams() const { return m_datagrams.load(); }

    void Start(long lines, long linesPerSecond)
    {
        m_sender = std::thread([this, lines, linesPerSecond] {
            SendPaced(m_text, lines, linesPerSecond, kDatagram / kLineSize, true, m_stop,
                      [&](const char *data, std::size_t size) {
                          if (::sendto(m_fd, data, size, 0, reinterpret_cast<sockaddr *>(&m_to),
                                       sizeof m_to)
                              > 0)
                              ++m_datagrams;
                          return true;
                      });
        });
    }
    void Join()
    {
        m_stop = true;
        if (m_sender.joinable())
            m_sender.join();
        m_stop = false;
    }

private:
    std::string m_text;
    sockaddr_in m_to;
    int m_fd = -1;
    std::thread m_sender;
    std::atomic<bool> m_stop {false};
    std::atomic<long> m_datagrams {0};
};

std::uint16_t FreeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), size);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}

void UsePort(WindowRig &rig, const QString &name)
{
    Ui::TForm1 &ui = rig.form.Form();
    ui.ComComboBox1->addItem(name);
    ui.ComComboBox1->SetText(name);
}

} // namespace

static void BM_TcpWindowOneChannelToLimit(benchmark::State &state)
{
    const long linesPerSecond = state.range(0);
    for (auto _ : state) {
        WindowRig rig(1);
        TcpLineServer server;
        UsePort(rig, server.Name());
        Ui::TForm1 &ui = rig.form.Form();
        const long limit = WindowRig::kMaxSamples;
        UiProbe probe(rig.form);
        RunGuarded([&] { ui.StartButton->click(); });
        const auto start = Clock::now();
        server.Start(limit + 10000, linesPerSecond);
        probe.Start([&] { return rig.messageShown != Clock::time_point {} || rig.Overflowed(); });
        probe.Wait(20000);
        server.Join();

        if (rig.Overflowed() || rig.form.State().LimitCount <= limit) {
            state.SkipWithError("stopped before the limit");
            break;
        }
        // From Start, connecting included.
        const double seconds = std::chrono::duration<double>(rig.runEnd.enabledAt - start).count();
        const double samples = double(rig.form.State().SampleCount);
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = samples / seconds;
        probe.Report(state);
        if (!bench::SamplesInOrder(rig.form.Run().Store(), 1)) {
            state.SkipWithError("samples lost or out of order");
            break;
        }
        if (samples / seconds < 0.9 * double(linesPerSecond)) {
            state.SkipWithError("fell behind");
            break;
        }
    }
}
BENCHMARK(BM_TcpWindowOneChannelToLimit)
        ->Arg(4000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);

static void BM_UdpWindowOneChannelTrend10s(benchmark::State &state)
{
    const long linesPerSecond = state.range(0);
    constexpr long kSeconds = 10;
    for (auto _ : state) {
        WindowRig rig(1);
        const std::uint16_t port = FreeUdpPort();
        UsePort(rig, QStringLiteral("udp://127.0.0.1:%1").arg(port));
        Ui::TForm1 &ui = rig.form.Form();
        ui.TrendCheckBox->setChecked(true);
        UiProbe probe(rig.form);
        RunGuarded([&] { ui.StartButton->click(); });
        if (!rig.form.ComPort1().Connected()) {
            state.SkipWithError("the port did not open");
            break;
        }
        UdpLineSender sender(port);
        const long lines = linesPerSecond * kSeconds;
        sender.Start(lines, linesPerSecond);
        const auto linesPerDatagram = long(kDatagram / kLineSize);
        const long datagrams = (lines + linesPerDatagram - 1) / linesPerDatagram;
        auto accounted = [&] {
            const long dropped = long(rig.form.ComPort1().DroppedBySystem());
            return rig.form.State().SampleCount + 1 + dropped * linesPerDatagram;
        };
        probe.Start([&] { return accounted() >= lines || ui.StartButton->isEnabled(); });
        const double seconds = probe.Wait(int(kSeconds * 1000 * 3));
        sender.Join();
        // Datagrams still in flight are taken in before the count.
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();

        const double samples = double(rig.form.State().SampleCount);
        const long dropped = long(rig.form.ComPort1().DroppedBySystem());
        const bool overflow = rig.Overflowed();
        RunGuarded([&] { ui.StopButton->click(); });
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = samples / seconds;
        state.counters["datagrams"] = double(sender.Datagrams());
        state.counters["kernel_dropped"] = double(dropped);
        const double lostInside = double(lines) - 1 - samples - double(dropped * linesPerDatagram);
        state.counters["lost_inside"] = lostInside;
        state.counters["overflow"] = overflow;
        probe.Report(state);
        if (sender.Datagrams() != datagrams) {
            state.SkipWithError("the sender could not send every datagram");
            break;
        }
        if (overflow || lostInside != 0) {
            state.SkipWithError("lines lost inside the program");
            break;
        }
    }
}
BENCHMARK(BM_UdpWindowOneChannelTrend10s)
        ->Arg(1000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
