#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// Shows a picture painted elsewhere and reports the mouse over it; the views paint their plots
// off-screen at this widget's size, so the same painting runs headless in tests.
class PlotView : public QWidget
{
    Q_OBJECT

public:
    explicit PlotView(QWidget *parent = nullptr);

    void SetImage(const QImage &image);
    const QImage &Image() const { return m_image; }

    std::function<void(QPoint pixel)> OnMouseMove;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
};

// The sample counts a view offers: 1,024 .. 1,048,576 in powers of two.
QList<int> ViewSampleCounts();
