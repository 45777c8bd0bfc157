/*
 * Parses recording text that arrives in pieces of any size into batches of float samples for a
 * RecordingConsumer. Feed keeps the bytes in m_partial until LayoutDecided has seen enough of the
 * start to choose between a header line (TakeHeader) and headerless numbers (BeginHeaderless);
 * either one sets the separator, the column roles and the channel count and calls the consumer's
 * Begin. After that Feed splits bytes into lines, carrying an unfinished line over in m_partial,
 * TakeLine parses each into m_values, and Flush hands the batch to Take whenever it holds
 * BatchSamples samples and at Finish. Bad lines are counted and the first few kept; an error that
 * stops the parse sets m_failed, after which Feed and Finish do nothing.
 */
#include "app/run/recording_reader.h"

#include "app/run/recording_format.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p != end && Blank(*p))
        ++p;
    return p;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (Blank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (Blank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Reads a finite number at p (an optional '+' allowed, no "inf" or "nan") and returns the end,
// or nullptr. A float too small for single precision reads as its rounding, 0 or subnormal.
template<typename T>
const char *ReadNumber(const char *p, const char *end, T &out)
{
    // std::from_chars takes no leading '+', so one is stepped over, but not before '-', so "+-1"
    // fails instead of reading as -1.
    if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-')
        ++p;
    auto [ptr, ec] = std::from_chars(p, end, out);
    // Out of range for T: the text is read again as double; a size below 1 is underflow and is
    // rounded to T, anything larger fails. Example: as float, "1e-50" gives 0 and "1e50" fails.
    if (ec == std::errc::result_out_of_range) {
        double wide = 0;
        auto [widePtr, wideEc] = std::from_chars(p, end, wide);
        if (wideEc != std::errc() || std::fabs(wide) >= 1.0)
            return nullptr;
        out = T(wide);
        ptr = widePtr;
    } else if (ec != std::errc()) {
        return nullptr;
    }
    return std::isfinite(out) ? ptr : nullptr;
}

// The number that is the whole of begin .. end; with `comma`, a ',' is read as the decimal point.
template<typename T>
bool ReadNumberText(const char *begin, const char *end, bool comma, T &out)
{
    // Text holding a comma is copied into a 64-byte buffer with each ',' made '.', and longer text
    // fails. Example: "1,5" reads 1.5 with comma, and fails without it, since reading stops at the
    // ',' before the end.
    constexpr size_t Longest = 64;
    if (comma && std::memchr(begin, ',', size_t(end - begin))) {
        const size_t length = size_t(end - begin);
        if (length > Longest)
            return false;
        char text[Longest];
        std::memcpy(text, begin, length);
        std::replace(text, text + length, ',', '.');
        return ReadNumber(text, text + length, out) == text + length;
    }
    return ReadNumber(begin, end, out) == end;
}

// Spaces and tabs at p, but not the separator when it is one of them.
const char *SkipPadding(const char *p, const char *end, char separator)
{
    while (p != end && Blank(*p) && *p != separator)
        ++p;
    return p;
}

// One number field at p, spaces around it and quotes allowed; returns where the field ends (at
// the separator or the end of the line), or nullptr.
template<typename T>
const char *ReadField(const char *p, const char *end, char separator, bool comma, T &out)
{
    // Example with ',': ` "1.5" ,2` reads 1.5 and returns the position of the ',' before 2. A
    // quote that is never closed, or anything but padding between the closing quote and the
    // separator, fails.
    p = SkipPadding(p, end, separator);
    const char *text = p;
    const char *textEnd = nullptr;
    const char *after = nullptr;
    if (p != end && *p == '"') {
        const auto *close = static_cast<const char *>(std::memchr(p + 1, '"', size_t(end - p - 1)));
        if (!close)
            return nullptr;
        text = p + 1;
        textEnd = close;
        after = SkipPadding(close + 1, end, separator);
        if (after != end && *after != separator)
            return nullptr;
    } else {
        const auto *next = static_cast<const char *>(std::memchr(p, separator, size_t(end - p)));
        after = next ? next : end;
        textEnd = after;
    }
    text = SkipBlanks(text, textEnd);
    while (textEnd != text && Blank(*(textEnd - 1)))
        --textEnd;
    return ReadNumberText(text, textEnd, comma, out) ? after : nullptr;
}

const char *SkipField(const char *p, const char *end, char separator)
{
    const auto *next = static_cast<const char *>(std::memchr(p, separator, size_t(end - p)));
    return next ? next : end;
}

// The fields of the header line, RFC 4180 quoting undone, spaces around unquoted names trimmed.
std::vector<std::string> HeaderFields(std::string_view line, char separator)
{
    // Example with ',': `a, "b ""c""" ,d` gives a, b "c" and d. Text after a closing quote up to
    // the separator is dropped, a trailing separator adds an empty last field, and an empty line
    // gives one empty field.
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        while (i < line.size() && Blank(line[i]))
            ++i;
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            while (i < line.size() && line[i] != separator)
                ++i;
        } else {
            const size_t next = std::min(line.find(separator, i), line.size());
            field = std::string(Trimmed(line.substr(i, next - i)));
            i = next;
        }
        fields.push_back(std::move(field));
        if (i >= line.size())
            return fields;
        ++i; // the separator
    }
}

// The one of ',', ';' and TAB a header holds most of; LF (no separator) when it holds none.
char ChooseSeparator(std::string_view line)
{
    // Separators inside quotes are not counted. Tabs must outnumber both others and semicolons
    // must outnumber commas, so a tie goes to the comma. Example: "a;b,c;d" holds one comma and
    // two semicolons and gives ';'.
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // LF never occurs within a line, so as a separator it makes the whole line one field.
    if (commas + semicolons + tabs == 0)
        return '\n';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return semicolons > commas ? ';' : ',';
}

// t, time, sec, seconds, s, with a unit after them in brackets or after '/' allowed.
bool NamesTime(std::string name)
{
    // name is a copy, lowercased, and only its part before '(', '[' or '/' is compared, trimmed.
    // Example: "Time (s)" and "t/ms" both name a time.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const size_t unit = name.find_first_of("([/");
    const std::string_view base = Trimmed(std::string_view(name).substr(0, unit));
    return base == "t" || base == "time" || base == "sec" || base == "seconds" || base == "s";
}

bool IsNumber(const std::string &field, bool comma)
{
    float value = 0;
    return ReadNumberText(field.data(), field.data() + field.size(), comma, value);
}

// The number of fields when every field of the line is a number, or -1.
int NumberFields(std::string_view line, char separator)
{
    const char *p = line.data();
    const char *const end = p + line.size();
    if (Trimmed(line).empty())
        return -1;
    int fields = 0;
    while (true) {
        double value = 0;
        p = ReadField(p, end, separator, separator != ',', value);
        if (!p)
            return -1;
        ++fields;
        if (p == end)
            return fields;
        ++p;
    }
}

// Control characters (other than TAB, CR and form feed) make up more than an eighth of the line,
// or it holds a NUL: a binary file.
bool LooksBinary(std::string_view line)
{
    // Example: an 80-byte line with 11 control characters (88 > 80) is binary; with 10 (80, not
    // more) it is text.
    size_t controls = 0;
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return true;
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\f') || byte == 0x7F)
            ++controls;
    }
    return controls * 8 > line.size();
}

// The separator under which the first line is numbers only and most of the first lines have as
// many fields as it has; 0 when the first line is no line of numbers.
char HeaderlessSeparator(std::string_view first, const std::vector<std::string_view> &lines,
                         char decimalPoint)
{
    // A later candidate wins only with a strictly higher score, so ties go to the earlier one.
    // Example: "1 2 3" is tried only under ' ' (3 fields) and LF (the whole line is no single
    // number), so ' ' wins.
    std::array<char, 5> candidates {';', '\t', ' ', ',', '\n'};
    if (decimalPoint == ',')
        std::swap(candidates[3], candidates[4]); // "1,5" is one number first
    char best = 0;
    int bestScore = -1;
    for (char separator : candidates) {
        // A separator the first line lacks cannot split it; LF stands for one column and is always
        // tried.
        if (separator != '\n' && first.find(separator) == std::string_view::npos)
            continue;
        const int fields = NumberFields(first, separator);
        if (fields < 1)
            continue;
        // The score counts the window's lines, the first among them, that have as many number
        // fields as the first line.
        const int score = int(std::count_if(lines.begin(), lines.end(), [&](std::string_view l) {
            return NumberFields(l, separator) == fields;
        }));
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

std::string_view WithoutCr(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

RecordingParser::RecordingParser(RecordingConsumer &consumer, char decimalPoint)
    : m_consumer(consumer)
    , m_decimalPoint(decimalPoint)
{ }

// Until the layout is known, every piece is kept whole and LayoutDecided looks again; once it
// decides, it feeds the kept bytes back here. From then on lines end at LF, and a CR before it is
// left for TakeLine.
void RecordingParser::Feed(std::string_view bytes)
{
    if (m_failed || bytes.empty())
        return;
    m_started = true;
    if (!m_headerRead) {
        m_partial.append(bytes);
        LayoutDecided(false);
        return;
    }

    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // A line begun in an earlier piece, or a too-long one being skipped, is first finished with
    // the bytes up to this piece's first LF.
    if (!m_partial.empty() || m_skippingLongLine) {
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', bytes.size()));
        const char *stop = lf ? lf : end;
        if (!m_skippingLongLine) {
            // A line over MaxLineLength counts as bad once, with m_line moved here because
            // TakeLine is not called for it; its remaining bytes are skipped up to the next LF.
            if (m_partial.size() + size_t(stop - p) > MaxLineLength) {
                ++m_line;
                Bad(BadLine::TReason::TooLong);
                m_partial.clear();
                m_skippingLongLine = true;
            } else {
                m_partial.append(p, size_t(stop - p));
            }
        }
        if (!lf)
            return;
        if (m_skippingLongLine)
            m_skippingLongLine = false;
        else
            TakeLine(m_partial);
        m_partial.clear();
        p = lf + 1;
    }
    while (p != end) {
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        // The tail after the last LF waits for the next piece, or is marked as skipped when it is
        // already too long.
        if (!lf) {
            if (size_t(end - p) > MaxLineLength) {
                ++m_line;
                Bad(BadLine::TReason::TooLong);
                m_skippingLongLine = true;
            } else {
                m_partial.assign(p, size_t(end - p));
            }
            return;
        }
        if (size_t(lf - p) > MaxLineLength) {
            ++m_line;
            Bad(BadLine::TReason::TooLong);
        } else {
            TakeLine(std::string_view(p, size_t(lf - p)));
        }
        p = lf + 1;
    }
}

// A parser that was never fed reports Empty, and one whose layout is still open decides it now
// with the text it has.
void RecordingParser::Finish()
{
    if (m_failed)
        return;
    if (!m_headerRead) {
        if (!m_started) {
            m_problems.Error = RecordingProblems::TError::Empty;
            m_failed = true;
            return;
        }
        if (!LayoutDecided(true))
            return;
    }
    if (!m_partial.empty() && !m_skippingLongLine) {
        // In a file the recorder wrote, a non-blank last line without LF counts as cut off instead
        // of being read; in other files it is read as a line.
        if (m_layout.WrittenByRecorder && !Trimmed(m_partial).empty()) {
            ++m_line;
            Bad(BadLine::TReason::Cut);
        } else {
            TakeLine(m_partial);
        }
    }
    m_partial.clear();
    m_skippingLongLine = false;
    Flush();
    // No sample at all fails: NoNumbers when lines were skipped as bad, otherwise OnlyHeader.
    if (m_samples == 0) {
        m_problems.Error = m_problems.BadLineCount > 0 ? RecordingProblems::TError::NoNumbers
                                                       : RecordingProblems::TError::OnlyHeader;
        m_failed = true;
    }
}

// Returns true once the layout is decided and the kept bytes are fed on, false while more text is
// needed or after a failure. It waits until the window holds LayoutLines lines or LayoutBytes
// bytes, or the text has ended.
bool RecordingParser::LayoutDecided(bool atEnd)
{
    const size_t firstEnd = m_partial.find('\n');
    // A first line over MaxLineLength fails at once, even before its LF has arrived.
    if ((firstEnd == std::string::npos && m_partial.size() > MaxLineLength)
        || (firstEnd != std::string::npos && firstEnd > MaxLineLength)) {
        m_problems.Error = RecordingProblems::TError::HeaderTooLong;
        m_failed = true;
        m_partial = {};
        return false;
    }
    // The first lines decide, the same ones however the text arrives.
    const std::string_view window = std::string_view(m_partial).substr(0, LayoutBytes);
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < window.size() && lines.size() < size_t(LayoutLines);) {
        const size_t end = window.find('\n', at);
        if (end == std::string_view::npos) {
            // An unfinished last line joins the window only at the end, and only when the whole
            // text fits into the window.
            if (atEnd && m_partial.size() <= LayoutBytes)
                lines.push_back(WithoutCr(window.substr(at)));
            break;
        }
        lines.push_back(WithoutCr(window.substr(at, end - at)));
        at = end + 1;
    }
    if (!atEnd && lines.size() < size_t(LayoutLines) && m_partial.size() < LayoutBytes)
        return false;

    // The first line is taken from all kept bytes, not only the window, and loses a leading byte
    // order mark; the window's first line is replaced by it so both agree.
    std::string_view first = WithoutCr(std::string_view(m_partial).substr(0, firstEnd));
    const size_t bom = first.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    first.remove_prefix(bom);
    if (!lines.empty())
        lines.front() = first;
    if (LooksBinary(first)) {
        m_problems.Error = RecordingProblems::TError::NotText;
        m_failed = true;
        m_partial = {};
        return false;
    }
    std::string rest;
    // Headerless, the first line is data too, so all kept bytes but the mark are fed again; with a
    // header, only what follows its LF is.
    if (const char separator = HeaderlessSeparator(first, lines, m_decimalPoint)) {
        BeginHeaderless(first, separator);
        rest = m_partial.substr(bom);
    } else {
        TakeHeader(first);
        if (firstEnd != std::string::npos)
            rest = m_partial.substr(firstEnd + 1);
    }
    // Cleared before feeding, because Feed now sees m_headerRead set and takes m_partial for an
    // unfinished line.
    m_partial.clear();
    if (m_failed)
        return false;
    Feed(rest);
    return true;
}

void RecordingParser::BeginHeaderless(std::string_view firstLine, char separator)
{
    m_line = 0;
    m_layout.Separator = separator;
    m_layout.Headerless = true;
    m_decimalComma = separator != ',';
    m_fields = NumberFields(firstLine, separator);
    const int channels = std::min(m_fields, RecordingFormat::MaxChannels);
    m_layout.IgnoredColumns = m_fields - channels;
    for (int c = 0; c < channels; ++c)
        m_layout.ChannelNames << QString();
    m_headerRead = true;
    m_values.assign(BatchSamples * size_t(channels), 0.0f);
    m_consumer.Begin(m_layout);
}

void RecordingParser::TakeHeader(std::string_view header)
{
    m_line = 1;
    if (header.substr(0, 3) == "\xEF\xBB\xBF")
        header.remove_prefix(3);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);

    const bool recorder
            = header.substr(0, 12) == "time,seconds" && (header.size() == 12 || header[12] == ',');
    const char separator = recorder ? ',' : ChooseSeparator(header);
    m_decimalComma = separator != ',';
    const std::vector<std::string> fields = HeaderFields(header, separator);
    // A header needs at least one non-empty field that is not a number; a line of numbers or of
    // empty fields fails as NoHeader.
    const bool named = std::any_of(fields.begin(), fields.end(), [&](const std::string &field) {
        return !field.empty() && !IsNumber(field, m_decimalComma);
    });
    if (Trimmed(header).empty() || !named) {
        m_problems.Error = RecordingProblems::TError::NoHeader;
        m_failed = true;
        return;
    }

    m_layout.Separator = separator;
    m_layout.WrittenByRecorder = recorder;
    if (recorder) {
        m_xColumn = 1;
        m_firstChannelColumn = 2;
    } else if (fields.size() >= 2 && NamesTime(fields[0])) {
        m_xColumn = 0;
        m_firstChannelColumn = 1;
    }
    m_layout.X = m_xColumn >= 0 ? RecordingLayout::TX::Seconds : RecordingLayout::TX::SampleNumber;
    m_fields = int(fields.size());
    const int columns = m_fields - m_firstChannelColumn;
    const int channels = std::min(columns, RecordingFormat::MaxChannels);
    if (channels < 1) {
        m_problems.Error = RecordingProblems::TError::NoChannels;
        m_failed = true;
        return;
    }
    m_layout.IgnoredColumns = columns - channels;
    for (int c = 0; c < channels; ++c)
        m_layout.ChannelNames << QString::fromStdString(fields[size_t(m_firstChannelColumn + c)]);

    m_headerRead = true;
    m_values.assign(BatchSamples * size_t(channels), 0.0f);
    m_x.assign(m_xColumn >= 0 ? BatchSamples : 0, 0.0);
    m_consumer.Begin(m_layout);
}

void RecordingParser::TakeLine(std::string_view line)
{
    // Every line is counted, blank ones too, so bad lines are reported by their number in the
    // text; empty or blank lines are skipped without being bad.
    ++m_line;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || (Blank(line.front()) && Trimmed(line).empty()))
        return;

    const size_t channels = size_t(m_layout.Channels());
    const size_t batched = m_batched;
    double x = 0;
    BadLine::TReason reason {};
    // The line is parsed straight into its slot of the batch; a bad line leaves m_batched as it
    // was, so the next line overwrites that slot.
    if (!ParseLine(line.data(), line.data() + line.size(), &m_values[batched * channels], x,
                   reason)) {
        Bad(reason);
        return;
    }
    if (m_xColumn >= 0)
        m_x[batched] = x;
    ++m_samples;
    if (++m_batched == BatchSamples)
        Flush();
}

// Walks the m_fields columns, each after the first beginning at a separator: the x column reads as
// double, channel columns into values, other columns are stepped over unread. Example with header
// t,a,b: "0.1,2" lacks a field and "0.1,2,3,4" has one too many, both FieldCount.
bool RecordingParser::ParseLine(const char *p, const char *end, float *values, double &x,
                                BadLine::TReason &reason)
{
    const char separator = m_layout.Separator;
    const int lastChannel = m_firstChannelColumn + m_layout.Channels() - 1;
    for (int column = 0; column < m_fields; ++column) {
        if (column > 0) {
            if (p == end) {
                reason = BadLine::TReason::FieldCount;
                return false;
            }
            ++p; // the separator
        }
        if (column == m_xColumn) {
            p = ReadField(p, end, separator, m_decimalComma, x);
        } else if (column >= m_firstChannelColumn && column <= lastChannel) {
            p = ReadField(p, end, separator, m_decimalComma, values[column - m_firstChannelColumn]);
        } else {
            // The recorder's time of day, or a column beyond the eighth channel.
            p = SkipField(p, end, separator);
        }
        if (!p) {
            reason = BadLine::TReason::NotANumber;
            return false;
        }
    }
    if (p != end) {
        reason = BadLine::TReason::FieldCount;
        return false;
    }
    return true;
}

// Every bad line is counted; only the first KeptBadLines keep their number and reason.
void RecordingParser::Bad(BadLine::TReason reason)
{
    if (m_problems.FirstBadLines.size() < RecordingProblems::KeptBadLines)
        m_problems.FirstBadLines.push_back({m_line, reason});
    ++m_problems.BadLineCount;
}

// Without a time column m_x is empty and the consumer gets an empty span of times, which
// LoadedRecording::Take treats as one untimed block.
void RecordingParser::Flush()
{
    if (m_batched == 0)
        return;
    const size_t channels = size_t(m_layout.Channels());
    m_consumer.Take(std::span<const float>(m_values.data(), m_batched * channels),
                    m_x.empty() ? std::span<const double>()
                                : std::span<const double>(m_x.data(), m_batched));
    m_batched = 0;
}

QString RecordingErrorText(const QString &fileName, RecordingProblems::TError error)
{
    switch (error) {
    case RecordingProblems::TError::None:
        return {};
    case RecordingProblems::TError::Empty:
        return QCoreApplication::translate("RecordingReader", "%1 is empty.").arg(fileName);
    case RecordingProblems::TError::NoHeader:
        return QCoreApplication::translate(
                       "RecordingReader",
                       "The first line of %1 does not name the columns, so it is no recording.")
                .arg(fileName);
    case RecordingProblems::TError::NoChannels:
        return QCoreApplication::translate("RecordingReader", "%1 has no channel columns.")
                .arg(fileName);
    case RecordingProblems::TError::HeaderTooLong:
        return QCoreApplication::translate("RecordingReader",
                                           "The first line of %1 is too long for a header.")
                .arg(fileName);
    case RecordingProblems::TError::NotText:
        return QCoreApplication::translate("RecordingReader",
                                           "%1 is not a text file, so it holds no samples.")
                .arg(fileName);
    case RecordingProblems::TError::OnlyHeader:
        return QCoreApplication::translate("RecordingReader",
                                           "%1 holds only a header line and no samples.")
                .arg(fileName);
    case RecordingProblems::TError::NoNumbers:
        return QCoreApplication::translate("RecordingReader",
                                           "No numbers found in %1: no line reads as a sample.")
                .arg(fileName);
    }
    return {};
}

QString BadLinesText(const RecordingProblems &problems)
{
    if (problems.BadLineCount == 0)
        return {};
    QStringList lines;
    // Computed apart: lupdate's parser loops on template arguments inside translate().
    const int count
            = int(std::min<std::int64_t>(problems.BadLineCount, std::numeric_limits<int>::max()));
    // The count, clamped to what an int holds, picks the plural form for %n.
    lines << QCoreApplication::translate(
            "RecordingReader", "%n line(s) could not be read and were skipped:", nullptr, count);
    for (const BadLine &bad : problems.FirstBadLines) {
        const char *why = "";
        switch (bad.Reason) {
        case BadLine::TReason::FieldCount:
            // QT_TRANSLATE_NOOP only marks the text for translation; translate looks it up below.
            why = QT_TRANSLATE_NOOP("RecordingReader",
                                    "Line %1: the number of fields differs from the header.");
            break;
        case BadLine::TReason::NotANumber:
            why = QT_TRANSLATE_NOOP("RecordingReader", "Line %1: a field is not a number.");
            break;
        case BadLine::TReason::TooLong:
            why = QT_TRANSLATE_NOOP("RecordingReader", "Line %1: the line is too long.");
            break;
        case BadLine::TReason::Cut:
            why = QT_TRANSLATE_NOOP("RecordingReader", "Line %1: the file ends inside the line.");
            break;
        }
        lines << QCoreApplication::translate("RecordingReader", why).arg(bad.Line);
    }
    // The ellipsis shows that more lines were bad than are listed.
    if (problems.BadLineCount > std::int64_t(problems.FirstBadLines.size()))
        lines << QStringLiteral("...");
    return lines.join('\n');
}
