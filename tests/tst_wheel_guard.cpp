/*
 * Tests that, once the wheel guard is installed, a wheel turned over an unfocused drop-down or
 * spin box leaves its value alone and scrolls the surrounding form, while a focused field still
 * takes the wheel. Each test builds a fresh scrollable form holding a line edit, a drop-down and a
 * spin box, then sends a synthetic one-notch wheel event straight to a field. It then checks the
 * field's value, the scroll bar's position and where the focus lies. The guard is installed once,
 * before any form is built.
 */
#include "test_main.h"

#include "widgets/wheel_guard.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

// The wheel over a closed drop-down or spin box scrolls the form around it and changes the value
// only once the field has the focus.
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
        // Makes the page far taller than the 300-pixel viewport, so a wheel passed on to the
        // scroll area can move the vertical bar above 0.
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
        // An angle delta of -120 is one standard notch downward; the pixel delta is left empty.
        QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void initTestCase() { WheelGuard::install(); }

    void wheelWithoutFocusScrollsTheForm_data()
    {
        QTest::addColumn<bool>("spin");
        QTest::newRow("drop-down") << false;
        QTest::newRow("spin box") << true;
    }
    void wheelWithoutFocusScrollsTheForm()
    {
        QFETCH(bool, spin);
        Form f = makeForm();
        QVERIFY(QTest::qWaitForWindowExposed(f.scroll.get()));
        // Puts the focus elsewhere, so the wheel arrives at a field that does not hold it.
        f.other->setFocus();
        QWidget* field = spin ? static_cast<QWidget*>(f.amount) : f.country;
        wheel(field);
        QCOMPARE(f.country->currentIndex(), 0);
        QCOMPARE(f.amount->value(), 5.0);
        QVERIFY(f.scroll->verticalScrollBar()->value() > 0);
        // The wheel never hands the field the focus.
        QVERIFY(!field->hasFocus());
    }

    void wheelWithFocusChangesTheValue()
    {
        Form f = makeForm();
        QVERIFY(QTest::qWaitForWindowExposed(f.scroll.get()));
        // The window is activated first because a widget only reports focus inside the active
        // window; QTRY_VERIFY waits until it does.
        f.scroll->activateWindow();
        f.country->setFocus();
        QTRY_VERIFY(f.country->hasFocus());
        wheel(f.country);
        // One notch down on the focused drop-down moves it from index 0 ("UAE") to 1 ("India").
        QCOMPARE(f.country->currentIndex(), 1);
        f.amount->setFocus();
        QTRY_VERIFY(f.amount->hasFocus());
        wheel(f.amount);
        QVERIFY(f.amount->value() != 5.0);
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
