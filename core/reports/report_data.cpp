#include "reports/report_data.h"

#include "branches/branch.h"
#include "locale/app_locale.h"
#include "money/money.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace Reports {

namespace {

const Json* member(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// The first present, non-null key of the chain, as text; else the fallback.
QString chain(const Json& obj, std::initializer_list<const char*> keys, const QString& fallback = QString())
{
    for (const char* key : keys)
        if (const Json* v = member(obj, key))
            return JsonUtil::textForm(*v);
    return fallback;
}

// A numeric key as a double: JSON numbers, and numbers sent as text; else the fallback.
double num(const Json& obj, const char* key, double fallback = 0.0)
{
    const Json* v = member(obj, key);
    if (!v)
        return fallback;
    if (v->is_number()) {
        const double d = v->get<double>();
        return std::isfinite(d) ? d : fallback;
    }
    if (v->is_string())
        return NumberUtil::parseOr(QString::fromStdString(v->get_ref<const std::string&>()), fallback);
    return fallback;
}

// -b without a negative zero (so a zero balance never prints as "-AED 0.00").
double negated(double b) { return 0.0 - b; }

QString fmt(const QString& currency, double amount) { return Money::text(currency, amount + 0.0, Money::Format::Grouped); }

// An amount in a report written in `lang`: left to right inside an Arabic line, so the minus sign
// stays before the currency code. The isolate alone leaves a leading minus sign on the line's
// right-to-left side where Qt lays it out; a left-to-right mark ahead of the sign holds it.
QString bodyAmount(const QString& lang, const QString& currency, double amount)
{
    const QString text = fmt(currency, amount);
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
    return bodyText(lang, source).arg(AppLocale::leftToRight(currency, lang));
}

// Rows kept as their cells (short lists: ledgers, partners, items).
class StoredRows : public RowSource {
public:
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
template <class SharedList>
class ListRowsOf : public RowSource {
public:
    using CellsOf = std::function<std::vector<Cell>(const typename SharedList::element_type::value_type& record)>;
    ListRowsOf(SharedList list, std::optional<std::vector<int>> chosen, CellsOf cellsOf)
        : m_list(std::move(list)), m_chosen(std::move(chosen)), m_cellsOf(std::move(cellsOf))
    {
    }
    int count() const override
    {
        if (m_chosen)
            return int(m_chosen->size());
        return m_list ? int(m_list->size()) : 0;
    }
    std::vector<Cell> cells(int row) const override
    {
        if (row < 0 || row >= count())
            return {};
        const size_t at = m_chosen ? size_t((*m_chosen)[size_t(row)]) : size_t(row);
        if (!m_list || at >= m_list->size())
            return {};
        return m_cellsOf((*m_list)[at]);
    }

private:
    SharedList m_list;
    std::optional<std::vector<int>> m_chosen;
    CellsOf m_cellsOf;
};
using ListRows = ListRowsOf<SharedJsonList>;
using ItemRows = ListRowsOf<SharedItems>;

// The text of a member without a copy when it is a JSON string; other values in their text form.
std::string_view rawText(const Json* v, std::string& scratch)
{
    if (!v)
        return {};
    if (v->is_string())
        return v->get_ref<const std::string&>();
    scratch = v->dump();
    return scratch;
}

bool containsNoCase(std::string_view text, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > text.size())
        return false;
    for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lowerNeedle.size()) {
            char c = text[i + k];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != lowerNeedle[k])
                break;
            ++k;
        }
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

// The members the voucher reports read, found in one walk over the record's members (a lookup
// by name walks them anew for every key).
struct VoucherFields {
    const Json* typeName = nullptr;    // voucher_type_name
    const Json* voucherType = nullptr; // voucher_type
    const Json* type = nullptr;        // type
    const Json* typeId = nullptr;      // voucher_type_id
    const Json* status = nullptr;
    const Json* customer = nullptr;    // customer_name
    const Json* ledgerName = nullptr;  // ledger_name
    const Json* total = nullptr;       // total_amount
    const Json* currencyCode = nullptr;
    const Json* currency = nullptr;
    const Json* rate = nullptr;        // exchange_rate
};

VoucherFields scanVoucher(const Json& v)
{
    VoucherFields f;
    if (!v.is_object())
        return f;
    // The members as the plain vector they are, and keys compared by length first, then as
    // fixed-size byte compares: this walk is most of the cost of a report over many vouchers.
#define KESTROVA_KEY_IS(literal) (std::memcmp(k.data(), literal, sizeof(literal) - 1) == 0)
    for (const auto& [k, value] : v.get_ref<const Json::object_t&>()) {
        if (value.is_null())
            continue;
        switch (k.size()) {
        case 4:
            if (KESTROVA_KEY_IS("type")) f.type = &value;
            break;
        case 6:
            if (KESTROVA_KEY_IS("status")) f.status = &value;
            break;
        case 8:
            if (KESTROVA_KEY_IS("currency")) f.currency = &value;
            break;
        case 11:
            if (KESTROVA_KEY_IS("ledger_name")) f.ledgerName = &value;
            break;
        case 12:
            if (KESTROVA_KEY_IS("voucher_type")) f.voucherType = &value;
            else if (KESTROVA_KEY_IS("total_amount")) f.total = &value;
            break;
        case 13:
            if (KESTROVA_KEY_IS("customer_name")) f.customer = &value;
            else if (KESTROVA_KEY_IS("currency_code")) f.currencyCode = &value;
            else if (KESTROVA_KEY_IS("exchange_rate")) f.rate = &value;
            break;
        case 15:
            if (KESTROVA_KEY_IS("voucher_type_id")) f.typeId = &value;
            break;
        case 17:
            if (KESTROVA_KEY_IS("voucher_type_name")) f.typeName = &value;
            break;
        default: break;
        }
    }
#undef KESTROVA_KEY_IS
    return f;
}

double numberOf(const Json* v, double fallback = 0.0)
{
    if (!v)
        return fallback;
    if (v->is_number()) {
        const double d = v->get<double>();
        return std::isfinite(d) ? d : fallback;
    }
    if (v->is_string())
        return NumberUtil::parseOr(QString::fromStdString(v->get_ref<const std::string&>()), fallback);
    return fallback;
}

// `amount` of another currency in the base currency at `rate`, in whole cents as the server posts
// it: the amount's cents times the rate, rounded half away from zero.
double converted(double amount, double rate)
{
    if (!(rate > 0.0))
        return amount;
    const double cents = std::round(amount * 100.0);
    const double exact = cents * rate;
    // Past 2^53 cents there are no whole cents to keep.
    if (!std::isfinite(exact) || std::fabs(exact) > 9e15)
        return amount * rate;
    return NumberUtil::fromCents((long long)std::round(exact));
}

std::string lowerUtf8(const QString& s) { return s.toLower().toStdString(); }

// What the aging and sales-by-customer reports read of each voucher, read once per voucher list
// (a list is replaced at each load, never edited in place: the reports' cache relies on it too).
// Texts are kept once each, as numbers per voucher.
struct VoucherFacts {
    enum Flag : quint8 {
        SalesForAging = 1,    // voucher_type_name holds "sales" (any case) and no "return"
        PurchaseForAging = 2, // voucher_type_name holds "purchase" and no "return"
        Paid = 4,             // status is the text "Paid"
        Sale = 8,             // a sale for the sales by customer (type text, else type id 5), no return
    };
    struct Row {
        double amount = 0.0; // total_amount
        double rate = 1.0;   // exchange_rate
        int currency = -1;   // currency_code, else currency, without surrounding blanks; -1: none or empty
        int agingName = 0;   // customer_name, else "Generic Partner"
        int salesName = 0;   // customer_name, else ledger_name, else "Walk-in Customer"
        quint8 flags = 0;
    };
    std::vector<Row> rows; // in list order
    std::vector<QString> names;
    std::vector<std::string> currencies;
};

// Numbers for texts, in the order they are first seen.
class ReportTextIds {
public:
    explicit ReportTextIds(std::vector<std::string>* owned) : m_owned(owned) {}
    int idOf(std::string_view text)
    {
        auto it = m_ids.find(text);
        if (it != m_ids.end())
            return it->second;
        const int id = int(m_keys.size());
        const std::string_view kept = m_keys.emplace_back(text);
        m_ids.emplace(kept, id);
        if (m_owned)
            m_owned->emplace_back(text);
        return id;
    }
    const std::deque<std::string>& keys() const { return m_keys; }

private:
    std::deque<std::string> m_keys; // stable storage for the map's views
    std::unordered_map<std::string_view, int> m_ids;
    std::vector<std::string>* m_owned;
};

std::shared_ptr<const VoucherFacts> readVoucherFacts(const JsonList& vouchers)
{
    auto facts = std::make_shared<VoucherFacts>();
    facts->rows.reserve(vouchers.size());
    ReportTextIds names(nullptr);
    ReportTextIds currencies(&facts->currencies);
    std::string scratch;
    for (const Json& v : vouchers) {
        const VoucherFields f = scanVoucher(v);
        VoucherFacts::Row row;
        const std::string_view agingType = rawText(f.typeName, scratch);
        if (!containsNoCase(agingType, "return")) {
            if (containsNoCase(agingType, "sales"))
                row.flags |= VoucherFacts::SalesForAging;
            if (containsNoCase(agingType, "purchase"))
                row.flags |= VoucherFacts::PurchaseForAging;
        }
        if (f.status && f.status->is_string() && f.status->get_ref<const std::string&>() == "Paid")
            row.flags |= VoucherFacts::Paid;
        const Json* typeValue = f.voucherType ? f.voucherType : f.type ? f.type : f.typeName;
        const std::string_view type = rawText(typeValue, scratch);
        bool sale = type.find("Sale") != std::string_view::npos || type.find("POS") != std::string_view::npos;
        if (!sale)
            sale = f.typeId && f.typeId->is_number() && f.typeId->get<double>() == 5.0;
        if (sale && !containsNoCase(type, "return"))
            row.flags |= VoucherFacts::Sale;
        row.agingName = f.customer ? names.idOf(rawText(f.customer, scratch)) : names.idOf("Generic Partner");
        const Json* customer = f.customer ? f.customer : f.ledgerName;
        row.salesName = customer ? names.idOf(rawText(customer, scratch)) : names.idOf("Walk-in Customer");
        row.amount = numberOf(f.total);
        if (const Json* code = f.currencyCode ? f.currencyCode : f.currency) {
            std::string_view c = rawText(code, scratch);
            while (!c.empty() && c.front() == ' ')
                c.remove_prefix(1);
            while (!c.empty() && c.back() == ' ')
                c.remove_suffix(1);
            if (!c.empty()) {
                row.currency = currencies.idOf(c);
                row.rate = numberOf(f.rate, 1.0);
            }
        }
        facts->rows.push_back(row);
    }
    facts->names.reserve(names.keys().size());
    for (const std::string& name : names.keys())
        facts->names.push_back(QString::fromUtf8(name.data(), qsizetype(name.size())));
    return facts;
}

// The facts of the list, read once while the list stays the same object of the same length.
std::shared_ptr<const VoucherFacts> voucherFactsOf(const SharedJsonList& list)
{
    static std::mutex mutex;
    static std::weak_ptr<const JsonList> seen;
    static const void* seenAddress = nullptr;
    static size_t seenSize = 0;
    static std::shared_ptr<const VoucherFacts> kept;
    static const JsonList empty;
    const JsonList& vouchers = list ? *list : empty;
    {
        std::lock_guard lock(mutex);
        if (kept && list && seenAddress == list.get() && seenSize == vouchers.size() && seen.lock() == list)
            return kept;
    }
    auto facts = readVoucherFacts(vouchers);
    if (list) {
        std::lock_guard lock(mutex);
        seen = list;
        seenAddress = list.get();
        seenSize = vouchers.size();
        kept = facts;
    }
    return facts;
}

// Whether each of the facts' currencies is the base currency (`base`: its code in lower case,
// UTF-8): equal but for the case of ASCII letters.
std::vector<char> baseCurrencies(const VoucherFacts& facts, const std::string& base)
{
    std::vector<char> out;
    out.reserve(facts.currencies.size());
    for (const std::string& c : facts.currencies)
        out.push_back(c.size() == base.size() && containsNoCase(c, base));
    return out;
}

double baseAmountOf(const VoucherFacts::Row& row, const std::vector<char>& isBase)
{
    if (row.currency < 0 || isBase[size_t(row.currency)])
        return row.amount;
    return converted(row.amount, row.rate);
}

Report tableReport(const QString& name, const Inputs& in)
{
    Report r;
    r.name = name;
    r.language = in.language;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Table;
    return r;
}

const JsonList& listOf(const SharedJsonList& list)
{
    static const JsonList empty;
    return list ? *list : empty;
}

const RecordList<Item>& itemsOf(const SharedItems& list)
{
    static const RecordList<Item> empty;
    return list ? *list : empty;
}

// An item's number as num() reads a member: numbers when finite, numbers sent as text; else 0.
double num(const ItemNumber& field)
{
    const double d = field.number(0.0);
    return field.isNumber() && !std::isfinite(d) ? 0.0 : d;
}

} // namespace

const QStringList& reportNames()
{
    static const QStringList names{kTrialBalance, kProfitLoss, kBalanceSheet, kInventoryValuation, kArAging,
                                   kApAging, kSalesByCustomer, kSalesByItem, kGeneralLedger};
    return names;
}

const std::vector<Category>& categories()
{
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

const char* titleSource(const QString& name)
{
    const qsizetype at = reportNames().indexOf(name);
    return at < 0 ? nullptr : kReportTitles[at];
}

} // namespace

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

QString categoryName(const QString& code, const QString& category)
{
    for (const char* source : kCategoryNames)
        if (category == QLatin1String(source))
            return say(code, source);
    return category;
}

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

QString bodyLanguage(const QString& language)
{
    return language == PageLanguage::kArabic ? QStringLiteral("ar") : QStringLiteral("en");
}

QString say(const QString& code, const char* source) { return AppLocale::text(code, kTextContext, source); }

QString arabicTitle(const QString& name)
{
    const char* source = titleSource(name);
    return source ? say(QStringLiteral("ar"), source) : QString();
}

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

double baseAmount(const Json& voucher, const QString& baseCurrency)
{
    const double amount = num(voucher, "total_amount");
    const QString code = chain(voucher, {"currency_code", "currency"}).trimmed();
    if (code.isEmpty() || code.compare(baseCurrency, Qt::CaseInsensitive) == 0)
        return amount;
    return converted(amount, num(voucher, "exchange_rate", 1.0));
}

// --- 1. Trial balance -------------------------------------------------------------------------------

Report trialBalance(const Inputs& in)
{
    Report r = tableReport(kTrialBalance, in);
    r.showCaptions = false;
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ACCOUNT")), 3, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "BALANCE")), 2, 0, Align::Trailing}};
    for (const Json& l : listOf(in.ledgers)) {
        const double b = num(l, "current_balance");
        if (b > 0)
            r.figures.totalDebit += b;
        else
            r.figures.totalCredit += std::fabs(b);
    }
    const QString base = in.baseCurrency;
    const QString debitForm = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "%1 Dr"));
    const QString creditForm = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "%1 Cr"));
    r.rows = std::make_shared<ListRows>(in.ledgers ? in.ledgers : makeSharedList(), std::nullopt,
                                        [base, lang, debitForm, creditForm](const Json& l) {
        const double b = num(l, "current_balance");
        Cell amount = b >= 0 ? Cell{debitForm.arg(bodyAmount(lang, base, b)), Tone::Accent}
                             : Cell{creditForm.arg(bodyAmount(lang, base, std::fabs(b))), Tone::Success};
        return std::vector<Cell>{Cell{AppLocale::isolated(chain(l, {"name"}), lang)}, amount};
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
    for (const Json& l : listOf(in.ledgers)) {
        const QString group = chain(l, {"group_type"});
        const double b = num(l, "current_balance");
        if (group == QLatin1String("Income")) {
            // A credit balance is revenue; a debit balance (returns, discounts) lowers it.
            const double v = negated(b);
            revenue.lines.push_back({StatementLine::Account, AppLocale::isolated(chain(l, {"name"}), lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.revenue += v;
        } else if (group == QLatin1String("Expense")) {
            expenses.lines.push_back({StatementLine::Account, AppLocale::isolated(chain(l, {"name"}), lang), bodyAmount(lang, in.baseCurrency, b), b});
            r.figures.expenses += b;
        }
    }
    revenue.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Revenue"));
    revenue.total = r.figures.revenue;
    revenue.totalText = bodyAmount(lang, in.baseCurrency, revenue.total);
    expenses.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Operating Expenses"));
    expenses.total = r.figures.expenses;
    expenses.totalText = bodyAmount(lang, in.baseCurrency, expenses.total);
    r.figures.net = r.figures.revenue - r.figures.expenses;
    const bool income = r.figures.net >= 0;
    expenses.netLabel = income ? bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Net Operating Income"))
                               : bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Net Operating Loss"));
    expenses.netText = bodyAmount(lang, in.baseCurrency, std::fabs(r.figures.net));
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
    for (const Json& l : listOf(in.ledgers)) {
        const QString group = chain(l, {"group_type"});
        const double b = num(l, "current_balance");
        if (group == QLatin1String("Asset")) {
            assets.lines.push_back({StatementLine::Account, AppLocale::isolated(chain(l, {"name"}), lang), bodyAmount(lang, in.baseCurrency, b), b});
            r.figures.assets += b;
        } else if (group == QLatin1String("Liability")) {
            const double v = negated(b);
            liabilities.push_back({StatementLine::Account, AppLocale::isolated(chain(l, {"name"}), lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.liabilities += v;
        } else if (group == QLatin1String("Equity")) {
            const double v = negated(b);
            equity.push_back({StatementLine::Account, AppLocale::isolated(chain(l, {"name"}), lang), bodyAmount(lang, in.baseCurrency, v), v});
            r.figures.equity += v;
        } else if (group == QLatin1String("Income") || group == QLatin1String("Expense")) {
            // Income and expense ledgers not yet closed into capital: the period's result.
            r.figures.periodProfit += negated(b);
        }
    }
    r.figures.periodProfit += 0.0;
    assets.totalLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Assets"));
    assets.total = r.figures.assets;
    assets.totalText = bodyAmount(lang, in.baseCurrency, assets.total);

    claims.lines.push_back({StatementLine::Caption, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "LIABILITIES"))});
    claims.lines.insert(claims.lines.end(), liabilities.begin(), liabilities.end());
    claims.lines.push_back({StatementLine::Gap});
    claims.lines.push_back({StatementLine::Caption, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CAPITAL EQUITY"))});
    claims.lines.insert(claims.lines.end(), equity.begin(), equity.end());
    claims.lines.push_back({StatementLine::Account, bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Current period profit / (loss)")),
                            bodyAmount(lang, in.baseCurrency, r.figures.periodProfit), r.figures.periodProfit});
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
    for (const Item& item : items) {
        // Only "Product" items (an item without a type is a product) count toward the total.
        const QString t = item.itemType.present() ? item.itemType.textForm() : QString();
        if (t.isEmpty() || t == QLatin1String("Product"))
            r.figures.valuation += num(item.stockQty) * num(item.purchasePrice);
    }
    const QString base = in.baseCurrency;
    r.rows = std::make_shared<ItemRows>(in.items ? in.items : makeSharedRecords<Item>(), std::nullopt, [base, lang](const Item& item) {
        QString type = item.itemType.text();
        // The kinds the server stores in English are shown in the report's language.
        if (type.isEmpty() || type == QLatin1String("Product"))
            type = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Product"));
        else if (type == QLatin1String("Service"))
            type = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Service"));
        const double stock = num(item.stockQty);
        const double price = num(item.purchasePrice);
        return std::vector<Cell>{Cell{item.itemCode.text()}, Cell{AppLocale::isolated(item.itemName.text(), lang), Tone::Normal, true, true},
                                 Cell{type}, Cell{QString::number(stock + 0.0, 'f', 1)}, Cell{bodyAmount(lang, base, price)},
                                 Cell{bodyAmount(lang, base, stock * price), Tone::Normal, true}};
    });
    r.footerLabel = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "Total Inventory Valuation"));
    r.footerValue = bodyAmount(lang, in.baseCurrency, r.figures.valuation);
    return r;
}

// --- 5. Aging -----------------------------------------------------------------------------------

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
    const auto facts = voucherFactsOf(in.vouchers);
    const std::vector<char> isBase = baseCurrencies(*facts, lowerUtf8(in.baseCurrency));
    const quint8 wanted = receivables ? VoucherFacts::SalesForAging : VoucherFacts::PurchaseForAging;
    std::vector<int> rowOfName(facts->names.size(), -1);
    std::vector<std::pair<QString, double>> totals;
    for (const VoucherFacts::Row& v : facts->rows) {
        if (!(v.flags & wanted) || (v.flags & VoucherFacts::Paid))
            continue;
        int& at = rowOfName[size_t(v.agingName)];
        if (at < 0) {
            at = int(totals.size());
            totals.emplace_back(facts->names[size_t(v.agingName)], 0.0);
        }
        const double amount = baseAmountOf(v, isBase);
        totals[size_t(at)].second += amount;
        r.figures.total += amount;
    }
    auto rows = std::make_shared<StoredRows>();
    rows->rows.reserve(totals.size());
    for (const auto& [name, total] : totals)
        rows->rows.push_back({Cell{AppLocale::isolated(name, lang), Tone::Normal, true}, Cell{bodyAmount(lang, in.baseCurrency, total), Tone::Danger, true}});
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
        double total = 0.0;
    };
    const auto facts = voucherFactsOf(in.vouchers);
    const std::vector<char> isBase = baseCurrencies(*facts, lowerUtf8(in.baseCurrency));
    std::vector<int> rowOfName(facts->names.size(), -1);
    std::vector<Total> totals;
    for (const VoucherFacts::Row& v : facts->rows) {
        if (!(v.flags & VoucherFacts::Sale))
            continue;
        int& at = rowOfName[size_t(v.salesName)];
        if (at < 0) {
            at = int(totals.size());
            totals.push_back({facts->names[size_t(v.salesName)]});
        }
        Total& t = totals[size_t(at)];
        const double amount = baseAmountOf(v, isBase);
        t.count += 1;
        t.total += amount;
        r.figures.total += amount;
    }
    auto rows = std::make_shared<StoredRows>();
    rows->rows.reserve(totals.size());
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
    const RecordList<Item>& items = itemsOf(in.items);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // The server's own figures only: an item without them has no sales on record.
        if (!item.qtySold.present() && !item.salesRevenue.present())
            continue;
        const double qty = num(item.qtySold);
        const double revenue = num(item.salesRevenue);
        if (qty == 0.0 && revenue == 0.0)
            continue; // never sold
        r.figures.total += revenue;
        chosen.push_back(int(i));
    }
    const QString base = in.baseCurrency;
    r.rows = std::make_shared<ItemRows>(in.items ? in.items : makeSharedRecords<Item>(), std::move(chosen), [base, lang](const Item& item) {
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

// One row per voucher, read from the shared list when the row is shown or printed.
class LedgerRows : public RowSource {
public:
    LedgerRows(SharedJsonList vouchers, QString baseCurrency, QString language)
        : m_vouchers(std::move(vouchers)), m_base(std::move(baseCurrency)), m_language(std::move(language)),
          m_journal(bodyText(m_language, QT_TRANSLATE_NOOP("ReportBody", "Journal")))
    {
    }
    int count() const override { return m_vouchers ? int(m_vouchers->size()) : 0; }
    std::vector<Cell> cells(int row) const override
    {
        if (!m_vouchers || row < 0 || size_t(row) >= m_vouchers->size())
            return {};
        const Json& v = (*m_vouchers)[size_t(row)];
        const double amount = num(v, "total_amount");
        const QString kind = chain(v, {"voucher_type", "type", "voucher_type_name"});
        QString currency = chain(v, {"currency_code", "currency"}).trimmed();
        if (currency.isEmpty())
            currency = m_base;
        const bool debit = kind.contains(QLatin1String("Sale")) || kind.contains(QLatin1String("POS"))
                           || kind.contains(QLatin1String("Receipt"));
        const bool credit = kind.contains(QLatin1String("Purchase")) || kind.contains(QLatin1String("Payment"));
        const QString zero = QStringLiteral("0.00");
        const QString& lang = m_language;
        return {Cell{AppLocale::leftToRight(chain(v, {"voucher_date", "date"}), lang)},
                Cell{AppLocale::leftToRight(chain(v, {"voucher_no"}), lang), Tone::Accent, true},
                Cell{AppLocale::isolated(chain(v, {"narration"}, kind.isEmpty() ? m_journal : voucherKindIn(lang, kind)), lang),
                     Tone::Normal, false, true},
                Cell{debit ? bodyAmount(lang, currency, amount) : zero, Tone::Accent},
                Cell{credit ? bodyAmount(lang, currency, amount) : zero, Tone::Danger}};
    }

private:
    SharedJsonList m_vouchers;
    QString m_base;
    QString m_language;
    QString m_journal;
};

} // namespace

Report generalLedger(const Inputs& in)
{
    Report r = tableReport(kGeneralLedger, in);
    const QString lang = in.language;
    r.columns = {{bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "DATE")), 2, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "VOUCHER #")), 2, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "ACCOUNT / NARRATION")), 4, 0, Align::Leading},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "DEBIT")), 2, 0, Align::Trailing},
                 {bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "CREDIT")), 2, 0, Align::Trailing}};
    r.emptyText = bodyText(lang, QT_TRANSLATE_NOOP("ReportBody", "No journal transaction audit postings found."));
    r.rows = std::make_shared<LedgerRows>(in.vouchers ? in.vouchers : makeSharedList(), in.baseCurrency, lang);
    return r;
}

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

std::shared_ptr<const Report> ReportCache::get(const QString& name, const Inputs& in)
{
    Key key;
    key.currency = in.baseCurrency;
    key.language = in.language;
    const SharedJsonList* list = nullptr;
    if (name == kTrialBalance || name == kProfitLoss || name == kBalanceSheet)
        list = &in.ledgers;
    else if (name == kInventoryValuation || name == kSalesByItem) {
        if (in.items) {
            key.list = in.items;
            key.address = in.items.get();
            key.size = in.items->size();
        }
    } else if (reportNames().contains(name))
        list = &in.vouchers;
    if (list && *list) {
        key.list = *list;
        key.address = list->get();
        key.size = (*list)->size();
    }
    auto it = m_slots.find(name);
    if (it != m_slots.end() && it->key.sameAs(key))
        return it->report;
    auto report = std::make_shared<const Report>(compute(name, in));
    ++m_computations;
    m_slots.insert(name, Slot{key, report});
    return report;
}

} // namespace Reports
