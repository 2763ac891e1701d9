#include "widgets/column_fit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace ColumnFit {

int Fit::total() const
{
    int sum = 0;
    for (int w : widths)
        sum += w;
    return sum;
}

namespace {

int fitLeastOf(const Column& c) { return c.flexible ? std::min(c.minimum, c.natural) : c.natural; }

// A flexible column's width when no flexible column may be wider than `cap`.
int fitCapped(const Column& c, int cap) { return c.flexible ? std::max(fitLeastOf(c), std::min(c.natural, cap)) : c.natural; }

} // namespace

Fit fit(const QList<Column>& columns, int available)
{
    const int n = int(columns.size());
    Fit out;
    out.widths = QList<int>(n, 0);
    out.hidden = QList<bool>(n, false);
    auto sumOf = [&](auto width) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            if (!out.hidden[i])
                sum += width(columns[i]);
        return sum;
    };
    int stretch = -1;
    for (int i = 0; i < n; ++i)
        if (columns[i].stretches && stretch < 0)
            stretch = i;
    // Every column but the stretching one at its least, and the stretching one whole.
    auto stretchWhole = [&] {
        return sumOf([&](const Column& c) { return stretch >= 0 && &c == &columns[stretch] ? c.natural : fitLeastOf(c); });
    };
    auto dropOne = [&] {
        int drop = -1;
        for (int i = 0; i < n; ++i)
            if (!out.hidden[i] && columns[i].spareRank > 0 && (drop < 0 || columns[i].spareRank >= columns[drop].spareRank))
                drop = i;
        if (drop >= 0)
            out.hidden[drop] = true;
        return drop >= 0;
    };
    // Spare columns go, the highest rank first (the later of two of one rank), until the rest fit,
    // and until the stretching column need not be cut.
    while (sumOf(fitLeastOf) > available && dropOne()) {
    }
    while (stretch >= 0 && stretchWhole() > available && dropOne()) {
    }
    const int natural = sumOf([](const Column& c) { return c.natural; });
    if (natural <= available) {
        int to = stretch;
        for (int i = 0; i < n; ++i) {
            if (out.hidden[i])
                continue;
            out.widths[i] = columns[i].natural;
            if (to < 0)
                to = i;
        }
        if (to >= 0)
            out.widths[to] += available - natural;
        return out;
    }
    if (sumOf(fitLeastOf) >= available) {
        for (int i = 0; i < n; ++i)
            if (!out.hidden[i])
                out.widths[i] = fitLeastOf(columns[i]);
        return out;
    }
    if (stretch >= 0 && stretchWhole() > available) {
        // The others at their least; the stretching column has the rest (at least its own least).
        for (int i = 0; i < n; ++i)
            if (!out.hidden[i])
                out.widths[i] = fitLeastOf(columns[i]);
        out.widths[stretch] = available - (sumOf(fitLeastOf) - fitLeastOf(columns[stretch]));
        return out;
    }
    // The stretching column whole; the widest of the other flexible columns give way first: the
    // largest cap under which all fit.
    auto width = [&](const Column& c, int cap) { return stretch >= 0 && &c == &columns[stretch] ? c.natural : fitCapped(c, cap); };
    int low = 0, high = 0;
    for (const Column& c : columns)
        high = std::max(high, c.natural);
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (sumOf([&](const Column& c) { return width(c, mid); }) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    int left = available;
    for (int i = 0; i < n; ++i)
        if (!out.hidden[i]) {
            out.widths[i] = width(columns[i], low);
            left -= out.widths[i];
        }
    // The pixels the cap's rounding left go one each to the columns held at the cap.
    for (int i = 0; i < n && left > 0; ++i)
        if (!out.hidden[i] && i != stretch && columns[i].flexible && out.widths[i] == low && columns[i].natural > low) {
            ++out.widths[i];
            --left;
        }
    if (left > 0 && stretch >= 0)
        out.widths[stretch] += left;
    return out;
}

QString longestFitting(const QStringList& candidates, const QFontMetrics& metrics, int room)
{
    for (const QString& text : candidates)
        if (metrics.horizontalAdvance(text) <= room)
            return text;
    return candidates.isEmpty() ? QString() : candidates.last();
}

namespace {

class PlaceholderFitter : public QObject {
public:
    PlaceholderFitter(QLineEdit* edit, const QStringList& candidates) : QObject(edit), m_edit(edit), m_candidates(candidates)
    {
        edit->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
                                  || event->type() == QEvent::StyleChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        // What the field keeps for its frame, padding, margins and side icons: its size hint is
        // 17 "x" wide plus all of those.
        const QFontMetrics fm = m_edit->fontMetrics();
        const int overhead = m_edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
        const int width = m_edit->width() - overhead - 4; // a little air
        const QString text = longestFitting(m_candidates, m_edit->fontMetrics(), width);
        if (m_edit->placeholderText() != text)
            m_edit->setPlaceholderText(text);
        // A shortened hint keeps the whole one in the tool tip.
        const QString tip = text == m_candidates.value(0) ? QString() : m_candidates.value(0);
        if (m_edit->toolTip() != tip)
            m_edit->setToolTip(tip);
    }

    QLineEdit* m_edit;
    QStringList m_candidates;
};

} // namespace

void fitPlaceholder(QLineEdit* edit, const QStringList& candidates)
{
    for (QObject* child : edit->children())
        if (auto* old = dynamic_cast<PlaceholderFitter*>(child))
            delete old;
    new PlaceholderFitter(edit, candidates);
}

void apply(QTableView* table, const QList<Column>& columns)
{
    const Fit result = fit(columns, table->viewport()->width());
    for (int c = 0; c < int(result.widths.size()); ++c) {
        table->setColumnHidden(c, result.hidden[c]);
        if (!result.hidden[c] && table->columnWidth(c) != result.widths[c])
            table->setColumnWidth(c, result.widths[c]);
    }
}

} // namespace ColumnFit
