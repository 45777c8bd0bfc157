#pragma once

#include "app/tools/vector.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The statistics window: descriptive statistics of one channel's samples in nine memo lines.
//
// Use: construct hidden with the main window as parent, set ChannelNames to a function that
// names the fast display's channels and SampleSource to one that returns a channel's samples as
// they are now, and call ShowModal() from the menu. Showing the window fills the channel picker
// (keeping the channel picked before while there is one); "Analyze Channel <n>" asks
// SampleSource for the picked channel at the moment of the click. An empty source analyses no
// samples (nine lines of zeros); without ChannelNames there is channel 1 only.
class TFormStatistics : public QDialog
{
    Q_OBJECT

public:
    explicit TFormStatistics(QWidget *mainWindow = nullptr);

    std::function<QStringList()> ChannelNames;
    std::function<std::vector<double>(int channel)> SampleSource;

    // Centres the window on its parent and runs it modally until Close.
    void ShowModal();

    // Writes the nine result lines for these samples into the memo.
    void Analyze(const std::vector<double> &samples);

    void btnAnalyzeClick();
    void btnCopyClick();
    void btnCloseClick();

    QPlainTextEdit *Memo1() const { return m_memo; }
    QComboBox *cbChannel() const { return m_channel; }
    // The channel the analysis reads, 1 to 8.
    int Channel() const;
    void SetChannel(int channel);
    TVector &Vec1() { return m_vec1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FillChannels();

    QComboBox *m_channel;
    QPushButton *m_btnAnalyze;
    QPushButton *m_btnCopy;
    QPushButton *m_btnClose;
    QPlainTextEdit *m_memo;
    TVector m_vec1;
};
