#pragma once

#include "app/run/decode_packet.h"

#include <QStringList>

#include <array>
#include <string>
#include <string_view>

// Reads labelled lines, `name:value` pairs split by ',', TAB or space ("temp:21.5,hum:40.2",
// "a:1 b:2"). Channel k is the k-th distinct name of the run; a ninth name is ignored. A field
// without a name (or with an empty one, ":5") is the channel of its position in the line. A
// channel the line does not mention, or names without a value ("a:"), keeps its last value, so that
// every sample has the run's channel count; before its first value a channel reads as an empty
// field (its offset). A name is at most kMaxNameLength bytes; longer ones are cut and compared cut.
// No allocation per line once the names are known.
class LabelledLineReader
{
public:
    static constexpr size_t kMaxNameLength = 32;

    explicit LabelledLineReader(const DecodeSettings &settings);

    // Reads one packet into sample: the clear command, or the run's channels with this line's
    // values. False when the line holds no value for any channel (empty, or only ninth names).
    bool Read(std::string_view line, Sample &sample);

    // The names seen so far, channel 1 first.
    QStringList Names() const;
    int NameCount() const { return m_nameCount; }
    // True once after a Read that met a new name.
    bool TakeNewNames() { return std::exchange(m_newNames, false); }

private:
    int ChannelOf(std::string_view name, int position);

    DecodeSettings m_settings;
    int m_count = 1; // the channels of a sample
    std::array<float, kMaxChannels> m_last {};
    std::array<std::string, kMaxChannels> m_names;
    int m_nameCount = 0;
    bool m_newNames = false;
};

// Whether a line is labelled: one of its fields is `name:value` with a name that begins with a
// letter or '_' ("12:30:01" is no name).
bool LooksLabelled(std::string_view line);

// A header line of text lines: its fields (split at separator) hold text but none of them reads
// as a number ("time,ax,ay"). names gets the trimmed fields, channel 1 first, at most eight.
bool ReadHeaderLine(std::string_view line, char separator, QStringList &names);
