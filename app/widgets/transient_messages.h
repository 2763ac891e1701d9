#pragma once
// Floating transient messages of the main window: one shown at a time, the rest queued; a
// message outlives the screen that showed it. Colours by outcome are the fixed ones.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>

class QLabel;
class QTimer;
class QWidget;

namespace MessageColors {
inline QColor success() { return QColor(0xFF0F9D58u); }
inline QColor warning() { return QColor(0xFFF4B400u); }
inline QColor danger() { return QColor(0xFFD93025u); }
} // namespace MessageColors

struct TransientMessage {
    QString text;
    QColor background = QColor(0xFF323232u);
    int durationMs = 4000;
    int width = 0;         // 0: as wide as the text needs (at most the window less the margins)
    QString glyph;         // an optional leading glyph, drawn before the text
    bool bold = false;
};

class TransientMessages : public QObject {
    Q_OBJECT
public:
    static TransientMessages& instance();

    // The window the messages float over; until one is set, messages are only recorded.
    void setHost(QWidget* host);

    void show(const TransientMessage& message);
    void showSuccess(const QString& text) { show({text, MessageColors::success()}); }
    void showWarning(const QString& text) { show({text, MessageColors::warning()}); }
    void showError(const QString& text) { show({text, MessageColors::danger()}); }
    // Removes the shown message and every waiting one at once.
    void clearAll();

    // The message being shown (empty text when none) and how many wait behind it.
    TransientMessage current() const { return m_current; }
    bool isShowing() const { return m_showing; }
    int waiting() const { return int(m_queue.size()); }
    // Every text shown since the last clearHistory(), in order; tests read it.
    const QStringList& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

signals:
    void shown(const QString& text);

private:
    TransientMessages();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void next();
    void place();
    QPointer<QWidget> m_host;
    QPointer<QLabel> m_label;
    QTimer* m_timer = nullptr;
    std::deque<TransientMessage> m_queue;
    TransientMessage m_current;
    bool m_showing = false;
    QStringList m_history;
};
