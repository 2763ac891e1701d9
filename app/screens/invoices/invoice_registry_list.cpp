/*
 * Lists invoices without building anything per invoice. The model keeps only voucher positions and
 * produces one row's texts on demand, caching just the last row asked. The delegate asks the model
 * for five roles per row and paints them into rectangles from layoutOf, mirrored for
 * right-to-left. The view uses uniform row heights so no row is measured. Selection is a model
 * flag set by id, not the view's selection, and a click reports the voucher position. After the
 * records or the currency change, setRows or refreshRows must follow so rows are produced again.
 */
#include "screens/invoices/invoice_registry_list.h"
#include "widgets/own_direction_delegate.h"

#include "screens/invoices/invoice_details_screen.h"
#include "locale/app_locale.h"
#include "theme/app_theme.h"
#include "widgets/style_kit.h"
#include "widgets/voucher_form_kit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

// The row's measures, as the registry has always laid it out.
constexpr int kRowPadX = 16;
constexpr int kRowPadY = 12;
constexpr int kLineGap = 4;   // between the two lines
constexpr int kItemGap = 8;   // between two texts of a line
constexpr int kBadgePadX = 6;
constexpr int kBadgePadY = 2;
constexpr int kBadgeRadius = 4;

// The fonts of a row and their measures, made once: the families are the theme's fixed ones.
struct RowLook {
    QFont customer = StyleKit::chromeFont(13, QFont::Bold);
    QFont badge = StyleKit::chromeFont(11, QFont::Bold);
    QFont numberDate = StyleKit::chromeFont(11, QFont::Normal);
    QFont amount = StyleKit::chromeFont(12, QFont::Bold);
    QFontMetrics customerMetrics{customer};
    QFontMetrics badgeMetrics{badge};
    QFontMetrics numberDateMetrics{numberDate};
    QFontMetrics amountMetrics{amount};
    // The first line is as tall as the taller of the customer text and the badge pill, which is
    // its text plus padding above and below.
    int firstLine = std::max(customerMetrics.height(), badgeMetrics.height() + 2 * kBadgePadY);
    int secondLine = std::max(numberDateMetrics.height(), amountMetrics.height());
};

const RowLook& rowLook()
{
    // Built on first use, so the fonts and metrics are those StyleKit gives at that moment and are
    // never rebuilt.
    static const RowLook& look = *new RowLook; // kept to the end of the run, past the application
    return look;
}

// `logical` within `row`, mirrored when the row runs right to left.
QRect placed(Qt::LayoutDirection direction, const QRect& row, const QRect& logical)
{
    // For example, in a right-to-left row spanning x 0..399, a logical rect at x 16 that is 100
    // wide moves to x 284, keeping its 16 px pad on the right.
    return QStyle::visualRect(direction, row, logical);
}

} // namespace

// --- InvoiceListModel ---------------------------------------------------------------------------

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceListModel::setSource(RecordSource records, const QString& baseCurrency)
{
    m_records = std::move(records);
    m_baseCurrency = baseCurrency;
    // This only drops the cached texts and emits nothing; the view sees the new source when
    // setRows or refreshRows follows.
    m_cachedRow = -1;
}

void InvoiceListModel::setRows(const std::vector<std::size_t>& rows)
{
    // Unchanged rows cause no model reset, only a dataChanged over every row.
    if (rows == m_rows) {
        refreshRows();
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_cachedRow = -1;
    endResetModel();
}

void InvoiceListModel::setSelectedId(const Json& id)
{
    // The same id again repaints nothing.
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    refreshRows();
}

void InvoiceListModel::refreshRows()
{
    // Needed because textsOf would otherwise return the old texts for the same row number after
    // its record changed.
    m_cachedRow = -1;
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int InvoiceListModel::rowOfVoucher(std::size_t voucherIndex) const
{
    // lower_bound finds a position only when m_rows is ascending. With rows {2, 5, 9}, position 5
    // gives row 1, and position 6 lands on 9 and gives -1.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), voucherIndex); // in list order
    return at != m_rows.end() && *at == voucherIndex ? int(at - m_rows.begin()) : -1;
}

// A flat list: a valid parent has no children.
int InvoiceListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

const InvoiceListModel::RowTexts& InvoiceListModel::textsOf(int row) const
{
    // One-row cache: the delegate's five role queries for a row build its texts once. Alternating
    // between rows rebuilds them each time, and every build counts in m_produced.
    if (row != m_cachedRow) {
        m_cached = RowTexts();
        m_cachedRow = row;
        ++m_produced;
        const Voucher* v = m_records ? m_records(m_rows[std::size_t(row)]) : nullptr;
        // Without a source or a record the row is cached with empty texts and still counted as
        // produced.
        if (!v)
            return m_cached;
        m_cached.customer = v->has(Voucher::HasCustomerName)
                                ? v->customerName
                                : QCoreApplication::translate("InvoiceDetailsScreen", "Walk-In Customer");
        m_cached.status = v->has(Voucher::HasStatus) ? v->status : QStringLiteral("Draft");
        m_cached.numberDate = AppLocale::leftToRight(v->voucherNo) + QStringLiteral(" | ") + AppLocale::leftToRight(v->voucherDate);
        const QString& currency = Voucher::orElse(v->has(Voucher::HasCurrencyCode), v->currencyCode, m_baseCurrency);
        m_cached.amount = v->total.text(currency, Money::Format::Grouped);
        // Two null ids never count as a match, so with nothing selected no row is tinted.
        m_cached.selected = !m_selectedId.is_null() && !v->id.is_null() && v->id == m_selectedId;
    }
    return m_cached;
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const
{
    // An index outside the listed rows gives an empty QVariant for every role.
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size()))
        return {};
    switch (role) {
    case VoucherIndexRole: return qulonglong(m_rows[std::size_t(index.row())]);
    case Qt::DisplayRole:
    case CustomerRole: return textsOf(index.row()).customer;
    case Qt::AccessibleTextRole: {
        const RowTexts& t = textsOf(index.row());
        // Reads the badge's shown text rather than the stored status, so a screen reader hears
        // what is painted.
        return t.customer + QStringLiteral(", ") + InvoiceDetailsScreen::badgeLook(t.status).text + QStringLiteral(", ")
               + t.numberDate + QStringLiteral(", ") + t.amount;
    }
    case StatusRole: return textsOf(index.row()).status;
    case NumberDateRole: return textsOf(index.row()).numberDate;
    case AmountRole: return textsOf(index.row()).amount;
    case SelectedRole: return textsOf(index.row()).selected;
    default: return {};
    }
}

// --- InvoiceRowDelegate -------------------------------------------------------------------------

InvoiceRowDelegate::InvoiceRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The row, then its 1 px divider. With lines of 20 and 16, the height is 12 + 20 + 4 + 16 + 12 + 1
// = 65.
int InvoiceRowDelegate::rowHeight() { return kRowPadY + rowLook().firstLine + kLineGap + rowLook().secondLine + kRowPadY + 1; }

QColor InvoiceRowDelegate::amountColour()
{
    return FormKit::readableOn(AppTheme::primary(), AppTheme::surface(), AppTheme::textPrimary());
}

QColor InvoiceRowDelegate::rowColour(bool selected)
{
    return selected ? StyleKit::over(AppTheme::accent(), 0.05, AppTheme::surface()) : AppTheme::surface();
}

QSize InvoiceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // 320 is used only when the option gives no width; the height is the same for every row.
    return {option.rect.width() > 0 ? option.rect.width() : 320, rowHeight()};
}

InvoiceRowDelegate::Layout InvoiceRowDelegate::layoutOf(const QRect& row, const QString& badgeText, const QString& amount)
{
    Layout l;
    const RowLook& look = rowLook();
    const int left = row.left() + kRowPadX;
    // Both ends lie inside the 16 px pads. In a row spanning x 0..399, left is 16 and right is
    // 383.
    const int right = row.right() - kRowPadX; // inclusive
    const int top1 = row.top() + kRowPadY;
    const int h1 = look.firstLine;
    const int top2 = top1 + h1 + kLineGap;
    const int h2 = look.secondLine;
    const int badgeW = look.badgeMetrics.horizontalAdvance(badgeText) + 2 * kBadgePadX;
    const int badgeH = look.badgeMetrics.height() + 2 * kBadgePadY;
    // Anchored to the right and centred in the first line. A 40 px badge text gives badgeW 52 and
    // x 332, so the customer gets 332 - 8 - 16 = 308 px, or 0 when nothing is left.
    l.badge = QRect(right - badgeW + 1, top1 + (h1 - badgeH) / 2, badgeW, badgeH);
    l.customer = QRect(left, top1, std::max(0, l.badge.left() - kItemGap - left), h1);
    const int amountW = look.amountMetrics.horizontalAdvance(amount);
    // The amount keeps its full width and the number and date take what is left of the second
    // line.
    l.amount = QRect(right - amountW + 1, top2, amountW, h2);
    l.numberDate = QRect(left, top2, std::max(0, l.amount.left() - kItemGap - left), h2);
    return l;
}

void InvoiceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = index.data(InvoiceListModel::SelectedRole).toBool();
    const QString status = index.data(InvoiceListModel::StatusRole).toString();
    const QString customer = index.data(InvoiceListModel::CustomerRole).toString();
    const QString numberDate = index.data(InvoiceListModel::NumberDateRole).toString();
    const QString amount = index.data(InvoiceListModel::AmountRole).toString();
    const Qt::LayoutDirection dir = option.direction;
    const QRect row = option.rect;
    // The bottom pixel line is kept for the divider, so neither the tint nor the layout covers it.
    const QRect body(row.left(), row.top(), row.width(), row.height() - 1); // the divider is under it

    painter->save();
    painter->setLayoutDirection(dir);
    const QColor under = rowColour(selected);
    // Unselected rows are not filled; the transparent view lets the background behind it show.
    if (selected)
        painter->fillRect(body, under);

    // The badge's colours are picked against the row colour under it.
    const InvoiceDetailsScreen::BadgeLook badge = InvoiceDetailsScreen::badgeLook(status, under);
    const Layout l = layoutOf(body, badge.text, amount);
    // An isolated text starts in the row's own direction, whatever its script.
    const int leading = Qt::AlignVCenter | (dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);

    const RowLook& look = rowLook();
    painter->setFont(look.customer);
    painter->setPen(AppTheme::textPrimary());
    const QRect customerRect = placed(dir, body, l.customer);
    painter->drawText(customerRect, leading, OwnDirection::elided(look.customerMetrics, customer, Qt::ElideRight, customerRect.width()));

    const QRect badgeRect = placed(dir, body, l.badge);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badgeRect), kBadgeRadius, kBadgeRadius);
    painter->fillPath(pill, badge.fill);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(look.badge);
    painter->setPen(badge.textColour);
    painter->drawText(badgeRect, Qt::AlignCenter, badge.text);

    painter->setFont(look.numberDate);
    painter->setPen(AppTheme::textSecondary());
    const QRect numberRect = placed(dir, body, l.numberDate);
    painter->drawText(numberRect, leading, OwnDirection::elided(look.numberDateMetrics, numberDate, Qt::ElideRight, numberRect.width()));

    painter->setFont(look.amount);
    painter->setPen(amountColour());
    // Never elided: the rect is exactly as wide as the text, and the number and date shrink
    // instead.
    painter->drawText(placed(dir, body, l.amount), Qt::AlignCenter, amount);

    // The divider sits on the pixel line left out of body.
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), AppTheme::border());
    // Restoring keeps this row's font, pen, antialiasing and direction from reaching whatever the
    // painter draws next.
    painter->restore();
}

// --- InvoiceListView ----------------------------------------------------------------------------

InvoiceListView::InvoiceListView(QWidget* parent) : QListView(parent)
{
    m_model = new InvoiceListModel(this);
    setModel(m_model);
    setItemDelegate(new InvoiceRowDelegate(this));
    // Rows of one height: the view places row n at n * height and measures no row.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Selection lives in the model's SelectedRole, set through setSelectedId, not in the view's
    // selection model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus); // a row is chosen by a click, as a tap on a card
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // The signal carries the voucher-list position, not the row number, so it stays valid whatever
    // rows are listed.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit invoiceChosen(std::size_t(index.data(InvoiceListModel::VoucherIndexRole).toULongLong()));
    });
}

QRect InvoiceListView::rowRect(int row) const { return visualRect(m_model->index(row)); }

void InvoiceListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    // Without mouse tracking, moves would arrive only while a button is held; the hand shows over
    // rows and the plain cursor over empty space.
    if (indexAt(event->position().toPoint()).isValid())
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}
