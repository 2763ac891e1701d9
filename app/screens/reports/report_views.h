#pragma once
// The on-screen body of a computed report: tabular reports as a table view over a lazy model
// (cells are produced only for the rows that scroll into view), statements as two sections side
// by side (at 650 logical pixels and wider) or one under the other, and the empty state or
// placeholder text. The body only shows a `Report`; it computes nothing.
#include "reports/report_data.h"
#include "screens/reports/report_document.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <memory>

class QWidget;

namespace Reports {

// The rows of a tabular report. Keeps the cells of the last row asked for, since a view asks for
// several roles of each cell in turn.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReportTableModel(std::shared_ptr<const Report> report, PaperColors colors, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // How many rows had their cells produced (the view asks only for visible rows).
    int producedRows() const { return m_produced; }
    // The report's totals row stands as the last row, under its list.
    bool hasTotalsRow() const;
    bool isTotalsRow(int row) const;

private:
    const std::vector<Cell>& cellsOf(int row) const;
    std::shared_ptr<const Report> m_report;
    PaperColors m_colors;
    mutable int m_cachedRow = -1;
    mutable std::vector<Cell> m_cached;
    mutable int m_produced = 0;
};

// The lines of one statement section (account rows, captions, gaps) as two columns.
class StatementLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StatementLinesModel(std::shared_ptr<const Report> report, int section, PaperColors colors, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const Report> m_report;
    int m_section;
    PaperColors m_colors;
};

// A table view whose columns share its width by the report's weights and fixed widths, with
// uniform row heights so a long list opens without measuring every row.
class ReportTableView : public QTableView {
    Q_OBJECT
public:
    ReportTableView(std::vector<Column> columns, QWidget* parent = nullptr);

    // The widths the column's caption and the texts of its rows in view need to show whole (cells
    // that elide on purpose, with their whole text in a tooltip, ask for none).
    int captionWidth(int column) const;
    int cellsWidth(int column) const;

    // Texts wider than their column wrap onto further lines and each row in view grows to hold
    // them, instead of being cut with an ellipsis (the print preview, which shows what prints).
    void setWrapsTexts(bool wraps);
    // The height row `row` needs for its texts at the columns' present widths.
    int neededRowHeight(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    void fitRows();
    // The rows in view, first and last.
    std::pair<int, int> rowsInView() const;
    std::vector<Column> m_columns;
    bool m_wraps = false;
    // The widest need seen per column: widths only grow while the list scrolls, never jump back.
    std::vector<int> m_needs;
    std::vector<int> m_cellNeeds;
};

// The colours of the current palette for the report tones, on the card's surface.
PaperColors screenColors();

// The body of the report. `wide`: statements stand side by side. `wrap`: a text wider than its
// column wraps within its row rather than being cut (ReportTableView::setWrapsTexts).
QWidget* buildReportBody(const std::shared_ptr<const Report>& report, bool wide, const PaperColors& colors, bool wrap = false);

} // namespace Reports
