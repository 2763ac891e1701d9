/*
 * Draws a busy arc that turns while shown: a 16 ms timer, started on show and stopped on hide,
 * steps the angle 8 degrees and repaints.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <QTimer>

Spinner::Spinner(int diameter, QWidget* parent) : QWidget(parent), m_diameter(diameter), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(diameter, diameter);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::setColor(const QColor& c)
{
    m_color = c;
    update();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen width is a tenth of the diameter, at least 2 (24 gives 2); the arc is inset by it so the
    // stroke stays inside.
    const int w = qMax(2, m_diameter / 10);
    QPen pen(m_color, w, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF r(w, w, width() - 2 * w, height() - 2 * w);
    // Angles are in sixteenths of a degree; the negated start makes the 270-degree arc turn
    // clockwise.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent*) { m_timer->start(); }
void Spinner::hideEvent(QHideEvent*) { m_timer->stop(); }
