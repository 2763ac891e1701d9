#include "widgets/wheel_guard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace {

// The drop-down or spin box a widget belongs to (itself, or the line edit inside one).
QWidget* guardedField(QWidget* w)
{
    for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Hands the wheel to the nearest scroll area around the field that can scroll that way.
void scrollAround(QWidget* field, QWheelEvent* wheel)
{
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (area && area->viewport()->isAncestorOf(field)) {
            QWidget* viewport = area->viewport();
            const QPointF global = wheel->globalPosition();
            QWheelEvent forwarded(viewport->mapFromGlobal(global), global, wheel->pixelDelta(), wheel->angleDelta(),
                                  wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
            forwarded.setAccepted(false);
            QCoreApplication::sendEvent(viewport, &forwarded);
            if (forwarded.isAccepted())
                return;
        }
        if (w->isWindow())
            return;
    }
}

} // namespace

void WheelGuard::install()
{
    static QPointer<WheelGuard> installed;
    auto* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new WheelGuard(app);
    app->installEventFilter(installed);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // A drop-down or spin box takes the focus from a click or Tab, never from the wheel.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* field = w ? guardedField(w) : nullptr;
    if (!field)
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view() && combo->view()->isVisible())
        return false; // an open list scrolls itself
    scrollAround(field, static_cast<QWheelEvent*>(event));
    event->accept(); // handled: the field's parents do not scroll a second time
    return true;
}
