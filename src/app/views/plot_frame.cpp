#include "app/views/plot_frame.h"

#include "chart/tick_rules.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

PlotRange Widened(PlotRange r)
{
    if (!(r.High > r.Low) || !std::isfinite(r.Low) || !std::isfinite(r.High)) {
        const double mid = std::isfinite(r.Low) ? r.Low : 0.0;
        return {mid - 1.0, mid + 1.0};
    }
    return r;
}

constexpr int kLeft = 64;
constexpr int kRight = 16;
constexpr int kTop = 12;
constexpr int kBottom = 40;
constexpr int kMinTicks = 5;

QString TickText(double value, double step)
{
    if (std::abs(value) < step * 1e-9)
        value = 0.0;
    return QLocale().toString(value, 'g', 6);
}

} // namespace

PlotFrame::PlotFrame(const QRect &area, PlotRange x, PlotRange y)
    : m_area(area)
    , m_x(Widened(x))
    , m_y(Widened(y))
{ }

double PlotFrame::PixelX(double x) const
{
    return m_area.left() + (x - m_x.Low) / (m_x.High - m_x.Low) * (m_area.width() - 1);
}

double PlotFrame::PixelY(double y) const
{
    return m_area.bottom() - (y - m_y.Low) / (m_y.High - m_y.Low) * (m_area.height() - 1);
}

double PlotFrame::ValueX(double pixelX) const
{
    return m_x.Low + (pixelX - m_area.left()) / (m_area.width() - 1) * (m_x.High - m_x.Low);
}

double PlotFrame::ValueY(double pixelY) const
{
    return m_y.Low + (m_area.bottom() - pixelY) / (m_area.height() - 1) * (m_y.High - m_y.Low);
}

QRect PlotAreaOf(int width, int height)
{
    return QRect(kLeft, kTop, std::max(width - kLeft - kRight, 2),
                 std::max(height - kTop - kBottom, 2));
}

void PaintAxes(QPainter &painter, const PlotFrame &frame, const QString &xCaption,
               const QString &yCaption)
{
    const QRect &area = frame.Area();
    const QFontMetrics metrics = painter.fontMetrics();
    const QColor grid(0xD8, 0xD8, 0xD8);
    const QColor text(Qt::black);

    const TNiceStep xs = NiceStep(kMinTicks, frame.X().Low, frame.X().High);
    for (double v = xs.First; xs.Step > 0 && v <= frame.X().High + xs.Step * 1e-9; v += xs.Step) {
        const int px = int(std::lround(frame.PixelX(v)));
        painter.setPen(grid);
        painter.drawLine(px, area.top(), px, area.bottom());
        painter.setPen(text);
        const QString label = TickText(v, xs.Step);
        painter.drawText(px - metrics.horizontalAdvance(label) / 2,
                         area.bottom() + 4 + metrics.ascent(), label);
    }
    const TNiceStep ys = NiceStep(kMinTicks, frame.Y().Low, frame.Y().High);
    for (double v = ys.First; ys.Step > 0 && v <= frame.Y().High + ys.Step * 1e-9; v += ys.Step) {
        const int py = int(std::lround(frame.PixelY(v)));
        painter.setPen(grid);
        painter.drawLine(area.left(), py, area.right(), py);
        painter.setPen(text);
        const QString label = TickText(v, ys.Step);
        painter.drawText(area.left() - 6 - metrics.horizontalAdvance(label),
                         py + metrics.ascent() / 2, label);
    }
    painter.setPen(text);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.drawText(area.left() + (area.width() - metrics.horizontalAdvance(xCaption)) / 2,
                     area.bottom() + 6 + metrics.height() + metrics.ascent(), xCaption);
    painter.save();
    painter.translate(4 + metrics.ascent(),
                      area.top() + area.height() / 2 + metrics.horizontalAdvance(yCaption) / 2);
    painter.rotate(-90);
    painter.drawText(0, 0, yCaption);
    painter.restore();
}
