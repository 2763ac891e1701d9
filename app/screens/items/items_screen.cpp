#include "screens/items/items_screen.h"

#include "screens/items/item_editor_dialog.h"
#include "screens/items/item_numbering.h"
#include "screens/items/item_sheet.h"
#include "services/api_client.h"
#include "theme/app_theme.h"
#include "utils/async.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ItemsRegistryModel;

ItemsScreen::ItemsScreen(const Json& user, const QString& baseCurrency, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_user(user), m_baseCurrency(baseCurrency), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("itemsScreen"));
    setProperty("themeRole", "page");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    m_title = new QLabel(QStringLiteral("Products & Inventory Registry"), this);
    m_title->setProperty("textStyle", "headlineMedium");
    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    m_addButton = new QPushButton(QStringLiteral("Add New Item"), this);
    m_addButton->setObjectName(QStringLiteral("addItemButton"));
    m_addButton->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 18));
    connect(m_addButton, &QPushButton::clicked, this, [this] { _showAddItemDialog(); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { renderTable(); });
    m_departmentPicker = new QComboBox(this);
    m_departmentPicker->setObjectName(QStringLiteral("departmentFilter"));
    connect(m_departmentPicker, &QComboBox::activated, this,
            [this](int i) { setDepartmentFilter(m_departmentPicker->itemText(i)); });
    m_categoryPicker = new QComboBox(this);
    m_categoryPicker->setObjectName(QStringLiteral("categoryFilter"));
    connect(m_categoryPicker, &QComboBox::activated, this, [this](int i) { setCategoryFilter(m_categoryPicker->itemText(i)); });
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
    m_empty = new QLabel(QStringLiteral("No items found matching criteria."), m_body);
    m_empty->setObjectName(QStringLiteral("noItemsText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new QTableWidget(0, 12, m_body);
    m_table->setObjectName(QStringLiteral("itemsTable"));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setMinimumWidth(0);
    m_table->horizontalHeader()->setMinimumSectionSize(80);
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const JsonList rows = visibleRows();
        if (row >= 0 && row < int(rows.size()) && (column <= 1 || column == 6))
            _showItemTransactionsSheet(rows[std::size_t(row)]);
    });
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_table);
    cardLayout->addWidget(m_body);
    layout->addWidget(card, 1);

    applyLayout();
    render();
    _fetchItemsAndClassifications();
}

void ItemsScreen::setArguments(const Json& user, const QString& baseCurrency, std::function<void()> onRefresh)
{
    m_user = user;
    m_baseCurrency = baseCurrency;
    m_onRefresh = std::move(onRefresh);
    render();
}

void ItemsScreen::refreshView() { render(); }

void ItemsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void ItemsScreen::applyLayout()
{
    const bool wide = window()->width() >= 900;
    if (wide == m_wideLayout && m_headerGrid->count() > 0)
        return;
    m_wideLayout = wide;
    for (QWidget* w : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(m_addButton),
                       static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_departmentPicker),
                       static_cast<QWidget*>(m_categoryPicker)})
        m_headerGrid->removeWidget(w);
    for (int c = 0; c < 4; ++c)
        m_headerGrid->setColumnStretch(c, 0);
    if (wide) {
        m_subtitle->setText(QStringLiteral("Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit rates, and stock."));
        m_search->setPlaceholderText(QStringLiteral("Search product by name, HSN, SKU, Department, Category, or Sub-Category..."));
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
        m_subtitle->setText(QStringLiteral("Manage item master data, Departments, Categories, Sub-Categories, HSN codes, multi-unit prices, and stock."));
        m_subtitle->setMaximumHeight(m_subtitle->fontMetrics().lineSpacing() * 2 + 4);
        m_search->setPlaceholderText(QStringLiteral("Search product, HSN, SKU, Dept, Category..."));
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

void ItemsScreen::_fetchItemsAndClassifications(std::function<void()> done)
{
    const QString dataid = this->dataid();
    if (dataid.isEmpty()) {
        if (done)
            done();
        return;
    }
    const int generation = ++m_generation;
    m_isLoading = true;
    render();
    whenReady(ApiClient::get(QStringLiteral("/api/masters/items?dataid=") + dataid), this,
              [this, generation, dataid, done](Json items) {
                  whenReady(ApiClient::get(QStringLiteral("/api/classifications?dataid=") + dataid), this,
                            [this, generation, items = std::move(items), done](Json classes) {
                                // Only the latest fetch sets the lists and ends the loading.
                                if (generation == m_generation) {
                                    if (items.is_object() && items.value("success", Json()) == Json(true)
                                        && items.contains("data") && items["data"].is_array())
                                        m_items.assign(items["data"].begin(), items["data"].end());
                                    if (classes.is_object() && classes.value("success", Json()) == Json(true)) {
                                        auto take = [&classes](const char* key, JsonList& list) {
                                            if (classes.contains(key) && classes[key].is_array())
                                                list.assign(classes[key].begin(), classes[key].end());
                                            else
                                                list.clear();
                                        };
                                        take("departments", m_departments);
                                        take("categories", m_categories);
                                        take("subcategories", m_subcategories);
                                    }
                                    m_isLoading = false;
                                    render();
                                    emit listsChanged();
                                }
                                if (done)
                                    done();
                            });
              });
}

// --- numbering -----------------------------------------------------------------------------

qint64 ItemsScreen::_getNextItemSerial() const { return ItemNumbering::nextItemSerial(m_items); }
QString ItemsScreen::_getNextSequentialSku() const { return ItemNumbering::nextSequentialSku(m_items); }
QString ItemsScreen::_generateEan13Barcode(qint64 number) { return ItemNumbering::ean13(number); }

// --- dialogs -------------------------------------------------------------------------------

void ItemsScreen::_showAddItemDialog(const std::optional<Json>& editItem) { ItemEditorDialog::open(this, editItem); }

void ItemsScreen::_showItemTransactionsSheet(const Json& item) { ItemSheet::open(this, item, m_user, m_baseCurrency); }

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

JsonList ItemsScreen::visibleRows() const
{
    return ItemsRegistryModel::visibleRows(m_items, effectiveFilter(m_departmentFilter, departmentOptions(m_departments)),
                                           effectiveFilter(m_categoryFilter, categoryOptions(m_categories)), m_search->text());
}

// --- rendering -----------------------------------------------------------------------------

void ItemsScreen::render()
{
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    AppTheme::cardDecoration().applyTo(findChild<QFrame*>(QStringLiteral("itemsCard")));
    auto fillPicker = [](QComboBox* picker, const QStringList& options, const QString& filter) {
        picker->clear();
        picker->addItems(options);
        picker->setCurrentIndex(qMax(0, int(options.indexOf(filter))));
    };
    fillPicker(m_departmentPicker, departmentOptions(m_departments), m_departmentFilter);
    fillPicker(m_categoryPicker, categoryOptions(m_categories), m_categoryFilter);
    renderTable();
}

void ItemsScreen::renderTable()
{
    if (m_isLoading) {
        m_body->setCurrentWidget(m_spinnerPage);
        return;
    }
    const JsonList rows = visibleRows();
    if (rows.empty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    m_body->setCurrentWidget(m_table);
    m_table->clearContents();
    m_table->setRowCount(int(rows.size()));
    m_table->setHorizontalHeaderLabels({QStringLiteral("SKU Code"), QStringLiteral("Item Name"), QStringLiteral("Department"),
                                        QStringLiteral("Category"), QStringLiteral("Sub-Category"), QStringLiteral("HSN / SAC"),
                                        QStringLiteral("Barcodes & Units"), QStringLiteral("Cost (%1)").arg(m_baseCurrency),
                                        QStringLiteral("Price (%1)").arg(m_baseCurrency), QStringLiteral("VAT %"),
                                        QStringLiteral("Stock Qty"), QStringLiteral("Actions")});
    auto bold = [](QTableWidgetItem* cell, QFont::Weight weight = QFont::Bold) {
        QFont f = cell->font();
        f.setWeight(weight);
        cell->setFont(f);
        return cell;
    };
    for (int r = 0; r < int(rows.size()); ++r) {
        const Json& item = rows[std::size_t(r)];
        auto* code = bold(new QTableWidgetItem(text(item, "item_code")));
        code->setForeground(AppTheme::accent());
        m_table->setItem(r, 0, code);
        m_table->setItem(r, 1, bold(new QTableWidgetItem(text(item, "item_name")), QFont::DemiBold));
        m_table->setItem(r, 2, new QTableWidgetItem(textOrDash(item, "department")));
        m_table->setItem(r, 3, new QTableWidgetItem(textOrDash(item, "category")));
        m_table->setItem(r, 4, new QTableWidgetItem(textOrDash(item, "subcategory")));
        m_table->setItem(r, 5, new QTableWidgetItem(textOrDash(item, "hsn_code")));
        const QString units = unitBarcodesLine(item);
        auto* barcodes = new QTableWidgetItem(units.isEmpty() ? baseBarcodeChip(item) : baseBarcodeChip(item) + QLatin1Char('\n') + units);
        barcodes->setToolTip(barcodes->text());
        m_table->setItem(r, 6, barcodes);
        m_table->setItem(r, 7, new QTableWidgetItem(money(item, "purchase_price")));
        m_table->setItem(r, 8, bold(new QTableWidgetItem(money(item, "selling_price"))));
        m_table->setItem(r, 9, new QTableWidgetItem(vatText(item)));
        auto* stock = bold(new QTableWidgetItem(stockText(item)));
        stock->setForeground(stockIsHigh(item) ? MessageColors::success() : MessageColors::danger());
        m_table->setItem(r, 10, stock);
        auto* actions = new QWidget;
        auto* al = new QHBoxLayout(actions);
        al->setContentsMargins(4, 2, 4, 2);
        auto* ledger = new QPushButton(QStringLiteral("View Transactions Ledger"), actions);
        ledger->setObjectName(QStringLiteral("viewTransactionsButton"));
        ledger->setProperty("variant", "text");
        auto* edit = new QPushButton(QStringLiteral("Edit Item"), actions);
        edit->setObjectName(QStringLiteral("editItemButton"));
        edit->setProperty("variant", "outlined");
        connect(ledger, &QPushButton::clicked, this, [this, item] { _showItemTransactionsSheet(item); });
        connect(edit, &QPushButton::clicked, this, [this, item] { _showAddItemDialog(item); });
        al->addWidget(ledger);
        al->addWidget(edit);
        m_table->setCellWidget(r, 11, actions);
    }
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    int total = 0;
    for (int c = 0; c < 12; ++c)
        total += m_table->columnWidth(c);
    if (total < 1200)
        m_table->setColumnWidth(1, m_table->columnWidth(1) + 1200 - total);
}
