#include "widgets/style_kit.h"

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

void styleLabel(QLabel* label, const QFont& f, const QColor& color)
{
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color:%1; background:transparent;").arg(css(color)));
}

void styleBox(QWidget* widget, const QColor& fill, const QColor& border, qreal radius, qreal borderWidth)
{
    widget->setAttribute(Qt::WA_StyledBackground, true);
    const QString sel = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                       : QStringLiteral("#") + widget->objectName();
    widget->setStyleSheet(QStringLiteral("%1 { background:%2; border:%3px solid %4; border-radius:%5px; }")
                              .arg(sel, css(fill))
                              .arg(borderWidth)
                              .arg(border.alpha() == 0 ? QStringLiteral("transparent") : css(border))
                              .arg(radius));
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
