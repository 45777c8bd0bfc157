#pragma once

#include <QRect>
#include <QString>

class QPainter;

struct PlotRange
{
    double Low = 0.0;
    double High = 1.0;
};

// Maps a view's values to the pixels of its plot area and back: X grows to the right, Y
// upwards. A range of zero width is widened by one on each side, so every value has a pixel.
class PlotFrame
{
public:
    PlotFrame(const QRect &area, PlotRange x, PlotRange y);

    const QRect &Area() const { return m_area; }
    PlotRange X() const { return m_x; }
    PlotRange Y() const { return m_y; }
    // The pixel of a value, unrounded: left/top edge of the area at Low/High.
    double PixelX(double x) const;
    double PixelY(double y) const;
    double ValueX(double pixelX) const;
    double ValueY(double pixelY) const;

private:
    QRect m_area;
    PlotRange m_x;
    PlotRange m_y;
};

// The area a view of `width` x `height` pixels leaves for its plot inside the axes' labels.
QRect PlotAreaOf(int width, int height);

// The frame, grid, tick labels and captions of a plot in the view's own colours.
void PaintAxes(QPainter &painter, const PlotFrame &frame, const QString &xCaption,
               const QString &yCaption);
