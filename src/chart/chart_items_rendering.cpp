#include "chart/chart_painting.h"
#include "chart/pixel_lines.h"
#include "chart/rchart.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Draws the items of one RenderItems run: pen and brush change only when an item's attributes
// differ from the cached ones, and connected lines go out as polylines of up to 200 points.
// One-pixel solid pens are written straight into the image; other pens go through the painter,
// whose pen is set only when it draws.
class ItemPainter
{
public:
    ItemPainter(QPainter &painter, PixelLines *pixels, TColor chartColor, int lineWidth)
        : m_painter(painter)
        , m_pixels(pixels)
        , m_color(chartColor)
        , m_fill(chartColor)
        , m_width(lineWidth)
    {
        m_painter.setBrush(ToQColor(m_fill));
        Changed();
    }

    void SetWidth(int width)
    {
        if (width != m_width) {
            Flush();
            m_width = width;
            Changed();
        }
    }

    // Lines drawn pixel by pixel go through this mask (see BlackWhitePattern).
    void SetPattern(std::uint16_t pattern)
    {
        if (pattern != m_pattern) {
            Flush();
            m_pattern = pattern;
        }
    }

    void MoveTo(QPoint p)
    {
        Flush();
        m_current = p;
    }

    void LineTo(QPoint p, TColor color, TPenStyle style, TColor fill)
    {
        if (color != m_color || style != m_style || fill != m_fill) {
            Flush();
            SetAttributes(color, style, fill);
        }
        if (m_count == 0) {
            m_points[m_count++] = m_current;
        }
        m_points[m_count++] = p;
        if (m_count == MaxPoints) {
            Flush();
            m_points[m_count++] = p;
        }
    }

    void Line(QPoint a, QPoint b, TColor color, TPenStyle style, TColor fill)
    {
        Flush();
        SetAttributes(color, style, fill);
        if (a == b) {
            if (m_pixels) {
                m_pixels->SetPixel(a, m_rgb);
            } else {
                m_painter.fillRect(QRect(a, QSize(1, 1)), ToQColor(color));
            }
        } else if (m_direct) {
            m_pixels->Line(a, b, m_rgb, m_pattern);
        } else if (m_visible) {
            PreparePainter();
            m_painter.drawLine(a, b);
        }
        m_current = b;
    }

    void Flush()
    {
        if (m_count == 0) {
            return;
        }
        if (m_count >= 2 && m_direct) {
            for (int i = 1; i < m_count; ++i) {
                m_pixels->Line(m_points[i - 1], m_points[i], m_rgb, m_pattern);
            }
        } else if (m_count >= 2 && m_visible) {
            PreparePainter();
            if (m_width <= 1) {
                m_painter.drawPolyline(m_points, m_count);
            } else {
                // A wide pen outlines a whole polyline as one shape: far too slow.
                m_segments.clear();
                for (int i = 1; i < m_count; ++i) {
                    m_segments.emplace_back(m_points[i - 1], m_points[i]);
                }
                m_painter.drawLines(m_segments.data(), static_cast<int>(m_segments.size()));
            }
        }
        m_current = m_points[m_count - 1];
        m_count = 0;
    }

private:
    static constexpr int MaxPoints = 200;

    void SetAttributes(TColor color, TPenStyle style, TColor fill)
    {
        if (color != m_color || style != m_style) {
            m_color = color;
            m_style = style;
            Changed();
        }
        if (fill != m_fill) {
            m_fill = fill;
            m_painter.setBrush(ToQColor(m_fill));
        }
    }

    void Changed()
    {
        m_penDirty = true;
        m_rgb = ToQColor(m_color).rgb();
        m_visible = m_style != TPenStyle::psClear;
        m_direct = m_pixels && m_width <= 1
                && (m_style == TPenStyle::psSolid || m_style == TPenStyle::psInsideFrame);
    }

    void PreparePainter()
    {
        if (m_penDirty) {
            m_painter.setPen(ChartPen(m_color, m_width, m_style));
            m_penDirty = false;
        }
    }

    QPainter &m_painter;
    PixelLines *m_pixels;
    TColor m_color;
    TPenStyle m_style = TPenStyle::psSolid;
    TColor m_fill;
    int m_width;
    QRgb m_rgb = 0;
    bool m_visible = true;
    bool m_direct = false;
    bool m_penDirty = true;
    std::uint16_t m_pattern = PixelLines::Solid;
    QPoint m_current {0, 0};
    QPoint m_points[MaxPoints];
    int m_count = 0;
    std::vector<QLine> m_segments;
};

constexpr double RoundingMagic = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to even

// The chart's rounding (ties to even, in extended precision), limited to the clamp range.
int RoundClamped(long double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::nearbyint(std::clamp(v, -30000.0L, 30000.0L)));
}

// One axis of a linear layer. Double precision decides every pixel that is not close to a tie;
// near a tie, or far outside, the chart's extended precision decides, so the result is always
// the chart's own mapping.
struct AxisMap
{
    long double k = 0;
    long double o = 0;
    double kd = 0;
    double od = 0;

    int operator()(double u) const
    {
        const double v = kd * u + od;
        if (v > -30000 && v < 30000) {
            const double r = (v + RoundingMagic) - RoundingMagic;
            if (std::fabs(v - r) < 0.4999) {
                return static_cast<int>(r);
            }
        }
        return RoundClamped(k * u + o);
    }
};

// The mapping of every layer, read once per run; logarithmic layers ask the chart.
class PointMapper
{
public:
    PointMapper(const TChartModel &chart, QPoint shift)
        : m_chart(chart)
        , m_shift(shift)
    {
        for (int layer = 1; layer <= TChartModel::LayerCount; ++layer) {
            const auto i = static_cast<size_t>(layer - 1);
            m_linear[i] = !chart.ScaleX(layer).Logarithmic() && !chart.ScaleY(layer).Logarithmic();
            const TLayerMapping &m = chart.Mapping(layer);
            m_x[i] = {m.KX, m.OX, static_cast<double>(m.KX), static_cast<double>(m.OX)};
            m_y[i] = {m.KY, m.OY, static_cast<double>(m.KY), static_cast<double>(m.OY)};
        }
    }

    QPoint Shift() const { return m_shift; }

    QPoint operator()(int layer, double x, double y) const
    {
        const auto i = static_cast<size_t>(std::clamp(layer, 1, TChartModel::LayerCount) - 1);
        if (m_linear[i]) {
            return QPoint(m_x[i](x), m_y[i](y)) + m_shift;
        }
        const QPoint p = m_chart.UserToPixel(layer, x, y);
        return QPoint(ClampPixel(p.x()), ClampPixel(p.y())) + m_shift;
    }

private:
    const TChartModel &m_chart;
    QPoint m_shift;
    std::array<bool, TChartModel::LayerCount> m_linear {};
    std::array<AxisMap, TChartModel::LayerCount> m_x {};
    std::array<AxisMap, TChartModel::LayerCount> m_y {};
};

// Draws the series of a source. Where a pixel column holds two samples or more, a channel is one
// vertical stroke from its smallest to its largest value there, joined to the columns beside it
// by a line from the last sample of one to the first of the next: the pixels a line through
// every sample would set, at a cost of a few reads per column. Closer in, every sample is joined
// to the next by a line, as line items are drawn.
class SeriesPainter
{
public:
    SeriesPainter(const TChartModel &chart, const TSeriesSource &source, const PointMapper &map,
                  QPainter &painter, PixelLines *pixels, QSize canvas)
        : m_chart(chart)
        , m_source(source)
        , m_map(map)
        , m_painter(painter)
        , m_pixels(pixels)
        , m_canvas(canvas)
    { }

    void Draw(int index, QRgb colour, std::uint16_t pattern)
    {
        const TSeriesSource::TSeries series = m_source.Series(index);
        const std::int64_t first = m_source.FirstSample();
        const std::int64_t end = m_source.EndSample();
        if (first >= end || !m_chart.LayerVisible(series.Layer)) {
            return;
        }
        m_index = index;
        m_layer = series.Layer;
        m_spacing = m_source.XSpacing();
        m_colour = colour;
        m_pattern = pattern;
        const TLayerMapping &mapping = m_chart.Mapping(m_layer);
        const bool linear = !m_chart.ScaleX(m_layer).Logarithmic();
        // Pixels per sample.
        const double k = static_cast<double>(mapping.KX) * m_spacing.Step;
        if (!linear || !(k > 0) || !std::isfinite(k)) {
            Lines(first, end);
            return;
        }
        // The samples in view, with one more on each side for the lines into the view.
        const std::int64_t from = std::max(first, FirstAtOrRightOf(0, first, end) - 1);
        const std::int64_t to = std::min(end, FirstAtOrRightOf(m_canvas.width(), first, end) + 1);
        if (from >= to) {
            return;
        }
        if (k > 0.5) {
            Lines(from, to);
        } else {
            Columns(from, to, first, end);
        }
    }

private:
    QPoint Point(std::int64_t sample, float value) const
    {
        return m_map(m_layer, m_spacing.Origin + static_cast<double>(sample) * m_spacing.Step,
                     static_cast<double>(value));
    }
    int PixelX(std::int64_t sample) const { return Point(sample, 0.0f).x(); }

    // The first sample whose column is at or right of x (pixel columns grow with the sample).
    std::int64_t FirstAtOrRightOf(int x, std::int64_t first, std::int64_t end) const
    {
        std::int64_t low = first;
        std::int64_t high = end;
        while (low < high) {
            const std::int64_t mid = low + (high - low) / 2;
            if (PixelX(mid) < x) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        return low;
    }

    void Segment(QPoint a, QPoint b)
    {
        if (m_pixels) {
            m_pixels->Line(a, b, m_colour, m_pattern);
        } else if (a != b) {
            m_painter.drawLine(a, b);
        }
    }

    void Stroke(int x, int y1, int y2)
    {
        if (m_pixels) {
            m_pixels->Column(x, y1, y2, m_colour, m_pattern);
        } else {
            m_painter.drawLine(QPoint(x, y1), QPoint(x, y2));
        }
    }

    // Every sample of from .. to - 1 joined to the next, except across a break.
    void Lines(std::int64_t from, std::int64_t to)
    {
        constexpr std::int64_t Batch = 4096;
        std::vector<float> values(static_cast<size_t>(std::min(to - from, Batch)));
        QPoint previous;
        std::int64_t nextBreak = m_source.NextBreak(from + 1, to);
        for (std::int64_t at = from; at < to;) {
            const std::int64_t count = std::min(to - at, Batch);
            m_source.ReadValues(m_index, at, count, values.data());
            for (std::int64_t i = 0; i < count; ++i) {
                const std::int64_t sample = at + i;
                const QPoint p = Point(sample, values[static_cast<size_t>(i)]);
                if (sample == nextBreak) {
                    nextBreak = m_source.NextBreak(sample + 1, to);
                } else if (sample > from) {
                    Segment(previous, p);
                }
                previous = p;
            }
            at += count;
        }
    }

    float ValueOf(std::int64_t sample) const
    {
        float value = 0;
        m_source.ReadValues(m_index, sample, 1, &value);
        return value;
    }

    bool Joined(std::int64_t sample) const
    {
        return m_source.NextBreak(sample, sample + 1) != sample;
    }

    void Columns(std::int64_t from, std::int64_t to, std::int64_t first, std::int64_t end)
    {
        const int width = m_canvas.width();
        // The sample left of the view: its line into the first column.
        std::int64_t previousLast = -1;
        std::int64_t at = from;
        if (PixelX(from) < 0) {
            previousLast = from;
            ++at;
        }
        const TLayerMapping &mapping = m_chart.Mapping(m_layer);
        const double k = static_cast<double>(mapping.KX);
        for (int x = 0; x < width && at < to; ++x) {
            // The samples of column x: an estimate from the mapping, made exact by the mapping.
            std::int64_t stop = at;
            const double estimate
                    = ((double(x) + 0.5 - double(mapping.OX) - double(m_map.Shift().x())) / k
                       - m_spacing.Origin)
                    / m_spacing.Step;
            if (std::isfinite(estimate)) {
                stop = std::clamp(static_cast<std::int64_t>(estimate), at, to);
            }
            while (stop > at && PixelX(stop - 1) > x) {
                --stop;
            }
            while (stop < to && PixelX(stop) <= x) {
                ++stop;
            }
            if (stop == at) {
                continue;
            }
            const float firstValue = ValueOf(at);
            if (previousLast >= 0 && Joined(at)) {
                Segment(Point(previousLast, ValueOf(previousLast)), Point(at, firstValue));
            }
            float low = 0;
            float high = 0;
            m_source.Extremes(m_index, at, stop, low, high);
            if (low <= high) {
                Stroke(x, Point(at, low).y(), Point(at, high).y());
            }
            previousLast = stop - 1;
            at = stop;
        }
        // The line out of the view to the right.
        if (previousLast >= 0 && at < end && at >= first && Joined(at)) {
            Segment(Point(previousLast, ValueOf(previousLast)), Point(at, ValueOf(at)));
        }
    }

    const TChartModel &m_chart;
    const TSeriesSource &m_source;
    const PointMapper &m_map;
    QPainter &m_painter;
    PixelLines *m_pixels;
    QSize m_canvas;
    TSeriesSource::TXSpacing m_spacing;
    int m_index = 0;
    int m_layer = 1;
    QRgb m_colour = 0;
    std::uint16_t m_pattern = PixelLines::Solid;
};

// Grid positions along one axis: the axis's tick values, or multiples of the spacing; a
// position at or beyond the upper bound ends the sequence, as do 1000 positions.
std::vector<double> GridPositions(const std::vector<double> &ticks, double spacing, double a,
                                  double b)
{
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    std::vector<double> positions;
    if (spacing > 0) {
        for (double v = std::ceil(low / spacing) * spacing; v < high && positions.size() < 1000;
             v += spacing) {
            positions.push_back(v);
        }
        return positions;
    }
    if (ticks.empty()) {
        if (low < high) {
            positions.push_back(low);
        }
        return positions;
    }
    for (double v : ticks) {
        if (v >= high || positions.size() >= 1000) {
            break;
        }
        positions.push_back(v);
    }
    return positions;
}

// Where the pen stands after the visible items before next: the end of the last one that moves
// it, or the corner where every run starts.
QPoint ResumePoint(const TChartModel &chart, const PointMapper &map, const TChartItem *next)
{
    for (const TChartItem *item = next; item != chart.Items();) {
        --item;
        if (!chart.ItemVisible(*item)) {
            continue;
        }
        switch (static_cast<TItemKind>(item->Kind)) {
        case TItemKind::ikMoveTo:
        case TItemKind::ikLineTo:
            return map(item->Layer, item->X1, item->Y1);
        case TItemKind::ikLine:
            return map(item->Layer, item->X2, item->Y2);
        default:
            break;
        }
    }
    return QPoint(0, 0);
}

} // namespace

void TCustomRChart::SetBlackWhitePattern(int layer, std::uint16_t pattern)
{
    if (layer >= 1 && layer <= LayerCount) {
        m_blackWhitePatterns[static_cast<size_t>(layer - 1)] = pattern;
    }
}

void TCustomRChart::RenderItems(QImage &canvas, int xOffset, int yOffset, bool blackWhite,
                                int gridIndex)
{
    RenderItemRange(canvas, xOffset, yOffset, blackWhite, gridIndex == 0, 0, true);
}

void TCustomRChart::SetSeriesSource(const TSeriesSource *source)
{
    if (source == m_seriesSource) {
        return;
    }
    m_seriesSource = source;
    m_model.RepaintIfAutoRedraw();
}

void TCustomRChart::RenderItemRange(QImage &canvas, int xOffset, int yOffset, bool blackWhite,
                                    bool grid, int first, bool series)
{
    if (canvas.isNull() || (first > 0 && first >= ItemCount() && !grid && !series)) {
        return;
    }
    const bool direct
            = canvas.format() == QImage::Format_RGB32 || canvas.format() == QImage::Format_ARGB32;
    std::optional<PixelLines> pixels;
    if (direct) {
        pixels.emplace(canvas); // before the painter: the image must not detach later
    }
    QPainter painter(&canvas);
    if (OnBeforeRenderData) {
        const QPen pen = painter.pen();
        const QBrush brush = painter.brush();
        OnBeforeRenderData(this, painter, yOffset, xOffset);
        painter.setPen(pen);
        painter.setBrush(brush);
    }
    if (m_gridStyle != GridStyleType::gsNone && grid) {
        DrawGrid(painter, xOffset, yOffset);
    }
    const TChartPalette palette = blackWhite ? BlackWhitePalette() : LivePalette();
    const PointMapper map(m_model, QPoint(xOffset - MarginLeft(), yOffset - MarginTop()));
    if (series && m_seriesSource) {
        painter.setBrush(Qt::NoBrush);
        SeriesPainter samples(m_model, *m_seriesSource, map, painter, pixels ? &*pixels : nullptr,
                              canvas.size());
        for (int index = 0; index < m_seriesSource->SeriesCount(); ++index) {
            const TSeriesSource::TSeries look = m_seriesSource->Series(index);
            const TColor color = blackWhite ? clBlack : look.Color;
            painter.setPen(ChartPen(color));
            samples.Draw(index, ToQColor(color).rgb(),
                         blackWhite ? BlackWhitePattern(look.Layer) : PixelLines::Solid);
        }
    }
    ItemPainter items(painter, pixels ? &*pixels : nullptr, palette.Chart, LineWidth());
    const TChartItem *item = Items() + std::clamp(first, 0, ItemCount());
    if (first > 0) {
        items.MoveTo(ResumePoint(m_model, map, item));
    }
    for (const TChartItem *end = Items() + ItemCount(); item != end; ++item) {
        if (!ItemVisible(*item)) {
            continue;
        }
        const TColor color = blackWhite ? clBlack : item->Color;
        const TColor fill = blackWhite ? clSilver : item->FillColor;
        items.SetWidth(static_cast<int>(item->LineWidth));
        if (blackWhite) {
            items.SetPattern(BlackWhitePattern(item->Layer));
        }
        switch (static_cast<TItemKind>(item->Kind)) {
        case TItemKind::ikMoveTo:
            items.MoveTo(map(item->Layer, item->X1, item->Y1));
            break;
        case TItemKind::ikLineTo:
            items.LineTo(map(item->Layer, item->X1, item->Y1), color, item->PenStyle, fill);
            break;
        case TItemKind::ikLine:
            items.Line(map(item->Layer, item->X1, item->Y1), map(item->Layer, item->X2, item->Y2),
                       color, item->PenStyle, fill);
            break;
        default: // kinds this chart never creates are skipped
            break;
        }
    }
    items.Flush();
    if (OnDataRendered) {
        OnDataRendered(this, painter, yOffset, xOffset);
    }
    const QPoint o(xOffset, yOffset);
    const int pw = PlotWidth();
    const int ph = PlotHeight();
    painter.setPen(ChartPen(palette.ChartFrame));
    painter.drawPolyline(QPolygon({QPoint(0, 0) + o, QPoint(pw, 0) + o, QPoint(pw, ph) + o,
                                   QPoint(0, ph) + o, QPoint(0, 0) + o}));
}

void TCustomRChart::DrawGrid(QPainter &painter, int xOffset, int yOffset)
{
    const int layer = ActiveLayer();
    const TScaleProps &sx = ScaleX(layer);
    const TScaleProps &sy = ScaleY(layer);
    const std::vector<double> xs
            = GridPositions(AxisX(layer).TickList(), m_gridDx, sx.RangeLow(), sx.RangeHigh());
    const std::vector<double> ys
            = GridPositions(AxisY(layer).TickList(), m_gridDy, sy.RangeLow(), sy.RangeHigh());
    const QPoint shift(xOffset - MarginLeft(), yOffset - MarginTop());
    const auto map = [&](double x, double y) {
        const QPoint p = UserToPixel(layer, x, y);
        return QPoint(ClampPixel(p.x()), ClampPixel(p.y())) + shift;
    };
    const GridStyleType style = m_gridStyle;
    painter.setBrush(ToQColor(m_chartColor));
    if (style == GridStyleType::gsPoints) {
        int drawn = 0;
        for (double x : xs) {
            for (double y : ys) {
                if (drawn++ >= 1000) {
                    return;
                }
                painter.fillRect(QRect(map(x, y), QSize(1, 1)), ToQColor(m_gridColor));
            }
        }
        return;
    }
    const bool dotted = style == GridStyleType::gsHorizDotLines
            || style == GridStyleType::gsVertDotLines || style == GridStyleType::gsDotLines;
    painter.setPen(ChartPen(m_gridColor, 1, dotted ? TPenStyle::psDot : TPenStyle::psSolid));
    const bool vertical = style == GridStyleType::gsVertLines
            || style == GridStyleType::gsVertDotLines || style == GridStyleType::gsLines
            || style == GridStyleType::gsDotLines;
    const bool horizontal = style == GridStyleType::gsHorizLines
            || style == GridStyleType::gsHorizDotLines || style == GridStyleType::gsLines
            || style == GridStyleType::gsDotLines;
    if (vertical) {
        for (double x : xs) {
            painter.drawLine(map(x, sy.RangeLow()), map(x, sy.RangeHigh()));
        }
    }
    if (horizontal) {
        for (double y : ys) {
            painter.drawLine(map(sx.RangeLow(), y), map(sx.RangeHigh(), y));
        }
    }
    painter.setPen(ChartPen(m_gridColor));
}
