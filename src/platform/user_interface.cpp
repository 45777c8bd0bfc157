#include "platform/user_interface.h"

#include "platform/exception.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <deque>

namespace {

MessagePresenter &Presenter()
{
    static MessagePresenter presenter;
    return presenter;
}

struct Message
{
    TMessageKind Kind;
    QString Caption;
    QString Text;
    QString Advice;
    bool AdviceLeads = false;

    bool operator==(const Message &) const = default;
};

// Messages for the person, one box at a time: the next opens when the open one is closed, so
// two that arrive together never lie on top of each other. A message already open or waiting
// is not added a second time.
struct MessageQueue
{
    QPointer<QMessageBox> Open;
    Message Shown {};
    std::deque<Message> Waiting;
};

MessageQueue &Queue()
{
    static MessageQueue queue;
    return queue;
}

// The box is shown and left to the user: the caller goes on at once, so no event loop runs
// inside the handler that reports.
void ShowNext()
{
    MessageQueue &queue = Queue();
    if (queue.Open || queue.Waiting.empty())
        return;
    const Message m = queue.Waiting.front();
    queue.Waiting.pop_front();
    const QString title = m.Caption.isEmpty() ? QCoreApplication::applicationName() : m.Caption;
    const bool adviceLeads = m.AdviceLeads && !m.Advice.isEmpty();
    auto *box = new QMessageBox(m.Kind == TMessageKind::mkError ? QMessageBox::Critical
                                                                : QMessageBox::Information,
                                title, adviceLeads ? m.Advice : m.Text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    if (adviceLeads) {
        // The technical text stays at hand for a report or a search.
        box->setDetailedText(m.Text);
        box->setToolTip(m.Text);
    } else if (!m.Advice.isEmpty()) {
        box->setInformativeText(m.Advice);
    }
    if (!m.Advice.isEmpty())
        box->setTextInteractionFlags(Qt::TextSelectableByMouse); // commands can be copied
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    QObject::connect(box, &QDialog::finished, box, [box] {
        if (Queue().Open == box)
            Queue().Open = nullptr;
        ShowNext();
    });
    queue.Open = box;
    queue.Shown = m;
    box->show();
    box->raise();
    box->activateWindow();
}

void ShowDialog(const Message &m)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    MessageQueue &queue = Queue();
    if ((queue.Open && queue.Open->isVisible() && queue.Shown == m)
        || std::find(queue.Waiting.begin(), queue.Waiting.end(), m) != queue.Waiting.end())
        return;
    queue.Waiting.push_back(m);
    ShowNext();
}

void Present(const Message &m)
{
    if (Presenter())
        Presenter()(m.Kind, m.Caption, m.Text, m.Advice);
    else
        ShowDialog(m);
}

} // namespace

MessagePresenter SetMessagePresenter(MessagePresenter presenter)
{
    MessagePresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

void ShowInformation(const QString &text, const QString &caption)
{
    Present(Message {TMessageKind::mkInformation, caption, text, QString(), false});
}

void ShowErrorMessage(const QString &text)
{
    Present(Message {TMessageKind::mkError, QString(), text, QString(), false});
}

void ShowErrorMessage(const QString &text, const QString &advice)
{
    Present(Message {TMessageKind::mkError, QString(), text, advice, false});
}

void ProcessPendingEvents()
{
    QCoreApplication::processEvents();
}

bool RunGuarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const Exception &e) {
        // The serial layer's English code text would head a translated advice: the advice leads.
        Present(Message {TMessageKind::mkError, QString(), e.Message(), e.Advice(),
                         e.MessageIsTechnical()});
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void RunOnUiThread(QObject *receiver, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
            receiver, [fn = std::move(fn)] { RunGuarded(fn); }, Qt::QueuedConnection);
}
