// The signal views on the samples of a run: a spectrum of the last N samples read from the
// sample store with its window, and the trigger's search through newly arrived samples.
#include "app/run/sample_store.h"
#include "app/views/series_window.h"
#include "app/views/signal_plots.h"
#include "app/views/spectrum.h"
#include "app/views/trigger.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// A noisy sine with a square wave on top, between 0 and 10, appended in blocks of 4096 samples.
void Fill(SampleStore &store, std::int64_t samples)
{
    store.Reset(1);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    std::vector<float> block(4096);
    const auto now = RecordingFormat::Clock::now();
    for (std::int64_t first = 0; first < samples; first += 4096) {
        for (std::size_t k = 0; k < block.size(); ++k) {
            const double n = double(first) + double(k);
            block[k] = float(5.0 + 3.0 * std::sin(2.0 * std::numbers::pi * n / 97.3)
                             + (std::fmod(n, 500.0) < 250.0 ? 1.0 : -1.0))
                    + noise(random);
        }
        store.Append({.ReadTime = now, .Channels = 1, .Values = block});
    }
}

// Reading the last N samples, the window, the transform and the levels in dB.
void BM_Spectrum(benchmark::State &state)
{
    const auto n = std::int64_t(state.range(0));
    SampleStore store;
    Fill(store, n + 10000);
    SpectrumAnalyzer analyzer;
    std::vector<float> samples;
    Spectrum spectrum;
    for (auto _ : state) {
        ReadLastSamples(store, 0, n, samples);
        analyzer.Compute(samples.data(), samples.size(), WindowFunction::Hann, 1000.0, spectrum);
        for (float &a : spectrum.Amplitudes)
            a = float(ToDecibels(a));
        benchmark::DoNotOptimize(spectrum.Amplitudes.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Spectrum)->Arg(65536)->Arg(1048576)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trigger's search over samples as they arrive, in pieces of 65,536 (a block between two
// paints at 2M samples/s and 30 ms), with an edge every 500 samples.
void BM_TriggerSearch(benchmark::State &state)
{
    constexpr std::int64_t total = 1 << 22;
    SampleStore store;
    Fill(store, total);
    std::int64_t searched = 0;
    for (auto _ : state) {
        TriggerSearch search({.Level = 5.0f, .Hysteresis = 0.5f, .Width = 2000});
        for (std::int64_t end = 65536; end <= total; end += 65536) {
            // The store grows between the scans: a view of its first `end` samples.
            struct Prefix : TSeriesSource
            {
                const SampleStore &Store;
                std::int64_t End;
                Prefix(const SampleStore &s, std::int64_t e)
                    : Store(s)
                    , End(e)
                { }
                int SeriesCount() const override { return 1; }
                TSeries Series(int) const override { return {}; }
                std::int64_t FirstSample() const override { return 0; }
                std::int64_t EndSample() const override { return End; }
                void ReadValues(int i, std::int64_t f, std::int64_t c, float *o) const override
                {
                    Store.ReadValues(i, f, c, o);
                }
                void Extremes(int, std::int64_t, std::int64_t, float &, float &) const override { }
                std::int64_t NextBreak(std::int64_t, std::int64_t to) const override { return to; }
                std::uint64_t Changes() const override { return 0; }
            } prefix(store, end);
            benchmark::DoNotOptimize(search.Scan(prefix));
        }
        searched += total;
    }
    state.SetItemsProcessed(searched);
}
BENCHMARK(BM_TriggerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The XY view's points of a million samples into a 600 x 450 picture.
void BM_XYDraw(benchmark::State &state)
{
    constexpr std::size_t n = 1 << 20;
    std::vector<float> xs(n), ys(n);
    for (std::size_t k = 0; k < n; ++k) {
        xs[k] = float(std::sin(0.001 * double(k)));
        ys[k] = float(std::cos(0.0013 * double(k)));
    }
    QImage image(600, 450, QImage::Format_RGB32);
    const PlotFrame frame(PlotAreaOf(600, 450), {-1.1, 1.1}, {-1.1, 1.1});
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawXY(image, frame, xs.data(), ys.data(), n, 0xFF0000FF);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(n));
}
BENCHMARK(BM_XYDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
