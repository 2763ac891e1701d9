#pragma once
// Texts that keep their own direction whatever the layout's. Qt lays a text out in its widget's
// direction, so a Latin name cut short in a right-to-left layout put its ellipsis on the wrong
// side ("…Gulf Star Electroni"), as an Arabic one did in a left-to-right layout; drawn as a
// first-strong isolate a text reads "Gulf Star Electroni…" in either, and a whole text is laid
// out as before.
#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace OwnDirection {
// `text` as a first-strong isolate.
QString shown(const QString& text);
// QFontMetrics::elidedText, with a cut text kept in its own direction.
QString elided(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width);
QString elided(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode, qreal width);
} // namespace OwnDirection

// An item delegate whose cells keep their text's own direction (per-column delegates of a view
// stay as they are).
class OwnDirectionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
