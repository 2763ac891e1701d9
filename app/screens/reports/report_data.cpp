#include "screens/reports/report_data.h"

#include "models/branch.h"
#include "utils/money.h"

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

QString fmt(const QString& currency, double amount) { return CurrencyConverter::format(currency, amount + 0.0); }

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
class ListRows : public RowSource {
public:
    using CellsOf = std::function<std::vector<Cell>(const Json& record)>;
    ListRows(SharedJsonList list, std::optional<std::vector<int>> chosen, CellsOf cellsOf)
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
    SharedJsonList m_list;
    std::optional<std::vector<int>> m_chosen;
    CellsOf m_cellsOf;
};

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
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Table;
    return r;
}

const JsonList& listOf(const SharedJsonList& list)
{
    static const JsonList empty;
    return list ? *list : empty;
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

std::vector<Entry> reportsForCategory(const QString& category)
{
    if (category == QLatin1String("Sales"))
        return {{kSalesByCustomer, QStringLiteral("Chronological invoice totals posted against corporate trade debtors.")},
                {kSalesByItem, QStringLiteral("Volume and revenues segmented by products/services SKU.")}};
    if (category == QLatin1String("Inventory"))
        return {{kInventoryValuation, QStringLiteral("Physical stock asset pricing values (purchase rate * qty).")}};
    if (category == QLatin1String("Receivables"))
        return {{kArAging, QStringLiteral("Aged outstanding balances for credit control.")}};
    if (category == QLatin1String("Payables"))
        return {{kApAging, QStringLiteral("Aged payables totals owed to vendors.")}};
    if (category == QLatin1String("Accountant"))
        return {{kGeneralLedger, QStringLiteral("Dr/Cr detailed audit postings per account ledger.")},
                {kTrialBalance, QStringLiteral("Debit and Credit sums checking balance sheet checks.")}};
    return {{kProfitLoss, QStringLiteral("Consolidated operational revenue vs expense records.")},
            {kBalanceSheet, QStringLiteral("Statement of assets, liabilities, and equity balances.")}};
}

const std::vector<LanguageChoice>& languageChoices()
{
    // Plain names: a flag says nothing about a language, and the shipped fonts draw no emoji.
    static const std::vector<LanguageChoice> list{{QStringLiteral("Bilingual / ثنائي"), kBilingual},
                                                  {QStringLiteral("العربية"), kArabic},
                                                  {QStringLiteral("English"), kEnglish}};
    return list;
}

QString loc(const QString& language, const QString& english, const QString& arabic)
{
    if (language == kArabic)
        return arabic;
    if (language == kEnglish)
        return english;
    return english + QStringLiteral(" / ") + arabic;
}

QString arabicTitle(const QString& name)
{
    static const QHash<QString, QString> titles{
        {kTrialBalance, QStringLiteral("ميزان المراجعة بالأرصدة")},
        {kProfitLoss, QStringLiteral("قائمة الأرباح والخسائر")},
        {kBalanceSheet, QStringLiteral("قائمة المركز المالي (الميزانية العمومية)")},
        {kInventoryValuation, QStringLiteral("ملخص تقييم المخزون")},
        {kArAging, QStringLiteral("أعمار ديون العملاء")},
        {kApAging, QStringLiteral("أعمار ديون الموردين")},
        {kSalesByCustomer, QStringLiteral("تقرير المبيعات حسب العملاء")},
        {kSalesByItem, QStringLiteral("تقرير المبيعات حسب الأصناف")},
        {kGeneralLedger, QStringLiteral("دفتر الأستاذ العام للقيود")}};
    return titles.value(name);
}

QString reportTitle(const QString& language, const QString& name)
{
    const QString arabic = arabicTitle(name);
    return arabic.isEmpty() ? name : loc(language, name, arabic);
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
    r.columns = {{QStringLiteral("ACCOUNT"), 3, 0, Align::Leading}, {QStringLiteral("BALANCE"), 2, 0, Align::Trailing}};
    for (const Json& l : listOf(in.ledgers)) {
        const double b = num(l, "current_balance");
        if (b > 0)
            r.figures.totalDebit += b;
        else
            r.figures.totalCredit += std::fabs(b);
    }
    const QString base = in.baseCurrency;
    r.rows = std::make_shared<ListRows>(in.ledgers ? in.ledgers : makeSharedList(), std::nullopt, [base](const Json& l) {
        const double b = num(l, "current_balance");
        Cell amount = b >= 0 ? Cell{fmt(base, b) + QStringLiteral(" Dr"), Tone::Accent}
                             : Cell{fmt(base, std::fabs(b)) + QStringLiteral(" Cr"), Tone::Success};
        return std::vector<Cell>{Cell{chain(l, {"name"})}, amount};
    });
    r.footerLabel = QStringLiteral("Trial Balance Totals");
    r.footerValue = QStringLiteral("Total Dr: ") + fmt(in.baseCurrency, r.figures.totalDebit) + QStringLiteral(" | Total Cr: ")
                    + fmt(in.baseCurrency, r.figures.totalCredit);
    return r;
}

// --- 2. Profit and loss -------------------------------------------------------------------------------

Report profitAndLoss(const Inputs& in)
{
    Report r;
    r.name = kProfitLoss;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Statement;
    Section revenue{QStringLiteral("Revenues (Income)"), Tone::Success};
    Section expenses{QStringLiteral("Operating Expenses"), Tone::Danger};
    for (const Json& l : listOf(in.ledgers)) {
        const QString group = chain(l, {"group_type"});
        const double b = num(l, "current_balance");
        if (group == QLatin1String("Income")) {
            // A credit balance is revenue; a debit balance (returns, discounts) lowers it.
            const double v = negated(b);
            revenue.lines.push_back({StatementLine::Account, chain(l, {"name"}), fmt(in.baseCurrency, v), v});
            r.figures.revenue += v;
        } else if (group == QLatin1String("Expense")) {
            expenses.lines.push_back({StatementLine::Account, chain(l, {"name"}), fmt(in.baseCurrency, b), b});
            r.figures.expenses += b;
        }
    }
    revenue.totalLabel = QStringLiteral("Total Revenue");
    revenue.total = r.figures.revenue;
    revenue.totalText = fmt(in.baseCurrency, revenue.total);
    expenses.totalLabel = QStringLiteral("Total Operating Expenses");
    expenses.total = r.figures.expenses;
    expenses.totalText = fmt(in.baseCurrency, expenses.total);
    r.figures.net = r.figures.revenue - r.figures.expenses;
    const bool income = r.figures.net >= 0;
    expenses.netLabel = income ? QStringLiteral("Net Operating Income") : QStringLiteral("Net Operating Loss");
    expenses.netText = fmt(in.baseCurrency, std::fabs(r.figures.net));
    expenses.netTone = income ? Tone::Success : Tone::Danger;
    r.sections = {std::move(revenue), std::move(expenses)};
    return r;
}

// --- 3. Balance sheet -------------------------------------------------------------------------------

Report balanceSheet(const Inputs& in)
{
    Report r;
    r.name = kBalanceSheet;
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Statement;
    Section assets{QStringLiteral("Assets"), Tone::Accent};
    Section claims{QStringLiteral("Liabilities & Capital Equity"), Tone::Warning};
    std::vector<StatementLine> liabilities, equity;
    for (const Json& l : listOf(in.ledgers)) {
        const QString group = chain(l, {"group_type"});
        const double b = num(l, "current_balance");
        if (group == QLatin1String("Asset")) {
            assets.lines.push_back({StatementLine::Account, chain(l, {"name"}), fmt(in.baseCurrency, b), b});
            r.figures.assets += b;
        } else if (group == QLatin1String("Liability")) {
            const double v = negated(b);
            liabilities.push_back({StatementLine::Account, chain(l, {"name"}), fmt(in.baseCurrency, v), v});
            r.figures.liabilities += v;
        } else if (group == QLatin1String("Equity")) {
            const double v = negated(b);
            equity.push_back({StatementLine::Account, chain(l, {"name"}), fmt(in.baseCurrency, v), v});
            r.figures.equity += v;
        } else if (group == QLatin1String("Income") || group == QLatin1String("Expense")) {
            // Income and expense ledgers not yet closed into capital: the period's result.
            r.figures.periodProfit += negated(b);
        }
    }
    r.figures.periodProfit += 0.0;
    assets.totalLabel = QStringLiteral("Total Assets");
    assets.total = r.figures.assets;
    assets.totalText = fmt(in.baseCurrency, assets.total);

    claims.lines.push_back({StatementLine::Caption, QStringLiteral("LIABILITIES")});
    claims.lines.insert(claims.lines.end(), liabilities.begin(), liabilities.end());
    claims.lines.push_back({StatementLine::Gap});
    claims.lines.push_back({StatementLine::Caption, QStringLiteral("CAPITAL EQUITY")});
    claims.lines.insert(claims.lines.end(), equity.begin(), equity.end());
    claims.lines.push_back({StatementLine::Account, QStringLiteral("Current period profit / (loss)"),
                            fmt(in.baseCurrency, r.figures.periodProfit), r.figures.periodProfit});
    r.figures.liabilitiesAndEquity = r.figures.liabilities + r.figures.equity + r.figures.periodProfit;
    claims.totalLabel = QStringLiteral("Total Liabilities & Equity");
    claims.total = r.figures.liabilitiesAndEquity;
    claims.totalText = fmt(in.baseCurrency, claims.total);
    r.sections = {std::move(assets), std::move(claims)};
    return r;
}

// --- 4. Inventory valuation -------------------------------------------------------------------------

Report inventoryValuation(const Inputs& in)
{
    Report r = tableReport(kInventoryValuation, in);
    r.captionBand = true;
    r.columns = {{QStringLiteral("ITEM SKU"), 1, 0, Align::Leading},
                 {QStringLiteral("ITEM NAME"), 3, 0, Align::Leading},
                 {QStringLiteral("TYPE"), 1, 0, Align::Leading},
                 {QStringLiteral("STOCK QTY"), 0, 80, Align::Trailing},
                 {QStringLiteral("PURCHASE RATE"), 0, 100, Align::Trailing},
                 {QStringLiteral("VALUATION (") + in.baseCurrency + QLatin1Char(')'), 0, 120, Align::Trailing}};
    for (const Json& item : listOf(in.items)) {
        // Only "Product" items (an item without a type is a product) count toward the total.
        const Json* type = member(item, "item_type");
        std::string scratch;
        const std::string_view t = rawText(type, scratch);
        if (t.empty() || t == "Product")
            r.figures.valuation += num(item, "stock_qty") * num(item, "purchase_price");
    }
    const QString base = in.baseCurrency;
    r.rows = std::make_shared<ListRows>(in.items ? in.items : makeSharedList(), std::nullopt, [base](const Json& item) {
        QString type = chain(item, {"item_type"});
        if (type.isEmpty())
            type = QStringLiteral("Product");
        const double stock = num(item, "stock_qty");
        const double price = num(item, "purchase_price");
        return std::vector<Cell>{Cell{chain(item, {"item_code"})}, Cell{chain(item, {"item_name"}), Tone::Normal, true, true},
                                 Cell{type}, Cell{QString::number(stock + 0.0, 'f', 1)}, Cell{fmt(base, price)},
                                 Cell{fmt(base, stock * price), Tone::Normal, true}};
    });
    r.footerLabel = QStringLiteral("Total Inventory Valuation");
    r.footerValue = fmt(in.baseCurrency, r.figures.valuation);
    return r;
}

// --- 5. Aging -----------------------------------------------------------------------------------

Report aging(const Inputs& in, bool receivables)
{
    Report r = tableReport(receivables ? kArAging : kApAging, in);
    r.captionBand = true;
    r.columns = {{receivables ? QStringLiteral("CUSTOMER NAME") : QStringLiteral("VENDOR NAME"), 1, 0, Align::Leading},
                 {receivables ? QStringLiteral("OUTSTANDING RECEIVABLE BALANCE") : QStringLiteral("OUTSTANDING PAYABLE BALANCE"), 1,
                  0, Align::Trailing}};
    r.emptyText = QStringLiteral("No outstanding aging transactions.");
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
        rows->rows.push_back({Cell{name, Tone::Normal, true}, Cell{fmt(in.baseCurrency, total), Tone::Danger, true}});
    r.rows = rows;
    return r;
}

// --- 6. Sales by customer -------------------------------------------------------------------------

Report salesByCustomer(const Inputs& in)
{
    Report r = tableReport(kSalesByCustomer, in);
    r.columns = {{QStringLiteral("CUSTOMER NAME"), 4, 0, Align::Leading},
                 {QStringLiteral("INVOICE COUNT"), 2, 0, Align::Center},
                 {QStringLiteral("TOTAL SALES (") + in.baseCurrency + QLatin1Char(')'), 3, 0, Align::Trailing}};
    r.emptyText = QStringLiteral("No customer sales records found.");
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
        rows->rows.push_back({Cell{t.name, Tone::Normal, true}, Cell{QString::number(t.count) + QStringLiteral(" Invoices")},
                              Cell{fmt(in.baseCurrency, t.total), Tone::Normal, true}});
    r.rows = rows;
    return r;
}

// --- 7. Sales by item ------------------------------------------------------------------------------

Report salesByItem(const Inputs& in)
{
    Report r = tableReport(kSalesByItem, in);
    r.columns = {{QStringLiteral("SKU / CODE"), 2, 0, Align::Leading},
                 {QStringLiteral("ITEM DESCRIPTION"), 4, 0, Align::Leading},
                 {QStringLiteral("QTY SOLD"), 2, 0, Align::Center},
                 {QStringLiteral("REVENUE (") + in.baseCurrency + QLatin1Char(')'), 3, 0, Align::Trailing}};
    r.emptyText = QStringLiteral("No item sales records found.");
    std::vector<int> chosen;
    const JsonList& items = listOf(in.items);
    for (size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        // The server's own figures only: an item without them has no sales on record.
        if (!member(item, "qty_sold") && !member(item, "sales_revenue"))
            continue;
        const double qty = num(item, "qty_sold");
        const double revenue = num(item, "sales_revenue");
        if (qty == 0.0 && revenue == 0.0)
            continue; // never sold
        r.figures.total += revenue;
        chosen.push_back(int(i));
    }
    const QString base = in.baseCurrency;
    r.rows = std::make_shared<ListRows>(in.items ? in.items : makeSharedList(), std::move(chosen), [base](const Json& item) {
        const QString id = chain(item, {"id"});
        return std::vector<Cell>{Cell{chain(item, {"item_code", "code"}, QStringLiteral("SKU-") + id), Tone::Accent, true},
                                 Cell{chain(item, {"name"}, QStringLiteral("Item #") + id), Tone::Normal, true},
                                 Cell{NumberUtil::shortest(num(item, "qty_sold") + 0.0) + QLatin1Char(' ')
                                      + chain(item, {"unit"}, QStringLiteral("Pcs"))},
                                 Cell{fmt(base, num(item, "sales_revenue")), Tone::Success, true}};
    });
    return r;
}

// --- 8. General ledger -----------------------------------------------------------------------------

namespace {

// One row per voucher, read from the shared list when the row is shown or printed.
class LedgerRows : public RowSource {
public:
    LedgerRows(SharedJsonList vouchers, QString baseCurrency) : m_vouchers(std::move(vouchers)), m_base(std::move(baseCurrency)) {}
    int count() const override { return m_vouchers ? int(m_vouchers->size()) : 0; }
    std::vector<Cell> cells(int row) const override
    {
        if (!m_vouchers || row < 0 || size_t(row) >= m_vouchers->size())
            return {};
        const Json& v = (*m_vouchers)[size_t(row)];
        const double amount = num(v, "total_amount");
        const QString kind = chain(v, {"voucher_type", "type", "voucher_type_name"}, QStringLiteral("Journal"));
        QString currency = chain(v, {"currency_code", "currency"}).trimmed();
        if (currency.isEmpty())
            currency = m_base;
        const bool debit = kind.contains(QLatin1String("Sale")) || kind.contains(QLatin1String("POS"))
                           || kind.contains(QLatin1String("Receipt"));
        const bool credit = kind.contains(QLatin1String("Purchase")) || kind.contains(QLatin1String("Payment"));
        const QString zero = QStringLiteral("0.00");
        return {Cell{chain(v, {"voucher_date", "date"})},
                Cell{chain(v, {"voucher_no"}), Tone::Accent, true},
                Cell{chain(v, {"narration"}, kind), Tone::Normal, false, true},
                Cell{debit ? fmt(currency, amount) : zero, Tone::Accent},
                Cell{credit ? fmt(currency, amount) : zero, Tone::Danger}};
    }

private:
    SharedJsonList m_vouchers;
    QString m_base;
};

} // namespace

Report generalLedger(const Inputs& in)
{
    Report r = tableReport(kGeneralLedger, in);
    r.columns = {{QStringLiteral("DATE"), 2, 0, Align::Leading},
                 {QStringLiteral("VOUCHER #"), 2, 0, Align::Leading},
                 {QStringLiteral("ACCOUNT / NARRATION"), 4, 0, Align::Leading},
                 {QStringLiteral("DEBIT"), 2, 0, Align::Trailing},
                 {QStringLiteral("CREDIT"), 2, 0, Align::Trailing}};
    r.emptyText = QStringLiteral("No journal transaction audit postings found.");
    r.rows = std::make_shared<LedgerRows>(in.vouchers ? in.vouchers : makeSharedList(), in.baseCurrency);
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
    r.currency = in.baseCurrency;
    r.layout = Report::Layout::Placeholder;
    r.placeholderText = name + QStringLiteral(" Report Selected");
    return r;
}

std::shared_ptr<const Report> ReportCache::get(const QString& name, const Inputs& in)
{
    Key key;
    key.currency = in.baseCurrency;
    const SharedJsonList* list = nullptr;
    if (name == kTrialBalance || name == kProfitLoss || name == kBalanceSheet)
        list = &in.ledgers;
    else if (name == kInventoryValuation || name == kSalesByItem)
        list = &in.items;
    else if (reportNames().contains(name))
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
