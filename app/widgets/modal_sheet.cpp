/*
 * An overlay that dims its anchor's whole window and holds one panel with the content, either
 * sliding up from the bottom or centred as a dialog. open() and openDialog() build the sheet, set
 * placement and size limits, and call present(), which shows it, moves focus into it and places
 * the panel. The event filter on the host window re-places the panel on resize and restyles it on
 * palette or style changes. dismiss() honours the dismissible flag and ends in done(), which
 * restores focus, emits finished and deletes the sheet: at once for a centred panel, after the
 * slide-out for a bottom one.
 */
#include "widgets/modal_sheet.h"

#include "theme/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
// Length of the slide in and out of a bottom sheet; centred sheets do not animate.
constexpr int kSlideMs = 220;
}

ModalSheet::ModalSheet(QWidget* anchor, QWidget* content)
    : QWidget(anchor ? anchor->window() : nullptr)
{
    setObjectName(QStringLiteral("modalSheet"));
    m_host = parentWidget();
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("modalSheetPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(0, 12, 0, 0);
    m_panelLayout->setSpacing(0);
    // The animation moves the panel, not the sheet, so the dimming layer stays still while the
    // panel slides.
    m_animation = new QPropertyAnimation(m_panel, "pos", this);
    m_animation->setDuration(kSlideMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // One animation serves both slide-in and slide-out; only the end of a slide-out (m_closing
    // set) deletes the sheet.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        if (m_closing)
            deleteLater();
    });
    if (m_host)
        m_host->installEventFilter(this);
    applyStyle();
    // Hidden until present(), so content can be set before anything shows.
    hide();
    if (content)
        setContent(content);
}

ModalSheet::~ModalSheet()
{
    // done() already removes the filter; this covers a sheet deleted without being closed.
    if (m_host)
        m_host->removeEventFilter(this);
}

ModalSheet* ModalSheet::open(QWidget* anchor, QWidget* content, qreal maxHeightFraction)
{
    auto* sheet = new ModalSheet(anchor, content);
    sheet->setMaxHeightFraction(maxHeightFraction);
    sheet->present();
    return sheet;
}

ModalSheet* ModalSheet::openDialog(QWidget* anchor, QWidget* content, int width)
{
    auto* sheet = new ModalSheet(anchor, content);
    sheet->setPlacement(Placement::Center);
    sheet->setMaxPanelWidth(width);
    sheet->present();
    return sheet;
}

ModalSheet* ModalSheet::containing(QWidget* widget)
{
    // Walks up from `widget` through its parents, so content can find the sheet it is in.
    for (QWidget* p = widget; p; p = p->parentWidget())
        if (auto* sheet = qobject_cast<ModalSheet*>(p))
            return sheet;
    return nullptr;
}

void ModalSheet::refit()
{
    // No re-placing before present() or while closing, when the panel is sliding out or about to
    // be deleted.
    if (!m_presented || m_closing)
        return;
    // The layouts above the changed rows would learn of the change only through posted layout
    // requests, one level at a time; drop every cached size hint now so the panel's is the new one.
    if (m_content) {
        for (QWidget* w : m_content->findChildren<QWidget*>())
            w->updateGeometry();
        m_content->updateGeometry();
    }
    place(false);
}

void ModalSheet::setPlacement(Placement placement)
{
    m_placement = placement;
    // Only a bottom sheet keeps the 12-pixel top margin above its content.
    m_panelLayout->setContentsMargins(0, placement == Placement::Bottom ? 12 : 0, 0, 0);
    applyStyle();
    if (m_presented)
        place(false);
}

void ModalSheet::setContent(QWidget* content)
{
    // Setting the same content again does nothing, so the content is not deleted.
    if (m_content == content)
        return;
    if (m_content) {
        m_panelLayout->removeWidget(m_content);
        // deleteLater lets a slot of the old content that is still running return before the
        // widget goes.
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        content->setParent(m_panel);
        m_panelLayout->addWidget(content);
        content->show();
    }
    if (m_presented)
        place(false);
}

void ModalSheet::setMaxHeightFraction(qreal fraction)
{
    // Clamped to between 10 % and 100 % of the host's height.
    m_maxHeightFraction = qBound(0.1, fraction, 1.0);
    if (m_presented)
        place(false);
}

void ModalSheet::setMaxPanelWidth(int width)
{
    m_maxPanelWidth = qMax(0, width);
    if (m_presented)
        place(false);
}

void ModalSheet::applyStyle()
{
    const QColor fill = AppTheme::surface();
    const QString corners = m_placement == Placement::Bottom
        ? QStringLiteral("border-top-left-radius: 16px; border-top-right-radius: 16px;")
        : QStringLiteral("border-radius: 12px;");
    m_panel->setStyleSheet(QStringLiteral("QWidget#modalSheetPanel { background: %1; %2 }")
                               .arg(fill.name(QColor::HexArgb), corners));
}

QRect ModalSheet::panelTarget() const
{
    const int hostWidth = width();
    const int hostHeight = height();
    if (m_placement == Placement::Center) {
        // The given width, or 480 when none is set, but no wider than the host less 32 and never
        // under 100; e.g. a 400-wide host with width 420 gets 368.
        const int panelWidth = qMin(m_maxPanelWidth > 0 ? m_maxPanelWidth : 480, qMax(100, hostWidth - 32));
        const int maxHeight = int(hostHeight * m_maxHeightFraction);
        int wanted = m_panelLayout->sizeHint().height();
        // Wrapping content can need more height at this width than its size hint says, so the
        // larger value wins.
        if (m_panelLayout->hasHeightForWidth())
            wanted = qMax(wanted, m_panelLayout->totalHeightForWidth(panelWidth));
        // A centred panel takes only the height it wants, capped at the fraction of the host.
        const int panelHeight = qMin(wanted, maxHeight);
        return QRect((hostWidth - panelWidth) / 2, (hostHeight - panelHeight) / 2, panelWidth, panelHeight);
    }
    const int panelWidth = m_maxPanelWidth > 0 ? qMin(m_maxPanelWidth, hostWidth) : hostWidth;
    const int maxHeight = int(hostHeight * m_maxHeightFraction);
    int wanted = m_panelLayout->sizeHint().height();
    if (m_panelLayout->hasHeightForWidth())
        wanted = qMax(wanted, m_panelLayout->totalHeightForWidth(panelWidth));
    // A bottom panel is at least 120 pixels high unless the cap is lower, and sits flush with the
    // host's bottom edge.
    const int panelHeight = qBound(qMin(120, maxHeight), wanted, maxHeight);
    return QRect((hostWidth - panelWidth) / 2, hostHeight - panelHeight, panelWidth, panelHeight);
}

void ModalSheet::fitToHost()
{
    if (m_host)
        setGeometry(m_host->rect());
}

void ModalSheet::place(bool animate)
{
    fitToHost();
    const QRect target = panelTarget();
    m_panel->resize(target.size());
    // Centred panels always appear in place.
    if (m_placement == Placement::Center)
        animate = false;
    // While closing, a running slide-out is left alone and the panel is not moved back.
    if (!animate || m_closing) {
        if (m_animation->state() == QAbstractAnimation::Running && !m_closing)
            m_animation->stop();
        if (!m_closing)
            m_panel->move(target.topLeft());
        return;
    }
    m_animation->stop();
    // The slide-in starts with the panel just below the host's bottom edge.
    m_animation->setStartValue(QPoint(target.x(), height()));
    m_animation->setEndValue(target.topLeft());
    m_panel->move(target.x(), height());
    m_animation->start();
}

void ModalSheet::present()
{
    if (m_presented)
        return;
    m_presented = true;
    // Remembered so focus returns there when the sheet closes.
    m_previousFocus = QApplication::focusWidget();
    show();
    raise();
    place(true);
    // Focus goes into the content (the field it names as its focus proxy, else its first
    // focusable child), else to the sheet itself, so Escape reaches the sheet and typing does
    // not reach the screen underneath.
    QWidget* first = m_content ? m_content->nextInFocusChain() : nullptr;
    if (m_content && (m_content->focusPolicy() != Qt::NoFocus || m_content->focusProxy()))
        m_content->setFocus(Qt::PopupFocusReason);
    else if (first && first != this && m_panel->isAncestorOf(first) && first->focusPolicy() != Qt::NoFocus)
        first->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

bool ModalSheet::dismiss()
{
    // A second dismissal during the slide-out counts as done.
    if (m_closing)
        return true;
    if (!m_dismissible) {
        // A non-dismissible sheet stays open and signals the refusal; only a direct done() closes
        // it.
        emit dismissRefused();
        return false;
    }
    done(0);
    return true;
}

void ModalSheet::done(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    // A centred sheet closes at once: it is hidden, focus is restored, finished is emitted, then
    // the sheet is deleted.
    if (m_placement == Placement::Center) {
        if (m_host)
            m_host->removeEventFilter(this);
        hide();
        if (m_previousFocus)
            m_previousFocus->setFocus(Qt::PopupFocusReason);
        emit finished(result);
        deleteLater();
        return;
    }
    if (m_host)
        m_host->removeEventFilter(this);
    m_animation->stop();
    m_animation->setStartValue(m_panel->pos());
    m_animation->setEndValue(QPoint(m_panel->x(), height()));
    // The slide-out eases in, the reverse of the slide-in, and the sheet lets mouse events through
    // to the screen underneath while the panel leaves.
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    // finished is emitted before the animation starts, so listeners do not wait for the slide.
    emit finished(result);
    m_animation->start();
}

void ModalSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Dims the whole window behind the panel; the panel paints its own styled background.
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void ModalSheet::mousePressEvent(QMouseEvent* event)
{
    // A press outside the panel counts as a dismissal; every press is accepted so none reaches the
    // widgets under the overlay.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void ModalSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        // Resizes re-place the panel without animation; palette and style changes take the panel's
        // colour from the theme again.
        if (event->type() == QEvent::Resize && m_presented && !m_closing)
            place(false);
        else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            applyStyle();
    }
    // The host's events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}
