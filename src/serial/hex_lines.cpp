/*
 * Turns received bytes into hex dump lines, keeping the unfinished line's text in m_text between
 * calls so that the next piece continues that line.
 */
#include "serial/hex_lines.h"

std::string HexLines::Format(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // An empty m_text marks a line's first byte, which gets no leading space.
        if (!m_text.empty())
            out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
        m_text += b >= 0x20 && b < 0x7F ? c : '.';
        if (int(m_text.size()) == BytesPerLine) {
            out += "  ";
            out += m_text;
            out += "\r\n";
            m_text.clear();
        }
    }
    return out;
}
