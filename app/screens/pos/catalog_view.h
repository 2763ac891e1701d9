#pragma once
// The touch catalogue: category chips, the "Search items..." field and the tile grid (a
// virtualised list view over CatalogModel), or "No items found in this category.".
#include "json/json.h"
#include "records/item.h"

#include <QWidget>

class CatalogModel;
class CatalogTileDelegate;
class QLayout;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QPushButton;

class CatalogView : public QWidget {
    Q_OBJECT
public:
    explicit CatalogView(QWidget* parent = nullptr);

    void setItems(const SharedItems& items);
    void setCurrency(const QString& currency);
    CatalogModel* model() const { return m_model; }
    QListView* grid() const { return m_grid; }
    QLineEdit* searchField() const { return m_search; }
    void selectCategory(const QString& category);
    // The category chips shown: "All" and the categories of the list's items.
    QStringList chipCategories() const;
    void refreshColors();
    // How many tiles stand side by side in a row `width` pixels wide.
    static int tileColumns(int width);

signals:
    // A tile was tapped: the item's index in the cached list.
    void itemTapped(int itemIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void layoutTiles();
    void setCategories(const QStringList& categories);
    // The chips' texts and colours (the selected one in the accent).
    void refreshChips();
    static QString viewSheet();
    static QString chipText(const QString& category);

    CatalogModel* m_model;
    CatalogTileDelegate* m_delegate;
    QListView* m_grid;
    QLineEdit* m_search;
    QLabel* m_empty;
    QStackedWidget* m_stack;
    QList<QPushButton*> m_chips;
    QLayout* m_chipRow = nullptr; // the chips, wrapped onto rows
    QString m_category = QStringLiteral("All");
};
