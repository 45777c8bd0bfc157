#pragma once

#include "app/views/plot_frame.h"
#include "app/views/view_source.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class PlotView;
class QComboBox;
class QLabel;

// One channel against another over their last N samples (Lissajous figures, a sensor's
// hysteresis), on ranges that hold the points. While shown it follows the samples on a timer.
// User-interface thread.
class XYWindow : public QWidget
{
    Q_OBJECT

public:
    XYWindow(ViewSource source, QWidget *parent = nullptr);
    ~XYWindow() override;

    // Series indexes of the X and Y channels.
    void SetChannels(int xSeries, int ySeries);
    void SetSampleCount(int count);

    void Refresh();
    const QImage &Image() const;
    QString CursorText() const;
    void ShowCursorAt(QPoint pixel);
    bool SaveImage(const QString &fileName);

    std::function<QString(QWidget *parent)> ImageFileName;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FillChannels();
    void Paint();
    PlotRange RangeOf(const std::vector<float> &values) const;

    ViewSource m_source;
    std::vector<float> m_xs;
    std::vector<float> m_ys;
    std::int64_t m_seenEnd = -1;
    std::uint64_t m_seenChanges = 0;
    QTimer m_timer;

    QComboBox *m_x = nullptr;
    QComboBox *m_y = nullptr;
    QComboBox *m_count = nullptr;
    PlotView *m_plot = nullptr;
    QLabel *m_cursor = nullptr;
};
