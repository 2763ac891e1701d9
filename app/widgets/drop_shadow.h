#pragma once
// A soft drop shadow under a widget, painted from a cached nine-patch image.
//
// A QGraphicsDropShadowEffect renders the whole widget into an offscreen image and blurs it on
// every repaint of anything inside it; on a large card that costs tens of milliseconds per frame.
// This shadow is a separate widget stacked just below its target in the same parent: it follows
// the target's geometry and visibility and paints only the shadow of the target's rounded
// rectangle, stretched from a small blurred image that is made once per colour, blur and radius.
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class DropShadow : public QWidget {
    Q_OBJECT
public:
    // The shadow of `target`, made on the first call. It shows while the target has a parent to
    // paint in and is visible there.
    static DropShadow* attach(QWidget* target);
    // The target's shadow, or null.
    static DropShadow* of(const QWidget* target);
    ~DropShadow() override;

    QColor color() const { return m_color; }
    QPointF offset() const { return m_offset; }
    qreal blurRadius() const { return m_blurRadius; }
    qreal cornerRadius() const { return m_cornerRadius; }
    QWidget* target() const { return m_target; }

    void setColor(const QColor& color);
    void setOffset(const QPointF& offset);
    void setBlurRadius(qreal radius);
    void setCornerRadius(qreal radius);

    // How far the shadow reaches beyond the target on each side.
    int extent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit DropShadow(QWidget* target);
    void follow();

    QPointer<QWidget> m_target;
    QColor m_color = QColor(0, 0, 0, 64);
    QPointF m_offset{0.0, 4.0};
    qreal m_blurRadius = 10.0;
    qreal m_cornerRadius = 0.0;
};
