#include "app/views/signal_plots.h"

#include <QImage>
#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int Round(double v)
{
    return int(std::lround(std::clamp(v, -1e6, 1e6)));
}

} // namespace

std::vector<ColumnSpan> ColumnSpans(const PlotFrame &frame, const std::vector<float> &values,
                                    double step)
{
    const QRect &area = frame.Area();
    std::vector<ColumnSpan> columns(std::size_t(area.width()));
    if (values.empty() || step <= 0)
        return columns;
    for (int c = 0; c < area.width(); ++c) {
        // Values whose X rounds to this column.
        const double from = frame.ValueX(area.left() + c - 0.5) / step;
        const double to = frame.ValueX(area.left() + c + 0.5) / step;
        const auto first = std::size_t(std::clamp(std::ceil(from), 0.0, double(values.size())));
        const auto end = std::size_t(std::clamp(std::ceil(to), 0.0, double(values.size())));
        ColumnSpan &span = columns[std::size_t(c)];
        for (std::size_t k = first; k < end; ++k) {
            const float v = values[k];
            if (std::isnan(v))
                continue;
            if (span.Low > span.High) {
                span.Low = span.High = span.First = v;
            }
            span.Low = std::min(span.Low, v);
            span.High = std::max(span.High, v);
            span.Last = v;
        }
    }
    return columns;
}

void DrawTrace(QImage &image, const PlotFrame &frame, const std::vector<float> &values, double step,
               QRgb color)
{
    if (values.empty() || step <= 0)
        return;
    QPainter painter(&image);
    painter.setClipRect(frame.Area());
    painter.setPen(QColor::fromRgb(color));
    std::vector<QLine> lines;
    const double perColumn = frame.Area().width() > 1
            ? (frame.X().High - frame.X().Low) / step / (frame.Area().width() - 1)
            : 0.0;
    if (perColumn >= 2.0) {
        const std::vector<ColumnSpan> spans = ColumnSpans(frame, values, step);
        const ColumnSpan *previous = nullptr;
        for (int c = 0; c < int(spans.size()); ++c) {
            const ColumnSpan &s = spans[std::size_t(c)];
            if (s.Low > s.High)
                continue;
            const int x = frame.Area().left() + c;
            if (previous)
                lines.emplace_back(x - 1, Round(frame.PixelY(previous->Last)), x,
                                   Round(frame.PixelY(s.First)));
            lines.emplace_back(x, Round(frame.PixelY(s.Low)), x, Round(frame.PixelY(s.High)));
            previous = &s;
        }
    } else {
        const auto from = std::size_t(std::max(0.0, std::floor(frame.X().Low / step)));
        const auto to = std::min(values.size(),
                                 std::size_t(std::max(0.0, std::ceil(frame.X().High / step))) + 1);
        for (std::size_t k = from + 1; k < to; ++k)
            if (!std::isnan(values[k - 1]) && !std::isnan(values[k]))
                lines.emplace_back(Round(frame.PixelX(double(k - 1) * step)),
                                   Round(frame.PixelY(values[k - 1])),
                                   Round(frame.PixelX(double(k) * step)),
                                   Round(frame.PixelY(values[k])));
    }
    painter.drawLines(lines.data(), int(lines.size()));
}

void DrawXY(QImage &image, const PlotFrame &frame, const float *xs, const float *ys,
            std::size_t count, QRgb color)
{
    const QRect &area = frame.Area();
    if (count <= std::size_t(area.width()) * 4) {
        QPainter painter(&image);
        painter.setClipRect(area);
        painter.setPen(QColor::fromRgb(color));
        std::vector<QLine> lines;
        for (std::size_t k = 1; k < count; ++k)
            if (std::isfinite(xs[k - 1]) && std::isfinite(ys[k - 1]) && std::isfinite(xs[k])
                && std::isfinite(ys[k]))
                lines.emplace_back(Round(frame.PixelX(xs[k - 1])), Round(frame.PixelY(ys[k - 1])),
                                   Round(frame.PixelX(xs[k])), Round(frame.PixelY(ys[k])));
        if (count == 1 && std::isfinite(xs[0]) && std::isfinite(ys[0]))
            painter.drawPoint(Round(frame.PixelX(xs[0])), Round(frame.PixelY(ys[0])));
        painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    // Straight into the image: QPainter per point would cost a hundred times more. Neighbours
    // up to kJoin pixels apart are joined, so that a periodic figure whose points repeat at the
    // same places shows no gaps; farther jumps (noise) light their points only, which bounds
    // the cost per point.
    constexpr int kJoin = 32;
    const QRect bounds = area.intersected(image.rect());
    const double ax = (area.width() - 1) / (frame.X().High - frame.X().Low);
    const double ay = (area.height() - 1) / (frame.Y().High - frame.Y().Low);
    const auto plot = [&](int x, int y) {
        if (bounds.contains(x, y))
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = color;
    };
    bool previous = false;
    int px0 = 0;
    int py0 = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double fx = std::round(area.left() + (xs[k] - frame.X().Low) * ax);
        const double fy = std::round(area.bottom() - (ys[k] - frame.Y().Low) * ay);
        // NaN fails the comparisons, so gaps fall out here too; far outside counts as a gap.
        if (!(std::abs(fx) < 1e6 && std::abs(fy) < 1e6)) {
            previous = false;
            continue;
        }
        const int px = int(fx);
        const int py = int(fy);
        const int steps = std::max(std::abs(px - px0), std::abs(py - py0));
        if (previous && steps <= kJoin && steps > 1) {
            for (int i = 1; i < steps; ++i)
                plot(px0 + (px - px0) * i / steps, py0 + (py - py0) * i / steps);
        }
        plot(px, py);
        previous = true;
        px0 = px;
        py0 = py;
    }
}

PlotRange LevelRange(double low, double high, bool decibels)
{
    if (!std::isfinite(high))
        return decibels ? PlotRange {-120.0, 0.0} : PlotRange {0.0, 1.0};
    if (decibels) {
        const double top = 10.0 * std::ceil(high / 10.0 + 1e-9);
        const double bottom = std::isfinite(low) ? 10.0 * std::floor(low / 10.0) : top - 120.0;
        return {std::max(bottom, top - 120.0), top};
    }
    return {0.0, high > 0 ? high * 1.1 : 1.0};
}
