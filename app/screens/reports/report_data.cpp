#include "screens/reports/report_data.h"

#include "models/branch.h"

#include <QLatin1String>
#include <cmath>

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

bool containsReturn(const QString& type) { return type.contains(QLatin1String("return"), Qt::CaseInsensitive); }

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
    static const std::vector<LanguageChoice> list{{QStringLiteral("🌐 Bilingual / ثنائي"), kBilingual},
                                                  {QStringLiteral("🇦🇪 العربية"), kArabic},
                                                  {QStringLiteral("🇬🇧 English"), kEnglish}};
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
    const double rate = num(voucher, "exchange_rate", 1.0);
    return rate > 0.0 ? amount * rate : amount;
}

// --- 1. Trial balance -------------------------------------------------------------------------------

Report trialBalance(const Inputs& in)
{
    Report r = tableReport(kTrialBalance, in);
    r.showCaptions = false;
    r.columns = {{QStringLiteral("ACCOUNT"), 3, 0, Align::Leading}, {QStringLiteral("BALANCE"), 2, 0, Align::Trailing}};
    auto rows = std::make_shared<StoredRows>();
    const JsonList& ledgers = listOf(in.ledgers);
    rows->rows.reserve(ledgers.size());
    for (const Json& l : ledgers) {
        const double b = num(l, "current_balance");
        if (b > 0)
            r.figures.totalDebit += b;
        else
            r.figures.totalCredit += std::fabs(b);
        Cell amount = b >= 0 ? Cell{fmt(in.baseCurrency, b) + QStringLiteral(" Dr"), Tone::Accent}
                             : Cell{fmt(in.baseCurrency, std::fabs(b)) + QStringLiteral(" Cr"), Tone::Success};
        rows->rows.push_back({Cell{chain(l, {"name"})}, amount});
    }
    r.rows = rows;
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
    auto rows = std::make_shared<StoredRows>();
    const JsonList& items = listOf(in.items);
    rows->rows.reserve(items.size());
    for (const Json& item : items) {
        QString type = chain(item, {"item_type"});
        if (type.isEmpty())
            type = QStringLiteral("Product");
        const double stock = num(item, "stock_qty");
        const double price = num(item, "purchase_price");
        const double value = stock * price;
        if (type == QLatin1String("Product"))
            r.figures.valuation += value;
        rows->rows.push_back({Cell{chain(item, {"item_code"})}, Cell{chain(item, {"item_name"}), Tone::Normal, true},
                              Cell{type}, Cell{QString::number(stock + 0.0, 'f', 1)}, Cell{fmt(in.baseCurrency, price)},
                              Cell{fmt(in.baseCurrency, value), Tone::Normal, true}});
    }
    r.rows = rows;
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
    const QLatin1String wanted = receivables ? QLatin1String("sales") : QLatin1String("purchase");
    QHash<QString, int> index;
    std::vector<std::pair<QString, double>> totals;
    for (const Json& v : listOf(in.vouchers)) {
        const QString type = chain(v, {"voucher_type_name"}).toLower();
        if (!type.contains(wanted) || type.contains(QLatin1String("return")))
            continue;
        if (chain(v, {"status"}) == QLatin1String("Paid"))
            continue;
        const QString partner = chain(v, {"customer_name"}, QStringLiteral("Generic Partner"));
        auto it = index.constFind(partner);
        if (it == index.constEnd()) {
            it = index.insert(partner, int(totals.size()));
            totals.emplace_back(partner, 0.0);
        }
        const double amount = baseAmount(v, in.baseCurrency);
        totals[size_t(*it)].second += amount;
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
    QHash<QString, int> index;
    std::vector<Total> totals;
    for (const Json& v : listOf(in.vouchers)) {
        const QString type = chain(v, {"voucher_type", "type", "voucher_type_name"});
        bool sale = type.contains(QLatin1String("Sale")) || type.contains(QLatin1String("POS"));
        if (!sale) {
            const Json* id = member(v, "voucher_type_id");
            sale = id && id->is_number() && id->get<double>() == 5.0;
        }
        if (!sale || containsReturn(type))
            continue;
        const QString customer = chain(v, {"customer_name", "ledger_name"}, QStringLiteral("Walk-in Customer"));
        auto it = index.constFind(customer);
        if (it == index.constEnd()) {
            it = index.insert(customer, int(totals.size()));
            totals.push_back({customer});
        }
        Total& t = totals[size_t(*it)];
        const double amount = baseAmount(v, in.baseCurrency);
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
    auto rows = std::make_shared<StoredRows>();
    for (const Json& item : listOf(in.items)) {
        // The server's own figures only: an item without them has no sales on record.
        if (!member(item, "qty_sold") && !member(item, "sales_revenue"))
            continue;
        const double qty = num(item, "qty_sold");
        const double revenue = num(item, "sales_revenue");
        if (qty == 0.0 && revenue == 0.0)
            continue; // never sold
        const QString id = chain(item, {"id"});
        r.figures.total += revenue;
        rows->rows.push_back({Cell{chain(item, {"item_code", "code"}, QStringLiteral("SKU-") + id), Tone::Accent, true},
                              Cell{chain(item, {"name"}, QStringLiteral("Item #") + id), Tone::Normal, true},
                              Cell{NumberUtil::shortest(qty + 0.0) + QLatin1Char(' ') + chain(item, {"unit"}, QStringLiteral("Pcs"))},
                              Cell{fmt(in.baseCurrency, revenue), Tone::Success, true}});
    }
    r.rows = rows;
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
