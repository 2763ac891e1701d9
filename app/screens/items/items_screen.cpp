/*
 * Shows the item registry: a header with a title, an add button, a search field and two filter
 * pickers, laid out for wide or narrow windows, above a card that switches between a spinner, an
 * empty notice and the table. Items come from the workspace's shared cached list or from the items
 * service, and classifications come from their own service. Each request carries a generation
 * number, so only the latest reply changes the screen. Decoding and preparing the row filter and
 * widest texts run off the UI thread before the model takes them. render refreshes the language,
 * theme, pickers and column widths, then renderTable applies the filters and search to the model.
 */
#include "screens/items/items_screen.h"

#include "widgets/column_fit.h"
#include "screens/items/item_editor_dialog.h"
#include "screens/items/item_sheet.h"
#include "services/api_client.h"
#include "services/list_reply.h"
#include "services/classifications_service.h"
#include "services/items_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "base/background.h"
#include "widgets/chrome_kit.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ItemsRegistryModel;

// Builds every widget once; applyLayout places them and render fills their texts before any data
// arrives, so the spinner shows first. A cached list skips the items fetch, and only the
// classifications are requested.
ItemsScreen::ItemsScreen(const Json& user, const Workspace& workspace, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_user(user), m_baseCurrency(workspace.baseCurrency), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("itemsScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    m_title = new QLabel(this);
    m_title->setProperty("textStyle", "headlineMedium");
    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    m_addButton = new QPushButton(this);
    m_addButton->setObjectName(QStringLiteral("addItemButton"));
    m_addButton->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 18));
    connect(m_addButton, &QPushButton::clicked, this, [this] { _showAddItemDialog(); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    // Each keystroke only reapplies the filter; the pickers and the columns are left alone.
    connect(m_search, &QLineEdit::textChanged, this, [this] { renderTable(); });
    m_departmentPicker = new QComboBox(this);
    m_departmentPicker->setObjectName(QStringLiteral("departmentFilter"));
    // An entry's data is the filter it stands for (the "All …" entry reads in the current language).
    connect(m_departmentPicker, &QComboBox::activated, this,
            [this](int i) { setDepartmentFilter(m_departmentPicker->itemData(i).toString()); });
    m_categoryPicker = new QComboBox(this);
    m_categoryPicker->setObjectName(QStringLiteral("categoryFilter"));
    connect(m_categoryPicker, &QComboBox::activated, this,
            [this](int i) { setCategoryFilter(m_categoryPicker->itemData(i).toString()); });
    m_headerGrid = new QGridLayout;
    m_headerGrid->setHorizontalSpacing(12);
    m_headerGrid->setVerticalSpacing(10);
    layout->addLayout(m_headerGrid);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("itemsCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    m_body = new QStackedWidget(card);
    m_spinnerPage = new QWidget(m_body);
    auto* sl = new QVBoxLayout(m_spinnerPage);
    sl->addWidget(new Spinner(32, m_spinnerPage), 0, Qt::AlignCenter);
    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("noItemsText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new ItemsRegistryView(m_body);
    m_table->setObjectName(QStringLiteral("itemsTable"));
    // The code, the name and the barcodes open the item's sheet, as its ledger button does.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int column = index.column();
        // Columns 0, 1 and 6 are the code, the name and the barcodes in the model's caption order;
        // clicks on other columns do nothing here.
        if (const Item* item = m_table->itemsModel()->itemAt(index.row()); item && (column <= 1 || column == 6))
            _showItemTransactionsSheet(*item);
    });
    // The signal carries a view row; itemAt maps it through the shown rows, and a row that no
    // longer exists after a refilter is ignored.
    connect(m_table, &ItemsRegistryView::ledgerRequested, this, [this](int row) {
        if (const Item* item = m_table->itemsModel()->itemAt(row))
            _showItemTransactionsSheet(*item);
    });
    connect(m_table, &ItemsRegistryView::editRequested, this, [this](int row) {
        if (const Item* item = m_table->itemsModel()->itemAt(row))
            _showAddItemDialog(*item);
    });
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_table);
    cardLayout->addWidget(m_body);
    layout->addWidget(card, 1);

    applyLayout();
    render();
    if (SharedItems cachedItems = workspace.items) {
        _adoptCachedItems(std::move(cachedItems));
        _fetchClassifications();
    } else {
        _fetchItemsAndClassifications();
    }
}

// Adopts a new shared list only when it is a different list object from the one adopted last; the
// same pointer leaves the prepared rows in place.
void ItemsScreen::setArguments(const Json& user, const Workspace& workspace, std::function<void()> onRefresh)
{
    m_user = user;
    m_baseCurrency = workspace.baseCurrency;
    m_onRefresh = std::move(onRefresh);
    if (workspace.items && workspace.items != m_cachedItems)
        _adoptCachedItems(workspace.items);
    render();
}

void ItemsScreen::refreshView() { render(); }

void ItemsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// Rebuilds the header grid only when the window crosses 900 pixels or the grid is still empty, as
// on the first call. The widgets are removed and added back, and all four column stretches are
// cleared, so no wide-layout stretch stays in the narrow two-column form. The narrow form caps the
// subtitle at two lines plus 4 pixels, and the wide form lifts that cap again.
void ItemsScreen::applyLayout()
{
    const bool wide = window()->width() >= 900;
    if (wide == m_wideLayout && m_headerGrid->count() > 0)
        return;
    m_wideLayout = wide;
    m_subtitle->setText(subtitleText());
    for (QWidget* w : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(m_addButton),
                       static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_departmentPicker),
                       static_cast<QWidget*>(m_categoryPicker)})
        m_headerGrid->removeWidget(w);
    for (int c = 0; c < 4; ++c)
        m_headerGrid->setColumnStretch(c, 0);
    if (wide) {
        m_headerGrid->addWidget(m_title, 0, 0, 1, 3);
        m_headerGrid->addWidget(m_subtitle, 1, 0, 1, 3);
        m_headerGrid->addWidget(m_addButton, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        m_headerGrid->addWidget(m_search, 2, 0, 1, 2);
        m_headerGrid->addWidget(m_departmentPicker, 2, 2);
        m_headerGrid->addWidget(m_categoryPicker, 2, 3);
        m_headerGrid->setColumnStretch(0, 1);
        m_headerGrid->setColumnStretch(1, 1);
        m_headerGrid->setColumnStretch(2, 1);
        m_headerGrid->setColumnStretch(3, 1);
    } else {
        m_subtitle->setMaximumHeight(m_subtitle->fontMetrics().lineSpacing() * 2 + 4);
        m_headerGrid->addWidget(m_title, 0, 0, 1, 2);
        m_headerGrid->addWidget(m_subtitle, 1, 0, 1, 2);
        m_headerGrid->addWidget(m_addButton, 2, 0, 1, 2, Qt::AlignLeft);
        m_headerGrid->addWidget(m_search, 3, 0, 1, 2);
        m_headerGrid->addWidget(m_departmentPicker, 4, 0);
        m_headerGrid->addWidget(m_categoryPicker, 4, 1);
        m_headerGrid->setColumnStretch(0, 1);
        m_headerGrid->setColumnStretch(1, 1);
    }
    if (!wide)
        return;
    m_subtitle->setMaximumHeight(QWIDGETSIZE_MAX);
}

// --- loading -------------------------------------------------------------------------------

void ItemsScreen::_updateLoading() { m_isLoading = m_itemsPending || m_classesPending; }

// Takes the three lists only from a reply that is an object whose success is exactly true; a key
// that is missing or not an array empties its list. The arrays are moved out of the reply, which
// is why it is passed by non-const reference.
void ItemsScreen::_applyClassifications(Json& classes)
{
    if (!(classes.is_object() && classes.value("success", Json()) == Json(true)))
        return; // a failed fetch keeps the lists shown
    auto take = [&classes](const char* key, JsonList& list) {
        if (classes.contains(key) && classes[key].is_array())
            list.assign(std::make_move_iterator(classes[key].begin()), std::make_move_iterator(classes[key].end()));
        else
            list.clear();
    };
    take("departments", m_departments);
    take("categories", m_categories);
    take("subcategories", m_subcategories);
}

// Without a data id nothing is fetched and the pending flag is left as it was. Incrementing
// m_classesGeneration makes any earlier classifications reply discard itself.
void ItemsScreen::_fetchClassifications()
{
    const QString dataid = this->dataid();
    if (dataid.isEmpty())
        return;
    const int classesGeneration = ++m_classesGeneration;
    m_classesPending = true;
    _updateLoading();
    whenReady(ClassificationsService::all(dataid), this,
              [this, classesGeneration](Json classes) {
                  if (classesGeneration != m_classesGeneration)
                      return;
                  _applyClassifications(classes);
                  m_classesPending = false;
                  _updateLoading();
                  render();
                  emit listsChanged();
              });
}

// Treats a cached list like a finished fetch: a new generation marks the items pending and hands
// that same list to the background preparation; nothing is fetched here.
void ItemsScreen::_adoptCachedItems(SharedItems list)
{
    m_cachedItems = list;
    const int generation = ++m_generation;
    m_itemsPending = true;
    _updateLoading();
    _applyFetchedItems(generation, [list = std::move(list)] { return list; }, {});
}

// Increments both generations, so any earlier items or classifications reply is ignored, and shows
// the spinner at once. The classifications are requested only after the items reply arrives, while
// the rows decode in the background. done runs on every path, including an empty data id.
void ItemsScreen::_fetchItemsAndClassifications(std::function<void()> done)
{
    const QString dataid = this->dataid();
    if (dataid.isEmpty()) {
        if (done)
            done();
        return;
    }
    const int generation = ++m_generation;
    const int classesGeneration = ++m_classesGeneration;
    m_itemsPending = m_classesPending = true;
    _updateLoading();
    render();
    whenReady(ItemsService::list(dataid), this,
              [this, generation, classesGeneration, dataid, done](Json items) {
                  const bool fetched = ListReply::hasRows(items);
                  // The rows are decoded into item records while the classifications are fetched, and
                  // freed on another worker, out of the way of the list.
                  QFuture<SharedItems> decoded;
                  // The rows are held in a shared pointer so the background task can keep them
                  // after this reply handler returns.
                  if (fetched) {
                      auto rows = std::make_shared<JsonList>(ListReply::takeRows(items));
                      decoded = inBackground([rows] {
                          SharedItems list = makeSharedRecords(ItemRecords::decodeList(*rows));
                          dropInBackground(std::move(*rows));
                          return list;
                      });
                  }
                  whenReady(ClassificationsService::all(dataid), this,
                            [this, generation, classesGeneration, fetched, decoded, done](Json classes) mutable {
                                // Only the latest fetch sets the lists and ends the loading.
                                const bool classesLatest = classesGeneration == m_classesGeneration;
                                if (classesLatest) {
                                    _applyClassifications(classes);
                                    m_classesPending = false;
                                }
                                // Items and classifications are checked separately: a newer
                                // classifications fetch alone still lets these items finish, and a
                                // newer items fetch still lets these lists apply.
                                const bool itemsLatest = generation == m_generation;
                                if (!itemsLatest || !fetched) {
                                    // A failed fetch keeps the list shown.
                                    if (itemsLatest)
                                        m_itemsPending = false;
                                    // The screen refreshes only when this reply still owns at
                                    // least one of the two states; a reply that is stale on both
                                    // counts changes nothing.
                                    if (itemsLatest || classesLatest) {
                                        _updateLoading();
                                        render();
                                        emit listsChanged();
                                    }
                                    if (done)
                                        done();
                                    return;
                                }
                                // The decoded list goes through the same preparation as a cached
                                // one, which checks the generation again.
                                whenReady(std::move(decoded), this, [this, generation, done = std::move(done)](SharedItems list) mutable {
                                    _applyFetchedItems(generation, [list] { return list; }, std::move(done));
                                });
                            });
              });
}

namespace {
// Carries the prepared filter and the widest cell texts from the worker back to the UI thread as
// one value.
struct PreparedRegistry {
    ItemsRegistryModel::RowFilter filter;
    ItemsRegistryModel::CellTexts widest;
};
} // namespace

// list is a producer, so the list is obtained only on the worker. Only a result of the latest
// generation replaces m_items, the widest texts and the model's filter; m_columnsFitted is cleared
// so render refits the columns to the new widths. done runs whether the result was stale or not.
void ItemsScreen::_applyFetchedItems(int generation, std::function<SharedItems()> list, std::function<void()> done)
{
    // Reading every record's search keys and widest texts takes a while at a shop's size: it runs
    // off the UI thread, on the new list, which nothing changes.
    whenReady(inBackground([list = std::move(list)] {
                  PreparedRegistry prepared;
                  prepared.filter.setItems(list());
                  prepared.widest = ItemsRegistryModel::widestCells(*prepared.filter.items());
                  return prepared;
              }),
              this, [this, generation, done = std::move(done)](PreparedRegistry prepared) {
                  if (generation == m_generation) {
                      m_items = prepared.filter.items();
                      m_widest = prepared.widest;
                      m_columnsFitted = false;
                      m_table->itemsModel()->setFilter(std::move(prepared.filter));
                      m_itemsPending = false;
                      _updateLoading();
                      render();
                      emit listsChanged();
                  }
                  if (done)
                      done();
              });
}

// --- dialogs -------------------------------------------------------------------------------

void ItemsScreen::_showAddItemDialog(const std::optional<Item>& editItem) { ItemEditorDialog::open(this, editItem); }

void ItemsScreen::_showItemTransactionsSheet(const Item& item) { ItemSheet::open(this, item, m_user, m_baseCurrency); }

// --- filters -------------------------------------------------------------------------------

void ItemsScreen::setSearchText(const QString& text) { m_search->setText(text); }

void ItemsScreen::setDepartmentFilter(const QString& name)
{
    m_departmentFilter = name;
    render();
}

void ItemsScreen::setCategoryFilter(const QString& name)
{
    m_categoryFilter = name;
    render();
}

// Indexes m_items with the model's shown positions, so the records come out in table order.
RecordList<Item> ItemsScreen::visibleRows() const
{
    RecordList<Item> out;
    for (int row : m_table->itemsModel()->shownRows())
        out.push_back((*m_items)[std::size_t(row)]);
    return out;
}

// --- rendering -----------------------------------------------------------------------------

QString ItemsScreen::subtitleText() const
{
    // The wording depends on the layout, so applyLayout sets it again whenever the layout changes.
    return m_wideLayout ? tr("Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit rates, and stock.")
                        : tr("Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit prices, and stock.");
}

void ItemsScreen::retranslate()
{
    m_title->setText(tr("Products & Inventory Registry"));
    m_subtitle->setText(subtitleText());
    m_addButton->setText(tr("Add New Item"));
    // The whole hint where the field is wide enough, shorter ones where it is not.
    ColumnFit::fitPlaceholder(m_search, {tr("Search product by name, HSN, SKU, Department, Category, or Sub-Category..."),
                                         tr("Search product, HSN, SKU, Dept, Category..."), tr("Search products...")});
    m_empty->setText(tr("No items found matching criteria."));
    m_table->retranslate();
}

// Retranslates once per language change, reapplies the theme colours, refills both pickers from
// the current lists, and refits the columns only when the list, the language or the currency
// changed since the last fit; then it runs renderTable.
void ItemsScreen::render()
{
    if (m_language != AppLocale::currentLocale()) {
        m_language = AppLocale::currentLocale();
        m_columnsFitted = false; // the captions and buttons changed their words
        retranslate();
    }
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    // The title and its line start on the reading side (QLabel follows its English text left).
    StyleKit::alignLeading(m_title);
    StyleKit::alignLeading(m_subtitle, Qt::AlignTop);
    AppTheme::cardDecoration().applyTo(findChild<QFrame*>(QStringLiteral("itemsCard")));
    // Each entry shows the option's label and keeps the raw option as its data; a filter that is
    // not among the options selects entry 0, the All entry, because indexOf gives -1.
    auto fillPicker = [](QComboBox* picker, const QStringList& options, const QString& filter) {
        picker->clear();
        for (const QString& option : options)
            picker->addItem(optionLabel(option), option);
        picker->setCurrentIndex(qMax(0, int(options.indexOf(filter))));
    };
    fillPicker(m_departmentPicker, departmentOptions(m_departments), m_departmentFilter);
    fillPicker(m_categoryPicker, categoryOptions(m_categories), m_categoryFilter);
    m_table->itemsModel()->setCurrency(m_baseCurrency);
    if (!m_columnsFitted || m_fittedCurrency != m_baseCurrency) {
        m_columnsFitted = true;
        m_fittedCurrency = m_baseCurrency;
        m_table->fitColumns(m_widest);
    }
    m_table->viewport()->update(); // the palette's colours
    renderTable();
}

// While the items are pending, the spinner shows whatever the search holds. Otherwise the stored
// filters are checked against the current options, so a department missing from the lists filters
// as All, and an empty result shows the notice instead of the table.
void ItemsScreen::renderTable()
{
    // The rows show as soon as the items are in; the filter pickers fill when their lists follow.
    if (m_itemsPending) {
        m_body->setCurrentWidget(m_spinnerPage);
        return;
    }
    ItemsTableModel* model = m_table->itemsModel();
    model->applyFilter(effectiveFilter(m_departmentFilter, departmentOptions(m_departments)),
                       effectiveFilter(m_categoryFilter, categoryOptions(m_categories)), m_search->text());
    m_body->setCurrentWidget(model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : static_cast<QWidget*>(m_table));
}
