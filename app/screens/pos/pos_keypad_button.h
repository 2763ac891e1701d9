#pragma once
// One key of a counter keypad: its label in bold on one line, 14 points at most and smaller when
// the key is too narrow, centred over a tinted fill, after a symbol of the application's icon set
// when the key has one.
#include <QColor>
#include <QPushButton>

class PosKeypadButton : public QPushButton {
    Q_OBJECT
public:
    PosKeypadButton(const QString& label, const QColor& color, QWidget* parent = nullptr);
    // A symbol of the icon set (Glyphs) drawn before the label in the label's colour.
    void setGlyph(const QString& name);
    void refreshColors();
    // The label's colour: the key's colour, in the shade that reads on the key's face.
    QColor inkColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor faceColor() const;
    QColor m_color; // invalid: the palette's border fill and primary text
    QString m_glyph;
};
