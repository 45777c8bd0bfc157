/*
 * Builds a separate trigger window whose fields turn into TriggerSettings when Arm is pressed; the
 * owner receives them through OnArm and the Off button through OnOff, and reports the trigger's
 * state back with SetStatus. SetSettings writes settings back into the same fields.
 */
#include "app/views/trigger_panel.h"

#include "platform/exception.h"
#include "platform/number_text.h"
#include "platform/user_interface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

TriggerPanel::TriggerPanel(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Trigger"));
    auto *form = new QFormLayout(this);
    m_channel = new QComboBox(this);
    form->addRow(tr("Channel:"), m_channel);
    m_level = new QLineEdit(QLocale().toString(5.0, 'f', 2), this);
    form->addRow(tr("Level:"), m_level);
    m_edge = new QComboBox(this);
    m_edge->addItems({tr("Rising"), tr("Falling")});
    form->addRow(tr("Edge:"), m_edge);
    m_hysteresis = new QLineEdit(QLocale().toString(0.0, 'f', 2), this);
    m_hysteresis->setToolTip(
            tr("How far the signal must first lie on the other side of the level"));
    form->addRow(tr("Hysteresis:"), m_hysteresis);
    m_pre = new QSpinBox(this);
    m_pre->setRange(0, 100);
    // 25 % matches the default PreShare of TriggerSettings.
    m_pre->setValue(25);
    m_pre->setSuffix(QStringLiteral(" %"));
    form->addRow(tr("Pre-trigger:"), m_pre);
    m_mode = new QComboBox(this);
    m_mode->addItems({tr("Normal"), tr("Single")});
    form->addRow(tr("Mode:"), m_mode);
    auto *buttons = new QHBoxLayout;
    auto *arm = new QPushButton(tr("Arm"), this);
    auto *off = new QPushButton(tr("Off"), this);
    buttons->addWidget(arm);
    buttons->addWidget(off);
    form->addRow(buttons);
    m_status = new QLabel(tr("Off"), this);
    form->addRow(tr("State:"), m_status);
    connect(arm, &QPushButton::clicked, this, &TriggerPanel::Arm);
    connect(off, &QPushButton::clicked, this, &TriggerPanel::Off);
    // A single channel is offered from the start so that the combo has a current index.
    SetChannelNames({QStringLiteral("1")});
}

void TriggerPanel::SetChannelNames(const QStringList &names)
{
    const int chosen = m_channel->currentIndex();
    m_channel->clear();
    m_channel->addItems(names);
    // The former choice is kept when it still exists and otherwise moves to the last name; when
    // the combo was empty, chosen is -1 and becomes 0.
    m_channel->setCurrentIndex(std::clamp(chosen, 0, int(names.size()) - 1));
}

TriggerSettings TriggerPanel::Settings() const
{
    TriggerSettings s;
    // An empty combo gives -1; the series is held at 0.
    s.Series = std::max(0, m_channel->currentIndex());
    s.Level = float(StrToFloat(m_level->text()));
    s.Edge = m_edge->currentIndex() == 1 ? TriggerEdge::Falling : TriggerEdge::Rising;
    s.Hysteresis = float(StrToFloat(m_hysteresis->text()));
    s.PreShare = m_pre->value() / 100.0;
    s.Mode = m_mode->currentIndex() == 1 ? TriggerMode::Single : TriggerMode::Normal;
    // Left 0; a TriggerSearch given it unchanged raises it to 2.
    s.Width = 0;
    return s;
}

void TriggerPanel::SetSettings(const TriggerSettings &s)
{
    m_channel->setCurrentIndex(s.Series);
    m_level->setText(QLocale().toString(double(s.Level)));
    m_edge->setCurrentIndex(s.Edge == TriggerEdge::Falling ? 1 : 0);
    m_hysteresis->setText(QLocale().toString(double(s.Hysteresis)));
    // The share comes back as a whole percent, for example 0.333 shows 33 %.
    m_pre->setValue(int(std::lround(s.PreShare * 100.0)));
    m_mode->setCurrentIndex(s.Mode == TriggerMode::Single ? 1 : 0);
}

void TriggerPanel::SetStatus(const QString &text)
{
    m_status->setText(text);
}

QString TriggerPanel::Status() const
{
    return m_status->text();
}

void TriggerPanel::Arm()
{
    // A field that does not convert is shown, and nothing is armed.
    RunGuarded([this] {
        const TriggerSettings settings = Settings();
        if (OnArm)
            OnArm(settings);
    });
}

void TriggerPanel::Off()
{
    if (OnOff)
        OnOff();
}
