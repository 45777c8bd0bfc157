/*
 * Tests of the port-list helpers: PortDetailsText turns a port's details into display text,
 * StableDevicePath finds the by-id link that leads to a given device, and SerialPortNames merges
 * the names from the installed port source with the demo names. The last test replaces the
 * process-wide source through SetSerialPortSource and hands the returned previous source back, so
 * later tests see the source they had before.
 */
#include "platform/port_list.h"
#include "support/pseudo_terminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each expected text joins the present details with newlines, labelling manufacturer and serial
// number; an empty field drops its whole line, so the third case keeps only two lines.
TEST(PortList, DetailsTellAdaptersApart)
{
    struct Case
    {
        const char *name;
        SerialPortDetails port;
        QString text;
    };
    const Case cases[] = {
            {"a plain port reports nothing", {"ttyS0", {}, {}, {}, {}}, {}},
            {"an adapter reports every line",
             {"ttyUSB0", "USB serial bridge", "Acme Devices", "A1B2", "/dev/serial/by-id/usb-x"},
             "USB serial bridge\nManufacturer: Acme Devices\nSerial number: A1B2\n"
             "/dev/serial/by-id/usb-x"},
            {"missing lines are left out",
             {"ttyACM0", "Board", {}, "0042", {}},
             "Board\nSerial number: 0042"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PortDetailsText(c.port), c.text) << c.name;
}

TEST(PortList, StableNameIsTheByIdLinkToTheDevice)
{
    // Only pty gets a link; other has none and must yield an empty result, while the extra link to
    // /dev/null checks that links to unrelated devices are passed over.
    PseudoTerminal pty;
    PseudoTerminal other;
    QTemporaryDir byId;
    ASSERT_TRUE(byId.isValid());
    const QString link = byId.filePath(QStringLiteral("usb-Acme_Bridge_A1B2-if00-port0"));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), link));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), byId.filePath(QStringLiteral("other"))));

    EXPECT_EQ(StableDevicePath(pty.SlavePath(), byId.path()), link);
    EXPECT_TRUE(StableDevicePath(other.SlavePath(), byId.path()).isEmpty());
    // A device that does not exist and a by-id folder that does not exist both give an empty path.
    EXPECT_TRUE(
            StableDevicePath(QStringLiteral("/dev/vantor-no-such-port"), byId.path()).isEmpty());
    EXPECT_TRUE(StableDevicePath(pty.SlavePath(), byId.filePath(QStringLiteral("none"))).isEmpty());
}

TEST(PortList, NamesComeFromTheSourceWithTheDemoPortsSorted)
{
    // The fake source lists ttyUSB1 before ttyACM0; the result must hold them sorted together with
    // the four demo names.
    const SerialPortSource previous = SetSerialPortSource([] {
        return std::vector<SerialPortDetails> {{"ttyUSB1", {}, {}, {}, {}},
                                               {"ttyACM0", {}, {}, {}, {}}};
    });
    EXPECT_EQ(SerialPortNames(),
              (QStringList {"DEMO", "DEMO 8", "DEMO BIN", "DEMO LABEL", "ttyACM0", "ttyUSB1"}));
    // EXPECT failures are not fatal, so this restore still runs when the comparison fails.
    SetSerialPortSource(previous);
}

} // namespace
