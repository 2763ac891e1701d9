#include "widgets/style_kit.h"

#include "widgets/box_painter.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace StyleKit {

QColor withAlpha(const QColor& color, qreal alpha)
{
    QColor out = color;
    out.setAlpha(qBound(0, qRound(alpha * 255.0), 255));
    return out;
}

QColor withOpacity(const QColor& color, qreal opacity)
{
    QColor out = color;
    out.setAlphaF(float(qBound(0.0, color.alphaF() * opacity, 1.0)));
    return out;
}

QString css(const QColor& color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

QColor primaryTextColor() { return AppTheme::isDark() ? AppTheme::textPrimary() : AppTheme::primary(); }

QFont font(const QStringList& families, qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QFont font(int pixelSize, int weight) { return font(AppTheme::bodyFontFamilies(), pixelSize, weight); }

QFont bodyFont(qreal px, int weight) { return font(AppTheme::bodyFontFamilies(), px, weight); }

QFont displayFont(qreal px, int weight, qreal spacing)
{
    return font(AppTheme::displayFontFamilies(), px, weight, spacing);
}

QFont chromeFont(int pixelSize, QFont::Weight weight, bool display, qreal letterSpacing)
{
    return font(display ? AppTheme::displayFontFamilies() : AppTheme::bodyFontFamilies(), pixelSize, weight,
                letterSpacing);
}

// Through the palette and by painting rather than a style sheet per widget (widgets/box_painter.h).
void styleLabel(QLabel* label, const QFont& f, const QColor& color)
{
    label->setFont(f);
    WidgetLook::setTextColor(label, color);
}

void styleBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth)
{
    WidgetLook::setBox(widget, fill, border, radius, borderWidth);
}

void repolish(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

QIcon glyphIcon(const QString& glyph, const QColor& color, int edge)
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

void alignLeading(QLabel* label, Qt::Alignment vertical)
{
    if (!label)
        return;
    const Qt::Alignment edge = label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(edge | Qt::AlignAbsolute | vertical);
}

void paintDivider(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (index.row() + 1 >= index.model()->rowCount(index.parent()))
        return;
    painter->save();
    painter->setPen(QPen(AppTheme::border(), 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

} // namespace StyleKit
