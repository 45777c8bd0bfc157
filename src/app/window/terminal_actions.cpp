// The terminal page: switching the terminal on and off, sending lines, clearing, line count,
// received bytes as hex, and the monitor of a run's bytes.
#include "app/window/main_window.h"

#include "app/run/received_tail.h"
#include "platform/number_text.h"
#include "platform/user_interface.h"
#include "serial/com_port.h"
#include "serial/com_terminal.h"
#include "ui_main_window.h"

#include <algorithm>

// The terminal control lets go of the port; the port itself is the run's to close.
void TForm1::DetachTerminal()
{
    ui->ComTerminal1->SetConnected(false);
    ui->ComTerminal1->SetComPort(nullptr);
}

// The run opens the port for the terminal on the name the port selector gave it; a TCP port
// opens once its connection is made, and the terminal follows it then.
void TForm1::BtnTerminalStartClick()
{
    ui->ComTerminal1->SetComPort(m_comPort1.get());
    m_acquisition->OpenForTerminal(StrToInt(ui->ComboBoxBaud->currentText()));
    if (m_comPort1->Connected())
        ui->ComTerminal1->SetConnected(true);
}

void TForm1::BtnTerminalStopClick()
{
    DetachTerminal();
    m_acquisition->CloseForTerminal();
}

void TForm1::BtnTerminalSendClick()
{
    if (!m_comPort1->Connected())
        return;
    std::string text = ui->EditTerminalSendString->text().toLocal8Bit().toStdString();
    if (ui->CheckBoxTerminalCRLF->isChecked())
        text += "\r\n";
    m_comPort1->SendString(text);
}

void TForm1::ButtonClearTerminalClick()
{
    ui->ComTerminal1->ClearTerminal();
}

void TForm1::ComboBoxTerminalLinesChange()
{
    ui->ComTerminal1->SetRows(StrToInt(ui->ComboBoxTerminalLines->currentText()));
}

void TForm1::CheckBoxTerminalHexClick()
{
    ui->ComTerminal1->SetHexView(ui->CheckBoxTerminalHex->isChecked());
}

// During a run the terminal page shows, read only, what the port received: at each tick the
// newest bytes, cut to the lines the terminal shows, so its cost stays bounded at any rate.
void TForm1::MonitorReceived()
{
    ReceivedTail &received = m_acquisition->Received();
    std::string bytes = received.Take();
    TCustomComTerminal &terminal = *ui->ComTerminal1;
    if (bytes.empty() || ActivePage() != TDisplayPage::dpTerminal || !m_acquisition->Running())
        return;
    const int lines = terminal.Rows();
    if (terminal.HexView()) {
        const std::size_t shown = std::min(bytes.size(), std::size_t(16 * lines));
        terminal.ShowReceived(bytes.substr(bytes.size() - shown));
    } else {
        // Lines ended by LF or CR alone start at the left edge too.
        terminal.ShowReceived(WithCrLfEnds(LastLines(bytes, lines)));
    }
}
