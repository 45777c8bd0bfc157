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

// During a run the terminal page shows, read only, the last lines the port received: the newest
// bytes of each tick join a tail of one screen, which is drawn afresh at most twice a second. So
// the cost per second stays bounded at any rate, and nothing scrolls.
void TForm1::MonitorReceived()
{
    std::string bytes = m_acquisition->Received().Take();
    TCustomComTerminal &terminal = *ui->ComTerminal1;
    if (bytes.empty() || !m_acquisition->Running())
        return;
    const int lines = terminal.Rows() - 1; // the caret's line stays free
    const bool hex = terminal.HexView();
    m_monitorTail += bytes;
    m_monitorTail = hex
            ? m_monitorTail.substr(m_monitorTail.size()
                                   - std::min(m_monitorTail.size(), std::size_t(16 * lines)))
            : std::string(LastLines(m_monitorTail, lines));
    const auto now = m_acquisition->Now();
    if (ActivePage() != TDisplayPage::dpTerminal || now - m_monitorShown < kMonitorInterval)
        return;
    m_monitorShown = now;
    terminal.ClearTerminal();
    if (hex)
        terminal.ShowReceived(m_monitorTail);
    else // lines ended by LF or CR alone start at the left edge too
        terminal.ShowText(WithCrLfEnds(m_monitorTail));
}
