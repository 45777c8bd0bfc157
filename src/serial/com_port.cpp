/*
 * Runs the port's lifetime, settings and links. Open goes through OpenDevice, starts the event
 * thread only when some event is enabled, then tells links and handlers and reports the modem
 * lines; Close runs these steps in reverse. Scalar setters store the value and, where CanApply
 * holds, push the line settings to the device at once. While loading, SetConnected only records
 * the wish and Loaded acts on it. MoveLink keeps each port's link list and free-notification list
 * in step when a component rebinds.
 */
#include "serial/com_port.h"

#include "platform/device_factory.h"
#include "platform/port_access.h"
#include "platform/serial_device.h"
#include "platform/user_interface.h"
#include "serial/com_thread.h"
#include "serial/input_queue.h"

#include <QObject>

#include <algorithm>

TCustomComPort::TCustomComPort()
    : m_notifier(std::make_unique<QObject>())
{ }

TCustomComPort::~TCustomComPort()
{
    // Runs guarded so a throwing close handler cannot leave the destructor by an exception.
    RunGuarded([this] { Close(); });
    // A close that failed in a handler must still not leave the thread or the device behind.
    StopEventThread();
    m_device.reset();
    m_connected = false;
    // Iterates a copy, because a portGone callback may detach its link or remove its own entry.
    const auto clients = m_freeNotifications;
    for (const auto &[client, portGone] : clients)
        RunGuarded(portGone);
    m_freeNotifications.clear();
    m_links.clear();
}

void TCustomComPort::SetConnected(bool value)
{
    if (m_loading) {
        m_connectAfterLoading = value;
        return;
    }
    if (value)
        Open();
    else
        Close();
}

void TCustomComPort::Loaded()
{
    m_loading = false;
    if (m_connectAfterLoading) {
        m_connectAfterLoading = false;
        // m_loading is cleared first, since Open returns at once while loading.
        RunGuarded([this] { Open(); });
    }
}

void TCustomComPort::Open()
{
    // OnBeforeOpen runs before the device is opened, so a handler that throws keeps the port
    // closed.
    if (m_connected || m_loading)
        return;
    if (OnBeforeOpen)
        OnBeforeOpen(this);
    OpenDevice();
    // What the thread reads reaches the user-interface thread queued, behind this call: the
    // caller can purge what the device held at open before anything is handed over.
    if (!m_events.Empty())
        StartEventThread();
    ForEachLink([this](TComLink &link) {
        if (link.ConnChanged)
            link.ConnChanged(this, true);
    });
    if (OnAfterOpen)
        OnAfterOpen(this);
    ReportSignals(true);
}

void TCustomComPort::UseDevice(const QString &portName, std::unique_ptr<SerialDevice> device)
{
    m_preparedName = portName;
    m_preparedDevice = std::move(device);
}

void TCustomComPort::OpenDevice()
{
    int error = 0;
    // The prepared device is moved out on every open, so it serves at most one Open; under another
    // name it is destroyed when replaced by a freshly opened one.
    std::unique_ptr<SerialDevice> device = std::move(m_preparedDevice);
    if (!device || m_preparedName != m_port)
        device = OpenSerialDevice(m_port, error);
    if (!device)
        throw OpenFailure(m_port, error);
    m_device = std::move(device);
    // The queue holds at least one byte: an InputSize of 0 gives a queue of 1.
    m_input = std::make_shared<InputQueue>(std::size_t(std::max(m_buffer.InputSize(), 1)));
    m_deviceLost = false;
    m_lostError = 0;
    // Set before the settings are applied, because CanApply requires a connected port.
    m_connected = true;
    try {
        ApplyBuffer();
        try {
            ApplyLineSettings();
        } catch (EComPort &failure) {
            // A line-setting failure carries the same advice for the person as a failed open.
            failure.SetAdvice(PortOpenAdvice(m_port, failure.OsError()));
            throw;
        }
        ApplyTimeouts();
        // The counters at open are the baseline for the first LineErrors.
        SerialErrorCounts counts;
        m_device->ErrorCounts(counts);
        m_errorCounts = counts;
    } catch (...) {
        m_device.reset();
        m_input.reset();
        m_connected = false;
        throw;
    }
}

void TCustomComPort::StartEventThread()
{
    // Drops hand-over flags left from an earlier session.
    m_pending.Clear();
    auto notify
            = [this](std::uint32_t flags, std::uint64_t generation) { Notify(flags, generation); };
    // The thread uses the device by reference, so it is stopped before the device is released in
    // Close and in the destructor.
    m_thread = std::make_unique<TComThread>(*m_device, m_input, m_events, notify);
    m_thread->SetEventChar(m_eventChar);
    m_thread->SetDiscardNull(m_discardNull);
}

void TCustomComPort::StopEventThread()
{
    if (!m_thread)
        return;
    m_thread->Stop();
    m_thread.reset();
}

bool TCustomComPort::EventThreadRunning() const
{
    return m_thread && !m_thread->Finished();
}

void TCustomComPort::Close()
{
    if (!m_connected || m_loading)
        return;
    // Lines are reported off while the device is still open and before OnBeforeClose.
    ReportSignals(false);
    if (OnBeforeClose)
        OnBeforeClose(this);
    // Reads and writes complete synchronously, so nothing is pending to abort here.
    StopEventThread();
    m_device.reset();
    m_input.reset();
    m_connected = false;
    ForEachLink([this](TComLink &link) {
        if (link.ConnChanged)
            link.ConnChanged(this, false);
    });
    if (OnAfterClose)
        OnAfterClose(this);
}

// After open each line is read and reported in turn; before close all three are reported off,
// first to the links, then through the events.
void TCustomComPort::ReportSignals(bool afterOpen)
{
    using Slot = TComLink::TStateCallback TComLink::*;
    // Pairs each modem line with its link callback and its port event, so both directions walk one
    // table.
    struct Line
    {
        TComSignal signal;
        Slot slot;
        TComSignalEvent TCustomComPort::*event;
    };
    const Line lines[] = {
            {TComSignal::csCTS, &TComLink::CtsChanged, &TCustomComPort::OnCTSChange},
            {TComSignal::csDSR, &TComLink::DsrChanged, &TCustomComPort::OnDSRChange},
            {TComSignal::csRLSD, &TComLink::RlsdChanged, &TCustomComPort::OnRLSDChange},
    };
    auto toLinks = [this](Slot slot, bool state) {
        ForEachLink([&](TComLink &link) {
            if (link.*slot)
                (link.*slot)(this, state);
        });
    };
    if (afterOpen) {
        for (const Line &line : lines) {
            // Reads the modem lines once per line, so each line's state is fresh at its report.
            const bool state = ModemSignals().Contains(line.signal);
            toLinks(line.slot, state);
            if (this->*line.event)
                (this->*line.event)(this, state);
        }
        return;
    }
    for (const Line &line : lines)
        toLinks(line.slot, false);
    for (const Line &line : lines) {
        if (this->*line.event)
            (this->*line.event)(this, false);
    }
}

// Settings

void TCustomComPort::SetBaudRate(TBaudRate value)
{
    // An equal value returns early and nothing is written to the device; the same holds for the
    // other scalar setters.
    if (value == m_baudRate)
        return;
    m_baudRate = value;
    ApplyLineSettings();
}

void TCustomComPort::SetCustomBaudRate(int value)
{
    if (value == m_customBaudRate)
        return;
    m_customBaudRate = value;
    ApplyLineSettings();
}

void TCustomComPort::SetPort(const QString &value)
{
    if (value == m_port)
        return;
    m_port = value;
    // A new name on an open port closes and reopens it, running every open and close handler; if
    // Open throws, the port stays closed.
    if (m_connected && !m_loading) {
        Close();
        Open();
    }
}

void TCustomComPort::SetDataBits(TDataBits value)
{
    if (value == m_dataBits)
        return;
    m_dataBits = value;
    ApplyLineSettings();
}

void TCustomComPort::SetStopBits(TStopBits value)
{
    if (value == m_stopBits)
        return;
    m_stopBits = value;
    ApplyLineSettings();
}

void TCustomComPort::SetDiscardNull(bool value)
{
    if (value == m_discardNull)
        return;
    m_discardNull = value;
    // A running thread gets the new value as well.
    if (m_thread)
        m_thread->SetDiscardNull(value);
    ApplyLineSettings();
}

void TCustomComPort::SetEventChar(char value)
{
    if (value == m_eventChar)
        return;
    m_eventChar = value;
    if (m_thread)
        m_thread->SetEventChar(value);
    ApplyLineSettings();
}

// Only stores; nothing is sent to an open device here.
void TCustomComPort::SetParity(const TComParity &value)
{
    m_parity = value;
}

void TCustomComPort::SetFlowControl(const TComFlowControl &value)
{
    m_flowControl = value;
}

void TCustomComPort::SetTimeouts(const TComTimeouts &value)
{
    m_timeouts = value;
}

void TCustomComPort::SetBuffer(const TComBuffer &value)
{
    m_buffer = value;
}

void TCustomComPort::SetSyncMethod(TSyncMethod value)
{
    if (value == m_syncMethod)
        return;
    // Changing the method on an open port raises CE_ConnChangeProp; while loading it is stored.
    if (m_connected && !m_loading)
        throw EComPort(TComExceptions::CE_ConnChangeProp);
    m_syncMethod = value;
}

bool TCustomComPort::TriggersOnRxChar() const
{
    return m_triggersOnRxChar && !m_hasRxBlockLink;
}

void TCustomComPort::SetTriggersOnRxChar(bool value)
{
    // Raises CE_HasLink while any attached link has an RxBlock callback.
    if (m_hasRxBlockLink)
        throw EComPort(TComExceptions::CE_HasLink);
    m_triggersOnRxChar = value;
}

bool TCustomComPort::CanApply() const
{
    return m_connected && !m_loading && m_device;
}

void TCustomComPort::ApplyBuffer()
{
    // A size of 0 or less leaves the queue as it is.
    if (!CanApply() || m_buffer.InputSize() <= 0)
        return;
    bool wake = false;
    // Resize sets wake when the thread should be woken; it is woken only if one exists.
    m_input->Resize(std::size_t(m_buffer.InputSize()), wake);
    if (wake && m_thread)
        m_thread->Wake();
}

void TCustomComPort::ApplyLineSettings()
{
    if (!CanApply())
        return;
    SerialLineSettings s;
    // brCustom sends CustomBaudRate; every other value goes through BaudRateToInt.
    s.baudRate = m_baudRate == TBaudRate::brCustom ? m_customBaudRate : BaudRateToInt(m_baudRate);
    // Enum value 0 gives 5 data bits, 3 gives 8.
    s.dataBits = 5 + int(m_dataBits);
    s.parity = int(m_parity.Bits());
    s.stopBits = int(m_stopBits);
    s.parityCheck = m_parity.Check();
    s.outCtsFlow = m_flowControl.OutCTSFlow();
    s.outDsrFlow = m_flowControl.OutDSRFlow();
    s.dtrControl = int(m_flowControl.ControlDTR());
    s.rtsControl = int(m_flowControl.ControlRTS());
    s.xonXoffOut = m_flowControl.XonXoffOut();
    s.xonXoffIn = m_flowControl.XonXoffIn();
    s.xonChar = m_flowControl.XonChar();
    s.xoffChar = m_flowControl.XoffChar();
    // A nonzero result is the OS error, carried by CE_SetStateFailed.
    if (const int error = m_device->ApplyLine(s))
        throw EComPort(TComExceptions::CE_SetStateFailed, error);
}

void TCustomComPort::ApplyTimeouts()
{
    // Write time-outs are taken from Timeouts at every write; reads never wait.
}

// Links

void TCustomComPort::AttachLink(TComLink *link)
{
    // A null or already attached link raises CE_RegFailed.
    if (!link || std::find(m_links.begin(), m_links.end(), link) != m_links.end())
        throw EComPort(TComExceptions::CE_RegFailed);
    m_links.push_back(link);
    RecomputeHasRxBlockLink();
}

void TCustomComPort::DetachLink(TComLink *link)
{
    const auto it = std::find(m_links.begin(), m_links.end(), link);
    // Detaching a link that is not attached raises CE_RegFailed.
    if (it == m_links.end())
        throw EComPort(TComExceptions::CE_RegFailed);
    m_links.erase(it);
    RecomputeHasRxBlockLink();
}

void TCustomComPort::RecomputeHasRxBlockLink()
{
    // Recomputed on each attach and detach, so TriggersOnRxChar follows the current links.
    m_hasRxBlockLink = std::any_of(m_links.begin(), m_links.end(),
                                   [](const TComLink *link) { return bool(link->RxBlock); });
}

void TCustomComPort::FreeNotification(const void *client, std::function<void()> portGone)
{
    // One entry per client: registering again replaces the callback.
    RemoveFreeNotification(client);
    m_freeNotifications.emplace_back(client, std::move(portGone));
}

void TCustomComPort::RemoveFreeNotification(const void *client)
{
    std::erase_if(m_freeNotifications,
                  [client](const auto &entry) { return entry.first == client; });
}

// A null from only binds and a null to only unbinds; the old port is released before the new one
// is bound.
void MoveLink(TCustomComPort *from, TCustomComPort *to, const void *client, TComLink &link,
              std::function<void()> portGone)
{
    if (from) {
        from->RemoveFreeNotification(client);
        from->DetachLink(&link);
    }
    if (to) {
        to->FreeNotification(client, std::move(portGone));
        to->AttachLink(&link);
    }
}
