#pragma once

#include "app/views/window_function.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

// The amplitude spectrum of a run of samples. Amplitudes are in the samples' own unit, scaled
// so that a sine of amplitude A whose frequency lies on a bin reads A on that bin whatever the
// window (the window's coherent gain is divided out); bin 0 reads the size of the mean, which
// is taken out before the window so that an offset does not leak into the lowest bins.
struct Spectrum
{
    std::vector<float> Amplitudes; // bins 0 .. n/2 of n samples
    double BinWidth = 0.0; // Hz per bin: rate / n
};

// The largest bin above DC: a signal's offset would otherwise always win.
struct SpectrumPeak
{
    std::size_t Bin = 0;
    double Frequency = 0.0;
    float Amplitude = 0.0f;
};
SpectrumPeak FindPeak(const Spectrum &spectrum);

// 20 log10(amplitude), with silence held at -240 dB instead of minus infinity.
double ToDecibels(double amplitude);

// Computes spectra with FFTW in single precision. A plan is made once per size, on the thread
// that owns the analyser, and reused (FFTW's planner is not thread-safe: one owner, one thread).
class SpectrumAnalyzer
{
public:
    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer &) = delete;
    SpectrumAnalyzer &operator=(const SpectrumAnalyzer &) = delete;

    // The spectrum of samples[0 .. n) taken `rate` times a second (n >= 2). NaN samples (gaps)
    // count as the mean of the others, so one gap does not blank the spectrum.
    void Compute(const float *samples, std::size_t n, WindowFunction window, double rate,
                 Spectrum &out);

private:
    struct Plan;
    Plan &PlanFor(std::size_t n);
    const std::vector<float> &WindowFor(WindowFunction window, std::size_t n);

    std::map<std::size_t, std::unique_ptr<Plan>> m_plans;
    std::vector<float> m_window;
    WindowFunction m_windowKind = WindowFunction::None;
    std::size_t m_windowSize = 0;
};
