/*
 * Opens a serial tty for exclusive use and drives it through kernel ioctls, returning errno values
 * with 0 for success. Open takes both an flock and TIOCEXCL; ApplyLine then puts the line into raw
 * mode and sets it up through termios2 with BOTHER, so any integer baud rate can be used. Reads
 * never wait, because the descriptor is non-blocking, and writes are bounded by a timeout.
 * SerialDevicePath maps COMn style names and bare names to device paths.
 */
#include "platform/serial_device.h"

#include "platform/descriptor_write.h"

// termios2 comes from the kernel headers; <termios.h> must stay out of this file.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Requests a device without the feature rejects; the feature is then simply absent.
bool Unsupported(int err)
{
    return err == ENOTTY || err == EINVAL || err == EOPNOTSUPP;
}

tcflag_t CharacterSize(int dataBits)
{
    // Any value other than 5, 6 or 7, including out-of-range ones, gives 8 data bits.
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

tcflag_t ParityFlags(int parity)
{
    // 1 is odd, 2 even, 3 mark and 4 space; with CMSPAR, PARODD fixes the parity bit at 1 and its
    // absence fixes it at 0. Any other value means no parity.
    switch (parity) {
    case 1:
        return PARENB | PARODD;
    case 2:
        return PARENB;
    case 3:
        return PARENB | CMSPAR | PARODD;
    case 4:
        return PARENB | CMSPAR;
    default:
        return 0;
    }
}

void MakeRaw(termios2 &t)
{
    // Every input translation and all flow control are cleared so bytes pass unchanged; ApplyLine
    // turns back on only what the settings ask for.
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF
                           | IXANY | INPCK | IGNPAR | IUCLC | IMAXBEL);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CBAUD and CIBAUD are cleared so that the BOTHER set afterwards makes the kernel use c_ispeed
    // and c_ospeed.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | CIBAUD);
    // CLOCAL ignores carrier detect, so I/O does not depend on DCD; CREAD enables the receiver.
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

} // namespace

std::unique_ptr<PosixSerialDevice> PosixSerialDevice::Open(const QString &path, int &error)
{
    const QByteArray native = path.toLocal8Bit();
    // O_NONBLOCK keeps open from waiting for carrier and makes reads return at once; O_NOCTTY
    // keeps the port from becoming this process's controlling terminal.
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    // On failure of either lock the descriptor is closed, and errno is what the caller sees, for
    // example EWOULDBLOCK when another flock holder has the port.
    if (::flock(fd, LOCK_EX | LOCK_NB) < 0 || ::ioctl(fd, TIOCEXCL) < 0) {
        error = errno;
        ::close(fd);
        return nullptr;
    }
    error = 0;
    return std::make_unique<PosixSerialDevice>(fd);
}

PosixSerialDevice::PosixSerialDevice(int fd)
    : m_fd(fd)
{ }

// Exclusive mode is cleared before closing so the tty can be opened again.
PosixSerialDevice::~PosixSerialDevice()
{
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
}

int PosixSerialDevice::ApplyLine(const SerialLineSettings &s)
{
    if (s.baudRate <= 0)
        return EINVAL;
    termios2 t {};
    // The current settings are read first so that fields MakeRaw leaves alone keep their values.
    if (::ioctl(m_fd, TCGETS2, &t) < 0)
        return errno;
    MakeRaw(t);
    t.c_cflag |= BOTHER | CharacterSize(s.dataBits) | ParityFlags(s.parity);
    // A rate such as 250000 is stored as is; BOTHER tells the kernel to take this number instead
    // of a Bxxx code.
    t.c_ispeed = t.c_ospeed = speed_t(s.baudRate);
    if (s.parityCheck)
        t.c_iflag |= INPCK;
    if (s.stopBits != 0) // with 5 data bits the UART sends 1.5 stop bits for this flag
        t.c_cflag |= CSTOPB;
    // rtsControl 2 hands RTS to hardware handshaking, so RTS is then left alone below.
    if (s.outCtsFlow || s.rtsControl == 2)
        t.c_cflag |= CRTSCTS;
    if (s.xonXoffOut)
        t.c_iflag |= IXON;
    if (s.xonXoffIn)
        t.c_iflag |= IXOFF;
    // The XON and XOFF characters are always stored but only take effect when IXON or IXOFF is
    // set.
    t.c_cc[VSTART] = cc_t(s.xonChar);
    t.c_cc[VSTOP] = cc_t(s.xoffChar);
    if (::ioctl(m_fd, TCSETS2, &t) < 0)
        return errno;
    // The modem lines are set only after the new settings are accepted; failures here are not
    // reported.
    SetControlLine(TIOCM_DTR, s.dtrControl != 0);
    if (s.rtsControl != 2)
        SetControlLine(TIOCM_RTS, s.rtsControl == 1);
    return 0;
}

void PosixSerialDevice::SetControlLine(int line, bool active)
{
    // A pseudo-terminal has no modem lines; the request then has no effect.
    ::ioctl(m_fd, active ? TIOCMBIS : TIOCMBIC, &line);
}

int PosixSerialDevice::Purge(bool input, bool output)
{
    if (!input && !output)
        return 0;
    const int which = input && output ? TCIOFLUSH : (input ? TCIFLUSH : TCOFLUSH);
    return ::ioctl(m_fd, TCFLSH, which) < 0 ? errno : 0;
}

int PosixSerialDevice::ModemLines(unsigned &lines)
{
    lines = 0;
    int status = 0;
    // A device without modem lines, such as a pseudo-terminal, reports no lines and success.
    if (::ioctl(m_fd, TIOCMGET, &status) < 0)
        return Unsupported(errno) ? 0 : errno;
    if (status & TIOCM_CTS)
        lines |= kModemCts;
    if (status & TIOCM_DSR)
        lines |= kModemDsr;
    if (status & TIOCM_RI)
        lines |= kModemRing;
    if (status & TIOCM_CD)
        lines |= kModemRlsd;
    return 0;
}

int PosixSerialDevice::ErrorCounts(SerialErrorCounts &counts)
{
    counts = {};
    if (m_noErrorCounts)
        return 0;
    serial_icounter_struct ic {};
    if (::ioctl(m_fd, TIOCGICOUNT, &ic) < 0) {
        if (!Unsupported(errno))
            return errno;
        // Once the device has refused, later calls skip the ioctl and report zero counts.
        m_noErrorCounts = true;
        return 0;
    }
    counts.frame = unsigned(ic.frame);
    counts.parity = unsigned(ic.parity);
    counts.overrun = unsigned(ic.overrun);
    counts.brk = unsigned(ic.brk);
    counts.bufferOverrun = unsigned(ic.buf_overrun);
    return 0;
}

long PosixSerialDevice::Read(char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n > 0)
            return long(n);
        // On a tty a read of zero bytes means hang-up, for example an unplugged USB adapter, and
        // is reported as EIO; EAGAIN becomes 0, meaning no data yet.
        if (n == 0)
            return -EIO;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -long(errno);
    }
}

int PosixSerialDevice::Write(const char *data, std::size_t size, int timeoutMs,
                             std::size_t &written)
{
    return WriteWithin(m_fd, data, size, timeoutMs, written, EIO,
                       [this](const char *p, std::size_t n) { return ::write(m_fd, p, n); });
}

QString SerialDevicePath(const QString &portName)
{
    // COM1 to COM25 map to /dev/ttyS0 to /dev/ttyS24 in any letter case, e.g. "com3" becomes
    // /dev/ttyS2. "COM03" and "COM26" fall through and become /dev/COM03 and /dev/COM26.
    if (portName.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int number = portName.mid(3).toInt(&ok);
        if (ok && number >= 1 && number <= 25 && !portName.mid(3).startsWith(QLatin1Char('0')))
            return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    }
    // A name with a slash is used as a path; any other, such as ttyUSB0, is taken from /dev.
    if (portName.contains(QLatin1Char('/')))
        return portName;
    return QStringLiteral("/dev/") + portName;
}
