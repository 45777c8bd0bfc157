#pragma once

#include "app/views/live_view_window.h"
#include "app/views/spectrum.h"

#include <vector>

class PlotFrame;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The spectrum of the last N samples of one or more channels: window function, level in dB or
// linear, X in Hz from the measured or typed sample rate, the peak of every channel and the
// level under the mouse. While shown it follows the samples, so that a million-sample spectrum
// never holds the window up. Computes on the user-interface thread (the analyser's plans
// belong to it).
class SpectrumWindow : public LiveViewWindow
{
    Q_OBJECT

public:
    SpectrumWindow(ViewSource source, QWidget *parent = nullptr);
    ~SpectrumWindow() override;

    // The channels (series indexes) drawn.
    void SetSeries(const std::vector<int> &series);
    void SetSampleCount(int count);
    void SetWindowFunction(WindowFunction window);
    void SetDecibels(bool on);
    // Samples per second; 0 measures it.
    void SetTypedRate(double rate);

    void Refresh() override;
    QString PeakText() const;
    QString CursorText() const;
    // The readout for the mouse at this pixel of the plot.
    void ShowCursorAt(QPoint pixel);

protected:
    void FillChannels() override;

private:
    struct Trace
    {
        int Series = 0;
        Spectrum Result;
        std::vector<float> Levels; // in the unit shown
    };
    std::vector<int> CheckedSeries() const;
    double Rate(std::int64_t first, std::int64_t end, bool &measured) const;
    void Paint();
    QString LevelText(double level) const;

    SpectrumAnalyzer m_analyzer;
    std::vector<Trace> m_traces;
    std::vector<float> m_samples;
    double m_rate = 1.0;
    bool m_rateKnown = false;

    std::vector<QCheckBox *> m_channels;
    QWidget *m_channelRow = nullptr;
    QComboBox *m_count = nullptr;
    QComboBox *m_window = nullptr;
    QComboBox *m_scale = nullptr;
    QLineEdit *m_rateEdit = nullptr;
    QLabel *m_rateLabel = nullptr;
    QLabel *m_peak = nullptr;
    QLabel *m_cursor = nullptr;
};
