/*
 * Each window is a three-term cosine sum whose terms TermsOf supplies. None falls back to the
 * default terms, which give the constant 1. The coherent gain is the constant term, since both
 * cosine terms average to zero over a full period.
 */
#include "app/views/window_function.h"

#include <cmath>
#include <numbers>

namespace {

// a0 - a1 cos(x) + a2 cos(2x): Hann, Hamming and Blackman are all of this form.
struct CosineTerms
{
    double A0 = 1.0;
    double A1 = 0.0;
    double A2 = 0.0;
};

CosineTerms TermsOf(WindowFunction window)
{
    switch (window) {
    case WindowFunction::Hann:
        return {.A0 = 0.5, .A1 = 0.5};
    case WindowFunction::Hamming:
        return {.A0 = 0.54, .A1 = 0.46};
    case WindowFunction::Blackman:
        return {.A0 = 0.42, .A1 = 0.5, .A2 = 0.08};
    case WindowFunction::None:
        break;
    }
    // None, or any value the switch does not list, gets the defaults: every coefficient 1 and a
    // gain of 1.
    return {};
}

} // namespace

std::vector<float> WindowCoefficients(WindowFunction window, std::size_t n)
{
    const CosineTerms t = TermsOf(window);
    std::vector<float> w(n);
    // The period is n, not n - 1. For n = 4, x takes 0, π/2, π and 3π/2, and Hann gives 0, 0.5, 1
    // and 0.5, whose mean is 0.5. For n = 0 the vector is empty.
    const double step = n > 0 ? 2.0 * std::numbers::pi / double(n) : 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = step * double(k);
        w[k] = float(t.A0 - t.A1 * std::cos(x) + t.A2 * std::cos(2.0 * x));
    }
    return w;
}

double CoherentGain(WindowFunction window)
{
    return TermsOf(window).A0;
}
