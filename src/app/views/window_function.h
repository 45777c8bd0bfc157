#pragma once

#include <cstddef>
#include <vector>

// The window a spectrum weights its samples with before the transform. The order is the order
// the spectrum view offers them in.
enum class WindowFunction { Hann, Hamming, Blackman, None };

// The n coefficients of the periodic form (the one a DFT wants: its mean is exactly the
// coherent gain).
std::vector<float> WindowCoefficients(WindowFunction window, std::size_t n);

// The mean of the window's coefficients: the factor by which it lowers a sine's peak.
double CoherentGain(WindowFunction window);
