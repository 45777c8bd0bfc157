// Reading a recording back: the CSV parser over tables of texts and split pieces, the file
// reader over files that are no recordings, the recorder's files read back exactly, and a load
// cancelled while it runs.
#include "app/run/recording_loader.h"
#include "app/run/sample_recorder.h"
#include "support/event_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using TReason = BadLine::TReason;
using TError = RecordingProblems::TError;

// Everything a parser handed over, kept for comparison.
struct Collected : RecordingConsumer
{
    // Every field only grows or is overwritten by the parser's calls. `layout` keeps the layout of
    // the latest Begin, and `begins` counts the Begin calls; the table test expects exactly one
    // per parse.
    RecordingLayout layout;
    int begins = 0;
    // Values arrive sample by sample, channel by channel. With two channels, sample i sits at 2i
    // and 2i+1, and `x` gets one entry per sample only when the layout has an x column. In the
    // seconds case, that is two xs for four values.
    std::vector<float> values;
    std::vector<double> x;

    // Copies the layout over any earlier one, so a second Begin would hide the first from the
    // checks, except through the count.
    void Begin(const RecordingLayout &l) override
    {
        layout = l;
        ++begins;
    }
    // Appends both spans, so however the parser cuts its batches, the concatenation compares equal
    // to one whole hand-over.
    void Take(std::span<const float> v, std::span<const double> xs) override
    {
        values.insert(values.end(), v.begin(), v.end());
        x.insert(x.end(), xs.begin(), xs.end());
    }
};

struct Parsed
{
    Collected samples;
    RecordingProblems problems;
};

// Feeds the pieces in order, then calls Finish and only then copies Problems. A last line without
// a line feed, such as the cut recorder line, therefore shows up in the result.
Parsed Parse(const std::vector<std::string_view> &pieces)
{
    Parsed parsed;
    RecordingParser parser(parsed.samples);
    for (std::string_view piece : pieces)
        parser.Feed(piece);
    parser.Finish();
    parsed.problems = parser.Problems();
    return parsed;
}

// One table row. The defaults are no error, the sample number as x, and no bad lines, so a row
// names only what differs from a clean file.
struct ParseCase
{
    const char *name = "";
    std::string text {};
    TError error = TError::None;
    QStringList channels {};
    RecordingLayout::TX x = RecordingLayout::TX::SampleNumber;
    std::vector<float> values {};
    std::vector<double> xs {};
    std::vector<BadLine> bad {};
    std::int64_t badCount = -1; // the number of bad lines when more than the ones kept
};

// Both the parameterized test and the split-anywhere test walk this table, so every row must also
// parse identically when cut at any byte.
const ParseCase kParseCases[] = {
        {.name = "RecorderFileSkipsTheTimeAndReadsSeconds",
         .text = "time,seconds,U1,\"a,b\"\n"
                 "2026-12-11T03:46:18.123+01:00,0.000000,1.5,-2\n"
                 "2026-12-11T03:46:18.124+01:00,0.001000,1e-05,3.4028235e+38\n",
         .channels = {"U1", "a,b"},
         .x = RecordingLayout::TX::Seconds,
         .values = {1.5f, -2.0f, 1e-05f, 3.4028235e+38f},
         .xs = {0.0, 0.001}},
        {.name = "RecorderFileCutInsideTheLastLine",
         .text = "time,seconds,U1\nT,0.000000,1.5\nT,0.001000,2.",
         .channels = {"U1"},
         .x = RecordingLayout::TX::Seconds,
         .values = {1.5f},
         .xs = {0.0},
         .bad = {{3, TReason::Cut}}},
        {.name = "OtherFileMayEndWithoutLineFeed",
         .text = "a;b\r\n1;2\r\n3.5;-4",
         .channels = {"a", "b"},
         .values = {1, 2, 3.5f, -4}},
        {.name = "SemicolonsWithCommasInNamesAndAByteOrderMark",
         .text = "\xEF\xBB\xBF\"x, y\";z\n1;2\n",
         .channels = {"x, y", "z"},
         .values = {1, 2}},
        {.name = "FirstColumnNamedTimeIsX",
         .text = "Time [s],volts\n0.5,1\n1.5,2\n",
         .channels = {"volts"},
         .x = RecordingLayout::TX::Seconds,
         .values = {1, 2},
         .xs = {0.5, 1.5}},
        {.name = "SpacesQuotesSignsAndBlankLines",
         .text = "a,b\n  +1 , \"2.5\" \n\n   \n-0.25,.5\n",
         .channels = {"a", "b"},
         .values = {1, 2.5f, -0.25f, 0.5f}},
        {.name = "TextInANumberColumn",
         .text = "a,b\n1,2\n3,x\n4,5y\n,6\n7,8\n",
         .channels = {"a", "b"},
         .values = {1, 2, 7, 8},
         .bad = {{3, TReason::NotANumber}, {4, TReason::NotANumber}, {5, TReason::NotANumber}}},
        {.name = "RaggedRows",
         .text = "a,b\n1,2\n3\n4,5,6\n7,8\n",
         .channels = {"a", "b"},
         .values = {1, 2, 7, 8},
         .bad = {{3, TReason::FieldCount}, {4, TReason::FieldCount}}},
        {.name = "DecimalCommaInAFileOfOneColumn",
         .text = "a\n1,5\n",
         .channels = {"a"},
         .values = {1.5f}},
        {.name = "TabsAndDecimalCommasUnderAHeader",
         .text = "t\tu\n0,5\t-1,25\n",
         .channels = {"u"},
         .x = RecordingLayout::TX::Seconds,
         .values = {-1.25f},
         .xs = {0.5}},
        {.name = "NonFiniteAndOutOfRangeNumbers",
         .text = "a\nnan\ninf\n1e39\n0x10\n1e-50\n",
         .channels = {"a"},
         .values = {0.0f},
         .bad = {{2, TReason::NotANumber},
                 {3, TReason::NotANumber},
                 {4, TReason::NotANumber},
                 {5, TReason::NotANumber}}},
        {.name = "ManyBadLinesKeepTheFirstFiveAndCountAll",
         .text = "a\nx\nx\nx\nx\nx\nx\nx\n9\n",
         .channels = {"a"},
         .values = {9},
         .bad = {{2, TReason::NotANumber},
                 {3, TReason::NotANumber},
                 {4, TReason::NotANumber},
                 {5, TReason::NotANumber},
                 {6, TReason::NotANumber}},
         .badCount = 7},
        {.name = "ChannelsBeyondTheEighthAreIgnored",
         .text = "c1,c2,c3,c4,c5,c6,c7,c8,c9,c10\n1,2,3,4,5,6,7,8,9,10\n",
         .channels = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"},
         .values = {1, 2, 3, 4, 5, 6, 7, 8}},
        {.name = "HeaderOnly", .text = "a,b\n", .error = TError::OnlyHeader},
        {.name = "OnlyBadLines", .text = "a\nx\n1;2\n", .error = TError::NoNumbers},
        {.name = "BinaryBytes",
         .text = std::string("\x7f\x01\0\x9c\x02x\n1\n", 9),
         .error = TError::NotText},
        {.name = "EmptyFile", .text = "", .error = TError::Empty},
        // Without a header, as the CSV export writes: the first line is data.
        {.name = "NoHeaderCommas",
         .text = "1,2,3\n4,5.5,6\n",
         .channels = {"", "", ""},
         .values = {1, 2, 3, 4, 5.5f, 6}},
        {.name = "NoHeaderOneColumnOfDecimalCommas",
         .text = "0\r\n5,25099992752075\r\n-1,5E-5\r\n",
         .channels = {""},
         .values = {0, 5.25099992752075f, -1.5e-5f}},
        {.name = "NoHeaderSemicolonsAndDecimalCommas",
         .text = "1,5;2\r\n3;-4,25\r\n",
         .channels = {"", ""},
         .values = {1.5f, 2, 3, -4.25f}},
        {.name = "NoHeaderTabs", .text = "1.5\t2\r\n", .channels = {"", ""}, .values = {1.5f, 2}},
        {.name = "NoHeaderSpaces",
         .text = "1,5 2\r\n0 0\r\n",
         .channels = {"", ""},
         .values = {1.5f, 2, 0, 0}},
        {.name = "NoHeaderOneCommaIsASeparatorWithTheDecimalPoint",
         .text = "1,5\n2,5\n",
         .channels = {"", ""},
         .values = {1, 5, 2, 5}},
        {.name = "NoHeaderWholeNumberShowsTheCommaIsADecimalPoint",
         .text = "1,5\n3\n2,5\n",
         .channels = {""},
         .values = {1.5f, 3, 2.5f}},
        {.name = "BlankFirstLine", .text = "\n1\n", .error = TError::NoHeader},
        {.name = "RecorderHeaderWithoutChannels",
         .text = "time,seconds\n",
         .error = TError::NoChannels},
};

class RecordingParserTable : public ::testing::TestWithParam<ParseCase>
{ };

// A failing row checks only the error code. Layout, values and bad lines are compared only for
// texts that parse.
TEST_P(RecordingParserTable, ReadsSamplesAndReportsBadLines)
{
    const ParseCase &c = GetParam();
    const Parsed parsed = Parse({c.text});

    EXPECT_EQ(parsed.problems.Error, c.error);
    if (c.error != TError::None)
        return;
    EXPECT_EQ(parsed.samples.begins, 1);
    EXPECT_EQ(parsed.samples.layout.ChannelNames, c.channels);
    EXPECT_EQ(parsed.samples.layout.X, c.x);
    EXPECT_EQ(parsed.samples.values, c.values);
    EXPECT_EQ(parsed.samples.x, c.xs);
    EXPECT_EQ(parsed.problems.FirstBadLines, c.bad);
    // For example, the TextInANumberColumn row keeps badCount at -1, so three listed bad lines
    // mean a count of 3.
    EXPECT_EQ(parsed.problems.BadLineCount,
              c.badCount >= 0 ? c.badCount : std::int64_t(c.bad.size()));
}

// The case name becomes the test name, so each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Texts, RecordingParserTable, ::testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every cut point from 0 to the full size is tried, including an empty first or second piece. Only
// values, xs, kept bad lines and the error are compared with the whole parse, not the layout or
// the bad-line count.
TEST(RecordingParser, AnyTextSplitAnywhereReadsAsAWhole)
{
    for (const ParseCase &c : kParseCases) {
        const Parsed whole = Parse({c.text});
        for (size_t at = 0; at <= c.text.size(); ++at) {
            const std::string_view text(c.text);
            const Parsed split = Parse({text.substr(0, at), text.substr(at)});
            ASSERT_EQ(split.samples.values, whole.samples.values) << c.name << " at " << at;
            ASSERT_EQ(split.samples.x, whole.samples.x) << c.name << " at " << at;
            ASSERT_EQ(split.problems.FirstBadLines, whole.problems.FirstBadLines)
                    << c.name << " at " << at;
            ASSERT_EQ(split.problems.Error, whole.problems.Error) << c.name << " at " << at;
        }
    }
}

TEST(RecordingParser, OverlongLineIsSkippedWhereverItIsSplit)
{
    const std::string lineTooLong(RecordingParser::MaxLineLength + 10, '7');
    const std::string text = "a\n1\n" + lineTooLong + "\n2\n";
    for (size_t at : {size_t(0), size_t(5), size_t(100), text.size() - 3}) {
        const Parsed parsed
                = Parse({std::string_view(text).substr(0, at), std::string_view(text).substr(at)});
        EXPECT_EQ(parsed.samples.values, (std::vector<float> {1, 2})) << at;
        EXPECT_EQ(parsed.problems.FirstBadLines, (std::vector<BadLine> {{3, TReason::TooLong}}))
                << at;
    }
    // A header longer than MaxLineLength, fed as two pieces without a line feed, fails the whole
    // parse rather than becoming a bad line.
    const std::string header(RecordingParser::MaxLineLength + 1, 'h');
    EXPECT_EQ(Parse({header, header}).problems.Error, TError::HeaderTooLong);
}

// With a decimal comma given as the second argument, "1,5" is one number. Compare
// NoHeaderOneCommaIsASeparatorWithTheDecimalPoint, where the same text without it gives two values
// per line.
TEST(RecordingParser, UsersDecimalCommaReadsOneCommaAsOneNumber)
{
    Collected samples;
    RecordingParser parser(samples, ',');
    parser.Feed("1,5\n2,5\n");
    parser.Finish();
    EXPECT_EQ(samples.values, (std::vector<float> {1.5f, 2.5f}));
}

// Two full batches plus 17 samples force at least one hand-over boundary and a short final batch.
// Checking the interleaved value against i and -i shows that the order survives across them.
TEST(RecordingParser, HandsSamplesOverInBatchesInOrder)
{
    std::string text = "a,b\n";
    const int samples = int(RecordingParser::BatchSamples) * 2 + 17;
    for (int i = 0; i < samples; ++i)
        text += std::to_string(i) + "," + std::to_string(-i) + "\n";
    const Parsed parsed = Parse({text});
    ASSERT_EQ(parsed.samples.values.size(), size_t(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        ASSERT_EQ(parsed.samples.values[size_t(i) * 2], float(i));
        ASSERT_EQ(parsed.samples.values[size_t(i) * 2 + 1], float(-i));
    }
}

// Returns the path even when the open fails; the EXPECT records the failure, and the read that
// follows then meets a missing or empty file.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

// The cancel flag is never set, so the read runs to its own end.
RecordingLoad ReadFile(const QString &path, LoadedRecording &into)
{
    const std::atomic<bool> cancel {false};
    return ReadRecordingFile(path, into, cancel);
}

TEST(RecordingFile, WhatIsNoRecordingFailsWithAMessageNamingIt)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.csv");
    // A named pipe with no writer; opening it for reading in the usual blocking way would wait,
    // and the case expects a failure instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString cases[] = {
            dir.path(), // a folder
            WriteFile(dir, "empty.csv", ""),
            WriteFile(dir, "header.csv", "a,b\n"),
            dir.filePath("missing.csv"),
            fifo, // refused at once, not waited on for a writer
    };
    // Each path must fail with a non-empty message and leave the recording without samples,
    // whatever the reason.
    for (const QString &path : cases) {
        LoadedRecording recording;
        const RecordingLoad load = ReadFile(path, recording);
        EXPECT_EQ(load.Outcome, RecordingLoad::TOutcome::Failed) << path.toStdString();
        EXPECT_FALSE(load.Error.isEmpty()) << path.toStdString();
        EXPECT_EQ(recording.Samples(), 0);
    }
}

TEST(RecordingFile, LargeGarbageIsRefusedWithoutHoldingIt)
{
    QTemporaryDir dir;
    // 16 MiB of bytes from a fixed-seed linear congruential step, taking the top byte of each
    // state, so every run reads the same noise.
    std::string random(size_t(16) << 20, '\0');
    std::uint32_t state = 12345;
    for (char &c : random) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    const QString noise = WriteFile(dir, "noise.csv", random);
    // A header, then one line of 1 GiB (a hole in the file, read as NUL bytes).
    const QString longLine = WriteFile(dir, "line.csv", "a,b\n");
    // Extends the four header bytes "a,b\n" by 1 GiB of zero bytes, which is the line length the
    // comment above names.
    ASSERT_EQ(::truncate(QFile::encodeName(longLine).constData(), (qint64(1) << 30) + 4), 0);

    // `readWhole` states whether the last progress report reached the file size. The noise is
    // refused as not text before the end, while the huge line is read to the end and yields no
    // numbers.
    struct Case
    {
        QString path;
        RecordingProblems::TError error;
        bool readWhole;
    };
    for (const Case &c :
         {Case {noise, TError::NotText, false}, Case {longLine, TError::NoNumbers, true}}) {
        LoadedRecording recording;
        qint64 read = 0;
        const std::atomic<bool> cancel {false};
        const RecordingLoad load = ReadRecordingFile(c.path, recording, cancel,
                                                     [&](qint64 done, qint64) { read = done; });
        EXPECT_EQ(load.Outcome, RecordingLoad::TOutcome::Failed);
        EXPECT_EQ(load.Problems.Error, c.error) << c.path.toStdString();
        // `read` is the last `done` the callback saw, which is 0 if it was never called.
        EXPECT_EQ(read == QFileInfo(c.path).size(), c.readWhole) << read;
        EXPECT_EQ(recording.Store().Held(), 0);
    }
}

TEST(RecordingFile, RecorderFileReadsBackToTheSameValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.csv");
    // The names carry a space, a semicolon, a comma and quotes, so the header must quote them and
    // read them back unchanged.
    const QStringList names {"U1", "I 2", "T;3", "p,4", "5", "six", "\"7\"", "acht"};
    constexpr int Channels = 8;
    constexpr int Samples = 70000; // more than one chunk of the loaded columns
    // Each value is an integer between -50000 and 50002, scaled by a power of two from 2^-20 to
    // 2^19. The exact comparison below needs every binary32 value to survive the text round trip
    // bit for bit.
    std::vector<float> values;
    for (int i = 0; i < Samples * Channels; ++i)
        values.push_back(
                std::ldexp(float((std::int64_t(i) * 7919) % 100003) - 50000.0f, (i % 40) - 20));
    {
        // The recorder's clock is frozen at `start`; each block instead carries its own stamp, 250
        // ms after the previous one.
        const auto start = RecordingFormat::Clock::now();
        SampleRecorder recorder;
        recorder.SetClock([start] { return start; });
        recorder.Start(path, names);
        // 70000 / 1000 = 70 blocks of 1000 samples times 8 channels each.
        for (int block = 0; block < Samples / 1000; ++block) {
            const auto begin = values.begin() + block * 1000 * Channels;
            ASSERT_TRUE(recorder.Append({start + std::chrono::milliseconds(block * 250),
                                         std::vector<float>(begin, begin + 1000 * Channels)}));
        }
        recorder.Stop();
    }

    LoadedRecording recording;
    const RecordingLoad load = ReadFile(path, recording);

    ASSERT_EQ(load.Outcome, RecordingLoad::TOutcome::Loaded) << load.Error.toStdString();
    EXPECT_EQ(load.Problems.BadLineCount, 0);
    EXPECT_TRUE(recording.Layout().WrittenByRecorder);
    EXPECT_EQ(recording.Layout().ChannelNames, names);
    ASSERT_EQ(recording.Samples(), Samples);
    // Sample 4096 lies in the fifth block (4000 to 4999), stamped start + 4 × 250 ms = 1000 ms,
    // which is the difference checked below.
    const SampleStore &store = recording.Store();
    ASSERT_EQ(store.Held(), Samples);
    for (int i = 0; i < Samples; ++i) {
        for (int c = 1; c <= Channels; ++c)
            ASSERT_EQ(store.Value(i, c), values[size_t(i * Channels + c - 1)])
                    << "sample " << i << " channel " << c;
    }
    // Each batch of samples keeps the time of its first one.
    EXPECT_EQ(store.ReadTime(4096) - store.ReadTime(0), std::chrono::milliseconds(1000));
    // The store takes the samples' binary32 size and little more, in whole chunks.
    const double bytes = double(Samples) * Channels * sizeof(float);
    // 70000 × 8 × 4 = 2,240,000 bytes of values. The limit allows a quarter more plus one chunk of
    // eight channels at four bytes each.
    EXPECT_LE(double(store.Bytes()), 1.25 * bytes + SampleStore::ChunkSamples * Channels * 4.0);
}

// A file of `samples` lines of two channels.
std::string TwoChannelText(int samples)
{
    // Values like "i.25" and "-i.5" are exact in binary32 up to the sizes used here, so the later
    // tests compare them with ==.
    std::string text = "a,b\n";
    for (int i = 0; i < samples; ++i)
        text += std::to_string(i) + ".25,-" + std::to_string(i) + ".5\n";
    return text;
}

// The first progress report sets the flag. Exactly one report is expected, which must come before
// the end; some samples are kept and the load stops short of all 1,500,000.
TEST(RecordingFile, CancelStopsAfterThePieceBeingRead)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "big.csv", TwoChannelText(1500000)); // about 25 MB
    std::atomic<bool> cancel {false};
    LoadedRecording recording;
    int progressCalls = 0;
    const RecordingLoad load
            = ReadRecordingFile(path, recording, cancel, [&](qint64 read, qint64 total) {
                  ++progressCalls;
                  EXPECT_LT(read, total);
                  cancel = true;
              });
    EXPECT_EQ(load.Outcome, RecordingLoad::TOutcome::Cancelled);
    EXPECT_EQ(progressCalls, 1);
    EXPECT_GT(recording.Samples(), 0);
    EXPECT_LT(recording.Samples(), 1500000);
}

TEST(RecordingFile, StoreTakesWhatFitsAndEverySampleIsCounted)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "run.csv", TwoChannelText(10000));
    // The store is capped at 2500 samples while Samples still counts all 10000. The last held
    // value, index 2499 of channel 1, is 2499.25.
    LoadedRecording recording(2500);
    const RecordingLoad load = ReadFile(path, recording);
    EXPECT_EQ(load.Outcome, RecordingLoad::TOutcome::Loaded);
    EXPECT_EQ(recording.Samples(), 10000);
    ASSERT_EQ(recording.Store().Held(), 2500);
    EXPECT_EQ(recording.Store().Value(2499, 1), 2499.25f);
}

TEST(RecordingLoader, ReportsProgressAndHandsTheSamplesBackOnItsThread)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "run.csv", TwoChannelText(1000000));
    RecordingLoader loader;
    std::vector<qint64> progress;
    std::optional<RecordingLoad> finished;
    std::unique_ptr<RecordingConsumer> samples;
    // Progress and the finish arrive through callbacks. The test runs the event loop until
    // OnFinished has stored the load, allowing up to 30 seconds for a file of a million lines.
    loader.OnProgress = [&](qint64 read, qint64) { progress.push_back(read); };
    loader.OnFinished = [&](const RecordingLoad &load, std::unique_ptr<RecordingConsumer> c) {
        finished = load;
        // OnFinished hands the consumer given to Open back to the caller; it is cast back to a
        // LoadedRecording below.
        samples = std::move(c);
    };

    loader.Open(path, std::make_unique<LoadedRecording>());
    EXPECT_TRUE(loader.Loading());
    ASSERT_TRUE(ProcessEventsUntil([&] { return finished.has_value(); }, 30000));

    EXPECT_FALSE(loader.Loading());
    EXPECT_EQ(finished->Outcome, RecordingLoad::TOutcome::Loaded);
    // Reports must never go backwards, and the last one must equal the file size, so a finished
    // load reports its whole file.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), QFileInfo(path).size());
    const auto &recording = dynamic_cast<const LoadedRecording &>(*samples);
    ASSERT_EQ(recording.Samples(), 1000000);
    EXPECT_EQ(recording.Store().Value(999999, 2), -999999.5f);
}

TEST(RecordingLoader, CancelledMidLoadReportsCancelledAndANewOpenWins)
{
    QTemporaryDir dir;
    const QString big = WriteFile(dir, "big.csv", TwoChannelText(3000000)); // about 50 MB
    const QString small = WriteFile(dir, "small.csv", "a\n1\n2\n");
    RecordingLoader loader;
    std::vector<RecordingLoad> finished;
    loader.OnFinished = [&](const RecordingLoad &load, std::unique_ptr<RecordingConsumer>) {
        finished.push_back(load);
    };
    // Cancelling from inside the first progress report ends the load early; its reported Samples
    // must stay under 3,000,000.
    loader.OnProgress = [&](qint64, qint64) { loader.Cancel(); };

    loader.Open(big, std::make_unique<LoadedRecording>());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !finished.empty(); }, 30000));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Outcome, RecordingLoad::TOutcome::Cancelled);
    EXPECT_LT(finished[0].Samples, 3000000);

    // A second open while the first still runs: only the second one is reported.
    loader.OnProgress = nullptr;
    // The big open is replaced at once by the small one. Only the small load may be reported, with
    // its two samples.
    loader.Open(big, std::make_unique<LoadedRecording>());
    loader.Open(small, std::make_unique<LoadedRecording>());
    ASSERT_TRUE(ProcessEventsUntil([&] { return finished.size() == 2; }, 30000));
    EXPECT_EQ(finished[1].FileName, small);
    EXPECT_EQ(finished[1].Samples, 2);
    // A predicate that is never true just runs events for 50 ms, giving a late report of the
    // replaced load the chance to appear.
    ProcessEventsUntil([] { return false; }, 50);
    EXPECT_EQ(finished.size(), 2u);
}

TEST(RecordingFile, BadLinesTextNamesTheFirstLinesAndTheCount)
{
    const Parsed parsed = Parse({"a\nx\n1;2\n3\n\"\n"});
    const QString text = BadLinesText(parsed.problems);
    EXPECT_TRUE(text.startsWith("3 line(s)") || text.startsWith("3 lines")) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 5")) << text.toStdString();
    // A file without bad lines gives an empty text.
    EXPECT_TRUE(BadLinesText(Parse({"a\n1\n"}).problems).isEmpty());
}

} // namespace
