#include "app/run/recording_format.h"
#include "app/run/recording_loader.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int Channels = 8;

// Recorder lines of eight channels: a time of day, the seconds and values with all the digits
// single precision needs, as a measuring device gives them.
std::string RecorderText(size_t bytes)
{
    QStringList names;
    for (int c = 1; c <= Channels; ++c)
        names << QStringLiteral("U%1").arg(c);
    std::string text = RecordingFormat::HeaderLine(names);
    text.reserve(bytes + 512);
    const auto start = RecordingFormat::Clock::now();
    char line[512];
    float values[Channels];
    for (size_t i = 0; text.size() < bytes; ++i) {
        const auto time = start + std::chrono::microseconds(i * 1000);
        const std::string prefix = RecordingFormat::LinePrefix(time, start);
        for (int c = 0; c < Channels; ++c)
            values[c] = float(std::sin(double(i) * 0.001 * (c + 1)) * 1000.0 + c * 0.37);
        const char *end = RecordingFormat::SampleLine(line, prefix, values, Channels);
        text.append(line, size_t(end - line));
    }
    return text;
}

double PeakRssBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;
}

double CurrentRssBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

} // namespace

// The parser alone over text in memory, into the loaded columns. Argument: MiB of text.
static void BM_RecordingParse(benchmark::State &state)
{
    const std::string text = RecorderText(size_t(state.range(0)) << 20);
    std::int64_t samples = 0;
    for (auto _ : state) {
        LoadedRecording recording;
        RecordingParser parser(recording);
        for (size_t at = 0; at < text.size(); at += size_t(4) << 20)
            parser.Feed(std::string_view(text).substr(at, size_t(4) << 20));
        parser.Finish();
        samples = recording.Samples();
        benchmark::DoNotOptimize(samples);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_RecordingParse)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a recording file of eight channels as the window does (read in pieces, parsed, kept
// in columns), from the page cache. Argument: MiB of file. Counters: the memory the load took
// at its peak and what the columns hold, each over the samples' binary32 size.
static void BM_RecordingOpenFile(benchmark::State &state)
{
    const QString path = QDir::temp().filePath("vantor_recording_reader_bench.csv");
    {
        const size_t total = size_t(state.range(0)) << 20;
        std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
        for (size_t written = 0; written < total;) {
            const std::string piece
                    = RecorderText(std::min<size_t>(size_t(64) << 20, total - written));
            // Every piece after the first without its header.
            const size_t skip = written == 0 ? 0 : piece.find('\n') + 1;
            std::fwrite(piece.data() + skip, 1, piece.size() - skip, file);
            written += piece.size() - skip;
        }
        std::fclose(file);
    }
    const qint64 size = QFile(path).size();
    // The peak is what the process ever held; what it holds now is the base the load adds to.
    // Generating the file must not have peaked above what the load reaches.
    const double rssBefore = CurrentRssBytes();
    std::int64_t samples = 0;
    double columns = 0;
    for (auto _ : state) {
        LoadedRecording recording;
        const std::atomic<bool> cancel {false};
        const RecordingLoad load = ReadRecordingFile(path, recording, cancel);
        if (load.Outcome != RecordingLoad::TOutcome::Loaded || load.Problems.BadLineCount != 0)
            state.SkipWithError("the file did not load cleanly");
        samples = recording.Samples();
        columns = double(recording.Store().Bytes());
    }
    const double binary32 = double(samples) * Channels * sizeof(float);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["samples"] = double(samples);
    state.counters["peak_memory_ratio"] = (PeakRssBytes() - rssBefore) / binary32;
    state.counters["columns_ratio"] = columns / binary32;
    QFile::remove(path);
}
BENCHMARK(BM_RecordingOpenFile)
        ->Arg(1024)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
