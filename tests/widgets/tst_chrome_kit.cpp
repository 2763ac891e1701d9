// The chrome's elided label: the side it is cut on and aligned to follows the reading direction
// (not the script of the text), and a cut text shows itself whole in the tooltip.
#include "test_main.h"
#include "widgets/chrome_kit.h"

#include <QFontDatabase>
#include <QRect>
#include <algorithm>
#include <vector>
#include <QImage>

namespace {

struct Ink {
    int left = -1;   // first and last columns with ink
    int right = -1;
    QImage image;
    bool dark(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }
    // The ink's height (rows from its top to its bottom) in columns [from, to].
    int heightIn(int from, int to) const
    {
        int top = image.height(), bottom = -1;
        for (int x = qMax(0, from); x <= qMin(image.width() - 1, to); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (dark(x, y)) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        return bottom < 0 ? 0 : bottom - top + 1;
    }
};

Ink inkOf(QWidget& w)
{
    Ink ink;
    ink.image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < ink.image.width(); ++x)
        for (int y = 0; y < ink.image.height(); ++y)
            if (ink.dark(x, y)) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

void prepare(ElidedLabel& label, Qt::LayoutDirection dir, int width)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    label.setFont(f);
    label.setColor(Qt::black);
    label.setAutoFillBackground(true);
    QPalette p = label.palette();
    p.setColor(QPalette::Window, Qt::white);
    label.setPalette(p);
    label.setLayoutDirection(dir);
    label.resize(width, 30);
}

const QString kLatin = QStringLiteral("Kestrova Workspace Holdings International");
const QString kArabic = QStringLiteral("شركة الخليج العربي للتجارة العامة والمقاولات");

} // namespace

class TestChromeKit : public QObject {
    Q_OBJECT
private slots:
    // Accent text on its own tint: kept where it reads, else deepened (or lightened on a dark
    // surface) just enough, and never changed in hue towards another colour.
    void legibleOnItsBackground_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("dark text on white") << QColor(0x202124) << QColor(Qt::white) << true;
        QTest::newRow("blue on its light tint") << QColor(0x1a73e8) << QColor(0xe8f1fd) << false;
        QTest::newRow("indigo on navy") << QColor(0x3f51b5) << QColor(0x17203b) << false;
        QTest::newRow("sky blue on navy") << QColor(0x38bdf8) << QColor(0x131b2e) << true;
        QTest::newRow("grey on near white") << QColor(0x80868b) << QColor(0xf8f9fa) << false;
    }
    void legibleOnItsBackground()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor shown = StyleKit::legibleOn(text, background);
        QVERIFY2(StyleKit::contrast(shown, background) >= 4.5, qPrintable(shown.name()));
        QCOMPARE(shown == text, kept);
        if (!kept) {
            // It moves away from the background: lighter on a dark one, darker on a light one.
            const bool dark = StyleKit::contrast(background, Qt::black) < StyleKit::contrast(background, Qt::white);
            QVERIFY(dark ? shown.lightnessF() > text.lightnessF() : shown.lightnessF() < text.lightnessF());
        }
    }

    // The ellipsis ends the text on its own side, in either layout: a Latin text's on the right
    // ("Arabica Coff…", never "…Arabica Coff"), an Arabic one's on the left.
    void elisionFollowsTheReadingSide_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin, left to right") << false << kLatin;
        QTest::newRow("latin, right to left") << true << kLatin;
        QTest::newRow("arabic, left to right") << false << kArabic;
        QTest::newRow("arabic, right to left") << true << kArabic;
    }
    void elisionFollowsTheReadingSide()
    {
        QFETCH(bool, rtl);
        QFETCH(QString, text);
        ElidedLabel label(text);
        prepare(label, rtl ? Qt::RightToLeft : Qt::LeftToRight, 160);
        QVERIFY(label.isElided());
        // Cut at the text's end, and set apart in the text's own direction.
        QCOMPARE(label.shownText().right(2), QString(QChar(0x2026)) + QChar(0x2069));
        QCOMPARE(label.shownText().front(), QChar(0x2068));
        const bool ownRtl = text.isRightToLeft();
        const Ink ink = inkOf(label);
        QVERIFY(ink.left >= 0);
        const int dots = label.fontMetrics().horizontalAdvance(QChar(0x2026));
        // The ellipsis is three dots on the baseline: the columns it covers hold low ink only, those
        // at the other end the letters' full height.
        const int endSide = ownRtl ? ink.heightIn(ink.left, ink.left + dots - 3) : ink.heightIn(ink.right - dots + 3, ink.right);
        const int startSide = ownRtl ? ink.heightIn(ink.right - dots + 3, ink.right) : ink.heightIn(ink.left, ink.left + dots - 3);
        QVERIFY2(endSide * 2 < startSide,
                 qPrintable(QStringLiteral("ink %1 px high at the end side, %2 px at the start side").arg(endSide).arg(startSide)));
    }

    // A text that fits is aligned to the reading side (leading) and not cut.
    void shortTextAlignsToTheReadingSide_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin, left to right") << false << QStringLiteral("Head Office");
        QTest::newRow("latin, right to left") << true << QStringLiteral("Head Office");
        QTest::newRow("arabic, right to left") << true << QStringLiteral("المكتب الرئيسي");
        QTest::newRow("arabic, left to right") << false << QStringLiteral("المكتب الرئيسي");
    }
    void shortTextAlignsToTheReadingSide()
    {
        QFETCH(bool, rtl);
        QFETCH(QString, text);
        ElidedLabel label(text);
        prepare(label, rtl ? Qt::RightToLeft : Qt::LeftToRight, 300);
        QVERIFY(!label.isElided());
        const Ink ink = inkOf(label);
        QVERIFY(ink.left >= 0);
        if (rtl) {
            QVERIFY2(label.width() - 1 - ink.right <= 4, qPrintable(QString::number(ink.right)));
            QVERIFY(ink.left > 60);
        } else {
            QVERIFY2(ink.left <= 4, qPrintable(QString::number(ink.left)));
            QVERIFY(ink.right < label.width() - 60);
        }
    }

    // The tooltip holds the whole text exactly while it is cut; a tooltip set from outside stays.
    void tooltipWhileCut()
    {
        ElidedLabel label(kLatin);
        prepare(label, Qt::LeftToRight, 120);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QVERIFY(label.isElided());
        QCOMPARE(label.toolTip(), kLatin);
        label.resize(label.sizeHint().width() + 10, 30);
        QVERIFY(!label.isElided());
        QCOMPARE(label.toolTip(), QString());
        label.setText(kLatin + kLatin);
        QCOMPARE(label.toolTip(), kLatin + kLatin);
        label.setText(QStringLiteral("Short"));
        QCOMPARE(label.toolTip(), QString());

        label.setToolTip(QStringLiteral("Workspace"));
        label.resize(20, 30);
        QVERIFY(label.isElided());
        QCOMPARE(label.toolTip(), QStringLiteral("Workspace"));
    }
    // The cells of a row fill the grid's width exactly: none reaches past either edge (its
    // border would be cut), neighbours keep the spacing between them, whatever fraction of a
    // pixel each cell's share comes to, in either reading direction.
    void gridCellsStayInsideTheGrid_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("spacing");
        QTest::newRow("half pixels, four columns") << 982 << 4 << 16;
        QTest::newRow("a quarter over") << 981 << 4 << 16;
        QTest::newRow("three quarters over") << 983 << 4 << 16;
        QTest::newRow("thirds") << 1000 << 3 << 16;
        QTest::newRow("two columns, odd width") << 611 << 2 << 16;
        QTest::newRow("one column") << 333 << 1 << 16;
        QTest::newRow("sevenths, no spacing") << 1001 << 7 << 0;
    }
    void gridCellsStayInsideTheGrid()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, spacing);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            AspectGrid grid;
            grid.setLayoutDirection(direction);
            grid.setShape(columns, 1.5, spacing);
            for (int i = 0; i < 2 * columns; ++i)
                grid.addCell(new QWidget);
            grid.resize(width, grid.heightForWidth(width));
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            std::vector<QRect> row;
            for (int i = 0; i < columns; ++i)
                row.push_back(grid.cells()[i]->geometry());
            std::sort(row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
            QCOMPARE(row.front().left(), 0);
            QCOMPARE(row.back().right(), width - 1);
            for (std::size_t i = 1; i < row.size(); ++i)
                QCOMPARE(row[i].left() - row[i - 1].right() - 1, spacing);
            for (const QRect& cell : row)
                QVERIFY(qAbs(cell.width() - row.front().width()) <= 1);
        }
    }
};

KESTROVA_TEST_MAIN(TestChromeKit)
#include "tst_chrome_kit.moc"
