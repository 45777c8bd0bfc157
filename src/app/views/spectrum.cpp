#include "app/views/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>

struct SpectrumAnalyzer::Plan
{
    explicit Plan(std::size_t n)
        : Size(n)
        , In(fftwf_alloc_real(n))
        , Out(fftwf_alloc_complex(n / 2 + 1))
        // Estimated, not measured: measuring a million-point plan would hold the window up
        // for seconds, and the estimate is fast enough (see the spectrum benchmarks).
        , Handle(fftwf_plan_dft_r2c_1d(int(n), In, Out, FFTW_ESTIMATE))
    { }
    ~Plan()
    {
        fftwf_destroy_plan(Handle);
        fftwf_free(Out);
        fftwf_free(In);
    }
    Plan(const Plan &) = delete;
    Plan &operator=(const Plan &) = delete;

    std::size_t Size;
    float *In;
    fftwf_complex *Out;
    fftwf_plan Handle;
};

SpectrumPeak FindPeak(const Spectrum &spectrum)
{
    SpectrumPeak peak;
    const auto &a = spectrum.Amplitudes;
    for (std::size_t k = 1; k < a.size(); ++k)
        if (a[k] > peak.Amplitude) {
            peak.Bin = k;
            peak.Amplitude = a[k];
        }
    peak.Frequency = double(peak.Bin) * spectrum.BinWidth;
    return peak;
}

double ToDecibels(double amplitude)
{
    return amplitude > 1e-12 ? 20.0 * std::log10(amplitude) : -240.0;
}

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

SpectrumAnalyzer::Plan &SpectrumAnalyzer::PlanFor(std::size_t n)
{
    auto &plan = m_plans[n];
    if (!plan)
        plan = std::make_unique<Plan>(n);
    return *plan;
}

const std::vector<float> &SpectrumAnalyzer::WindowFor(WindowFunction window, std::size_t n)
{
    if (window != m_windowKind || n != m_windowSize) {
        m_window = WindowCoefficients(window, n);
        m_windowKind = window;
        m_windowSize = n;
    }
    return m_window;
}

void SpectrumAnalyzer::Compute(const float *samples, std::size_t n, WindowFunction window,
                               double rate, Spectrum &out)
{
    if (n < 2) {
        out.Amplitudes.assign(n, 0.0f);
        out.BinWidth = 0.0;
        return;
    }
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (!std::isnan(samples[k])) {
            sum += samples[k];
            ++counted;
        }
    const double mean = counted > 0 ? sum / double(counted) : 0.0;

    // The mean is taken out before the window and put back as bin 0: otherwise a signal's
    // offset leaks through the window into the lowest bins and outshines the signal itself.
    Plan &plan = PlanFor(n);
    const std::vector<float> &w = WindowFor(window, n);
    for (std::size_t k = 0; k < n; ++k)
        plan.In[k] = std::isnan(samples[k]) ? 0.0f : float(double(samples[k]) - mean) * w[k];
    fftwf_execute(plan.Handle);

    const std::size_t bins = n / 2 + 1;
    out.Amplitudes.resize(bins);
    const double edge = 1.0 / (double(n) * CoherentGain(window));
    const double inner = 2.0 * edge;
    for (std::size_t k = 1; k < bins; ++k) {
        const double re = plan.Out[k][0];
        const double im = plan.Out[k][1];
        const bool nyquist = 2 * k == n; // it has no mirror bin
        out.Amplitudes[k] = float(std::hypot(re, im) * (nyquist ? edge : inner));
    }
    out.Amplitudes[0] = float(std::abs(mean));
    out.BinWidth = rate / double(n);
}
