/*
 * Tests of TComComboBox, a combo box that lists the values of one serial setting chosen by
 * SetComProperty, shows the value of a bound TComPort, and on a user choice stores it in its
 * TComSelect, writing it to the port only with AutoApply on. UserSelects imitates the user by
 * setting the index and emitting activated itself. Port lists come from the process-wide port
 * source, which TwoAdapters replaces for its lifetime. Pseudo-terminals stand in for devices where
 * a changed or typed name must really open a port.
 */
#include "platform/port_list.h"
#include "serial/com_combo_box.h"
#include "serial/com_led.h"
#include "serial/com_port.h"
#include "support/message_recorder.h"
#include "support/pseudo_terminal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects every item's text in list order, for comparison with the expected lists.
QStringList ItemTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

// Selects an item as the user does.
void UserSelects(TComComboBox &combo, const QString &text)
{
    // findText gives -1 for a missing item; the ASSERT then ends only this helper, reporting the
    // text. Qt emits activated only on real user interaction, so it is emitted by hand after the
    // index is set.
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

TEST(ComComboBox, PortNamesSortAsTextIgnoringCase)
{
    QStringList names {"COM3", "ttyUSB0", "COM10", "com2", "COM1", "ttyACM0"};
    // Text order ignoring case puts COM10 before com2, since after the common "com1" the shorter
    // name comes first and '1' sorts before '2'.
    SortPortNames(names);
    EXPECT_EQ(names, (QStringList {"COM1", "COM10", "com2", "COM3", "ttyACM0", "ttyUSB0"}));
    // The names from SerialPortNames must already be in that order.
    QStringList present = SerialPortNames();
    QStringList sorted = present;
    SortPortNames(sorted);
    EXPECT_EQ(present, sorted);
}

TEST(ComComboBox, ListsAndSelectsThePortsValue)
{
    struct Case
    {
        TComProperty kind;
        QStringList items;
        QString portValue; // the default port's value
    };
    // cpNone lists nothing; QStringList::value(0) on an empty list gives an empty string, so the
    // unbound text must be empty too.
    const Case cases[] = {
            {TComProperty::cpNone, {}, {}},
            {TComProperty::cpBaudRate,
             {"Custom", "110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
              "38400", "56000", "57600", "115200", "128000", "256000"},
             "9600"},
            {TComProperty::cpDataBits, {"5", "6", "7", "8"}, "8"},
            {TComProperty::cpStopBits, {"1", "1.5", "2"}, "1"},
            {TComProperty::cpParity, {"None", "Odd", "Even", "Mark", "Space"}, "None"},
            {TComProperty::cpFlowControl, {"Hardware", "Software", "None", "Custom"}, "None"},
    };
    // A default port; the portValue column records its defaults of 9600, 8 data bits, one stop
    // bit, no parity and no flow control.
    TComPort port;
    for (const auto &c : cases) {
        TComComboBox unbound;
        unbound.SetComProperty(c.kind);
        EXPECT_EQ(ItemTexts(unbound), c.items);
        EXPECT_EQ(unbound.Text(), c.items.value(0)) << "first item without a port";

        TComComboBox bound;
        bound.SetComPort(&port);
        bound.SetComProperty(c.kind);
        EXPECT_EQ(bound.Text(), c.portValue);
    }

    // Here the property is set before the port is bound, the reverse of the loop above, and the
    // box still reads the port's seven data bits.
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpDataBits);
    port.SetDataBits(TDataBits::dbSeven);
    selector.SetComPort(&port);
    EXPECT_EQ(selector.Text(), "7");
    EXPECT_EQ(selector.ComSelect().DataBits(), TDataBits::dbSeven);
}

TEST(ComComboBox, PortNameNotListedLeavesNothingSelected)
{
    // A port name missing from the list selects nothing and gives empty text instead of falling
    // back to the first item.
    TComPort port;
    port.SetPort("/dev/vantor-no-such-port");
    TComComboBox selector;
    selector.SetComPort(&port);
    selector.SetComProperty(TComProperty::cpPort);
    EXPECT_EQ(selector.currentIndex(), -1);
    EXPECT_EQ(selector.Text(), "");
}

TEST(ComComboBox, TextSelectsIgnoringCase)
{
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpParity);
    // SetText matches without case and shows the list's own spelling; text matching no item leaves
    // the previous selection.
    selector.SetText("eVeN");
    EXPECT_EQ(selector.Text(), "Even");
    selector.SetText("Sometimes");
    EXPECT_EQ(selector.Text(), "Even");
}

TEST(ComComboBox, UserSelectionWritesThroughWithAutoApply)
{
    TComPort port;
    TComComboBox selector;
    selector.SetComPort(&port);
    selector.SetComProperty(TComProperty::cpStopBits);
    int changes = 0;
    // OnChange gets the box itself as sender and runs on every user selection, with or without
    // AutoApply, so two selections count 2.
    selector.OnChange = [&](TComComboBox *sender) {
        EXPECT_EQ(sender, &selector);
        ++changes;
    };

    // Without AutoApply the choice lands only in ComSelect and the port keeps its default of one
    // stop bit.
    UserSelects(selector, "1.5");
    EXPECT_EQ(port.StopBits(), TStopBits::sbOneStopBit) << "without AutoApply";
    EXPECT_EQ(selector.ComSelect().StopBits(), TStopBits::sbOne5StopBits);
    selector.SetAutoApply(true);
    UserSelects(selector, "1.5");
    EXPECT_EQ(port.StopBits(), TStopBits::sbOne5StopBits);
    EXPECT_EQ(changes, 2);

    struct Case
    {
        TComProperty kind;
        QString text;
        std::function<bool(TComPort &)> applied;
    };
    // The same selector, AutoApply now on, is switched through the properties; each user selection
    // goes straight to the port.
    const Case cases[] = {
            {TComProperty::cpBaudRate, "115200",
             [](TComPort &p) { return p.BaudRate() == TBaudRate::br115200; }},
            {TComProperty::cpDataBits, "6",
             [](TComPort &p) { return p.DataBits() == TDataBits::dbSix; }},
            {TComProperty::cpParity, "Mark",
             [](TComPort &p) { return p.Parity().Bits() == TParityBits::prMark; }},
            {TComProperty::cpFlowControl, "Hardware",
             [](TComPort &p) { return p.FlowControl().FlowControl() == TFlowControl::fcHardware; }},
    };
    for (const auto &c : cases) {
        selector.SetComProperty(c.kind);
        UserSelects(selector, c.text);
        EXPECT_TRUE(c.applied(port)) << c.text.toStdString();
    }
}

TEST(ComComboBox, UnknownTextsGiveTheFallbacks)
{
    // One TComSelect is switched through the properties and fed the same three texts, so for each
    // the last text, "bogus", decides. It resets the numeric settings to 9600, 8, one stop bit and
    // no parity rather than keeping 115200; flow control falls back to fcCustom and the port keeps
    // the text itself.
    TComSelect select;
    for (TComProperty kind :
         {TComProperty::cpBaudRate, TComProperty::cpDataBits, TComProperty::cpStopBits,
          TComProperty::cpParity, TComProperty::cpFlowControl, TComProperty::cpPort}) {
        select.SetComProperty(kind);
        select.SelectText("Custom");
        select.SelectText("115200");
        select.SelectText("bogus");
    }
    EXPECT_EQ(select.BaudRate(), TBaudRate::br9600);
    EXPECT_EQ(select.DataBits(), TDataBits::dbEight);
    EXPECT_EQ(select.StopBits(), TStopBits::sbOneStopBit);
    EXPECT_EQ(select.Parity(), TParityBits::prNone);
    EXPECT_EQ(select.FlowControl(), TFlowControl::fcCustom);
    EXPECT_EQ(select.Port(), "bogus");
}

TEST(ComComboBox, ForgetsADestroyedPort)
{
    // Held on the heap so the port can be destroyed while the box still refers to it.
    auto port = std::make_unique<TComPort>();
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpParity);
    port->Parity().SetBits(TParityBits::prOdd);
    selector.SetComPort(port.get());
    EXPECT_EQ(selector.Text(), "Odd");
    // Once the port is destroyed the box clears its pointer and shows the first parity item,
    // "None".
    port.reset();
    EXPECT_EQ(selector.ComPort(), nullptr);
    EXPECT_EQ(selector.Text(), "None");
}

// Picking another name while the port is open closes it and opens it under the new name; the
// LED bound to the same port goes off and on again.
TEST(ComComboBox, AutoApplyReopensThePortUnderTheNewName)
{
    PseudoTerminal first, second;
    TComPort port;
    port.SetPort(first.SlavePath());
    TComComboBox selector;
    selector.SetComPort(&port);
    selector.SetComProperty(TComProperty::cpPort);
    selector.SetAutoApply(true);
    // The list replaced through the combo box's own operations, as the application may do.
    selector.clear();
    selector.addItems({first.SlavePath(), second.SlavePath()});
    TComLed led;
    led.SetKind(TLedKind::lkGreenLight);
    led.SetComPort(&port);
    // Connecting opens the port, and the LED bound to it turns on.
    port.SetConnected(true);
    ASSERT_EQ(led.State(), TLedState::lsOn);

    std::vector<TLedState> states;
    led.OnChange = [&](TComLed *, TLedState state) { states.push_back(state); };
    // With AutoApply on and the port open, the new name closes the port and reopens it, giving the
    // LED off then on; one byte written and read back on the second pty shows the new device is
    // really open.
    UserSelects(selector, second.SlavePath());
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(port.Port(), second.SlavePath());
    EXPECT_EQ(states, (std::vector<TLedState> {TLedState::lsOff, TLedState::lsOn}));
    EXPECT_EQ(port.SendString("y"), 1);
    EXPECT_EQ(second.Read(1), "y");

    // A name that cannot be opened reaches the general error handler; the port stays closed.
    MessageRecorder messages;
    // The bad name is added first because UserSelects asserts the item exists.
    selector.addItem("/dev/vantor-no-such-port");
    UserSelects(selector, "/dev/vantor-no-such-port");
    EXPECT_FALSE(port.Connected());
    ASSERT_EQ(messages.Errors.size(), 1);
    EXPECT_TRUE(messages.Errors.front().startsWith("Unable to open com port"));
}

// Ports as the system would report two alike adapters and a plain port.
class TwoAdapters
{
public:
    // The constructor installs a fixed source and keeps the one it replaced, and the destructor
    // puts it back, so the source is restored even when a test fails. The two adapters share
    // description and manufacturer and differ only in serial number, and only ttyUSB0 has a by-id
    // path.
    TwoAdapters()
        : m_previous(SetSerialPortSource([] {
            return std::vector<SerialPortDetails> {
                    {"ttyUSB1", "USB serial bridge", "Acme Devices", "B2", {}},
                    {"ttyS0", {}, {}, {}, {}},
                    {"ttyUSB0", "USB serial bridge", "Acme Devices", "A1",
                     "/dev/serial/by-id/usb-Acme_Devices_USB_serial_bridge_A1-if00-port0"}};
        }))
    { }
    ~TwoAdapters() { SetSerialPortSource(m_previous); }

private:
    SerialPortSource m_previous;
};

QString ToolTipOf(const QComboBox &combo, const QString &text)
{
    // Reads the per-item tooltip stored under Qt::ToolTipRole; a missing text gives index -1 and
    // so an empty string.
    return combo.itemData(combo.findText(text), Qt::ToolTipRole).toString();
}

TEST(ComComboBox, PortListShowsNamesAndTellsAdaptersApartInTooltips)
{
    TwoAdapters adapters;
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpPort);
    // The source lists ttyUSB1 first, but the items appear sorted with the demo names.
    EXPECT_EQ(ItemTexts(selector),
              (QStringList {"DEMO", "DEMO 8", "DEMO BIN", "DEMO LABEL", "ttyS0", "ttyUSB0",
                            "ttyUSB1"}));
    EXPECT_EQ(ToolTipOf(selector, "ttyUSB0"),
              "USB serial bridge\nManufacturer: Acme Devices\nSerial number: A1\n"
              "/dev/serial/by-id/usb-Acme_Devices_USB_serial_bridge_A1-if00-port0");
    // Without a by-id path the tooltip ends after the serial number; ttyS0 and the demo names have
    // no details at all.
    EXPECT_EQ(ToolTipOf(selector, "ttyUSB1"),
              "USB serial bridge\nManufacturer: Acme Devices\nSerial number: B2");
    EXPECT_EQ(ToolTipOf(selector, "ttyS0"), "");
    EXPECT_EQ(ToolTipOf(selector, "DEMO"), "");

    // The box's own tooltip is the selected name, followed by a newline and the item's details
    // when there are any; ttyS0 has none, so only its name shows.
    UserSelects(selector, "ttyUSB1");
    EXPECT_EQ(selector.toolTip(), "ttyUSB1\n" + ToolTipOf(selector, "ttyUSB1"));
    UserSelects(selector, "ttyS0");
    EXPECT_EQ(selector.toolTip(), "ttyS0");

    // Only the port list is editable.
    selector.SetComProperty(TComProperty::cpBaudRate); // other settings are plain lists
    EXPECT_FALSE(selector.isEditable());
}

TEST(ComComboBox, LongNameShowsWholeInTheOpenListAndTheTooltip)
{
    const QString stable = "/dev/serial/by-id/usb-Acme_Devices_USB_serial_bridge_A1-if00-port0";
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpPort);
    // A narrow box with a long name: the open list must still be at least as wide as the text's
    // advance, and its popup window at least as wide as the list.
    selector.resize(92, 22); // as narrow as in the main window
    selector.addItem(stable);
    selector.SetText(stable);
    EXPECT_EQ(selector.toolTip(), stable);

    selector.show();
    selector.showPopup();
    const QAbstractItemView &list = *selector.view();
    EXPECT_GE(list.viewport()->width(), list.fontMetrics().horizontalAdvance(stable));
    EXPECT_GE(list.window()->width(), list.width());
    selector.hidePopup();

    // Switching from the port property to baud rate empties the tooltip.
    selector.SetComProperty(TComProperty::cpBaudRate); // only a port's name goes to the tooltip
    EXPECT_EQ(selector.toolTip(), "");
}

TEST(ComComboBox, TypedStableNameIsSelectedAndOpened)
{
    PseudoTerminal pty;
    QTemporaryDir byId;
    ASSERT_TRUE(byId.isValid());
    const QString stable = byId.filePath("usb-Acme_Devices_USB_serial_bridge_A1-if00-port0");
    ASSERT_TRUE(QFile::link(pty.SlavePath(), stable));

    TComPort port;
    TComComboBox selector;
    selector.SetComPort(&port);
    selector.SetComProperty(TComProperty::cpPort);
    selector.SetAutoApply(true);
    int changes = 0;
    selector.OnChange = [&](TComComboBox *) { ++changes; };

    ASSERT_TRUE(selector.isEditable());
    // A name that is in no list is typed and confirmed with Return; it becomes Text, reaches the
    // port through AutoApply and fires OnChange once.
    selector.lineEdit()->setText(stable);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(selector.lineEdit(), &enter);

    EXPECT_EQ(selector.Text(), stable);
    EXPECT_EQ(port.Port(), stable);
    EXPECT_EQ(changes, 1);
    // Opening through the link reaches the pty: 19 bytes sent come out of the master unchanged.
    port.Open();
    ASSERT_TRUE(port.Connected());
    EXPECT_EQ(port.SendString("via the stable name"), 19);
    EXPECT_EQ(pty.Read(19), "via the stable name");

    // Confirming the same name again changes nothing.
    emit selector.lineEdit()->editingFinished();
    EXPECT_EQ(changes, 1);
}

// Typed key by key and confirmed with Enter, a name stays as typed, even where it is the start
// of a name already in the list.
TEST(ComComboBox, EnterTakesTheNameAsTypedNotAListedOneItBegins)
{
    TComComboBox selector;
    selector.SetComProperty(TComProperty::cpPort);
    selector.show();
    QApplication::setActiveWindow(&selector); // completion works in the focused field only
    selector.lineEdit()->setFocus();
    // Each name is typed one key press at a time, the upper-case character as key code and the
    // character as text, so completion can act as it does for a user, then confirmed with Return.
    auto type = [&](const QString &name) {
        selector.lineEdit()->clear();
        for (const QChar c : name) {
            QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(selector.lineEdit(), &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(selector.lineEdit(), &enter);
    };
    // The second and third names are starts of the first, the third in other case, and the first
    // comes again last; each must come back exactly as typed.
    for (const char *name : {"tcp://127.0.0.1:5002", "tcp://127.0.0.1", "TCP://127.0.0.1:500",
                             "tcp://127.0.0.1:5002"}) {
        type(QString::fromLatin1(name));
        EXPECT_EQ(selector.Text(), QLatin1String(name));
    }
}

} // namespace
