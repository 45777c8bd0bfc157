// What the window says: when a port does not open, the advice first, in the user's language, the
// serial layer's own text kept in the details, and a mistyped network name gets the way to write
// one; a status text too long for its panel ends in "…" with the whole text in the tooltip; a
// refused cell entry says why.
#include "app/window/elided_label.h"
#include "app/window/translation.h"
#include "main_window_fixture.h"
#include "qstring_printer.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>
#include <QTranslator>

namespace {

// StartOn enters a port name and clicks Start, going through the same widgets a user would.
class WindowMessagesTest : public MainWindowTest
{
protected:
    void StartOn(const QString &name)
    {
        TypePortName(name);
        Click(ui().StartButton);
    }

    // Scans the top-level widgets for a visible QMessageBox and returns nullptr when none is
    // showing, which the callers assert against.
    static QMessageBox *OpenBox()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }
};

TEST_F(WindowMessagesTest, GermanPortErrorBoxLeadsWithTheAdvice)
{
    const auto german = InstallTranslation({QStringLiteral("de-DE")}, TranslationsFolder());
    ASSERT_TRUE(german);
    // The call returns the presenter in use, which the test puts back before it ends.
    const MessagePresenter recorder = SetMessagePresenter({}); // the real box
    const QString missing = QStringLiteral("/dev/ttyVantorNotThere");
    StartOn(missing);
    QMessageBox *box = OpenBox();
    ASSERT_TRUE(box);
    // The first line must start with the German advice naming the device. The serial layer's
    // English text must stay out of the main text, appearing only in the details and the tooltip.
    const QString firstLine = box->text().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(firstLine.startsWith(QStringLiteral("Es gibt kein Gerät %1.").arg(missing)))
            << firstLine.toStdString();
    EXPECT_EQ(box->text().indexOf(QStringLiteral("Unable")), -1) << box->text().toStdString();
    EXPECT_TRUE(box->informativeText().isEmpty());
    EXPECT_EQ(box->detailedText(), QStringLiteral("Unable to open com port (Error: 2)"));
    EXPECT_EQ(box->toolTip(), box->detailedText());
    box->close();
    SetMessagePresenter(recorder);
    // A failed open leaves Start enabled for another attempt.
    EXPECT_TRUE(ui().StartButton->isEnabled());
}

TEST_F(WindowMessagesTest, MistypedNetworkNamesGetTheWayToWriteOne)
{
    for (const char *name : {"tcp:/127.0.0.1:5002", "tcp:127.0.0.1:5002", "udp:/:5002", "UDP::5002",
                             "tcp://127.0.0.1"}) {
        SCOPED_TRACE(name);
        // The recorder is cleared for each name, so the single expected error belongs to this
        // attempt alone.
        messages.Errors.clear();
        messages.Advice.clear();
        StartOn(QString::fromLatin1(name));
        ASSERT_EQ(messages.Errors.size(), 1);
        EXPECT_TRUE(ui().StartButton->isEnabled());
        EXPECT_NE(messages.Advice.first().indexOf(QStringLiteral("tcp://HOST:PORT")), -1)
                << messages.Advice.first().toStdString();
    }
}

// The message panel takes the room the status bar has; what is still too long ends in "…".
TEST_F(WindowMessagesTest, StatusTextsTooLongForTheirPanelEndInAnEllipsis)
{
    // Emits the text through the run's StatusText signal, processes pending events, and returns
    // the status bar's ElidedLabel now holding that text, or nullptr.
    auto panelShowing = [&](const QString &text) -> ElidedLabel * {
        emit form->Run().StatusText(text);
        ProcessPendingEvents();
        for (ElidedLabel *label : ui().StatusBar->findChildren<ElidedLabel *>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    const QString refused
            = QStringLiteral("Port getrennt: 127.0.0.1 lehnt Verbindungen auf Port 5002 ab");
    ElidedLabel *panel = panelShowing(refused);
    ASSERT_TRUE(panel);
    // The short text must fit whole; the panel width is printed on failure to show how much room
    // it had.
    EXPECT_EQ(panel->ShownText(), refused) << panel->width() << " px";
    EXPECT_EQ(panel->toolTip(), refused);

    const QString advice = refused
            + QStringLiteral(": dort wartet kein Programm. Starten Sie den Server oder prüfen "
                             "Sie die Portnummer, dann versuchen Sie es noch einmal.");
    // The longer text must land in the same panel. The panel keeps the whole text in its tooltip
    // and in form->StatusText(2), while drawing a prefix that ends in … and fits its contents
    // rectangle.
    ASSERT_EQ(panelShowing(advice), panel);
    const QString shown = panel->ShownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    // chopped(1) drops the ellipsis, leaving the part of the advice actually drawn.
    EXPECT_TRUE(advice.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
    EXPECT_EQ(form->StatusText(2), advice);
    EXPECT_EQ(panel->toolTip(), advice);
}

TEST_F(WindowMessagesTest, RefusedScaleCellEntrySaysWhy)
{
    QTableWidget &table = *ui().ChannelTable;
    const QModelIndex index = table.model()->index(0, 1);
    QAbstractItemDelegate *delegate = table.itemDelegateForColumn(1);
    // No view owns an editor made this way, so unique_ptr deletes it.
    std::unique_ptr<QWidget> editor(delegate->createEditor(table.viewport(), {}, index));
    auto *edit = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_TRUE(edit);
    edit->show();
    // Hiding any tooltip first means a tooltip text seen afterwards came from these keys.
    QToolTip::hideText();
    for (const QString &key : {QStringLiteral("1"), QStringLiteral("x")}) {
        // The event carries key code 0 and only the typed text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(edit, &press);
    }
    // The x is refused, the text stays "1", and the tooltip says what is allowed.
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Only digits and one decimal point are allowed here."));

    const QString before = table.item(0, 1)->text();
    QToolTip::hideText();
    edit->setText(QStringLiteral("."));
    // Committing a lone "." leaves the cell's previous text and shows the reason in the tooltip.
    delegate->setModelData(edit, table.model(), index);
    EXPECT_EQ(table.item(0, 1)->text(), before);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("'.' ist kein gültiger Gleitkommawert"));
}

} // namespace
