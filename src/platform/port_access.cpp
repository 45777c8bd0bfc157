/*
 * Builds the advice the error dialog shows when a port will not open, chosen by the kind of port
 * name and the errno of the failure. Network names are parsed again to tell a malformed name or
 * port number apart from a failing host, peer or local port. For a serial device the path is
 * examined as it stands now. A permission error looks up its group through stat and the group
 * database. A busy port looks for processes under procRoot whose open descriptors lead to the same
 * node. A missing device lists the ports present now.
 */
#include "platform/port_access.h"

#include "platform/demo_device.h"
#include "platform/device_factory.h"
#include "platform/network_device.h"
#include "platform/port_list.h"
#include "platform/serial_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Identifies a device node the way the descriptors that refer to it do: a character device by
// its device number (every node and link naming it), anything else by its inode.
struct NodeId
{
    bool character = false;
    dev_t device = 0;
    ino_t inode = 0;

    // Two names of one tty, such as a /dev node and its link in /dev/serial/by-id, share st_rdev.
    // The descriptor entries under /proc are links whose stat gives that same node. Other files
    // are identified by file-system device plus inode.
    bool Matches(const struct stat &st) const
    {
        if (character)
            return S_ISCHR(st.st_mode) && st.st_rdev == device;
        return st.st_dev == device && st.st_ino == inode;
    }
};

bool ReadNodeId(const QString &path, NodeId &id)
{
    struct stat st
    { };
    // stat follows links, so a stable link name identifies the node it points to.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    id.character = S_ISCHR(st.st_mode);
    // For a character device, device holds its device number and inode is kept but never compared.
    // For anything else, device is the file system's number.
    id.device = id.character ? st.st_rdev : st.st_dev;
    id.inode = st.st_ino;
    return true;
}

QString ReadSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Only the start of the file is read; comm and the first argument of cmdline sit there.
    return QString::fromLocal8Bit(file.read(4096));
}

// The name ps shows (comm), completed from the command line when the kernel cut it short.
QString ProgramName(const QString &processDir)
{
    // The kernel cuts comm to 15 characters. argv0 is the cmdline text up to its first NUL byte,
    // reduced to its file name below.
    const QString comm = ReadSmallFile(processDir + QStringLiteral("/comm")).trimmed();
    const QString argv0
            = ReadSmallFile(processDir + QStringLiteral("/cmdline")).section(QChar(0), 0, 0);
    const QString full = QFileInfo(argv0).fileName();
    // Example: comm "very-long-progr" with argv0 "/usr/bin/very-long-program" gives
    // "very-long-program". A shorter comm, or an argv0 that does not start with it, keeps comm. An
    // empty comm falls back to argv0's name.
    if (comm.isEmpty() || (comm.size() >= 15 && full.startsWith(comm)))
        return full;
    return comm;
}

bool HoldsNode(const QString &processDir, const NodeId &id)
{
    const QDir fds(processDir + QStringLiteral("/fd"));
    // QDir::System also lists entries that are not regular files. A process whose fd folder cannot
    // be read lists nothing and so never counts as a holder.
    const QStringList entries = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        struct stat st
        { };
        const QByteArray fdPath = QFile::encodeName(fds.filePath(entry));
        // stat on the entry follows the link to the open file. An entry that has gone or cannot be
        // followed is skipped.
        if (::stat(fdPath.constData(), &st) == 0 && id.Matches(st))
            return true;
    }
    return false;
}

QString PermissionAdvice(const QString &path)
{
    const QString group = DeviceGroupName(path);
    // With no group, or with root as the group, the text asks for access instead of offering
    // usermod.
    if (group.isEmpty() || group == QLatin1String("root"))
        return QCoreApplication::translate(
                       "PortAccess",
                       "Your user may not open %1. Ask the administrator of this computer "
                       "for read and write access to it.")
                .arg(path);
    return QCoreApplication::translate(
                   "PortAccess",
                   "Your user may not open %1. The port belongs to the group \"%2\": add "
                   "your user to it with\n\n    sudo usermod -aG %2 $USER\n\nthen log out "
                   "and log in again.")
            .arg(path, group);
}

QString BusyAdvice(const QString &path)
{
    // The calling process is left out, so only other programs are named. When none can be found,
    // the text stays general.
    const auto holders = FindPortHolders(path, ::getpid());
    if (holders.empty())
        return QCoreApplication::translate(
                       "PortAccess",
                       "%1 is in use by another program. Close the port there, then try "
                       "again.")
                .arg(path);
    QStringList names;
    for (const PortHolder &holder : holders)
        names.append(QCoreApplication::translate("PortAccess", "%1 (process %2)")
                             .arg(holder.program)
                             .arg(holder.pid));
    return QCoreApplication::translate(
                   "PortAccess",
                   "%1 is in use by another program: %2. Close the port there, then try "
                   "again.")
            .arg(path, names.join(QStringLiteral(", ")));
}

// The ports present, one indented line each, with the stable name of an adapter that has one;
// empty when there are none.
QString PortsFoundNow()
{
    auto ports = SerialPortsPresent();
    // Sorted without regard to case, so for example ttyACM0 comes before ttyUSB0.
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortDetails &a, const SerialPortDetails &b) {
                  return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
              });
    QStringList lines;
    for (const SerialPortDetails &port : ports)
        lines.append(port.stablePath.isEmpty()
                             ? QStringLiteral("    ") + port.name
                             : QStringLiteral("    %1    %2").arg(port.name, port.stablePath));
    return lines.join(QLatin1Char('\n'));
}

QString NoPortChosenAdvice()
{
    const QString ports = PortsFoundNow();
    if (ports.isEmpty())
        return QCoreApplication::translate(
                       "PortAccess",
                       "No port is chosen, and no serial port is found now. Plug the "
                       "device in and pick its port from the list, or pick %1 to try the "
                       "program without a device.")
                .arg(QLatin1String(DemoPortName));
    return QCoreApplication::translate(
                   "PortAccess",
                   "No port is chosen. Pick one from the list; the ports found now "
                   "are\n\n%1\n\nor pick %2 to try the program without a device.")
            .arg(ports, QLatin1String(DemoPortName));
}

QString NoSuchDeviceAdvice(const QString &path)
{
    const QString ports = PortsFoundNow();
    const QString found = ports.isEmpty()
            ? QCoreApplication::translate("PortAccess", "No serial port is found now.")
            : QCoreApplication::translate("PortAccess", "The ports found now are\n\n%1").arg(ports);
    return QCoreApplication::translate(
                   "PortAccess",
                   "There is no device %1. Is it plugged in and switched on? %2\n\nA USB "
                   "adapter keeps its name under /dev/serial/by-id/ when it is plugged in "
                   "again or into another socket; that name can be typed into the port "
                   "box.")
            .arg(path, found);
}

QString NetworkNameAdvice(const QString &portName)
{
    return QCoreApplication::translate(
                   "PortAccess",
                   "%1 is no network port name. Type tcp://HOST:PORT to connect to a "
                   "server, udp://:PORT to receive datagrams on every local address or "
                   "udp://ADDRESS:PORT to receive them on one; an IPv6 address goes in "
                   "brackets, as in tcp://[::1]:5000.")
            .arg(portName);
}

// "tcp:/host:port", "udp:..." and the like: a network port name with the slashes mistyped.
bool LooksLikeMistypedNetworkName(const QString &portName)
{
    return portName.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)
            || portName.startsWith(QLatin1String("udp:"), Qt::CaseInsensitive);
}

// A network port that would not open: the name itself, the host, the peer or the local port.
QString NetworkOpenAdvice(const QString &portName, int err)
{
    NetworkPortName parsed;
    // The name is parsed again first, so a fault in the name is reported before the errno of the
    // open is considered.
    switch (ParseNetworkPortName(portName, parsed)) {
    case 0:
        break;
    case ERANGE:
        return QCoreApplication::translate(
                       "PortAccess",
                       "The port number in %1 is out of range: it goes from 1 to 65535.")
                .arg(portName);
    default:
        return NetworkNameAdvice(portName);
    }
    const QString port = QString::number(parsed.port);
    switch (err) {
    // ENXIO and EAGAIN are the values LookUpError gives for an unknown host and for a look-up
    // without an answer.
    case ENXIO:
        return QCoreApplication::translate("PortAccess",
                                           "The host %1 is not known. Check its name, or type "
                                           "its address instead.")
                .arg(parsed.host);
    case EAGAIN:
        return QCoreApplication::translate("PortAccess",
                                           "The name %1 could not be looked up now. Check the "
                                           "network connection, or type the host's address.")
                .arg(parsed.host);
    case ECONNREFUSED:
        return QCoreApplication::translate("PortAccess",
                                           "%1 refuses connections on port %2: no program "
                                           "listens there. Start the server, or check the port "
                                           "number.")
                .arg(parsed.host, port);
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QCoreApplication::translate("PortAccess",
                                           "There is no route to %1. Check the network "
                                           "connection and the address.")
                .arg(parsed.host);
    // The timeout is shown in whole seconds: 5000 ms reads as 5.
    case ETIMEDOUT:
        return QCoreApplication::translate("PortAccess",
                                           "%1 did not answer on port %2 within %3 seconds. "
                                           "Check that the host is on and reachable, the "
                                           "address and the port, and whether a firewall "
                                           "drops the connection.")
                .arg(parsed.host, port)
                .arg(kTcpConnectTimeoutMs / 1000);
    // EADDRINUSE and EADDRNOTAVAIL come from binding a UDP port.
    case EADDRINUSE:
        return QCoreApplication::translate("PortAccess",
                                           "Port %1 is in use by another program on this "
                                           "computer. Close that program, or receive on "
                                           "another port and send to that one.")
                .arg(port);
    case EADDRNOTAVAIL:
        return QCoreApplication::translate("PortAccess",
                                           "%1 is no address of this computer. Type one of its "
                                           "own addresses, or udp://:%2 to receive on every "
                                           "local address.")
                .arg(parsed.host, port);
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("PortAccess",
                                           "Ports below 1024 are reserved for the system. Pick "
                                           "a port from 1024 up.");
    // No error, no advice.
    case 0:
        return QString();
    // Any other errno gets the short cause from NetworkErrorCause inside a general sentence.
    default:
        return QCoreApplication::translate("PortAccess",
                                           "The connection to %1, port %2, failed: %3.")
                .arg(parsed.host, port, NetworkErrorCause(err));
    }
}

} // namespace

// A short phrase for a network errno, meant to sit inside a longer text. Any other value shows its
// number.
QString NetworkErrorCause(int err)
{
    switch (err) {
    case ECONNREFUSED:
        return QCoreApplication::translate("PortAccess", "connection refused");
    case ECONNRESET:
        return QCoreApplication::translate("PortAccess", "connection reset by peer");
    case ECONNABORTED:
        return QCoreApplication::translate("PortAccess", "connection aborted");
    case EPIPE:
        return QCoreApplication::translate("PortAccess", "connection closed by peer");
    case ETIMEDOUT:
        return QCoreApplication::translate("PortAccess", "connection timed out");
    case EHOSTUNREACH:
        return QCoreApplication::translate("PortAccess", "host unreachable");
    case EHOSTDOWN:
        return QCoreApplication::translate("PortAccess", "host is down");
    case ENETUNREACH:
        return QCoreApplication::translate("PortAccess", "network unreachable");
    case ENETDOWN:
        return QCoreApplication::translate("PortAccess", "network is down");
    case ENETRESET:
        return QCoreApplication::translate("PortAccess", "connection dropped by the network");
    default:
        return QCoreApplication::translate("PortAccess", "system error %1").arg(err);
    }
}

QString DeviceGroupName(const QString &path)
{
    struct stat st
    { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    group entry {};
    group *found = nullptr;
    std::vector<char> buffer(4096);
    // getgrgid_r returns ERANGE while the buffer is too small for the entry. The buffer then
    // doubles, 4096 to 8192 and so on, until the call gives any other result.
    while (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // found is null when no group has that id or the look-up failed, and the name is then empty.
    return found ? QString::fromLocal8Bit(found->gr_name) : QString();
}

std::vector<PortHolder> FindPortHolders(const QString &path, long long excludePid,
                                        const QString &procRoot)
{
    std::vector<PortHolder> holders;
    NodeId id;
    // A path that cannot be stat'd has no holders to find.
    if (!ReadNodeId(path, id))
        return holders;
    // Each numeric folder under procRoot is a process; other names fail the number check below.
    const QStringList processes = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : processes) {
        bool isPid = false;
        const long long pid = name.toLongLong(&isPid);
        if (!isPid || pid == excludePid)
            continue;
        const QString processDir = procRoot + QLatin1Char('/') + name;
        if (HoldsNode(processDir, id))
            holders.push_back({pid, ProgramName(processDir)});
    }
    // Sorted by pid, so the order does not depend on the order of the folder's entries.
    std::sort(holders.begin(), holders.end(),
              [](const PortHolder &a, const PortHolder &b) { return a.pid < b.pid; });
    return holders;
}

QString PortOpenAdvice(const QString &portName, int err)
{
    // The checks go from the most specific. A demo port needs no advice and network names get
    // their own texts. A mistyped scheme is caught before it is taken as a device path, and only
    // then is errno read.
    const DeviceKind kind = DeviceKindOf(portName);
    if (kind == DeviceKind::Demo)
        return QString();
    if (IsNetworkKind(kind))
        return NetworkOpenAdvice(portName, err);
    if (LooksLikeMistypedNetworkName(portName))
        return NetworkNameAdvice(portName);
    // An empty name opens the folder /dev, which fails as a folder (EISDIR).
    if (portName.trimmed().isEmpty())
        return NoPortChosenAdvice();
    const QString path = SerialDevicePath(portName);
    switch (err) {
    case EACCES:
    case EPERM:
        return PermissionAdvice(path);
    case EBUSY:
    // EWOULDBLOCK reads as busy, the same as EBUSY.
    case EWOULDBLOCK:
        return BusyAdvice(path);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return NoSuchDeviceAdvice(path);
    case ENOTTY:
    case EISDIR:
        return QCoreApplication::translate("PortAccess",
                                           "%1 is not a serial device. Pick a port from the list.")
                .arg(path);
    case EIO:
        return QCoreApplication::translate(
                       "PortAccess",
                       "%1 reports an input/output error. Check the cable and the "
                       "adapter: unplug the adapter, plug it in again and retry.")
                .arg(path);
    // Any other errno gets no advice text.
    default:
        return QString();
    }
}
