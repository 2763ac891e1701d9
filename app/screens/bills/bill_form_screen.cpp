#include "screens/bills/bill_form_screen.h"

#include "services/api_client.h"
#include "services/invoices_service.h"
#include "services/barcode_scanner.h"
#include "services/tax/tax_engine.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/transient_messages.h"
#include "widgets/searchable_picker_support.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/voucher_form_screen.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

BillFormScreen::TaxCalculator& calculatorOverride()
{
    static BillFormScreen::TaxCalculator calculator;
    return calculator;
}

QFuture<TaxBreakdown> calculateTax(const QString& country)
{
    if (const auto& c = calculatorOverride())
        return c(country);
    return TaxEngine(country).calculateTax();
}

QFuture<void> readyVoid()
{
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

using NumberUtil::decimalText;

using FormKit::labelled;

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

constexpr const char* kSelectProductMessage = QT_TRANSLATE_NOOP("BillFormScreen", "Select a product for all rows.");
constexpr const char* kSaveFailedMessage = QT_TRANSLATE_NOOP("BillFormScreen", "Failed to save bill.");
constexpr const char* kLocalCopyFailedMessage =
    QT_TRANSLATE_NOOP("BillFormScreen", "The bill is posted, but its copy on this device could not be written.");

// Marks the item picker of every row that has no item yet (and clears the others); with a scroll
// area the first such row is brought into view. True when any row has none.
bool markRowsWithoutItem(FormRowTable* table, const std::vector<BillFormRow>& rows, QScrollArea* scroll = nullptr)
{
    std::vector<std::pair<QWidget*, bool>> marks;
    for (const BillFormRow& r : rows)
        marks.emplace_back(table->rowWithKey(r.key), !r.itemId);
    return FormKit::markRowsWithoutItem(marks, scroll);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Computation

Money BillFormRow::amountOf(double qty, double rate, double tax)
{
    return Money::fromCents(VoucherAmounts::purchaseLine(qty, rate, tax).grossCents());
}

BillPosting billPosting(const std::vector<BillFormRow>& rows, Money discount, qint64 payableLedger)
{
    BillPosting p;
    const VoucherFormTotals t =
        VoucherFormTotals::of(rows, [](const BillFormRow& r) { return VoucherAmounts::purchaseLine(r.qty, r.rate, r.tax); });
    p.net = t.net;
    p.vat = t.vat;
    p.discount = discount;
    // Each debit is posted in whole cents and the vendor is credited with their sum, so the bill
    // balances exactly whatever the rows hold. The purchases debit is the net less the discount
    // read back from its amount: beyond 2^46 cents, where a double holds no cent exactly, that can
    // move it by a cent (and the payable with it), as bills have always been posted.
    const JournalLine purchases = JournalLine::debitLine(PostingLedger::Purchases, Money::fromAmount((p.net - discount).amount()),
                                                         QStringLiteral("Direct purchase additions"));
    const JournalLine vat = JournalLine::debitLine(PostingLedger::VatInput, p.vat,
                                                   QStringLiteral("VAT input tax component reclaimable"));
    p.payable = purchases.debit + vat.debit;
    p.details.push_back(JournalLine::creditLine(payableLedger, p.payable,
                                                QStringLiteral("Bill total payable to vendor")));
    p.details.push_back(purchases);
    p.details.push_back(vat);
    return p;
}

const QStringList& BillFormScreen::terms()
{
    // Stored and compared in English; the combo shows them translated.
    static const QStringList t{QString::fromLatin1(QT_TRANSLATE_NOOP("BillFormScreen", "Due on Receipt")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("BillFormScreen", "Net 30")),
                               QString::fromLatin1(QT_TRANSLATE_NOOP("BillFormScreen", "Net 60"))};
    return t;
}

const QList<QPair<QString, QString>>& BillFormScreen::countries()
{
    static const QList<QPair<QString, QString>> c{{QStringLiteral("AE"), QString::fromLatin1(QT_TRANSLATE_NOOP("BillFormScreen", "UAE"))},
                                                  {QStringLiteral("IN"), QString::fromLatin1(QT_TRANSLATE_NOOP("BillFormScreen", "India"))}};
    return c;
}

void BillFormScreen::setTaxCalculatorForTesting(TaxCalculator calculator) { calculatorOverride() = std::move(calculator); }

// ---------------------------------------------------------------------------------------------
// Life

BillFormScreen::BillFormScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                               Callback onCancel, QWidget* parent)
    : VoucherFormScreen("billFormScreen", QStringLiteral("Net 60"), QStringLiteral("br_dxb"),
                        VoucherFormArguments(user, workspace, activeBranchId, std::move(onSaved), std::move(onCancel)),
                        parent)
{
    build();
    initState();
    renderAll();
    applyWidth();
}

BillFormScreen::~BillFormScreen() = default;

void BillFormScreen::setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                                  Callback onCancel)
{
    setFormArguments(VoucherFormArguments(user, workspace, activeBranchId, std::move(onSaved), std::move(onCancel)));
}

void BillFormScreen::initState()
{
    // 1. The repository, once.
    SharedPrefsHelper::instance().init();
    m_repository = BillRepository::forConfiguredBackend();
    // 2. The tax country survives from the last bill.
    if (const auto stored = SharedPrefsHelper::instance().getString(QString::fromLatin1(kCountryKey));
        stored && !stored->isEmpty())
        m_taxCountry = *stored;
    m_country->setCurrentIndex(m_country->findData(m_taxCountry));
    // 3. The proposed number and the dates.
    const QDateTime now = VoucherClock::now();
    m_date = now;
    m_dueDate = now.addMSecs(60 * kDayMs);
    m_number->setText(VoucherNumberRule::bill().propose(now));
    // 4. The active branch, whether or not a branch has that id; in the consolidated scope ("all")
    // the workspace's first branch, so the drop-down shows a choice among its branches.
    if (m_args.activeBranchId != QLatin1String("all"))
        m_selectedBranchId = m_args.activeBranchId;
    else if (!m_args.branches->empty())
        m_selectedBranchId = m_args.branches->front().id;
}

QString BillFormScreen::customerId() const { return m_customerId->text(); }
QString BillFormScreen::billNumber() const { return m_number->text(); }

Money BillFormScreen::discount() const { return Money::fromAmount(NumberUtil::parseOr(m_discountText, 0.0)); }

// ---------------------------------------------------------------------------------------------
// Building

void BillFormScreen::build()
{
    m_column = buildPage("billFormScroll", "billFormPage", 14, [] { return tr("New Bill"); }, [] { return tr("Close"); });

    // 3. Fields.
    // The picker's party label stays English (the picker reads it in the current language).
    buildPartyPicker(QStringLiteral("Supplier / Vendor"), "supplierPicker",
                     [this](const QString& name, const Json& id) { _chooseSupplier(name, id); });

    m_customerId = new QLineEdit;
    m_customerId->setObjectName(QStringLiteral("customerIdField"));
    m_scan = m_customerId->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_scan->setObjectName(QStringLiteral("scanAction"));
    m_texts.toolTip(m_scan, [] { return tr("Scan"); });
    connect(m_scan, &QAction::triggered, this, &BillFormScreen::_scanCustomerId);

    buildNumberField("billNoField", "billNoError", [] { return tr("Required"); });

    buildBranchCombo();
    m_orderNo = new QLineEdit;
    m_orderNo->setObjectName(QStringLiteral("orderNoField"));
    m_permitNo = new QLineEdit;
    m_permitNo->setObjectName(QStringLiteral("permitNoField"));
    m_country = new QComboBox;
    m_country->setObjectName(QStringLiteral("countryCombo"));
    for (const auto& [code, name] : countries())
        m_country->addItem(QString(), code);
    m_texts.entries(m_country, [](const QVariant& code) {
        for (const auto& [value, name] : countries())
            if (value == code.toString())
                return tr(name.toLatin1().constData());
        return code.toString();
    });
    connect(m_country, &QComboBox::activated, this, [this](int i) { _chooseCountry(m_country->itemData(i).toString()); });
    FormKit::openTall(m_country);
    buildTermsCombo(terms(), [](const QVariant& t) { return tr(t.toString().toLatin1().constData()); },
                    [this](const QString& t) { _chooseTerms(t); });

    m_column->addWidget(labelled(m_texts, [] { return tr("Supplier / Vendor"); }, m_party));
    m_column->addWidget(labelled(m_texts, [] { return tr("Customer Mobile / ID"); }, m_customerId));
    m_column->addWidget(labelled(m_texts, [] { return tr("Bill # *"); }, m_number, m_numberError));
    m_column->addWidget(labelled(m_texts, [] { return tr("Branch/Warehouse *"); }, m_branch));
    m_column->addWidget(labelled(m_texts, [] { return tr("Order Number"); }, m_orderNo));
    m_column->addWidget(labelled(m_texts, [] { return tr("Permit #"); }, m_permitNo));
    m_column->addWidget(labelled(m_texts, [] { return tr("Country *"); }, m_country));
    m_column->addWidget(labelled(m_texts, [] { return tr("Payment Terms *"); }, m_terms));

    // 4. Items.
    m_itemsHeading = m_texts.label(new QLabel, [] { return tr("Items"); });
    m_itemsHeading->setObjectName(QStringLiteral("itemsHeading"));
    m_itemsHeading->setProperty("textStyle", "titleLarge");
    m_column->addWidget(m_itemsHeading);
    m_rowTable = new FormRowTable(8);
    m_column->addWidget(m_rowTable);
    buildAddRow([] { return tr("+  Add Row"); }, "outlined");
    connect(m_addRow, &QPushButton::clicked, this, &BillFormScreen::_addRow);
    m_column->addWidget(m_addRow, 0, Qt::AlignLeading);

    // 5. Totals.
    auto* totals = new QWidget;
    totals->setObjectName(QStringLiteral("totals"));
    auto* tl = new QVBoxLayout(totals);
    tl->setContentsMargins(0, 8, 0, 8);
    tl->setSpacing(6);
    auto totalLine = [tl](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        tl->addWidget(l);
        return l;
    };
    // As the printed invoice: the amount before VAT, the VAT, then what comes off and the total.
    m_subTotal = totalLine("taxableValue");
    m_vat = totalLine("vatValue");
    m_discount = totalLine("discountValue");
    m_voucherDiscount = totalLine("voucherDiscountValue");
    m_total = totalLine("totalValue");
    m_subTotal->setFont(chromeFont(14));
    m_vat->setFont(chromeFont(14));
    m_discount->setFont(chromeFont(14));
    m_voucherDiscount->setFont(chromeFont(14));
    m_total->setFont(chromeFont(17, QFont::Bold, true));
    m_column->addWidget(totals);

    // 6. Save buttons of equal width.
    m_saveDraft = new QPushButton;
    m_texts.button(m_saveDraft, [] { return tr("Save Draft"); });
    m_saveDraft->setObjectName(QStringLiteral("saveDraftButton"));
    m_saveDraft->setProperty("variant", "outlined");
    m_finalize = new QPushButton;
    m_texts.button(m_finalize, [] { return tr("Finalize"); });
    m_finalize->setObjectName(QStringLiteral("finalizeButton"));
    connect(m_saveDraft, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Draft")); });
    connect(m_finalize, &QPushButton::clicked, this, [this] { _handleSave(QStringLiteral("Final")); });
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(m_saveDraft, 1);
    actions->addWidget(m_finalize, 1);
    m_column->addLayout(actions);
    m_column->addStretch(1);
}

void BillFormScreen::applyWidth()
{
    const bool narrow = isNarrow();
    if (narrow)
        m_column->setContentsMargins(12, 12, 12, 16);
    else
        m_column->setContentsMargins(24, 20, 24, 24);
    m_title->setFont(chromeFont(narrow ? 20 : 26, QFont::Bold, true));
}

void BillFormScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void BillFormScreen::renderRows()
{
    m_rowTable->clear();
    for (int i = 0; i < m_itemRows.count(); ++i) {
        const BillFormRow& r = *m_itemRows.at(i);
        const quint64 key = r.key;
        QHBoxLayout* l = m_rowTable->addRow(i, key).cells;
        auto* picker = new SearchableItemDropdown(
            r.itemId, m_args.items, m_args.baseCurrency,
            [this, key](const Item& item) { _chooseItem(m_itemRows.indexOfKey(key), item); }, true);
        picker->setObjectName(QStringLiteral("rowItem"));
        l->addWidget(picker, 2);
        QLineEdit* qty = FormRowTable::numberCell("rowQty", decimalText(r.qty));
        QLineEdit* rate = FormRowTable::numberCell("rowRate", decimalText(r.rate));
        l->addWidget(qty, 1);
        l->addWidget(rate, 1);
        connect(qty, &QLineEdit::textEdited, this, [this, key](const QString& t) { _editQty(m_itemRows.indexOfKey(key), t); });
        connect(rate, &QLineEdit::textEdited, this, [this, key](const QString& t) { _editRate(m_itemRows.indexOfKey(key), t); });
        auto* tax = new QLabel;
        tax->setObjectName(QStringLiteral("rowTax"));
        auto* amount = new QLabel;
        amount->setObjectName(QStringLiteral("rowAmount"));
        amount->setFont(chromeFont(13, QFont::DemiBold));
        for (QLabel* lab : {tax, amount}) {
            lab->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            lab->setMinimumWidth(90);
            l->addWidget(lab, 1);
        }
        l->addWidget(FormRowTable::deleteButton([this, key] { _removeRow(m_itemRows.indexOfKey(key)); }));
        renderRow(r);
    }
    if (m_checkShown)
        showRowProblems(false);
    if (m_errorMessage == tr(kSelectProductMessage))
        markRowsWithoutItem(m_rowTable, m_itemRows.all());
}

// The tax and amount texts of one row and its fields' placeholders (the fields being typed in keep
// their focus and their text).
void BillFormScreen::renderRow(const BillFormRow& r)
{
    if (QWidget* row = m_rowTable->rowWithKey(r.key)) {
        if (auto* qty = row->findChild<QLineEdit*>(QStringLiteral("rowQty")))
            qty->setPlaceholderText(tr("Qty"));
        if (auto* rate = row->findChild<QLineEdit*>(QStringLiteral("rowRate")))
            rate->setPlaceholderText(tr("Rate"));
        if (auto* tax = row->findChild<QLabel*>(QStringLiteral("rowTax")))
            tax->setText(tr("Tax: %1").arg(AppLocale::leftToRight(NumberUtil::fixed2(r.tax))));
        if (auto* amount = row->findChild<QLabel*>(QStringLiteral("rowAmount")))
            amount->setText(tr("Amount: %1").arg(AppLocale::leftToRight(NumberUtil::fixed2(r.amount.amount()))));
    }
}

void BillFormScreen::renderTotals()
{
    const Money disc = discount();
    // The figures a save posts: each row's net and tax in whole cents.
    const BillPosting posting = billPosting(m_itemRows.all(), disc);
    const auto figure = [](double v) { return AppLocale::leftToRight(NumberUtil::fixed2(v)); };
    m_subTotal->setText(tr("Taxable Amount: %1").arg(figure(posting.net.amount())));
    m_vat->setText(tr("VAT: %1").arg(figure(posting.vat.amount())));
    m_discount->setText(tr("Discount: %1").arg(figure(disc.amount())));
    m_voucherDiscount->setText(tr("Voucher Discount: %1").arg(figure(0.0)));
    // What is posted, so the lines above add up to it even while a row waits for its tax.
    m_total->setText(tr("Total: %1").arg(figure(posting.payable.amount())));
}

void BillFormScreen::applyColours()
{
    applyFormColours();
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
    m_total->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
    m_scan->setIcon(PickerIcons::icon(PickerIcons::Kind::QrScanner, AppTheme::accent(), 18));
}

void BillFormScreen::refreshView()
{
    applyColours();
    // A language switch reads every interface text again in place; the draft (the party, the
    // number, the typed fields and the rows) is not rebuilt, so nothing typed is lost.
    retranslateForm();
    for (const BillFormRow& r : m_itemRows.all()) {
        showRowItem(m_rowTable->rowWithKey(r.key), r.itemId);
        renderRow(r);
    }
    if (m_checkShown)
        showRowProblems(false);
    m_errorMessage = FormKit::reworded(m_errorMessage, "BillFormScreen", {kSelectProductMessage, kSaveFailedMessage});
    renderError();
    renderTotals();
}

void BillFormScreen::setSaving(bool saving)
{
    m_isSaving = saving;
    m_saveDraft->setEnabled(!saving);
    m_finalize->setEnabled(!saving);
}

// ---------------------------------------------------------------------------------------------
// Operations

void BillFormScreen::_addRow()
{
    m_itemRows.add();
    renderRows();
    renderTotals();
}

void BillFormScreen::_removeRow(int index)
{
    if (!m_itemRows.remove(index))
        return;
    renderRows();
    renderTotals();
}

QFuture<void> BillFormScreen::_updateRowCalculations(int index)
{
    const BillFormRow* r = m_itemRows.at(index);
    return r ? recalculateByKey(r->key) : readyVoid();
}

QFuture<void> BillFormScreen::recalculateByKey(quint64 key)
{
    if (m_itemRows.indexOfKey(key) < 0)
        return readyVoid();
    const quint64 request = m_nextRequest++;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> result = done->future();
    whenReady(calculateTax(m_taxCountry), this, [this, key, request, done](const TaxBreakdown& breakdown) {
        const int index = m_itemRows.indexOfKey(key);
        // A row removed meanwhile drops the result; so does a newer result already shown.
        if (index >= 0 && request > m_itemRows.at(index)->shownRequest) {
            BillFormRow& r = *m_itemRows.at(index);
            r.shownRequest = request;
            r.tax = breakdown.totalRate * 100.0;
            r.taxComponents = breakdown.components;
            r.amount = BillFormRow::amountOf(r.qty, r.rate, r.tax);
            renderRow(r);
            renderTotals();
        }
        done->finish();
    });
    return result;
}

void BillFormScreen::_editQty(int index, const QString& text)
{
    BillFormRow* r = m_itemRows.at(index);
    if (!r)
        return;
    r->qty = NumberUtil::parseOr(text, 1.0);
    if (m_checkShown)
        showRowProblems(false);
    _updateRowCalculations(index);
}

void BillFormScreen::_editRate(int index, const QString& text)
{
    BillFormRow* r = m_itemRows.at(index);
    if (!r)
        return;
    r->rate = NumberUtil::parseOr(text, 0.0);
    if (m_checkShown)
        showRowProblems(false);
    _updateRowCalculations(index);
}

void BillFormScreen::_chooseItem(int index, const Item& item)
{
    BillFormRow* chosen = m_itemRows.at(index);
    if (!chosen)
        return;
    BillFormRow& r = *chosen;
    r.itemId = FormKit::itemIdOf(item);
    r.rate = item.purchasePrice.number(0.0);
    r.tax = item.taxRate.number(5.0);
    // The line shows the item, its price and its tax at once; the engine's tax follows.
    if (QWidget* row = m_rowTable->rowWithKey(r.key)) {
        showRowItem(row, r.itemId);
        if (auto* rate = row->findChild<QLineEdit*>(QStringLiteral("rowRate")))
            rate->setText(decimalText(r.rate));
    }
    renderRow(r);
    renderTotals();
    // The refusal for rows without a product goes once every row has one; the mark of this one now.
    if (m_errorMessage == tr(kSelectProductMessage))
        markRowsWithoutItem(m_rowTable, m_itemRows.all());
    if (m_errorMessage == tr(kSelectProductMessage) && m_itemRows.allHaveItems()) {
        m_errorMessage.clear();
        renderError();
    }
    _updateRowCalculations(index);
}

void BillFormScreen::_chooseSupplier(const QString& name, const Json& ledgerId)
{
    m_partyName = name;
    m_partyId = ledgerId;
    m_party->setSelectedName(name);
}

void BillFormScreen::_chooseTerms(const QString& t)
{
    if (!terms().contains(t))
        return;
    // Due on receipt: due the day of the bill.
    setTerms(t, {30, 60});
}

QFuture<void> BillFormScreen::_chooseCountry(const QString& code)
{
    if (code.isEmpty())
        return readyVoid();
    m_taxCountry = code;
    m_country->setCurrentIndex(m_country->findData(code));
    SharedPrefsHelper::instance().setString(QString::fromLatin1(kCountryKey), code);
    auto keys = std::make_shared<std::vector<quint64>>();
    for (const BillFormRow& r : m_itemRows.all())
        keys->push_back(r.key);
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> result = done->future();
    recalculateChain(keys, 0, done);
    return result;
}

void BillFormScreen::recalculateChain(std::shared_ptr<std::vector<quint64>> keys, size_t next,
                                      std::shared_ptr<QPromise<void>> done)
{
    // Rows removed since the country changed are skipped.
    while (next < keys->size() && m_itemRows.indexOfKey((*keys)[next]) < 0)
        ++next;
    if (next >= keys->size()) {
        done->finish();
        return;
    }
    whenReady(recalculateByKey((*keys)[next]), this,
              [this, keys, next, done] { recalculateChain(keys, next + 1, done); });
}

void BillFormScreen::_scanCustomerId()
{
    whenReady(BarcodeScanner::platform().scan(this), this, [this](const std::optional<QString>& scanned) {
        // A failed scan, or an empty one, changes nothing and shows nothing.
        if (scanned && !scanned->isEmpty())
            m_customerId->setText(*scanned);
    });
}

BillRecord BillFormScreen::buildRecord(const QString& status) const
{
    const Money disc = discount();
    // A supplier who is a contact is owed the bill on her own ledger, anyone else on the payables.
    const BillPosting posting = billPosting(m_itemRows.all(), disc, partyPostingLedger(PostingLedger::VendorPayable));

    QString currency = m_args.baseCurrency;
    if (!m_args.branches->empty()) {
        const Branch* chosen = &m_args.branches->front();
        for (const Branch& b : *m_args.branches)
            if (b.id == m_selectedBranchId) {
                chosen = &b;
                break;
            }
        currency = chosen->currency;
    }
    const double rate = m_args.exchangeRate(currency);

    BillRecord r;
    r.dataid = m_args.dataid();
    r.voucherNo = m_number->text().trimmed();
    r.voucherDate = documentDate(m_date);
    r.voucherTypeId = VoucherType::PurchaseBill;
    r.narration = QStringLiteral("Purchase bill");
    r.totalAmount = posting.payable;
    r.currencyCode = currency;
    r.exchangeRate = rate;
    r.branchId = m_selectedBranchId;
    r.status = status;
    r.customerName = m_partyName.trimmed();
    r.dueDate = documentDate(m_dueDate);
    r.salesperson = m_permitNo->text().trimmed();
    r.shippingCharges = Money();
    r.discount = disc;
    r.customerNotes = QStringLiteral("Bill adjustments posted.");
    r.details = posting.details;
    for (const BillFormRow& row : m_itemRows.all()) {
        r.items.push_back(StockLine{row.itemId.value_or(0), row.qty, row.rate, QString(StockLine::In), std::nullopt, std::nullopt});
        r.taxBreakdown.append(row.taxComponents);
    }
    r.giftVoucherCode = m_giftVoucherCode;
    return r;
}

void BillFormScreen::_handleSave(const QString& status)
{
    if (m_isSaving)
        return;
    // 1. The bill number must not be empty (blanks pass and are saved trimmed).
    if (refuseEmptyNumber())
        return;
    // 2. Every row needs an item: the rows without one are marked, the first brought into view.
    if (markRowsWithoutItem(m_rowTable, m_itemRows.all(), m_scroll)) {
        m_errorMessage = tr(kSelectProductMessage);
        renderError();
        return;
    }
    // No amount beyond what cents can hold.
    m_checkShown = true;
    if (!showRowProblems(true))
        return;
    // 3.
    setSaving(true);
    m_errorMessage.clear();
    renderError();
    // The books take the bill first (a purchase voucher with the record's very keys, lines and
    // stock lines); only a bill the server took is kept on the device, so a refused bill can be
    // mended and saved again without a second local copy.
    const BillRecord record = buildRecord(status);
    const std::shared_ptr<BillRepository> repository = m_repository;
    QPointer<BillFormScreen> self(this);
    afterAll(InvoicesService::create(record.toJson()), [self, repository, record](const Json& reply) {
        if (!JsonUtil::isSuccess(reply)) {
            if (!self)
                return;
            self->setSaving(false);
            self->m_errorMessage = ApiClient::replyError(reply, tr(kSaveFailedMessage));
            self->renderError();
            return;
        }
        // Posted: the local copy is written even when the form was closed meanwhile.
        afterAll(repository->saveBill(record), [self](bool kept) {
            if (!kept)
                TransientMessages::instance().showWarning(tr(kLocalCopyFailedMessage));
            if (!self)
                return;
            self->setSaving(false);
            self->m_args.saved();
        });
    });
}

bool BillFormScreen::showRowProblems(bool focusFirst)
{
    QWidget* first = nullptr;
    for (int i = 0; i < m_itemRows.count(); ++i) {
        const BillFormRow& r = *m_itemRows.at(i);
        const bool qtyBad = !VoucherAmounts::fitsInCents(r.qty);
        const bool rateBad = !qtyBad && (!VoucherAmounts::fitsInCents(r.rate) || !VoucherAmounts::purchaseLine(r.qty, r.rate, r.tax).valid);
        QWidget* row = m_rowTable->rowWithKey(r.key);
        QWidget* qty = row ? row->findChild<QWidget*>(QStringLiteral("rowQty")) : nullptr;
        QWidget* rate = row ? row->findChild<QWidget*>(QStringLiteral("rowRate")) : nullptr;
        FormKit::markError(qty, qtyBad);
        FormKit::markError(rate, rateBad);
        m_rowTable->setRowError(i, qtyBad || rateBad ? tr("Amount is too large.") : QString());
        if (!first && (qtyBad || rateBad))
            first = qtyBad ? qty : rate;
    }
    if (!first)
        m_checkShown = false;
    if (focusFirst && first)
        FormKit::bringIntoView(m_scroll, first);
    return !first;
}
