#include "widgets/own_direction_delegate.h"

namespace OwnDirection {

QString shown(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QChar(0x2068) + text + QChar(0x2069); // FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE
}

QString elided(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width)
{
    const QString cut = metrics.elidedText(text, mode, width);
    return cut == text ? cut : shown(cut);
}

QString elided(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode, qreal width)
{
    const QString cut = metrics.elidedText(text, mode, width);
    return cut == text ? cut : shown(cut);
}

} // namespace OwnDirection

void OwnDirectionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = OwnDirection::shown(option->text);
}
