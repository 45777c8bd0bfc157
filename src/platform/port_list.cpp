/*
 * Lists the serial ports present and turns them into names, a sorted pick list and tooltip text.
 * The ports come from a replaceable source function when one is set, otherwise from
 * QSerialPortInfo, with each port's stable by-id path looked up alongside. SerialPortNames always
 * adds the four demo ports after the present ones and sorts the whole list. SetSerialPortSource
 * swaps the source and hands back the old one.
 */
#include "platform/port_list.h"

#include "platform/demo_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

SerialPortSource &Source()
{
    static SerialPortSource source;
    return source;
}

std::vector<SerialPortDetails> SystemPorts()
{
    std::vector<SerialPortDetails> ports;
    const auto present = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : present)
        ports.push_back({info.portName(), info.description(), info.manufacturer(),
                         info.serialNumber(), StableDevicePath(info.systemLocation())});
    return ports;
}

} // namespace

std::vector<SerialPortDetails> SerialPortsPresent()
{
    // An empty source function means the system is asked; a set one replaces the system list
    // entirely, stable paths included.
    return Source() ? Source()() : SystemPorts();
}

SerialPortSource SetSerialPortSource(SerialPortSource source)
{
    // The previous source is returned so a caller can put it back when done.
    SerialPortSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

QStringList SerialPortNames()
{
    QStringList names;
    for (const SerialPortDetails &port : SerialPortsPresent())
        names.append(port.name);
    names.append(QString::fromLatin1(DemoPortName)); // the demo ports are always there
    names.append(QString::fromLatin1(Demo8PortName));
    names.append(QString::fromLatin1(DemoLabelPortName));
    names.append(QString::fromLatin1(DemoBinPortName));
    SortPortNames(names);
    return names;
}

void SortPortNames(QStringList &names)
{
    // Case-insensitive and not numeric: "ttyS10" sorts before "ttyS2". Stable sorting keeps names
    // that differ only in case, such as "ttyS1" and "TTYS1", in their earlier order.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QString PortDetailsText(const SerialPortDetails &port)
{
    QStringList lines;
    if (!port.description.isEmpty())
        lines.append(port.description);
    if (!port.manufacturer.isEmpty())
        lines.append(QCoreApplication::translate("PortList", "Manufacturer: ") + port.manufacturer);
    if (!port.serialNumber.isEmpty())
        lines.append(QCoreApplication::translate("PortList", "Serial number: ")
                     + port.serialNumber);
    if (!port.stablePath.isEmpty())
        lines.append(port.stablePath);
    return lines.join(QLatin1Char('\n'));
}

QString StableDevicePath(const QString &devicePath, const QString &byIdDir)
{
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    // A missing device yields no path; otherwise its empty canonical path would match every broken
    // link in the folder.
    if (target.isEmpty())
        return QString();
    const QDir dir(byIdDir);
    // Entries come sorted by name, so when several links lead to one device the same link is
    // always chosen.
    const QStringList entries
            = dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (QFileInfo(dir.filePath(entry)).canonicalFilePath() == target)
            return dir.filePath(entry);
    }
    return QString();
}
