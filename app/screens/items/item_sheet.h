#pragma once
// The item sheet: a bottom sheet over the registry with an item's profile (classification, tax,
// base unit and pack units with their prices) and its stock movements from GET
// "/api/items/transactions?dataid=…&item_id=…", fetched afresh at each opening and listed by a
// view that paints only the rows on screen.
#include "items/item_movements.h"
#include "json/json.h"
#include "records/item.h"

#include <QWidget>

class ItemMovementsView;
class QStackedWidget;
class QTabWidget;

class ItemSheet : public QWidget {
    Q_OBJECT
public:
    ItemSheet(const Item& item, const Json& user, const QString& baseCurrency, QWidget* parent = nullptr);
    // Opens the sheet over the anchor's window at 85 % of its height.
    static ItemSheet* open(QWidget* anchor, const Item& item, const Json& user, const QString& baseCurrency);

    bool isLoading() const { return m_isLoading; }
    const Item& item() const { return m_item; }
    // The movements as read from the last reply (none until it came, or when it was refused).
    const ItemMovements::Rows& movements() const { return *m_movements; }
    QTabWidget* tabs() const { return m_tabs; }
    void _fetchTransactions();

signals:
    void transactionsLoaded();

private:
    QWidget* buildProfile();
    QWidget* infoTile(const QString& label, const QString& value);
    void renderTransactions();

    Item m_item;
    Json m_user;
    QString m_baseCurrency;
    bool m_isLoading = false;
    std::shared_ptr<const ItemMovements::Rows> m_movements = std::make_shared<ItemMovements::Rows>();
    QTabWidget* m_tabs = nullptr;
    QStackedWidget* m_txPages = nullptr;
    ItemMovementsView* m_txTable = nullptr;
};
