#pragma once

#include "app/views/trigger.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The fast display's trigger controls: channel, level, edge, hysteresis, pre-trigger share and
// mode, Arm and Off, and the trigger's state. It only reads its fields and reports; whoever owns
// the trigger arms it. The captured window's width is the owner's to fill in.
class TriggerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TriggerPanel(QWidget *parent = nullptr);

    // The channels offered, by name; the choice stays where it can.
    void SetChannelNames(const QStringList &names);
    // The settings the fields give; a number that does not convert raises EConvertError.
    TriggerSettings Settings() const;
    void SetSettings(const TriggerSettings &settings);
    void SetStatus(const QString &text);
    QString Status() const;

    void Arm();
    void Off();

    std::function<void(const TriggerSettings &settings)> OnArm;
    std::function<void()> OnOff;

private:
    QComboBox *m_channel = nullptr;
    QLineEdit *m_level = nullptr;
    QComboBox *m_edge = nullptr;
    QLineEdit *m_hysteresis = nullptr;
    QSpinBox *m_pre = nullptr;
    QComboBox *m_mode = nullptr;
    QLabel *m_status = nullptr;
};
