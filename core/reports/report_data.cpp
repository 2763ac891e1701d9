/*
 * Turns the workspace's shared ledger, voucher and item lists into the nine named reports:
 * compute() picks the builder by name, and each builder fills a Report with columns or statement
 * sections, figures and a RowSource. Long lists become ListRows or LedgerRows, which hold the
 * shared list and build a row's cells only when that row is asked for; short results are stored as
 * cells at once. RowsByName, BaseAmounts, DocKinds and CounterSales remember strings by address,
 * because a decoded list shares equal texts, so each distinct text is read once per pass.
 * ReportCache::get reuses a built report while its key (lists read, currency, language and, where
 * followed, branch scope) still matches.
 */
#include "reports/report_data.h"

#include "branches/branch.h"
#include "locale/app_locale.h"
#include "money/money.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace Reports {

namespace {

// Adding 0.0 turns a negative zero into a positive zero, so a zero amount never prints with a
// minus sign.
QString fmt(const QString& currency, double amount) { return Money::text(currency, amount + 0.0, Money::Format::Grouped); }

// An amount in a report written in `lang`: left to right inside an Arabic line, so the minus sign
// stays before the currency code. The isolate alone leaves a leading minus sign on the line's
// right-to-left side where Qt lays it out; a left-to-right mark ahead of the sign holds it.
QString bodyAmount(const QString& lang, const QString& currency, double amount)
{
    const QString text = fmt(currency, amount);
    return lang == QLatin1String("ar") ? AppLocale::leftToRight(QChar(0x200E) + text, lang) : text;
}

// The Money overload formats the whole cents directly, with the same Arabic handling as the double
// overload above.
QString bodyAmount(const QString& lang, const QString& currency, Money amount)
{
    const QString text = amount.text(currency, Money::Format::Grouped);
    return lang == QLatin1String("ar") ? AppLocale::leftToRight(QChar(0x200E) + text, lang) : text;
}

// "3 Invoices": a count of invoices in the report's language.
QString bodyInvoiceCount(const QString& lang, int count)
{
    // The translation's plural form keeps its "%n" for the number.
    return AppLocale::text(lang, kTextContext, QT_TRANSLATE_N_NOOP("ReportBody", "%n Invoices"), nullptr, count)
        .replace(QLatin1String("%n"), QString::number(count));
}

// A report's text in its language.
QString bodyText(const QString& lang, const char* source) { return say(lang, source); }

// A column caption naming the currency its amounts are in: "VALUATION (AED)".
QString bodyCaption(const QString& lang, const char* source, const QString& currency)
{
    // The source's %1 receives the currency code kept left to right, so a code such as AED stays
    // readable inside an Arabic caption.
    return bodyText(lang, source).arg(AppLocale::leftToRight(currency, lang));
}

// Rows kept as their cells (short lists: ledgers, partners, items).
class StoredRows : public RowSource {
public:
    // Each inner vector is one row's cells in column order; cells() returns a copy, and an index
    // out of range gives an empty row.
    std::vector<std::vector<Cell>> rows;
    int count() const override { return int(rows.size()); }
    std::vector<Cell> cells(int row) const override
    {
        if (row < 0 || row >= count())
            return {};
        return rows[size_t(row)];
    }
};

// Rows read from a shared list when they are shown or printed: every record, or the chosen ones.
template <class List, class Record = typename List::value_type>
class ListRows : public RowSource {
public:
    using CellsOf = std::function<std::vector<Cell>(const Record& record)>;
    // When `chosen` is set, each shown row maps to one index of the list; without it the rows are
    // the list itself, and count() follows the list's size at the moment it is asked.
    ListRows(std::shared_ptr<List> list, std::optional<std::vector<int>> chosen, CellsOf cellsOf)
        : m_list(std::move(list)), m_chosen(std::move(chosen)), m_cellsOf(std::move(cellsOf))
    {
    }
    int count() const override
    {
        if (m_chosen)
            return int(m_chosen->size());
        // Without a list and without chosen rows the source has no rows.
        return m_list ? int(m_list->size()) : 0;
    }
    std::vector<Cell> cells(int row) const override
    {
        if (row < 0 || row >= count())
            return {};
        // The chosen index is checked against the list again below, so an index past its end gives
        // an empty row rather than a read beyond it.
        const size_t at = m_chosen ? size_t((*m_chosen)[size_t(row)]) : size_t(row);
        if (!m_list || at >= m_list->size())
            return {};
        // Cells are built on every call and never kept, so a row shown and then printed is
        // formatted twice.
        return m_cellsOf((*m_list)[at]);
    }

private:
    std::shared_ptr<List> m_list;
    std::optional<std::vector<int>> m_chosen;
    CellsOf m_cellsOf;
};
using ItemRows = ListRows<const RecordList<Item>>;

// Table rows of a voucher report, one per name in the order the names first come: equal names of
// a decoded list share one string, so a name's text is looked up only the first time its string
// is seen; the strings seen are found by address in a table of their own.
class RowsByName {
public:
    // The row of `name`, added through `add(name)` when the name is new.
    template <class Add>
    int rowOf(const QString& name, Add add)
    {
        // Names are matched by their buffer's address and length, not by content; two equal names
        // held in separate buffers take two slots but reach one row through m_byText.
        const QChar* data = name.constData();
        const qsizetype size = name.size();
        // The table is made on first use with 64 slots; the masking below relies on its length
        // being a power of two.
        if (m_slots.empty())
            m_slots.resize(64);
        size_t at = slotOf(data);
        // Linear probing: a slot whose row is -1 ends the search, and filled slots are never
        // emptied, so every probe stops at a free slot.
        while (m_slots[at].row >= 0) {
            if (m_slots[at].data == data && m_slots[at].size == size)
                return m_slots[at].row;
            at = (at + 1) & (m_slots.size() - 1);
        }
        // A buffer not seen before may hold a known name: the text table then gives its row, and
        // only a name new in text calls add. Example: two separately allocated "Acme" strings get
        // one row and one call of add.
        auto known = m_byText.constFind(name);
        const int row = known != m_byText.cend() ? *known : add(name);
        if (known == m_byText.cend())
            m_byText.insert(name, row);
        // The slot remembers this buffer's address, so later names sharing it are answered without
        // hashing the text.
        m_slots[at] = {data, size, row};
        // The table doubles once more than half its slots are used: with 64 slots, the 33rd entry
        // grows it to 128.
        if (++m_used * 2 > m_slots.size())
            grow();
        return row;
    }

private:
    struct Slot {
        const QChar* data = nullptr;
        qsizetype size = 0;
        int row = -1; // -1: free
    };
    size_t slotOf(const QChar* data) const
    {
        // The address's low three bits are dropped, the rest multiplied and the product's bits
        // from the twentieth up kept, then masked to the table's length.
        return size_t((quintptr(data) >> 3) * 0x9E3779B97F4A7C15ull >> 20) & (m_slots.size() - 1);
    }
    void grow()
    {
        // A table twice as long is swapped in and every used slot reinserted by its address;
        // m_used is unchanged since no entry is lost.
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& s : old) {
            if (s.row < 0)
                continue;
            size_t at = slotOf(s.data);
            while (m_slots[at].row >= 0)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = s;
        }
    }
    std::vector<Slot> m_slots; // a power of two long, at most half used
    size_t m_used = 0;
    // Name text to row: the fallback for equal names held in different buffers.
    QHash<QString, int> m_byText;
};

// A voucher's total in the base currency, with each distinct currency string compared to the base
// once (a decoded list shares its currency texts).
class BaseAmounts {
public:
    explicit BaseAmounts(const QString& baseCurrency) : m_base(baseCurrency) {}
    // The currency string is matched by address and length against up to 16 remembered ones.
    // Example: a list whose vouchers share one "USD" string compares it with the base once and
    // reuses that answer for every later voucher.
    Money of(const Voucher& v)
    {
        const QString& code = v.reportCurrency();
        const QChar* data = code.constData();
        for (const auto& [seen, size, isBase] : m_seen)
            if (seen == data && size == code.size())
                return isBase ? v.total : v.convertedTotal();
        const bool isBase = v.inCurrency(m_base);
        // Past 16 distinct strings nothing more is remembered; later ones are still answered
        // correctly, only compared again each time.
        if (m_seen.size() < 16)
            m_seen.push_back({data, code.size(), isBase});
        return isBase ? v.total : v.convertedTotal();
    }

private:
    QString m_base;
    // One (address, length, is base) entry per remembered currency string.
    std::vector<std::tuple<const QChar*, qsizetype, bool>> m_seen;
};

// Whether a text is empty or all blanks, without making a trimmed copy.
bool isBlank(const QString& text)
{
    // QChar::isSpace counts Unicode spaces as well as ASCII ones; an empty text is blank.
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// What a voucher is, for the reports that place it on a party's account: read from its type's
// text (voucher_type_name, else the kind), else from voucher_type_id.
// Orders, quotations and stock transfers post nothing to the ledgers.
enum class DocKind { Sale, SaleReturn, Purchase, PurchaseReturn, Receipt, Payment, Journal, NoPosting, Other };

// The order of the tests settles mixed texts: the no-posting words win over all others, then a
// return or note word, then sale before purchase, then receipt, payment and journal. Example:
// "Sales Order" is NoPosting, "Purchase Return" is PurchaseReturn and "Sales" is Sale.
DocKind kindOfText(const QString& text, bool hasTypeId, qint64 typeId)
{
    const auto has = [&text](const char* needle) { return text.contains(QLatin1String(needle), Qt::CaseInsensitive); };
    if (has("order") || has("quotation") || has("estimate") || has("proforma") || has("stock transfer"))
        return DocKind::NoPosting;
    // "POS" is matched in capitals only, so a word such as "purpose" does not make a voucher a
    // sale.
    const bool sale = has("sale") || text.contains(QLatin1String("POS"));
    const bool purchase = has("purchase") || has("bill");
    // A return word with no side and no note falls through to the tests below: "Return" alone ends
    // as Other unless its type id names a kind.
    if (has("return") || has("credit note") || has("debit note")) {
        if (sale || has("credit note"))
            return DocKind::SaleReturn;
        if (purchase || has("debit note"))
            return DocKind::PurchaseReturn;
    }
    if (sale)
        return DocKind::Sale;
    if (purchase)
        return DocKind::Purchase;
    if (has("receipt"))
        return DocKind::Receipt;
    if (has("payment"))
        return DocKind::Payment;
    if (has("journal"))
        return DocKind::Journal;
    // The type id is consulted only when the text names no kind; an id outside these five leaves
    // the text's reading.
    if (hasTypeId) {
        switch (typeId) {
        case 2: return DocKind::Journal;
        case 5: return DocKind::Sale;
        case 6: return DocKind::Purchase;
        case 7: return DocKind::Receipt;
        case 8: return DocKind::Payment;
        default: break;
        }
    }
    // A voucher that names no kind is a journal, as the general ledger has always read it.
    return isBlank(text) ? DocKind::Journal : DocKind::Other;
}

// The kinds of a list's vouchers, each distinct type text (a decoded list shares them) read once.
class DocKinds {
public:
    // The cache holds only what the text alone says; a cached Other is not trusted and the full
    // reading with this voucher's type id is redone, since two vouchers sharing one text can carry
    // different ids.
    DocKind of(const Voucher& v)
    {
        const QString& text = v.has(Voucher::HasTypeName) ? v.typeName : v.kind;
        // A blank text is neither looked up nor cached, so its kind always comes from this
        // voucher's id, else Journal.
        const bool byText = !isBlank(text);
        const QChar* data = text.constData();
        if (byText)
            for (const auto& [seen, size, kind] : m_seen)
                if (seen == data && size == text.size()) {
                    if (kind != DocKind::Other)
                        return kind;
                    break;
                }
        const DocKind kind = kindOfText(text, v.has(Voucher::HasTypeId), v.typeId);
        // At most 32 distinct type texts are remembered; any further ones are read in full on each
        // call.
        if (byText && m_seen.size() < 32) {
            // Cached only as the text alone reads it: a text that names no kind falls back to the id.
            const DocKind textKind = kindOfText(text, false, 0);
            m_seen.push_back({data, text.size(), textKind});
        }
        return kind;
    }

private:
    std::vector<std::tuple<const QChar*, qsizetype, DocKind>> m_seen;
};

// A point-of-sale sale settled at the counter: its cash or card was debited, never the customer.
// Each distinct type text (a decoded list shares them) is searched once.
class CounterSales {
public:
    // Only a voucher whose status is exactly "Paid" can count. The POS test of the type text is
    // cached by address, while the kind is tested on every call because it can be a different
    // string from the type name.
    bool paidAtCounter(const Voucher& v)
    {
        if (!v.has(Voucher::StatusPaid))
            return false;
        const QString& text = v.has(Voucher::HasTypeName) ? v.typeName : v.kind;
        for (const auto& [seen, size, pos] : m_seen)
            if (seen == text.constData() && size == text.size())
                return pos || v.kind.contains(QLatin1String("POS"), Qt::CaseInsensitive);
        const bool pos = text.contains(QLatin1String("POS"), Qt::CaseInsensitive);
        if (m_seen.size() < 32)
            m_seen.push_back({text.constData(), text.size(), pos});
        return pos || v.kind.contains(QLatin1String("POS"), Qt::CaseInsensitive);
    }

private:
    std::vector<std::tuple<const QChar*, qsizetype, bool>> m_seen;
};


// Whether the voucher is in the scope: "all", or the branch whose id its branch_id is.
bool inScope(const Voucher& v, const QString& scope)
{
    // Branch ids compare as exact text; a voucher without branch_id belongs to no branch and
    // appears only under "all".
    return scope == BranchScope::kAll || (v.has(Voucher::HasBranchId) && v.branchId == scope);
}

// The shared head of the table reports: their name, language and the base currency their amounts
// are given in.
Report tableReport(const QString& name, const Inputs& in)
{
    Report r;
    r.name = name;
    r.language = in.language;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Table;
    return r;
}

// A null shared list reads as one static empty list, so the builders loop without checking for
// null; the same holds for recordsOf and itemsOf below.
const RecordList<Ledger>& listOf(const SharedRecords<Ledger>& list)
{
    static const RecordList<Ledger> empty;
    return list ? *list : empty;
}

const RecordList<Voucher>& recordsOf(const SharedRecords<Voucher>& list)
{
    static const RecordList<Voucher> empty;
    return list ? *list : empty;
}

const RecordList<Item>& itemsOf(const SharedItems& list)
{
    static const RecordList<Item> empty;
    return list ? *list : empty;
}

// An item's number as the reports read it: numbers when finite, numbers sent as text; else 0.
double num(const ItemNumber& field)
{
    // Only a JSON number that is not finite is zeroed here; any other field gives what number(0.0)
    // reads of it.
    const double d = field.number(0.0);
    return field.isNumber() && !std::isfinite(d) ? 0.0 : d;
}

} // namespace

const QStringList& reportNames()
{
    // This order is the order of kReportTitles, which titleSource indexes by a name's place here.
    static const QStringList names{kTrialBalance, kProfitLoss, kBalanceSheet, kInventoryValuation, kArAging,
                                   kApAging, kSalesByCustomer, kSalesByItem, kGeneralLedger};
    return names;
}

bool followsBranchScope(const QString& name)
{
    // The four voucher reports that filter by branch; the other reports ignore the scope, and
    // ReportCache leaves it out of their key.
    return name == kArAging || name == kApAging || name == kSalesByCustomer || name == kGeneralLedger;
}

const std::vector<Category>& categories()
{
    // Each category is a display name with an icon name; categoryName translates the first by
    // exact match against kCategoryNames.
    static const std::vector<Category> list{{QStringLiteral("Business Overview"), QStringLiteral("business")},
                                            {QStringLiteral("Sales"), QStringLiteral("trending_up")},
                                            {QStringLiteral("Inventory"), QStringLiteral("inventory_2")},
                                            {QStringLiteral("Receivables"), QStringLiteral("arrow_downward")},
                                            {QStringLiteral("Payables"), QStringLiteral("arrow_upward")},
                                            {QStringLiteral("Accountant"), QStringLiteral("account_balance")}};
    return list;
}

namespace {

// The categories' names as the translation reads them.
const char* const kCategoryNames[] = {QT_TRANSLATE_NOOP("ReportBody", "Business Overview"), QT_TRANSLATE_NOOP("ReportBody", "Sales"),
                                      QT_TRANSLATE_NOOP("ReportBody", "Inventory"), QT_TRANSLATE_NOOP("ReportBody", "Receivables"),
                                      QT_TRANSLATE_NOOP("ReportBody", "Payables"), QT_TRANSLATE_NOOP("ReportBody", "Accountant")};

// The reports' titles (their names) as the translation reads them, in reportNames() order.
const char* const kReportTitles[] = {QT_TRANSLATE_NOOP("ReportBody", "Trial Balance Statement"),
                                     QT_TRANSLATE_NOOP("ReportBody", "Profit and Loss Statement"),
                                     QT_TRANSLATE_NOOP("ReportBody", "Balance Sheet Statement"),
                                     QT_TRANSLATE_NOOP("ReportBody", "Inventory Valuation Summary"),
                                     QT_TRANSLATE_NOOP("ReportBody", "AR Customer Aging Summary"),
                                     QT_TRANSLATE_NOOP("ReportBody", "AP Supplier Aging Summary"),
                                     QT_TRANSLATE_NOOP("ReportBody", "Sales by Customer"),
                                     QT_TRANSLATE_NOOP("ReportBody", "Sales by Item"),
                                     QT_TRANSLATE_NOOP("ReportBody", "General Ledger Transactions")};

// An unknown name gives null, and reportTitle and titleIn then show the name itself.
const char* titleSource(const QString& name)
{
    const qsizetype at = reportNames().indexOf(name);
    return at < 0 ? nullptr : kReportTitles[at];
}

} // namespace

// Only Arabic is translated: the kind is trimmed and matched against the list without regard to
// letter case, and an unmatched kind comes back as given, untrimmed.
QString voucherKindIn(const QString& code, const QString& kind)
{
    static const char* const kinds[] = {QT_TRANSLATE_NOOP("ReportVoucherKinds", "Sales Invoice"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Sales"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "POS Sales"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Sales Return"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Purchase Bill"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Purchase"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Purchase Return"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Receipt"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Payment"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Journal"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Voucher"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "POS Sale"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Purchase Invoice"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Receipt Voucher"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Payment Voucher"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Journal Voucher"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Credit Note"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Debit Note"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Quotation"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Purchase Order"),
                                        QT_TRANSLATE_NOOP("ReportVoucherKinds", "Stock Transfer")};
    if (code != QLatin1String("ar"))
        return kind;
    const QString trimmed = kind.trimmed();
    for (const char* source : kinds)
        if (trimmed.compare(QLatin1String(source), Qt::CaseInsensitive) == 0)
            return AppLocale::text(code, "ReportVoucherKinds", source);
    return kind;
}

// The match is exact and case-sensitive; any other text is returned unchanged.
QString categoryName(const QString& code, const QString& category)
{
    for (const char* source : kCategoryNames)
        if (category == QLatin1String(source))
            return say(code, source);
    return category;
}

// A category not named below, "Business Overview" included, gets profit and loss and the balance
// sheet.
std::vector<Entry> reportsForCategory(const QString& category)
{
    // The descriptions in the screen's language.
    const auto desc = [](const char* source) { return QCoreApplication::translate("ReportBody", source); };
    if (category == QLatin1String("Sales"))
        return {{kSalesByCustomer, desc(QT_TRANSLATE_NOOP("ReportBody", "Chronological invoice totals posted against corporate trade debtors."))},
                {kSalesByItem, desc(QT_TRANSLATE_NOOP("ReportBody", "Volume and revenues segmented by products/services SKU."))}};
    if (category == QLatin1String("Inventory"))
        return {{kInventoryValuation, desc(QT_TRANSLATE_NOOP("ReportBody", "Physical stock asset pricing values (purchase rate * qty)."))}};
    if (category == QLatin1String("Receivables"))
        return {{kArAging, desc(QT_TRANSLATE_NOOP("ReportBody", "Aged outstanding balances for credit control."))}};
    if (category == QLatin1String("Payables"))
        return {{kApAging, desc(QT_TRANSLATE_NOOP("ReportBody", "Aged payables totals owed to vendors."))}};
    if (category == QLatin1String("Accountant"))
        return {{kGeneralLedger, desc(QT_TRANSLATE_NOOP("ReportBody", "Dr/Cr detailed audit postings per account ledger."))},
                {kTrialBalance, desc(QT_TRANSLATE_NOOP("ReportBody", "Debit and Credit sums checking balance sheet checks."))}};
    return {{kProfitLoss, desc(QT_TRANSLATE_NOOP("ReportBody", "Consolidated operational revenue vs expense records."))},
            {kBalanceSheet, desc(QT_TRANSLATE_NOOP("ReportBody", "Statement of assets, liabilities, and equity balances."))}};
}

const std::vector<LanguageChoice>& languageChoices()
{
    // Plain names: a flag says nothing about a language, and the shipped fonts draw no emoji.
    static const std::vector<LanguageChoice> list{{QStringLiteral("Bilingual / ثنائي"), PageLanguage::kBilingual},
                                                  {QStringLiteral("العربية"), PageLanguage::kArabic},
                                                  {QStringLiteral("English"), PageLanguage::kEnglish}};
    return list;
}

// Only the Arabic page language gives "ar"; the bilingual choice and every other write the report
// body in English.
QString bodyLanguage(const QString& language)
{
    return language == PageLanguage::kArabic ? QStringLiteral("ar") : QStringLiteral("en");
}

QString say(const QString& code, const char* source) { return AppLocale::text(code, kTextContext, source); }

// PageLanguage::loc takes the page language, which may be bilingual, while titleIn below takes a
// body language code such as "ar".
QString reportTitle(const QString& language, const QString& name)
{
    const char* source = titleSource(name);
    return source ? PageLanguage::loc(language, kTextContext, source) : name;
}

QString titleIn(const QString& code, const QString& name)
{
    const char* source = titleSource(name);
    return source ? say(code, source) : name;
}

// --- 1. Trial balance -------------------------------------------------------------------------------

Report trialBalance(const Inputs& in)
{
    Report r = tableReport(kTrialBalance, in);
    r.showCaptions = false;
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ACCOUNT")), 3, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "BALANCE")), 2, 0, Align::Trailing}};
    // A positive balance counts as debit; zero and negative ones go to credit, subtracted so the
    // credit total is positive. Example: balances 500, -200 and 0 give Dr 500 and Cr 200.
    for (const Ledger& l : listOf(in.ledgers)) {
        const Money b = l.currentBalance;
        if (b > Money())
            r.figures.totalDebit += b;
        else
            r.figures.totalCredit -= b;
    }
    const QString base = in.baseCurrency;
    // The forms are translated once and copied into the row callback, which runs again for each
    // shown row.
    const QString debitForm = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "%1 Dr"));
    const QString creditForm = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "%1 Cr"));
    r.rows = std::make_shared<ListRows<const RecordList<Ledger>>>(in.ledgers, std::nullopt,
                                        [base, lang, debitForm, creditForm](const Ledger& l) {
        const Money b = l.currentBalance;
        // A zero balance shows as a debit; a credit balance is negated so its amount prints
        // without a minus sign, the side given by "Cr".
        Cell amount = b >= Money() ? Cell{debitForm.arg(bodyAmount(lang, base, b)), Tone::Accent}
                                   : Cell{creditForm.arg(bodyAmount(lang, base, -b)), Tone::Success};
        return std::vector<Cell>{Cell{AppLocale::isolated(l.name, lang)}, amount};
    });
    r.footerLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Trial Balance Totals"));
    r.footerValue = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Dr: %1 | Total Cr: %2"))
                        .arg(bodyAmount(lang, in.baseCurrency, r.figures.totalDebit), bodyAmount(lang, in.baseCurrency, r.figures.totalCredit));
    return r;
}

// --- 2. Profit and loss -------------------------------------------------------------------------------

Report profitAndLoss(const Inputs& in)
{
    Report r;
    r.name = kProfitLoss;
    r.language = in.language;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Statement;
    const QString lang = in.language;
    Section revenue{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Revenues (Income)")), Tone::Success};
    Section expenses{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Operating Expenses")), Tone::Danger};
    // Only ledgers whose group is exactly "Income" or "Expense" take part; every other group is
    // skipped.
    for (const Ledger& l : listOf(in.ledgers)) {
        const QString& group = l.groupType;
        const Money b = l.currentBalance;
        if (group == QLatin1String("Income")) {
            // A credit balance is revenue; a debit balance (returns, discounts) lowers it.
            const Money v = -b;
            revenue.lines.push_back({StatementLine::Account, AppLocale::isolated(l.name, lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.revenue += v;
        } else if (group == QLatin1String("Expense")) {
            // Expense balances are debit-positive, so they are shown and summed as they are.
            expenses.lines.push_back({StatementLine::Account, AppLocale::isolated(l.name, lang), bodyAmount(lang, in.baseCurrency, b), b});
            r.figures.expenses += b;
        }
    }
    revenue.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Revenue"));
    revenue.total = r.figures.revenue;
    revenue.totalText = bodyAmount(lang, in.baseCurrency, revenue.total);
    expenses.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Operating Expenses"));
    expenses.total = r.figures.expenses;
    expenses.totalText = bodyAmount(lang, in.baseCurrency, expenses.total);
    // Net is revenue minus expenses. Example: revenue 1,000 and expenses 1,250 give -250, shown as
    // a net operating loss of 250 in the danger tone.
    r.figures.net = r.figures.revenue - r.figures.expenses;
    const bool income = r.figures.net >= Money();
    expenses.netLabel = income ? bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Net Operating Income"))
                               : bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Net Operating Loss"));
    expenses.netText = bodyAmount(lang, in.baseCurrency, income ? r.figures.net : -r.figures.net);
    expenses.netTone = income ? Tone::Success : Tone::Danger;
    r.sections = {std::move(revenue), std::move(expenses)};
    return r;
}

// --- 3. Balance sheet -------------------------------------------------------------------------------

Report balanceSheet(const Inputs& in)
{
    Report r;
    r.name = kBalanceSheet;
    r.language = in.language;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Statement;
    const QString lang = in.language;
    Section assets{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Assets")), Tone::Accent};
    Section claims{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Liabilities & Capital Equity")), Tone::Warning};
    std::vector<StatementLine> liabilities, equity;
    // Income and expense balances enter only the period's result, negated: an income balance of
    // -1,000 and an expense of 300 give a current profit of 700.
    for (const Ledger& l : listOf(in.ledgers)) {
        const QString& group = l.groupType;
        const Money b = l.currentBalance;
        if (group == QLatin1String("Asset")) {
            assets.lines.push_back({StatementLine::Account, AppLocale::isolated(l.name, lang), bodyAmount(lang, in.baseCurrency, b), b});
            r.figures.assets += b;
        } else if (group == QLatin1String("Liability")) {
            // Liability and equity balances are credit-negative, so they are negated to show as
            // positive claims.
            const Money v = -b;
            liabilities.push_back({StatementLine::Account, AppLocale::isolated(l.name, lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.liabilities += v;
        } else if (group == QLatin1String("Equity")) {
            const Money v = -b;
            equity.push_back({StatementLine::Account, AppLocale::isolated(l.name, lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.equity += v;
        } else if (group == QLatin1String("Income") || group == QLatin1String("Expense")) {
            // Income and expense ledgers not yet closed into capital: the period's result.
            r.figures.periodProfit -= b;
        }
    }
    assets.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Assets"));
    assets.total = r.figures.assets;
    assets.totalText = bodyAmount(lang, in.baseCurrency, assets.total);

    // The claims section is built in order: caption, liabilities, a gap, caption, equity, then the
    // period's result line.
    claims.lines.push_back({StatementLine::Caption, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "LIABILITIES"))});
    claims.lines.insert(claims.lines.end(), liabilities.begin(), liabilities.end());
    claims.lines.push_back({StatementLine::Gap});
    claims.lines.push_back({StatementLine::Caption, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CAPITAL EQUITY"))});
    claims.lines.insert(claims.lines.end(), equity.begin(), equity.end());
    claims.lines.push_back({StatementLine::Account, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Current period profit / (loss)")),
                            bodyAmount(lang, in.baseCurrency, r.figures.periodProfit), r.figures.periodProfit});
    // When every ledger is in one of the five groups and all balances sum to zero, this total
    // equals total assets.
    r.figures.liabilitiesAndEquity = r.figures.liabilities + r.figures.equity + r.figures.periodProfit;
    claims.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Liabilities & Equity"));
    claims.total = r.figures.liabilitiesAndEquity;
    claims.totalText = bodyAmount(lang, in.baseCurrency, claims.total);
    r.sections = {std::move(assets), std::move(claims)};
    return r;
}

// --- 4. Inventory valuation -------------------------------------------------------------------------

Report inventoryValuation(const Inputs& in)
{
    Report r = tableReport(kInventoryValuation, in);
    r.captionBand = true;
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ITEM SKU")), 1, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ITEM NAME")), 3, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "TYPE")), 1, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "STOCK QTY")), 0, 80, Align::Trailing},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "PURCHASE RATE")), 0, 100, Align::Trailing},
                 {bodyCaption(lang, QT_TRANSLATE_NOOP("ReportBody", "VALUATION (%1)"), in.baseCurrency), 0, 120, Align::Trailing}};
    const RecordList<Item>& items = itemsOf(in.items);
    double valuation = 0.0;
    // The total is summed in double and turned into Money once, after the loop.
    for (const Item& item : items) {
        // Only "Product" items (an item without a type is a product) count toward the total.
        const QString t = item.itemType.present() ? item.itemType.textForm() : QString();
        if (t.isEmpty() || t == QLatin1String("Product"))
            valuation += num(item.stockQty) * num(item.purchasePrice);
    }
    r.figures.valuation = Money::fromAmount(valuation);
    const QString base = in.baseCurrency;
    // A null item list is replaced by an empty one, so the row source always holds a list.
    r.rows = std::make_shared<ItemRows>(in.items ? in.items : makeSharedRecords<Item>(), std::nullopt, [base, lang](const Item& item) {
        QString type = item.itemType.text();
        // The kinds the server stores in English are shown in the report's language.
        if (type.isEmpty() || type == QLatin1String("Product"))
            type = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Product"));
        else if (type == QLatin1String("Service"))
            type = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Service"));
        const double stock = num(item.stockQty);
        const double price = num(item.purchasePrice);
        // Each row's valuation is formatted from its own stock times price; the footer shows the
        // separate total above, not a sum of the rows.
        return std::vector<Cell>{Cell{item.itemCode.text()}, Cell{AppLocale::isolated(item.itemName.text(), lang), Tone::Normal, true, true},
                                 Cell{type}, Cell{AppLocale::leftToRight(NumberUtil::shortest(stock + 0.0), lang)}, Cell{bodyAmount(lang, base, price)},
                                 Cell{bodyAmount(lang, base, stock * price), Tone::Normal, true}};
    });
    r.footerLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Inventory Valuation"));
    r.footerValue = bodyAmount(lang, in.baseCurrency, r.figures.valuation);
    return r;
}

// --- 5. Aging -----------------------------------------------------------------------------------

namespace {

// A party's documents and settlements on one side (receivables or payables), in base cents.
struct AgingParty {
    QString name;
    Money documents;   // sales (purchases)
    Money settled;     // receipts (payments), less refunds
    struct Document {
        QString date;
        qint64 id = 0;
        int position = 0;
        bool inScope = false;
        Money amount;
    };
    std::vector<Document> held; // kept only for a branch's scope
};

} // namespace

// Builds one side's outstanding balances per party in two passes: the vouchers give each party's
// documents and collect receipts and payments, then each settlement is placed on a side by ledger
// group or by where its party has documents. Without a branch scope a party owes her documents
// less her settlements; with one, settlements pay her documents oldest first and only the unpaid
// part of the branch's documents is owed.
Report aging(const Inputs& in, bool receivables)
{
    Report r = tableReport(receivables ? kArAging : kApAging, in);
    r.captionBand = true;
    const QString lang = in.language;
    r.columns = {{receivables ? bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CUSTOMER NAME"))
                              : bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "VENDOR NAME")),
                  1, 0, Align::Leading},
                 {receivables ? bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "OUTSTANDING RECEIVABLE BALANCE"))
                              : bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "OUTSTANDING PAYABLE BALANCE")),
                  1, 0, Align::Trailing}};
    r.emptyText = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "No outstanding aging transactions."));
    static const QString kGenericPartner = QStringLiteral("Generic Partner");
    static const QString kDebtors = QStringLiteral("Sundry Debtors");
    static const QString kCreditors = QStringLiteral("Sundry Creditors");
    // With a scope every branch's documents are still read, since a settlement pays across
    // branches; only the owed part is filtered.
    const bool scoped = in.branchScope != BranchScope::kAll;
    // Receivables take sales as documents and purchases as the other side, payables the reverse;
    // returns, journals and every other kind are skipped entirely.
    const DocKind document = receivables ? DocKind::Sale : DocKind::Purchase;
    const DocKind other = receivables ? DocKind::Purchase : DocKind::Sale;

    // The ledgers by id, for the parties of receipts and payments.
    struct LedgerName {
        QString name;
        QString group;
    };
    std::unordered_map<qint64, LedgerName> ledgerNames;
    bool ledgersRead = false;
    // The ledgers are indexed on first need only, so a pass that meets no party ledger id never
    // reads them; emplace keeps the first ledger of a repeated id.
    const auto ledgerOf = [&](qint64 id) -> const LedgerName* {
        if (!ledgersRead) {
            ledgersRead = true;
            for (const Ledger& l : listOf(in.ledgers))
                if (const auto lid = l.numericId())
                    ledgerNames.emplace(*lid, LedgerName{l.nameOrCompany(), l.groupName});
        }
        const auto found = ledgerNames.find(id);
        return found == ledgerNames.end() ? nullptr : &found->second;
    };

    std::vector<AgingParty> parties;
    QHash<QString, int> byName; // trimmed name -> party
    // Parties are keyed by trimmed name, so " Acme" and "Acme" are one party, shown with the first
    // spelling seen.
    const auto partyIndex = [&](const QString& name) -> int {
        const QString key = name.trimmed();
        auto found = byName.constFind(key);
        if (found != byName.cend())
            return *found;
        byName.insert(key, int(parties.size()));
        parties.push_back(AgingParty{name});
        return int(parties.size()) - 1;
    };
    // A decoded list shares its names' strings: each distinct one is trimmed and looked up once.
    RowsByName documentNames, otherNames;
    QSet<QString> otherSide; // names with documents of the other side
    struct Settlement {
        QString name;
        QString group;
        bool receipt = false;
        Money amount;
    };
    std::vector<Settlement> settlements;

    BaseAmounts base(in.baseCurrency);
    DocKinds kinds;
    CounterSales counter;
    const RecordList<Voucher>& vouchers = recordsOf(in.vouchers);
    for (size_t i = 0; i < vouchers.size(); ++i) {
        const Voucher& v = vouchers[i];
        const DocKind kind = kinds.of(v);
        if (kind == document || kind == other) {
            // A paid POS sale never reached the customer's account, so it is left out; purchases
            // are not tested.
            if (kind == DocKind::Sale && counter.paidAtCounter(v))
                continue;
            // The name is customer_name when present and not blank, else the party ledger's name,
            // else "Generic Partner", on both sides alike.
            QString name = v.has(Voucher::HasCustomerName) ? v.customerName : QString();
            if (isBlank(name) && v.has(Voucher::HasPartyLedgerId))
                if (const LedgerName* l = ledgerOf(v.partyLedgerId))
                    name = l->name;
            if (isBlank(name))
                name = kGenericPartner;
            if (kind == other) {
                // Names of the other side are only recorded, trimmed, for placing settlements;
                // their rows are never read, so add returns 0.
                otherNames.rowOf(name, [&](const QString& n) {
                    otherSide.insert(n.trimmed());
                    return 0;
                });
                continue;
            }
            // partyIndex serves as rowOf's add, so a new name string is trimmed and found or made
            // a party once, and later vouchers sharing that string hit by address.
            AgingParty& p = parties[size_t(documentNames.rowOf(name, partyIndex))];
            const Money amount = base.of(v);
            p.documents += amount;
            // The list position breaks ties of date and id in the oldest-first sort below.
            if (scoped)
                p.held.push_back({v.ledgerDate(), v.integerId().value_or(0), int(i), inScope(v, in.branchScope), amount});
        } else if (kind == DocKind::Receipt || kind == DocKind::Payment) {
            // A settlement is named by its party ledger first, then by customer_name; the ledger's
            // group decides its side below.
            Settlement m;
            m.receipt = kind == DocKind::Receipt;
            m.amount = base.of(v);
            if (v.has(Voucher::HasPartyLedgerId)) {
                if (const LedgerName* l = ledgerOf(v.partyLedgerId)) {
                    m.name = l->name;
                    m.group = l->group;
                }
            }
            if (isBlank(m.name) && v.has(Voucher::HasCustomerName))
                m.name = v.customerName;
            // A settlement whose party the lists do not name cannot be placed.
            if (!isBlank(m.name))
                settlements.push_back(std::move(m));
        }
    }

    // Each receipt and payment on its side: by the party's ledger group, else where she has
    // documents (a receipt first to the sales, a payment first to the purchases).
    const QSet<QString> documented(byName.keyBegin(), byName.keyEnd());
    // Per distinct settlement name: whether the party has documents on this side, whether on the
    // other, and its party index once one is needed.
    struct NameInfo {
        bool hasOurs = false;
        bool hasOther = false;
        int party = -1; // once known
    };
    std::vector<NameInfo> names;
    RowsByName settlementNames;
    for (const Settlement& m : settlements) {
        // As in the voucher pass, each distinct name string is trimmed and looked up in the two
        // name sets once.
        NameInfo& info = names[size_t(settlementNames.rowOf(m.name, [&](const QString& n) {
            const QString key = n.trimmed();
            names.push_back({documented.contains(key), otherSide.contains(key)});
            return int(names.size()) - 1;
        }))];
        bool ours;
        // A "Sundry Debtors" ledger puts the settlement on receivables and "Sundry Creditors" on
        // payables, whatever its kind. Otherwise it needs documents on this side, and when the
        // party has both sides a receipt stays with receivables and a payment with payables.
        if (m.group == kDebtors || m.group == kCreditors)
            ours = (m.group == kDebtors) == receivables;
        else
            ours = info.hasOurs && (m.receipt == receivables || !info.hasOther);
        if (!ours)
            continue;
        // A receipt settles a customer and a payment a supplier; the other way round is a refund.
        const bool settles = m.receipt == receivables;
        // partyIndex may add a party that has only settlements: unscoped her balance is minus what
        // she settled; scoped she holds no documents and owes 0.
        if (info.party < 0)
            info.party = partyIndex(m.name);
        AgingParty& p = parties[size_t(info.party)];
        p.settled += settles ? m.amount : -m.amount;
    }

    auto rows = std::make_shared<StoredRows>();
    Money total;
    for (AgingParty& p : parties) {
        Money owed;
        if (!scoped) {
            owed = p.documents - p.settled;
        } else {
            // The settlements pay her oldest documents first; what stays unpaid of the branch's is owed there.
            std::stable_sort(p.held.begin(), p.held.end(), [](const AgingParty::Document& a, const AgingParty::Document& b) {
                return std::tie(a.date, a.id, a.position) < std::tie(b.date, b.id, b.position);
            });
            Money left = p.settled;
            for (const AgingParty::Document& d : p.held) {
                // Example: settled 150 against a document of 100 in another branch, then 80 in
                // this one: the first takes 100, the second 50, so 30 is owed here. A negative
                // remainder pays nothing.
                const Money paid = left > Money() ? std::min(left, d.amount) : Money();
                left -= paid;
                if (d.inScope)
                    owed += d.amount - paid;
            }
        }
        // A party whose balance is exactly zero gets no row; a negative, overpaid balance is
        // shown.
        if (owed.cents() == 0)
            continue;
        total += owed;
        rows->rows.push_back({Cell{AppLocale::isolated(p.name, lang), Tone::Normal, true}, Cell{bodyAmount(lang, in.baseCurrency, owed), Tone::Danger, true}});
    }
    r.figures.total = total;
    r.rows = rows;
    return r;
}

// --- 6. Sales by customer -------------------------------------------------------------------------

Report salesByCustomer(const Inputs& in)
{
    Report r = tableReport(kSalesByCustomer, in);
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CUSTOMER NAME")), 4, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "INVOICE COUNT")), 2, 0, Align::Center},
                 {bodyCaption(lang, QT_TRANSLATE_NOOP("ReportBody", "TOTAL SALES (%1)"), in.baseCurrency), 3, 0, Align::Trailing}};
    r.emptyText = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "No customer sales records found."));
    struct Total {
        QString name;
        int count = 0;
        Money total;
    };
    static const QString kWalkIn = QStringLiteral("Walk-in Customer");
    BaseAmounts base(in.baseCurrency);
    RowsByName rowsByName;
    std::vector<Total> totals;
    Money total;
    for (const Voucher& v : recordsOf(in.vouchers)) {
        // SaleForCustomer is set when the voucher is decoded, from its kind or type id; the branch
        // scope filters here as well.
        if (!v.has(Voucher::SaleForCustomer) || !inScope(v, in.branchScope))
            continue;
        // The name is customer_name when present, even when blank, else ledger_name, else "Walk-in
        // Customer"; names are grouped by exact text, untrimmed.
        const QString& name = v.has(Voucher::HasCustomerName) ? v.customerName
                              : v.has(Voucher::HasLedgerName) ? v.ledgerName
                                                              : kWalkIn;
        const int at = rowsByName.rowOf(name, [&](const QString& n) {
            totals.push_back({n});
            return int(totals.size()) - 1;
        });
        Total& t = totals[size_t(at)];
        const Money amount = base.of(v);
        t.count += 1;
        t.total += amount;
        total += amount;
    }
    r.figures.total = total;
    auto rows = std::make_shared<StoredRows>();
    rows->rows.reserve(totals.size());
    // Rows follow the order in which names first appear in the list, unsorted.
    for (const Total& t : totals)
        rows->rows.push_back({Cell{AppLocale::isolated(t.name, lang), Tone::Normal, true}, Cell{bodyInvoiceCount(lang, t.count)},
                              Cell{bodyAmount(lang, in.baseCurrency, t.total), Tone::Normal, true}});
    r.rows = rows;
    return r;
}

// --- 7. Sales by item ------------------------------------------------------------------------------

Report salesByItem(const Inputs& in)
{
    Report r = tableReport(kSalesByItem, in);
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "SKU / CODE")), 2, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ITEM DESCRIPTION")), 4, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "QTY SOLD")), 2, 0, Align::Center},
                 {bodyCaption(lang, QT_TRANSLATE_NOOP("ReportBody", "REVENUE (%1)"), in.baseCurrency), 3, 0, Align::Trailing}};
    r.emptyText = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "No item sales records found."));
    std::vector<int> chosen;
    double revenues = 0.0; // the server's item figures, which need not be whole cents
    const RecordList<Item>& items = itemsOf(in.items);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // The server's own figures only: an item without them has no sales on record.
        if (!item.qtySold.present() && !item.salesRevenue.present())
            continue;
        const double qty = num(item.qtySold);
        const double revenue = num(item.salesRevenue);
        // An item is skipped only when both figures are zero; one with only a quantity or only a
        // revenue is kept.
        if (qty == 0.0 && revenue == 0.0)
            continue; // never sold
        revenues += revenue;
        chosen.push_back(int(i));
    }
    // The revenue total is summed in double from the server's figures and turned into Money once.
    r.figures.total = Money::fromAmount(revenues);
    const QString base = in.baseCurrency;
    // Only the chosen indexes are shown, in list order.
    r.rows = std::make_shared<ItemRows>(in.items ? in.items : makeSharedRecords<Item>(), std::move(chosen), [base, lang](const Item& item) {
        // A null id gives an empty text, so an item with no code field shows "SKU-" alone.
        const QString id = item.id.is_null() ? QString() : JsonUtil::textForm(item.id);
        const QString unit = item.unit.text(bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Pcs")));
        const QString qty = NumberUtil::shortest(num(item.qtySold) + 0.0);
        const auto* code = item.codeField();
        return std::vector<Cell>{Cell{code ? code->textForm() : QStringLiteral("SKU-") + id, Tone::Accent, true},
                                 Cell{item.name.text(bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Item #%1"))
                                                                .arg(AppLocale::leftToRight(id, lang))),
                                      Tone::Normal, true},
                                 Cell{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "%1 %2")).arg(AppLocale::leftToRight(qty, lang), unit)},
                                 Cell{bodyAmount(lang, base, num(item.salesRevenue)), Tone::Success, true}};
    });
    return r;
}

// --- 8. General ledger -----------------------------------------------------------------------------

namespace {

// Which column a voucher's amount stands in, seen from the party's account.
struct Sides {
    bool debit = false;
    bool credit = false;
};

// Seen from the party's account, a sale, a purchase return and a payment are debits, a purchase, a
// sale return and a receipt credits. Example: a sale of 100 adds 100 to the debit total, a journal
// of 100 adds 100 to both.
Sides sidesOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Sale:
    case DocKind::PurchaseReturn:
    case DocKind::Payment: return {true, false};
    case DocKind::Purchase:
    case DocKind::SaleReturn:
    case DocKind::Receipt: return {false, true};
    case DocKind::Journal:
    case DocKind::Other: return {true, true}; // a balanced voucher: its total on each side
    case DocKind::NoPosting: return {false, false};
    }
    // Reached only for a value outside the enum, which reads as a balanced voucher.
    return {true, true};
}

// The voucher's own amount where it is not in the base currency: "USD 200.56 @ 3.6725".
QString ownAmount(const QString& lang, const Voucher& v)
{
    // The total is formatted with a fixed currency code that is then swapped for the voucher's
    // own, trimmed and upper-cased, and the exchange rate is appended after " @ ".
    const QString code = v.reportCurrency().trimmed().toUpper();
    // After the code, not a symbol such as "$" that several currencies share.
    const QString text = v.total.text(QStringLiteral("AED"), Money::Format::Grouped).replace(QStringLiteral("AED "), code + QLatin1Char(' '))
                         + QStringLiteral(" @ ") + NumberUtil::shortest(v.exchangeRate);
    return lang == QLatin1String("ar") ? AppLocale::leftToRight(QChar(0x200E) + text, lang) : text;
}

// One row per voucher of the scope, read from the shared list when the row is shown or printed.
class LedgerRows : public RowSource {
public:
    LedgerRows(SharedRecords<Voucher> vouchers, std::optional<std::vector<int>> chosen, QString baseCurrency, QString language,
               bool ownAmounts)
        : m_vouchers(std::move(vouchers)), m_chosen(std::move(chosen)), m_base(std::move(baseCurrency)),
          m_language(std::move(language)), m_ownAmounts(ownAmounts),
          m_journal(bodyText(m_language, QT_TRANSLATE_NOOP("ReportBody", "Journal")))
    {
    }
    int count() const override
    {
        if (m_chosen)
            return int(m_chosen->size());
        return m_vouchers ? int(m_vouchers->size()) : 0;
    }
    std::vector<Cell> cells(int row) const override
    {
        if (!m_vouchers || row < 0 || row >= count())
            return {};
        const size_t at = m_chosen ? size_t((*m_chosen)[size_t(row)]) : size_t(row);
        if (at >= m_vouchers->size())
            return {};
        const Voucher& v = (*m_vouchers)[at];
        const QString& kind = v.kind;
        DocKinds kinds;
        // The row's sides and amount come from the same readings as the totals in generalLedger,
        // so the shown rows add up to the totals row.
        const Sides sides = sidesOf(kinds.of(v));
        const bool foreign = !v.inCurrency(m_base);
        const Money amount = foreign ? v.convertedTotal() : v.total;
        const QString zero = QStringLiteral("0.00");
        const QString& lang = m_language;
        std::vector<Cell> out{Cell{AppLocale::leftToRight(v.ledgerDate(), lang)},
                              Cell{AppLocale::leftToRight(v.voucherNo, lang), Tone::Accent, true},
                              // A voucher saved without a note (a receipt's narration is sent empty) is
                              // told by its kind.
                              Cell{AppLocale::isolated(v.has(Voucher::HasNarration) && !isBlank(v.narration) ? v.narration
                                                       : kind.isEmpty()                                       ? m_journal
                                                                                                              : voucherKindIn(lang, kind),
                                                       lang),
                                   Tone::Normal, false, true}};
        // The document-currency column exists only when some voucher of the report is foreign; a
        // base-currency row leaves it blank.
        if (m_ownAmounts)
            out.push_back(Cell{foreign ? ownAmount(lang, v) : QString(), Tone::Muted});
        // The side not taken shows a plain "0.00" without currency or grouping; a journal or Other
        // voucher shows its amount on both sides.
        out.push_back(Cell{sides.debit ? bodyAmount(lang, m_base, amount) : zero, Tone::Accent});
        out.push_back(Cell{sides.credit ? bodyAmount(lang, m_base, amount) : zero, Tone::Danger});
        return out;
    }

private:
    SharedRecords<Voucher> m_vouchers;
    std::optional<std::vector<int>> m_chosen;
    QString m_base;
    QString m_language;
    bool m_ownAmounts = false;
    QString m_journal;
};

} // namespace

Report generalLedger(const Inputs& in)
{
    Report r = tableReport(kGeneralLedger, in);
    const QString lang = in.language;
    r.emptyText = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "No journal transaction audit postings found."));
    // A null voucher list becomes an empty shared one, which the row source then keeps.
    const SharedRecords<Voucher> list = in.vouchers ? in.vouchers : makeSharedRecords<Voucher>();
    const bool scoped = in.branchScope != BranchScope::kAll;
    // One pass: the vouchers of the scope, their totals per side and whether any is in another currency.
    std::optional<std::vector<int>> chosen;
    // Without a scope `chosen` stays unset and the rows are the whole list, so no index vector is
    // built.
    if (scoped)
        chosen.emplace();
    BaseAmounts base(in.baseCurrency);
    DocKinds kinds;
    Money debit, credit;
    bool ownAmounts = false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Voucher& v = (*list)[i];
        if (scoped) {
            if (!inScope(v, in.branchScope))
                continue;
            chosen->push_back(int(i));
        }
        const Money amount = base.of(v);
        const Sides sides = sidesOf(kinds.of(v));
        if (sides.debit)
            debit += amount;
        if (sides.credit)
            credit += amount;
        // ownAmounts only decides the extra column; once it is true the currency test stops
        // running.
        if (!ownAmounts && !v.inCurrency(in.baseCurrency))
            ownAmounts = true;
    }
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "DATE")), 2, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "VOUCHER #")), 2, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ACCOUNT / NARRATION")), 4, 0, Align::Leading}};
    if (ownAmounts)
        r.columns.push_back({bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "DOCUMENT CURRENCY")), 3, 0, Align::Trailing});
    r.columns.push_back({bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "DEBIT")), 2, 0, Align::Trailing});
    r.columns.push_back({bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CREDIT")), 2, 0, Align::Trailing});
    r.figures.debit = debit;
    r.figures.credit = credit;
    const int count = chosen ? int(chosen->size()) : int(list->size());
    // An empty scope gets no totals row.
    if (count > 0) {
        r.totalsRow = {Cell{}, Cell{}, Cell{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Totals")), Tone::Normal, true}};
        // The totals row keeps one cell per column so its amounts sit under DEBIT and CREDIT,
        // taking a blank cell when the currency column is there.
        if (ownAmounts)
            r.totalsRow.push_back(Cell{});
        r.totalsRow.push_back(Cell{bodyAmount(lang, in.baseCurrency, debit), Tone::Accent, true});
        r.totalsRow.push_back(Cell{bodyAmount(lang, in.baseCurrency, credit), Tone::Danger, true});
    }
    r.rows = std::make_shared<LedgerRows>(list, std::move(chosen), in.baseCurrency, lang, ownAmounts);
    return r;
}

// Names are compared exactly; an unknown name gives a placeholder report that names it.
Report compute(const QString& name, const Inputs& in)
{
    if (name == kTrialBalance)
        return trialBalance(in);
    if (name == kProfitLoss)
        return profitAndLoss(in);
    if (name == kBalanceSheet)
        return balanceSheet(in);
    if (name == kInventoryValuation)
        return inventoryValuation(in);
    if (name == kArAging)
        return aging(in, true);
    if (name == kApAging)
        return aging(in, false);
    if (name == kSalesByCustomer)
        return salesByCustomer(in);
    if (name == kSalesByItem)
        return salesByItem(in);
    if (name == kGeneralLedger)
        return generalLedger(in);
    Report r;
    r.name = name;
    r.language = in.language;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Placeholder;
    r.placeholderText = bodyText(in.language, QT_TRANSLATE_NOOP("ReportBody", "%1 Report Selected")).arg(AppLocale::isolated(name, in.language));
    return r;
}

// The key gathers what the report depends on: currency, language, the list it reads (shared
// pointer, address and size) and, for the reports that follow it, the branch scope; sameAs decides
// whether the stored report still fits.
std::shared_ptr<const Report> ReportCache::get(const QString& name, const Inputs& in)
{
    Key key;
    key.currency = in.baseCurrency;
    key.language = in.language;
    // A null list leaves the key's list fields at their defaults.
    const auto keyOf = [&key](const auto& list) {
        if (list) {
            key.list = list;
            key.address = list.get();
            key.size = list->size();
        }
    };
    // A name outside reportNames() records no list, so its placeholder is keyed by currency and
    // language alone.
    if (name == kTrialBalance || name == kProfitLoss || name == kBalanceSheet)
        keyOf(in.ledgers);
    else if (name == kInventoryValuation || name == kSalesByItem)
        keyOf(in.items);
    else if (reportNames().contains(name))
        keyOf(in.vouchers);
    // Reports that ignore the branch scope leave it out of the key, so switching branches reuses
    // them.
    if (followsBranchScope(name))
        key.scope = in.branchScope;
    // The aging names the parties of receipts and payments from the ledgers.
    if ((name == kArAging || name == kApAging) && in.ledgers) {
        key.ledgers = in.ledgers;
        key.ledgersAddress = in.ledgers.get();
        key.ledgersSize = in.ledgers->size();
    }
    // One slot per report name: a new computation replaces that name's old report.
    auto it = m_slots.find(name);
    if (it != m_slots.end() && it->key.sameAs(key))
        return it->report;
    auto report = std::make_shared<const Report>(compute(name, in));
    // m_computations counts reports actually built, not cache hits.
    ++m_computations;
    m_slots.insert(name, Slot{key, report});
    return report;
}

} // namespace Reports
