// Labelled, detected and plain text lines from the line splitter through the text line format, with
// fuzzed channel settings: every sample has the run's channel count, the names stay at most
// eight distinct ones of at most 32 bytes, and a plain run is named at most once, by a header
// before its first sample.
#include "fuzz_input.h"
#include "fuzz_support.h"

#include "app/run/text_line_format.h"
#include "serial/data_packet.h"

#include <QSet>

#include <cstdlib>
#include <string_view>

namespace {

class CheckedReceiver : public SampleReceiver
{
public:
    explicit CheckedReceiver(int channels)
        : m_channels(channels)
    { }

    void TakeSample(const Sample &sample) override
    {
        if (sample.Kind == SampleKind::Values && sample.Count != m_channels)
            std::abort();
        if (sample.Kind == SampleKind::Values)
            ++samples;
    }
    void BlockEnd() override { }
    void NameChannels(const QStringList &names) override
    {
        if (names.isEmpty() || names.size() > kMaxChannels)
            std::abort();
        for (const QString &name : names) {
            if (name.toUtf8().size() > 3 * qsizetype(LabelledLineReader::kMaxNameLength))
                std::abort(); // a cut name may gain replacement characters, no more
        }
        ++namings;
        samplesBeforeLastNaming = samples;
    }

    int samples = 0;
    int namings = 0;
    int samplesBeforeLastNaming = 0;

private:
    int m_channels;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    DecodeSettings settings;
    settings.ChannelCount = input.TakeInt(0, 9);
    settings.Separator = input.Take<char>();
    settings.Scale1 = input.Take<float>();
    settings.Offset2 = input.Take<float>();
    const auto grammar = static_cast<TextLineFormat::Grammar>(input.TakeInt(0, 2));

    CheckedReceiver receiver(ChannelsRead(settings.ChannelCount));
    {
        TextLineFormat format(settings, receiver, grammar);
        format.Receive("\n"); // the corpus's first line is a whole line, not a tail
        format.Receive(input.Rest());
    }
    // A plain run takes its header only before its first sample.
    if (grammar == TextLineFormat::Grammar::Plain
        && (receiver.namings > 1 || receiver.samplesBeforeLastNaming > 0))
        std::abort();

    // The reader alone: names distinct, at most eight.
    LabelledLineReader reader(settings);
    Sample sample;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        (void)reader.Read(rest.substr(0, end), sample);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const QStringList names = reader.Names();
    if (names.size() > kMaxChannels || reader.NameCount() != names.size())
        std::abort();
    return 0;
}
