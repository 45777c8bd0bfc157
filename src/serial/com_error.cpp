/*
 * Maps serial-layer failure codes to fixed texts and builds EComPort exceptions from them. Both
 * constructors go through the int overload, where MessageFor and EffectiveOsError apply one rule,
 * so the " (Error: n)" suffix and OsError() always agree. OpenFailure adds advice from
 * PortOpenAdvice for the port name.
 */
#include "serial/com_error.h"

#include "platform/port_access.h"

#include <array>

namespace {

// Indexed by code minus one: entry 0 is code 1 (CE_OpenFailed) and entry 23 is code 24
// (CEPortNotOpen), so the order must follow TComExceptions.
constexpr std::array<const char *, 24> kTexts = {
        "Unable to open com port",
        "WriteFile function failed",
        "ReadFile function failed",
        "Invalid Async parameter",
        "PurgeComm function failed",
        "Unable to get async status",
        "SetCommState function failed",
        "SetCommTimeouts failed",
        "SetupComm function failed",
        "ClearCommError function failed",
        "GetCommModemStatus function failed",
        "EscapeCommFunction function failed",
        "TransmitCommChar function failed",
        "Cannot set property while connected",
        "EnumPorts function failed",
        "Failed to store settings",
        "Failed to load settings",
        "Link (un)registration failed",
        "Cannot change led state if ComPort is selected",
        "Cannot wait for event if event thread is created",
        "WaitForEvent method failed",
        "A component is linked to OnRxBuf event",
        "Registry error",
        "Port Not Open",
};

constexpr int kPortNotOpen = int(TComExceptions::CEPortNotOpen);

// For example, code 2 with osError 5 gives 5; CEPortNotOpen with 5 gives -1; any code with 0 or -1
// gives -1.
int EffectiveOsError(int code, int osError)
{
    return code != kPortNotOpen && osError > 0 ? osError : -1;
}

QString MessageFor(int code, int osError)
{
    QString text = ComErrorText(code);
    if (EffectiveOsError(code, osError) > 0)
        text += QStringLiteral(" (Error: %1)").arg(osError);
    return text;
}

} // namespace

QString ComErrorText(int code)
{
    // Codes outside 1 to 24, such as 0 or 25, give an empty text.
    if (code < 1 || code > int(kTexts.size()))
        return QString();
    return QString::fromLatin1(kTexts[std::size_t(code - 1)]);
}

EComPort::EComPort(TComExceptions code, int osError)
    : EComPort(int(code), osError)
{ }

// The message and m_osError both come from EffectiveOsError, so a suffix appears exactly when
// OsError() is above 0.
EComPort::EComPort(int code, int osError)
    : Exception(MessageFor(code, osError))
    , m_errorCode(code)
    , m_osError(EffectiveOsError(code, osError))
{ }

EComPort OpenFailure(const QString &portName, int osError)
{
    EComPort failure(TComExceptions::CE_OpenFailed, osError);
    failure.SetAdvice(PortOpenAdvice(portName, osError));
    return failure;
}
