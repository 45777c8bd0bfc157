/*
 * Builds a Views menu in the main window's menu bar that opens the Spectrum, XY and Trigger
 * windows, each made on first use and kept afterwards. Spectrum and XY read the run's sample store
 * through the ViewSource that Source builds. The trigger panel's callbacks arm or switch off the
 * fast display trigger. The run's phase changes tell that trigger when a run begins or ends, and
 * it gets a turn before each present of the fast display.
 */
#include "app/window/signal_views.h"

#include "app/run/fast_display_view.h"
#include "app/run/sample_store.h"
#include "app/tools/tool_window.h"
#include "app/views/spectrum_window.h"
#include "app/views/trigger_panel.h"
#include "app/views/view_source.h"
#include "app/views/xy_window.h"
#include "app/window/fast_display_trigger.h"
#include "app/window/main_window.h"
#include "ui_main_window.h"

#include <QAction>
#include <QMenu>

#include <chrono>

SignalViews::SignalViews(TForm1 &form)
    : m_form(form)
    , m_trigger(std::make_unique<FastDisplayTrigger>(*form.Form().RChart1, form.Run().Store()))
{
    // A menu of its own: the views stay at hand during a run, when Mathematic is locked.
    Ui::TForm1 &ui = form.Form();
    auto *menu = new QMenu(tr("Views"), ui.MainMenu1);
    menu->setObjectName(QStringLiteral("MenueViews"));
    // Inserted before the Tools entry, so Views sits just left of Tools in the menu bar.
    ui.MainMenu1->insertMenu(ui.Tools->menuAction(), menu);
    const auto add
            = [this, menu](const QString &text, const QString &name, void (SignalViews::*show)()) {
                  QAction *action = menu->addAction(text);
                  action->setObjectName(name);
                  connect(action, &QAction::triggered, this, show);
              };
    add(tr("Spectrum..."), QStringLiteral("MenueSpectrum"), &SignalViews::ShowSpectrum);
    add(tr("XY..."), QStringLiteral("MenueXY"), &SignalViews::ShowXY);
    add(tr("Trigger..."), QStringLiteral("MenueTrigger"), &SignalViews::ShowTrigger);

    Acquisition &run = form.Run();
    run.FastDisplay().SetBeforePresent([this] { m_trigger->Present(); });
    // A device that comes back continues its run: only a run from Idle begins anew.
    connect(&run, &Acquisition::PhaseChanged, this,
            [this, last = Acquisition::Phase::Idle](Acquisition::Phase phase) mutable {
                // With last starting at Idle, the step Idle to a running phase calls RunBegins
                // once, a step between two phases other than Idle calls nothing, and every step
                // into Idle calls RunEnds.
                if (phase == Acquisition::Phase::Idle)
                    m_trigger->RunEnds();
                else if (last == Acquisition::Phase::Idle)
                    m_trigger->RunBegins();
                last = phase;
            });
}

SignalViews::~SignalViews() = default;

ViewSource SignalViews::Source() const
{
    Acquisition &run = m_form.Run();
    const SampleStore &store = run.Store();
    return {.Samples = &store,
            .Name = [&run](int series) { return run.Settings().ChannelName(series + 1); },
            .MeasuredRate
            = [&store](std::int64_t first, std::int64_t end) -> std::optional<double> {
                // Fewer than two samples, or a range reaching outside what the store still holds,
                // gives no rate.
                if (end - first < 2 || first < store.FirstSample() || end > store.EndSample())
                    return std::nullopt;
                const std::chrono::duration<double> span
                        = store.ReadTime(end - 1) - store.ReadTime(first);
                if (span.count() <= 0)
                    return std::nullopt;
                // Counts intervals, not samples: with first 0 and end 101 there are 100 intervals,
                // and if they span 0.5 s the rate is 200 per second.
                return double(end - 1 - first) / span.count();
            }};
}

SpectrumWindow &SignalViews::Spectrum()
{
    if (!m_spectrum)
        m_spectrum = std::make_unique<SpectrumWindow>(Source(), &m_form);
    return *m_spectrum;
}

XYWindow &SignalViews::XY()
{
    if (!m_xy)
        m_xy = std::make_unique<XYWindow>(Source(), &m_form);
    return *m_xy;
}

TriggerPanel &SignalViews::TriggerControls()
{
    if (!m_triggerPanel) {
        m_triggerPanel = std::make_unique<TriggerPanel>(&m_form);
        m_triggerPanel->OnArm = [this](const TriggerSettings &settings) {
            // Passes whether the run is running at the moment of arming.
            m_trigger->Arm(settings, m_form.Run().Running());
        };
        m_triggerPanel->OnOff = [this] { TriggerOff(); };
        // The trigger's status reaches the panel only from here, so status changes before the
        // panel's first creation are not shown.
        m_trigger->OnStatusChanged = [this] { m_triggerPanel->SetStatus(m_trigger->StatusText()); };
    }
    return *m_triggerPanel;
}

void SignalViews::ShowSpectrum()
{
    ShowCentredOnParent(&Spectrum());
}

void SignalViews::ShowXY()
{
    ShowCentredOnParent(&XY());
}

void SignalViews::ShowTrigger()
{
    TriggerPanel &panel = TriggerControls();
    panel.SetChannelNames(m_form.Run().Settings().ChannelNames());
    if (!panel.isVisible()) {
        // Over the settings at the lower left, which a run locks, not over the chart it acts on.
        panel.adjustSize();
        const QRect owner = m_form.frameGeometry();
        // Aligns the panel's bottom edge with the main window's bottom edge.
        panel.move(owner.left(), owner.bottom() - panel.frameGeometry().height());
        panel.show();
    }
    panel.raise();
    panel.activateWindow();
}

// A trend run scrolls on from the newest samples; otherwise the ranges come back.
void SignalViews::TriggerOff()
{
    Acquisition &run = m_form.Run();
    m_trigger->Off(run.Running() && run.State().TrendMode);
}
