/*
 * Waits for a lost port to return. For a local device, m_timer polls and changes in m_folders
 * trigger events, and both run Check: it looks up the remembered identity and calls the Reopen
 * tie. A network device goes through the single-shot m_retry instead, and a TCP device is opened
 * through DeviceOpener, whose callback finishes the attempt. Every failed attempt re-arms the wait
 * and passes its reason to Retrying. Remember must run while the device is present for its
 * identity to be found again.
 */
#include "app/run/port_reconnect.h"

#include "platform/device_factory.h"
#include "platform/exception.h"
#include "platform/network_device.h"
#include "platform/serial_device.h"
#include "platform/user_interface.h"
#include "serial/com_error.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// What a person can do about a failed attempt: the advice where there is one, as at Start.
QString Reason(const Exception &failure)
{
    return failure.Advice().isEmpty() ? failure.Message() : failure.Advice();
}

} // namespace

PortReconnect::PortReconnect(Ties ties, PresentPorts present)
    : m_ties(std::move(ties))
    , m_present(std::move(present))
{
    m_timer.setInterval(kCheckIntervalMs);
    m_timer.callOnTimeout([this] { Check(); });
    QObject::connect(&m_folders, &QFileSystemWatcher::directoryChanged, [this] {
        // Folder changes start a check only while polling is active, so an event that arrives
        // after the wait has ended does nothing.
        if (m_timer.isActive())
            Check();
    });
    m_retry.setSingleShot(true);
    m_retry.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early

    m_retry.callOnTimeout([this] { Retry(); });
}

PortReconnect::~PortReconnect() = default;

bool PortReconnect::Waiting() const
{
    // A pending TCP connection counts as waiting even though neither timer runs.
    return m_timer.isActive() || m_retry.isActive() || m_connecting;
}

void PortReconnect::Remember(const QString &portName)
{
    m_identity = IdentifyPort(portName, QString::fromLatin1(SerialByIdFolder), m_present);
}

void PortReconnect::Watch()
{
    // A network port has no node to watch, so it is simply opened again after kFirstRetryMs.
    if (IsNetworkKind(DeviceKindOf(m_identity.Name))) {
        m_retry.start(kFirstRetryMs);
        return;
    }
    m_timer.start();
    // The device's node and its by-id link appear in these folders when it comes back.
    const QString name = m_identity.Name.contains(QLatin1Char('/'))
            ? m_identity.Name
            : QStringLiteral("/dev/") + m_identity.Name;
    QStringList folders {QFileInfo(name).absolutePath(), QString::fromLatin1(SerialByIdFolder)};
    // The node's folder may be the by-id folder itself. Removing duplicates and checking the
    // watched list keep each path added once, and folders that do not exist are skipped.
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir() && !m_folders.directories().contains(folder))
            m_folders.addPath(folder);
    }
}

void PortReconnect::Cancel()
{
    m_timer.stop();
    StopWatching();
    m_retry.stop();
    if (m_connecting) {
        m_connecting = false;
        m_opener.reset();
    }
}

void PortReconnect::StopWatching()
{
    if (!m_folders.directories().isEmpty())
        m_folders.removePaths(m_folders.directories());
}

void PortReconnect::Check()
{
    const QString name = LocateReturnedPort(m_identity, m_present);
    if (name.isEmpty())
        return;
    // Polling and watching stop before Reopen. On failure, Watch re-arms them so that the next
    // check tries again.
    m_timer.stop();
    StopWatching();
    auto retry = [&](const QString &reason) {
        Watch();
        m_ties.Retrying(reason);
    };
    try {
        m_ties.Reopen(name, nullptr);
    } catch (const Exception &e) {
        retry(Reason(e));
    } catch (const std::exception &e) {
        retry(QString::fromLocal8Bit(e.what()));
    }
}

void PortReconnect::Retry()
{
    const QString name = m_identity.Name;
    // Network kinds other than TCP are reopened directly on this thread; only TCP is connected
    // through DeviceOpener.
    if (DeviceKindOf(name) != DeviceKind::Tcp) {
        Reopen(name, nullptr);
        return;
    }
    m_connecting = true;
    m_opener = std::make_unique<DeviceOpener>(
            name, [this, name](std::unique_ptr<SerialDevice> device, int error) {
                // The flag is cleared first, so Waiting drops the attempt before Reopen or
                // RetryLater runs. A null device turns the error code into an OpenFailure for its
                // message.
                m_connecting = false;
                if (device)
                    Reopen(name, std::move(device));
                else
                    RetryLater(Reason(OpenFailure(name, error)));
            });
}

void PortReconnect::Reopen(const QString &name, std::unique_ptr<SerialDevice> device)
{
    try {
        m_ties.Reopen(name, std::move(device));
    } catch (const Exception &e) {
        RetryLater(Reason(e));
    } catch (const std::exception &e) {
        RetryLater(QString::fromLocal8Bit(e.what()));
    }
}

void PortReconnect::RetryLater(const QString &reason)
{
    // The next attempt is scheduled before Retrying is called, and that call runs under
    // RunGuarded.
    m_retry.start(kRetryIntervalMs);
    RunGuarded([&] { m_ties.Retrying(reason); });
}
