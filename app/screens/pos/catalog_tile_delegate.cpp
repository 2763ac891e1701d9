#include "screens/pos/catalog_tile_delegate.h"

#include "screens/pos/catalog_model.h"
#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

CatalogTileDelegate::CatalogTileDelegate(const CatalogModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QSize CatalogTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return m_size; }

namespace {
constexpr qreal kTileBadgeGap = 6;
constexpr qreal kTilePriceRow = 22;
}

bool CatalogTileDelegate::stockBesideBadge(const QString& badge, const QString& stock, qreal innerWidth)
{
    const QFontMetrics sm(chromeFont(10, QFont::DemiBold));
    return sm.horizontalAdvance(badge) + 10 + kTileBadgeGap + sm.horizontalAdvance(stock) <= innerWidth;
}

int CatalogTileDelegate::minimumTileHeight()
{
    const QFontMetrics sm(chromeFont(10, QFont::DemiBold));
    const QFontMetrics nm(chromeFont(13, QFont::Bold));
    // The cell's 5-pixel gap and the tile's 10-pixel padding on both sides.
    return int(std::ceil(2 * 5 + 2 * 10 + (sm.height() + 4) + sm.height() + 2 * kTileBadgeGap + 2 * nm.height() + 6 + kTilePriceRow));
}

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
    // Badge (top left) and stock (top right); the stock takes a line of its own under the badge
    // where the two would run into each other.
    QFont small = chromeFont(10, QFont::DemiBold);
    p->setFont(small);
    const QFontMetrics sm(small);
    // A service has no stock to count: its tile shows none.
    const QString stock = t.service ? QString() : tr("Stock: %1").arg(AppLocale::leftToRight(QString::number(t.stock)));
    const bool beside = stockBesideBadge(t.badge, stock, inner.width());
    const QString badge = beside ? t.badge : sm.elidedText(t.badge, Qt::ElideRight, int(inner.width() - 10));
    QRectF badgeRect(inner.left(), inner.top(), sm.horizontalAdvance(badge) + 10, sm.height() + 4);
    if (option.direction == Qt::RightToLeft)
        badgeRect.moveRight(inner.right());
    QPainterPath bp;
    bp.addRoundedRect(badgeRect, 4, 4);
    p->fillPath(bp, withOpacity(AppTheme::accent(), 0.12));
    p->setPen(AppTheme::accent());
    p->drawText(badgeRect, Qt::AlignCenter, badge);
    const QColor stockColor = t.stock > 10 ? MessageColors::success() : MessageColors::danger();
    p->setPen(stockColor);
    const QRectF stockRect = beside ? QRectF(inner.left(), inner.top(), inner.width(), badgeRect.height())
                                    : QRectF(inner.left(), badgeRect.bottom() + 2, inner.width(), sm.height());
    const Qt::Alignment stockSide = beside ? Qt::AlignRight : Qt::AlignLeft;
    // The painter's direction mirrors the alignment in a right-to-left tile.
    p->drawText(stockRect, stockSide | Qt::AlignVCenter,
                sm.elidedText(stock, Qt::ElideRight, int(inner.width())));
    const qreal topBottom = stockRect.bottom();
    // Price row (bottom)
    QFont priceFont = chromeFont(13, QFont::Bold);
    const QFontMetrics pm(priceFont);
    const qreal circle = 22;
    QRectF priceRow(inner.left(), inner.bottom() - circle, inner.width(), circle);
    p->setFont(priceFont);
    p->setPen(AppTheme::accent());
    const bool rtl = option.direction == Qt::RightToLeft;
    p->drawText(rtl ? priceRow.adjusted(circle + 4, 0, 0, 0) : priceRow.adjusted(0, 0, -circle - 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                pm.elidedText(AppLocale::leftToRight(Money::text(m_currency, t.price, Money::Format::Plain)), Qt::ElideRight, int(priceRow.width() - circle - 4)));
    QRectF plus(rtl ? priceRow.left() : priceRow.right() - circle, priceRow.top(), circle, circle);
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
    const qreal nameTop = std::max(topBottom + kTileBadgeGap, nameBottom - 2 * nm.height());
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
