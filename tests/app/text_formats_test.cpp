#include "app/run/labelled_lines.h"
#include "app/run/line_splitter.h"
#include "app/run/text_line_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Values = std::vector<float>;

struct LabelledCase
{
    const char *what;
    int channels;
    std::vector<std::string> lines;
    std::vector<std::optional<Values>> samples; // per line; none when it gives no sample
    QStringList names;
};

Values ValuesOf(const Sample &sample)
{
    return {sample.Values.begin(), sample.Values.begin() + sample.Count};
}

TEST(LabelledLineReader, ReadsEachLineIntoTheChannelsOfItsNames)
{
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
        settings.Scale2 = 1.0f;
        LabelledLineReader reader(settings);
        ASSERT_EQ(c.lines.size(), c.samples.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            Sample sample;
            const bool taken = reader.Read(c.lines[i], sample);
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
    EXPECT_EQ(ValuesOf(sample), (Values {3, 7}));
    ASSERT_TRUE(reader.Read("clr", sample));
    EXPECT_EQ(sample.Kind, SampleKind::ClearCommand);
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
    std::vector<Values> samples;
    std::vector<QStringList> names;
};

TEST(TextLineFormat, NamesChannelsFromAHeaderOrLabelsAndDetectsTheGrammar)
{
    using G = TextLineFormat::Grammar;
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
        Received received;
        TextLineFormat format(settings, received, c.grammar);
        for (const char *line : c.lines)
            format.TakeLine(line);
        EXPECT_EQ(received.events, c.samples);
        EXPECT_EQ(received.names, c.names);
    }
}

// Every stream gives the same lines however it is cut into reads: whole, and split once at
// every offset (a CR LF pair torn apart among them).
TEST(LineSplitter, EndsLinesAtCrLfLfOrCrWhereverTheReadsSplit)
{
    using Lines = std::vector<std::string>;
    const struct
    {
        const char *what;
        std::string stream;
        Lines lines;
    } cases[] = {
            {"CR LF", "x\r\n1\r\n2.5\r\n", {"1", "2.5"}},
            {"LF", "x\n1\n2.5\n", {"1", "2.5"}},
            {"CR", "x\r1\r2.5\r", {"1", "2.5"}},
            {"LF CR", "x\n\r1\n\r2.5\n\r", {"1", "2.5"}},
            {"mixed", "x\n1\r\n2.5\r3\n", {"1", "2.5", "3"}},
            {"what comes before the first end is dropped", "12\r\n", {}},
            {"a stream that begins with an end", "\r\n7\r\n", {"7"}},
            {"an empty line between two ends", "x\n1\n\n2\n", {"1", "", "2"}},
            {"two CR LF are an empty line", "x\r\n1\r\n\r\n2\r\n", {"1", "", "2"}},
            {"an unfinished line waits", "x\n1\n2", {"1"}},
            {"a line beyond the limit is dropped", "x\n1\n0123456789\n3\n", {"1", "3"}},
    };
    for (const auto &c : cases) {
        for (std::size_t cut = 0; cut <= c.stream.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.what << ", cut at " << cut);
            LineSplitter splitter(8);
            Lines lines;
            const auto take = [&](std::string_view line) { lines.emplace_back(line); };
            splitter.Split(std::string_view(c.stream).substr(0, cut), take);
            splitter.Split(std::string_view(c.stream).substr(cut), take);
            EXPECT_EQ(lines, c.lines);
        }
    }
}

// A restart (a new run, a reconnection, a purge) drops the partial line and a pending end.
TEST(LineSplitter, ARestartDropsTheLineBegunBeforeIt)
{
    LineSplitter splitter;
    std::vector<std::string> lines;
    const auto take = [&](std::string_view line) { lines.emplace_back(line); };
    splitter.Split("x\n12", take);
    splitter.Restart();
    splitter.Split("34\n5\r", take);
    splitter.Restart();
    splitter.Split("\n6\n", take);
    EXPECT_EQ(lines, (std::vector<std::string> {"5", "6"}));
}

} // namespace
