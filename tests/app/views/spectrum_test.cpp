// Spectra of known signals: where the peak lands and how high it reads, whatever the window.
#include "app/views/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

// Computes offset + amplitude·sin(2π·frequency·k/rate + 0.3) in double and narrows each sample to
// float. The 0.3 rad phase keeps the first sample off zero.
std::vector<float> Sine(std::size_t n, double frequency, double amplitude, double rate,
                        double offset = 0.0)
{
    std::vector<float> samples(n);
    for (std::size_t k = 0; k < n; ++k)
        samples[k] = float(
                offset
                + amplitude
                        * std::sin(2.0 * std::numbers::pi * frequency * double(k) / rate + 0.3));
    return samples;
}

// Every frequency is bin·rate/n, exactly on a bin, so the peak sits in one bin. Reading the
// amplitude within 0.1% requires Compute to correct for each window's coherent gain, e.g. 0.5 for
// Hann.
TEST(Spectrum, SinePeakLandsOnItsBinWithItsAmplitude)
{
    struct Case
    {
        const char *name;
        std::size_t n;
        std::size_t bin; // the sine's frequency is bin * rate / n
        double amplitude;
        double rate;
        WindowFunction window;
        double offset = 0.0;
    } const cases[] = {
            {.name = "mains hum at 1 kHz, Hann",
             .n = 1024,
             .bin = 51,
             .amplitude = 1.0,
             .rate = 1000.0,
             .window = WindowFunction::Hann},
            {.name = "small vibration, Hamming",
             .n = 4096,
             .bin = 700,
             .amplitude = 0.01,
             .rate = 48000.0,
             .window = WindowFunction::Hamming},
            {.name = "ADC counts on an offset, Blackman",
             .n = 65536,
             .bin = 3,
             .amplitude = 512.0,
             .rate = 100.0,
             .window = WindowFunction::Blackman,
             .offset = 2048.0},
            {.name = "no window",
             .n = 2048,
             .bin = 1000,
             .amplitude = 3.5,
             .rate = 2.0e6,
             .window = WindowFunction::None},
            {.name = "one bin below Nyquist",
             .n = 1024,
             .bin = 511,
             .amplitude = 2.0,
             .rate = 1000.0,
             .window = WindowFunction::Hann},
    };
    // One analyzer serves all cases, whose sizes run from 1024 to 65536 samples, so Compute must
    // cope with n changing between calls.
    SpectrumAnalyzer analyzer;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double frequency = double(c.bin) * c.rate / double(c.n);
        const auto samples = Sine(c.n, frequency, c.amplitude, c.rate, c.offset);
        Spectrum spectrum;
        analyzer.Compute(samples.data(), samples.size(), c.window, c.rate, spectrum);
        // The spectrum is one-sided: n = 1024 gives 513 bins, from DC to Nyquist.
        ASSERT_EQ(spectrum.Amplitudes.size(), c.n / 2 + 1);
        const SpectrumPeak peak = FindPeak(spectrum);
        EXPECT_EQ(peak.Bin, c.bin);
        EXPECT_DOUBLE_EQ(peak.Frequency, frequency);
        EXPECT_NEAR(peak.Amplitude, c.amplitude, c.amplitude * 1e-3);
        // Bin 0 must read the DC offset. The tolerance, e.g. 512·0.01 + 2048·0.0001 ≈ 5.3 in the
        // Blackman case, also absorbs window leakage into bin 0 when the offset is 0.
        EXPECT_NEAR(spectrum.Amplitudes[0], c.offset, c.amplitude * 1e-2 + c.offset * 1e-4);
        // With amplitude 0.01 the peak must read −40 dB, so ToDecibels is 20·log10 of an
        // amplitude.
        EXPECT_NEAR(ToDecibels(peak.Amplitude), 20.0 * std::log10(c.amplitude), 0.01);
    }
}

TEST(Spectrum, GapsAndSilenceGiveFiniteLevels)
{
    SpectrumAnalyzer analyzer;
    auto samples = Sine(1024, 100.0, 1.0, 1024.0);
    // One NaN sample must not spread through the transform: the peak stays on bin 100 (100 Hz at
    // 1024 Hz over 1024 samples) and every level stays finite.
    samples[10] = NAN;
    Spectrum spectrum;
    analyzer.Compute(samples.data(), samples.size(), WindowFunction::Hann, 1024.0, spectrum);
    EXPECT_EQ(FindPeak(spectrum).Bin, 100u);
    for (const float a : spectrum.Amplitudes)
        ASSERT_TRUE(std::isfinite(a));

    const std::vector<float> silence(1024, 0.0f);
    analyzer.Compute(silence.data(), silence.size(), WindowFunction::None, 1024.0, spectrum);
    // All-zero input gives a zero peak that reads −240 dB, a finite floor rather than −∞.
    EXPECT_EQ(ToDecibels(FindPeak(spectrum).Amplitude), -240.0);
}

TEST(WindowFunction, CoefficientsAverageToTheKnownCoherentGain)
{
    struct Case
    {
        WindowFunction window;
        double gain;
    } const cases[] = {{WindowFunction::Hann, 0.5},
                       {WindowFunction::Hamming, 0.54},
                       {WindowFunction::Blackman, 0.42},
                       {WindowFunction::None, 1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.window));
        EXPECT_DOUBLE_EQ(CoherentGain(c.window), c.gain);
        for (const std::size_t n : {std::size_t(1024), std::size_t(1) << 20}) {
            const std::vector<float> w = WindowCoefficients(c.window, n);
            // Summing from 0.0 keeps the total in double, where a float start would lose precision
            // over 2^20 terms. A symmetric 1024-point Hann averages 0.5 − 0.5/1024, about 5e-4
            // off, so the 1e-6 tolerance needs coefficients whose mean equals the gain.
            EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0) / double(n), c.gain, 1e-6);
        }
    }
}

} // namespace
