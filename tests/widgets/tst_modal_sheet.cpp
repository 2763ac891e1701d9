// The bottom sheet shared by the point of sale and the item registry: it covers the window, slides
// its panel up to the bottom edge, closes on an outside click or Escape unless closing is blocked,
// keeps clicks from the screen underneath, and follows the window's size.
#include "test_main.h"
#include "widgets/modal_sheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {
QWidget* makeContent(QLineEdit** field = nullptr)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("sheetField"));
    layout->addWidget(edit);
    content->setMinimumHeight(200);
    if (field)
        *field = edit;
    return content;
}
} // namespace

class TestModalSheet : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    QPushButton* underneath = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        underneath = new QPushButton(QStringLiteral("under"), window.get());
        underneath->setGeometry(10, 10, 100, 30);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void slidesUpToTheBottomEdge()
    {
        QLineEdit* field = nullptr;
        auto* sheet = ModalSheet::open(underneath, makeContent(&field), 0.5);
        QCOMPARE(sheet->parentWidget(), window.get());
        QCOMPARE(sheet->geometry(), window->rect());
        // It starts below the window and comes to rest at the bottom, at most half as high.
        const QRect target = sheet->panelTarget();
        QCOMPARE(target.bottom(), window->height() - 1);
        QVERIFY(target.height() <= 300);
        QVERIFY(target.height() >= 200);
        QTRY_COMPARE(sheet->panel()->geometry(), target);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));

        // A resize of the window moves the panel with it.
        window->resize(600, 500);
        QTRY_COMPARE(sheet->geometry(), window->rect());
        QCOMPARE(sheet->panel()->geometry(), sheet->panelTarget());
        QCOMPARE(sheet->panel()->geometry().bottom(), 499);
    }

    void closesFromOutside_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("outside click") << true << true;
        QTest::newRow("escape") << false << true;
        QTest::newRow("outside click while blocked") << true << false;
        QTest::newRow("escape while blocked") << false << false;
    }
    void closesFromOutside()
    {
        QFETCH(bool, byClick);
        QFETCH(bool, dismissible);
        QSignalSpy clicked(underneath, &QPushButton::clicked);
        QLineEdit* field = nullptr;
        QPointer<ModalSheet> sheet = ModalSheet::open(window.get(), makeContent(&field));
        sheet->setDismissible(dismissible);
        QSignalSpy finished(sheet.data(), &ModalSheet::finished);
        QSignalSpy refused(sheet.data(), &ModalSheet::dismissRefused);
        QTRY_COMPARE(sheet->panel()->geometry(), sheet->panelTarget());

        if (byClick)
            QTest::mouseClick(sheet.data(), Qt::LeftButton, {}, underneath->geometry().center());
        else
            QTest::keyClick(field, Qt::Key_Escape);
        // The click lands on the scrim, never on the button underneath.
        QCOMPARE(clicked.count(), 0);

        if (dismissible) {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
            QTRY_VERIFY(sheet.isNull());
        } else {
            QCOMPARE(refused.count(), 1);
            QCOMPARE(finished.count(), 0);
            QVERIFY(!sheet->isClosing());
            // The caller can still close it.
            sheet->done(3);
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.first().first().toInt(), 3);
            QTRY_VERIFY(sheet.isNull());
        }
    }

    void clickInsideThePanelKeepsItOpen()
    {
        QPointer<ModalSheet> sheet = ModalSheet::open(window.get(), makeContent());
        QSignalSpy finished(sheet.data(), &ModalSheet::finished);
        QTRY_COMPARE(sheet->panel()->geometry(), sheet->panelTarget());
        QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(finished.count(), 0);
        QVERIFY(!sheet.isNull());
        // A second done() after the first changes nothing.
        sheet->done(1);
        sheet->done(2);
        QCOMPARE(finished.count(), 1);
        QTRY_VERIFY(sheet.isNull());
    }

    void contentDiesWithTheSheet()
    {
        QPointer<QWidget> content = makeContent();
        auto* sheet = ModalSheet::open(window.get(), content);
        QCOMPARE(sheet->content(), content.data());
        sheet->done();
        QTRY_VERIFY(content.isNull());
    }
};

KESTROVA_TEST_MAIN(TestModalSheet)
#include "tst_modal_sheet.moc"
