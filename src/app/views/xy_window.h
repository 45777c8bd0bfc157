#pragma once

#include "app/views/live_view_window.h"
#include "app/views/plot_frame.h"

#include <vector>

class QComboBox;
class QLabel;

// One channel against another over their last N samples (Lissajous figures, a sensor's
// hysteresis), on ranges that hold the points. While shown it follows the samples on a timer.
// User-interface thread.
class XYWindow : public LiveViewWindow
{
    Q_OBJECT

public:
    XYWindow(ViewSource source, QWidget *parent = nullptr);
    ~XYWindow() override;

    // Series indexes of the X and Y channels.
    void SetChannels(int xSeries, int ySeries);
    void SetSampleCount(int count);

    void Refresh() override;
    QString CursorText() const;
    void ShowCursorAt(QPoint pixel);

protected:
    void FillChannels() override;

private:
    void Paint();
    PlotRange RangeOf(const std::vector<float> &values) const;

    std::vector<float> m_xs;
    std::vector<float> m_ys;

    QComboBox *m_x = nullptr;
    QComboBox *m_y = nullptr;
    QComboBox *m_count = nullptr;
    QLabel *m_cursor = nullptr;
};
