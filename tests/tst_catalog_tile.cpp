// The touch catalogue's tile painter: the stock count sits at the tile's top right, the code
// badge at its top left, in the direction of the tile's view, whatever the application's
// direction (an Arabic session keeps the English counter left to right).
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_tile_delegate.h"
#include "test_main.h"
#include "widgets/transient_messages.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// The share of the stock colour's pixels that lie in the tile's right half.
double stockShareOnTheRight(Qt::LayoutDirection appDirection, Qt::LayoutDirection viewDirection)
{
    QGuiApplication::setLayoutDirection(appDirection);
    CatalogModel model;
    model.setItems(makeSharedList({Json{{"id", 1}, {"name", "Tea"}, {"code", "T-1"}, {"stock_qty", 250}, {"sales_rate", 3}}}));
    CatalogTileDelegate delegate(&model);
    QImage image(180, 164, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.direction = viewDirection;
    {
        QPainter p(&image);
        delegate.paint(&p, option, model.index(0));
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const QColor stock = MessageColors::success();
    int left = 0, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool near = std::abs(c.red() - stock.red()) < 40 && std::abs(c.green() - stock.green()) < 40
                              && std::abs(c.blue() - stock.blue()) < 40;
            if (near)
                (x < image.width() / 2 ? left : right) += 1;
        }
    return left + right == 0 ? -1.0 : double(right) / (left + right);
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
};

KESTROVA_TEST_MAIN(TstCatalogTile)
#include "tst_catalog_tile.moc"
