// The touch catalogue's tile painter: the stock count sits at the tile's top right, the code
// badge at its top left, in the direction of the tile's view, whatever the application's
// direction (an Arabic session keeps the English counter left to right).
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_tile_delegate.h"
#include "screens/pos/catalog_view.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "widgets/transient_messages.h"

#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// One tile of `item` painted by the catalogue's delegate on a white image of `size`.
QImage paintedTile(const Json& item, const QSize& size, Qt::LayoutDirection direction)
{
    CatalogModel model;
    model.setItems(ItemRecords::shared({item}));
    CatalogTileDelegate delegate(&model);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.direction = direction;
    QPainter p(&image);
    delegate.paint(&p, option, model.index(0));
    return image;
}

bool nearColor(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// The share of the stock colour's pixels that lie in the tile's right half.
double stockShareOnTheRight(Qt::LayoutDirection appDirection, Qt::LayoutDirection viewDirection)
{
    QGuiApplication::setLayoutDirection(appDirection);
    const QImage image = paintedTile(Json{{"id", 1}, {"name", "Tea"}, {"code", "T-1"}, {"stock_qty", 250}, {"sales_rate", 3}},
                                     QSize(180, 164), viewDirection);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const QColor stock = MessageColors::success();
    int left = 0, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (nearColor(image.pixelColor(x, y), stock))
                (x < image.width() / 2 ? left : right) += 1;
        }
    return left + right == 0 ? -1.0 : double(right) / (left + right);
}

// The bounding boxes, in the tile's top rows, of the pixels near the badge's text colour and
// near the stock's, painted on a tile `width` wide.
struct TopBoxes {
    QRect badge;
    QRect stock;
};
TopBoxes topBoxes(int width, qint64 stock, Qt::LayoutDirection direction)
{
    const int height = std::max(int(width / 1.1), CatalogTileDelegate::minimumTileHeight());
    const QImage image = paintedTile(
        Json{{"id", 1}, {"name", "Mineral Water 500ml"}, {"code", "SKU-0002"}, {"stock_qty", stock}, {"sales_rate", 1.25}},
        QSize(width, height), direction);
    const QColor stockColor = stock > 10 ? MessageColors::success() : MessageColors::danger();
    TopBoxes boxes;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (nearColor(c, AppTheme::accent()))
                boxes.badge |= QRect(x, y, 1, 1);
            else if (nearColor(c, stockColor))
                boxes.stock |= QRect(x, y, 1, 1);
        }
    return boxes;
}

} // namespace

class TstCatalogTile : public QObject {
    Q_OBJECT
private slots:
    void stockFollowsTheViewsDirection_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("app");
        QTest::addColumn<Qt::LayoutDirection>("view");
        QTest::addColumn<bool>("onTheRight");
        QTest::newRow("english session") << Qt::LeftToRight << Qt::LeftToRight << true;
        QTest::newRow("arabic session, counter kept left to right") << Qt::RightToLeft << Qt::LeftToRight << true;
        QTest::newRow("right-to-left view") << Qt::LeftToRight << Qt::RightToLeft << false;
    }
    void stockFollowsTheViewsDirection()
    {
        QFETCH(Qt::LayoutDirection, app);
        QFETCH(Qt::LayoutDirection, view);
        QFETCH(bool, onTheRight);
        const double share = stockShareOnTheRight(app, view);
        QVERIFY2(share >= 0, "no stock text painted");
        QVERIFY2(onTheRight ? share > 0.9 : share < 0.1, qPrintable(QString::number(share)));
    }

    // A narrow tile (four to a row at 1280 pixels with the sidebar open) has no room for the
    // code and a four-digit stock side by side: the stock goes under the code, never over it.
    void stockNeverOverTheCode_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("narrow, four digits") << 132 << qint64(2352) << Qt::LeftToRight;
        QTest::newRow("narrow, four digits, right to left") << 132 << qint64(2352) << Qt::RightToLeft;
        QTest::newRow("narrow, one digit") << 132 << qint64(0) << Qt::LeftToRight;
        QTest::newRow("wide, six digits") << 180 << qint64(123456) << Qt::LeftToRight;
        QTest::newRow("wide, six digits, right to left") << 180 << qint64(123456) << Qt::RightToLeft;
    }
    void stockNeverOverTheCode()
    {
        QFETCH(int, width);
        QFETCH(qint64, stock);
        QFETCH(Qt::LayoutDirection, direction);
        const TopBoxes boxes = topBoxes(width, stock, direction);
        QVERIFY2(!boxes.badge.isEmpty() && !boxes.stock.isEmpty(), "code or stock not painted");
        QVERIFY2(!boxes.badge.intersects(boxes.stock),
                 qPrintable(QStringLiteral("code at %1,%2 %3x%4, stock at %5,%6 %7x%8")
                                .arg(boxes.badge.x()).arg(boxes.badge.y()).arg(boxes.badge.width()).arg(boxes.badge.height())
                                .arg(boxes.stock.x()).arg(boxes.stock.y()).arg(boxes.stock.width()).arg(boxes.stock.height())));
        QVERIFY(boxes.stock.right() < width - 8 && boxes.stock.left() > 8);
    }

    // A service has no stock to count: its tile paints no red "Stock: 0", a product's does.
    void serviceShowsNoStock_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("stockShown");
        QTest::newRow("product") << "Product" << true;
        QTest::newRow("service") << "Service" << false;
    }
    void serviceShowsNoStock()
    {
        QFETCH(QString, type);
        QFETCH(bool, stockShown);
        const QImage image = paintedTile(Json{{"id", 6}, {"name", "On-site Installation Service"}, {"code", "SKU-0006"},
                                              {"item_type", type.toStdString()}, {"unit", "Hr"}, {"stock_qty", 0}, {"sales_rate", 150}},
                                         QSize(180, 164), Qt::LeftToRight);
        int red = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < image.width(); ++x)
                red += nearColor(image.pixelColor(x, y), MessageColors::danger()) ? 1 : 0;
        QCOMPARE(red > 0, stockShown);
    }

    // The chips are "All" and the categories the workspace's items have, each once, in the order
    // the items first name them: a grocery's till offers no "Pharmacy & Health".
    void chipsAreTheWorkspacesCategories_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("a grocery") << QStringList{"Beverages", "Staples", "Beverages", ""} << QStringList{"All", "Beverages", "Staples"};
        QTest::newRow("letter case is one category") << QStringList{"Snacks", "snacks"} << QStringList{"All", "Snacks"};
        QTest::newRow("no categories") << QStringList{"", ""} << QStringList{"All"};
    }
    void chipsAreTheWorkspacesCategories()
    {
        QFETCH(QStringList, categories);
        QFETCH(QStringList, chips);
        std::vector<Json> items;
        for (int i = 0; i < categories.size(); ++i)
            items.push_back(Json{{"id", i + 1}, {"name", "Item"}, {"category", categories[i].toStdString()}});
        CatalogView view;
        view.setItems(ItemRecords::shared(items));
        QCOMPARE(view.chipCategories(), chips);
        // A chip filters by its category.
        if (chips.size() > 1) {
            view.selectCategory(chips[1]);
            QVERIFY(view.model()->rowCount() >= 1);
        }
    }

    // The fewest tiles of at most 180 pixels (each with its 10-pixel gap) that fill a row: a row
    // that holds four such cells is given four, not five smaller ones.
    void tileColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrower than a cell") << 100 << 1;
        QTest::newRow("one whole cell") << 190 << 1;
        QTest::newRow("a pixel more than one") << 191 << 2;
        QTest::newRow("four whole cells") << 760 << 4;
        QTest::newRow("four cells and a pixel") << 761 << 4;
        QTest::newRow("four cells and three pixels") << 763 << 4;
        QTest::newRow("four cells of 191") << 764 << 5;
        QTest::newRow("nothing") << 1 << 1;
    }
    void tileColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(CatalogView::tileColumns(width), columns);
        QVERIFY(width / columns <= 190); // every tile at most 180 wide
        if (columns > 1)
            QVERIFY(width / (columns - 1) > 190); // and one fewer would not do
    }

    // The grid's rows are full: at the counter's width four tiles stand side by side with no
    // empty room left at the row's end (the list keeps room for its scroll bar).
    void rowsFillTheCatalogue()
    {
        std::vector<Json> items;
        for (int i = 0; i < 8; ++i)
            items.push_back(Json{{"id", i + 1}, {"name", "Item"}, {"code", "C"}, {"stock_qty", 20}});
        CatalogView view;
        view.setItems(ItemRecords::shared(items));
        view.resize(594, 560);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QListView* grid = view.grid();
        QTRY_VERIFY(grid->gridSize().width() > 0);
        const int perRow = grid->viewport()->width() / grid->gridSize().width();
        int firstRow = 0;
        for (int i = 0; i < view.model()->rowCount(); ++i)
            if (grid->visualRect(view.model()->index(i)).top() == grid->visualRect(view.model()->index(0)).top())
                ++firstRow;
        QCOMPARE(firstRow, perRow);
        const int used = firstRow * grid->gridSize().width();
        QVERIFY2(grid->viewport()->width() - used < grid->gridSize().width() / 2,
                 qPrintable(QStringLiteral("%1 of %2 px used").arg(used).arg(grid->viewport()->width())));
    }
};

KESTROVA_TEST_MAIN(TstCatalogTile)
#include "tst_catalog_tile.moc"
