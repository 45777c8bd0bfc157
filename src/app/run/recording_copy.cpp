/*
 * Writes a store's samples as recording text: Header builds the first line, and Write turns each
 * sample into one line, reusing the time prefix while consecutive samples share a read time. Lines
 * gather in one buffer that is handed to write each time it reaches a megabyte, and the remainder
 * goes at the end, so write runs at least once, even for an empty store.
 */
#include "app/run/recording_copy.h"

#include "app/run/sample_store.h"

#include <string>
#include <vector>

namespace RecordingCopy {

namespace {

// ClockAndSeconds takes the recorder's own header line; otherwise "seconds" or nothing leads, then
// each name passed through RecordingFormat::Field. Names {"a","b"} give "seconds,a,b" with Seconds
// and "a,b" with None.
std::string Header(const QStringList &channelNames, TTimes times)
{
    if (times == TTimes::ClockAndSeconds)
        return RecordingFormat::HeaderLine(channelNames);
    std::string line = times == TTimes::Seconds ? "seconds" : "";
    for (const QString &name : channelNames) {
        if (!line.empty())
            line += ',';
        line += RecordingFormat::Field(name.toStdString());
    }
    return line + '\n';
}

} // namespace

void Write(const SampleStore &store, const QStringList &channelNames, TTimes times,
           RecordingFormat::Clock::time_point origin,
           const std::function<void(std::string_view)> &write)
{
    constexpr size_t Piece = size_t(1) << 20;
    const int channels = store.Channels();
    // The header gets exactly one field per store channel: extra names are cut off and missing
    // ones become empty.
    QStringList names = channelNames.mid(0, channels);
    while (names.size() < channels)
        names << QString();

    std::string text = Header(names, times);
    std::vector<float> values(size_t(channels), 0.0f);
    std::string prefix;
    RecordingFormat::Clock::time_point prefixTime {};
    bool prefixMade = false;
    for (std::int64_t sample = store.FirstSample(); sample < store.EndSample(); ++sample) {
        for (int c = 0; c < channels; ++c)
            values[size_t(c)] = store.Value(sample, c + 1);
        const auto readTime = store.ReadTime(sample);
        // Samples of one read share a time, so the prefix is formatted once per read rather than
        // once per sample.
        if (times != TTimes::None && (!prefixMade || readTime != prefixTime)) {
            prefix = times == TTimes::ClockAndSeconds
                    ? RecordingFormat::LinePrefix(readTime, origin)
                    : RecordingFormat::Seconds(readTime - origin);
            prefixTime = readTime;
            prefixMade = true;
        }
        const size_t at = text.size();
        // The line first gets LineLength bytes, and the resize after the writers cuts it back to
        // what they filled.
        text.resize(at + RecordingFormat::LineLength(prefix.size(), channels));
        char *out = text.data() + at;
        if (times != TTimes::None) {
            out = RecordingFormat::SampleLine(out, prefix, values.data(), channels);
        } else {
            for (int c = 0; c < channels; ++c) {
                if (c > 0)
                    *out++ = ',';
                out = RecordingFormat::Value(out, values[size_t(c)]);
            }
            *out++ = '\n';
        }
        text.resize(size_t(out - text.data()));
        if (text.size() >= Piece) {
            write(text);
            text.clear();
        }
    }
    write(text);
}

} // namespace RecordingCopy
