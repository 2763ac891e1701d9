#include "screens/pos/catalog_tile_delegate.h"

#include "screens/pos/catalog_model.h"
#include "screens/pos/pos_format.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

CatalogTileDelegate::CatalogTileDelegate(const CatalogModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QSize CatalogTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return m_size; }

void CatalogTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    const CatalogModel::Tile& t = m_model->tileAt(index.row());
    p->save();
    // A painter takes the application's direction; the tile follows its view's instead, so the
    // stock count stays on the right of an English tile in an Arabic session.
    p->setLayoutDirection(option.direction);
    p->setRenderHint(QPainter::Antialiasing);
    // The grid cell holds the tile and half of the 10-pixel gap on each side.
    const QRectF r = QRectF(option.rect).adjusted(5, 5, -5, -5);
    const bool hover = option.state & QStyle::State_MouseOver;
    QPainterPath card;
    card.addRoundedRect(r, 10, 10);
    p->fillPath(card, AppTheme::surface());
    p->setPen(QPen(hover ? AppTheme::accent() : AppTheme::border(), 1));
    p->drawPath(card);

    const QRectF inner = r.adjusted(10, 10, -10, -10);
    // Badge (top left)
    QFont small = chromeFont(10, QFont::DemiBold);
    p->setFont(small);
    const QFontMetrics sm(small);
    const QString badge = sm.elidedText(t.badge, Qt::ElideRight, int(inner.width() * 0.55));
    QRectF badgeRect(inner.left(), inner.top(), sm.horizontalAdvance(badge) + 10, sm.height() + 4);
    QPainterPath bp;
    bp.addRoundedRect(badgeRect, 4, 4);
    p->fillPath(bp, withOpacity(AppTheme::accent(), 0.12));
    p->setPen(AppTheme::accent());
    p->drawText(badgeRect, Qt::AlignCenter, badge);
    // Stock (top right)
    const QColor stockColor = t.stock > 10 ? MessageColors::success() : MessageColors::danger();
    p->setPen(stockColor);
    p->drawText(QRectF(inner.left(), inner.top(), inner.width(), badgeRect.height()), Qt::AlignRight | Qt::AlignVCenter,
                QStringLiteral("Stock: %1").arg(t.stock));
    // Price row (bottom)
    QFont priceFont = chromeFont(13, QFont::Bold);
    const QFontMetrics pm(priceFont);
    const qreal circle = 22;
    QRectF priceRow(inner.left(), inner.bottom() - circle, inner.width(), circle);
    p->setFont(priceFont);
    p->setPen(AppTheme::accent());
    p->drawText(priceRow.adjusted(0, 0, -circle - 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                pm.elidedText(PosFormat::money(m_currency, t.price), Qt::ElideRight, int(priceRow.width() - circle - 4)));
    QRectF plus(priceRow.right() - circle, priceRow.top(), circle, circle);
    p->setBrush(AppTheme::accent());
    p->setPen(Qt::NoPen);
    p->drawEllipse(plus);
    p->setPen(QPen(Qt::white, 2));
    p->drawLine(QPointF(plus.center().x() - 5, plus.center().y()), QPointF(plus.center().x() + 5, plus.center().y()));
    p->drawLine(QPointF(plus.center().x(), plus.center().y() - 5), QPointF(plus.center().x(), plus.center().y() + 5));
    // Name: bold, at most two lines, cut with an ellipsis
    QFont nameFont = chromeFont(13, QFont::Bold);
    p->setFont(nameFont);
    p->setPen(AppTheme::textPrimary());
    const QFontMetrics nm(nameFont);
    const qreal nameBottom = priceRow.top() - 6;
    const qreal nameTop = std::max(badgeRect.bottom() + 6, nameBottom - 2 * nm.height());
    QTextLayout layout(t.name, nameFont);
    layout.beginLayout();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(inner.width());
        QString text = t.name.mid(line.textStart(), line.textLength());
        if (i == 1 && line.textStart() + line.textLength() < t.name.size())
            text = nm.elidedText(t.name.mid(line.textStart()), Qt::ElideRight, int(inner.width()));
        lines << text.trimmed();
    }
    layout.endLayout();
    qreal y = nameTop;
    for (const QString& line : lines) {
        p->drawText(QRectF(inner.left(), y, inner.width(), nm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += nm.height();
    }
    p->restore();
}
