/*
 * Shows the amplitude spectrum of the newest samples of each checked channel and keeps it current.
 * Any change of channel, sample count, window function, scale or typed rate runs Refresh, which
 * computes one trace per channel with the one analyser and fills the rate and peak labels; Paint
 * then draws the traces over axes from 0 to half the rate. The traces stay in m_traces between
 * refreshes, so a resize repaints and the cursor readout looks up bins without computing again.
 */
#include "app/views/spectrum_window.h"

#include "app/views/plot_frame.h"
#include "app/views/plot_view.h"
#include "app/views/series_window.h"
#include "app/views/signal_plots.h"
#include "app/views/view_controls.h"
#include "chart/series_source.h"
#include "platform/color.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The most channel boxes built; channels past this are never offered or drawn.
constexpr int kMaxChannels = 8;

} // namespace

SpectrumWindow::SpectrumWindow(ViewSource source, QWidget *parent)
    : LiveViewWindow(std::move(source), parent)
{
    setWindowTitle(tr("Spectrum"));
    auto *layout = new QVBoxLayout(this);

    m_channelRow = new QWidget(this);
    auto *channelLayout = new QHBoxLayout(m_channelRow);
    channelLayout->setContentsMargins(0, 0, 0, 0);
    channelLayout->addWidget(new QLabel(tr("Channels:"), m_channelRow));
    for (int k = 0; k < kMaxChannels; ++k) {
        auto *box = new QCheckBox(m_channelRow);
        box->setChecked(k == 0);
        connect(box, &QCheckBox::toggled, this, &SpectrumWindow::Refresh);
        channelLayout->addWidget(box);
        m_channels.push_back(box);
    }
    channelLayout->addStretch();
    layout->addWidget(m_channelRow);

    auto *settings = new QHBoxLayout;
    settings->addWidget(new QLabel(tr("Samples:"), this));
    m_count = MakeSampleCountBox(this, 65536);
    settings->addWidget(m_count);
    settings->addWidget(new QLabel(tr("Window:"), this));
    m_window = new QComboBox(this);
    // The item order has to follow WindowFunction, since the index is cast to it in Refresh and
    // from it in SetWindowFunction.
    m_window->addItems({tr("Hann"), tr("Hamming"), tr("Blackman"), tr("none")});
    settings->addWidget(m_window);
    settings->addWidget(new QLabel(tr("Level:"), this));
    m_scale = new QComboBox(this);
    // Index 0 is dB; Refresh, Paint, LevelText and SetDecibels all rely on that.
    m_scale->addItems({tr("dB"), tr("linear")});
    settings->addWidget(m_scale);
    settings->addWidget(new QLabel(tr("Rate (Hz):"), this));
    m_rateEdit = new QLineEdit(this);
    m_rateEdit->setPlaceholderText(tr("measured"));
    m_rateEdit->setMaximumWidth(100);
    settings->addWidget(m_rateEdit);
    m_rateLabel = new QLabel(this);
    settings->addWidget(m_rateLabel);
    settings->addStretch();
    settings->addWidget(MakeSaveButton());
    layout->addLayout(settings);

    layout->addWidget(m_plot, 1);
    m_peak = new QLabel(this);
    m_peak->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_peak);
    m_cursor = new QLabel(this);
    layout->addWidget(m_cursor);

    for (QComboBox *box : {m_count, m_window, m_scale})
        connect(box, &QComboBox::currentIndexChanged, this, &SpectrumWindow::Refresh);
    connect(m_rateEdit, &QLineEdit::editingFinished, this, &SpectrumWindow::Refresh);
    // The cursor readout and the repaint on resize reuse the traces already computed; neither
    // reads samples.
    m_plot->OnMouseMove = [this](QPoint pixel) { ShowCursorAt(pixel); };
    m_plot->OnResize = [this] { Paint(); };
    resize(860, 560);
}

SpectrumWindow::~SpectrumWindow() = default;

void SpectrumWindow::SetSeries(const std::vector<int> &series)
{
    for (int k = 0; k < kMaxChannels; ++k) {
        // Each box is silenced while it is set, so that up to eight toggles cause the one Refresh
        // below instead of one each.
        const QSignalBlocker quiet(m_channels[std::size_t(k)]);
        m_channels[std::size_t(k)]->setChecked(std::ranges::find(series, k) != series.end());
    }
    Refresh();
}

void SpectrumWindow::SetSampleCount(int count)
{
    // findData gives -1 for a count not offered, which falls back to the first item; a changed
    // index runs Refresh through the combo's connection.
    m_count->setCurrentIndex(std::max(0, m_count->findData(count)));
}

void SpectrumWindow::SetWindowFunction(WindowFunction window)
{
    m_window->setCurrentIndex(int(window));
}

void SpectrumWindow::SetDecibels(bool on)
{
    m_scale->setCurrentIndex(on ? 0 : 1);
}

void SpectrumWindow::SetTypedRate(double rate)
{
    // A rate of 0 or less empties the field so that Rate measures it; Refresh is called directly
    // because setText does not emit editingFinished.
    m_rateEdit->setText(rate > 0 ? QLocale().toString(rate) : QString());
    Refresh();
}

// The channel boxes follow the samples' channels and their names.
void SpectrumWindow::FillChannels()
{
    const int count = m_source.Samples ? m_source.Samples->SeriesCount() : 0;
    for (int k = 0; k < kMaxChannels; ++k) {
        QCheckBox *box = m_channels[std::size_t(k)];
        // Boxes past the source's channel count are hidden, not removed, so their check state is
        // kept; CheckedSeries skips them.
        box->setVisible(k < count);
        if (k < count)
            box->setText(m_source.Name ? m_source.Name(k) : QString::number(k + 1));
    }
}

std::vector<int> SpectrumWindow::CheckedSeries() const
{
    std::vector<int> series;
    const int count = m_source.Samples ? m_source.Samples->SeriesCount() : 0;
    // Hidden boxes that are still checked are skipped because the loop is bounded by the channel
    // count.
    for (int k = 0; k < count && k < kMaxChannels; ++k)
        if (m_channels[std::size_t(k)]->isChecked())
            series.push_back(k);
    return series;
}

double SpectrumWindow::Rate(std::int64_t first, std::int64_t end, bool &known) const
{
    bool typed = false;
    // A typed rate wins when it parses in the user's locale and is positive and finite; otherwise
    // the measured rate, and failing both, 1 with known false.
    const double rate = QLocale().toDouble(m_rateEdit->text().trimmed(), &typed);
    known = true;
    if (typed && rate > 0 && std::isfinite(rate))
        return rate;
    if (m_source.MeasuredRate)
        if (const auto measured = m_source.MeasuredRate(first, end); measured && *measured > 0)
            return *measured;
    known = false;
    return 1.0; // X counts cycles per sample
}

void SpectrumWindow::Refresh()
{
    m_traces.clear();
    const TSeriesSource *samples = m_source.Samples;
    NoteSamples();
    if (samples) {
        // A power of two, so that the plans stay few while a run fills the window.
        const std::int64_t held = samples->EndSample() - samples->FirstSample();
        // Example: 65536 asked for but 50000 held gives wanted 50000 and n 32768; fewer than 2
        // held gives n 0, and the loop below draws nothing.
        const std::int64_t wanted = std::min<std::int64_t>(m_count->currentData().toInt(), held);
        const std::int64_t n
                = wanted >= 2 ? std::int64_t(std::bit_floor(std::uint64_t(wanted))) : 0;
        const bool decibels = m_scale->currentIndex() == 0;
        for (const int series : CheckedSeries()) {
            if (n < 2)
                break;
            // m_samples is reused for every channel; the rate is taken per channel, and the last
            // channel's rate is the one the axis and labels use.
            const std::int64_t first = ReadLastSamples(*samples, series, n, m_samples);
            m_rate = Rate(first, first + n, m_rateKnown);
            Trace trace;
            trace.Series = series;
            m_analyzer.Compute(m_samples.data(), m_samples.size(),
                               WindowFunction(m_window->currentIndex()), m_rate, trace.Result);
            // Result keeps the linear amplitudes for FindPeak; Levels holds what is shown and what
            // the cursor and peak labels read.
            trace.Levels = trace.Result.Amplitudes;
            if (decibels)
                for (float &level : trace.Levels)
                    level = float(ToDecibels(level));
            m_traces.push_back(std::move(trace));
        }
    }
    m_rateLabel->setText(m_traces.empty() || !m_rateKnown || !m_rateEdit->text().trimmed().isEmpty()
                                 ? QString()
                                 : tr("%1 Hz measured").arg(QLocale().toString(m_rate, 'f', 1)));
    QStringList peaks;
    for (const Trace &trace : m_traces) {
        // FindPeak skips bin 0, so the peak is never the offset; its level is read from Levels, in
        // the unit shown.
        const SpectrumPeak peak = FindPeak(trace.Result);
        peaks << tr("%1: peak %2 Hz, %3")
                         .arg(m_source.Name ? m_source.Name(trace.Series)
                                            : QString::number(trace.Series + 1),
                              QLocale().toString(peak.Frequency, 'f', 2),
                              LevelText(trace.Levels.size() > peak.Bin ? trace.Levels[peak.Bin]
                                                                       : 0.0));
    }
    m_peak->setText(peaks.join(QStringLiteral("   ")));
    Paint();
}

QString SpectrumWindow::LevelText(double level) const
{
    return m_scale->currentIndex() == 0 ? tr("%1 dB").arg(QLocale().toString(level, 'f', 1))
                                        : QLocale().toString(level, 'g', 4);
}

void SpectrumWindow::Paint()
{
    const QSize size = m_plot->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Levels at -240 are the silence floor that ToDecibels gives and are left out of the range, so
    // a silent bin does not stretch the dB axis down to it.
    double low = INFINITY;
    double high = -INFINITY;
    for (const Trace &trace : m_traces)
        for (const float level : trace.Levels)
            if (level > -240.0f) {
                low = std::min(low, double(level));
                high = std::max(high, double(level));
            }
    const bool decibels = m_scale->currentIndex() == 0;
    // X runs from 0 to half the rate, the highest frequency the bins reach.
    const PlotFrame frame(PlotAreaOf(size.width(), size.height()), {0.0, m_rate / 2.0},
                          LevelRange(low, high, decibels));
    {
        // The painter lives in its own block so that it has ended before DrawTrace takes the
        // image.
        QPainter painter(&image);
        PaintAxes(painter, frame, m_rateKnown ? tr("Frequency (Hz)") : tr("Frequency (1/sample)"),
                  decibels ? tr("Level (dB)") : tr("Amplitude"));
    }
    for (const Trace &trace : m_traces) {
        DrawTrace(image, frame, trace.Levels, trace.Result.BinWidth,
                  ToQColor(m_source.Samples->Series(trace.Series).Color).rgb());
    }
    m_plot->SetImage(image);
}

QString SpectrumWindow::PeakText() const
{
    return m_peak->text();
}

QString SpectrumWindow::CursorText() const
{
    return m_cursor->text();
}

void SpectrumWindow::ShowCursorAt(QPoint pixel)
{
    const QSize size = m_plot->size();
    const QRect area = PlotAreaOf(size.width(), size.height());
    if (m_traces.empty() || !area.contains(pixel)) {
        m_cursor->clear();
        return;
    }
    const Trace &trace = m_traces.front();
    const PlotFrame frame(area, {0.0, m_rate / 2.0}, {0.0, 1.0});
    const double frequency = std::max(0.0, frame.ValueX(pixel.x()));
    // The nearest bin of the first trace, capped at its last; example: rate 1000 Hz and n 1024
    // give a width of 0.9765625 Hz, and 100 Hz rounds to bin 102, read out as 99.61 Hz.
    const auto bin = std::min(trace.Levels.size() - 1,
                              std::size_t(std::lround(frequency / trace.Result.BinWidth)));
    m_cursor->setText(tr("Cursor: %1 Hz, %2")
                              .arg(QLocale().toString(double(bin) * trace.Result.BinWidth, 'f', 2),
                                   LevelText(trace.Levels[bin])));
}
