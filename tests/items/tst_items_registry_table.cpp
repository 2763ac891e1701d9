// The registry's table at a shop's size, without a server: over 5,000 items only the rows in
// sight are turned into text (opening, searching, scrolling), the columns fit texts the view never
// painted, and the painted buttons stand where a click finds them, mirrored right to left.
#include "screens/items/items_registry_table.h"
#include "test_main.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kItems = 5000;

SharedItems bulkItems()
{
    auto items = std::make_shared<JsonList>();
    items->reserve(kItems);
    for (int n = 0; n < kItems; ++n) {
        Json j = Json::object();
        j["item_code"] = "SKU-B" + std::to_string(10000 + n);
        j["item_name"] = "Bulk Product " + std::to_string(n);
        j["barcode"] = std::to_string(6291900000000LL + n);
        j["department"] = n % 2 ? "Grocery" : "Household";
        j["selling_price"] = 1.5 + n % 40;
        j["stock_qty"] = n % 9;
        if (n % 3 == 0)
            j["alternate_units"] = Json::array({Json{{"unit_name", "Carton"}, {"barcode", "62918" + std::to_string(n)}}});
        items->push_back(std::move(j));
    }
    // The longest name is last, never in sight unless scrolled to.
    (*items)[kItems - 1]["item_name"] = "Bulk Product with a very long name that no first page shows 5 kg";
    return ItemRecords::shared(*items);
}
} // namespace

class TestItemsRegistryTable : public QObject {
    Q_OBJECT

    SharedItems items_ = bulkItems();
    std::unique_ptr<ItemsRegistryView> view;

    ItemsRegistryView* open(Qt::LayoutDirection direction = Qt::LeftToRight, int width = 1280)
    {
        view = std::make_unique<ItemsRegistryView>();
        view->setLayoutDirection(direction);
        view->resize(width, 720);
        ItemsRegistryModel::RowFilter filter;
        filter.setItems(items_);
        view->itemsModel()->setFilter(std::move(filter));
        view->itemsModel()->setCurrency(QStringLiteral("AED"));
        view->itemsModel()->applyFilter(ItemsRegistryModel::kAllDepartments, ItemsRegistryModel::kAllCategories, QString());
        view->fitColumns(ItemsRegistryModel::widestCells(*items_));
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view.get();
    }
    int rowsInSight() const { return view->viewport()->height() / view->verticalHeader()->defaultSectionSize() + 2; }

private slots:
    void cleanup() { view.reset(); }

    void onlyTheRowsInSightAreProduced()
    {
        ItemsRegistryView* v = open();
        QVERIFY(v);
        v->viewport()->repaint();
        QCOMPARE(v->model()->rowCount(), kItems);
        // A paint asks for every column of a row in turn: one production per row in sight and paint.
        const int afterOpen = v->itemsModel()->producedRows();
        QVERIFY2(afterOpen > 0 && afterOpen <= 4 * rowsInSight(), qPrintable(QString::number(afterOpen)));
        // A keystroke that keeps every row.
        v->itemsModel()->applyFilter(ItemsRegistryModel::kAllDepartments, ItemsRegistryModel::kAllCategories,
                                     QStringLiteral("bulk"));
        v->viewport()->repaint();
        QCOMPARE(v->model()->rowCount(), kItems);
        const int afterSearch = v->itemsModel()->producedRows() - afterOpen;
        QVERIFY2(afterSearch <= 2 * rowsInSight(), qPrintable(QString::number(afterSearch)));
        // The last row is where n rows of one height put it.
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
        v->viewport()->repaint();
        const QModelIndex last = v->indexAt(QPoint(10, v->viewport()->height() - 4));
        QCOMPARE(last.row(), kItems - 1);
        QCOMPARE(last.data().toString(), QStringLiteral("SKU-B14999"));
        QVERIFY(v->itemsModel()->producedRows() - afterOpen - afterSearch <= 3 * rowsInSight());
    }

    void columnsFitTextsNeverPainted()
    {
        // Wide enough for every column whole: a narrower table elides the name (see below).
        ItemsRegistryView* v = open(Qt::LeftToRight, 2200);
        QVERIFY(v);
        const QString longest = (*items_)[kItems - 1].itemName.text();
        QFont bold;
        bold.setWeight(QFont::DemiBold);
        QVERIFY(QFontMetrics(bold).horizontalAdvance(longest) < v->columnWidth(ItemsRegistryModel::NameColumn));
        QVERIFY(QFontMetrics(v->font()).horizontalAdvance(QStringLiteral("Carton: 629184998"))
                < v->columnWidth(ItemsRegistryModel::BarcodesColumn));
        // Two lines of text fit a row.
        QVERIFY(v->verticalHeader()->defaultSectionSize() >= 2 * v->fontMetrics().lineSpacing() + 4);
    }

    void buttonsStandWhereClicksFindThem_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void buttonsStandWhereClicksFindThem()
    {
        QFETCH(Qt::LayoutDirection, direction);
        ItemsRegistryView* v = open(direction);
        QVERIFY(v);
        const QRect ledger = v->actionRect(2, ItemActionsDelegate::LedgerAction);
        const QRect edit = v->actionRect(2, ItemActionsDelegate::EditAction);
        QVERIFY(ledger.isValid() && edit.isValid() && !ledger.intersects(edit));
        // The ledger button leads: left of the edit button, or right of it right to left.
        QCOMPARE(ledger.center().x() < edit.center().x(), direction == Qt::LeftToRight);
        const QRect cell = v->visualRect(v->model()->index(2, ItemsTableModel::kActionsColumn));
        QVERIFY(cell.contains(ledger) && cell.contains(edit));
        QSignalSpy ledgers(v, &ItemsRegistryView::ledgerRequested);
        QSignalSpy edits(v, &ItemsRegistryView::editRequested);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, edit.center());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ledger.center());
        // Between the two buttons a click is no button's.
        const int gap = (qMin(ledger.right(), edit.right()) + qMax(ledger.left(), edit.left())) / 2;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(gap, edit.center().y()));
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.at(0).at(0).toInt(), 2);
        QCOMPARE(ledgers.count(), 1);
        QCOMPARE(ledgers.at(0).at(0).toInt(), 2);
        // Hovering a button marks it (and only it) for the hover look.
        auto moveTo = [v](const QPoint& at) {
            QMouseEvent move(QEvent::MouseMove, at, v->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &move);
        };
        moveTo(edit.center());
        QCOMPARE(v->hoveredAction(), ItemActionsDelegate::EditAction);
        QCOMPARE(v->hoveredRow(), 2);
        QCOMPARE(v->viewport()->cursor().shape(), Qt::PointingHandCursor);
        moveTo(v->visualRect(v->model()->index(2, 1)).center());
        QCOMPARE(v->hoveredAction(), ItemActionsDelegate::NoAction);
        QCOMPARE(v->hoveredRow(), -1);
    }
};

KESTROVA_TEST_MAIN(TestItemsRegistryTable)
#include "tst_items_registry_table.moc"
