#include "app/views/plot_view.h"

#include <QMouseEvent>
#include <QPainter>

PlotView::PlotView(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(320, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlotView::SetImage(const QImage &image)
{
    m_image = image;
    update();
}

void PlotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_image);
}

void PlotView::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

void PlotView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize();
}

QList<int> ViewSampleCounts()
{
    QList<int> counts;
    for (int n = 1024; n <= 1048576; n *= 2)
        counts << n;
    return counts;
}
