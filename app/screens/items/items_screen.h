#pragma once
// "Products & Inventory Registry": the workspace's items in a twelve-column table with a search and department and category filters. It opens the item
// editor to add or edit an item and the item sheet (a bottom sheet) with an item's profile, pack
// units and stock movements. Its lists also feed the editor's numbering and pickers. Of
// overlapping fetches only the latest one is applied. The table is a model and a view over the
// shared list (items_registry_table.h): a keystroke filters positions, and only the rows in sight
// are ever turned into text; what the filters compare is read from the list once, off the UI
// thread, when a list arrives.
//
// When it talks to the server: opened by the shell, it shows the shell's cached items list (the
// one GET "/api/masters/items" the cache load made) at once and fetches only the classification
// lists from GET "/api/classifications"; a list the shell hands it later (after its reload)
// replaces the shown one. Opened without a cached list, and after a save or a quick-added
// classification, it fetches both itself. The search keys of the last list prepared are kept
// with it, so reopening the registry over the same cached list prepares nothing.
#include "items/items_registry_model.h"
#include "screens/items/items_registry_table.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QGridLayout;

class ItemsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    // The workspace's items list (the shell's cache) is shown as it is; a workspace without one
    // (null items) makes the screen fetch it. The screen keeps the list and the base currency, not
    // the workspace.
    ItemsScreen(const Json& user, const Workspace& workspace, std::function<void()> onRefresh, QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, std::function<void()> onRefresh);

    void refreshView() override;

    // --- state (read by the editor and tests) ------------------------------------------------
    QString dataid() const { return JsonUtil::text(m_user, "dataid"); }
    const Json& user() const { return m_user; }
    QString baseCurrency() const { return m_baseCurrency; }
    const std::function<void()>& onRefresh() const { return m_onRefresh; }
    bool isLoading() const { return m_isLoading; }
    const RecordList<Item>& itemList() const { return *m_items; }
    const JsonList& departmentList() const { return m_departments; }
    const JsonList& categoryList() const { return m_categories; }
    const JsonList& subcategoryList() const { return m_subcategories; }
    RecordList<Item> visibleRows() const;
    ItemsRegistryView* table() const { return m_table; }
    QString departmentFilter() const { return m_departmentFilter; }
    QString categoryFilter() const { return m_categoryFilter; }

    // --- operations ------------------------------------------------------------------------
    // Reloads the items and the classification lists; `done` runs once this fetch has ended
    // (whether or not a later one replaced it), while the screen exists.
    void _fetchItemsAndClassifications(std::function<void()> done = {});
    // Reloads the classification lists alone (the items come from the shell).
    void _fetchClassifications();
    void _showAddItemDialog(const std::optional<Item>& editItem = std::nullopt);
    void _showItemTransactionsSheet(const Item& item);
    void setSearchText(const QString& text);
    void setDepartmentFilter(const QString& name);
    void setCategoryFilter(const QString& name);

signals:
    void listsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // `list` makes the list (a worker calls it: a fetched list is decoded there).
    void _applyFetchedItems(int generation, std::function<SharedItems()> list, std::function<void()> done);
    void _adoptCachedItems(SharedItems list);
    void _applyClassifications(Json& reply);
    void _updateLoading();
    void render();
    void renderTable();
    void applyLayout();
    void retranslate();
    QString subtitleText() const;

    Json m_user;
    QString m_baseCurrency;
    std::function<void()> m_onRefresh;
    bool m_isLoading = false;
    int m_generation = 0;         // of the items list: the latest fetch or cached list wins
    int m_classesGeneration = 0;  // of the classification lists
    bool m_itemsPending = false;
    bool m_classesPending = false;
    SharedItems m_cachedItems; // the shell's list last handed in
    SharedItems m_items = makeSharedRecords<Item>();
    ItemsRegistryModel::CellTexts m_widest;
    QString m_fittedCurrency;
    bool m_columnsFitted = false;
    JsonList m_departments;
    JsonList m_categories;
    JsonList m_subcategories;
    QString m_departmentFilter = ItemsRegistryModel::kAllDepartments;
    QString m_categoryFilter = ItemsRegistryModel::kAllCategories;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_addButton = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_departmentPicker = nullptr;
    QComboBox* m_categoryPicker = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_empty = nullptr;
    ItemsRegistryView* m_table = nullptr;
    QWidget* m_spinnerPage = nullptr;
    bool m_wideLayout = false;
    QString m_language; // the language the texts were last set in
};
