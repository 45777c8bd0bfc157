#pragma once

#include <QString>

#include <memory>

class SerialDevice;

// What a port name opens. Everything above the device (event thread, input queue, overflow
// rule, reconnect) is the same for every kind.
enum class DeviceKind {
    Serial, // a tty: "COM1" … "COM25", a name in /dev or a path
    Demo, // the built-in demo ports
    Tcp, // "tcp://HOST:PORT": a client connection
    Udp, // "udp://:PORT", "udp://ADDRESS:PORT": a receiver of datagrams
};

// A port on the network rather than a device of this computer.
inline bool IsNetworkKind(DeviceKind kind)
{
    return kind == DeviceKind::Tcp || kind == DeviceKind::Udp;
}

DeviceKind DeviceKindOf(const QString &portName);

// The one place that turns a port name into an open device; nullptr with error (errno) set on
// failure. A TCP connection blocks until it is made or fails (see TcpDevice::Connect); the
// user-interface thread uses DeviceOpener for it instead.
std::unique_ptr<SerialDevice> OpenSerialDevice(const QString &portName, int &error);
