/*
 * Paints the transfer list without a widget per card. TransfersListModel holds every transfer
 * together with the indices of the rows that pass the filter, TransferCardDelegate draws and sizes
 * each row as a card, and TransferListView wires the two and toggles a card when its head is
 * clicked. Expansion is recorded by transfer number, so it is kept across refilters and reloads.
 * The model's expansionChanged is connected to the delegate's sizeHintChanged, so a toggled row is
 * laid out again at its new height. Font, style and direction changes recompute the delegate's
 * metrics and schedule a new layout.
 */
#include "screens/stock_transfers/transfer_list.h"
#include "widgets/own_direction_delegate.h"

#include "stock/stock_transfers_model.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "money/money.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QEvent>
#include <cmath>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>

using namespace StockTransfersModel;

// --- the model -----------------------------------------------------------------------------

TransfersListModel::TransfersListModel(QObject* parent) : QAbstractListModel(parent) {}

// Search keys are computed once per transfer and kept parallel to m_transfers, one per index.
// m_rows is emptied, so no row shows until applyFilter runs. m_expanded is left as it is, so a
// number that comes back in the new data opens expanded again.
void TransfersListModel::setTransfers(JsonList transfers)
{
    beginResetModel();
    m_transfers = std::move(transfers);
    m_keys.clear();
    m_keys.reserve(m_transfers.size());
    for (const Json& t : m_transfers)
        m_keys.push_back(searchKeys(t));
    m_rows.clear();
    endResetModel();
}

// visibleRows returns indices into m_transfers. When it gives the same rows as before, the reset
// is skipped, so every card is not laid out and painted again.
void TransfersListModel::applyFilter(const QString& search, const QString& fromFilter, const QString& toFilter)
{
    std::vector<int> rows = visibleRows(m_keys, search, fromFilter, toFilter);
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A new currency repaints every visible row through dataChanged. With no rows, nothing is emitted,
// since index(-1) would be invalid.
void TransfersListModel::setBaseCurrency(const QString& currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

// Maps a view row through m_rows to its transfer. It returns null outside 0 to rowCount()-1, and
// the pointer is only good until the next setTransfers.
const Json* TransfersListModel::transferAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &m_transfers[std::size_t(m_rows[std::size_t(row)])];
}

// Keyed by transfer number, so two transfers with the same number share one expanded state.
bool TransfersListModel::isExpanded(int row) const
{
    const Json* t = transferAt(row);
    return t && m_expanded.contains(transferNo(*t));
}

// Nothing happens when the state is already the requested one. Otherwise expansionChanged comes
// first, which sets off the size-hint relayout, then dataChanged repaints the row.
void TransfersListModel::setExpanded(int row, bool expanded)
{
    const Json* t = transferAt(row);
    if (!t || isExpanded(row) == expanded)
        return;
    if (expanded)
        m_expanded.insert(transferNo(*t));
    else
        m_expanded.remove(transferNo(*t));
    emit expansionChanged(index(row));
    emit dataChanged(index(row), index(row));
}

// A flat list: any valid parent has no children.
int TransfersListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Display and accessible text are both the transfer number. The delegate reads the Json through
// transferAt instead of going through roles.
QVariant TransfersListModel::data(const QModelIndex& index, int role) const
{
    const Json* t = transferAt(index.row());
    if (!t || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return transferNo(*t);
    return {};
}

// --- the card ------------------------------------------------------------------------------

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kIcon = 44;
// 44 + 12 = 56, the same indent the widget card gives its lines grid.
constexpr int kDetailsIndent = kIcon + 12;
constexpr int kColumnSpacing = 12;
constexpr int kLineSpacing = 6;

// The same 4/3 scaling of point sizes as the widget card, e.g. 11 becomes about 14.67.
QFont font(qreal pt, int weight, bool italic = false)
{
    QFont f = StyleKit::bodyFont(pt * 4 / 3.0, weight);
    f.setItalic(italic);
    return f;
}

// Glyph pixmaps are drawn once per name, colour, size and pixel ratio.
const QPixmap& glyph(const QString& name, const QColor& color, int size, qreal dpr)
{
    // The cache is static and shared by all delegates. It gains one entry per distinct key and is
    // never emptied. The same glyph at pixel ratios 1 and 2, for example, makes two entries.
    static QHash<QString, QPixmap> cache;
    const QString key = name + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|') + QString::number(size)
                        + QLatin1Char('|') + QString::number(dpr);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, Glyphs::pixmap(name, color, size, dpr));
    return *it;
}

// Draws in left-to-right coordinates of `frame`, mirrored when the card runs right to left.
struct CardPainter {
    QPainter* p;
    QRect frame;
    Qt::LayoutDirection dir;
    qreal dpr;

    // Mirrors r inside frame when dir is right to left. With frame from x 0 to 99 and r from x 10
    // to 29, the result runs from 70 to 89.
    QRect vis(const QRect& r) const { return QStyle::visualRect(dir, frame, r); }
    void text(const QRect& r, const QString& s, const QFont& f, const QColor& c, Qt::Alignment align = Qt::AlignLeft) const
    {
        p->setFont(f);
        p->setPen(c);
        // Measured as the text is laid out, in fractions of a pixel: a width rounded down to
        // the pixel would cut a text given exactly its own room ("مكتمل" shown as "مكتم…").
        const QString shown = OwnDirection::elided(QFontMetricsF(f), s, Qt::ElideRight, r.width());
        // Placed by the card's direction, read in its own: "3 SKUs" and "2.5 Bag" stay whole in
        // a right-to-left card.
        p->setLayoutDirection(s.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        // visualAlignment turns Left into Right for a right-to-left card. AlignAbsolute then stops
        // the painter, which now carries the text's own direction, from swapping the sides a
        // second time.
        p->drawText(vis(r), int(QStyle::visualAlignment(dir, align | Qt::AlignVCenter)) | Qt::AlignAbsolute | Qt::TextSingleLine, shown);
        p->setLayoutDirection(dir);
    }
    // Centres a size-by-size square in r. The +1 on an even width or height offsets QRect::center
    // rounding down: a 44-wide rect at x 0 has center 21, so a 22-pixel glyph starts at 11 and
    // leaves 11 pixels on each side.
    void icon(const QRect& r, const QString& name, const QColor& c, int size) const
    {
        const QRect at = vis(r);
        const QRect g(at.center().x() - size / 2 + (at.width() % 2 == 0 ? 1 : 0), at.center().y() - size / 2 + (at.height() % 2 == 0 ? 1 : 0),
                      size, size);
        p->drawPixmap(g, glyph(name, c, size, dpr));
    }
    void box(const QRect& r, const QColor& fill, const QColor& border, qreal radius) const
    {
        // A transparent border draws no pen at all. The half-pixel inset keeps a one-pixel stroke
        // on the pixel grid and inside r.
        p->setPen(border.alpha() == 0 ? QPen(Qt::NoPen) : QPen(border, 1));
        p->setBrush(fill);
        p->drawRoundedRect(QRectF(vis(r)).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
};

// The whole pixels a text takes, its fractions rounded up.
int textWidth(const QFont& f, const QString& s) { return int(std::ceil(QFontMetricsF(f).horizontalAdvance(s))); }

} // namespace

// Metrics are ready before the first sizeHint or paint.
TransferCardDelegate::TransferCardDelegate(QObject* parent) : QStyledItemDelegate(parent) { refreshMetrics(); }

// headHeight is the larger of the icon and the two text rows. The sub row is at least 14 high, the
// size of its glyphs. A title of 19 and a branch row of 15 give 19 + 4 + 15 = 38, so the head is
// 44.
void TransferCardDelegate::refreshMetrics()
{
    m_m.number = font(14, 700);
    m_m.chip = font(10, 700);
    m_m.branch = font(11, 600);
    m_m.date = font(11, 400);
    m_m.note = font(11, 400, true);
    m_m.badge = font(11, 700);
    m_m.lineHead = font(10, 700);
    m_m.lineCell = font(12, 400);
    m_m.lineBold = font(12, 700);
    m_m.empty = font(11, 400);
    const int title = QFontMetrics(m_m.number).height();
    const int sub = qMax(QFontMetrics(m_m.branch).height(), 14);
    m_m.headHeight = qMax(kIcon, title + 4 + sub);
    m_m.lineHeight = qMax(QFontMetrics(m_m.lineCell).height(), QFontMetrics(m_m.lineBold).height());
    m_m.lineHeadHeight = QFontMetrics(m_m.lineHead).height();
}

// The extra 14 is the 10-pixel gap under the head plus a 4-pixel top margin, the same offset paint
// uses for its lines area. Three lines with a header of 13 and lines of 16 give 13 + 3 × (6 + 16)
// = 79, so 93 in all.
int TransferCardDelegate::detailsHeight(const Json& transfer) const
{
    const std::size_t lines = StockTransfersModel::lines(transfer).size();
    const int body = lines == 0 ? QFontMetrics(m_m.empty).height()
                                : m_m.lineHeadHeight + int(lines) * (kLineSpacing + m_m.lineHeight);
    return 10 + 4 + body;
}

// The width is taken from the viewport so each card spans the whole view. An expanded row adds its
// details. isExpanded is false for a row without a transfer, so the dereference below is reached
// only when a transfer exists.
QSize TransferCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    int width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    int height = kPadY + m_m.headHeight + kPadY + kGap;
    const auto* model = qobject_cast<const TransfersListModel*>(index.model());
    if (model && model->isExpanded(index.row()))
        height += detailsHeight(*model->transferAt(index.row()));
    return QSize(width, height);
}

// The head in left-to-right coordinates, inside the item less its bottom gap and the card padding.
// The view mirrors it to match what is painted.
QRect TransferCardDelegate::headRect(const QRect& item) const
{
    const QRect card = item.adjusted(0, 0, 0, -kGap);
    return QRect(card.left() + kPadX, card.top() + kPadY, card.width() - 2 * kPadX, m_m.headHeight);
}

// Rows with no transfer are left unpainted. m_painted counts the cards actually drawn, and
// save/restore keep the caller's painter state.
void TransferCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TransfersListModel*>(index.model());
    const Json* transfer = model ? model->transferAt(index.row()) : nullptr;
    if (!transfer)
        return;
    ++m_painted;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection dir = option.direction;
    painter->setLayoutDirection(dir);
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    // The device's pixel ratio becomes part of the glyph cache key, so glyphs stay sharp on
    // high-density screens.
    const CardPainter cp{painter, card, dir, painter->device() ? painter->device()->devicePixelRatioF() : 1.0};

    // The card: a soft shadow, the fill and the border of the theme's cards.
    const BoxDecoration deco = AppTheme::cardDecoration();
    // Three widening layers, each offset by i/3 of the shadow offset. With a shadow alpha of 0.3,
    // the outermost (i = 3) gets 0.035 and the innermost (i = 1) gets 0.105.
    if (deco.shadowColor.alpha() > 0) {
        QColor shadow = deco.shadowColor;
        for (int i = 3; i >= 1; --i) {
            shadow.setAlphaF(deco.shadowColor.alphaF() * 0.35 / i);
            painter->setPen(Qt::NoPen);
            painter->setBrush(shadow);
            painter->drawRoundedRect(QRectF(card).translated(deco.shadowOffset * (i / 3.0)).adjusted(-i * 0.5, 0, i * 0.5, i * 0.5),
                                     deco.borderRadius, deco.borderRadius);
        }
    }
    painter->setPen(deco.borderWidth > 0 ? QPen(deco.borderColor, deco.borderWidth) : QPen(Qt::NoPen));
    painter->setBrush(deco.color);
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), deco.borderRadius, deco.borderRadius);

    const QRect head = headRect(option.rect);
    const QColor muted = AppTheme::textMuted();
    const QColor secondary = AppTheme::textSecondary();
    const QColor success = MessageColors::success();

    // The icon.
    const QRect icon(head.left(), head.center().y() - kIcon / 2, kIcon, kIcon);
    cp.box(icon, StyleKit::withAlpha(AppTheme::accent(), 0.12), Qt::transparent, 8);
    cp.icon(icon, QStringLiteral("sync_alt"), AppTheme::accent(), 22);

    // The chevron and the lines badge at the far end.
    const bool expanded = model->isExpanded(index.row());
    // 18 by 18 with its right edge on head.right(), since right() = left + 17.
    const QRect chevron(head.right() - 17, head.center().y() - 9, 18, 18);
    cp.icon(chevron, expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), secondary, 18);
    const QString badgeText = skuBadge(*transfer);
    const QFontMetrics badgeFm(m_m.badge);
    // 20 adds 10 pixels of padding on each side, matching the adjusted(10, 0, -10, 0) used for the
    // badge text.
    const int badgeW = textWidth(m_m.badge, badgeText) + 20;
    const int badgeH = badgeFm.height() + 8;
    const QRect badge(chevron.left() - 12 - badgeW, head.center().y() - badgeH / 2, badgeW, badgeH);
    cp.box(badge, AppTheme::surfaceElevated(), AppTheme::border(), 12);
    cp.text(badge.adjusted(10, 0, -10, 0), badgeText, m_m.badge, StyleKit::primaryTextColor(), Qt::AlignHCenter);

    // The title row: number and status.
    const int x0 = icon.right() + 1 + 12;
    const int x1 = badge.left() - 12;
    const int titleH = QFontMetrics(m_m.number).height();
    const int subH = qMax(QFontMetrics(m_m.branch).height(), 14);
    // Centres the title and sub rows, together with the 4-pixel gap between them, within the
    // head's height.
    const int top = head.top() + (head.height() - (titleH + 4 + subH)) / 2;
    const QString number = transferNo(*transfer);
    // Capped to the room between x0 and x1, with qMax keeping it from going negative when the card
    // is very narrow.
    const int numberW = qMin(textWidth(m_m.number, number) + 1, qMax(0, x1 - x0));
    cp.text(QRect(x0, top, numberW, titleH), number, m_m.number, AppTheme::textPrimary());
    const QString statusText = StockTransfersModel::statusText(status(*transfer));
    const QFontMetrics chipFm(m_m.chip);
    const int chipW = qMin(textWidth(m_m.chip, statusText) + 16, qMax(0, x1 - (x0 + numberW + 8)));
    // The chip is drawn only when its width exceeds the 16 pixels of its own padding, so at least
    // some of the text shows.
    if (chipW > 16) {
        const QRect chip(x0 + numberW + 8, top + (titleH - chipFm.height() - 4) / 2, chipW, chipFm.height() + 4);
        cp.box(chip, StyleKit::withAlpha(success, 0.12), Qt::transparent, 6);
        cp.text(chip.adjusted(8, 0, -8, 0), statusText, m_m.chip, success);
    }

    // The sub row: from, to, date and the note, each cut to what is left.
    int x = x0;
    const int subTop = top + titleH + 4;
    // The rect is clamped to the room before x1, but x still advances by the full width, so x may
    // pass x1 and every later item is skipped.
    auto place = [&](int width) {
        const QRect r(x, subTop, qMax(0, qMin(width, x1 - x)), subH);
        x += width;
        return r;
    };
    // A glyph that doesn't fit moves x to x1, which makes every later glyph and text skip as well.
    auto glyphAt = [&](const QString& name, const QColor& c) {
        if (x + 14 <= x1)
            cp.icon(place(14), name, c, 14);
        else
            x = x1;
        x += 4;
    };
    auto textAt = [&](const QString& s, const QFont& f, const QColor& c) {
        if (x < x1)
            cp.text(place(textWidth(f, s) + 1), s, f, c);
        x += 4;
    };
    glyphAt(QStringLiteral("outbox"), AppTheme::indigo());
    textAt(JsonUtil::text(*transfer, "from_branch"), m_m.branch, secondary);
    glyphAt(dir == Qt::RightToLeft ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), muted);
    glyphAt(QStringLiteral("move_to_inbox"), success);
    textAt(JsonUtil::text(*transfer, "to_branch"), m_m.branch, secondary);
    x += 10;
    glyphAt(QStringLiteral("calendar_today"), muted);
    textAt(JsonUtil::text(*transfer, "transfer_date"), m_m.date, muted);
    const QString notes = JsonUtil::text(*transfer, "notes");
    // The note is drawn only with more than 10 pixels left, and takes the rest of the row.
    // AppLocale::isolated wraps it so its direction does not reorder the "Note:" prefix.
    if (!notes.isEmpty() && x + 10 < x1) {
        x += 10;
        cp.text(QRect(x, subTop, x1 - x, subH), tr("Note: %1").arg(AppLocale::isolated(notes)), m_m.note, muted);
    }

    // The lines, once expanded.
    if (expanded) {
        // The top sits 14 pixels below the head, the same as detailsHeight. The height is never
        // read.
        const QRect area(head.left() + kDetailsIndent, head.bottom() + 1 + 10 + 4, head.width() - kDetailsIndent, 0);
        const JsonList lines = StockTransfersModel::lines(*transfer);
        if (lines.empty()) {
            cp.text(QRect(area.left(), area.top(), area.width(), QFontMetrics(m_m.empty).height()),
                    tr("No item line details recorded for this transfer voucher."), m_m.empty, muted);
        } else {
            const int stretches[] = {2, 5, 2, 3};
            const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            // free is the width less three column gaps, split 2:5:2:3 out of 12. A width of 636
            // gives free 600, so the columns are 100, 250, 100 and 150. Integer division can leave
            // a few pixels unused.
            const int free = qMax(0, area.width() - 3 * kColumnSpacing);
            int lefts[4], widths[4];
            int cx = area.left();
            for (int c = 0; c < 4; ++c) {
                lefts[c] = cx;
                widths[c] = free * stretches[c] / 12;
                cx += widths[c] + kColumnSpacing;
            }
            // QT_TR_NOOP marks the headers for translation, and tr() translates them when drawn.
            const char* const heads[] = {QT_TR_NOOP("ITEM CODE"), QT_TR_NOOP("PRODUCT NAME"), QT_TR_NOOP("QUANTITY"),
                                         QT_TR_NOOP("TRANSFER VALUATION")};
            for (int c = 0; c < 4; ++c)
                cp.text(QRect(lefts[c], area.top(), widths[c], m_m.lineHeadHeight), tr(heads[c]), m_m.lineHead,
                        secondary, aligns[c]);
            int y = area.top() + m_m.lineHeadHeight;
            // Rows outside the clip are skipped, but y has already advanced, so later rows keep
            // their places. An empty clip rect draws every row. Each row is mirrored with vis
            // before the test, since the clip is in painter coordinates.
            const QRect visible = painter->clipBoundingRect().toAlignedRect();
            for (const Json& line : lines) {
                y += kLineSpacing;
                const QRect row(area.left(), y, area.width(), m_m.lineHeight);
                y += m_m.lineHeight;
                if (!visible.isEmpty() && !cp.vis(row).intersects(visible))
                    continue;
                const ListedLine l = listedLine(line);
                // The amount uses the model's base currency with digit grouping.
                const QString cells[] = {l.code, l.name, l.quantity, l.amount.text(model->baseCurrency(), Money::Format::Grouped)};
                for (int c = 0; c < 4; ++c)
                    cp.text(QRect(lefts[c], row.top(), widths[c], row.height()), cells[c], c == 1 ? m_m.lineCell : m_m.lineBold,
                            c == 3 ? AppTheme::accent() : AppTheme::textPrimary(), aligns[c]);
            }
        }
    }
    painter->restore();
}

// --- the view ------------------------------------------------------------------------------

TransferListView::TransferListView(QWidget* parent) : QListView(parent)
{
    m_model = new TransfersListModel(this);
    m_delegate = new TransferCardDelegate(this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Rows differ in height once any card is expanded.
    setUniformItemSizes(false);
    // Adjust lays items out again on resize, so cards follow the viewport width that sizeHint
    // reads.
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cards are neither selectable nor focusable; clicks only expand or collapse them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // A toggled row asks the view to fetch a new size hint and lay itself out again.
    connect(m_model, &TransfersListModel::expansionChanged, m_delegate, &QAbstractItemDelegate::sizeHintChanged);
}

// The delegate's head mirrored by the view's direction, so it matches where paint drew it. Returns
// an empty rect for rows with no visual rect.
QRect TransferListView::headRect(int row) const
{
    const QRect item = visualRect(m_model->index(row));
    if (item.isEmpty())
        return {};
    return QStyle::visualRect(layoutDirection(), item, m_delegate->headRect(item));
}

// A left-button release on a head toggles that row and is consumed. Any other release goes to
// QListView.
void TransferListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && headRect(index.row()).contains(event->position().toPoint())) {
            m_model->setExpanded(index.row(), !m_model->isExpanded(index.row()));
            event->accept();
            return;
        }
    }
    QListView::mouseReleaseEvent(event);
}

// The pointing-hand cursor shows only over a card's head. Mouse tracking, set in the constructor,
// makes these moves arrive without a button held.
void TransferListView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onHead = index.isValid() && headRect(index.row()).contains(event->position().toPoint());
    if (onHead)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QListView::mouseMoveEvent(event);
}

void TransferListView::refreshLook()
{
    m_delegate->refreshMetrics();
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// The base class handles the event first. Fonts, style and direction all change the card metrics
// or mirroring, so each triggers refreshLook.
void TransferListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        refreshLook();
}
