// End-to-end runs of the main window at rates far above a real link: a writer thread in this
// process (so it shares the cores) plays the device on a pseudo-terminal at the asked rate while
// the user-interface thread runs the window as the program does. A run that stopped with
// "Buffer Overflow", lost samples or fell behind the asked rate (below 90 % of it) is reported as
// an error; in trend mode so is a paint gap over 60 ms or input that waited over 50 ms.
// A run to the sample limit is timed until the window took the sample beyond the limit and
// ended the run (Start is enabled again); stop_ms is what it needs from there until its message
// shows, which it does once every item is drawn.
#include "chart/rchart.h"
#include "pty_window_rig.h"

#include <QString>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace {

using bench::LineStyle;
using bench::UiProbe;
using bench::WindowRig;

// The process's resident memory now and at its peak, in MB (VmRSS and VmHWM).
std::pair<double, double> ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    double now = 0;
    double peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            now = std::stod(line.substr(6)) / 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stod(line.substr(6)) / 1024;
    }
    return {now, peak};
}

// Google Benchmark 1.7 crashes summing up repetitions when the first one failed and a later one
// did not: once a repetition of a benchmark failed, its later ones fail too.
class Repetitions
{
public:
    // False, failing this repetition, when an earlier one failed.
    bool Go(benchmark::State &state)
    {
        if (m_failed)
            state.SkipWithError("an earlier repetition failed");
        return !m_failed;
    }
    void Fail(benchmark::State &state, const std::string &why)
    {
        m_failed = true;
        state.SkipWithError(why.c_str());
    }

private:
    bool m_failed = false;
};

// Sets the run's time and counters; returns the samples taken.
double Report(benchmark::State &state, WindowRig &rig, const UiProbe &probe, double seconds)
{
    const double samples = double(rig.form.State().SampleCount);
    state.SetIterationTime(seconds);
    state.counters["lines_per_s"] = samples / seconds;
    state.counters["held"] = double(rig.form.Run().Store().Held());
    state.counters["writer_gap_ms"] = rig.device.LongestWriterGapMs();
    state.counters["writer_burst"] = double(rig.device.LargestBurst());
    state.counters["overflow"] = rig.Overflowed();
    probe.Report(state);
    return samples;
}

// An errored run prints no counters: its message carries the figures that explain it.
std::string Figures(double seconds, double samples, bool overflow, const UiProbe &probe)
{
    return "after " + std::to_string(seconds) + " s and " + std::to_string(long(samples))
            + " samples, longest UI stall " + std::to_string(long(probe.LongestStallMs())) + " ms"
            + ", input wait " + std::to_string(long(probe.LongestInputWaitMs())) + " ms"
            + (overflow ? ": \"Buffer Overflow\"" : "");
}

// A run that took every line but well below the asked rate (the writer held back by a full
// pseudo-terminal) did not show the headroom it was asked for.
bool FellBehind(benchmark::State &state, Repetitions &repetitions, double samples, double seconds,
                long linesPerSecond)
{
    const double rate = samples / seconds;
    if (rate >= 0.9 * double(linesPerSecond))
        return false;
    repetitions.Fail(state,
                     "fell behind: " + std::to_string(long(rate)) + " lines/s of "
                             + std::to_string(linesPerSecond) + " asked");
    return true;
}

// One run in normal mode at linesPerSecond until the window stops at its sample limit.
void RunToLimit(benchmark::State &state, Repetitions &repetitions, int channels,
                LineStyle style = LineStyle::Semicolon)
{
    const long linesPerSecond = state.range(0);
    for (auto _ : state) {
        if (!repetitions.Go(state))
            break;
        WindowRig rig(channels, style);
        Ui::TForm1 &ui = rig.form.Form();
        const long limit = WindowRig::kMaxSamples;
        UiProbe probe(rig.form);
        RunGuarded([&] { ui.StartButton->click(); });
        rig.device.Start(limit + 10000, linesPerSecond);
        const auto start = std::chrono::steady_clock::now();
        probe.Start([&] {
            return rig.messageShown != std::chrono::steady_clock::time_point {} || rig.Overflowed();
        });
        const double idleSeconds = probe.Wait(20000);
        rig.device.Join();

        const bool overflow = rig.Overflowed();
        if (overflow || rig.form.State().LimitCount <= limit) {
            const double samples = double(rig.form.State().SampleCount);
            repetitions.Fail(state,
                             "stopped before the limit "
                                     + Figures(idleSeconds, samples, overflow, probe));
            break;
        }
        const double seconds = std::chrono::duration<double>(rig.runEnd.enabledAt - start).count();
        const double samples = Report(state, rig, probe, seconds);
        state.counters["stop_ms"]
                = std::chrono::duration<double, std::milli>(rig.messageShown - rig.runEnd.enabledAt)
                          .count();
        if (!bench::SamplesInOrder(rig.form.Run().Store(), channels)) {
            repetitions.Fail(state, "samples lost or out of order");
            break;
        }
        if (FellBehind(state, repetitions, samples, seconds, linesPerSecond))
            break;
    }
}

// Normal mode for `seconds` at the asked rate with room for every sample: the store keeps all of
// them, in order, and the process's resident memory is reported (rss_mb at the end, peak_rss_mb).
void RunNormalSustained(benchmark::State &state, Repetitions &repetitions, long seconds)
{
    const long linesPerSecond = state.range(0);
    const long lines = linesPerSecond * seconds;
    for (auto _ : state) {
        if (!repetitions.Go(state))
            break;
        WindowRig rig(1, LineStyle::Semicolon, lines + 1000);
        Ui::TForm1 &ui = rig.form.Form();
        UiProbe probe(rig.form);
        RunGuarded([&] { ui.StartButton->click(); });
        rig.device.Start(lines, linesPerSecond);
        probe.Start([&] {
            return rig.form.State().SampleCount >= lines - 1 || ui.StartButton->isEnabled();
        });
        const double elapsed = probe.Wait(int(seconds * 1000 * 3));
        rig.device.Join();

        const bool overflow = rig.Overflowed();
        const double samples = Report(state, rig, probe, elapsed);
        const auto [rss, peak] = ResidentMegabytes();
        state.counters["rss_mb"] = rss;
        state.counters["peak_rss_mb"] = peak;
        const bool ended = ui.StartButton->isEnabled();
        const bool inOrder = bench::SamplesInOrder(rig.form.Run().Store(), 1)
                && rig.form.Run().Store().Held() == lines - 1;
        RunGuarded([&] { ui.StopButton->click(); });
        if (overflow || ended || samples < double(lines - 1)) {
            repetitions.Fail(
                    state,
                    "stopped " + Figures(elapsed, samples, overflow, probe) + ", writer gap "
                            + std::to_string(long(rig.device.LongestWriterGapMs())) + " ms, burst "
                            + std::to_string(rig.device.LargestBurst()) + " lines");
            break;
        }
        if (!inOrder) {
            repetitions.Fail(state, "samples lost or out of order");
            break;
        }
        if (FellBehind(state, repetitions, samples, elapsed, linesPerSecond))
            break;
    }
}

// Trend mode for ten seconds: the list stays bounded, the update timer keeps painting and the
// window keeps answering while every line arrives.
void RunTrendSustained(benchmark::State &state, Repetitions &repetitions, int channels,
                       LineStyle style = LineStyle::Semicolon)
{
    const long linesPerSecond = state.range(0);
    constexpr long kSeconds = 10;
    for (auto _ : state) {
        if (!repetitions.Go(state))
            break;
        WindowRig rig(channels, style);
        Ui::TForm1 &ui = rig.form.Form();
        ui.TrendCheckBox->setChecked(true);
        UiProbe probe(rig.form);
        if (style == LineStyle::BinaryFrames)
            RunGuarded([&] { rig.StartBinaryRun(); });
        else
            RunGuarded([&] { ui.StartButton->click(); });
        const long lines = linesPerSecond * kSeconds;
        rig.device.Start(lines, linesPerSecond);
        probe.Start([&] {
            return rig.form.State().SampleCount >= lines - 1 || ui.StartButton->isEnabled();
        });
        const double seconds = probe.Wait(int(kSeconds * 1000 * 3));
        rig.device.Join();

        const bool overflow = rig.Overflowed();
        const double samples = Report(state, rig, probe, seconds);
        RunGuarded([&] { ui.StopButton->click(); });
        if (overflow || samples < double(lines - 1)) {
            repetitions.Fail(state, "stopped " + Figures(seconds, samples, overflow, probe));
            break;
        }
        if (FellBehind(state, repetitions, samples, seconds, linesPerSecond))
            break;
        if (probe.LongestPaintGapMs() > 60 || probe.LongestInputWaitMs() > 50) {
            repetitions.Fail(state, "paints more than 60 ms apart or input waited more than 50 ms");
            break;
        }
    }
}

} // namespace

// One channel up to the 100,000-sample limit.
static void BM_PtyWindowUnpacedOneChannelToLimit(benchmark::State &state)
{
    static Repetitions repetitions;
    RunToLimit(state, repetitions, 1);
}
BENCHMARK(BM_PtyWindowUnpacedOneChannelToLimit)
        ->Arg(4000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Two channels up to the 50,000-pair limit; the argument counts pairs (lines) per second.
static void BM_PtyWindowUnpacedTwoChannelsToLimit(benchmark::State &state)
{
    static Repetitions repetitions;
    RunToLimit(state, repetitions, 2);
}
BENCHMARK(BM_PtyWindowUnpacedTwoChannelsToLimit)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

static void BM_PtyWindowUnpacedTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 1);
}
BENCHMARK(BM_PtyWindowUnpacedTrendSustained)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Binary frames of one int16 channel with CRC-16 (6 bytes each) in trend mode; the argument
// counts frames per second.
static void BM_PtyWindowUnpacedBinaryTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 1, LineStyle::BinaryFrames);
}
BENCHMARK(BM_PtyWindowUnpacedBinaryTrendSustained)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Four int16 channels with CRC-16 (12 bytes a frame), as DEMO BIN sends them.
static void BM_PtyWindowUnpacedFourChannelBinaryTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 4, LineStyle::BinaryFrames);
}
BENCHMARK(BM_PtyWindowUnpacedFourChannelBinaryTrendSustained)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Two channels in trend mode: every sample adds and removes an item per channel and moves both
// layers' ranges. The argument counts pairs (lines) per second.
static void BM_PtyWindowUnpacedTwoChannelTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 2);
}
BENCHMARK(BM_PtyWindowUnpacedTwoChannelTrendSustained)
        ->Arg(1000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Eight channels up to the 12,500-sample limit; the argument counts lines (eight values each)
// per second.
static void BM_PtyWindowUnpacedEightChannelsToLimit(benchmark::State &state)
{
    static Repetitions repetitions;
    RunToLimit(state, repetitions, 8);
}
BENCHMARK(BM_PtyWindowUnpacedEightChannelsToLimit)
        ->Arg(600000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Eight channels in trend mode: eight items added and removed and eight ranges moved per line.
static void BM_PtyWindowUnpacedEightChannelTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 8);
}
BENCHMARK(BM_PtyWindowUnpacedEightChannelTrendSustained)
        ->Arg(500000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Two channels as above, the values split by commas: the separator costs nothing.
static void BM_PtyWindowUnpacedTwoChannelsCommaToLimit(benchmark::State &state)
{
    static Repetitions repetitions;
    RunToLimit(state, repetitions, 2, LineStyle::Comma);
}
BENCHMARK(BM_PtyWindowUnpacedTwoChannelsCommaToLimit)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Four channels in trend mode, split by ';' and as labelled lines ("c1:000.5,c2:999.5,..."): the
// names cost what they cost on top of the same drawing.
static void BM_PtyWindowUnpacedFourChannelTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 4);
}
BENCHMARK(BM_PtyWindowUnpacedFourChannelTrendSustained)
        ->Arg(1000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

static void BM_PtyWindowUnpacedFourLabelledTrendSustained(benchmark::State &state)
{
    static Repetitions repetitions;
    RunTrendSustained(state, repetitions, 4, LineStyle::Labelled);
}
BENCHMARK(BM_PtyWindowUnpacedFourLabelledTrendSustained)
        ->Arg(1000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// Four labelled channels up to the 25,000-sample limit, every sample checked.
static void BM_PtyWindowUnpacedFourLabelledToLimit(benchmark::State &state)
{
    static Repetitions repetitions;
    RunToLimit(state, repetitions, 4, LineStyle::Labelled);
}
BENCHMARK(BM_PtyWindowUnpacedFourLabelledToLimit)
        ->Arg(1000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

// One channel in normal mode with a history long enough for all of it: 2M lines/s for 60 s
// (120,000,000 samples), then 10 s at the rates of a fast link.
static void BM_PtyWindowNormalMinuteKeepsAll(benchmark::State &state)
{
    static Repetitions repetitions;
    RunNormalSustained(state, repetitions, 60);
}
BENCHMARK(BM_PtyWindowNormalMinuteKeepsAll)
        ->Arg(2000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);

static void BM_PtyWindowNormalTenSecondsKeepsAll(benchmark::State &state)
{
    static std::map<long, Repetitions> repetitions; // per rate
    RunNormalSustained(state, repetitions[long(state.range(0))], 10);
}
BENCHMARK(BM_PtyWindowNormalTenSecondsKeepsAll)
        ->Arg(4000000)
        ->Arg(6000000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
