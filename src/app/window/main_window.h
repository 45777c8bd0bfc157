#pragma once

#include "app/run/acquisition.h"
#include "app/window/file_name_source.h"
#include "chart/chart_control_types.h"

#include <QMainWindow>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class TForm1;
}

class ChannelLegend;
class RecordingConsumer;
class RecordingLoader;
class RunRecording;
class SignalViews;
struct RecordingLayout;
struct RecordingLoad;
class ChannelTable;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressDialog;
class QRadioButton;
class QWidget;
class TComDataPacket;
class TComPort;
class TCustomComPort;
class TFormHilfe;
class TFormInfo;
class TFormStatistics;
class TWebData;
class VersionCheck;
enum class TDisplayPage;

// The main window. It owns the port, the framer, the run (Acquisition) and the controls of its
// Designer form; its actions are the handlers below, grouped in source files by concern:
// acquisition control, run settings, channels, fast display, slow display, files and export,
// recording, terminal page. Start reads the controls into one RunSettings value and hands it to
// the run; the controls follow the run's phase, and the window never writes the run's state.
// Everything runs on the user-interface thread.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Restores the window when minimised and brings it in front of the others.
    void BringToFront();

    // The windows opened from the menu; set by whoever creates them.
    void SetStatisticsWindow(TFormStatistics *window);
    void SetInfoWindow(TFormInfo *window) { m_infoWindow = window; }
    void SetHelpWindow(TFormHilfe *window) { m_helpWindow = window; }

    // Where the file actions get their names from (dialogs by default; tests supply names).
    void SetFileNameSource(std::unique_ptr<FileNameSource> source);

    Ui::TForm1 &Form() { return *ui; }
    TComPort &ComPort1() { return *m_comPort1; }
    TComDataPacket &ComDataPacket1() { return *m_comDataPacket1; }
    QTimer &Timer1() { return m_acquisition->UpdateTimer(); }
    TWebData &WebData1() { return *m_webData1; }
    Acquisition &Run() { return *m_acquisition; }
    // The Spectrum, XY and Trigger views of the Views menu.
    SignalViews &Views() { return *m_signalViews; }
    const AcquisitionState &State() const { return m_acquisition->State(); }
    QString StatusText(int panel) const;
    // The recording's part of the status bar, at its right.
    QString RecordingStatusText() const;
    TDisplayPage ActivePage() const;

    // Acquisition control.
    // The settings of a run as the controls give them now; a field that does not convert
    // raises EConvertError naming it (and gets the focus), and nothing else changes.
    RunSettings ReadRunSettings();
    void FormShow();
    void StartButtonClick();
    void StopButtonClick();
    void RunStop() { StopButtonClick(); }
    void Timer1Timer();
    void RunTicked();
    void ShowDataHint(const QString &text);
    void PageControl2Change();
    void Ch1RadioButtonClick();
    void CH2RadioButtonClick();
    void CheckBoxAutoComClick();
    void ComComboBox1Select();
    void CheckBoxPortClick();
    void ComPort1Rx80Full(TCustomComPort *sender);
    void ComPort1DeviceLost();
    // A run or the terminal whose device went away waits for it to come back.
    bool WaitingForPort() const;
    void Einstellungen1Click();

    // Channels.
    void ChNRadioButtonClick();
    void ChannelCountSpinBoxChange();
    void ChannelVisibilityChange();
    void ComboBoxMeterChannelChange();
    void ChannelNamesChange();
    // The device named channels: the names replace those typed, everywhere.
    void DeviceNamedChannels(const QStringList &names);
    void SetBroughtNames(const QStringList &names);
    // The chosen channel's name: its name field; where that holds no name, the name the run's
    // device or the file shown brought, else "CH<n>".
    QString ChannelName(int channel) const;
    const ChannelLegend &Legend() const { return *m_legend; }
    // The slow display's legend over the trend, with more than two channels.
    const ChannelLegend &TrendLegend() const { return *m_trendLegend; }

    // Fast display.
    void ClearGraphButtonClick();
    void ResetAxisButtonClick();
    void ShowGridCheckBoxClick();
    void DoubleTicsCheckBoxClick();
    void NormalRadioButtonClick();
    void ZoomRadioButtonClick();
    void TrendCheckBoxClick();
    // X shows the samples' seconds where they have them and "X in seconds" is checked, their
    // number otherwise; the view then fits the samples.
    void ApplyXAxis();
    void RChart1MouseMoveInChart(bool inChart, TShiftState shift, double rMousePosX,
                                 double rMousePosY);
    void TabSheetFastDisplayShow();
    void TabSheetSlowDisplayShow();
    void FormResize();
    // Auto fits the displays' ranges to the samples; Follow keeps the fast display on the newest.
    void AutoScaleCheckBoxClick();
    void FollowCheckBoxClick();
    void AutoScaleSlowCheckBoxClick();
    // Fits every sample into view and follows them again.
    void RChart1DblClick();
    void RChart1UserRangeChange(bool x, bool y);

    // Slow display.
    void ComboBoxTrendIntervalChange();
    void BigJumpRevBtnClick();
    void JumpRevBtnClick();
    void JumpFwdBtnClick();
    void BigJumpFwdBtnClick();
    void AbTrend1NewCursorPos();
    void CheckBoxThickCh1Click();
    void CheckBoxThickCh2Click();

    // Files and export.
    void Grafikdrucken1Click();
    void ErfassungSpeichernClick();
    void ErfassungladenClick();
    void DatenExportimCSVFormat1Click();
    void SlowDisplaySitzungspeichern1Click();
    void SlowDisplaySitzungladen1Click();
    void ToolsCopyFDClipboardClick();
    void MenueStatisticsClick();
    // Reads a recording (or any CSV of numbers) on a thread, with a progress dialog that can
    // cancel it, and shows it on the fast display as a finished run.
    void OpenRecordingClick();
    void SaveShownAsRecordingClick();
    void OpenRecording(const QString &fileName);
    bool OpeningRecording() const;

    // Recording every sample to a file.
    void RecordButtonClick();
    void RecordMenuItemClick();
    RunRecording &Recording() { return m_acquisition->Recording(); }

    // Terminal page.
    void BtnTerminalStartClick();
    void BtnTerminalStopClick();
    void BtnTerminalSendClick();
    void ButtonClearTerminalClick();
    void ComboBoxTerminalLinesChange();
    void CheckBoxTerminalHexClick();

    // Info menu.
    void BtnHilfeClick();
    void BtnCheckNewVersionClick();
    void Info2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyDesignTimeSettings();
    // The window's controls follow (running, page, channels, Port mode, trend mode).
    void UpdateWindowState();
    // The window's side of a run: preparing the displays at Start, and Idle again after it.
    void SetupAcquisition();
    void RunPhaseChanged(Acquisition::Phase phase);
    void RunEnded();
    void SettleWindow();
    void ApplyChannelCount(int channels);
    int ChosenChannelCount() const;
    bool ChannelShown(int channel) const;
    void ApplyChannelVisibility();
    void UpdateLegend(std::optional<double> cursorX);
    void SetupChannels();
    void SetupRecording();
    void RecordingOpened(const RecordingLoad &load, std::unique_ptr<RecordingConsumer> consumer);
    void ShowRecordingChannels(const RecordingLayout &layout);
    void RecordingStateChanged();
    QString TypedChannelName(int channel) const;
    void ShowBroughtNames();
    void ShowMeterChannel(int meter);
    void ShowMeterChannels();
    void FillMeterPickers();
    void ApplyChartRanges();
    void SetupAutoscale();
    void ShowFollowing();
    void UpdateAutoscaleControls();
    void SetTrendMode(bool on);
    char ChosenSeparator(char otherwise) const;
    void FormatComboBoxChange();
    void UseDemoSettings(bool bin);

    void ConnectActions();
    void SetupStatusBar();
    void SetChannelHint(int channels);
    void SetPageTabEnabled(QWidget *page, bool enabled);
    void SetSettingsTabVisible(QWidget *page, bool visible);
    static void SetMenuEnabled(QMenu *menu, bool enabled);
    static void SetRadioChecked(QRadioButton *radio, bool checked);
    void SetStatusText(int panel, const QString &text);
    void FreezeWindowSize(bool frozen);
    void FitIntoScreen();
    void MakeSettingsPagesScrollable();
    void DetachTerminal();
    void MonitorReceived();
    // A range edit's value as typed; one that does not read raises with the field's name.
    double ReadRangeEdit(QLineEdit *edit);
    QString ChooseFileName(FileNameSource::Purpose purpose);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<TComPort> m_comPort1;
    std::unique_ptr<TComDataPacket> m_comDataPacket1;
    std::unique_ptr<Acquisition> m_acquisition; // refers to the port, framer and displays
    std::unique_ptr<TWebData> m_webData1;
    std::unique_ptr<VersionCheck> m_versionCheck;
    std::unique_ptr<FileNameSource> m_fileNames;
    std::unique_ptr<RecordingLoader> m_recordingLoader; // made at the first open
    std::unique_ptr<SignalViews> m_signalViews; // refers to the run and the chart
    QProgressDialog *m_openProgress = nullptr;
    bool m_xInSeconds = false; // the store's samples are drawn over their seconds
    ElidedLabel *m_statusPanels[3] = {};
    ElidedLabel *m_recordingStatus = nullptr;
    // Names the run's device or the file shown gave its channels; the typed ones win.
    std::array<QString, kMaxChannels> m_broughtNames;
    QString m_dataHint; // the hint on bytes that decode to nothing, while shown
    // The terminal page's monitor of a run: the last screen of bytes, and when it was drawn.
    static constexpr std::chrono::milliseconds kMonitorInterval {500};
    std::string m_monitorTail;
    RunProgress::Clock::time_point m_monitorShown {};
    ChannelTable *m_channelTable = nullptr; // owned by its table widget
    ChannelLegend *m_legend = nullptr; // owned by the chart
    ChannelLegend *m_trendLegend = nullptr; // owned by the trend
    // The channel each meter picker was last set to; it shows channel 1 while the run has
    // fewer channels.
    std::array<int, 2> m_meterPicks {1, 2};
    TFormStatistics *m_statistics = nullptr;
    TFormInfo *m_infoWindow = nullptr;
    TFormHilfe *m_helpWindow = nullptr;
    bool m_shown = false;
};
