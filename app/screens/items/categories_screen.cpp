/*
 * Shows departments, categories and subcategories in three tabs. Each tab's page is a stack
 * switching between an empty message and a list card. Loading fetches the three levels one after
 * another for the user's dataid and tags each run with a generation number, so replies from a
 * superseded run are dropped; a spinner page covers the body meanwhile. Adding and editing open
 * ClassificationDialog, and any save reply, success or failure, triggers a full reload. The list
 * models point at the three member lists, which are refilled in place, and render pushes texts,
 * colours and pages from them.
 */
#include "screens/items/categories_screen.h"

#include "screens/items/classification_dialog.h"
#include "screens/items/classification_list.h"
#include "services/api_client.h"
#include "services/classifications_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// All four tables are indexed by tab: 0 departments, 1 categories, 2 subcategories. The ternaries
// that pick m_departments, m_categories or m_subcategories use the same order.
constexpr ClassificationLevel kLevels[] = {ClassificationLevel::Department, ClassificationLevel::Category,
                                           ClassificationLevel::Subcategory};
// The "CategoriesScreen" context is what this class's tr() looks these up under.
const char* const kAddLabels[] = {QT_TRANSLATE_NOOP("CategoriesScreen", "+ Department"),
                                  QT_TRANSLATE_NOOP("CategoriesScreen", "+ Category"),
                                  QT_TRANSLATE_NOOP("CategoriesScreen", "+ Subcategory")};
const char* const kEmptyTexts[] = {QT_TRANSLATE_NOOP("CategoriesScreen", "No departments created yet."),
                                   QT_TRANSLATE_NOOP("CategoriesScreen", "No categories created yet."),
                                   QT_TRANSLATE_NOOP("CategoriesScreen", "No subcategories created yet.")};
const char* const kPageNames[] = {"departmentsPage", "categoriesPage", "subcategoriesPage"};
} // namespace

CategoriesScreen::CategoriesScreen(const Json& user, QWidget* parent) : QWidget(parent), m_user(user)
{
    setObjectName(QStringLiteral("categoriesScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    m_addButton = new QPushButton(this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    connect(m_addButton, &QPushButton::clicked, this, [this] { showDialogFor(currentTab()); });
    header->addWidget(m_addButton, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabBar"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    for (int i = 0; i < 3; ++i)
        m_tabs->addTab(QString());
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);

    m_body = new QStackedWidget(this);
    // m_pages has one page per tab. buildPage adds the empty view at index 0 and the list card at
    // index 1, and renderPage relies on that order.
    m_pages = new QStackedWidget(m_body);
    for (int i = 0; i < 3; ++i) {
        auto* page = new QStackedWidget(m_pages);
        page->setObjectName(QString::fromLatin1(kPageNames[i]));
        m_pages->addWidget(page);
        buildPage(i);
    }
    m_spinnerPage = new QWidget(m_body);
    auto* spinnerLayout = new QVBoxLayout(m_spinnerPage);
    spinnerLayout->addWidget(new Spinner(32, m_spinnerPage), 0, Qt::AlignCenter);
    m_body->addWidget(m_pages);
    m_body->addWidget(m_spinnerPage);
    layout->addWidget(m_body, 1);
    // Re-rendering on a tab switch updates the add button's label for the new level.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        render();
    });
    render();
    // With no dataid in the user, nothing loads and the lists stay empty.
    _loadAllData();
}

// Only stores the user; nothing is reloaded or rendered.
void CategoriesScreen::setArguments(const Json& user) { m_user = user; }

int CategoriesScreen::currentTab() const { return m_tabs->currentIndex(); }

void CategoriesScreen::refreshView() { render(); }

void CategoriesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Below 700 px the title uses the smaller style.
    const bool wide = width() >= 700;
    const char* style = wide ? "headlineLarge" : "headlineMedium";
    // The style is reapplied only when the width crosses the threshold. Unpolish and polish make
    // Qt re-read the changed textStyle property in the style sheet.
    if (m_title->property("textStyle").toString() != QLatin1String(style)) {
        m_title->setProperty("textStyle", style);
        m_title->setStyleSheet(wide ? QString() : QStringLiteral("font-size: 18pt;"));
        m_title->style()->unpolish(m_title);
        m_title->style()->polish(m_title);
    }
}

// --- loading -------------------------------------------------------------------------------

void CategoriesScreen::_loadAllData()
{
    const QString dataid = JsonUtil::text(m_user, "dataid");
    // Returns before the spinner is shown, so m_isLoading is left as it was.
    if (dataid.isEmpty())
        return;
    // Bumping the generation orphans any chain still running. For example, a save during a load
    // starts generation 2, and generation 1's next reply returns without touching the lists.
    const int generation = ++m_generation;
    m_isLoading = true;
    render();
    loadStep(generation, 0);
}

void CategoriesScreen::loadStep(int generation, int step)
{
    if (step >= 3) {
        finishLoad(generation);
        return;
    }
    const QString dataid = JsonUtil::text(m_user, "dataid");
    // Only one request is in flight per chain; the next level is asked for after this reply
    // arrives.
    whenReady(ClassificationsService::list(kLevels[step], dataid), this,
              [this, generation, step](Json reply) {
                  if (generation != m_generation)
                      return; // a later load owns the lists now
                  // An unsuccessful reply leaves that level's list as it was and still moves on to
                  // the next level.
                  if (reply.is_object() && reply.value("success", Json()) == Json(true)) {
                      JsonList* list = step == 0 ? &m_departments : step == 1 ? &m_categories : &m_subcategories;
                      // A success without data empties the list.
                      if (!JsonUtil::has(reply, "data")) {
                          list->clear();
                      } else if (reply["data"].is_array()) {
                          list->assign(reply["data"].begin(), reply["data"].end());
                      } else {
                          // Data that is not an array ends the chain here, leaving the later
                          // levels unloaded this time.
                          finishLoad(generation);
                          return;
                      }
                      m_lists[std::size_t(step)]->listModel()->setRecords(list); // its rows changed in place
                  }
                  loadStep(generation, step + 1);
              });
}

void CategoriesScreen::finishLoad(int generation)
{
    // A stale chain neither hides the spinner nor emits loaded.
    if (generation != m_generation)
        return;
    m_isLoading = false;
    render();
    emit loaded();
}

// --- dialogs and saves ---------------------------------------------------------------------

void CategoriesScreen::showDialogFor(int tab)
{
    if (tab == 0)
        _showDepartmentDialog();
    else if (tab == 1)
        _showCategoryDialog();
    else
        _showSubcategoryDialog();
}

void CategoriesScreen::_showDepartmentDialog(const std::optional<Json>& existing)
{
    // Each dialog gets the list one level up; departments get an empty one. The guard drops the
    // save if the screen is gone when the dialog submits.
    ClassificationDialog::open(this, ClassificationLevel::Department, JsonUtil::text(m_user, "dataid"), {}, existing,
                               [guard = QPointer<CategoriesScreen>(this)](const Json& body) {
                                   if (guard)
                                       guard->save(ClassificationLevel::Department, body);
                               });
}

void CategoriesScreen::_showCategoryDialog(const std::optional<Json>& existing)
{
    ClassificationDialog::open(this, ClassificationLevel::Category, JsonUtil::text(m_user, "dataid"), m_departments,
                               existing, [guard = QPointer<CategoriesScreen>(this)](const Json& body) {
                                   if (guard)
                                       guard->save(ClassificationLevel::Category, body);
                               });
}

void CategoriesScreen::_showSubcategoryDialog(const std::optional<Json>& existing)
{
    ClassificationDialog::open(this, ClassificationLevel::Subcategory, JsonUtil::text(m_user, "dataid"), m_categories,
                               existing, [guard = QPointer<CategoriesScreen>(this)](const Json& body) {
                                   if (guard)
                                       guard->save(ClassificationLevel::Subcategory, body);
                               });
}

void CategoriesScreen::save(ClassificationLevel level, const Json& body)
{
    whenReady(ClassificationsService::save(level, body), this, [this](Json reply) {
        if (!(reply.is_object() && reply.value("success", Json()) == Json(true))) {
            // Only a failure shows a message; success is silent.
            TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Failed to save.")));
        }
        // The reload runs after failures too, so the lists always reflect the server.
        _loadAllData();
    });
}

// --- rendering -----------------------------------------------------------------------------

void CategoriesScreen::render()
{
    const int tab = currentTab();
    m_title->setText(tr("Classification Masters"));
    m_subtitle->setText(tr("Organize products with Departments, Categories, and Subcategories."));
    // qBound turns an index of -1 into 0, so the label lookup stays inside the table.
    m_addButton->setText(tr(kAddLabels[qBound(0, tab, 2)]));
    const auto count = [](const JsonList& list) { return AppLocale::leftToRight(QString::number(list.size())); };
    m_tabs->setTabText(0, tr("Departments (%1)").arg(count(m_departments)));
    m_tabs->setTabText(1, tr("Categories (%1)").arg(count(m_categories)));
    m_tabs->setTabText(2, tr("Subcategories (%1)").arg(count(m_subcategories)));
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px 16px; color: %1; background: transparent; border: none; }"
                                         "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; font-weight: 600; }")
                              .arg(AppTheme::textMuted().name(), AppTheme::accent().name()));
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 12pt; color: %1;").arg(AppTheme::textSecondary().name()));
    // The title and its line start on the reading side (QLabel follows its English text left).
    StyleKit::alignLeading(m_title);
    StyleKit::alignLeading(m_subtitle, Qt::AlignTop);
    // The cast gives both branches of the conditional one type.
    m_body->setCurrentWidget(m_isLoading ? m_spinnerPage : static_cast<QWidget*>(m_pages));
    // Every page is rendered, not just the current one, so a tab switch needs no reload.
    for (int i = 0; i < 3; ++i)
        renderPage(i);
}

void CategoriesScreen::buildPage(int index)
{
    auto* page = static_cast<QStackedWidget*>(m_pages->widget(index));
    auto* empty = new QWidget(page);
    auto* layout = new QVBoxLayout(empty);
    layout->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setObjectName(QStringLiteral("emptyIcon"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(empty);
    text->setObjectName(QStringLiteral("emptyText"));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    page->addWidget(empty);

    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("listCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    auto* list = new ClassificationListView(kLevels[index], card);
    // The model keeps a pointer to the member list, so assigning that list later changes the rows
    // without a new model.
    list->listModel()->setRecords(index == 0 ? &m_departments : index == 1 ? &m_categories : &m_subcategories);
    connect(list, &ClassificationListView::editRequested, this, [this, list](int row) {
        const Json* record = list->listModel()->recordAt(row);
        if (!record)
            return;
        // The record is copied before the dialog opens.
        const Json copy = *record; // the dialog outlives a reload of the list
        if (list->listModel()->level() == ClassificationLevel::Department)
            _showDepartmentDialog(copy);
        else if (list->listModel()->level() == ClassificationLevel::Category)
            _showCategoryDialog(copy);
        else
            _showSubcategoryDialog(copy);
    });
    cardLayout->addWidget(list);
    page->addWidget(card);
    m_lists[index] = list;
}

void CategoriesScreen::renderPage(int index)
{
    auto* page = static_cast<QStackedWidget*>(m_pages->widget(index));
    const JsonList& records = index == 0 ? m_departments : index == 1 ? m_categories : m_subcategories;
    QWidget* empty = page->widget(0);
    Glyphs::setOn(empty->findChild<QLabel*>(QStringLiteral("emptyIcon")), QStringLiteral("folder_open"), AppTheme::textMuted(), 48);
    auto* emptyText = empty->findChild<QLabel*>(QStringLiteral("emptyText"));
    emptyText->setText(tr(kEmptyTexts[index]));
    emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textMuted().name()));
    page->widget(1)->setStyleSheet(QStringLiteral("QFrame#listCard { border: 1px solid %1; border-radius: 10px; background: %2; }"
                                                  "QListView { background: transparent; border: none; }")
                                       .arg(AppTheme::border().name(), AppTheme::surface().name()));
    // The lists are assigned in place, so the model is told the rows changed.
    m_lists[index]->listModel()->setRecords(&records);
    // Page 0 is the empty message and page 1 the list card.
    page->setCurrentIndex(records.empty() ? 0 : 1);
}
