/*
 * The form for a new sales invoice: a customer picker, the number, branch, order number,
 * salesperson and terms, an item table of quantity, rate, discount and tax per row, notes, a
 * totals card and the save buttons. The constructor builds the widgets, sets the starting state
 * and renders it. Typing in a row recomputes only that row's amount and the totals, while choosing
 * an item, adding or removing a row rebuilds every row. Saving checks the number, the customer,
 * the items and then invoiceProblems in that order, builds the request around a sales journal and
 * posts it, calling the saved callback on success and showing the server's error otherwise.
 * Resizes move the header and lower sections between a narrow and a wide arrangement.
 */
#include "utils/async.h"
#include "screens/invoices/invoice_form_screen.h"

#include "widgets/horizontal_scroller.h"
#include "invoices/tax_invoice.h"
#include "services/api_client.h"
#include "services/invoices_service.h"
#include "theme/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/voucher_form_screen.h"

#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using JsonUtil::isSuccess;

using NumberUtil::decimalText;

// Text that does not parse counts as 0.0.
double parsed(const QString& text) { return NumberUtil::parseOr(text, 0.0); }

using FormKit::fieldLabel;
using FormKit::labelled;

// The form's own refusals, read again in the language of a switch.
constexpr const char* kSelectCustomerSource = QT_TRANSLATE_NOOP("InvoiceFormScreen", "Please select a customer for this invoice.");
constexpr const char* kSelectItemSource = QT_TRANSLATE_NOOP("InvoiceFormScreen", "Please select a product/service item for all lines.");
constexpr const char* kSaveFailedSource = QT_TRANSLATE_NOOP("InvoiceFormScreen", "Saving invoice failed.");

// The least the item table is laid out in: an item picker and five number cells that still hold
// their texts, within the form at a small laptop's width (wider forms share the rest).
constexpr int kTableWidth = 600;
// The item column's share against one of each number column: room for the picker's prompt.
constexpr int kItemStretch = 3;

} // namespace

// The row's amount is the gross cents that VoucherAmounts::salesLine reports for these figures, so
// it is always a whole number of cents.
Money InvoiceFormRow::amountOf(double q, double r, double d, double t)
{
    return Money::fromCents(VoucherAmounts::salesLine(q, r, d, t).grossCents());
}

// Each row is priced by the same salesLine as amountOf, so the totals card sums exactly what the
// row amount labels show.
InvoiceTotals invoiceTotals(const std::vector<InvoiceFormRow>& rows)
{
    return VoucherFormTotals::of(rows, [](const InvoiceFormRow& r) { return VoucherAmounts::salesLine(r.qty, r.rate, r.disc, r.tax); });
}

// Problems come in row order, then shipping, adjustment and total; form-level ones carry row -1. A
// null shipping or adjustment means the typed figure did not fit in cents.
std::vector<InvoiceProblem> invoiceProblems(const std::vector<InvoiceFormRow>& rows, std::optional<Money> shipping,
                                            std::optional<Money> adjustment)
{
    using Field = InvoiceProblem::Field;
    std::vector<InvoiceProblem> out;
    // Translated once and shared by every too-large problem.
    const QString tooLarge = QCoreApplication::translate("InvoiceFormScreen", "Amount is too large.");
    bool linesFit = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const InvoiceFormRow& r = rows[i];
        const int row = int(i);
        // The server takes stock lines of a quantity above 0 and a discount from 0 to 100 %.
        if (r.qty < 0)
            out.push_back({row, Field::Qty, QCoreApplication::translate("InvoiceFormScreen", "Quantity cannot be negative.")});
        else if (r.qty == 0)
            out.push_back({row, Field::Qty, QCoreApplication::translate("InvoiceFormScreen", "Quantity must be above 0.")});
        else if (!VoucherAmounts::fitsInCents(r.qty))
            out.push_back({row, Field::Qty, tooLarge});
        // The discount is checked apart from the quantity, so one row can hold a quantity problem
        // and a discount problem at once.
        if (r.disc > 100.0)
            out.push_back({row, Field::Disc, QCoreApplication::translate("InvoiceFormScreen", "Discount cannot be more than 100%.")});
        else if (r.disc < 0.0)
            out.push_back({row, Field::Disc, QCoreApplication::translate("InvoiceFormScreen", "Discount cannot be negative.")});
        // Marks the Rate cell both when the rate itself is beyond cents and when the line computed
        // from all four figures is not valid.
        if (!VoucherAmounts::fitsInCents(r.rate) || !VoucherAmounts::salesLine(r.qty, r.rate, r.disc, r.tax).valid) {
            out.push_back({row, Field::Rate, tooLarge});
            linesFit = false;
        }
    }
    if (!shipping)
        out.push_back({-1, Field::Shipping, tooLarge});
    if (!adjustment)
        out.push_back({-1, Field::Adjustment, tooLarge});
    // The total is only checked when nothing else was found, so shipping and adjustment are both
    // set here. Example: gross 50.00, shipping 0.00 and adjustment -60.00 give -1000 cents, which
    // is below zero.
    if (out.empty() && linesFit) {
        const InvoiceTotals t = invoiceTotals(rows);
        const long long total = (t.gross + *shipping + *adjustment).cents();
        if (total < 0)
            out.push_back({-1, Field::Total, QCoreApplication::translate("InvoiceFormScreen", "The invoice total cannot be below zero.")});
        else if (total > VoucherAmounts::kMaxCents)
            out.push_back({-1, Field::Total, tooLarge});
    }
    return out;
}

// Built once; the texts are marked for translation but kept in English, and buildTermsCombo
// translates them for display.
const QStringList& InvoiceFormScreen::terms()
{
    // Stored and compared in English; the combo shows them translated.
    static const QStringList t{QString::fromLatin1(QT_TRANSLATE_NOOP("InvoiceFormScreen", "Due on Receipt")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("InvoiceFormScreen", "Net 15")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("InvoiceFormScreen", "Net 30")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("InvoiceFormScreen", "Net 60"))};
    return t;
}

// The base receives "Due on Receipt" and "BR-MAIN" as its starting terms and branch. build() has
// to run before initState(), which writes into m_number.
InvoiceFormScreen::InvoiceFormScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                                     Callback onCancel, QWidget* parent)
    : VoucherFormScreen("invoiceFormScreen", QStringLiteral("Due on Receipt"), QStringLiteral("BR-MAIN"),
                        VoucherFormArguments(user, workspace, activeBranchId, std::move(onSaved), std::move(onCancel)),
                        parent)
{
    build();
    initState();
    renderAll();
}

InvoiceFormScreen::~InvoiceFormScreen() = default;

// Only the arguments are replaced; the draft is not reset here.
void InvoiceFormScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                                     Callback onCancel)
{
    setFormArguments(VoucherFormArguments(user, workspace, activeBranchId, std::move(onSaved), std::move(onCancel)));
}

// The branch is the first one known, replaced by the active branch when that is not "all" and
// matches a branch id. Example: with "all", or an active id that no branch has, the first branch
// stays selected.
void InvoiceFormScreen::initState()
{
    const QDateTime now = VoucherClock::now();
    m_date = now;
    // The form starts on "Due on Receipt", so the due date starts as the invoice date.
    m_dueDate = now;
    if (!m_args.branches->empty())
        m_selectedBranchId = m_args.branches->front().id;
    // The number is proposed by the invoice number rule from the same moment used for the date.
    m_number->setText(VoucherNumberRule::invoice().propose(now));
    if (m_args.activeBranchId != QLatin1String("all")) {
        for (const Branch& b : *m_args.branches)
            if (b.id == m_args.activeBranchId) {
                m_selectedBranchId = m_args.activeBranchId;
                break;
            }
    }
}

QString InvoiceFormScreen::customerName() const { return m_partyName; }
QString InvoiceFormScreen::invoiceNumber() const { return m_number->text(); }

// Unparsable text counts as 0, so an empty shipping field adds nothing.
double InvoiceFormScreen::typedShipping() const { return parsed(m_shipping->text()); }
double InvoiceFormScreen::typedAdjustment() const { return parsed(m_adjustment->text()); }

std::optional<Money> InvoiceFormScreen::total() const
{
    const std::optional<Money> shipping = VoucherAmounts::centsIfFit(typedShipping());
    const std::optional<Money> adjustment = VoucherAmounts::centsIfFit(typedAdjustment());
    if (!shipping || !adjustment)
        return std::nullopt;
    return invoiceTotals(m_itemRows.all()).gross + *shipping + *adjustment;
}

// ---------------------------------------------------------------------------------------------
// Building

void InvoiceFormScreen::build()
{
    // The title and close texts are lambdas, so a language switch can read them again.
    QVBoxLayout* col = buildPage("invoiceFormScroll", "invoiceFormPage", 16, [] { return tr("New Invoice"); },
                                 [] { return tr("Close"); });
    col->setContentsMargins(24, 20, 24, 24);
    m_title->setProperty("textStyle", "headlineMedium");

    // 3. Header fields.
    // The picker's party label stays English (the picker reads it in the current language).
    buildPartyPicker(QStringLiteral("Customer"), "customerPicker",
                     [this](const QString& name, const Json& id) { _chooseCustomer(name, id); });
    buildNumberField("invoiceNoField", "invoiceNoError", [] { return tr("Required"); });
    buildBranchCombo();
    m_orderNo = new QLineEdit;
    m_orderNo->setObjectName(QStringLiteral("orderNoField"));
    m_salesperson = new QLineEdit(defaultSalesperson(m_args.user));
    m_salesperson->setObjectName(QStringLiteral("salespersonField"));
    // The combo holds each term's English text as data and shows tr() of it, so the stored value
    // stays English whatever the language.
    buildTermsCombo(terms(), [](const QVariant& t) { return tr(t.toString().toLatin1().constData()); },
                    [this](const QString& t) { _chooseTerms(t); });

    auto* header = new QWidget;
    m_headerGrid = new QGridLayout(header);
    m_headerGrid->setContentsMargins(0, 0, 0, 0);
    m_headerGrid->setHorizontalSpacing(16);
    m_headerGrid->setVerticalSpacing(12);
    // Cells in reading order: customer, number, branch, order number, salesperson, terms.
    // placeHeaderFields puts them on the grid.
    m_headerCells = {labelled(m_texts, [] { return tr("Customer"); }, m_party),
                     labelled(m_texts, [] { return tr("Invoice # *"); }, m_number, m_numberError),
                     labelled(m_texts, [] { return tr("Branch/Location *"); }, m_branch),
                     labelled(m_texts, [] { return tr("Order Number"); }, m_orderNo),
                     labelled(m_texts, [] { return tr("Salesperson"); }, m_salesperson),
                     labelled(m_texts, [] { return tr("Terms *"); }, m_terms)};
    // Parented to the header now; their grid positions are set afterwards by placeHeaderFields.
    for (QWidget* c : m_headerCells)
        c->setParent(header);
    col->addWidget(header);

    // 4. Item table.
    auto* heading = m_texts.label(new QLabel, [] { return tr("Item Table"); });
    heading->setObjectName(QStringLiteral("itemTableHeading"));
    heading->setProperty("textStyle", "titleLarge");
    col->addWidget(heading);
    m_table = new QWidget;
    m_table->setObjectName(QStringLiteral("itemTable"));
    m_table->setMinimumWidth(kTableWidth);
    auto* tl = new QVBoxLayout(m_table);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(6);
    auto* headRow = new QWidget;
    headRow->setObjectName(QStringLiteral("itemTableHeader"));
    auto* hl = new QHBoxLayout(headRow);
    hl->setContentsMargins(8, 6, 8, 6);
    hl->setSpacing(8);
    // The first column is the item column, with stretch kItemStretch like each row's picker, and
    // the five number columns get stretch 1 like the row cells, so the headings line up over the
    // cells.
    const FormTexts::Text heads[] = {[] { return tr("ITEM DETAILS"); }, [] { return tr("QTY"); },
                                     [] { return tr("RATE"); },         [] { return tr("DISCOUNT (%)"); },
                                     [] { return tr("TAX (%)"); },      [] { return tr("AMOUNT"); }};
    for (int i = 0; i < int(std::size(heads)); ++i) {
        auto* h = m_texts.label(new QLabel, heads[i]);
        h->setObjectName(QStringLiteral("itemTableHeaderLabel"));
        h->setFont(chromeFont(11, QFont::Bold));
        h->setAlignment(i == 0 ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignTrailing | Qt::AlignVCenter);
        hl->addWidget(h, i == 0 ? kItemStretch : 1);
    }
    // Keeps room at the end of the heading row for the column where each row has its delete
    // button.
    hl->addSpacing(32);
    tl->addWidget(headRow);
    m_rowTable = new FormRowTable(6);
    tl->addWidget(m_rowTable);
    buildAddRow([] { return tr("+  Add Row"); }, "text");
    // The accent text deepens where it reads faintly on the form's background.
    m_addRow->setStyleSheet(QStringLiteral("QPushButton { color: %1; }")
                                .arg(StyleKit::legibleOn(AppTheme::accent(), AppTheme::background()).name()));
    connect(m_addRow, &QPushButton::clicked, this, &InvoiceFormScreen::_addRow);
    tl->addWidget(m_addRow, 0, Qt::AlignLeading);
    // Below kTableWidth the table scrolls sideways inside the form rather than squeezing its
    // cells.
    auto* tableScroll = new HorizontalScroller(m_table);
    tableScroll->setObjectName(QStringLiteral("itemTableScroll"));
    col->addWidget(tableScroll);

    // 5. Notes, terms and the totals card.
    m_customerNotes = new QPlainTextEdit(tr("Thanks for your business."));
    m_customerNotes->setObjectName(QStringLiteral("customerNotesField"));
    m_termsConditions = new QPlainTextEdit;
    m_termsConditions->setObjectName(QStringLiteral("termsConditionsField"));
    // Tab leaves the note fields rather than typing a tab character, and each field is three text
    // lines tall plus 28 pixels.
    for (QPlainTextEdit* e : {m_customerNotes, m_termsConditions}) {
        e->setTabChangesFocus(true);
        const int lineH = e->fontMetrics().lineSpacing();
        e->setFixedHeight(lineH * 3 + 28);
    }
    m_notesBox = new QWidget;
    auto* nl = new QVBoxLayout(m_notesBox);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(12);
    nl->addWidget(labelled(m_texts, [] { return tr("Customer Notes"); }, m_customerNotes));
    nl->addWidget(labelled(m_texts, [] { return tr("Terms & Conditions"); }, m_termsConditions));

    m_totalsCard = new QFrame;
    m_totalsCard->setObjectName(QStringLiteral("totalsCard"));
    m_totalsCard->setProperty("themeRole", "card");
    auto* cl = new QGridLayout(m_totalsCard);
    cl->setContentsMargins(18, 16, 18, 16);
    cl->setHorizontalSpacing(12);
    cl->setVerticalSpacing(10);
    m_subTotal = new QLabel;
    m_subTotal->setObjectName(QStringLiteral("taxableValue"));
    m_vat = new QLabel;
    m_vat->setObjectName(QStringLiteral("vatValue"));
    m_baseVat = new QLabel;
    m_baseVat->setObjectName(QStringLiteral("baseVatValue"));
    m_shipping = new QLineEdit(QStringLiteral("0.0"));
    m_shipping->setObjectName(QStringLiteral("shippingField"));
    m_adjustment = new QLineEdit(QStringLiteral("0.0"));
    m_adjustment->setObjectName(QStringLiteral("adjustmentField"));
    for (QLineEdit* e : {m_shipping, m_adjustment}) {
        e->setAlignment(Qt::AlignTrailing);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        e->setMaximumWidth(160);
        // Each keystroke in shipping or adjustment updates the totals, and updates the problem
        // marks once a save has shown them.
        connect(e, &QLineEdit::textChanged, this, [this] {
            renderTotals();
            recheck();
        });
    }
    // The inline errors stay hidden until showProblems fills and shows them.
    m_shippingError = FormKit::inlineError("shippingError");
    m_adjustmentError = FormKit::inlineError("adjustmentError");
    m_totalError = FormKit::inlineError("totalError");
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("totalValue"));
    for (QLabel* l : {m_subTotal, m_vat, m_baseVat, m_total})
        l->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_subTotal->setFont(chromeFont(13, QFont::DemiBold));
    m_vat->setFont(chromeFont(13, QFont::DemiBold));
    m_baseVat->setFont(chromeFont(12));
    m_total->setFont(chromeFont(16, QFont::Bold, true));
    // As the printed invoice: the amount before VAT, the VAT, what is added, and the total in the
    // invoice's currency (the posting branch's).
    cl->addWidget(m_texts.label(fieldLabel(QString()), [] { return tr("Taxable Amount"); }), 0, 0);
    cl->addWidget(m_subTotal, 0, 1);
    cl->addWidget(m_texts.label(fieldLabel(QString()), [] { return tr("VAT"); }), 1, 0);
    cl->addWidget(m_vat, 1, 1);
    cl->addWidget(m_texts.label(fieldLabel(QString()), [] { return tr("Shipping Charges"); }), 2, 0);
    cl->addWidget(m_shipping, 2, 1, Qt::AlignTrailing);
    cl->addWidget(m_shippingError, 3, 0, 1, 2);
    cl->addWidget(m_texts.label(fieldLabel(QString()), [] { return tr("Adjustment"); }), 4, 0);
    cl->addWidget(m_adjustment, 4, 1, Qt::AlignTrailing);
    cl->addWidget(m_adjustmentError, 5, 0, 1, 2);
    auto* div = new QFrame;
    div->setProperty("themeRole", "divider");
    div->setFixedHeight(1);
    cl->addWidget(div, 6, 0, 1, 2);
    m_totalLabel = new QLabel;
    m_totalLabel->setObjectName(QStringLiteral("totalLabel"));
    m_totalLabel->setFont(chromeFont(15, QFont::Bold, true));
    cl->addWidget(m_totalLabel, 7, 0);
    cl->addWidget(m_total, 7, 1);
    cl->addWidget(m_totalError, 8, 0, 1, 2);
    // An invoice in another currency: its VAT in the base currency, at the rate it is posted at.
    m_baseVatLabel = fieldLabel(QString());
    m_baseVatLabel->setObjectName(QStringLiteral("baseVatLabel"));
    cl->addWidget(m_baseVatLabel, 9, 0);
    cl->addWidget(m_baseVat, 9, 1);

    // The notes and the totals card share this layout, which placeLowerSection fills and arranges.
    auto* lower = new QWidget;
    m_lowerLayout = new QBoxLayout(QBoxLayout::LeftToRight, lower);
    m_lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_lowerLayout->setSpacing(20);
    col->addWidget(lower);

    // 6. Actions.
    m_saveSend = new BusyButton;
    m_saveSend->setObjectName(QStringLiteral("saveSendButton"));
    m_texts.bind(m_saveSend, [button = m_saveSend] { button->setLabel(tr("SAVE AND SEND")); });
    m_saveDraft = new QPushButton;
    m_texts.button(m_saveDraft, [] { return tr("SAVE AS DRAFT"); });
    m_saveDraft->setObjectName(QStringLiteral("saveDraftButton"));
    m_saveDraft->setProperty("variant", "outlined");
    m_cancel = new QPushButton;
    m_texts.button(m_cancel, [] { return tr("CANCEL"); });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", "text");
    // Save and send posts the status "Open", and Save as draft posts "Draft".
    connect(m_saveSend, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Open")); });
    connect(m_saveDraft, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Draft")); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_args.cancelled(); });
    auto* actions = new QWidget;
    m_actionsLayout = new QBoxLayout(QBoxLayout::LeftToRight, actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(12);
    col->addWidget(actions);
    col->addStretch(1);

    // The first placement; after that, resizeEvent places again only when the narrow class
    // changes.
    placeHeaderFields();
    placeLowerSection();
}

// Every cell is removed and added again row by row. Example: wide, three columns, the fifth cell
// (Salesperson, index 4) goes to row 1, column 1; narrow, it goes to row 4, column 0. Columns left
// unused get stretch 0.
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
    // Records the class, so that resizeEvent rearranges only when it changes.
    m_lastNarrow = narrow ? 1 : 0;
    // Deleting a taken layout item does not delete its widget, so the notes box and the card
    // survive and are added again.
    while (m_lowerLayout->count() > 0)
        delete m_lowerLayout->takeAt(0);
    m_lowerLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_lowerLayout->addWidget(m_notesBox, narrow ? 0 : 6, Qt::AlignTop);
    m_lowerLayout->addWidget(m_totalsCard, narrow ? 0 : 4, Qt::AlignTop);

    while (m_actionsLayout->count() > 0)
        delete m_actionsLayout->takeAt(0);
    // Narrow: the buttons are stacked with the primary first. Wide: a stretch pushes them to the
    // trailing edge, in the order cancel, draft, save and send.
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
    if ((isNarrow() ? 1 : 0) != m_lastNarrow) {
        placeHeaderFields();
        placeLowerSection();
    }
}

// Every row widget is rebuilt from m_itemRows. Handlers capture the row index and look the row up
// again when they run, returning if it is gone. Marks shown before the rebuild are restored
// afterwards.
void InvoiceFormScreen::renderRows()
{
    m_rowTable->clear();
    for (int index = 0; index < m_itemRows.count(); ++index) {
        const InvoiceFormRow& r = *m_itemRows.at(index);
        const FormRowTable::Row row = m_rowTable->addRow(index, quint64(index), QMargins(8, 0, 8, 0));
        auto* l = row.cells;
        auto* picker = new SearchableItemDropdown(r.itemId, m_args.items, m_args.baseCurrency,
                                                  [this, index](const Item& item) { _chooseItem(index, item); }, false);
        picker->setObjectName(QStringLiteral("rowItem"));
        l->addWidget(picker, kItemStretch);
        // Pairs a cell's object name and shown value with the row member its edits write to.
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
            QLineEdit* e = FormRowTable::numberCell(c.name, decimalText(c.value));
            const auto member = c.member;
            // textEdited fires only on user edits, never on setText, so building the cells
            // triggers no recalculation.
            connect(e, &QLineEdit::textEdited, this, [this, index, member](const QString& text) {
                InvoiceFormRow* row = m_itemRows.at(index);
                if (!row)
                    return;
                // Unparsable text is stored as 0.
                row->*member = parsed(text);
                _updateRowCalculations(index);
            });
            l->addWidget(e, 1);
        }
        // Named "rowAmount" so that _updateRowCalculations can find it and change only this label.
        auto* amount = new QLabel(NumberUtil::fixed2(r.amount.amount()));
        amount->setObjectName(QStringLiteral("rowAmount"));
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        amount->setFont(chromeFont(13, QFont::DemiBold));
        l->addWidget(amount, 1);
        l->addWidget(FormRowTable::deleteButton([this, index] { _removeRow(index); }));
    }
    if (m_checkShown)
        showProblems(false);
    // Rows without an item are marked again only while that refusal is the message on screen.
    if (m_errorMessage == kSelectItemMessage())
        markRowsWithoutItem();
}

// Each row widget is paired with whether its row lacks an item id. With bringIntoView, the scroll
// area is passed so the first marked row can be scrolled to.
bool InvoiceFormScreen::markRowsWithoutItem(bool bringIntoView)
{
    std::vector<std::pair<QWidget*, bool>> rows;
    for (int i = 0; i < m_itemRows.count(); ++i)
        rows.emplace_back(m_rowTable->rowAt(i), !m_itemRows.at(i)->itemId);
    return FormKit::markRowsWithoutItem(rows, bringIntoView ? m_scroll : nullptr);
}

void InvoiceFormScreen::renderTotals()
{
    // A figure beyond what cents hold is refused on saving; until then it shows as a dash. The
    // figures are written from their amounts, as the rows' are (beyond 2^46 cents a double's two
    // decimals can be a cent off the cents).
    const auto text = [](std::optional<Money> m) {
        // A missing amount, or one beyond cents, shows as an em dash.
        return m && VoucherAmounts::fitsInCents(m->amount()) ? NumberUtil::fixed2(m->amount()) : QStringLiteral("\u2014");
    };
    const InvoiceTotals t = invoiceTotals(m_itemRows.all());
    m_subTotal->setText(text(t.net));
    m_vat->setText(text(t.vat));
    m_total->setText(text(total()));
    const Branch branch = postingBranch();
    m_totalLabel->setText(tr("Total (%1)").arg(AppLocale::leftToRight(branch.currency)));
    // Foreign only when both currencies are known and differ ignoring case. Example: base "AED"
    // and branch "usd" is foreign; base "AED" and branch "aed" is not.
    const bool foreign = !m_args.baseCurrency.isEmpty() && !branch.currency.isEmpty()
                         && branch.currency.compare(m_args.baseCurrency, Qt::CaseInsensitive) != 0;
    m_baseVatLabel->setVisible(foreign);
    m_baseVat->setVisible(foreign);
    if (foreign) {
        m_baseVatLabel->setText(tr("VAT (%1)").arg(AppLocale::leftToRight(m_args.baseCurrency)));
        // The VAT converted into the base currency at the exchange rate of the branch's currency.
        const Money base = TaxInvoice::inBaseCurrency(t.vat, m_args.exchangeRate(branch.currency));
        m_baseVat->setText(text(base));
    }
}

void InvoiceFormScreen::applyColours()
{
    applyFormColours();
    m_total->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::accent())));
    m_saveSend->setSpinnerColor(Qt::white);
}

void InvoiceFormScreen::refreshView()
{
    applyColours();
    // A language switch reads every interface text again in place; the draft (the customer, the
    // number, the typed fields and the rows) is not rebuilt, so nothing typed is lost.
    retranslateForm();
    for (int i = 0; i < m_itemRows.count(); ++i)
        showRowItem(m_rowTable->rowAt(i), m_itemRows.at(i)->itemId);
    recheck();
    // A message that is one of the form's own refusals is read again in the new language; any
    // other message is kept as it is.
    m_errorMessage = FormKit::reworded(m_errorMessage, "InvoiceFormScreen",
                                       {kSelectCustomerSource, kSelectItemSource, kSaveFailedSource});
    renderError();
    renderTotals();
}

// ---------------------------------------------------------------------------------------------
// Operations

void InvoiceFormScreen::_addRow()
{
    m_itemRows.add();
    renderRows();
    renderTotals();
}

void InvoiceFormScreen::_removeRow(int index)
{
    // Nothing is re-rendered when the index names no row.
    if (!m_itemRows.remove(index))
        return;
    renderRows();
    renderTotals();
}

// Recomputes one row's amount after an edit and then the totals. Rows are not rebuilt, so the cell
// being typed in keeps its focus.
void InvoiceFormScreen::_updateRowCalculations(int index)
{
    InvoiceFormRow* row = m_itemRows.at(index);
    if (!row)
        return;
    InvoiceFormRow& r = *row;
    r.amount = InvoiceFormRow::amountOf(r.qty, r.rate, r.disc, r.tax);
    // Only the amount label changes, so the field being typed in keeps its focus.
    if (QWidget* rowWidget = m_rowTable->rowAt(index))
        if (auto* amount = rowWidget->findChild<QLabel*>(QStringLiteral("rowAmount")))
            amount->setText(NumberUtil::fixed2(r.amount.amount()));
    renderTotals();
    recheck();
}

// The rate and tax come from the item's selling price and tax rate, 0 when either is missing. Rows
// are rebuilt so the picker shows the chosen item.
void InvoiceFormScreen::_chooseItem(int index, const Item& item)
{
    InvoiceFormRow* row = m_itemRows.at(index);
    if (!row)
        return;
    InvoiceFormRow& r = *row;
    r.itemId = FormKit::itemIdOf(item);
    r.rate = item.sellingPrice.number(0.0);
    r.tax = item.taxRate.number(0.0);
    r.amount = InvoiceFormRow::amountOf(r.qty, r.rate, r.disc, r.tax);
    renderRows();
    renderTotals();
    // The refusal for rows without an item goes once every row has one.
    if (m_errorMessage == kSelectItemMessage() && m_itemRows.allHaveItems()) {
        m_errorMessage.clear();
        renderError();
    }
    recheck();
}

void InvoiceFormScreen::_chooseCustomer(const QString& name, const Json& ledgerId)
{
    m_partyName = name;
    m_partyId = ledgerId;
    m_party->setSelectedName(name);
    // The mark and the customer refusal are cleared only for a non-blank name; choosing a blank
    // one leaves them as they are.
    if (!name.trimmed().isEmpty()) {
        FormKit::markError(m_party, false);
        if (m_errorMessage == kSelectCustomerMessage()) {
            m_errorMessage.clear();
            renderError();
        }
    }
}

// The user's "name", else "username", trimmed; empty when both are blank or absent.
QString InvoiceFormScreen::defaultSalesperson(const Json& user)
{
    for (const char* key : {"name", "username"}) {
        const QString name = JsonUtil::text(user, key).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

void InvoiceFormScreen::_chooseTerms(const QString& t)
{
    setTerms(t, {15, 30, 60});
}

// m_isSaving is what makes _handleSave ignore clicks while a save is under way.
void InvoiceFormScreen::_isLoading(bool value)
{
    m_isSaving = value;
    m_saveSend->setBusy(value);
    m_saveDraft->setEnabled(!value);
    m_cancel->setEnabled(!value);
}

// Matches the selection against a branch's id or code, else takes the first branch. With no
// branches it makes a head office in the base currency.
Branch InvoiceFormScreen::postingBranch() const
{
    for (const Branch& b : *m_args.branches)
        if (b.id == m_selectedBranchId || b.branchCode == m_selectedBranchId)
            return b;
    if (!m_args.branches->empty())
        return m_args.branches->front();
    Branch b;
    b.id = QStringLiteral("BR-MAIN");
    b.branchCode = QStringLiteral("BR-MAIN");
    b.name = QStringLiteral("Head Office");
    b.country = QStringLiteral("UAE");
    b.address = QStringLiteral("Head Office");
    b.currency = m_args.baseCurrency;
    return b;
}

Json InvoiceFormScreen::buildRequest(const QString& status) const
{
    const double shipping = typedShipping();
    const double adjustment = typedAdjustment();
    const InvoiceTotals t = invoiceTotals(m_itemRows.all());
    // The lines' cents as the form shows them; the receivable is the sum of the credits, so the
    // document balances and its total is the total on the screen.
    // A customer who is a contact owes it on her own ledger, anyone else on the receivables.
    const SalesJournal journal = salesInvoiceJournal(
        t.net + Money::fromAmount(shipping) + Money::fromAmount(adjustment), t.vat,
        partyPostingLedger(PostingLedger::AccountsReceivable));

    const Branch branch = postingBranch();
    const QString currency = branch.currency;
    // The rate is taken for the posting branch's currency, the same currency the request is made
    // in.
    const double rate = m_args.exchangeRate(currency);

    InvoiceCreateRequest r;
    r.dataid = m_args.dataid();
    r.voucherNo = m_number->text().trimmed();
    r.voucherDate = documentDate(m_date);
    r.voucherTypeId = VoucherType::SalesInvoice;
    r.narration = m_customerNotes->toPlainText();
    r.totalAmount = journal.total;
    // Always posted with the "Modern" template.
    r.invoiceTemplate = QStringLiteral("Modern");
    r.currencyCode = currency;
    r.exchangeRate = rate;
    r.branchId = m_selectedBranchId;
    r.status = status;
    r.customerName = m_partyName.trimmed();
    r.form = InvoiceFormFields{documentDate(m_dueDate),
                               m_salesperson->text().trimmed(),
                               shipping,
                               adjustment,
                               m_customerNotes->toPlainText().trimmed(),
                               m_termsConditions->toPlainText().trimmed()};
    r.details = journal.details;
    // Each row becomes an outgoing stock line; a row without an item would post id 0, but
    // _handleSave refuses such rows before getting here.
    for (const InvoiceFormRow& row : m_itemRows.all())
        r.items.push_back(StockLine{row.itemId.value_or(0), row.qty, row.rate, QString(StockLine::Out), row.disc, row.tax});
    r.issuedAt = TaxInvoice::issuedAtText(m_date);
    return r.toJson();
}

// Checks run in order, and each stops the save at the first refusal, so only one message shows at
// a time. A save already under way makes the click do nothing.
void InvoiceFormScreen::_handleSave(const QString& status)
{
    if (m_isSaving)
        return;
    // 1. The invoice number must not be empty (blanks pass and are posted trimmed).
    if (refuseEmptyNumber())
        return;
    // 2. An invoice is made out to a customer.
    const bool missingCustomer = m_partyName.trimmed().isEmpty();
    FormKit::markError(m_party, missingCustomer);
    if (missingCustomer) {
        m_errorMessage = kSelectCustomerMessage();
        renderError();
        FormKit::bringIntoView(m_scroll, m_party);
        return;
    }
    // 3. Every row needs an item: the rows without one are marked, the first brought into view.
    if (markRowsWithoutItem(true)) {
        m_errorMessage = kSelectItemMessage();
        renderError();
        return;
    }
    // 4. No negative quantity, no discount above 100 %, no total below zero, nothing beyond cents.
    m_checkShown = true;
    if (!showProblems(true).empty())
        return;
    _isLoading(true);
    const Json body = buildRequest(status);
    // The buttons stay busy until the reply arrives. Success hands over to the saved callback; a
    // failure shows the server's error, or the generic refusal.
    whenReady(InvoicesService::create(body), this, [this](const Json& reply) {
        _isLoading(false);
        if (isSuccess(reply)) {
            m_args.saved();
            return;
        }
        m_errorMessage = ApiClient::replyError(reply, tr(kSaveFailedSource));
        renderError();
    });
}

// Translated at each call, so comparisons with m_errorMessage use the current language.
QString InvoiceFormScreen::kSelectCustomerMessage() { return tr(kSelectCustomerSource); }

QString InvoiceFormScreen::kSelectItemMessage() { return tr(kSelectItemSource); }

std::vector<InvoiceProblem> InvoiceFormScreen::problems() const
{
    return invoiceProblems(m_itemRows.all(), VoucherAmounts::centsIfFit(typedShipping()),
                           VoucherAmounts::centsIfFit(typedAdjustment()));
}

// Only re-checks while marks are shown; before the first save, typing marks nothing.
void InvoiceFormScreen::recheck()
{
    if (m_checkShown)
        showProblems(false);
}

// Clears every mark, then sets those of the problems still found. Messages for one row are joined
// with spaces into that row's error line. Returns what was found.
std::vector<InvoiceProblem> InvoiceFormScreen::showProblems(bool focusFirst)
{
    using Field = InvoiceProblem::Field;
    const std::vector<InvoiceProblem> found = problems();
    // Clear every mark, then set the ones that still hold.
    for (int i = 0; i < m_itemRows.count(); ++i) {
        m_rowTable->setRowError(i, QString());
        if (QWidget* row = m_rowTable->rowAt(i))
            for (const char* name : {"rowQty", "rowRate", "rowDisc", "rowTax"})
                FormKit::markError(row->findChild<QWidget*>(QLatin1String(name)), false);
    }
    for (QLineEdit* e : {m_shipping, m_adjustment})
        FormKit::markError(e, false);
    for (QLabel* l : {m_shippingError, m_adjustmentError, m_totalError})
        l->hide();

    QWidget* first = nullptr;
    QHash<int, QString> rowMessages;
    for (const InvoiceProblem& p : found) {
        QWidget* field = nullptr;
        switch (p.field) {
        case Field::Qty:
        case Field::Rate:
        case Field::Disc: {
            const char* name = p.field == Field::Qty ? "rowQty" : p.field == Field::Rate ? "rowRate" : "rowDisc";
            if (QWidget* row = m_rowTable->rowAt(p.row))
                field = row->findChild<QWidget*>(QLatin1String(name));
            QString& m = rowMessages[p.row];
            m = m.isEmpty() ? p.message : m + QLatin1Char(' ') + p.message;
            break;
        }
        case Field::Shipping:
            field = m_shipping;
            m_shippingError->setText(p.message);
            m_shippingError->show();
            break;
        case Field::Adjustment:
            field = m_adjustment;
            m_adjustmentError->setText(p.message);
            m_adjustmentError->show();
            break;
        case Field::Total:
            // A total problem is marked on the adjustment field, as the place to bring the total
            // back in range.
            field = m_adjustment;
            m_totalError->setText(p.message);
            m_totalError->show();
            break;
        }
        FormKit::markError(field, true);
        if (!first)
            first = field;
    }
    for (auto it = rowMessages.begin(); it != rowMessages.end(); ++it)
        m_rowTable->setRowError(it.key(), it.value());
    // With nothing left to show, live checking stops until the next save.
    if (found.empty())
        m_checkShown = false;
    if (focusFirst && first)
        FormKit::bringIntoView(m_scroll, first);
    return found;
}
