#pragma once
// Column widths of a registry table that fit the width it has, so no list scrolls sideways: each
// column asks for its natural width (its widest text and caption) and may give up some of it down
// to a minimum when it is flexible (its cells are then elided, the whole text in a tool tip);
// what is left over goes to the stretching column (the one that names the row). When room is
// short the other flexible columns give way first, the widest first; columns that can be spared
// are hidden, the least needed first, before the stretching column would be cut, and whenever
// even the minimums do not fit.
#include <QList>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLineEdit;
class QTableView;

namespace ColumnFit {

struct Column {
    int natural = 0;    // the width that shows every text whole
    int minimum = 0;    // the least a flexible column is given (a fixed one always gets natural)
    bool flexible = false;
    bool stretches = false; // takes what is left when every column has its natural width
    int spareRank = 0;  // 0: always shown; else hidden when room runs out, the highest rank first
};

struct Fit {
    QList<int> widths;  // one a column; 0 for a hidden one
    QList<bool> hidden;
    int total() const;
};

// Widths for `columns` in `available` pixels. They add up to `available` whenever the shown
// columns' minimums fit; otherwise every shown column has its minimum (and the list scrolls).
Fit fit(const QList<Column>& columns, int available);

// Fits `columns` to the table's viewport and applies the result: hides the columns that go and
// gives the others their widths.
void apply(QTableView* table, const QList<Column>& columns);

// The longest of `candidates` (tried in order, longest first) that `metrics` draws within `room`
// pixels, else the last (shortest) one.
QString longestFitting(const QStringList& candidates, const QFontMetrics& metrics, int room);

// Keeps the placeholder of `edit` to the longest candidate its width shows whole, whenever it is
// resized; the first candidate is also its tool tip while the field is empty.
void fitPlaceholder(QLineEdit* edit, const QStringList& candidates);

} // namespace ColumnFit
