// The demo ports that need settings of their own: picking one offers, in one question, the
// settings the help names for it.
#include "app/window/main_window.h"

#include "app/window/channel_table.h"
#include "platform/demo_device.h"
#include "serial/com_combo_box.h"
#include "ui_main_window.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The values are positions in FormatComboBox, so they must follow the order of its entries.
enum class FormatIndex { TextLines = 0, Labelled = 1, Detect = 2, Binary = 3 };

struct DemoSettings
{
    FormatIndex Format;
    int Channels;
};

// Each demo port's format and channel count, used both to skip the question and to apply the
// answer.
constexpr DemoSettings kDemoBin {.Format = FormatIndex::Binary, .Channels = 4};
constexpr DemoSettings kDemoLabel {.Format = FormatIndex::Labelled, .Channels = 3};

} // namespace

// A question the window does not wait for: the answer applies the settings when it comes.
void TForm1::ComComboBox1Select()
{
    // Only the two demo port names go on; any other port leaves the settings alone.
    const QString port = ui->ComComboBox1->Text();
    const bool bin = port == QLatin1String(DemoBinPortName);
    if (!bin && port != QLatin1String(DemoLabelPortName))
        return;
    const DemoSettings &demo = bin ? kDemoBin : kDemoLabel;
    // Only format and channel count are compared; if they already match, no question is asked,
    // even when the binary frame settings differ.
    if (ui->FormatComboBox->currentIndex() == int(demo.Format)
        && ChosenChannelCount() == demo.Channels)
        return;
    const QString text = bin
            ? tr("\"DEMO BIN\" sends binary frames. Use its settings: packet format binary "
                 "frames, sync A5 5A, int16, little endian, CRC-16/CCITT-FALSE, 4 channels, "
                 "scale 0.001?")
            : tr("\"DEMO LABEL\" sends three labelled channels. Use its settings: packet format "
                 "labelled, 3 channels?");
    // Parented to the window and deleted on close, so nothing else has to free it.
    auto *question = new QMessageBox(QMessageBox::Question, QString(), text,
                                     QMessageBox::Yes | QMessageBox::No, this);
    question->setObjectName(QStringLiteral("DemoSettingsQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::buttonClicked, this,
            [this, question, bin](QAbstractButton *button) {
                // Only Yes applies the settings; No, or closing the box, changes nothing.
                if (question->standardButton(button) == QMessageBox::Yes)
                    UseDemoSettings(bin);
            });
    // open() returns at once and shows the box window-modal, so the answer arrives later through
    // buttonClicked.
    question->open();
}

void TForm1::UseDemoSettings(bool bin)
{
    const DemoSettings &demo = bin ? kDemoBin : kDemoLabel;
    ui->FormatComboBox->setCurrentIndex(int(demo.Format));
    ui->ChannelCountSpinBox->setValue(demo.Channels);
    SetRadioChecked(ui->ChNRadioButton, true);
    if (!bin)
        return;
    ui->SyncBytesEdit->setText(QStringLiteral("A5 5A"));
    ui->ValueTypeComboBox->setCurrentIndex(2); // int16
    ui->ByteOrderComboBox->setCurrentIndex(0); // little endian
    ui->ChecksumComboBox->setCurrentIndex(4); // CRC-16/CCITT-FALSE
    const double scale = 0.001;
    // Written with the current locale's decimal point and six decimals, matching the format given
    // to these edit fields.
    ui->DatSkalEdit->setText(QLocale().toString(scale, 'f', 6));
    ui->DatSkal2Edit->setText(QLocale().toString(scale, 'f', 6));
    // Table channels run from kFirstChannel up to the demo's count: for the binary demo with 4
    // channels that is channels 3 and 4.
    for (int channel = ChannelTable::kFirstChannel; channel <= demo.Channels; ++channel)
        m_channelTable->SetScale(channel, scale);
}
