/*
 * Plots one series against another over their last samples. Any change in the X, Y or count boxes
 * calls Refresh, which rereads both series into m_xs and m_ys and repaints. Paint draws into an
 * image the size of the plot, on ranges fitted to the kept points, and hands it to the plot
 * widget. A resize repaints from those points without rereading them. ShowCursorAt rebuilds the
 * same frame to turn a pixel into values, and FillChannels rebuilds the channel lists while
 * keeping each choice in range.
 */
#include "app/views/xy_window.h"

#include "app/views/plot_frame.h"
#include "app/views/plot_view.h"
#include "app/views/series_window.h"
#include "app/views/signal_plots.h"
#include "app/views/view_controls.h"
#include "chart/series_source.h"
#include "platform/color.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

XYWindow::XYWindow(ViewSource source, QWidget *parent)
    : LiveViewWindow(std::move(source), parent)
{
    setWindowTitle(tr("XY"));
    auto *layout = new QVBoxLayout(this);
    auto *settings = new QHBoxLayout;
    settings->addWidget(new QLabel(tr("X:"), this));
    m_x = new QComboBox(this);
    settings->addWidget(m_x);
    settings->addWidget(new QLabel(tr("Y:"), this));
    m_y = new QComboBox(this);
    settings->addWidget(m_y);
    settings->addWidget(new QLabel(tr("Samples:"), this));
    // 4096 is shown when the offered counts hold it; otherwise the box shows its first item.
    m_count = MakeSampleCountBox(this, 4096);
    settings->addWidget(m_count);
    settings->addStretch();
    settings->addWidget(MakeSaveButton());
    layout->addLayout(settings);
    layout->addWidget(m_plot, 1);
    m_cursor = new QLabel(this);
    layout->addWidget(m_cursor);

    for (QComboBox *box : {m_x, m_y, m_count})
        connect(box, &QComboBox::currentIndexChanged, this, &XYWindow::Refresh);
    m_plot->OnMouseMove = [this](QPoint pixel) { ShowCursorAt(pixel); };
    m_plot->OnResize = [this] { Paint(); };
    FillChannels();
    // Y starts on the second series when there are two or more, so the first plot is not a channel
    // against itself. The index change fires Refresh through the connections above. With no
    // series, count - 1 is -1.
    m_y->setCurrentIndex(std::min(1, m_y->count() - 1));
    resize(620, 560);
}

XYWindow::~XYWindow() = default;

void XYWindow::SetChannels(int xSeries, int ySeries)
{
    FillChannels();
    {
        // X is set quietly, and m_y fires only if its index actually changes, so the explicit
        // Refresh below is what guarantees a reread.
        const QSignalBlocker quiet(m_x);
        m_x->setCurrentIndex(xSeries);
    }
    m_y->setCurrentIndex(ySeries);
    Refresh();
}

void XYWindow::SetSampleCount(int count)
{
    m_count->setCurrentIndex(std::max(0, m_count->findData(count)));
}

// The channel pickers follow the samples' channels and their names; the choice stays.
void XYWindow::FillChannels()
{
    const int count = m_source.Samples ? m_source.Samples->SeriesCount() : 0;
    for (QComboBox *box : {m_x, m_y}) {
        const QSignalBlocker quiet(box);
        const int chosen = box->currentIndex();
        box->clear();
        for (int k = 0; k < count; ++k)
            box->addItem(m_source.Name ? m_source.Name(k) : QString::number(k + 1));
        // The blockers keep each rebuild from calling Refresh. The old index is clamped into the
        // new list: with three series, an index of 5 becomes 2.
        box->setCurrentIndex(std::clamp(chosen, 0, std::max(0, count - 1)));
    }
}

void XYWindow::Refresh()
{
    m_xs.clear();
    m_ys.clear();
    NoteSamples();
    if (const TSeriesSource *samples = m_source.Samples) {
        const int n = m_count->currentData().toInt();
        ReadLastSamples(*samples, m_x->currentIndex(), n, m_xs);
        ReadLastSamples(*samples, m_y->currentIndex(), n, m_ys);
        // Y is cut or padded (with zeros) to X's length so that DrawXY pairs the arrays point by
        // point.
        m_ys.resize(m_xs.size());
    }
    Paint();
}

// The points' extent with a twentieth to spare on each side.
PlotRange XYWindow::RangeOf(const std::vector<float> &values) const
{
    float low = INFINITY;
    float high = -INFINITY;
    for (const float v : values)
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    // This is also false when no value was finite, since low is still +inf and high is -inf; that
    // case gets 0 to 1. For values 2 to 12 the margin is 0.5, giving 1.5 to 12.5.
    if (!(low <= high))
        return {0.0, 1.0};
    const double margin = (double(high) - double(low)) / 20.0;
    return {double(low) - margin, double(high) + margin};
}

void XYWindow::Paint()
{
    const QSize size = m_plot->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const PlotFrame frame(PlotAreaOf(size.width(), size.height()), RangeOf(m_xs), RangeOf(m_ys));
    {
        QPainter painter(&image);
        PaintAxes(painter, frame, m_x->currentText(), m_y->currentText());
    }
    if (!m_xs.empty()) {
        // The points take the Y series' colour. m_xs holds points only after Refresh found a
        // sample source.
        const TColor color = m_source.Samples->Series(m_y->currentIndex()).Color;
        DrawXY(image, frame, m_xs.data(), m_ys.data(), m_xs.size(), ToQColor(color).rgb());
    }
    m_plot->SetImage(image);
}

QString XYWindow::CursorText() const
{
    return m_cursor->text();
}

void XYWindow::ShowCursorAt(QPoint pixel)
{
    const QSize size = m_plot->size();
    const PlotFrame frame(PlotAreaOf(size.width(), size.height()), RangeOf(m_xs), RangeOf(m_ys));
    // Outside the plot area the cursor line is emptied instead of showing values beyond the axes.
    if (!frame.Area().contains(pixel)) {
        m_cursor->clear();
        return;
    }
    // Each value is shown with five significant digits in the locale's number format.
    m_cursor->setText(tr("Cursor: X %1, Y %2")
                              .arg(QLocale().toString(frame.ValueX(pixel.x()), 'g', 5),
                                   QLocale().toString(frame.ValueY(pixel.y()), 'g', 5)));
}
