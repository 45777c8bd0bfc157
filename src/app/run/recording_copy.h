#pragma once

#include "app/run/recording_format.h"

#include <QStringList>

#include <functional>
#include <string_view>

class SampleStore;

// The samples a store holds, written in a recording's layout, so that Open recording reads them
// back with their names and times: the header names the channels, and each value is the shortest
// text of its binary32. Which time columns lead each line depends on what the samples know.
namespace RecordingCopy {

enum class TTimes {
    None, // values only
    Seconds, // `seconds`: the read time less the origin
    ClockAndSeconds, // `time,seconds`, as the recorder writes: the read time is the clock's
};

// Hands the text to `write` in pieces of about a megabyte.
void Write(const SampleStore &store, const QStringList &channelNames, TTimes times,
           RecordingFormat::Clock::time_point origin,
           const std::function<void(std::string_view)> &write);

} // namespace RecordingCopy
