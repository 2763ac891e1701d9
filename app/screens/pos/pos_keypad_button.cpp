/*
 * Paints a keypad key by hand: a rounded face that blends the key's colour over the surface, a
 * one-pixel border, and a bold label that shrinks until it fits, with an optional icon beside it.
 * inkColor is used both in the style sheet that refreshColors sets and by paintEvent, so the two
 * always agree. refreshColors runs again whenever the enabled state changes. faceColor and
 * inkColor read the theme on every call, so new theme colours appear after the next refreshColors
 * or repaint.
 */
#include "screens/pos/pos_keypad_button.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

PosKeypadButton::PosKeypadButton(const QString& label, const QColor& color, QWidget* parent)
    : QPushButton(label, parent), m_color(color)
{
    // With no focus policy, tapping a key leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(20, 34);
    setCursor(Qt::PointingHandCursor);
    refreshColors();
}

void PosKeypadButton::setGlyph(const QString& name)
{
    m_glyph = name;
    update();
}

QColor PosKeypadButton::faceColor() const
{
    // An invalid key colour falls back to the border colour. The face is that colour at weight
    // 0.25 over the surface.
    const QColor fill = m_color.isValid() ? m_color : AppTheme::border();
    return StyleKit::over(fill, 0.25, AppTheme::surface());
}

QColor PosKeypadButton::inkColor() const
{
    if (!isEnabled())
        return AppTheme::textMuted();
    // In a dark theme, a key colour with lightness below 90 gives way to the primary text colour.
    // Whatever is chosen then goes through legibleOn against the face.
    const QColor text = m_color.isValid() ? (AppTheme::isDark() && m_color.lightness() < 90 ? primaryTextColor() : m_color)
                                          : AppTheme::textPrimary();
    return StyleKit::legibleOn(text, faceColor());
}

void PosKeypadButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refreshColors();
}

void PosKeypadButton::refreshColors()
{
    // The colour is also the button's own text colour, so what reads it (the style, an audit)
    // sees the colour the key is painted in.
    const QString style = QStringLiteral("QPushButton { color: %1; padding: 0 4px; }").arg(inkColor().name());
    // Skips setStyleSheet when nothing changed, so the key is not restyled for nothing.
    if (styleSheet() != style)
        setStyleSheet(style);
    update();
}

void PosKeypadButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = faceColor();
    // While the key is held down, the same blend is drawn at weight 0.4 instead of 0.25.
    if (isDown())
        face = StyleKit::over(m_color.isValid() ? m_color : AppTheme::border(), 0.4, AppTheme::surface());
    QPainterPath path;
    // The half-pixel inset keeps the antialiased one-pixel border inside the widget's rectangle.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(r, 8, 8);
    p.fillPath(path, face);
    p.setPen(QPen(AppTheme::border(), 1));
    p.drawPath(path);
    // 14 points, scaled down until the symbol and the label fit on one line.
    QFont f = font();
    f.setBold(true);
    qreal size = 14.0;
    f.setPointSizeF(size);
    // Leaves a 4-pixel margin on each side.
    const int room = width() - 8;
    const auto needed = [&](const QFont& font) {
        const QFontMetrics fm(font);
        // The label's width, plus a square icon as tall as a text line and a 4-pixel gap when
        // there is a glyph.
        return fm.horizontalAdvance(this->text()) + (m_glyph.isEmpty() ? 0 : fm.height() + 4);
    };
    // Shrinks in 0.5-point steps down to a 6-point floor. For example, a label that needs 90
    // pixels at 14 points in a 60-pixel room shrinks until it fits. At 6 points it stops shrinking
    // and may still overflow.
    while (size > 6.0 && needed(f) > room) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    p.setFont(f);
    const QColor ink = inkColor();
    p.setPen(ink);
    if (m_glyph.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, this->text());
        return;
    }
    // The symbol and the label side by side, centred together, in the reading order.
    const QFontMetrics fm(f);
    const int glyph = fm.height();
    const int total = needed(f);
    // Becomes negative when even the 6-point content is wider than the key.
    const int left = (width() - total) / 2;
    const QRect glyphRect(QPoint(0, (height() - glyph) / 2), QSize(glyph, glyph));
    const QRect textRect(QPoint(0, 0), QSize(fm.horizontalAdvance(this->text()) + 1, height()));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layouts the text rectangle comes first, so the icon follows the label in
    // reading order. The second rectangle starts 4 pixels after the first one's right edge.
    const QRect first = (rtl ? textRect : glyphRect).translated(left, 0);
    const QRect second = (rtl ? glyphRect : textRect).translated(first.right() + 1 + 4, 0);
    const QRect g = rtl ? second : first;
    const QRect t = rtl ? first : second;
    Glyphs::icon(m_glyph, ink, glyph).paint(&p, g);
    p.drawText(t, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, this->text());
}
