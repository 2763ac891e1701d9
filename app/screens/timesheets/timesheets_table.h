#pragma once
// The time log's table: a model over the shell's shared list that keeps only the positions of the
// rows passing the status filter and the search (TimesheetRules::isVisible, with the search keys
// lower-cased once per list) and produces a row's texts when the view asks for them, and a view
// with rows of one height painted by a delegate, so 20,000 entries open and filter as fast as 20.
#include "records/timesheet.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <vector>

class TimesheetsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn, ProjectColumn, CustomerColumn, TaskColumn, EmployeeColumn, TimeColumn, StatusColumn, kColumnCount };
    // The muted line under a task: the entry's own description (Timesheet::note).
    static constexpr int NoteRole = Qt::UserRole + 1;

    explicit TimesheetsTableModel(QObject* parent = nullptr);

    void setEntries(SharedRecords<Timesheet> entries);
    // "All" or a shown status, and a case-insensitive part of the project, customer or employee.
    void applyFilter(const QString& statusFilter, const QString& searchQuery);
    // The texts made for the shown rows are made again (the language changed).
    void retranslate();

    const RecordList<Timesheet>& entries() const;
    // The record of a shown row; null outside the rows.
    const Timesheet* entryAt(int row) const;
    // The positions in entries() of the shown rows, in list order.
    const std::vector<int>& shownRows() const { return m_rows; }
    // How many times a row's texts were produced (the view asks only for the rows it shows).
    int producedRows() const { return m_produced; }

    static QStringList captions();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Keys {
        QString project, customer, employee; // lower-cased
        QString status;                      // as shown
    };
    bool passes(const Keys& keys, const QString& lowered) const;
    const std::array<QString, kColumnCount>& textsOf(int row) const;

    SharedRecords<Timesheet> m_entries;
    std::vector<Keys> m_keys;
    std::vector<int> m_rows;
    QString m_status = QStringLiteral("All");
    QString m_query; // lower-cased
    mutable int m_cachedRow = -1;
    mutable std::array<QString, kColumnCount> m_cached;
    mutable int m_produced = 0;
};

// Paints a cell: its text elided in the row's font and colour, the task with its note under it,
// and the divider under every row but the last.
class TimesheetsRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TimesheetsTableView : public QTableView {
    Q_OBJECT
public:
    // Below this width the table scrolls sideways rather than squeezing its columns.
    static constexpr int kMinimumWidth = 640;

    explicit TimesheetsTableView(QWidget* parent = nullptr);
    TimesheetsTableModel* timesheetsModel() const { return m_model; }
    // Gives the fixed columns their widths and shares the rest by the columns' weights.
    void fitColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // A new style sheet or font changes the room a caption needs.
    void changeEvent(QEvent* event) override;

private:
    TimesheetsTableModel* m_model = nullptr;
};
