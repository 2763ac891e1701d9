/*
 * Queues messages and shows one at a time in a single plain-text label floating at the bottom
 * centre of the host widget. show() appends to the queue and calls next() only when nothing is
 * showing; next() takes the front message, records its text in the history, places the label and
 * starts the single-shot timer for that message's duration. The timer's timeout hides the label
 * and calls next() again, so the queue drains in order. An event filter on the host re-places the
 * label on resize. Without a host, place() does nothing, but messages still queue, time out and
 * enter the history.
 */
#include "widgets/transient_messages.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

TransientMessages& TransientMessages::instance()
{
    // Allocated on the first call and never deleted, so every later caller gets the same queue,
    // timer and history.
    static TransientMessages* messages = new TransientMessages();
    return *messages;
}

TransientMessages::TransientMessages()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // Ends the current message and starts the next waiting one; with an empty queue the object
    // stays idle until show().
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_showing = false;
        m_current = {};
        if (m_label)
            m_label->hide();
        next();
    });
}

void TransientMessages::setHost(QWidget* host)
{
    if (m_host)
        m_host->removeEventFilter(this);
    // The label is a child of the old host; if that host is already gone, the QPointer has turned
    // null and this deletes nothing.
    delete m_label;
    m_label = nullptr;
    m_host = host;
    if (!host)
        return;
    host->installEventFilter(this);
    m_label = new QLabel(host);
    m_label->setObjectName(QStringLiteral("transientMessage"));
    m_label->setWordWrap(true);
    // A message is text as written: a server's "<b>" or "<img>" is shown, never interpreted.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->hide();
    // A message already on screen moves to the new host for the rest of its time.
    if (m_showing)
        place();
}

bool TransientMessages::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed, so the host still handles its own resize.
    if (watched == m_host && event->type() == QEvent::Resize && m_showing)
        place();
    return QObject::eventFilter(watched, event);
}

void TransientMessages::show(const TransientMessage& message)
{
    // A burst of three messages shows them one after another, each for its own duration.
    m_queue.push_back(message);
    if (!m_showing)
        next();
}

void TransientMessages::clearAll()
{
    m_queue.clear();
    // With the timer stopped no timeout fires, so nothing further is shown until the next show();
    // the history is kept.
    m_timer->stop();
    m_showing = false;
    m_current = {};
    if (m_label)
        m_label->hide();
}

void TransientMessages::next()
{
    if (m_queue.empty())
        return;
    m_current = m_queue.front();
    m_queue.pop_front();
    m_showing = true;
    m_history << m_current.text;
    place();
    m_timer->start(m_current.durationMs);
    emit shown(m_current.text);
}

void TransientMessages::place()
{
    if (!m_label || !m_host)
        return;
    const QString text = m_current.glyph.isEmpty() ? m_current.text : m_current.glyph + QStringLiteral("   ") + m_current.text;
    m_label->setText(text);
    m_label->setStyleSheet(QStringLiteral("QLabel#transientMessage { background: %1; color: white; border-radius: 8px;"
                                          " padding: 12px 16px; font-size: 14px; %2 }")
                               .arg(m_current.background.name(QColor::HexArgb), m_current.bold ? QStringLiteral("font-weight: 700;") : QString()));
    const int margin = 16;
    // Example: a host 800 wide gives maxWidth 768; with width 0 and text 300 pixels wide the label
    // is 340. Hosts narrower than 152 still give 120.
    const int maxWidth = qMax(120, m_host->width() - 2 * margin);
    const int width = m_current.width > 0 ? qMin(m_current.width, maxWidth)
                                          : qMin(maxWidth, m_label->fontMetrics().horizontalAdvance(text) + 40);
    m_label->setFixedWidth(width);
    m_label->adjustSize();
    const int x = (m_host->width() - width) / 2;
    const int y = m_host->height() - m_label->height() - margin;
    // Horizontally centred, 16 pixels above the bottom edge, clamped to 0 when the label is wider
    // or taller than the host.
    m_label->move(qMax(0, x), qMax(0, y));
    m_label->raise();
    m_label->show();
}
