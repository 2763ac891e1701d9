/*
 * Gives single widgets a text colour or a rounded box without a style sheet. Text colour goes
 * through the label's palette. The box is painted by a BoxLook child that watches the widget's
 * paint events.
 */
#include "widgets/box_painter.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>

namespace {

// Paints the box when the widget paints, before the widget's own paint event.
class BoxLook : public QObject {
public:
    explicit BoxLook(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

    QColor fill, border;
    qreal radius = 0, borderWidth = 1;

protected:
    // Returning false passes the Paint event on to the widget, so the widget's own painting lands
    // on top of the box.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            const bool outlined = border.alpha() > 0 && borderWidth > 0;
            // A pen is centred on the path, so the rectangle and radius shrink by half the border
            // width to keep the stroke inside the widget: radius 8 with width 2 gives inset 1 and
            // radius 7.
            const qreal inset = outlined ? borderWidth / 2.0 : 0.0;
            const QRectF r = QRectF(w->rect()).adjusted(inset, inset, -inset, -inset);
            p.setPen(outlined ? QPen(border, borderWidth) : QPen(Qt::NoPen));
            p.setBrush(fill);
            p.drawRoundedRect(r, qMax<qreal>(0, radius - inset), qMax<qreal>(0, radius - inset));
        }
        return false;
    }
};

} // namespace

namespace WidgetLook {

void setTextColor(QLabel* label, const QColor& color)
{
    if (!label)
        return;
    // A style sheet on the label would override the palette, so an existing one is dropped first.
    if (!label->styleSheet().isEmpty())
        label->setStyleSheet(QString());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

void setBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth)
{
    if (!widget)
        return;
    BoxLook* look = nullptr;
    // An existing BoxLook child is reused, so repeated calls restyle one painter instead of
    // stacking several.
    for (QObject* child : widget->children()) {
        if ((look = dynamic_cast<BoxLook*>(child)))
            break;
    }
    if (!look)
        look = new BoxLook(widget);
    look->fill = fill;
    look->border = border;
    look->radius = radius;
    look->borderWidth = borderWidth;
    widget->update();
}

} // namespace WidgetLook
