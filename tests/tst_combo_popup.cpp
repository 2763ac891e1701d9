// A drop-down's list, opened, shows every entry whole when it has room for them all: the styled
// list's border and the entries' height leave none of the last entry cut.
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QVBoxLayout>

class TestComboPopup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;

private slots:
    void initTestCase()
    {
        // The preferences stay in place for the whole test case, so the theme below reads from
        // them rather than from the real settings.
        m_prefs = std::make_unique<TempPrefs>();
        // Applying the theme styles the drop-down's list, whose border is what could cut off the
        // last entry.
        AppTheme::currentThemeData().applyToApplication();
    }

    void everyEntryShowsWhole_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("three") << 3;
        QTest::newRow("seven") << 7;
        // QComboBox shows ten entries by default before its list starts to scroll.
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
        // The stretch keeps the drop-down at the top, leaving room below for the opened list.
        layout->addStretch();
        host.resize(400, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        // This short wait lets the opened list settle its size before anything is measured.
        QTest::qWait(50);
        const QRect viewport = view->viewport()->rect();
        // This is the last row, for example row 6 when there are seven entries.
        const QRect last = view->visualRect(view->model()->index(entries - 1, 0));
        // The check fails if even a strip of the entry lies outside the viewport; a nonzero scroll
        // range in the message shows the list scrolls.
        QVERIFY2(viewport.contains(last),
                 qPrintable(QStringLiteral("last entry %1,%2 %3x%4 in a viewport of %5x%6; scroll range %7")
                                .arg(last.x()).arg(last.y()).arg(last.width()).arg(last.height())
                                .arg(viewport.width()).arg(viewport.height()).arg(view->verticalScrollBar()->maximum())));
        combo->hidePopup();
    }
};

KESTROVA_TEST_MAIN(TestComboPopup)
#include "tst_combo_popup.moc"
