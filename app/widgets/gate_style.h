#pragma once
// Small styling helpers shared by the sign-in screens and their dialogs.
#include "theme/app_theme.h"
#include "widgets/box_painter.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLabel>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace GateStyle {

inline QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

inline QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// A font of the given family list, pixel size and weight (CSS-like 100..900).
inline QFont font(const QStringList& families, qreal pixelSize, int weight, qreal letterSpacing = 0)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}
inline QFont bodyFont(qreal px, int weight = 400) { return font(AppTheme::bodyFontFamilies(), px, weight); }
inline QFont displayFont(qreal px, int weight = 400, qreal spacing = 0)
{
    return font(AppTheme::displayFontFamilies(), px, weight, spacing);
}

// Text colour and font of a label; the font is set directly so style sheets do not override it.
inline void styleLabel(QLabel* label, const QFont& f, const QColor& color)
{
    label->setFont(f);
    WidgetLook::setTextColor(label, color);
}

// A rounded, tinted box for `widget` alone (not its children).
inline void styleBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth = 1)
{
    WidgetLook::setBox(widget, fill, border, radius, borderWidth);
}

// Re-reads the widget's dynamic properties in the style sheet.
inline void repolish(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// An icon drawn from one glyph of the body font, in the given colour.
inline QIcon glyphIcon(const QString& glyph, const QColor& color, int edge = 16)
{
    QPixmap pm(edge * 2, edge * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color);
    p.setFont(bodyFont(edge * 0.9, 700));
    p.drawText(QRectF(0, 0, edge, edge), Qt::AlignCenter, glyph);
    p.end();
    return QIcon(pm);
}

} // namespace GateStyle
