// The spectrum's FFT library, chosen by this pair: the same real transform of a windowed sine
// with FFTW (single precision, a plan made once per size, as the spectrum view does) and with
// KissFFT, at the view's common and largest sizes.
#include <benchmark/benchmark.h>

#include <fftw3.h>
#include <kiss_fftr.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

std::vector<float> Signal(int n)
{
    std::vector<float> samples(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        samples[std::size_t(i)] = float(std::sin(2 * std::numbers::pi * 0.0123 * i));
    return samples;
}

void BM_FftLibraryFftw(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::vector<float> in = Signal(n);
    std::vector<std::complex<float>> out(std::size_t(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(
            n, in.data(), reinterpret_cast<fftwf_complex *>(out.data()), FFTW_ESTIMATE);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out.data());
    }
    fftwf_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FftLibraryKissFft(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::vector<float> in = Signal(n);
    std::vector<kiss_fft_cpx> out(std::size_t(n / 2 + 1));
    kiss_fftr_cfg config = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    for (auto _ : state) {
        kiss_fftr(config, in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    kiss_fftr_free(config);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_FftLibraryFftw)
        ->Arg(65536)
        ->Arg(1048576)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
BENCHMARK(BM_FftLibraryKissFft)
        ->Arg(65536)
        ->Arg(1048576)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
