/*
 * Implements the dialog overlay: a child that covers the anchor's top-level window, is painted
 * translucent black, and holds a framed panel centred in it. An event filter on the window's
 * resizes keeps the overlay and the panel in place. open places and shows it and hands the focus
 * in. done emits finished at most once, hides, returns the focus to the widget that had it when
 * the overlay was made, and closes, which deletes it. Mouse and key events that reach the overlay
 * are accepted so they go no further.
 */
#include "screens/pos/pos_overlay.h"

#include "theme/app_theme.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

// The parent is the anchor's window, not the anchor itself, so the dimming covers the whole
// window. Without an anchor there is no parent, and place() does nothing.
PosOverlay::PosOverlay(QWidget* anchor) : QWidget(anchor ? anchor->window() : nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFocusPolicy(Qt::StrongFocus);
    // Recorded before open moves the focus, so done can hand it back.
    m_previousFocus = QApplication::focusWidget();
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("posOverlayPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(QStringLiteral("#posOverlayPanel { background: %1; border: 1px solid %2; border-radius: 12px; }")
                               .arg(AppTheme::surface().name(), AppTheme::border().name()));
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(20, 18, 20, 16);
    m_panelLayout->setSpacing(12);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    hide();
}

void PosOverlay::setPanelSize(const QSize& size)
{
    m_panelSize = size;
    place();
}

void PosOverlay::open(QWidget* focus)
{
    place();
    show();
    raise();
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
    else
        m_panel->setFocus(Qt::PopupFocusReason);
}

void PosOverlay::done(bool accepted)
{
    // A second call, such as Escape after the cancel button, does nothing.
    if (m_done)
        return;
    m_done = true;
    emit finished(accepted);
    hide();
    // Focus is handed back only if that widget still exists and is visible.
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    // Deletes the overlay through WA_DeleteOnClose. finished has already been emitted while it
    // still existed.
    close();
}

void PosOverlay::place()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    // Never less than the content needs at that width (a wrapped note, fields at their height).
    QSize wanted = m_panelSize;
    // The panel is at most 24 pixels narrower than the overlay, which leaves at least 12 pixels on
    // each side.
    const int panelWidth = std::min(wanted.width(), this->width() - 24);
    // For example, a 360×220 request whose layout needs 260 pixels at that width grows to 260
    // high. boundedTo then keeps it 24 pixels inside the overlay in both directions.
    const int least = m_panelLayout->hasHeightForWidth() ? m_panelLayout->totalHeightForWidth(panelWidth)
                                                         : m_panelLayout->totalMinimumSize().height();
    wanted.setHeight(std::max(wanted.height(), least));
    const QSize s = wanted.boundedTo(size() - QSize(24, 24));
    m_panel->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

bool PosOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void PosOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void PosOverlay::mousePressEvent(QMouseEvent* event)
{
    // The overlay closes only when both the press and the release are outside the panel. So a drag
    // that starts in a field and ends on the dimmed area leaves it open.
    m_pressOutside = !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
}

void PosOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    const bool outside = !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
    if (m_pressOutside && outside)
        reject();
    m_pressOutside = false;
}

void PosOverlay::keyPressEvent(QKeyEvent* event)
{
    // Every key is accepted, so none reaches the widgets behind. Only Escape acts.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        reject();
}

bool PosOverlay::focusNextPrevChild(bool next)
{
    // Tab cycles inside the panel only.
    QWidget* w = focusWidget();
    // The walk is capped at 200 steps, so a focus chain with no eligible widget in the panel still
    // ends.
    for (int guard = 0; guard < 200; ++guard) {
        w = next ? (w ? w->nextInFocusChain() : m_panel) : (w ? w->previousInFocusChain() : m_panel);
        if (!w)
            return false;
        // Only visible, enabled widgets inside the panel that accept Tab focus are chosen;
        // everything else in the chain is skipped.
        if (m_panel->isAncestorOf(w) && w->isVisibleTo(m_panel) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
