/*
 * Turns text lines into samples. LabelledLineReader::Read cuts a line at commas, tabs and spaces
 * into fields. It maps a `name:value` field to a channel through ChannelOf, which numbers names in
 * the order they first appear, and maps a bare field to its position in the line. It decodes each
 * value into m_last, which lasts from line to line, so a channel that is left out keeps its last
 * value. LooksLabelled and ReadHeaderLine are stateless checks: the first tests whether a line
 * holds labelled pairs, and the second reads a header row of names.
 */
#include "app/run/labelled_lines.h"

#include <algorithm>
#include <utility>

namespace {

constexpr bool IsLabelSeparator(char c)
{
    return c == ',' || c == '\t' || c == ' ';
}

constexpr bool IsLetter(char c)
{
    // Any byte at or above 0x80 counts as a letter, so a name that starts with a non-ASCII UTF-8
    // character qualifies.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
            || static_cast<unsigned char>(c) >= 0x80;
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether ParseNumber finds a number at the field's start.
bool StartsWithNumber(std::string_view field)
{
    field = Trimmed(field);
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '.')
        field.remove_prefix(1);
    // One sign and then one '.' are skipped, so "-.5" and "+3" count as numbers, while "-", "." or
    // "-x" do not.
    return !field.empty() && IsDigit(field.front());
}

} // namespace

LabelledLineReader::LabelledLineReader(const DecodeSettings &settings)
    : m_settings(settings)
    , m_count(ChannelsRead(settings.ChannelCount))
{
    // Every channel is filled, not only the first m_count, so a channel reads as the decoded empty
    // field until its first value arrives.
    for (int channel = 1; channel <= kMaxChannels; ++channel)
        m_last[size_t(channel - 1)] = DecodeField({}, m_settings, channel);
}

bool LabelledLineReader::Read(std::string_view line, Sample &sample)
{
    if (IsClearCommand(line)) {
        sample = Sample {SampleKind::ClearCommand};
        return true;
    }
    bool any = false;
    int position = 0;
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        // A run of separators counts as one, so "a:1,,b:2" holds two fields.
        while (i < n && IsLabelSeparator(line[i]))
            ++i;
        if (i == n)
            break;
        const size_t start = i;
        size_t colon = std::string_view::npos;
        while (i < n && !IsLabelSeparator(line[i])) {
            // Only the first ':' splits the field, so "t:12:30" gives name "t" and value "12:30".
            if (line[i] == ':' && colon == std::string_view::npos)
                colon = i;
            ++i;
        }
        // Every field advances the position, even one whose value is skipped below.
        ++position;
        int channel = position;
        std::string_view value = line.substr(start, i - start);
        if (colon != std::string_view::npos) {
            // An empty name (":5") keeps the channel of its position.
            if (colon > start)
                channel = ChannelOf(line.substr(start, colon - start), position);
            value = line.substr(colon + 1, i - colon - 1);
            if (value.empty()) {
                // "name: 1.5": the value follows after spaces.
                size_t j = i;
                while (j < n && (line[j] == ' ' || line[j] == '\t'))
                    ++j;
                size_t end = j;
                while (end < n && !IsLabelSeparator(line[end]) && line[end] != ':')
                    ++end;
                const bool pair = end < n && line[end] == ':'; // the next pair, not a value
                // The next token is taken only after whitespace, and only when it does not start
                // with ',' and is not itself a pair. In "a: 1.5", i stops at the space, j and end
                // enclose "1.5", and i jumps past it. "a: b:2" and "a:,3" leave "a" without a
                // value.
                if (j > i && j < n && line[j] != ',' && !pair) {
                    value = line.substr(j, end - j);
                    i = end;
                }
            }
        }
        // "name:" without a value gives its channel no new value, as a missing name does.
        if (channel < 1 || channel > kMaxChannels || value.empty())
            continue;
        // This is set before the m_count check, so a line with values only for channels beyond the
        // run's count still yields a sample.
        any = true;
        if (channel <= m_count)
            m_last[size_t(channel - 1)] = DecodeField(value, m_settings, channel);
    }
    if (!any)
        return false;
    sample.Kind = SampleKind::Values;
    sample.Count = m_count;
    sample.Values = m_last;
    // Channels past m_count would otherwise carry the decoded empty fields from the constructor,
    // so they are zeroed here.
    for (size_t k = size_t(m_count); k < kMaxChannels; ++k)
        sample.Values[k] = 0.0f;
    return true;
}

// The name at this position is usually the channel of the same number: tried first.
int LabelledLineReader::ChannelOf(std::string_view name, int position)
{
    // Names are cut before they are compared and stored, so two names that share their first
    // kMaxNameLength bytes map to one channel.
    name = name.substr(0, kMaxNameLength);
    if (position <= m_nameCount && m_names[size_t(position - 1)] == name)
        return position;
    for (int k = 0; k < m_nameCount; ++k) {
        if (m_names[size_t(k)] == name)
            return k + 1;
    }
    // When the table is full, 0 is returned, and Read skips that field.
    if (m_nameCount == kMaxChannels)
        return 0;
    m_names[size_t(m_nameCount)] = std::string(name);
    m_newNames = true;
    return ++m_nameCount;
}

QStringList LabelledLineReader::Names() const
{
    QStringList names;
    for (int k = 0; k < m_nameCount; ++k)
        names << QString::fromUtf8(m_names[size_t(k)]);
    return names;
}

bool LooksLabelled(std::string_view line)
{
    size_t start = 0;
    while (start < line.size()) {
        size_t end = start;
        while (end < line.size() && !IsLabelSeparator(line[end]))
            ++end;
        const std::string_view field = line.substr(start, end - start);
        const size_t colon = field.find(':');
        if (colon != std::string_view::npos && colon > 0 && IsLetter(field.front()))
            return true;
        // Moving one past the separator means consecutive separators give empty fields, which fail
        // the test above.
        start = end + 1;
    }
    return false;
}

// Two passes run over the fields. The first rejects the line if any field reads as a number or if
// no field holds a letter, and it leaves names untouched on false. The second fills names.
bool ReadHeaderLine(std::string_view line, char separator, QStringList &names)
{
    if (IsClearCommand(line))
        return false;
    bool text = false;
    for (std::string_view rest = line;;) {
        // On the last field k is npos, and substr(0, npos) takes the rest whole.
        const size_t k = rest.find(separator);
        const std::string_view field = rest.substr(0, k);
        if (StartsWithNumber(field))
            return false;
        text = text || std::any_of(field.begin(), field.end(), IsLetter);
        if (k == std::string_view::npos)
            break;
        rest.remove_prefix(k + 1);
    }
    if (!text)
        return false;
    names.clear();
    // Fields past kMaxChannels are ignored.
    for (std::string_view rest = line; names.size() < kMaxChannels;) {
        const size_t k = rest.find(separator);
        names << QString::fromUtf8(
                Trimmed(rest.substr(0, k)).substr(0, LabelledLineReader::kMaxNameLength));
        if (k == std::string_view::npos)
            break;
        rest.remove_prefix(k + 1);
    }
    return true;
}
