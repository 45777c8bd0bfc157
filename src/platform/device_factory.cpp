/*
 * Turns a port name into an open device. DeviceKindOf tests demo names first, then TCP-like and
 * UDP-like names, and takes anything else as a serial port. On failure OpenSerialDevice returns
 * nullptr with the errno-style code in error.
 */
#include "platform/device_factory.h"

#include "platform/demo_device.h"
#include "platform/network_device.h"
#include "platform/serial_device.h"

#include <cerrno>

DeviceKind DeviceKindOf(const QString &portName)
{
    if (IsDemoPortName(portName))
        return DeviceKind::Demo;
    if (LooksLikeTcpPortName(portName))
        return DeviceKind::Tcp;
    if (LooksLikeUdpPortName(portName))
        return DeviceKind::Udp;
    return DeviceKind::Serial;
}

std::unique_ptr<SerialDevice> OpenSerialDevice(const QString &portName, int &error)
{
    switch (DeviceKindOf(portName)) {
    case DeviceKind::Demo:
        return DemoSerialDevice::Open(DemoLinesFor(portName), error);
    case DeviceKind::Tcp:
    case DeviceKind::Udp: {
        NetworkPortName parsed;
        error = ParseNetworkPortName(portName, parsed);
        if (error != 0)
            return nullptr;
        // The parsed name, not the kind from DeviceKindOf, picks between TCP and UDP.
        if (parsed.tcp)
            return TcpDevice::Connect(parsed, error);
        return UdpDevice::Open(parsed, error);
    }
    case DeviceKind::Serial:
        return PosixSerialDevice::Open(SerialDevicePath(portName), error);
    }
    // Reached only for a DeviceKind value that no case handles.
    error = ENODEV;
    return nullptr;
}
