#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Cuts a byte stream into text lines. A line ends at CR LF, LF or CR; a CR LF pair (or the LF CR
// that some devices send) is one end, also when its two bytes arrive in different blocks, so no
// empty line appears between them. What arrives before the first line end after a restart is
// dropped: it may be the tail of a line. A line longer than maxLine bytes is dropped, and no more
// than that is held of it. Plain value; the caller supplies the blocks in order.
class LineSplitter
{
public:
    explicit LineSplitter(std::size_t maxLine = 2048)
        : m_maxLine(maxLine)
    { }

    // From here on the stream starts over: nothing received before joins a line.
    void Restart()
    {
        m_partial.clear();
        m_inLine = false;
        m_pendingEnd = 0;
    }

    // Calls line(std::string_view) for every line that ends in block, in order. A view is valid
    // only during its call.
    template<typename LineFn>
    void Split(std::string_view block, LineFn &&line)
    {
        std::size_t from = 0;
        if (m_pendingEnd != 0 && !block.empty()) {
            if (block.front() == Partner(m_pendingEnd))
                from = 1;
            m_pendingEnd = 0;
        }
        const char *const data = block.data();
        const std::size_t size = block.size();
        while (from < size) {
            std::size_t end = from;
            while (end < size && data[end] != '\n' && data[end] != '\r')
                ++end;
            if (end == size) {
                Keep(block.substr(from));
                return;
            }
            if (!m_inLine) {
                m_inLine = true; // the text before the first end is dropped
            } else if (m_partial.size() + (end - from) > m_maxLine) {
                m_partial.clear(); // too long for a line, however it arrived
            } else if (m_partial.empty()) {
                line(block.substr(from, end - from));
            } else {
                m_partial.append(data + from, end - from);
                line(std::string_view(m_partial));
                m_partial.clear();
            }
            if (end + 1 == size)
                m_pendingEnd = data[end];
            else if (data[end + 1] == Partner(data[end]))
                ++end;
            from = end + 1;
        }
    }

private:
    static char Partner(char end) { return end == '\r' ? '\n' : '\r'; }

    // An overlong line keeps at most maxLine + 1 bytes, enough to know it is dropped.
    void Keep(std::string_view rest)
    {
        if (m_inLine)
            m_partial.append(
                    rest.substr(0, m_maxLine + 1 - std::min(m_partial.size(), m_maxLine + 1)));
    }

    std::size_t m_maxLine;
    std::string m_partial; // the line begun in an earlier block
    bool m_inLine = false; // a line end was seen since the restart
    char m_pendingEnd = 0; // the end that closed the last block: its partner may open the next
};
