#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a port received, for showing rather than decoding: the count of bytes, the newest bytes
// since the last Take (at most a fixed capacity, so a fast device costs one bounded copy per
// read) and the last few bytes. User-interface thread only.
class ReceivedTail
{
public:
    static constexpr std::size_t kLastBytes = 16;

    explicit ReceivedTail(std::size_t capacity = 16384)
        : m_capacity(capacity)
    { }

    void Add(std::string_view block);
    // Forgets what was received; the count starts from 0.
    void Reset();

    std::uint64_t Total() const { return m_total; }
    // The newest bytes received since the last Take, at most the capacity.
    std::string Take();
    // The last bytes received, at most kLastBytes.
    const std::string &Last() const { return m_last; }

private:
    std::size_t m_capacity;
    std::uint64_t m_total = 0;
    std::string m_pending;
    std::string m_last;
};

// Bytes as hex pairs split by spaces, "31 32 0D".
std::string HexBytes(std::string_view bytes);

// The end of bytes that holds its last `lines` lines, a line ending at CR LF, LF or CR; the
// unfinished line after the last end counts as one.
std::string_view LastLines(std::string_view bytes, int lines);

// bytes with every line end (CR LF, LF or CR) written as CR LF, as a terminal shows lines.
std::string WithCrLfEnds(std::string_view bytes);
