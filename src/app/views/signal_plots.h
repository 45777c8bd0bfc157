#pragma once

#include "app/views/plot_frame.h"

#include <QRgb>

#include <cstddef>
#include <vector>

class QImage;

// The smallest and largest of the values that fall into each pixel column of a plot whose X is
// index × step: what the column's stroke spans, so that a narrow peak among a million bins still
// shows. Columns without a value are empty (Low > High).
struct ColumnSpan
{
    float Low = 1.0f;
    float High = 0.0f;
    float First = 0.0f; // the column's first and last value, to join it to its neighbours
    float Last = 0.0f;
};
std::vector<ColumnSpan> ColumnSpans(const PlotFrame &frame, const std::vector<float> &values,
                                    double step);

// Draws values[k] at X = k × step as the chart draws its samples: where a column holds two values
// or more, one stroke from its smallest to its largest joined to its neighbours; closer in, every
// value joined to the next.
void DrawTrace(QImage &image, const PlotFrame &frame, const std::vector<float> &values, double step,
               QRgb color);

// Draws the points (xs[k], ys[k]) of one channel against another. Up to four points per column
// of the plot they are joined in order by lines; beyond that every point sets its pixel and is
// joined to the one before only when that lies close by, so that a million of them cost a few
// milliseconds and only pixels on the way from point to point are lit.
void DrawXY(QImage &image, const PlotFrame &frame, const float *xs, const float *ys,
            std::size_t count, QRgb color);

// The Y range that holds values from low to high: in dB 10-dB steps at most 120 dB deep, linear
// from 0 with a tenth to spare.
PlotRange LevelRange(double low, double high, bool decibels);
