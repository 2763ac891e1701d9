/*
 * Holds the shift closing records read from a JSON array and serves them to a table view as eight
 * display columns, with the three amounts written in the current currency code. setRows replaces
 * every row inside a model reset. setCurrency and refreshTexts only announce changes, so the views
 * ask data() and headerData() again. data() chooses, by role and column, the cell text, a tooltip,
 * a bold font or a colour.
 */
#include "screens/counter_closing/closing_history_model.h"

#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "widgets/style_kit.h"

#include <QColor>
#include <QFont>

ClosingHistoryModel::ClosingHistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClosingHistoryModel::setRows(const Json& list)
{
    // The reset brackets the clearing so that no view keeps an index into rows that are about to
    // go; input that is not an array leaves the model empty.
    beginResetModel();
    m_rows.clear();
    if (list.is_array())
        for (const Json& row : list)
            m_rows.push_back(ShiftClosing::ClosingRecord::fromJson(row));
    endResetModel();
}

void ClosingHistoryModel::setCurrency(const QString& code)
{
    // The same code again sends no signal and causes no repaint.
    if (code == m_currency)
        return;
    m_currency = code;
    // The amount columns are the ones that show the code, but the whole table is announced. An
    // empty model is skipped because index(-1, …) would be invalid.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// A flat table: any valid parent means a child level, which has no rows or columns.
int ClosingHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ClosingHistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QColor ClosingHistoryModel::varianceColor(Money variance)
{
    // Only an exact zero takes the first colour; any other value is coloured by its sign.
    if (variance == Money())
        return QColor(0xFF0F9D58u);
    return variance > Money() ? QColor(0x1E, 0x88, 0xE5) : QColor(0xFFD93025u);
}

QVariant ClosingHistoryModel::data(const QModelIndex& index, int role) const
{
    // An index past the end, for example one a view kept across a reset, gives an empty value
    // rather than reading outside m_rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto& r = m_rows[std::size_t(index.row())];
    const int c = index.column();
    if (role == Qt::DisplayRole) {
        switch (c) {
        case ClosingNo: return r.closingNo;
        case Cashier: return r.cashierName;
        case Counter: return r.counterName;
        case ClosingTime: return ShiftClosing::readableTime(r.closingTime);
        // Expected, actual and variance all use the Plain format with m_currency, so setCurrency
        // changes how all three read.
        case Expected: return r.expectedCash.text(m_currency, Money::Format::Plain);
        case Actual: return r.actualCash.text(m_currency, Money::Format::Plain);
        case Variance: return r.variance.text(m_currency, Money::Format::Plain);
        case Status: return statusText(r.status);
        }
    }
    if (role == Qt::ToolTipRole && (c == Cashier || c == Counter)) // the column may elide them
        return c == Cashier ? r.cashierName : r.counterName;
    // The closing number and the variance are bold in every row.
    if (role == Qt::FontRole && (c == ClosingNo || c == Variance)) {
        QFont f;
        f.setBold(true);
        return f;
    }
    // Colours in the shades that read: the variance on the table's surface, white on the status.
    if (role == Qt::ForegroundRole) {
        // The sign colour is shifted to a shade that reads on the table's surface colour, so a
        // theme change keeps the variance readable.
        if (c == Variance)
            return StyleKit::legibleOn(varianceColor(r.variance), AppTheme::surface());
        if (c == Status)
            return QColor(Qt::white);
    }
    // The status cell has one fixed background for every row, adjusted against white because its
    // text is white.
    if (role == Qt::BackgroundRole && c == Status)
        return StyleKit::legibleOn(QColor(0xFF0F9D58u), Qt::white);
    return {};
}

QVariant ClosingHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // QT_TR_NOOP only marks the English captions for translation; tr() translates them at lookup.
    // The order must follow the Column enum, since section numbers index this array.
    static const char* const titles[] = {QT_TR_NOOP("Closing No"), QT_TR_NOOP("Cashier"),  QT_TR_NOOP("Counter"),
                                         QT_TR_NOOP("Closing Time"), QT_TR_NOOP("Expected"), QT_TR_NOOP("Actual"),
                                         QT_TR_NOOP("Variance"), QT_TR_NOOP("Status")};
    // A section outside 0 to ColumnCount - 1 gives no caption.
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

QString ClosingHistoryModel::statusText(const QString& status)
{
    // The states the server records, shown in the current language; any other as it came.
    static const char* const known[] = {QT_TR_NOOP("Closed")};
    // The stored state is compared with the English source text. A match is shown translated, and
    // anything else is shown exactly as the server sent it.
    for (const char* state : known)
        if (status == QLatin1String(state))
            return tr(state);
    return status;
}

void ClosingHistoryModel::refreshTexts()
{
    // All eight captions are announced, because each one goes through tr().
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Of the cell texts, only the Status column depends on the language, so only that column is
    // announced; the other columns show data.
    if (!m_rows.empty())
        emit dataChanged(index(0, Status), index(rowCount() - 1, Status));
}
