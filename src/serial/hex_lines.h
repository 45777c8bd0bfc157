#pragma once

#include <string>
#include <string_view>

// Received bytes as the terminal shows them in hex: two digits per byte, separated by spaces,
// sixteen to a line, and at the end of each full line the same bytes as text (printable ASCII,
// '.' for the rest). Lines end with CR LF. Bytes arrive in any pieces; a line continues where
// the last piece left it. The output holds no control codes, so it passes any terminal parser
// unchanged.
class HexLines
{
public:
    static constexpr int BytesPerLine = 16;

    std::string Format(std::string_view bytes);
    // The next byte begins a line.
    void Restart() { m_text.clear(); }
    // Bytes on the line begun.
    int Column() const { return int(m_text.size()); }

private:
    std::string m_text; // the current line's bytes as text
};
