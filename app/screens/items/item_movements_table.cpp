/*
 * Makes the item sheet's movement list. The model holds a shared, read-only list of rows and works
 * out each cell's text, colour, font and sale flag for a role only when the view asks for it. The
 * delegate paints the kind column as a rounded chip and reports the width a chip needs. The view
 * connects the model and the delegates and fixes one row height. Its setRows hands the rows to the
 * model, measures each column's widest text once, and then sizes the columns. fitColumns reads
 * m_widest, so it must run after the rows are replaced, as setRows does.
 */
#include "screens/items/item_movements_table.h"
#include "widgets/own_direction_delegate.h"

#include "locale/app_locale.h"
#include "theme/app_theme.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

using namespace ItemMovements;

namespace {
// The kinds of stock movement the server names, as the sheet shows them.
const char* const kMovementKinds[] = {
    QT_TRANSLATE_NOOP("ItemSheet", "Sales"),           QT_TRANSLATE_NOOP("ItemSheet", "POS Sales"),
    QT_TRANSLATE_NOOP("ItemSheet", "Sales Invoice"),   QT_TRANSLATE_NOOP("ItemSheet", "Purchase Bill"),
    QT_TRANSLATE_NOOP("ItemSheet", "Transfer In"),     QT_TRANSLATE_NOOP("ItemSheet", "Transfer Out"),
    QT_TRANSLATE_NOOP("ItemSheet", "Journal Voucher"), QT_TRANSLATE_NOOP("ItemSheet", "Receipt Voucher"),
    QT_TRANSLATE_NOOP("ItemSheet", "Payment Voucher"), QT_TRANSLATE_NOOP("ItemSheet", "Voucher"),
};
// Indexed by the column constants. The captions are translated at each headerData call, not once
// at startup.
const char* const kCaptions[kColumns] = {
    QT_TRANSLATE_NOOP("ItemSheet", "Date"),     QT_TRANSLATE_NOOP("ItemSheet", "Voucher No"),
    QT_TRANSLATE_NOOP("ItemSheet", "Type"),     QT_TRANSLATE_NOOP("ItemSheet", "Party / Customer"),
    QT_TRANSLATE_NOOP("ItemSheet", "Qty In"),   QT_TRANSLATE_NOOP("ItemSheet", "Qty Out"),
    QT_TRANSLATE_NOOP("ItemSheet", "Rate"),     QT_TRANSLATE_NOOP("ItemSheet", "Total Amount"),
};
constexpr int kTextPadding = 18; // a cell's text margins and the grid line
constexpr int kChipPaddingX = 8;
constexpr int kLeastParty = 120; // the party column's least width, elided below it

// Shared by the model's FontRole and by fitColumns, so a column is measured in the same bold font
// it is painted in.
bool isBold(int column) { return column == VoucherColumn || column == AmountColumn; }
} // namespace

// ---------------------------------------------------------------------------------------------
// Model

ItemMovementsModel::ItemMovementsModel(QObject* parent) : QAbstractTableModel(parent), m_rows(std::make_shared<Rows>()) {}

void ItemMovementsModel::setRows(std::shared_ptr<const Rows> rows, const QString& currency)
{
    // The reset brackets the swap so attached views drop their indexes into the old rows before
    // the new list is in place.
    beginResetModel();
    // A null list is replaced by an empty one, so m_rows is never null; rowCount and data
    // dereference it without a check.
    m_rows = rows ? std::move(rows) : std::make_shared<Rows>();
    m_currency = currency;
    endResetModel();
}

QString ItemMovementsModel::kindText(const QString& kind)
{
    // A linear search of the ten English names. A match such as "Transfer In" returns its
    // translation; an unknown kind such as "Adjustment" falls through unchanged.
    for (const char* known : kMovementKinds)
        if (kind == QLatin1String(known))
            return QCoreApplication::translate("ItemSheet", known);
    return kind;
}

QString ItemMovementsModel::amountText(Money amount) const
{
    // Passed through AppLocale::leftToRight, as the date and voucher cells are, so the currency
    // and the grouped digits keep their order.
    return AppLocale::leftToRight(amount.text(m_currency, Money::Format::Grouped));
}

// A flat table: only the invisible root has rows.
int ItemMovementsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows->size()); }

int ItemMovementsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ItemMovementsModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range rows yield an empty variant. The column is used directly as an index into
    // row.cells.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = (*m_rows)[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    // Display and tool tip give the same text, so a cell cut short by eliding shows whole when
    // hovered.
    case Qt::ToolTipRole: {
        const QString& cell = row.cells[std::size_t(column)];
        switch (column) {
        case DateColumn:
        case VoucherColumn: return AppLocale::leftToRight(cell);
        case KindColumn: return kindText(cell);
        // The amount cell is formatted from row.amount, not from its cell text.
        case AmountColumn: return amountText(row.amount);
        default: return cell;
        }
    }
    // Quantities coming in take the success tone and quantities going out take the danger tone;
    // other columns keep the view's colour.
    case Qt::ForegroundRole:
        if (column == QtyInColumn)
            return MessageColors::success();
        if (column == QtyOutColumn)
            return MessageColors::danger();
        return {};
    // Only the bold flag is set on a default font. Other columns return nothing and keep the
    // view's font.
    case Qt::FontRole:
        if (isBold(column)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    // Read by MovementKindDelegate::paint to choose the chip's tone.
    case IsSaleRole: return row.isSale;
    default: return {};
    }
}

QVariant ItemMovementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("ItemSheet", kCaptions[section]);
}

// ---------------------------------------------------------------------------------------------
// Kind chips

QFont MovementKindDelegate::chipFont(const QFont& base)
{
    QFont f = base;
    // A fixed 11 px size whatever the view's font size, so chipWidth and paint agree.
    f.setPixelSize(11);
    return f;
}

int MovementKindDelegate::chipWidth(const QFont& base, const QString& text)
{
    // The text's advance plus the padding on both sides plus 2. For example, 60 px of text gives
    // 60 + 16 + 2 = 78. This is the same formula as `needed` in paint.
    return QFontMetrics(chipFont(base)).horizontalAdvance(text) + 2 * kChipPaddingX + 2;
}

void MovementKindDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base paint gets a copy with its text cleared, so it draws the background and selection
    // but no text under the chip.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    QStyledItemDelegate::paint(painter, plain, index); // the row's background and selection
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool sale = index.data(ItemMovementsModel::IsSaleRole).toBool();
    painter->save();
    painter->setFont(chipFont(option.font));
    // Measured on the device it is drawn on, so a chip that has its room shows its word whole.
    const QFontMetrics metrics = painter->fontMetrics();
    const int needed = metrics.horizontalAdvance(text) + 2 * kChipPaddingX + 2;
    // The chip is kept 4 px inside each side of the cell. For example, a 70 px cell with 90 px
    // needed gets a 62 px chip, and its text is elided.
    const int width = qMin(option.rect.width() - 8, needed);
    const int height = metrics.height() + 4;
    const bool rtl = option.direction == Qt::RightToLeft;
    // In a right-to-left layout the chip hugs the cell's right edge.
    const int x = rtl ? option.rect.right() - 4 - width : option.rect.left() + 4;
    const QRect chip(x, option.rect.center().y() - height / 2, width, height);
    // White text reads at 4.5:1 on the chip: its tone is deepened where it would not.
    const QColor tone = StyleKit::legibleOn(sale ? MessageColors::success() : AppTheme::accent(), QColor(Qt::white));
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(chip), 8, 8);
    painter->fillPath(path, tone);
    painter->setPen(Qt::white);
    // Text is elided only when the chip was clamped; otherwise it is drawn whole.
    const QRect textRect = chip.adjusted(kChipPaddingX, 0, -kChipPaddingX, 0);
    painter->drawText(textRect, Qt::AlignCenter,
                      width < needed ? OwnDirection::elided(metrics, text, Qt::ElideRight, textRect.width()) : text);
    painter->restore();
}

QSize MovementKindDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The chip's width plus the 8 px of inset that paint leaves around it.
    size.setWidth(chipWidth(option.font, index.data(Qt::DisplayRole).toString()) + 8);
    return size;
}

// ---------------------------------------------------------------------------------------------
// View

ItemMovementsView::ItemMovementsView(QWidget* parent) : QTableView(parent), m_model(new ItemMovementsModel(this))
{
    setModel(m_model);
    // The per-column delegate for the kind column takes precedence over the default delegate set
    // below.
    setItemDelegateForColumn(KindColumn, new MovementKindDelegate(this));
    setItemDelegate(new OwnDirectionDelegate(this));
    verticalHeader()->hide();
    // Rows of one height: the view lays out only what it shows, however long the list.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One height for every row, from the view's font plus 14 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 14);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The party column is stretched in fitColumns instead of the last column.
    horizontalHeader()->setStretchLastSection(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
}

void ItemMovementsView::setRows(std::shared_ptr<const Rows> rows, const QString& currency)
{
    m_model->setRows(std::move(rows), currency);
    // Measured once for each new list, so fitColumns never walks the rows.
    m_widest = widestCells(m_model->rows());
    fitColumns();
}

void ItemMovementsView::fitColumns()
{
    const auto& widest = m_widest;
    QFont headerFont = horizontalHeader()->font();
    headerFont.setBold(true);
    const QFontMetrics header(headerFont);
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics plain(font());
    std::array<int, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c) {
        // Each column is at least as wide as its bold caption plus padding and 8 px.
        int w = header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + kTextPadding + 8;
        QString longest = widest[std::size_t(c)];
        // The longest raw amount is reformatted as displayed, with currency and grouping. Text
        // that does not parse measures as a default Money.
        if (c == AmountColumn)
            longest = m_model->amountText(Money::fromText(longest).value_or(Money()));
        // The kind column fits the widest chip among all known kinds and the longest kind present,
        // plus the 8 px inset and 2 px.
        if (c == KindColumn) {
            // The chips' words are the translated kinds: the widest of those that occur.
            int chips = 0;
            for (const char* known : kMovementKinds)
                chips = qMax(chips, MovementKindDelegate::chipWidth(font(), ItemMovementsModel::kindText(QLatin1String(known))));
            w = qMax(w, qMax(chips, MovementKindDelegate::chipWidth(font(), ItemMovementsModel::kindText(longest))) + 8 + 2);
        } else {
            w = qMax(w, (isBold(c) ? bold : plain).horizontalAdvance(longest) + kTextPadding);
        }
        widths[std::size_t(c)] = w;
    }
    // The party's name takes what is left of the width (the header stretches it, also when a
    // scroll bar comes or goes), elided below its least width, whole in its tool tip.
    horizontalHeader()->setMinimumSectionSize(qMin(kLeastParty, horizontalHeader()->minimumSectionSize()));
    horizontalHeader()->setSectionResizeMode(PartyColumn, QHeaderView::Stretch);
    // The party column is skipped because its width comes from the stretch.
    for (int c = 0; c < kColumns; ++c)
        if (c != PartyColumn)
            setColumnWidth(c, widths[std::size_t(c)]);
}
