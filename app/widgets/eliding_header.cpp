/*
 * A header view that replaces each section's caption with one elided on the right to fit the room
 * the style gives the label.
 */
#include "widgets/eliding_header.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionHeader>

ElidingHeader::ElidingHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QString ElidingHeader::fitted(const QStyleOptionHeader& option, int logicalIndex) const
{
    QStyleOptionHeader probe(option);
    const int size = sectionSize(logicalIndex);
    // A probe option sized to the section measures the label area the style leaves.
    probe.rect = orientation() == Qt::Horizontal ? QRect(0, 0, size, height()) : QRect(0, 0, width(), size);
    int room = style()->subElementRect(QStyle::SE_HeaderLabel, &probe, this).width();
    // An icon takes its small-icon size plus one header margin out of that room.
    if (!option.icon.isNull())
        room -= style()->pixelMetric(QStyle::PM_SmallIconSize, &probe, this) + style()->pixelMetric(QStyle::PM_HeaderMargin, &probe, this);
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(option.text) <= room)
        return option.text;
    // qMax keeps a negative room from reaching elidedText.
    return metrics.elidedText(option.text, Qt::ElideRight, qMax(0, room));
}

QString ElidingHeader::shownCaption(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    return option.text;
}

void ElidingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Painting and shownCaption() both pass through this override, so they see the same fitted
    // text.
    option->text = fitted(*option, logicalIndex);
}
