#pragma once
// One key of a counter keypad: its label in bold on one line, 14 points at most and smaller when
// the key is too narrow, centred over a tinted fill.
#include <QColor>
#include <QPushButton>

class PosKeypadButton : public QPushButton {
    Q_OBJECT
public:
    PosKeypadButton(const QString& label, const QColor& color, QWidget* parent = nullptr);
    QColor keyColor() const { return m_color; }
    void refreshColors();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color; // invalid: the palette's border fill and primary text
};
