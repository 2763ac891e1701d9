#include "widgets/style_kit.h"

#include "locale/app_locale.h"

#include "widgets/box_painter.h"
#include "widgets/drop_shadow.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace StyleKit {

QColor primaryTextColor() { return AppTheme::isDark() ? AppTheme::textPrimary() : AppTheme::primary(); }

QFont font(const QStringList& families, qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    // Spaced letters suit Latin capitals; Arabic letters spaced apart no longer join ("الفر ع").
    if (letterSpacing != 0 && !AppLocale::isArabic())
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

void setParagraph(QLabel* label, const QString& text)
{
    if (label->isRightToLeft() && !text.isEmpty()) {
        label->setTextFormat(Qt::RichText);
        // A centred label stays centred: the paragraph's own alignment would otherwise win.
        const bool centred = label->alignment() & Qt::AlignHCenter;
        label->setText(QStringLiteral("<div dir=\"rtl\"%1>").arg(centred ? QStringLiteral(" align=\"center\"") : QString())
                       + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</div>"));
        return;
    }
    label->setTextFormat(Qt::AutoText);
    label->setText(text);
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

void setSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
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

void outlineCheckBox(QWidget* box, const QColor& background)
{
    if (!box)
        return;
    // The edge is the window colour darkened by 140 %, blended a little into the page where it
    // is drawn anti-aliased: aim above 3:1 so the drawn edge still reaches it.
    QPalette palette = box->palette();
    const QColor outline = legibleOn(AppTheme::currentPalette().borderStrong, background, 3.8);
    palette.setColor(QPalette::Window, outline.lighter(140));
    box->setPalette(palette);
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

// The theme describes a box; giving a widget that look is the toolkit's part.
void BoxDecoration::applyTo(QWidget* widget) const
{
    if (!widget)
        return;
    // Painted behind the widget's own painting rather than as a style sheet of its own, which
    // would make Qt work out the style of everything inside the card again; children keep their
    // own look.
    widget->setProperty("boxDecoration", true);
    WidgetLook::setBox(widget, color, borderColor, borderRadius, qMax<qreal>(1, qRound(borderWidth)));
    // Painted from a cached image below the widget rather than as a graphics effect, which would
    // render and blur the whole card on every repaint.
    DropShadow* shadow = DropShadow::attach(widget);
    if (!shadow)
        return;
    shadow->setColor(shadowColor);
    shadow->setOffset(shadowOffset);
    shadow->setBlurRadius(shadowBlurRadius);
    shadow->setCornerRadius(borderRadius);
}
