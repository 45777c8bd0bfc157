#pragma once

#include "platform/serial_device.h"

#include <QString>

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QSocketNotifier;
struct addrinfo;

// A network port name taken apart: "tcp://HOST:PORT", "udp://:PORT" or "udp://ADDRESS:PORT",
// an IPv6 address in brackets ("tcp://[::1]:5000").
struct NetworkPortName
{
    bool tcp = true;
    QString host; // without brackets; empty: every local address (udp only)
    std::uint16_t port = 0;
};

// Whether the name starts like a network port name ("tcp://", "udp://", any case).
bool LooksLikeTcpPortName(const QString &portName);
bool LooksLikeUdpPortName(const QString &portName);

// 0 with the parts in `parsed`; EINVAL for a malformed name, ERANGE for a port number outside
// 1 … 65535.
int ParseNetworkPortName(const QString &portName, NetworkPortName &parsed);

// What a network port name stands for, one line for the port box's tooltip; empty for other
// names.
QString NetworkPortDescription(const QString &portName);

// How long a connection attempt may take, name look-up included.
inline constexpr int kTcpConnectTimeoutMs = 5000;

// A connected TCP stream. Lines and modem settings mean nothing to it; the peer closing or
// resetting the connection reads as a lost device.
class TcpDevice : public SerialDevice
{
public:
    // Resolves a host as getaddrinfo does, a list to be freed with freeaddrinfo; may block for
    // as long as the name service takes.
    using HostLookUp = std::function<int(const char *host, const char *port, const addrinfo *hints,
                                         addrinfo **list)>;

    // Looks the host up (with lookUp, getaddrinfo when empty) and connects, every address in
    // turn, within kTcpConnectTimeoutMs; blocks until then, or until cancelFd (when >= 0)
    // becomes readable (ECANCELED). A host that is not known fails with ENXIO, a look-up that
    // could not be made or has no answer in time with EAGAIN.
    static std::unique_ptr<TcpDevice> Connect(const NetworkPortName &name, int &error,
                                              int cancelFd = -1, const HostLookUp &lookUp = {});
    explicit TcpDevice(int fd);
    ~TcpDevice() override;
    TcpDevice(const TcpDevice &) = delete;
    TcpDevice &operator=(const TcpDevice &) = delete;

    int Descriptor() const override { return m_fd; }
    int ApplyLine(const SerialLineSettings &settings) override;
    int Purge(bool input, bool output) override;
    int ModemLines(unsigned &lines) override;
    int ErrorCounts(SerialErrorCounts &counts) override;
    long Read(char *buffer, std::size_t size) override;
    int Write(const char *data, std::size_t size, int timeoutMs, std::size_t &written) override;

private:
    int m_fd;
};

// A bound UDP socket. Each datagram's bytes join the stream in order of arrival, so a line may
// span datagrams; writes go to the address the last datagram came from. Datagrams the system
// dropped because the socket's buffer was full are counted (bufferOverrun of ErrorCounts); the
// system tells the count with the next datagram that gets through.
// Silence is not a loss: nothing ever reads as a lost device.
class UdpDevice : public SerialDevice
{
public:
    // Binds to the address (every local address when the host is empty) and port.
    static std::unique_ptr<UdpDevice> Open(const NetworkPortName &name, int &error);
    explicit UdpDevice(int fd);
    ~UdpDevice() override;
    UdpDevice(const UdpDevice &) = delete;
    UdpDevice &operator=(const UdpDevice &) = delete;

    // While part of a datagram waits for room in the caller's buffer, a descriptor that stays
    // readable: the rest is read without waiting for the next datagram.
    int Descriptor() const override { return m_pendingSize > 0 ? m_readyFd : m_fd; }
    int ApplyLine(const SerialLineSettings &settings) override;
    int Purge(bool input, bool output) override;
    int ModemLines(unsigned &lines) override;
    int ErrorCounts(SerialErrorCounts &counts) override;
    long Read(char *buffer, std::size_t size) override;
    int Write(const char *data, std::size_t size, int timeoutMs, std::size_t &written) override;

    // The datagrams the system dropped since the device was opened.
    std::uint32_t Dropped() const { return m_dropped.load(); }

private:
    // One datagram into `target`; its size, 0 when none waits, -errno on failure.
    long Receive(char *target, std::size_t size);
    void SetPending(std::size_t offset, std::size_t size);

    int m_fd;
    int m_readyFd;
    std::vector<char> m_datagram; // a datagram that did not fit the caller's buffer
    std::size_t m_pendingOffset = 0;
    std::size_t m_pendingSize = 0;
    std::atomic<std::uint32_t> m_dropped {0};
    std::mutex m_peerMutex;
    sockaddr_storage m_peer {};
    socklen_t m_peerSize = 0;
};

// Makes a TCP connection without blocking the user-interface thread: the look-up and the
// connect run on a short-lived thread of their own. The result arrives on the user-interface
// thread through `done`, called once, unless the opener is destroyed first, which abandons the
// attempt: a connect ends at once, a name look-up runs to its end on its thread, and what it
// made is closed there. `done` must not destroy the opener; its owner drops it afterwards.
class DeviceOpener
{
public:
    using Done = std::function<void(std::unique_ptr<SerialDevice> device, int error)>;

    DeviceOpener(const QString &portName, Done done);
    ~DeviceOpener();
    DeviceOpener(const DeviceOpener &) = delete;
    DeviceOpener &operator=(const DeviceOpener &) = delete;

    const QString &PortName() const { return m_portName; }

private:
    struct Attempt;

    void Settled();

    QString m_portName;
    Done m_done;
    std::shared_ptr<Attempt> m_attempt;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
