// Any bytes read as a recording, whole and split in three pieces at fuzzed offsets: both
// readings hand over the same samples and skip the same lines, every value handed over is
// finite, and the bad lines come in file order.
#include "fuzz_input.h"

#include "app/run/recording_reader.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Gathers what the parser hands over and aborts on any breach: Begin exactly once before any Take,
// a channel count of 1 to 8, whole rows only, all values finite, and x values only when the
// layout's X is seconds, one per row.
struct Collected : RecordingConsumer
{
    int begins = 0;
    int channels = 0;
    bool seconds = false;
    std::vector<float> values;
    std::vector<double> x;

    void Begin(const RecordingLayout &layout) override
    {
        ++begins;
        channels = layout.Channels();
        seconds = layout.X == RecordingLayout::TX::Seconds;
        if (channels < 1 || channels > 8)
            std::abort();
    }
    void Take(std::span<const float> v, std::span<const double> xs) override
    {
        // For example, with 3 channels and 6 values there are two rows, so xs must hold 2 values
        // in seconds mode and none otherwise.
        if (begins != 1 || v.empty() || v.size() % size_t(channels) != 0
            || xs.size() != (seconds ? v.size() / size_t(channels) : 0))
            std::abort();
        for (float value : v) {
            if (!std::isfinite(value))
                std::abort();
        }
        values.insert(values.end(), v.begin(), v.end());
        x.insert(x.end(), xs.begin(), xs.end());
    }
};

struct Reading
{
    Collected samples;
    RecordingProblems problems;
    std::int64_t count = 0;
};

// Feeds the pieces in order, then Finish handles what the last piece left; the problems and sample
// count are read only after that.
void Read(const std::vector<std::string_view> &pieces, Reading &reading)
{
    RecordingParser parser(reading.samples);
    for (std::string_view piece : pieces)
        parser.Feed(piece);
    parser.Finish();
    reading.problems = parser.Problems();
    reading.count = parser.Samples();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const auto first = input.Take<std::uint16_t>();
    const auto second = input.Take<std::uint16_t>();
    const std::string_view text = input.Rest();
    // Both offsets are clamped so that a <= b <= text size; for example, a 10-byte text with first
    // 4 and second 9 gives a = 4, b = 10 and an empty third piece.
    const size_t a = std::min<size_t>(first, text.size());
    const size_t b = std::min<size_t>(a + second, text.size());

    Reading whole, split;
    Read({text}, whole);
    Read({text.substr(0, a), text.substr(a, b - a), text.substr(b)}, split);

    if (whole.samples.values != split.samples.values || whole.samples.x != split.samples.x
        || whole.problems.FirstBadLines != split.problems.FirstBadLines
        || whole.problems.BadLineCount != split.problems.BadLineCount
        || whole.problems.Error != split.problems.Error || whole.count != split.count)
        std::abort();
    // Each counted sample is one row, so the values hold count times channels floats; this is
    // skipped when no Begin came.
    if (whole.samples.channels > 0
        && whole.samples.values.size() != size_t(whole.count) * size_t(whole.samples.channels))
        std::abort();
    // Line numbers must strictly rise, so no bad line is listed twice or out of file order.
    for (size_t i = 1; i < whole.problems.FirstBadLines.size(); ++i) {
        if (whole.problems.FirstBadLines[i].Line <= whole.problems.FirstBadLines[i - 1].Line)
            std::abort();
    }
    (void)BadLinesText(whole.problems);
    return 0;
}
