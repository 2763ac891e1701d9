#pragma once
// A small rotating arc: the busy indicator of buttons and of the shell's body.
#include <QColor>
#include <QWidget>

class QTimer;

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 24, QWidget* parent = nullptr);
    void setColor(const QColor& c);
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int m_diameter;
    int m_angle = 0;
    QColor m_color = Qt::white;
    QTimer* m_timer;
};
