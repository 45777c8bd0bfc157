#include "app/run/received_tail.h"

namespace {

// Appends block to text and keeps at most the newest keep bytes, letting text grow to twice
// that between trims so that a stream of small blocks is not moved at every one.
void AppendNewest(std::string &text, std::string_view block, std::size_t keep)
{
    if (block.size() >= keep) {
        text.assign(block.substr(block.size() - keep));
        return;
    }
    text.append(block);
    if (text.size() > 2 * keep)
        text.erase(0, text.size() - keep);
}

} // namespace

void ReceivedTail::Add(std::string_view block)
{
    m_total += block.size();
    AppendNewest(m_pending, block, m_capacity);
    m_last.append(block.substr(block.size() > kLastBytes ? block.size() - kLastBytes : 0));
    if (m_last.size() > kLastBytes)
        m_last.erase(0, m_last.size() - kLastBytes);
}

void ReceivedTail::Reset()
{
    m_total = 0;
    m_pending.clear();
    m_last.clear();
}

std::string ReceivedTail::Take()
{
    std::string taken;
    if (m_pending.size() > m_capacity)
        taken.assign(m_pending, m_pending.size() - m_capacity);
    else
        taken.swap(m_pending);
    m_pending.clear();
    return taken;
}

std::string HexBytes(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

std::string_view LastLines(std::string_view bytes, int lines)
{
    int ends = 0;
    // A line end right at the back closes the last line rather than opening an empty one.
    std::size_t back = bytes.size();
    if (back > 0 && bytes[back - 1] == '\n')
        --back;
    if (back > 0 && bytes[back - 1] == '\r')
        --back;
    std::size_t begin = back;
    for (; begin > 0; --begin) {
        const char c = bytes[begin - 1];
        if (c != '\n' && c != '\r')
            continue;
        if (++ends == lines)
            break;
        if (c == '\n' && begin >= 2 && bytes[begin - 2] == '\r')
            --begin;
    }
    return lines <= 0 ? bytes.substr(bytes.size()) : bytes.substr(begin);
}

std::string WithCrLfEnds(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        text += "\r\n";
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return text;
}
