#pragma once

#include "app/views/view_source.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class PlotView;
class QPushButton;

// What the signal view windows share: the samples they read, the plot, a timer that follows the
// samples while the window is shown (slower when a picture takes long to make, so that the
// window keeps most of its time) and saving the picture. User-interface thread.
class LiveViewWindow : public QWidget
{
    Q_OBJECT

public:
    // Reads the samples as they are now and paints.
    virtual void Refresh() = 0;
    const QImage &Image() const;
    // Writes the plot; false, with a message shown, when the file cannot be written.
    bool SaveImage(const QString &fileName);

    std::function<QString(QWidget *parent)> ImageFileName;

protected:
    LiveViewWindow(ViewSource source, QWidget *parent);
    ~LiveViewWindow() override;

    // The pickers follow the samples' channels and names.
    virtual void FillChannels() = 0;
    // A "Save image..." button that asks for the name and saves.
    QPushButton *MakeSaveButton();
    // Remembers the samples' state, so that the timer refreshes only when they changed.
    void NoteSamples();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    ViewSource m_source;
    PlotView *m_plot = nullptr;

private:
    void Tick();

    QTimer m_timer;
    std::int64_t m_seenEnd = -1;
    std::uint64_t m_seenChanges = 0;
};
