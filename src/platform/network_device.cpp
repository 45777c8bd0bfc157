/*
 * Opens network ports that take the place of serial devices. A port name is split into scheme,
 * host and port. TcpDevice::Connect resolves the host on a detached thread and tries each address
 * under one shared deadline, and UdpDevice::Open binds a nonblocking socket. Both devices give
 * neutral answers to the serial calls and move bytes through nonblocking reads and WriteWithin.
 * UdpDevice keeps a datagram that did not fit the caller's buffer and reports an always-readable
 * eventfd until that rest is read. DeviceOpener runs Connect on a thread of its own and reports
 * back through an eventfd watched by a QSocketNotifier, with a second eventfd for cancelling.
 */
#include "platform/network_device.h"

#include "platform/descriptor_write.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// ParseNetworkPortName cuts this many characters only after one of the two six-character schemes
// has matched.
constexpr int kSchemeLength = 6; // "tcp://", "udp://"
// Larger than any UDP payload.
constexpr std::size_t kMaxDatagram = 65536;
// What the terminal sends goes out in datagrams of at most this size, below a usual path MTU.
constexpr std::size_t kSendDatagram = 1400;
// A receiver of a fast stream needs room for the bursts between two reads; the system may
// grant less.
constexpr int kUdpReceiveBuffer = 8 * 1024 * 1024;

// Accepts only ASCII letters and digits plus '.', '-' and '_'. A colon therefore rejects an
// unbracketed IPv6 address, and a non-ASCII letter is refused even though QChar counts it as a
// letter.
bool IsHostCharacter(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// AI_NUMERICHOST with AF_INET6 makes getaddrinfo only parse the text as an IPv6 literal, with no
// name look-up. "::1" passes, while a host name or an IPv4 address fails.
bool IsIpv6Address(const QString &host)
{
    addrinfo hints {};
    hints.ai_family = AF_INET6;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *list = nullptr;
    if (::getaddrinfo(host.toLatin1().constData(), nullptr, &hints, &list) != 0)
        return false;
    ::freeaddrinfo(list);
    return true;
}

// Remaining time to the deadline in whole milliseconds, 0 once it has passed.
int MsLeft(Clock::time_point deadline)
{
    // Rounding up keeps a fraction from reading as 0: with 0.3 ms left this gives 1, so poll still
    // waits, and the timeout is reported only once the deadline has really passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(left.count(), 0));
}

// Connects the socket of one address; 0 with fd set, or an errno value.
int ConnectOne(const addrinfo &address, Clock::time_point deadline, int cancelFd, int &fd)
{
    // A nonblocking socket makes connect return at once, so the wait below can watch both the
    // deadline and the cancel descriptor.
    const int s = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           address.ai_protocol);
    if (s < 0)
        return errno;
    // Every failure path closes the socket before returning its error, so fd is set only on
    // success.
    auto fail = [s](int error) {
        ::close(s);
        return error;
    };
    if (::connect(s, address.ai_addr, address.ai_addrlen) < 0) {
        // EINPROGRESS and EINTR both leave the connection under way, so both go to the wait. Any
        // other errno is the final answer for this address.
        if (errno != EINPROGRESS && errno != EINTR)
            return fail(errno);
        for (;;) {
            const int left = MsLeft(deadline);
            if (left == 0)
                return fail(ETIMEDOUT);
            // With cancelFd below 0, poll is given only the first entry, and the second is never
            // looked at.
            pollfd fds[2] = {{s, POLLOUT, 0}, {cancelFd, POLLIN, 0}};
            const int n = ::poll(fds, cancelFd >= 0 ? 2 : 1, left);
            if (n < 0 && errno != EINTR)
                return fail(errno);
            // Cancellation is checked before the socket's readiness, so a cancel that arrives
            // together with a finished connect still ends the attempt.
            if (cancelFd >= 0 && (fds[1].revents & POLLIN))
                return fail(ECANCELED);
            // Any event on the socket (writable, error or hang-up) ends the wait. Whether the
            // connect worked is read from SO_ERROR below.
            if (n > 0 && fds[0].revents != 0)
                break;
        }
        int soError = 0;
        socklen_t length = sizeof soError;
        if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &length) < 0)
            return fail(errno);
        // SO_ERROR carries the connect's result, such as ECONNREFUSED; Connect then moves on to
        // the next address.
        if (soError != 0)
            return fail(soError);
    }
    // The terminal's keystrokes go out as they are typed.
    const int one = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fd = s;
    return 0;
}

// Turns getaddrinfo's EAI_ codes into errno values that the advice texts understand. EAI_AGAIN
// becomes EAGAIN ("could not be looked up now") and any unknown-name or other code becomes ENXIO
// ("not known"). EAI_SYSTEM passes on the errno saved with it, or EIO when that was 0.
int LookUpError(int result, int systemError)
{
    switch (result) {
    case EAI_AGAIN:
        return EAGAIN;
    case EAI_SYSTEM:
        return systemError != 0 ? systemError : EIO;
    case EAI_MEMORY:
        return ENOMEM;
    default: // EAI_NONAME, EAI_NODATA, EAI_FAIL, EAI_FAMILY, ...
        return ENXIO;
    }
}

// A look-up in flight. The resolver's thread shares it and may outlive the wait for it: the
// addresses nobody took are freed with it.
struct PendingLookUp
{
    PendingLookUp()
        : doneFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    { }
    // Runs when the last owner, the waiter or the resolver thread, lets go. A list the waiter took
    // was swapped for nullptr, so only an untaken list is freed here.
    ~PendingLookUp()
    {
        if (list)
            ::freeaddrinfo(list);
        if (doneFd >= 0)
            ::close(doneFd);
    }
    PendingLookUp(const PendingLookUp &) = delete;
    PendingLookUp &operator=(const PendingLookUp &) = delete;

    // Guards result, systemError and list between the resolver thread's writes and the waiter's
    // read.
    std::mutex mutex;
    int result = 0;
    int systemError = 0;
    addrinfo *list = nullptr;
    int doneFd;
};

// The system's resolver retries a name server that does not answer for longer than a connection
// may take; the look-up runs on a thread of its own and is given up at the deadline (EAGAIN).
int LookUpWithin(const TcpDevice::HostLookUp &lookUp, const QByteArray &host,
                 const QByteArray &port, const addrinfo &hints, Clock::time_point deadline,
                 int cancelFd, addrinfo *&list)
{
    // Shared so that the detached thread keeps it alive after a timed-out or cancelled wait has
    // returned. If the eventfd could not be made, doneFd is negative and no thread starts.
    auto pending = std::make_shared<PendingLookUp>();
    if (pending->doneFd < 0)
        return errno;
    // host, port and hints are captured by value, so the thread does not depend on the caller's
    // frame after LookUpWithin returns.
    std::thread([pending, lookUp, host, port, hints] {
        addrinfo *found = nullptr;
        const int result = lookUp(host.constData(), port.constData(), &hints, &found);
        // errno is read straight after the look-up, before locking, because EAI_SYSTEM means
        // something only together with the errno the call left behind.
        const int systemError = errno;
        const std::lock_guard lock(pending->mutex);
        pending->result = result;
        pending->systemError = systemError;
        pending->list = found;
        const std::uint64_t one = 1;
        // The results are stored before the eventfd is signalled, so a waiter woken by it finds
        // them under the mutex.
        [[maybe_unused]] const auto n = ::write(pending->doneFd, &one, sizeof one);
    }).detach();
    for (;;) {
        pollfd fds[2] = {{pending->doneFd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        // The timeout is recomputed on each pass, so restarting after EINTR does not push the
        // deadline back.
        const int n = ::poll(fds, cancelFd >= 0 ? 2 : 1, MsLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A cancel wins over a result that arrived at the same time.
        if (cancelFd >= 0 && (fds[1].revents & POLLIN))
            return ECANCELED;
        if (fds[0].revents & POLLIN) {
            const std::lock_guard lock(pending->mutex);
            if (pending->result != 0)
                return LookUpError(pending->result, pending->systemError);
            // Taking the list leaves nullptr in pending, so the destructor does not free what the
            // caller now owns and must free.
            list = std::exchange(pending->list, nullptr);
            return 0;
        }
        // poll timed out with nothing readable. The look-up is given up with EAGAIN while its
        // thread runs on.
        if (n == 0)
            return EAGAIN;
    }
}

} // namespace

bool LooksLikeTcpPortName(const QString &portName)
{
    return portName.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive);
}

bool LooksLikeUdpPortName(const QString &portName)
{
    return portName.startsWith(QLatin1String("udp://"), Qt::CaseInsensitive);
}

int ParseNetworkPortName(const QString &portName, NetworkPortName &parsed)
{
    // parsed is reset first, so a failed parse leaves the defaults rather than part of the name.
    parsed = {};
    if (LooksLikeTcpPortName(portName))
        parsed.tcp = true;
    else if (LooksLikeUdpPortName(portName))
        parsed.tcp = false;
    else
        return EINVAL;
    const QString rest = portName.mid(kSchemeLength);
    QString host;
    QString port;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        // The closing bracket must be followed directly by a colon, so "[::1]5000" or a missing
        // ']' is EINVAL.
        if (close < 0 || rest.mid(close + 1, 1) != QLatin1String(":"))
            return EINVAL;
        host = rest.mid(1, close - 1);
        if (!IsIpv6Address(host))
            return EINVAL;
        port = rest.mid(close + 2);
    } else {
        // Splitting at the last colon leaves any other colon in the host, where the character
        // check rejects it.
        const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            return EINVAL;
        host = rest.left(colon);
        port = rest.mid(colon + 1);
        if (!std::all_of(host.begin(), host.end(), IsHostCharacter))
            return EINVAL; // an IPv6 address without brackets among them
    }
    if ((host.isEmpty() && parsed.tcp) || port.isEmpty())
        return EINVAL;
    // Only digits are allowed, so signs and spaces are refused before toULongLong sees them.
    if (!std::all_of(port.begin(), port.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return EINVAL;
    bool ok = false;
    const qulonglong number = port.toULongLong(&ok);
    if (!ok || number < 1 || number > 65535)
        return ERANGE;
    parsed.host = host;
    parsed.port = std::uint16_t(number);
    return 0;
}

QString NetworkPortDescription(const QString &portName)
{
    NetworkPortName parsed;
    if (ParseNetworkPortName(portName, parsed) != 0)
        return QString();
    if (parsed.tcp)
        return QCoreApplication::translate("NetworkPort", "TCP connection to %1, port %2")
                .arg(parsed.host)
                .arg(parsed.port);
    if (parsed.host.isEmpty())
        return QCoreApplication::translate("NetworkPort",
                                           "Receives UDP datagrams on port %1 from the network, "
                                           "on every local address")
                .arg(parsed.port);
    return QCoreApplication::translate("NetworkPort",
                                       "Receives UDP datagrams on port %2 of the local address %1")
            .arg(parsed.host)
            .arg(parsed.port);
}

// TcpDevice

std::unique_ptr<TcpDevice> TcpDevice::Connect(const NetworkPortName &name, int &error, int cancelFd,
                                              const HostLookUp &lookUp)
{
    // One deadline covers the look-up and every connect together, so trying several addresses
    // cannot take longer than kTcpConnectTimeoutMs in total.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTcpConnectTimeoutMs);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *list = nullptr;
    const QByteArray host = name.host.toUtf8();
    const QByteArray port = QByteArray::number(name.port);
    // Only a TCP name with a host can be connected. An empty host or a UDP name fails with EINVAL
    // before any thread starts.
    if (name.host.isEmpty() || !name.tcp) {
        error = EINVAL;
        return nullptr;
    }
    error = LookUpWithin(lookUp ? lookUp : TcpDevice::HostLookUp(::getaddrinfo), host, port, hints,
                         deadline, cancelFd, list);
    if (error != 0)
        return nullptr;
    int fd = -1;
    // ENXIO stays only when the list is empty. Otherwise error holds the failure of the last
    // address tried.
    error = ENXIO;
    for (const addrinfo *address = list; address; address = address->ai_next) {
        error = ConnectOne(*address, deadline, cancelFd, fd);
        // A refused or unreachable address moves on to the next one. A cancel or a spent deadline
        // ends the whole attempt, because later addresses would get no time.
        if (error == 0 || error == ECANCELED || error == ETIMEDOUT)
            break;
    }
    ::freeaddrinfo(list);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TcpDevice>(fd);
}

TcpDevice::TcpDevice(int fd)
    : m_fd(fd)
{ }

TcpDevice::~TcpDevice()
{
    ::close(m_fd);
}

// A socket has no line settings; only a baud rate of 0 or below is refused.
int TcpDevice::ApplyLine(const SerialLineSettings &settings)
{
    return settings.baudRate > 0 ? 0 : EINVAL;
}

// A connection holds nothing from before it was made.
int TcpDevice::Purge(bool, bool)
{
    return 0;
}

// There are no modem lines, so every line reads as off.
int TcpDevice::ModemLines(unsigned &lines)
{
    lines = 0;
    return 0;
}

int TcpDevice::ErrorCounts(SerialErrorCounts &counts)
{
    counts = {};
    return 0;
}

// MSG_DONTWAIT makes an empty socket read as 0. The end of the stream (0 bytes for a nonzero size)
// becomes -EPIPE, which is how a closed peer shows as a lost device.
long TcpDevice::Read(char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, size, MSG_DONTWAIT);
        if (n > 0)
            return long(n);
        if (n == 0)
            return size == 0 ? 0 : -EPIPE; // the peer closed the connection
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -long(errno);
    }
}

int TcpDevice::Write(const char *data, std::size_t size, int timeoutMs, std::size_t &written)
{
    // MSG_NOSIGNAL makes a send on a closed connection fail with EPIPE instead of raising SIGPIPE.
    return WriteWithin(m_fd, data, size, timeoutMs, written, EPIPE,
                       [this](const char *p, std::size_t n) {
                           return ::send(m_fd, p, n, MSG_DONTWAIT | MSG_NOSIGNAL);
                       });
}

// UdpDevice

std::unique_ptr<UdpDevice> UdpDevice::Open(const NetworkPortName &name, int &error)
{
    if (name.tcp) {
        error = EINVAL;
        return nullptr;
    }
    addrinfo hints {};
    // An empty host asks for the IPv6 wildcard (AI_PASSIVE with a null host), so one socket with
    // IPV6_V6ONLY off receives from IPv4 and IPv6 senders. A named host may resolve to either
    // family.
    hints.ai_family = name.host.isEmpty() ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    const QByteArray host = name.host.toUtf8();
    const QByteArray port = QByteArray::number(name.port);
    addrinfo *list = nullptr;
    int result = ::getaddrinfo(name.host.isEmpty() ? nullptr : host.constData(), port.constData(),
                               &hints, &list);
    if (result != 0 && name.host.isEmpty()) { // no IPv6 here: every IPv4 address
        hints.ai_family = AF_INET;
        result = ::getaddrinfo(nullptr, port.constData(), &hints, &list);
    }
    if (result != 0) {
        error = LookUpError(result, errno);
        return nullptr;
    }
    int fd = -1;
    // ENXIO stays only when the list is empty. Otherwise error holds the errno of the last socket
    // or bind that failed, such as EADDRINUSE or EADDRNOTAVAIL, which NetworkOpenAdvice explains.
    error = ENXIO;
    for (const addrinfo *address = list; address && fd < 0; address = address->ai_next) {
        fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                      address->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (address->ai_family == AF_INET6 && name.host.isEmpty()) {
            const int off = 0; // IPv4 senders too
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        }
        // SO_RXQ_OVFL makes the kernel attach the number of dropped datagrams to each datagram
        // received, and Receive reads it.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &one, sizeof one);
        // SO_RCVBUFFORCE can go past the system's limit but needs privilege. When it is refused,
        // SO_RCVBUF asks for the same size and the kernel caps it.
        if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &kUdpReceiveBuffer,
                         sizeof kUdpReceiveBuffer)
            < 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kUdpReceiveBuffer, sizeof kUdpReceiveBuffer);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) < 0) {
            error = errno;
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(list);
    if (fd < 0)
        return nullptr;
    // error is reset because an earlier address may have failed before this one bound.
    error = 0;
    return std::make_unique<UdpDevice>(fd);
}

// m_datagram is sized for the largest datagram, so a whole one always fits when it cannot go
// straight into the caller's buffer.
UdpDevice::UdpDevice(int fd)
    : m_fd(fd)
    , m_readyFd(::eventfd(1, EFD_CLOEXEC | EFD_NONBLOCK)) // never read: stays readable
    , m_datagram(kMaxDatagram)
{ }

UdpDevice::~UdpDevice()
{
    ::close(m_readyFd);
    ::close(m_fd);
}

int UdpDevice::ApplyLine(const SerialLineSettings &settings)
{
    return settings.baudRate > 0 ? 0 : EINVAL;
}

// What waits in the socket belongs to the stream like anything later: a datagram sent just
// before the port opened is kept.
int UdpDevice::Purge(bool, bool)
{
    return 0;
}

int UdpDevice::ModemLines(unsigned &lines)
{
    lines = 0;
    return 0;
}

// A datagram socket can report only the drop count. Every other count stays 0.
int UdpDevice::ErrorCounts(SerialErrorCounts &counts)
{
    counts = {};
    counts.bufferOverrun = m_dropped.load();
    return 0;
}

// recvmsg is used so that the sender's address, needed for replies, and the drop count, sent as
// control data, come with the bytes.
long UdpDevice::Receive(char *target, std::size_t size)
{
    iovec io {target, size};
    sockaddr_storage from {};
    // Room for one control message holding the 32-bit drop count. alignas keeps the CMSG_ macros'
    // access aligned.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
    msghdr message {};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n = 0;
    for (;;) {
        n = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
        if (n >= 0)
            break;
        if (errno == EINTR)
            continue;
        // An ICMP error that a send caused is no failure of the receiver.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNREFUSED
            || errno == EHOSTUNREACH || errno == ENETUNREACH)
            return 0;
        return -long(errno);
    }
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
            std::uint32_t dropped = 0;
            std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
            // The kernel's value is the total since the socket was made, so it replaces m_dropped
            // instead of being added to it.
            m_dropped.store(dropped);
        }
    }
    // Each received datagram makes its sender the target of later writes. The mutex is there
    // because Write copies the peer under the same lock.
    if (message.msg_namelen > 0) {
        const std::lock_guard lock(m_peerMutex);
        m_peer = from;
        m_peerSize = message.msg_namelen;
    }
    return long(n);
}

void UdpDevice::SetPending(std::size_t offset, std::size_t size)
{
    m_pendingOffset = offset;
    m_pendingSize = size;
}

// Datagrams are read whole: one that does not fit the rest of the buffer is read into the
// device's own and handed on in pieces, so nothing is cut off.
long UdpDevice::Read(char *buffer, std::size_t size)
{
    // Example with a 300-byte datagram. A Read of size 100 has less room than kMaxDatagram, so the
    // datagram goes into m_datagram, 100 bytes are copied and 200 stay pending at offset 100;
    // Descriptor then returns m_readyFd. The next Read of 150 copies bytes 100 to 249 and returns
    // without receiving, leaving 50. The one after copies those 50 and, with nothing pending, goes
    // on to receive.
    std::size_t filled = 0;
    if (m_pendingSize > 0) {
        const std::size_t n = std::min(m_pendingSize, size);
        std::memcpy(buffer, m_datagram.data() + m_pendingOffset, n);
        SetPending(m_pendingOffset + n, m_pendingSize - n);
        filled = n;
    }
    // Receiving stops as soon as a rest is pending, so bytes of a later datagram never come before
    // the rest of an earlier one.
    while (filled < size && m_pendingSize == 0) {
        const std::size_t room = size - filled;
        // A datagram goes straight into the caller's buffer only when the room left can hold the
        // largest one. Otherwise it passes through m_datagram, so nothing is cut off.
        const bool direct = room >= kMaxDatagram;
        const long n = direct ? Receive(buffer + filled, room)
                              : Receive(m_datagram.data(), m_datagram.size());
        // When an error comes after some bytes were placed, those bytes are returned instead of
        // the error, so nothing already copied is lost.
        if (n < 0)
            return filled > 0 ? long(filled) : n;
        if (n == 0) {
            // An empty datagram reads as 0 too; more may wait behind it, but a later read
            // finds them, as the socket stays readable.
            break;
        }
        if (direct) {
            filled += std::size_t(n);
            continue;
        }
        const std::size_t taken = std::min(std::size_t(n), room);
        std::memcpy(buffer + filled, m_datagram.data(), taken);
        filled += taken;
        if (taken < std::size_t(n))
            SetPending(taken, std::size_t(n) - taken);
    }
    return long(filled);
}

int UdpDevice::Write(const char *data, std::size_t size, int timeoutMs, std::size_t &written)
{
    // The peer is copied under the lock and the send runs without it, so a slow write does not
    // hold up Receive.
    sockaddr_storage peer {};
    socklen_t peerSize = 0;
    {
        const std::lock_guard lock(m_peerMutex);
        peer = m_peer;
        peerSize = m_peerSize;
    }
    written = 0;
    if (peerSize == 0)
        return EDESTADDRREQ; // nobody has sent anything yet
    return WriteWithin(
            m_fd, data, size, timeoutMs, written, EPIPE, [&](const char *p, std::size_t n) {
                // Each send passes at most kSendDatagram bytes, so no datagram sent is larger than
                // that.
                return ::sendto(m_fd, p, std::min(n, kSendDatagram), MSG_DONTWAIT | MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr *>(&peer), peerSize);
            });
}

// DeviceOpener

struct DeviceOpener::Attempt
{
    // doneFd tells the user-interface thread that Finish ran. cancelFd is handed to Connect so the
    // destructor can end the wait.
    Attempt()
        : doneFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
        , cancelFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    { }
    ~Attempt()
    {
        ::close(doneFd);
        ::close(cancelFd);
    }
    Attempt(const Attempt &) = delete;
    Attempt &operator=(const Attempt &) = delete;

    // Runs on the connecting thread, or in the constructor for a bad name. done is set with
    // release order after device and error, so Settled, which checks it with acquire order, reads
    // both complete.
    void Finish(std::unique_ptr<SerialDevice> made, int failure)
    {
        device = std::move(made);
        error = failure;
        done.store(true, std::memory_order_release);
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(doneFd, &one, sizeof one);
    }

    int doneFd;
    int cancelFd;
    std::atomic<bool> done {false};
    std::unique_ptr<SerialDevice> device;
    int error = 0;
};

DeviceOpener::DeviceOpener(const QString &portName, Done done)
    : m_portName(portName)
    , m_done(std::move(done))
    , m_attempt(std::make_shared<Attempt>())
{
    // The notifier exists before any result is signalled. Even a failure found in the constructor
    // goes through doneFd, so done is called from the event loop and never from inside the
    // constructor.
    m_notifier = std::make_unique<QSocketNotifier>(m_attempt->doneFd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Settled(); });
    NetworkPortName parsed;
    int error = ParseNetworkPortName(portName, parsed);
    // A UDP name parses but is not opened here; only TCP names are.
    if (error == 0 && !parsed.tcp)
        error = EINVAL;
    if (error != 0) {
        m_attempt->Finish(nullptr, error);
        return;
    }
    // The thread shares the attempt: it may outlive the opener.
    std::thread([attempt = m_attempt, parsed] {
        int failure = 0;
        std::unique_ptr<SerialDevice> device
                = TcpDevice::Connect(parsed, failure, attempt->cancelFd);
        attempt->Finish(std::move(device), failure);
    }).detach();
}

// The notifier goes first, so Settled cannot run during or after destruction. The write to
// cancelFd then ends a pending connect wait. The Attempt, with any device it made, is freed when
// the thread drops its share.
DeviceOpener::~DeviceOpener()
{
    m_notifier.reset();
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(m_attempt->cancelFd, &one, sizeof one);
}

void DeviceOpener::Settled()
{
    // The acquire load pairs with Finish's release store, so device and error are complete before
    // they are read.
    if (!m_attempt->done.load(std::memory_order_acquire))
        return;
    // doneFd is never drained and stays readable. Without disabling the notifier, it would fire
    // again and call done a second time with an empty device.
    m_notifier->setEnabled(false);
    std::unique_ptr<SerialDevice> device = std::move(m_attempt->device);
    const int error = m_attempt->error;
    if (m_done)
        m_done(std::move(device), error);
}
