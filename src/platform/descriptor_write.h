#pragma once

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <sys/types.h>

// Writes all of data to the non-blocking descriptor fd, one piece per call of send (a
// write(), send() or sendto() returning what it wrote or -1), waiting for room up to timeoutMs
// (negative: no limit). 0 when all was written or the time ran out (written says how much),
// hangUpError when the descriptor reports an error or hang-up, otherwise the errno value.
template<typename Send>
int WriteWithin(int fd, const char *data, std::size_t size, int timeoutMs, std::size_t &written,
                int hangUpError, Send send)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    written = 0;
    while (written < size) {
        const ssize_t n = send(data + written, size - written);
        if (n > 0) {
            written += std::size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return 0;
            wait = int(left.count());
        }
        pollfd p {fd, POLLOUT, 0};
        if (::poll(&p, 1, wait) < 0 && errno != EINTR)
            return errno;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            return hangUpError;
    }
    return 0;
}
