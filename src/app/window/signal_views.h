#pragma once

#include <QObject>

#include <memory>

class FastDisplayTrigger;
class QAction;
class SpectrumWindow;
class TForm1;
class TriggerPanel;
class XYWindow;
struct ViewSource;

// The main window's signal views: the Spectrum, XY and Trigger entries of the Views menu,
// the windows they open (made at the first use) and the fast display's trigger. The views read
// the run's sample store; the trigger hooks into the run's paints of the fast display.
// User-interface thread.
class SignalViews : public QObject
{
    Q_OBJECT

public:
    explicit SignalViews(TForm1 &form);
    ~SignalViews() override;

    void ShowSpectrum();
    void ShowXY();
    void ShowTrigger();

    SpectrumWindow &Spectrum();
    XYWindow &XY();
    TriggerPanel &TriggerControls();
    FastDisplayTrigger &Trigger() { return *m_trigger; }

private:
    ViewSource Source() const;
    void TriggerOff();

    TForm1 &m_form;
    std::unique_ptr<FastDisplayTrigger> m_trigger;
    std::unique_ptr<SpectrumWindow> m_spectrum;
    std::unique_ptr<XYWindow> m_xy;
    std::unique_ptr<TriggerPanel> m_triggerPanel;
};
