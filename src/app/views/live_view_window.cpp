#include "app/views/live_view_window.h"

#include "app/views/plot_view.h"
#include "app/views/view_controls.h"
#include "chart/series_source.h"

#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kFastestTick = 100; // ms: ten pictures a second at most

} // namespace

LiveViewWindow::LiveViewWindow(ViewSource source, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ImageFileName(AskImageFileName)
    , m_source(std::move(source))
    , m_plot(new PlotView(this))
{
    connect(&m_timer, &QTimer::timeout, this, &LiveViewWindow::Tick);
}

LiveViewWindow::~LiveViewWindow() = default;

const QImage &LiveViewWindow::Image() const
{
    return m_plot->Image();
}

bool LiveViewWindow::SaveImage(const QString &fileName)
{
    return WriteViewImage(Image(), fileName);
}

QPushButton *LiveViewWindow::MakeSaveButton()
{
    auto *save = new QPushButton(tr("Save image..."), this);
    connect(save, &QPushButton::clicked, this, [this] {
        const QString name = ImageFileName(this);
        if (!name.isEmpty())
            SaveImage(name);
    });
    return save;
}

void LiveViewWindow::NoteSamples()
{
    if (const TSeriesSource *samples = m_source.Samples) {
        m_seenEnd = samples->EndSample();
        m_seenChanges = samples->Changes();
    }
}

void LiveViewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FillChannels();
    Refresh();
    m_timer.start(kFastestTick);
}

void LiveViewWindow::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void LiveViewWindow::Tick()
{
    const TSeriesSource *samples = m_source.Samples;
    if (!samples || (samples->EndSample() == m_seenEnd && samples->Changes() == m_seenChanges))
        return;
    QElapsedTimer clock;
    clock.start();
    FillChannels();
    Refresh();
    m_timer.setInterval(std::max<int>(kFastestTick, int(clock.elapsed()) * 4));
}
