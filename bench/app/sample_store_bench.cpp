// The fast display over long runs: the sample store taking blocks as the decoder hands them
// over, and full repaints, pans and zooms of the chart drawing the store per pixel column.
#include "app/run/sample_store.h"
#include "chart/chart_autoscale.h"
#include "chart/rchart.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

std::unique_ptr<TRChart> MakeSystemChart()
{
    auto chart = std::make_unique<TRChart>();
    chart->SetAutoRedraw(false);
    chart->resize(708, 384);
    chart->SetMarginLeft(80);
    chart->SetMarginRight(20);
    chart->SetMarginTop(30);
    chart->SetMarginBottom(45);
    chart->SetShadowWidth(1);
    chart->SetShadowStyle(TShadowStyle::ssBox);
    chart->SetWindColor(clWhite);
    chart->SetGridColor(clSilver);
    chart->SetGridStyle(GridStyleType::gsLines);
    chart->SetCaption("Vantor");
    chart->CrossHair1().SetColor(clFuchsia);
    chart->CrossHair1().SetMode(TCrossHMode::chVert);
    chart->SuppressPaint(false);
    return chart;
}

// A noisy sine between 0 and 10 per channel, appended in blocks of 4096 samples.
void Fill(SampleStore &store, int channels, std::int64_t samples)
{
    store.Reset(channels);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> noise(0.0f, 1.0f);
    constexpr std::int64_t kBlock = 4096;
    std::vector<float> block(std::size_t(kBlock * channels));
    const auto now = std::chrono::system_clock::now();
    for (std::int64_t n = 0; n < samples; n += kBlock) {
        const std::int64_t count = std::min(kBlock, samples - n);
        for (std::int64_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                block[std::size_t(i * channels + c)] = float(
                        5 + 4 * std::sin(double(n + i) * 1e-6 * (c + 1)) + noise(random) + c - 4);
        store.Append({now, channels,
                      std::span<const float>(block.data(), std::size_t(count * channels))});
    }
}

void ForceFullRepaint(TRChart &chart)
{
    chart.SetCaption(chart.Caption() == "Vantor" ? "Vantor 2" : "Vantor");
}

SampleStore &SharedStore(int channels, std::int64_t samples)
{
    static SampleStore store;
    static std::pair<int, std::int64_t> filled {0, 0};
    if (filled != std::pair {channels, samples}) {
        Fill(store, channels, samples);
        filled = {channels, samples};
    }
    return store;
}

// A full repaint (frame, grid, samples) of a view of state.range(1) samples of a run of
// state.range(0) samples of state.range(2) channels.
void BM_RepaintStoreView(benchmark::State &state)
{
    const std::int64_t samples = state.range(0);
    const std::int64_t view = state.range(1);
    const int channels = int(state.range(2));
    SampleStore &store = SharedStore(channels, samples);
    auto chart = MakeSystemChart();
    for (int layer = 1; layer <= channels; ++layer)
        chart->SetRange(layer, double(samples - view) / 2, 0, double(samples + view) / 2, 10);
    chart->SetSeriesSource(&store);
    for (auto _ : state) {
        ForceFullRepaint(*chart);
        chart->Paint();
    }
    chart->SetSeriesSource(nullptr);
    state.SetItemsProcessed(state.iterations() * view * channels);
}
BENCHMARK(BM_RepaintStoreView)
        ->Args({100'000'000, 100'000'000, 1})
        ->Args({100'000'000, 1'000'000, 1})
        ->Args({100'000'000, 10'000, 1})
        ->Args({100'000'000, 500, 1})
        ->Args({10'000'000, 10'000'000, 8})
        ->Args({10'000'000, 100'000, 8})
        ->Args({10'000'000, 500, 8})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// One mouse step: a pan by a tenth of the view or a zoom by 10 %, then the repaint it causes.
void BM_PanZoomStep(benchmark::State &state)
{
    const std::int64_t samples = state.range(0);
    const int channels = int(state.range(1));
    const bool zoom = state.range(2) != 0;
    SampleStore &store = SharedStore(channels, samples);
    auto chart = MakeSystemChart();
    double low = 0;
    double high = double(samples);
    chart->SetSeriesSource(&store);
    int step = 0;
    for (auto _ : state) {
        const double width = high - low;
        if (zoom) {
            const double factor = (step++ / 40) % 2 ? 1.1 : 1 / 1.1;
            const double middle = (low + high) / 2;
            low = middle - width * factor / 2;
            high = middle + width * factor / 2;
        } else {
            const double shift = (step++ / 10) % 2 ? width / 10 : -width / 10;
            low += shift;
            high += shift;
        }
        // As a mouse drag does it: every layer's range with painting held; letting go of the
        // hold paints once.
        chart->SuppressPaint(true);
        for (int layer = 1; layer <= channels; ++layer)
            chart->SetRange(layer, low, 0, high, 10);
        chart->SuppressPaint(false);
    }
    chart->SetSeriesSource(nullptr);
}
BENCHMARK(BM_PanZoomStep)
        ->Args({100'000'000, 1, 0})
        ->Args({100'000'000, 1, 1})
        ->Args({10'000'000, 8, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// One autoscale tick without its paint: the X range following the run (every sample, or with
// state.range(2) the newest window of that width) and Y fitted to the visible samples of
// state.range(1) channels of a run of state.range(0) samples.
void BM_AutoscaleTick(benchmark::State &state)
{
    const std::int64_t samples = state.range(0);
    const int channels = int(state.range(1));
    const std::int64_t window = state.range(2);
    SampleStore &store = SharedStore(channels, samples);
    auto chart = MakeSystemChart();
    chart->SetSeriesSource(&store);
    chart->SuppressPaint(true);
    ChartAutoscale autoscale(*chart, {{1, 3, 4, 5, 6, 7, 8}, {2}});
    autoscale.SetEnabled(true);
    if (window > 0) {
        chart->SetRange(1, 0, 0, double(window), 10);
        autoscale.UserChanged(true, false);
        autoscale.Resume();
    }
    auto now = ChartAutoscale::Clock::now();
    for (auto _ : state) {
        now += std::chrono::milliseconds(50);
        autoscale.Tick(now);
    }
    chart->SetSeriesSource(nullptr);
}
BENCHMARK(BM_AutoscaleTick)
        ->Args({100'000'000, 1, 0})
        ->Args({100'000'000, 1, 1'000'000})
        ->Args({10'000'000, 8, 0})
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

// Blocks of state.range(1) samples of state.range(0) channels into the store.
void BM_StoreAppend(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const std::int64_t blockSamples = state.range(1);
    std::vector<float> block(std::size_t(blockSamples * channels), 1.5f);
    SampleStore store;
    store.Reset(channels, 50'000'000, true);
    const auto now = std::chrono::system_clock::now();
    for (auto _ : state)
        store.Append({now, channels, block});
    state.SetItemsProcessed(state.iterations() * blockSamples);
}
BENCHMARK(BM_StoreAppend)->Args({1, 1000})->Args({8, 1000});

} // namespace
