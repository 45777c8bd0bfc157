/*
 * Tests two line decoders. LabelledLineReader turns "name:value" lines into samples whose channels
 * follow the order in which names were first seen. TextLineFormat takes framed lines and hands
 * samples and channel names to a SampleReceiver. Every table row runs through a fresh reader or
 * format, so the state carried from line to line is checked in order: each channel's last value,
 * the single header and the chosen grammar. ReadHeaderLine and LooksLabelled are checked one line
 * at a time.
 */
#include "app/run/labelled_lines.h"
#include "app/run/text_line_format.h"
#include "serial/data_packet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Values = std::vector<float>;

// lines and samples pair by index. names is the reader's name list after the last line, and it may
// be longer than channels.
struct LabelledCase
{
    const char *what;
    int channels;
    std::vector<std::string> lines;
    std::vector<std::optional<Values>> samples; // per line; none when it gives no sample
    QStringList names;
};

// Copies only the first Count values, so any values past Count take no part in the comparisons.
Values ValuesOf(const Sample &sample)
{
    return {sample.Values.begin(), sample.Values.begin() + sample.Count};
}

TEST(LabelledLineReader, ReadsEachLineIntoTheChannelsOfItsNames)
{
    // Worked rows: in "a short line", "a:4,c:6" gives {4,2,6} because b keeps its 2. In "a value
    // without a name", the unnamed 5 in "a:4,5,c:6" fills position 2, which is b. In "a ninth
    // name", "n9:5" alone gives no sample. In "a long name", 40 and 33 letters both cut to the
    // same 32, so names holds one entry.
    const LabelledCase cases[] = {
            {"commas", 2, {"temp:21.5,hum:40.2"}, {Values {21.5f, 40.2f}}, {"temp", "hum"}},
            {"tabs, spaces and a space after the colon",
             3,
             {"a:1\tb:2 c:3", "a: 4, b: 5,  c:6", "a: b:7"},
             {Values {1, 2, 3}, Values {4, 5, 6}, Values {4, 7, 6}},
             {"a", "b", "c"}},
            {"another order",
             2,
             {"a:1,b:2", "b:3,a:4"},
             {Values {1, 2}, Values {4, 3}},
             {"a", "b"}},
            {"a short line keeps the missing channel's last value",
             3,
             {"a:1,b:2,c:3", "a:4,c:6", "b:8"},
             {Values {1, 2, 3}, Values {4, 2, 6}, Values {4, 8, 6}},
             {"a", "b", "c"}},
            {"a name that appears late reads 0 until then",
             3,
             {"a:1,b:2", "a:3,b:4,c:5"},
             {Values {1, 2, 0}, Values {3, 4, 5}},
             {"a", "b", "c"}},
            {"a long line: names beyond the channel count are named but not drawn",
             2,
             {"a:1,b:2,c:3"},
             {Values {1, 2}},
             {"a", "b", "c"}},
            {"a ninth name is ignored",
             8,
             {"n1:1,n2:2,n3:3,n4:4,n5:5,n6:6,n7:7,n8:8,n9:9", "n9:5", "n9:5,n2:7"},
             {Values {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt, Values {1, 7, 3, 4, 5, 6, 7, 8}},
             {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"}},
            {"a value without a name takes its position",
             3,
             {"a:1,b:2,c:3", "a:4,5,c:6", ":7", "9"},
             {Values {1, 2, 3}, Values {4, 5, 6}, Values {7, 5, 6}, Values {9, 5, 6}},
             {"a", "b", "c"}},
            {"nothing to read gives no sample",
             2,
             {"", " , \t", "a:1"},
             {std::nullopt, std::nullopt, Values {1, 0}},
             {"a"}},
            {"a value that is no number reads 0", 1, {"a:x"}, {Values {0}}, {"a"}},
            {"a long name is cut",
             1,
             {std::string(40, 'n') + ":1", std::string(33, 'n') + ":2"},
             {Values {1}, Values {2}},
             {QString(32, 'n')}},
    };
    for (const LabelledCase &c : cases) {
        SCOPED_TRACE(c.what);
        DecodeSettings settings;
        settings.ChannelCount = c.channels;
        // A Scale2 of 1 leaves channel 2 unscaled, so the tables can list the raw numbers.
        settings.Scale2 = 1.0f;
        LabelledLineReader reader(settings);
        // Guards the table itself: a row whose lines and samples differ in length would index
        // samples out of range.
        ASSERT_EQ(c.lines.size(), c.samples.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            Sample sample;
            const bool taken = reader.Read(c.lines[i], sample);
            // Read's result says whether the line produced a sample; the kind and values are
            // checked only when it did.
            ASSERT_EQ(taken, c.samples[i].has_value()) << c.lines[i];
            if (taken) {
                EXPECT_EQ(sample.Kind, SampleKind::Values);
                EXPECT_EQ(ValuesOf(sample), *c.samples[i]) << c.lines[i];
            }
        }
        EXPECT_EQ(reader.Names(), c.names);
    }
}

TEST(LabelledLineReader, ScalesAndKnowsTheClearCommand)
{
    DecodeSettings settings;
    settings.ChannelCount = 2;
    settings.Scale2 = 2.0f;
    settings.Offset2 = 1.0f;
    LabelledLineReader reader(settings);
    Sample sample;
    ASSERT_TRUE(reader.Read("a:3", sample));
    EXPECT_EQ(ValuesOf(sample), (Values {3, 1})); // channel 2 has had no value: its offset
    ASSERT_TRUE(reader.Read("b:3", sample));
    // b:3 on channel 2 reads 3 * 2 + 1 = 7, while channel 1 keeps a's unscaled 3.
    EXPECT_EQ(ValuesOf(sample), (Values {3, 7}));
    ASSERT_TRUE(reader.Read("clr", sample));
    EXPECT_EQ(sample.Kind, SampleKind::ClearCommand);
    // TakeNewNames reports the names added since the last call once and then resets, so a second
    // call without new names is false.
    EXPECT_TRUE(reader.TakeNewNames());
    EXPECT_FALSE(reader.TakeNewNames());
}

TEST(TextLines, HeaderAndLabelledLinesAreToldApart)
{
    struct Case
    {
        const char *line;
        char separator;
        std::optional<QStringList> header;
        bool labelled;
    } const cases[] = {
            {"time,ax,ay,az", ',', QStringList {"time", "ax", "ay", "az"}, false},
            {"temp; hum;", ';', QStringList {"temp", "hum", ""}, false},
            {"1,2,3", ',', std::nullopt, false},
            {"time,-1", ',', std::nullopt, false},
            {"x;.5", ';', std::nullopt, false},
            {"-;--", ';', std::nullopt, false},
            {"clr", ';', std::nullopt, false},
            {"12:30:01;5", ';', std::nullopt, false},
            {"temp:21.5,hum:40.2", ';', QStringList {"temp:21.5,hum:40.2"}, true},
            {"a:1 b:2", ',', QStringList {"a:1 b:2"}, true},
            {":5", ',', std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QStringList names;
        // Examples from the rows: "temp; hum;" gives trimmed names plus a trailing empty one.
        // "time,-1", "x;.5", "12:30:01;5" and ":5" are not headers. A labelled line such as
        // "temp:21.5,hum:40.2" under ';' counts as a header with one name, the whole line.
        EXPECT_EQ(ReadHeaderLine(c.line, c.separator, names), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(names, *c.header);
        }
        EXPECT_EQ(LooksLabelled(c.line), c.labelled);
    }
}

// What a format hands on, in order: "s" samples, "n" names.
class Received : public SampleReceiver
{
public:
    void TakeSample(const Sample &sample) override
    {
        // A clear command is recorded as the single value -1, so it shows in order among the value
        // samples.
        events.push_back(sample.Kind == SampleKind::ClearCommand ? Values {-1} : ValuesOf(sample));
    }
    void BlockEnd() override { }
    void NameChannels(const QStringList &list) override { names.push_back(list); }

    std::vector<Values> events;
    std::vector<QStringList> names;
};

struct FormatCase
{
    const char *what;
    TextLineFormat::Grammar grammar;
    char separator;
    int channels;
    std::vector<const char *> lines;
    // Every event the receiver got, in order: one entry per sample, and {-1} for each clear
    // command.
    std::vector<Values> samples;
    std::vector<QStringList> names;
};

TEST(TextLineFormat, NamesChannelsFromAHeaderOrLabelsAndDetectsTheGrammar)
{
    using G = TextLineFormat::Grammar;
    // Worked rows: in "one header at most", "u;w" after the header "t;v" is a zero sample. In "a
    // device that restarted", "t ; v" matches the header despite its spaces and gives nothing, as
    // does "t;v" after clr. In "labelled lines", z is new, so the names go out again as x,y,z, and
    // x keeps its 1 in {1,3}. Empty lines give zero samples and leave a header still possible.
    const FormatCase cases[] = {
            {"a header names the channels and draws nothing",
             G::Plain,
             ',',
             3,
             {"time,ax,ay", "1,2,3"},
             {{1, 2, 3}},
             {{"time", "ax", "ay"}}},
            {"a numeric first line is a sample",
             G::Plain,
             ';',
             2,
             {"1;2", "3;4"},
             {{1, 2}, {3, 4}},
             {}},
            {"one header at most",
             G::Plain,
             ';',
             2,
             {"t;v", "u;w", "1;2"},
             {{0, 0}, {1, 2}},
             {{"t", "v"}}},
            {"after the first sample, text is a sample again",
             G::Plain,
             ';',
             2,
             {"1;2", "a;b"},
             {{1, 2}, {0, 0}},
             {}},
            {"comma lines", G::Plain, ',', 3, {"1.5,2.5,-3e1"}, {{1.5f, 2.5f, -30}}, {}},
            {"labelled lines",
             G::Labelled,
             ';',
             2,
             {"x:1,y:2", "y:3,z:4"},
             {{1, 2}, {1, 3}},
             {{"x", "y"}, {"x", "y", "z"}}},
            {"detected labelled",
             G::Detected,
             ';',
             2,
             {"", "x:1,y:2"},
             {{0, 0}, {1, 2}},
             {{"x", "y"}}},
            {"a header after empty lines",
             G::Plain,
             ';',
             2,
             {"", " ", "t;v", "1;2"},
             {{0, 0}, {0, 0}, {1, 2}},
             {{"t", "v"}}},
            {"a header after the clear command",
             G::Plain,
             ';',
             2,
             {"clr", "t;v", "1;2"},
             {{-1}, {1, 2}},
             {{"t", "v"}}},
            {"the header again from a device that restarted is no sample",
             G::Plain,
             ';',
             2,
             {"t;v", "1;2", "t ; v", "clr", "t;v", "3;4"},
             {{1, 2}, {-1}, {3, 4}},
             {{"t", "v"}}},
            {"other text after a header is still a sample",
             G::Plain,
             ';',
             2,
             {"t;v", "1;2", "t;w"},
             {{1, 2}, {0, 0}},
             {{"t", "v"}}},
            {"detected text restarted after an empty line",
             G::Detected,
             ',',
             2,
             {"", "t,v", "1,2", "", "t,v", "3,4"},
             {{0, 0}, {1, 2}, {0, 0}, {3, 4}},
             {{"t", "v"}}},
            {"detected text with a header",
             G::Detected,
             ';',
             2,
             {"clr", "t;v", "1;2", "x:5"},
             {{-1}, {1, 2}, {0, 0}},
             {{"t", "v"}}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.what);
        DecodeSettings settings;
        settings.ChannelCount = c.channels;
        settings.Scale2 = 1.0f;
        settings.Separator = c.separator;
        TComDataPacket framer;
        Received received;
        // The format gets the framer, the settings, the receiver and the grammar under test.
        TextLineFormat format(framer, settings, received, c.grammar);
        for (const char *line : c.lines)
            format.ComDataPacket1Packet(&framer, line);
        EXPECT_EQ(received.events, c.samples);
        EXPECT_EQ(received.names, c.names);
    }
}

} // namespace
