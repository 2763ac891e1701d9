// A drop-down's list, opened, shows every entry whole when it has room for them all: the styled
// list's border and the entries' height leave none of the last entry cut. The closed field draws
// its arrow alone inside its rounded outline, at the reading end, with no button frame of its own.
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>

class TestComboPopup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<TempPrefs>();
        AppTheme::currentThemeData().applyToApplication();
    }

    void everyEntryShowsWhole_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("three") << 3;
        QTest::newRow("seven") << 7;
        QTest::newRow("ten, the most shown without scrolling") << 10;
    }
    void everyEntryShowsWhole()
    {
        QFETCH(int, entries);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* combo = new QComboBox(&host);
        for (int i = 0; i < entries; ++i)
            combo->addItem(QStringLiteral("Department %1").arg(i + 1));
        layout->addWidget(combo);
        layout->addStretch();
        host.resize(400, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        QTest::qWait(50);
        const QRect viewport = view->viewport()->rect();
        const QRect last = view->visualRect(view->model()->index(entries - 1, 0));
        QVERIFY2(viewport.contains(last),
                 qPrintable(QStringLiteral("last entry %1,%2 %3x%4 in a viewport of %5x%6; scroll range %7")
                                .arg(last.x()).arg(last.y()).arg(last.width()).arg(last.height())
                                .arg(viewport.width()).arg(viewport.height()).arg(view->verticalScrollBar()->maximum())));
        combo->hidePopup();
    }

    void arrowSitsInsideTheField_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("editable");
        for (const char* palette : {"default", "black"})
            for (bool rtl : {false, true})
                for (bool editable : {false, true})
                    QTest::addRow("%s %s%s", palette, rtl ? "right to left" : "left to right", editable ? " editable" : "")
                        << QString::fromLatin1(palette) << rtl << editable;
    }
    void arrowSitsInsideTheField()
    {
        QFETCH(QString, palette);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, editable);
        QVERIFY(AppTheme::getThemeData(palette).paletteId == palette);
        AppTheme::getThemeData(palette).applyToApplication();
        QWidget host;
        host.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&host);
        auto* combo = new QComboBox(&host);
        combo->setEditable(editable);
        combo->addItem(QStringLiteral("A"));
        combo->setFixedWidth(240);
        layout->addWidget(combo);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int w = image.width();
        const int h = image.height();
        const QColor field = image.pixelColor(w / 2, h / 2);
        auto marked = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - field.red()) + std::abs(c.green() - field.green()) + std::abs(c.blue() - field.blue()) > 60;
        };
        // No column inside the outline is drawn down most of the field's height: a button's frame.
        const int top = 3;
        const int bottom = h - 4;
        for (int x = 3; x < w - 3; ++x) {
            int count = 0;
            for (int y = top; y <= bottom; ++y)
                count += marked(x, y);
            QVERIFY2(count < (bottom - top + 1) * 6 / 10,
                     qPrintable(QStringLiteral("a line down column %1 of %2 (%3 of %4 rows)").arg(x).arg(w).arg(count).arg(bottom - top + 1)));
        }
        // The arrow is drawn, within the last 24 px at the reading end; the first 12 px hold nothing.
        auto inStrip = [&](int from, int to) { // in the middle rows, clear of the rounded corners
            int count = 0;
            for (int x = from; x < to; ++x)
                for (int y = h / 2 - 8; y <= h / 2 + 8; ++y)
                    count += marked(x, y);
            return count;
        };
        const int arrow = rightToLeft ? inStrip(2, 26) : inStrip(w - 26, w - 2);
        const int start = rightToLeft ? inStrip(w - 13, w - 3) : inStrip(3, 13);
        QVERIFY2(arrow >= 12, qPrintable(QStringLiteral("%1 arrow pixels").arg(arrow)));
        QCOMPARE(start, 0);
        AppTheme::currentThemeData().applyToApplication();
    }
};

KESTROVA_TEST_MAIN(TestComboPopup)
#include "tst_combo_popup.moc"
