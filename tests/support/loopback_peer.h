#pragma once

// The far side of a network port for tests: a TCP server and a UDP sender, on the loopback
// addresses only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

// A TCP server on 127.0.0.1 (or ::1) at a port the system picks. Accept() takes the next
// client; Drop() closes it, as a server that goes away; the listening socket stays, so the
// client can connect again.
class LoopbackTcpServer
{
public:
    explicit LoopbackTcpServer(bool ipv6 = false)
    {
        m_listen = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address {};
        socklen_t size = 0;
        if (ipv6) {
            auto &a = reinterpret_cast<sockaddr_in6 &>(address);
            a.sin6_family = AF_INET6;
            a.sin6_addr = in6addr_loopback;
            size = sizeof a;
        } else {
            auto &a = reinterpret_cast<sockaddr_in &>(address);
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            size = sizeof a;
        }
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(m_listen, 4) != 0)
            return;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6 &>(address).sin6_port
                            : reinterpret_cast<sockaddr_in &>(address).sin_port);
    }
    ~LoopbackTcpServer()
    {
        Drop();
        ::close(m_listen);
    }
    LoopbackTcpServer(const LoopbackTcpServer &) = delete;
    LoopbackTcpServer &operator=(const LoopbackTcpServer &) = delete;

    std::uint16_t Port() const { return m_port; }

    bool Accept(int timeoutMs = 5000)
    {
        pollfd p {m_listen, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return false;
        Drop();
        m_client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        return m_client >= 0;
    }

    bool Send(const std::string &bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n
                    = ::send(m_client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += std::size_t(n);
        }
        return true;
    }

    // What the client sent within timeoutMs.
    std::string Receive(int timeoutMs = 5000)
    {
        pollfd p {m_client, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return std::string();
        char buffer[4096];
        const ssize_t n = ::recv(m_client, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
    }

    void Drop()
    {
        if (m_client >= 0)
            ::close(m_client);
        m_client = -1;
    }

    // Aborts the connection (RST) instead of closing it, as a peer that crashed.
    void Reset()
    {
        if (m_client >= 0) {
            const linger abort {1, 0};
            ::setsockopt(m_client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        Drop();
    }

private:
    int m_listen = -1;
    int m_client = -1;
    std::uint16_t m_port = 0;
};

// A port on 127.0.0.1 where nothing listens: bound for a moment and released.
inline std::uint16_t ClosedLoopbackPort()
{
    LoopbackTcpServer server;
    return server.Port();
}

// Sends datagrams from 127.0.0.1 to a port on 127.0.0.1.
class LoopbackUdpSender
{
public:
    explicit LoopbackUdpSender(std::uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_to.sin_family = AF_INET;
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_to.sin_port = htons(port);
    }
    ~LoopbackUdpSender() { ::close(m_fd); }
    LoopbackUdpSender(const LoopbackUdpSender &) = delete;
    LoopbackUdpSender &operator=(const LoopbackUdpSender &) = delete;

    bool Send(const std::string &datagram)
    {
        return ::sendto(m_fd, datagram.data(), datagram.size(), 0,
                        reinterpret_cast<const sockaddr *>(&m_to), sizeof m_to)
                == ssize_t(datagram.size());
    }

    // What came back within timeoutMs.
    std::string Receive(int timeoutMs = 5000)
    {
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return std::string();
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
    }

private:
    int m_fd = -1;
    sockaddr_in m_to {};
};

// A UDP port on 127.0.0.1 free a moment ago.
inline std::uint16_t FreeLoopbackUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), size);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}
