// Column widths that fit a table's width: a spare width goes to the stretching column, the other
// flexible columns give way before it, the widest first, never below their minimum, and the
// spare columns are hidden, the least needed first, before the stretching column is cut or when
// even the minimums do not fit. And the longest search hint a field shows whole, and a narrowed
// column's caption that ends in an ellipsis instead of being cut at both ends.
#include "widgets/column_fit.h"
#include "test_main.h"
#include "widgets/eliding_header.h"
#include "widgets/own_direction_delegate.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QGlyphRun>
#include <QTextLayout>

namespace {

// "120" a fixed column, "120/60" a flexible one down to 60, "*" the stretching one, "^2" spare
// with that rank.
QList<ColumnFit::Column> parse(const QString& spec)
{
    QList<ColumnFit::Column> out;
    for (QString part : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ColumnFit::Column c;
        if (part.contains(QLatin1Char('^'))) {
            c.spareRank = part.section(QLatin1Char('^'), 1).toInt();
            part = part.section(QLatin1Char('^'), 0, 0);
        }
        if (part.endsWith(QLatin1Char('*'))) {
            c.stretches = true;
            part.chop(1);
        }
        c.natural = part.section(QLatin1Char('/'), 0, 0).toInt();
        if (part.contains(QLatin1Char('/'))) {
            c.flexible = true;
            c.minimum = part.section(QLatin1Char('/'), 1).toInt();
        }
        out << c;
    }
    return out;
}

// Where the characters at `a` and `b` of `text` stand on a line laid out in `direction`: true
// when the one at `a` is drawn left of the one at `b`.
bool drawnLeftOf(const QString& text, int a, int b, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    const auto middle = [&](int i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        return runs.isEmpty() ? -1.0 : runs.first().boundingRect().center().x();
    };
    return middle(a) < middle(b);
}

} // namespace

class TestColumnFit : public QObject {
    Q_OBJECT

private slots:
    void narrowedCaptionEndsInAnEllipsis_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        const QString english = QStringLiteral("Credit Limit (AED)");
        const QString arabic = QStringLiteral(u"حد الائتمان (\u2066AED\u2069)");
        QTest::newRow("English, room to spare") << english << Qt::LeftToRight << 400 << true;
        QTest::newRow("English, narrowed") << english << Qt::LeftToRight << 70 << false;
        QTest::newRow("English, very narrow") << english << Qt::LeftToRight << 40 << false;
        QTest::newRow("Arabic, room to spare") << arabic << Qt::RightToLeft << 400 << true;
        QTest::newRow("Arabic, narrowed") << arabic << Qt::RightToLeft << 70 << false;
    }
    void narrowedCaptionEndsInAnEllipsis()
    {
        QFETCH(QString, caption);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, width);
        QFETCH(bool, whole);
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({caption, QStringLiteral("Status")});
        QTableView table;
        table.setLayoutDirection(direction);
        table.setModel(&model);
        auto* header = new ElidingHeader(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        header->setMinimumSectionSize(20);
        header->resizeSection(0, width);
        table.resize(600, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QString shown = header->shownCaption(0);
        if (whole) {
            QCOMPARE(shown, caption);
            return;
        }
        // The ellipsis ends the caption's start (Arabic keeps a joiner before it and the closing
        // isolate's marks after it).
        const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
        QVERIFY2(ellipsis > 0, qPrintable(shown));
        QVERIFY2(caption.startsWith(shown.left(ellipsis).remove(QChar(0x200D))), qPrintable(shown));
        QVERIFY2(header->fontMetrics().horizontalAdvance(shown) <= width, qPrintable(shown));
        QCOMPARE(header->shownCaption(1), QStringLiteral("Status"));
    }

    void fit_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("room to spare goes to the stretching column") << "80 200/100* 90" << 500 << QList<int>{80, 330, 90};
        QTest::newRow("without a stretching column, to the first") << "80 200 90" << 400 << QList<int>{110, 200, 90};
        QTest::newRow("exactly the natural widths") << "80 200/100* 90" << 370 << QList<int>{80, 200, 90};
        QTest::newRow("another flexible column gives way before the stretching one") << "80 300/100* 120/60 90" << 540
                                                                                     << QList<int>{80, 300, 70, 90};
        QTest::newRow("then the stretching one") << "80 300/100* 120/60 90" << 500 << QList<int>{80, 270, 60, 90};
        QTest::newRow("the widest of the others gives way first") << "80 300/100* 250/60 200/60 90" << 800
                                                                  << QList<int>{80, 300, 165, 165, 90};
        QTest::newRow("an uneven cut goes to the first at the cap") << "80 300/100* 250/60 200/60 90" << 801
                                                                    << QList<int>{80, 300, 166, 165, 90};
        QTest::newRow("a flexible column keeps its minimum") << "100 300/200* 300/50" << 400 << QList<int>{100, 250, 50};
        QTest::newRow("a fixed column is never cut") << "300 300/100*" << 450 << QList<int>{300, 150};
        QTest::newRow("a spare column goes when the minimums do not fit") << "100 300/150* 120^1 100" << 400
                                                                           << QList<int>{100, 200, 0, 100};
        QTest::newRow("a spare column goes before the stretching column is cut") << "100 300/150* 120^1" << 450
                                                                                  << QList<int>{100, 350, 0};
        QTest::newRow("the highest rank goes first") << "100 200/150* 120^1 100^2" << 430 << QList<int>{100, 210, 120, 0};
        QTest::newRow("as many go as must") << "100 200/150* 120^1 100^2 90^3" << 300 << QList<int>{100, 200, 0, 0, 0};
        QTest::newRow("no spare column left: the minimums") << "300 300/100*" << 250 << QList<int>{300, 100};
        QTest::newRow("a flexible column narrower than its minimum keeps its width") << "100 40/60 300/50*" << 300
                                                                                       << QList<int>{100, 40, 160};
        QTest::newRow("without a stretching column the widest gives way") << "100 200/50 120/50" << 300
                                                                           << QList<int>{100, 100, 100};
    }
    void fit()
    {
        QFETCH(QString, columns);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        const ColumnFit::Fit fit = ColumnFit::fit(parse(columns), available);
        QCOMPARE(fit.widths, widths);
        for (int i = 0; i < widths.size(); ++i)
            QCOMPARE(fit.hidden[i], widths[i] == 0);
    }

    // The fitted widths fill the table exactly whenever the minimums fit.
    void fillsTheWidth_data()
    {
        QTest::addColumn<int>("available");
        for (int w : {586, 601, 640, 700, 777, 850, 901, 1000, 1203})
            QTest::addRow("%d px", w) << w;
    }
    void fillsTheWidth()
    {
        QFETCH(int, available);
        const ColumnFit::Fit fit = ColumnFit::fit(parse("90 240/110* 113/80 97/80 130/90^2 77^4 81 88/70^3 60 85"), available);
        QCOMPARE(fit.total(), available);
    }

    void longestFitting_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("chosen");
        const QFontMetrics fm{QFont()};
        const int longWidth = fm.horizontalAdvance(QStringLiteral("Search by name, company or phone..."));
        const int shortWidth = fm.horizontalAdvance(QStringLiteral("Search..."));
        QTest::newRow("the long one fits") << longWidth << 0;
        QTest::newRow("one pixel short of the long one") << longWidth - 1 << 1;
        QTest::newRow("only the short one") << shortWidth << 1;
        QTest::newRow("none fits: the shortest") << shortWidth - 1 << 1;
    }
    void longestFitting()
    {
        QFETCH(int, room);
        QFETCH(int, chosen);
        const QStringList candidates{QStringLiteral("Search by name, company or phone..."), QStringLiteral("Search...")};
        QCOMPARE(ColumnFit::longestFitting(candidates, QFontMetrics(QFont()), room), candidates.at(chosen));
    }

    // The field shows the hint that fits its width, the whole one in its tool tip when shortened.
    void placeholderFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("wide") << 600 << true;
        QTest::newRow("narrow") << 120 << false;
    }
    void placeholderFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, whole);
        QLineEdit edit;
        const QStringList candidates{QStringLiteral("Search transfers by number, branch, or notes..."), QStringLiteral("Search...")};
        ColumnFit::fitPlaceholder(&edit, candidates);
        edit.resize(width, edit.sizeHint().height());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(edit.placeholderText(), candidates.at(whole ? 0 : 1));
        QCOMPARE(edit.toolTip(), whole ? QString() : candidates.at(0));
    }
    // A text cut short by its cell ends in an ellipsis on its own side, also in a right-to-left
    // view: "Gulf Star Electroni…", never "…Gulf Star Electroni"; an Arabic text ends on the left, also in
    // a left-to-right one.
    void cutTextEndsOnItsOwnSide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("ellipsisOnTheRight");
        const QString latin = QStringLiteral("Gulf Star Electronics FZE");
        const QString arabic = QStringLiteral("شركة النور للتجارة العامة");
        QTest::newRow("latin, left to right") << latin << int(Qt::LeftToRight) << true;
        QTest::newRow("latin, right to left") << latin << int(Qt::RightToLeft) << true;
        QTest::newRow("arabic, right to left") << arabic << int(Qt::RightToLeft) << false;
        QTest::newRow("arabic, left to right") << arabic << int(Qt::LeftToRight) << false;
        QTest::newRow("latin name, arabic after it") << (QStringLiteral("Al Noor ") + arabic) << int(Qt::RightToLeft) << true;
    }
    void cutTextEndsOnItsOwnSide()
    {
        QFETCH(QString, text);
        QFETCH(int, direction);
        QFETCH(bool, ellipsisOnTheRight);
        const auto dir = Qt::LayoutDirection(direction);
        const QFontMetrics metrics{QFont()};
        const QString shown = OwnDirection::elided(metrics, text, Qt::ElideRight, metrics.horizontalAdvance(text) / 2);
        const int ellipsis = shown.indexOf(QChar(0x2026));
        QVERIFY2(ellipsis > 0, qPrintable(shown));
        int first = 0;
        while (first < shown.size() && !shown.at(first).isLetter())
            ++first;
        QCOMPARE(drawnLeftOf(shown, first, ellipsis, dir), ellipsisOnTheRight);
        // Whole, a text is drawn as it is.
        QCOMPARE(OwnDirection::elided(metrics, text, Qt::ElideRight, metrics.horizontalAdvance(text) + 4), text);
    }
};

KESTROVA_TEST_MAIN(TestColumnFit)
#include "tst_column_fit.moc"
