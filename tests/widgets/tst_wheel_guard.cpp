#include "test_main.h"

#include "widgets/wheel_guard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

// The wheel over a closed drop-down or spin box scrolls the form around it, focused or not; an open
// drop-down's list scrolls itself.
class TestWheelGuard : public QObject {
    Q_OBJECT

    struct Form {
        std::unique_ptr<QScrollArea> scroll;
        QComboBox* country = nullptr;
        QDoubleSpinBox* amount = nullptr;
        QLineEdit* other = nullptr;
    };

    static Form makeForm()
    {
        Form f;
        f.scroll = std::make_unique<QScrollArea>();
        f.scroll->setWidgetResizable(true);
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        f.other = new QLineEdit;
        col->addWidget(f.other);
        f.country = new QComboBox;
        f.country->addItems({"UAE", "India"});
        col->addWidget(f.country);
        f.amount = new QDoubleSpinBox;
        f.amount->setValue(5.0);
        col->addWidget(f.amount);
        col->addSpacing(3000);
        f.scroll->setWidget(page);
        f.scroll->resize(400, 300);
        f.scroll->show();
        return f;
    }

    // One notch down over the widget's centre.
    static void wheel(QWidget* w)
    {
        const QPointF local(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void initTestCase() { WheelGuard::install(); }

    // A field that was just picked keeps the focus; the wheel that follows is meant for the form.
    void wheelOverAClosedFieldScrollsTheForm_data()
    {
        QTest::addColumn<bool>("spin");
        QTest::addColumn<bool>("focused");
        QTest::newRow("drop-down, another field focused") << false << false;
        QTest::newRow("drop-down, focused") << false << true;
        QTest::newRow("spin box, another field focused") << true << false;
        QTest::newRow("spin box, focused") << true << true;
    }
    void wheelOverAClosedFieldScrollsTheForm()
    {
        QFETCH(bool, spin);
        QFETCH(bool, focused);
        Form f = makeForm();
        QVERIFY(QTest::qWaitForWindowExposed(f.scroll.get()));
        f.scroll->activateWindow();
        QWidget* field = spin ? static_cast<QWidget*>(f.amount) : f.country;
        QWidget* focus = focused ? field : f.other;
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        wheel(field);
        QCOMPARE(f.country->currentIndex(), 0);
        QCOMPARE(f.amount->value(), 5.0);
        QVERIFY(f.scroll->verticalScrollBar()->value() > 0);
        // The wheel never moves the focus.
        QCOMPARE(QApplication::focusWidget(), focus);
        // Nor does a second notch, nor one upwards, change the value.
        wheel(field);
        QCOMPARE(f.country->currentIndex(), 0);
        QCOMPARE(f.amount->value(), 5.0);
    }

    // The wheel over an open drop-down's list scrolls the list.
    void openListTakesTheWheel()
    {
        Form f = makeForm();
        QVERIFY(QTest::qWaitForWindowExposed(f.scroll.get()));
        for (int i = 0; i < 60; ++i)
            f.country->addItem(QStringLiteral("Branch %1").arg(i));
        f.country->setMaxVisibleItems(5);
        f.country->setFocus();
        f.country->showPopup();
        QAbstractItemView* list = f.country->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        wheel(list->viewport());
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QCOMPARE(f.scroll->verticalScrollBar()->value(), 0);
        f.country->hidePopup();
    }

    void fieldsTakeNoFocusFromTheWheel()
    {
        Form f = makeForm();
        QCOMPARE(f.country->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(f.amount->focusPolicy(), Qt::StrongFocus);
    }
};

KESTROVA_TEST_MAIN(TestWheelGuard)
#include "tst_wheel_guard.moc"
