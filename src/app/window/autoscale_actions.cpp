// The displays' Auto and Follow: the fast display's ranges fitted to its samples and following
// them, the view gestures on its chart, and the slow display's meters fitted to their channels.
#include "app/window/main_window.h"

#include "app/run/fast_display_view.h"
#include "app/run/slow_display_feed.h"
#include "chart/chart_autoscale.h"
#include "chart/rchart.h"
#include "ui_main_window.h"

#include <QSignalBlocker>

void TForm1::SetupAutoscale()
{
    ChartAutoscale &autoscale = m_acquisition->FastAutoscale();
    autoscale.SetEnabled(ui->AutoScaleCheckBox->isChecked());
    autoscale.OnFollowingChanged = [this] { ShowFollowing(); };
    m_acquisition->SlowDisplay().SetAutoScale(ui->AutoScaleSlowCheckBox->isChecked());

    TRChart &chart = *ui->RChart1;
    chart.OnUserRangeChange
            = [this](TCustomRChart *, bool x, bool y) { RChart1UserRangeChange(x, y); };
    chart.OnDblClick = [this](TCustomRChart *) { RChart1DblClick(); };
    connect(ui->AutoScaleCheckBox, &QAbstractButton::toggled, this,
            &TForm1::AutoScaleCheckBoxClick);
    connect(ui->FollowCheckBox, &QAbstractButton::toggled, this, &TForm1::FollowCheckBoxClick);
    connect(ui->AutoScaleSlowCheckBox, &QAbstractButton::toggled, this,
            &TForm1::AutoScaleSlowCheckBoxClick);
}

// Auto off gives the ranges typed (those of the run going on), as the displays had before Auto.
void TForm1::AutoScaleCheckBoxClick()
{
    const bool on = ui->AutoScaleCheckBox->isChecked();
    ChartAutoscale &autoscale = m_acquisition->FastAutoscale();
    autoscale.SetEnabled(on);
    if (on) {
        autoscale.FitAll();
    } else if (!m_acquisition->Running()) {
        ApplyChartRanges();
    } else {
        const RunSettings::FastDisplay &fast = m_acquisition->Settings().Fast;
        TRChart &chart = *ui->RChart1;
        // A trend run's X range scrolls with its samples.
        const double xMax = fast.TrendMode ? chart.ScaleX(1).RangeHigh() : fast.XMax;
        const double xMin = fast.TrendMode ? chart.ScaleX(1).RangeLow() : 0.0;
        SetChannelRanges(chart, xMax, {fast.YMin1, fast.YMax1, fast.YMin2, fast.YMax2});
        if (fast.TrendMode) {
            for (int layer = 1; layer <= kMaxChannels; ++layer) {
                const TScaleProps &y = chart.ScaleY(layer);
                chart.SetRange(layer, xMin, y.RangeLow(), xMax, y.RangeHigh());
            }
        }
    }
    ShowFollowing();
    UpdateAutoscaleControls();
    m_acquisition->PresentFastDisplay();
}

void TForm1::FollowCheckBoxClick()
{
    ChartAutoscale &autoscale = m_acquisition->FastAutoscale();
    if (ui->FollowCheckBox->isChecked())
        autoscale.Resume();
    else
        autoscale.UserChanged(true, true);
    m_acquisition->PresentFastDisplay();
}

void TForm1::AutoScaleSlowCheckBoxClick()
{
    m_acquisition->SlowDisplay().SetAutoScale(ui->AutoScaleSlowCheckBox->isChecked());
    // The ranges typed, until the next samples fit them again.
    ShowMeterChannel(1);
    ShowMeterChannel(2);
}

void TForm1::RChart1DblClick()
{
    m_acquisition->FastAutoscale().FitAll();
    m_acquisition->PresentFastDisplay();
}

// The chart has changed its ranges already; during a run it shows them at once, not at the
// next tick.
void TForm1::RChart1UserRangeChange(bool x, bool y)
{
    m_acquisition->FastAutoscale().UserChanged(x, y);
    if (m_acquisition->Running())
        m_acquisition->PresentFastDisplay();
}

void TForm1::ShowFollowing()
{
    const QSignalBlocker quiet(ui->FollowCheckBox);
    ui->FollowCheckBox->setChecked(m_acquisition->FastAutoscale().Following());
}

void TForm1::UpdateAutoscaleControls()
{
    ui->FollowCheckBox->setEnabled(ui->AutoScaleCheckBox->isChecked());
    // A trend's X range scrolls with its samples; the gestures would fight it.
    ui->RChart1->SetViewGestures(!State().TrendMode);
}
