#pragma once
// "Classification Masters": the workspace's departments, categories (under a department) and
// subcategories (under a category) on three tabs, loaded from GET "/api/departments",
// "/api/categories" and "/api/subcategories" one after another, with one add/rename dialog per
// level. Items carry these records by name; the server renames them on the items with a rename.
// A refused save shows the reply's error; the lists are reloaded after every save, and of
// overlapping loads only the latest one is applied.
#include "items/classification_model.h"
#include "widgets/live_view.h"

#include <QWidget>

#include <array>

class ClassificationListView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CategoriesScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    explicit CategoriesScreen(const Json& user, QWidget* parent = nullptr);
    void setArguments(const Json& user);

    void refreshView() override;

    // --- state (read by tests) -------------------------------------------------------------
    bool isLoading() const { return m_isLoading; }
    int currentTab() const;
    const JsonList& departmentList() const { return m_departments; }
    const JsonList& categoryList() const { return m_categories; }
    const JsonList& subcategoryList() const { return m_subcategories; }
    // The list view of a tab (0 departments, 1 categories, 2 subcategories).
    ClassificationListView* listView(int tab) const { return m_lists[std::size_t(tab)]; }

    // --- operations ------------------------------------------------------------------------
    void _loadAllData();
    void _showDepartmentDialog(const std::optional<Json>& existing = std::nullopt);
    void _showCategoryDialog(const std::optional<Json>& existing = std::nullopt);
    void _showSubcategoryDialog(const std::optional<Json>& existing = std::nullopt);

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadStep(int generation, int step);
    void finishLoad(int generation);
    void save(ClassificationLevel level, const Json& body);
    void render();
    void buildPage(int index);
    void renderPage(int index);
    void showDialogFor(int tab);

    Json m_user;
    bool m_isLoading = false;
    int m_generation = 0;
    JsonList m_departments;
    JsonList m_categories;
    JsonList m_subcategories;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_addButton = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinnerPage = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<ClassificationListView*, 3> m_lists{};
};
