/*
 * Backs the contacts table with a shared contact list and, per list, a Prepared made by prepare():
 * one lower-cased search key per contact and the longest text per column for a currency. The model
 * keeps the positions of the rows passing the search, and a view row maps through them to a
 * contact. Cells are built only when the view asks for a row, and the last row built is cached.
 * The delegate paints the status column as a badge. The view fixes the row height and sizes
 * columns from the widest texts through ColumnFit, refitting on every viewport resize once
 * fitColumns() has run.
 */
#include "screens/contacts/contacts_table.h"

#include "widgets/column_fit.h"
#include "contacts/contacts_model.h"
#include "locale/app_locale.h"
#include "widgets/eliding_header.h"
#include "widgets/transient_messages.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>

namespace {
// Put before each field in a search key, so a query without it cannot run across a field boundary:
// name "Al" and company "ex Co" give the key "\x1Fal\x1Fex co", which "alex" does not match.
constexpr QChar kSeparator = QChar(0x1F);
// Added to each measured text width in fitColumns().
constexpr int kTextPadding = 18;
// The least a name or a company is given before its column elides it.
constexpr int kLeastTextColumn = 110;

// The same weights data() returns as FontRole, so fitColumns() measures texts in the font they are
// drawn in.
QFont weighted(QFont::Weight weight)
{
    QFont f;
    f.setWeight(weight);
    return f;
}

// Only an absent value becomes "-"; a present but empty string stays empty.
QString orDash(const std::optional<QString>& text) { return text ? *text : QStringLiteral("-"); }

// Name, company, phone in this order; an absent company or phone counts as an empty field.
std::array<QString, 3> searchedFields(const Contact& c)
{
    return {c.name, c.companyName.value_or(QString()), c.phone.value_or(QString())};
}
} // namespace

// --- ContactsTableModel ---------------------------------------------------------------------------

ContactsTableModel::ContactsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// keys[i] belongs to contacts[i], and hits() relies on that. "Widest" is by character count, not
// pixels, and a tie keeps the earlier contact.
std::shared_ptr<const ContactsTableModel::Prepared> ContactsTableModel::prepare(const RecordList<Contact>& contacts,
                                                                               const QString& currency)
{
    auto prepared = std::make_shared<Prepared>();
    prepared->currency = currency;
    prepared->keys.reserve(contacts.size());
    for (const Contact& c : contacts) {
        QString key;
        for (const QString& f : searchedFields(c)) {
            key += kSeparator;
            key += f.toLower();
        }
        prepared->keys.push_back(std::move(key));
        const CellTexts cells = cellTexts(c, currency);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].size() > prepared->widest[i].size())
                prepared->widest[i] = cells[i];
    }
    return prepared;
}

void ContactsTableModel::setContacts(SharedRecords<Contact> list, std::shared_ptr<const Prepared> prepared)
{
    beginResetModel();
    m_contacts = std::move(list);
    // Only the key count is checked: a prepared list of another size is rebuilt here in
    // m_currency.
    if (!prepared || prepared->keys.size() != contacts().size())
        prepared = prepare(contacts(), m_currency);
    m_prepared = std::move(prepared);
    // Every position passes until the next search. Clearing m_searched makes that search compare
    // all rows, even if it repeats the old text.
    m_rows.resize(contacts().size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i] = int(i);
    m_searched = false;
    m_query.clear();
    // The cached row referred to the previous list.
    m_cachedRow = -1;
    endResetModel();
}

bool ContactsTableModel::hits(int position, const QString& q) const
{
    // An empty query keeps every row.
    if (q.isEmpty())
        return true;
    // The separator cannot be typed into the key's own text, so a query holding it would only
    // match across two fields.
    if (q.contains(kSeparator)) {
        // Such a text could match across two fields: it is compared field by field.
        for (const QString& f : searchedFields(contacts()[std::size_t(position)]))
            if (f.toLower().contains(q))
                return true;
        return false;
    }
    // The fast path reads the key prepared for this position; the contact itself is not read.
    return m_prepared->keys[std::size_t(position)].contains(q);
}

void ContactsTableModel::applySearch(const QString& search)
{
    const QString q = search.toLower();
    // Reset before the early return, so repeating the same text reports zero compared.
    m_compared = 0;
    if (m_searched && q == m_query)
        return;
    // Rows the last text left out cannot hold a text that holds it.
    const bool narrows = m_searched && q.contains(m_query);
    std::vector<int> rows;
    if (narrows) {
        for (int i : m_rows) {
            ++m_compared;
            if (hits(i, q))
                rows.push_back(i);
        }
    } else {
        // With no prepared list there are no positions, so the search yields no rows.
        const int count = int(m_prepared ? m_prepared->keys.size() : 0);
        rows.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            ++m_compared;
            if (hits(i, q))
                rows.push_back(i);
        }
    }
    m_searched = true;
    m_query = q;
    // An unchanged row set skips the model reset, so the view keeps its scroll and does not
    // relayout.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    m_cachedRow = -1;
    endResetModel();
}

void ContactsTableModel::setCurrency(const QString& currency)
{
    // Only the amount columns and the captions depend on the currency.
    if (currency == m_currency)
        return;
    m_currency = currency;
    m_cachedRow = -1;
    // The captions embed the currency, so every section is announced.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    // LimitColumn and BalanceColumn are adjacent, so this range covers just the two amount
    // columns.
    if (rowCount() > 0)
        emit dataChanged(index(0, LimitColumn), index(rowCount() - 1, BalanceColumn));
}

const RecordList<Contact>& ContactsTableModel::contacts() const
{
    // Returned while no list is set, so callers never see a null list.
    static const RecordList<Contact> none;
    return m_contacts ? *m_contacts : none;
}

const Contact* ContactsTableModel::contactAt(int row) const
{
    // A view row maps through m_rows to a contact position; out-of-range rows give nullptr.
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &contacts()[std::size_t(m_rows[std::size_t(row)])];
}

ContactsTableModel::CellTexts ContactsTableModel::cellTexts(const Contact& r, const QString& currency)
{
    return {r.code,
            r.name,
            orDash(r.companyName),
            orDash(r.phone),
            orDash(r.vatNumber),
            ContactsModel::money(r.creditLimit, currency),
            ContactsModel::money(r.currentBalance, currency),
            statusText(r.status)};
}

QString ContactsTableModel::statusText(const QString& status)
{
    // The server's status stays English; only its badge reads in the language of the screen.
    if (status == QLatin1String("Active"))
        return tr("Active");
    if (status == QLatin1String("Inactive"))
        return tr("Inactive");
    return status;
}

ContactsTableModel::CellTexts ContactsTableModel::widestCells() const
{
    // The prepared widths hold only for the currency they were made in; otherwise the whole list
    // is measured again, on the calling thread.
    if (m_prepared && m_prepared->currency == m_currency)
        return m_prepared->widest;
    return prepare(contacts(), m_currency)->widest;
}

const ContactsTableModel::CellTexts& ContactsTableModel::cellsOf(int row) const
{
    // The view asks one row for several columns and roles in a row, so a one-row cache avoids
    // rebuilding all eight texts for each. m_produced counts the rebuilds. The row must be valid,
    // as data() checks first.
    if (row != m_cachedRow) {
        m_cached = cellTexts(*contactAt(row), m_currency);
        m_cachedRow = row;
        ++m_produced;
    }
    return m_cached;
}

int ContactsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ContactsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ContactsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !contactAt(index.row()))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Phones, codes and amounts read left to right also in a right-to-left window ("+971…"):
        // each is isolated as a left-to-right run.
        if (QGuiApplication::layoutDirection() == Qt::RightToLeft && column != StatusColumn && column != NameColumn
            && column != CompanyColumn)
            return QStringLiteral("\u2066") + cellsOf(index.row())[std::size_t(column)] + QStringLiteral("\u2069");
        return cellsOf(index.row())[std::size_t(column)];
    case Qt::ToolTipRole: // the whole of a name or company its column may elide
        if (column == NameColumn || column == CompanyColumn)
            return cellsOf(index.row())[std::size_t(column)];
        return {};
    case Qt::FontRole:
        if (column == CodeColumn || column == BalanceColumn)
            return weighted(QFont::Bold);
        if (column == NameColumn)
            return weighted(QFont::DemiBold);
        return {};
    case Qt::ForegroundRole:
        if (column == BalanceColumn)
            return ContactsModel::balanceIsOwed(*contactAt(index.row())) ? MessageColors::danger() : MessageColors::success();
        return {};
    default: return {};
    }
}

QVariant ContactsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tool tip has a caption whole where its narrowed column elides it.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || section < 0
        || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The caption order below follows the Column enum, so a section indexes its caption.
    const QString currency = AppLocale::leftToRight(m_currency);
    const QStringList captions{tr("Code"), tr("Name"), tr("Company"), tr("Phone"), tr("TRN / VAT"),
                               tr("Credit Limit (%1)").arg(currency), tr("Balance (%1)").arg(currency), tr("Status")};
    return captions.at(section);
}

// --- ContactStatusDelegate ------------------------------------------------------------------------

QFont ContactStatusDelegate::badgeFont()
{
    QFont f;
    f.setPointSizeF(10);
    return f;
}

QSize ContactStatusDelegate::badgeSize(const QString& text)
{
    const QFontMetrics fm(badgeFont());
    // 8 px of room at each side and 2 px above and below the text.
    return {fm.horizontalAdvance(text) + 16, fm.height() + 4};
}

void ContactStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != ContactsTableModel::StatusColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = index.data().toString();
    // The badge shrinks to the cell less 4 px each way and is centred in it; its text is drawn
    // clipped to the badge.
    const QSize size = badgeSize(text).boundedTo(option.rect.size() - QSize(4, 4));
    const QRect badge(QPoint(option.rect.center().x() - size.width() / 2, option.rect.center().y() - size.height() / 2), size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The badge uses the success colour whatever the status text is.
    painter->setBrush(MessageColors::success());
    painter->drawRoundedRect(badge, 8, 8);
    painter->setPen(Qt::white);
    painter->setFont(badgeFont());
    painter->drawText(badge, Qt::AlignCenter, text);
    painter->restore();
}

// --- ContactsTableView ----------------------------------------------------------------------------

ContactsTableView::ContactsTableView(QWidget* parent) : QTableView(parent)
{
    m_model = new ContactsTableModel(this);
    setModel(m_model);
    setHorizontalHeader(new ElidingHeader(Qt::Horizontal, this)); // a narrowed column's caption ends in "…"
    setItemDelegate(new ContactStatusDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(40); // the fit keeps each column wide enough
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // Rows of one height: the view places row n at n * height and measures no row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the larger of a text line plus 14 and the "Active" badge plus 10, so a
    // badge always fits its row.
    verticalHeader()->setDefaultSectionSize(qMax(fontMetrics().height() + 14, ContactStatusDelegate::badgeSize(ContactsTableModel::statusText(QStringLiteral("Active"))).height() + 10));
}

bool ContactsTableView::viewportEvent(QEvent* event)
{
    // A scroll bar that comes or goes changes the room without resizing the view.
    if (event->type() == QEvent::Resize && !m_natural.isEmpty())
        applyFit();
    return QTableView::viewportEvent(event);
}

void ContactsTableView::fitColumns()
{
    const ContactsTableModel::CellTexts widest = m_model->widestCells();
    QFont headerFont = horizontalHeader()->font();
    headerFont.setBold(true);
    const QFontMetrics header(headerFont);
    // Both lists are rebuilt in column order, so applyFit() indexes them by Column.
    m_natural.clear();
    m_values.clear();
    for (int c = 0; c < ContactsTableModel::kColumnCount; ++c) {
        // Captions are measured in bold with 8 px more than cell text, for the header's own
        // margins.
        const int caption = header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + kTextPadding + 8;
        const QString& text = widest[std::size_t(c)];
        int value = 0;
        if (c == ContactsTableModel::StatusColumn) {
            // The status column is sized to the badge of its longest status plus 12 px.
            value = ContactStatusDelegate::badgeSize(text).width() + 12;
        } else {
            // The same fonts data() gives as FontRole, so the measured widths match what is drawn.
            const QFont font = c == ContactsTableModel::CodeColumn || c == ContactsTableModel::BalanceColumn
                                   ? weighted(QFont::Bold)
                                   : c == ContactsTableModel::NameColumn ? weighted(QFont::DemiBold) : this->font();
            value = QFontMetrics(font).horizontalAdvance(text) + kTextPadding;
        }
        // m_values keeps the text alone so applyFit() can let an amount's long caption elide while
        // its figures stay whole.
        m_natural << qMax(caption, value);
        m_values << value;
    }
    applyFit();
}

void ContactsTableView::applyFit()
{
    // The name and the company give way (elided, whole in their tool tips), and the amounts down
    // to their figures (their long captions elided, whole in theirs), so that the balance and
    // the status are always in sight; in a narrow table the TRN, then the company go. The name
    // takes what is left over.
    QList<ColumnFit::Column> columns;
    for (int c = 0; c < int(m_natural.size()); ++c) {
        ColumnFit::Column column;
        column.natural = m_natural[c];
        switch (c) {
        case ContactsTableModel::NameColumn:
            column.flexible = true;
            column.minimum = kLeastTextColumn;
            column.stretches = true;
            break;
        case ContactsTableModel::CompanyColumn:
            column.flexible = true;
            column.minimum = kLeastTextColumn;
            column.spareRank = 1;
            break;
        case ContactsTableModel::VatColumn: column.spareRank = 2; break;
        case ContactsTableModel::LimitColumn:
        case ContactsTableModel::BalanceColumn:
            column.flexible = true;
            // An amount never narrows below its widest figure, and never below 80 px.
            column.minimum = qMax(m_values[c], 80);
            break;
        default: break;
        }
        columns << column;
    }
    ColumnFit::apply(this, columns);
}
