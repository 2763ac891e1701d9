/*
 * Builds and runs a screen for entering a new sales invoice: header fields, a table of item rows,
 * notes, a totals card and save actions. The vector m_itemRows is the single source of truth for
 * the rows; renderRows rebuilds every row widget from it, while typing into a cell writes straight
 * back into it and refreshes only that row's amount label and the totals. The constructor must run
 * build before initState and the render calls, because those write into widgets that build
 * creates. Saving checks the invoice number and each row's item, then turns the form into a
 * journal-backed create request, posts it and reports success through m_onSaved or shows the
 * server's error.
 */
#include "utils/async.h"
#include "screens/invoice_form_screen.h"

#include "screens/invoice_templates.h"
#include "services/api_client.h"
#include "theme/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using JsonUtil::isSuccess;

using NumberUtil::decimalText;

// Text that does not parse counts as 0.0.
double parsed(const QString& text) { return NumberUtil::parseOr(text, 0.0); }

// Reads an item's "id" whether it is stored as an integer, a float (truncated, so 12.9 gives 12)
// or a string (trimmed and parsed, so " 42 " gives 42). A missing key, a non-object or an
// unparsable string yields no id, which _handleSave treats as an unselected row.
std::optional<qint64> idOf(const Json& item)
{
    if (!item.is_object() || !item.contains("id"))
        return std::nullopt;
    const Json& id = item["id"];
    if (id.is_number_integer())
        return id.get<qint64>();
    if (id.is_number())
        return qint64(id.get<double>());
    if (id.is_string()) {
        bool ok = false;
        const qint64 v = JsonUtil::qstr(id.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

QLabel* fieldLabel(const QString& text)
{
    auto* l = new QLabel(text);
    l->setProperty("textStyle", "inputLabel");
    return l;
}

// Stacks a caption, the field and an optional widget below it (used for the invoice number's
// "Required" hint) in a margin-free column.
QWidget* labelled(const QString& label, QWidget* field, QWidget* below = nullptr)
{
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(fieldLabel(label));
    l->addWidget(field);
    if (below)
        l->addWidget(below);
    return box;
}

// Removes a row widget at once but deletes it later. Hiding and unparenting take it out of view
// and out of findChildren right away. deleteLater is needed because the widget may own the button
// whose click is still being handled, as when a row's delete button triggers _removeRow and then
// renderRows.
void discard(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

constexpr int kTableWidth = 850;

} // namespace

// Gross amount of one row: quantity times rate, less the discount percent, plus the tax percent.
// Example: q=2, r=50, d=10, t=5 gives x=100, 100-10=90, and 90*1.05=94.5.
double InvoiceFormRow::amountOf(double q, double r, double d, double t)
{
    const double x = q * r;
    return (x - d / 100.0 * x) * (t / 100.0 + 1.0);
}

// Splits the rows into net, tax and gross sums using the same formula as amountOf. With the row
// above, net is 90, vat is 4.5 and gross is 94.5, so gross always equals net plus vat.
InvoiceTotals invoiceTotals(const std::vector<InvoiceFormRow>& rows)
{
    InvoiceTotals t;
    for (const InvoiceFormRow& r : rows) {
        const double x = r.qty * r.rate;
        const double net = x * (1.0 - r.disc / 100.0);
        t.net += net;
        t.vat += net * r.tax / 100.0;
        t.gross += net * (1.0 + r.tax / 100.0);
    }
    return t;
}

// The terms shown in the combo; _chooseTerms maps each entry to a day count, with "Due on Receipt"
// falling through to zero days.
const QStringList& InvoiceFormScreen::terms()
{
    static const QStringList t{QStringLiteral("Due on Receipt"), QStringLiteral("Net 15"), QStringLiteral("Net 30"),
                               QStringLiteral("Net 60")};
    return t;
}

// Null shared pointers are replaced with empty containers, so later code can dereference m_items,
// m_ledgers, m_branches and m_exchangeRates without checks.
InvoiceFormScreen::InvoiceFormScreen(const Json& user, const SharedJsonList& items, const SharedJsonList& ledgers,
                                     const SharedBranchList& branches, const QString& activeBranchId,
                                     const QString& baseCurrency, const SharedJson& exchangeRates, Callback onSaved,
                                     Callback onCancel, QWidget* parent)
    : QWidget(parent),
      m_user(user),
      m_items(items ? items : makeSharedList()),
      m_ledgers(ledgers ? ledgers : makeSharedList()),
      m_branches(branches ? branches : std::make_shared<BranchList>()),
      m_activeBranchId(activeBranchId),
      m_baseCurrency(baseCurrency),
      m_exchangeRates(exchangeRates ? exchangeRates : std::make_shared<Json>(Json::object())),
      m_onSaved(std::move(onSaved)),
      m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("invoiceFormScreen"));
    // The form always opens with one empty row, and _removeRow never lets the count drop below
    // one.
    m_itemRows.push_back(InvoiceFormRow{});
    build();
    initState();
    renderBranches();
    renderRows();
    renderTotals();
    renderError();
    applyColours();
}

InvoiceFormScreen::~InvoiceFormScreen() = default;

// Swaps in new data and callbacks without resetting the rows, dates or invoice number. The branch
// list and rows are re-rendered so the combo and item pickers use the new lists; if the kept
// branch id is not in the new list, findData returns -1 and the combo shows no selection.
void InvoiceFormScreen::setArguments(const Json& user, const SharedJsonList& items, const SharedJsonList& ledgers,
                                     const SharedBranchList& branches, const QString& activeBranchId,
                                     const QString& baseCurrency, const SharedJson& exchangeRates, Callback onSaved,
                                     Callback onCancel)
{
    m_user = user;
    m_items = items ? items : makeSharedList();
    m_ledgers = ledgers ? ledgers : makeSharedList();
    m_branches = branches ? branches : std::make_shared<BranchList>();
    m_activeBranchId = activeBranchId;
    m_baseCurrency = baseCurrency;
    m_exchangeRates = exchangeRates ? exchangeRates : std::make_shared<Json>(Json::object());
    m_onSaved = std::move(onSaved);
    m_onCancel = std::move(onCancel);
    m_customer->setContacts(m_ledgers);
    renderBranches();
    renderRows();
}

void InvoiceFormScreen::initState()
{
    const QDateTime now = VoucherClock::now();
    m_invoiceDate = now;
    // The form starts on "Due on Receipt", so the due date starts as the invoice date.
    m_dueDate = now;
    // Defaults to the first branch, then switches to the active branch only when it is a real id
    // present in the list; "all" and unknown ids keep the first branch.
    if (!m_branches->empty())
        m_selectedBranchId = m_branches->front().id;
    // The proposed number is based on the same timestamp as the invoice date.
    m_invoiceNo->setText(VoucherNumberRule::invoice().propose(now));
    if (m_activeBranchId != QLatin1String("all")) {
        for (const Branch& b : *m_branches)
            if (b.id == m_activeBranchId) {
                m_selectedBranchId = m_activeBranchId;
                break;
            }
    }
}

QString InvoiceFormScreen::customerName() const { return m_customerName; }
QString InvoiceFormScreen::invoiceNumber() const { return m_invoiceNo->text(); }

// Sums the stored row amounts, which already include tax, so the sub total is a gross figure.
double InvoiceFormScreen::subTotal() const
{
    double s = 0.0;
    for (const InvoiceFormRow& r : m_itemRows)
        s += r.amount;
    return s;
}

// Unparsable shipping or adjustment text counts as zero, so "abc" in shipping leaves the total
// equal to the sub total.
double InvoiceFormScreen::total() const { return subTotal() + parsed(m_shipping->text()) + parsed(m_adjustment->text()); }

// ---------------------------------------------------------------------------------------------
// Building

void InvoiceFormScreen::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page scrolls only vertically; horizontal overflow of the item table is handled by its
    // own scroller further down.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("invoiceFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceFormPage"));
    page->setProperty("themeRole", "page");
    scroll->setWidget(page);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(24, 20, 24, 24);
    col->setSpacing(16);

    // 1. Title and close icon.
    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(QStringLiteral("New Invoice"));
    m_title->setObjectName(QStringLiteral("formTitle"));
    m_title->setProperty("textStyle", "headlineMedium");
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    // The callback is copied before the call, so it stays alive even if the call replaces
    // m_onCancel, for example through setArguments.
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_onCancel) {
            auto cb = m_onCancel;
            cb();
        }
    });
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_close);
    col->addLayout(titleRow);

    // 2. Error box.
    m_errorBox = new QLabel;
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    m_errorBox->setWordWrap(true);
    m_errorBox->setTextFormat(Qt::PlainText);
    col->addWidget(m_errorBox);

    // 3. Header fields.
    m_customer = new SearchableContactDropdown(m_customerName, m_ledgers, QStringLiteral("Customer"),
                                               [this](const ContactSelection& c) { _chooseCustomer(c.name); });
    m_customer->setObjectName(QStringLiteral("customerPicker"));
    m_invoiceNo = new QLineEdit;
    m_invoiceNo->setObjectName(QStringLiteral("invoiceNoField"));
    m_invoiceNoError = new QLabel(QStringLiteral("Required"));
    m_invoiceNoError->setObjectName(QStringLiteral("invoiceNoError"));
    m_invoiceNoError->hide();
    // textEdited fires only on user typing. The error state clears only once it is showing and the
    // text is non-empty. Unpolish and polish make the style sheet re-read the "error" property.
    connect(m_invoiceNo, &QLineEdit::textEdited, this, [this] {
        if (m_invoiceNoError->isVisible() && !m_invoiceNo->text().isEmpty()) {
            m_invoiceNoError->hide();
            m_invoiceNo->setProperty("error", false);
            m_invoiceNo->style()->unpolish(m_invoiceNo);
            m_invoiceNo->style()->polish(m_invoiceNo);
        }
    });
    m_branch = new QComboBox;
    m_branch->setObjectName(QStringLiteral("branchCombo"));
    // activated fires only for user picks, so the programmatic setCurrentIndex in renderBranches
    // and _chooseBranch does not loop back here. Each item's data holds the branch id.
    connect(m_branch, &QComboBox::activated, this, [this](int i) { _chooseBranch(m_branch->itemData(i).toString()); });
    m_orderNo = new QLineEdit;
    m_orderNo->setObjectName(QStringLiteral("orderNoField"));
    m_salesperson = new QLineEdit(QStringLiteral("Doran Eskwith"));
    m_salesperson->setObjectName(QStringLiteral("salespersonField"));
    m_terms = new QComboBox;
    m_terms->setObjectName(QStringLiteral("termsCombo"));
    m_terms->addItems(terms());
    connect(m_terms, &QComboBox::activated, this, [this](int i) { _chooseTerms(m_terms->itemText(i)); });

    auto* header = new QWidget;
    m_headerGrid = new QGridLayout(header);
    m_headerGrid->setContentsMargins(0, 0, 0, 0);
    m_headerGrid->setHorizontalSpacing(16);
    m_headerGrid->setVerticalSpacing(12);
    // The order of these six cells decides their grid positions in placeHeaderFields.
    m_headerCells = {labelled(QStringLiteral("Customer"), m_customer),
                     labelled(QStringLiteral("Invoice # *"), m_invoiceNo, m_invoiceNoError),
                     labelled(QStringLiteral("Branch/Location *"), m_branch),
                     labelled(QStringLiteral("Order Number"), m_orderNo),
                     labelled(QStringLiteral("Salesperson"), m_salesperson),
                     labelled(QStringLiteral("Terms *"), m_terms)};
    // Each cell is owned by the header widget even while it is out of the grid between
    // removeWidget and addWidget.
    for (QWidget* c : m_headerCells)
        c->setParent(header);
    col->addWidget(header);

    // 4. Item table.
    auto* heading = new QLabel(QStringLiteral("Item Table"));
    heading->setObjectName(QStringLiteral("itemTableHeading"));
    heading->setProperty("textStyle", "titleLarge");
    col->addWidget(heading);
    m_table = new QWidget;
    m_table->setObjectName(QStringLiteral("itemTable"));
    // The table keeps a fixed minimum width inside its own horizontal scroller, so on narrow
    // windows the columns scroll sideways instead of squeezing.
    m_table->setMinimumWidth(kTableWidth);
    auto* tl = new QVBoxLayout(m_table);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(6);
    auto* headRow = new QWidget;
    headRow->setObjectName(QStringLiteral("itemTableHeader"));
    auto* hl = new QHBoxLayout(headRow);
    hl->setContentsMargins(8, 6, 8, 6);
    hl->setSpacing(8);
    const QStringList heads{QStringLiteral("ITEM DETAILS"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                            QStringLiteral("DISCOUNT (%)"), QStringLiteral("TAX (%)"), QStringLiteral("AMOUNT")};
    // Stretch factors 2 for the first column and 1 for the others match the item picker and cell
    // stretches in renderRows, so header labels line up with row columns.
    for (int i = 0; i < heads.size(); ++i) {
        auto* h = new QLabel(heads[i]);
        h->setObjectName(QStringLiteral("itemTableHeaderLabel"));
        h->setFont(chromeFont(11, QFont::Bold));
        h->setAlignment(i == 0 ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignTrailing | Qt::AlignVCenter);
        hl->addWidget(h, i == 0 ? 2 : 1);
    }
    // Reserves the width of the 32 px row delete button so the AMOUNT header sits over the amount
    // column.
    hl->addSpacing(32);
    tl->addWidget(headRow);
    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    tl->addWidget(rows);
    m_addRow = new QPushButton(QStringLiteral("+  Add Row"));
    m_addRow->setObjectName(QStringLiteral("addRowButton"));
    m_addRow->setProperty("variant", "text");
    connect(m_addRow, &QPushButton::clicked, this, &InvoiceFormScreen::_addRow);
    tl->addWidget(m_addRow, 0, Qt::AlignLeading);
    auto* tableScroll = new HorizontalScroller(m_table);
    tableScroll->setObjectName(QStringLiteral("itemTableScroll"));
    col->addWidget(tableScroll);

    // 5. Notes, terms and the totals card.
    m_customerNotes = new QPlainTextEdit(QStringLiteral("Thanks for your business."));
    m_customerNotes->setObjectName(QStringLiteral("customerNotesField"));
    m_termsConditions = new QPlainTextEdit;
    m_termsConditions->setObjectName(QStringLiteral("termsConditionsField"));
    for (QPlainTextEdit* e : {m_customerNotes, m_termsConditions}) {
        e->setTabChangesFocus(true);
        const int lineH = e->fontMetrics().lineSpacing();
        // Fixed at three text lines plus 28 px of frame and padding; with a line spacing of 16 px
        // that is 76 px.
        e->setFixedHeight(lineH * 3 + 28);
    }
    m_notesBox = new QWidget;
    auto* nl = new QVBoxLayout(m_notesBox);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(12);
    nl->addWidget(labelled(QStringLiteral("Customer Notes"), m_customerNotes));
    nl->addWidget(labelled(QStringLiteral("Terms & Conditions"), m_termsConditions));

    m_totalsCard = new QFrame;
    m_totalsCard->setObjectName(QStringLiteral("totalsCard"));
    m_totalsCard->setProperty("themeRole", "card");
    auto* cl = new QGridLayout(m_totalsCard);
    cl->setContentsMargins(18, 16, 18, 16);
    cl->setHorizontalSpacing(12);
    cl->setVerticalSpacing(10);
    m_subTotal = new QLabel;
    m_subTotal->setObjectName(QStringLiteral("subTotalValue"));
    m_shipping = new QLineEdit(QStringLiteral("0.0"));
    m_shipping->setObjectName(QStringLiteral("shippingField"));
    m_adjustment = new QLineEdit(QStringLiteral("0.0"));
    m_adjustment->setObjectName(QStringLiteral("adjustmentField"));
    for (QLineEdit* e : {m_shipping, m_adjustment}) {
        e->setAlignment(Qt::AlignTrailing);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        e->setMaximumWidth(160);
        // textChanged also fires on programmatic changes, so the totals follow any change to these
        // two fields.
        connect(e, &QLineEdit::textChanged, this, &InvoiceFormScreen::renderTotals);
    }
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("totalValue"));
    m_subTotal->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_subTotal->setFont(chromeFont(13, QFont::DemiBold));
    m_total->setFont(chromeFont(16, QFont::Bold, true));
    cl->addWidget(fieldLabel(QStringLiteral("Sub Total")), 0, 0);
    cl->addWidget(m_subTotal, 0, 1);
    cl->addWidget(fieldLabel(QStringLiteral("Shipping Charges")), 1, 0);
    cl->addWidget(m_shipping, 1, 1, Qt::AlignTrailing);
    cl->addWidget(fieldLabel(QStringLiteral("Adjustment")), 2, 0);
    cl->addWidget(m_adjustment, 2, 1, Qt::AlignTrailing);
    auto* div = new QFrame;
    div->setProperty("themeRole", "divider");
    div->setFixedHeight(1);
    cl->addWidget(div, 3, 0, 1, 2);
    auto* totalLabel = new QLabel(QStringLiteral("Total (AED)"));
    totalLabel->setObjectName(QStringLiteral("totalLabel"));
    totalLabel->setFont(chromeFont(15, QFont::Bold, true));
    cl->addWidget(totalLabel, 4, 0);
    cl->addWidget(m_total, 4, 1);

    auto* lower = new QWidget;
    // Left empty here; placeLowerSection fills it and can reorder it later.
    m_lowerLayout = new QBoxLayout(QBoxLayout::LeftToRight, lower);
    m_lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_lowerLayout->setSpacing(20);
    col->addWidget(lower);

    // 6. Actions.
    m_saveSend = new BusyButton(QStringLiteral("SAVE AND SEND"));
    m_saveSend->setObjectName(QStringLiteral("saveSendButton"));
    m_saveDraft = new QPushButton(QStringLiteral("SAVE AS DRAFT"));
    m_saveDraft->setObjectName(QStringLiteral("saveDraftButton"));
    m_saveDraft->setProperty("variant", "outlined");
    m_cancel = new QPushButton(QStringLiteral("CANCEL"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", "text");
    // The status string sent with the request: "Open" for save and send, "Draft" for a draft.
    connect(m_saveSend, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Open")); });
    connect(m_saveDraft, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Draft")); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_onCancel) {
            auto cb = m_onCancel;
            cb();
        }
    });
    auto* actions = new QWidget;
    m_actionsLayout = new QBoxLayout(QBoxLayout::LeftToRight, actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(12);
    col->addWidget(actions);
    col->addStretch(1);

    placeHeaderFields();
    placeLowerSection();
}

// Re-flows the six header cells into one column when narrow or three when wide. Cell i goes to row
// i / columns and column i % columns, so the wide layout uses two rows of three and the narrow one
// six rows. Unused columns get no stretch.
void InvoiceFormScreen::placeHeaderFields()
{
    const bool narrow = isNarrow();
    for (QWidget* c : m_headerCells)
        m_headerGrid->removeWidget(c);
    const int columns = narrow ? 1 : 3;
    for (size_t i = 0; i < m_headerCells.size(); ++i)
        m_headerGrid->addWidget(m_headerCells[i], int(i) / columns, int(i) % columns, Qt::AlignTop);
    for (int c = 0; c < 3; ++c)
        m_headerGrid->setColumnStretch(c, c < columns ? 1 : 0);
}

void InvoiceFormScreen::placeLowerSection()
{
    const bool narrow = isNarrow();
    // Records the layout mode so resizeEvent can tell when the width crosses the narrow threshold.
    m_lastNarrow = narrow ? 1 : 0;
    // Deleting the taken layout items frees only the items; the widgets stay owned by their parent
    // widgets and are re-added below.
    while (m_lowerLayout->count() > 0)
        delete m_lowerLayout->takeAt(0);
    m_lowerLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // When wide, notes and totals share the width 6 to 4; when narrow they stack with no stretch.
    m_lowerLayout->addWidget(m_notesBox, narrow ? 0 : 6, Qt::AlignTop);
    m_lowerLayout->addWidget(m_totalsCard, narrow ? 0 : 4, Qt::AlignTop);

    while (m_actionsLayout->count() > 0)
        delete m_actionsLayout->takeAt(0);
    // Narrow stacks the primary action first; wide pushes all three buttons to the trailing edge
    // with the primary action last.
    if (narrow) {
        m_actionsLayout->setDirection(QBoxLayout::TopToBottom);
        m_actionsLayout->addWidget(m_saveSend);
        m_actionsLayout->addWidget(m_saveDraft);
        m_actionsLayout->addWidget(m_cancel);
    } else {
        m_actionsLayout->setDirection(QBoxLayout::LeftToRight);
        m_actionsLayout->addStretch(1);
        m_actionsLayout->addWidget(m_cancel);
        m_actionsLayout->addWidget(m_saveDraft);
        m_actionsLayout->addWidget(m_saveSend);
    }
}

void InvoiceFormScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Re-lays out only when the narrow state changes, not on every resize.
    if ((isNarrow() ? 1 : 0) != m_lastNarrow) {
        placeHeaderFields();
        placeLowerSection();
    }
}

void InvoiceFormScreen::renderBranches()
{
    m_branch->clear();
    for (const Branch& b : *m_branches)
        m_branch->addItem(b.name, b.id);
    // Selects the stored branch by its id; an id not in the list gives index -1 and no selection.
    m_branch->setCurrentIndex(m_branch->findData(m_selectedBranchId));
}

void InvoiceFormScreen::renderRows()
{
    // Tears down every existing row widget before rebuilding from m_itemRows, so each new row
    // captures its current index.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    for (size_t i = 0; i < m_itemRows.size(); ++i) {
        const int index = int(i);
        const InvoiceFormRow& r = m_itemRows[i];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("itemRow"));
        row->setProperty("rowIndex", index);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(8, 0, 8, 0);
        l->setSpacing(8);
        // The picker starts on the row's stored item id, and a pick routes back through
        // _chooseItem with this row's index.
        auto* picker = new SearchableItemDropdown(r.itemId, m_items, m_baseCurrency,
                                                  [this, index](const Json& item) { _chooseItem(index, item); }, false);
        picker->setObjectName(QStringLiteral("rowItem"));
        l->addWidget(picker, 2);
        // Ties each numeric cell to its InvoiceFormRow field through a member pointer, so one loop
        // builds all four edits and each edit writes to the right field.
        struct Cell {
            const char* name;
            double value;
            double InvoiceFormRow::*member;
        };
        const Cell cells[] = {{"rowQty", r.qty, &InvoiceFormRow::qty},
                              {"rowRate", r.rate, &InvoiceFormRow::rate},
                              {"rowDisc", r.disc, &InvoiceFormRow::disc},
                              {"rowTax", r.tax, &InvoiceFormRow::tax}};
        for (const Cell& c : cells) {
            auto* e = new QLineEdit(decimalText(c.value));
            e->setObjectName(QLatin1String(c.name));
            e->setAlignment(Qt::AlignTrailing);
            e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            e->setMinimumWidth(60);
            const auto member = c.member;
            // The index check guards a handler that fires after rows have shrunk. Unparsable text
            // stores 0.0, and only the row's amount and the totals refresh, so the edit keeps
            // focus and its raw text.
            connect(e, &QLineEdit::textEdited, this, [this, index, member](const QString& text) {
                if (index >= int(m_itemRows.size()))
                    return;
                m_itemRows[size_t(index)].*member = parsed(text);
                _updateRowCalculations(index);
            });
            l->addWidget(e, 1);
        }
        auto* amount = new QLabel(NumberUtil::fixed2(r.amount));
        amount->setObjectName(QStringLiteral("rowAmount"));
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        amount->setFont(chromeFont(13, QFont::DemiBold));
        l->addWidget(amount, 1);
        auto* del = new QToolButton;
        del->setObjectName(QStringLiteral("rowDelete"));
        del->setText(QStringLiteral("\u2715"));
        del->setToolTip(QStringLiteral("Remove row"));
        del->setAutoRaise(true);
        del->setFixedWidth(32);
        // The danger colour is written into the style sheet when the row is built, so refreshView
        // re-renders rows to pick up palette changes.
        del->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(cssRgba(QColor::fromRgba(AppThemePalette::kDanger))));
        // The captured index refers to this render; _removeRow re-renders at once, so later rows
        // receive shifted indices.
        connect(del, &QToolButton::clicked, this, [this, index] { _removeRow(index); });
        l->addWidget(del);
        m_rowsLayout->addWidget(row);
    }
}

void InvoiceFormScreen::renderTotals()
{
    m_subTotal->setText(NumberUtil::fixed2(subTotal()));
    m_total->setText(NumberUtil::fixed2(total()));
}

void InvoiceFormScreen::renderError()
{
    m_errorBox->setText(m_errorMessage);
    m_errorBox->setVisible(!m_errorMessage.isEmpty());
}

// Each colour is written into a style sheet here, so a theme change only shows after this runs
// again, as refreshView does.
void InvoiceFormScreen::applyColours()
{
    const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
    m_errorBox->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
                                             "padding: 10px 14px; }")
                                  .arg(cssRgba(danger), cssRgba(danger, 0.08), cssRgba(danger, 0.4)));
    m_invoiceNoError->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(cssRgba(danger)));
    m_total->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::accent())));
    m_saveSend->setSpinnerColor(Qt::white);
}

// Rebuilds the rows too, because row widgets carry colours fixed at creation.
void InvoiceFormScreen::refreshView()
{
    applyColours();
    m_customer->refreshView();
    renderRows();
    renderTotals();
}

// ---------------------------------------------------------------------------------------------
// Operations

void InvoiceFormScreen::_addRow()
{
    m_itemRows.push_back(InvoiceFormRow{});
    renderRows();
    renderTotals();
}

// Ignores out-of-range indices and keeps at least one row; for example, with a single row left the
// delete button does nothing.
void InvoiceFormScreen::_removeRow(int index)
{
    if (m_itemRows.size() <= 1 || index < 0 || index >= int(m_itemRows.size()))
        return;
    m_itemRows.erase(m_itemRows.begin() + index);
    renderRows();
    renderTotals();
}

void InvoiceFormScreen::_updateRowCalculations(int index)
{
    if (index < 0 || index >= int(m_itemRows.size()))
        return;
    InvoiceFormRow& r = m_itemRows[size_t(index)];
    r.amount = InvoiceFormRow::amountOf(r.qty, r.rate, r.disc, r.tax);
    // Only the amount label changes, so the field being typed in keeps its focus.
    const auto rows = m_rowsLayout->parentWidget()->findChildren<QWidget*>(QStringLiteral("itemRow"), Qt::FindDirectChildrenOnly);
    for (QWidget* row : rows)
        if (row->property("rowIndex").toInt() == index)
            if (auto* amount = row->findChild<QLabel*>(QStringLiteral("rowAmount")))
                amount->setText(NumberUtil::fixed2(r.amount));
    renderTotals();
}

// Picking an item takes its selling price and tax rate (0.0 when absent) and keeps the row's
// quantity and discount. The full re-render is needed because the rate and tax edit boxes show new
// values.
void InvoiceFormScreen::_chooseItem(int index, const Json& item)
{
    if (index < 0 || index >= int(m_itemRows.size()))
        return;
    InvoiceFormRow& r = m_itemRows[size_t(index)];
    r.itemId = idOf(item);
    r.rate = JsonUtil::number(item, "selling_price", 0.0);
    r.tax = JsonUtil::number(item, "tax_rate", 0.0);
    r.amount = InvoiceFormRow::amountOf(r.qty, r.rate, r.disc, r.tax);
    renderRows();
    renderTotals();
}

void InvoiceFormScreen::_chooseCustomer(const QString& name)
{
    m_customerName = name;
    // Pushes the name back to the dropdown so its shown selection matches m_customerName.
    m_customer->setSelectedName(name);
}

void InvoiceFormScreen::_chooseBranch(const QString& id)
{
    m_selectedBranchId = id;
    m_branch->setCurrentIndex(m_branch->findData(id));
}

void InvoiceFormScreen::_chooseTerms(const QString& t)
{
    m_selectedTerms = t;
    m_terms->setCurrentIndex(m_terms->findText(t));
    int days = 0;
    if (t == QLatin1String("Net 15"))
        days = 15;
    else if (t == QLatin1String("Net 30"))
        days = 30;
    else if (t == QLatin1String("Net 60"))
        days = 60;
    // The due date is the invoice date plus the term's days in milliseconds; "Net 30" adds 30 *
    // 86,400,000 ms, and any other text adds zero.
    m_dueDate = m_invoiceDate.addMSecs(qint64(days) * 24 * 3600 * 1000);
}

// m_isSaving blocks a second save while a request is in flight; the save button shows its busy
// state and the other two buttons are disabled.
void InvoiceFormScreen::_isLoading(bool value)
{
    m_isSaving = value;
    m_saveSend->setBusy(value);
    m_saveDraft->setEnabled(!value);
    m_cancel->setEnabled(!value);
}

Branch InvoiceFormScreen::postingBranch() const
{
    // The stored id may match either a branch's id or its branch code.
    for (const Branch& b : *m_branches)
        if (b.id == m_selectedBranchId || b.branchCode == m_selectedBranchId)
            return b;
    // Falls back to the first branch, and with no branches at all to a built-in head office priced
    // in the base currency.
    if (!m_branches->empty())
        return m_branches->front();
    Branch b;
    b.id = QStringLiteral("BR-MAIN");
    b.branchCode = QStringLiteral("BR-MAIN");
    b.name = QStringLiteral("Head Office");
    b.country = QStringLiteral("UAE");
    b.address = QStringLiteral("Head Office");
    b.currency = m_baseCurrency;
    return b;
}

Json InvoiceFormScreen::buildRequest(const QString& status) const
{
    const double shipping = parsed(m_shipping->text());
    const double adjustment = parsed(m_adjustment->text());
    // Row totals are recomputed from the raw fields here rather than taken from the stored
    // amounts.
    const InvoiceTotals t = invoiceTotals(m_itemRows);
    // Every credit is posted in whole cents and the receivable is their sum, so the document balances.
    const SalesJournal journal = salesInvoiceJournal(t.net + shipping + adjustment, t.vat);

    const Branch branch = postingBranch();
    const QString currency = branch.currency;
    // Uses the rate stored under the branch currency's code; a missing entry or a non-numeric
    // value leaves the rate at 1.0.
    double rate = 1.0;
    if (m_exchangeRates->is_object() && m_exchangeRates->contains(currency.toStdString())) {
        const Json& v = (*m_exchangeRates)[currency.toStdString()];
        if (v.is_number())
            rate = v.get<double>();
    }

    InvoiceCreateRequest r;
    // A user without "dataid" sends a null value.
    r.dataid = m_user.is_object() && m_user.contains("dataid") ? m_user["dataid"] : Json();
    r.voucherNo = m_invoiceNo->text().trimmed();
    r.voucherDate = documentDate(m_invoiceDate);
    r.voucherTypeId = VoucherType::SalesInvoice;
    // The narration carries the notes untrimmed, while the form section carries them trimmed.
    r.narration = m_customerNotes->toPlainText();
    r.totalAmount = journal.total;
    r.invoiceTemplate = QStringLiteral("Modern");
    r.currencyCode = currency;
    r.exchangeRate = rate;
    r.branchId = m_selectedBranchId;
    r.status = status;
    r.customerName = m_customerName.trimmed();
    r.form = InvoiceFormFields{documentDate(m_dueDate),
                               m_salesperson->text().trimmed(),
                               shipping,
                               adjustment,
                               m_customerNotes->toPlainText().trimmed(),
                               m_termsConditions->toPlainText().trimmed()};
    r.details = journal.details;
    // Each row goes out as an outgoing stock line; a missing id becomes 0, though _handleSave
    // stops any save where a row has no item.
    for (const InvoiceFormRow& row : m_itemRows)
        r.items.push_back(StockLine{row.itemId.value_or(0), row.qty, row.rate, QString(StockLine::Out), row.disc, row.tax});
    return r.toJson();
}

void InvoiceFormScreen::_handleSave(const QString& status)
{
    // A save already in flight makes further clicks no-ops.
    if (m_isSaving)
        return;
    // 1. The invoice number must not be empty (blanks pass and are posted trimmed).
    const bool missingNumber = m_invoiceNo->text().isEmpty();
    m_invoiceNoError->setVisible(missingNumber);
    m_invoiceNo->setProperty("error", missingNumber);
    // Unpolish and polish re-apply the style sheet so the "error" property change is drawn.
    m_invoiceNo->style()->unpolish(m_invoiceNo);
    m_invoiceNo->style()->polish(m_invoiceNo);
    if (missingNumber)
        return;
    // 2. Every row needs an item.
    for (const InvoiceFormRow& r : m_itemRows) {
        // The first row without an item stops the save and shows one message for the whole table.
        if (!r.itemId) {
            m_errorMessage = QStringLiteral("Please select a product/service item for all lines.");
            renderError();
            return;
        }
    }
    _isLoading(true);
    const Json body = buildRequest(status);
    // The reply clears the busy state before either branch. On success m_onSaved is copied and
    // then called, so it stays alive during the call.
    whenReady(ApiClient::post(QStringLiteral("/api/invoices/create"), body), this, [this](const Json& reply) {
        _isLoading(false);
        if (isSuccess(reply)) {
            if (m_onSaved) {
                auto cb = m_onSaved;
                cb();
            }
            return;
        }
        // Uses the server's "error" text when the reply has it, otherwise a generic failure
        // message.
        const QString error = reply.is_object() && JsonUtil::has(reply, "error") ? JsonUtil::text(reply, "error") : QString();
        m_errorMessage = error.isEmpty() ? QStringLiteral("Saving invoice failed.") : error;
        renderError();
    });
}
