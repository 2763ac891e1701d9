// The nine report computations over small fixtures with known figures, the recompute rule of the
// report cache, the header texts, and the paginated PDF read back.
#include "test_main.h"

#include "branches/branch.h"
#include "reports/report_data.h"
#include "screens/reports/report_document.h"
#include "widgets/chrome_kit.h"
#include "widgets/paged_output.h"
#include "painted_text.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>

using namespace Reports;

namespace {

// Builds one ledger record. A null group leaves group_type out. The sign of the balance decides
// the side: positive reads as debit and negative as credit, as the trial balance shows for 1000
// and -400.
Json ledger(const char* name, const char* group, double balance)
{
    Json l = Json::object();
    l["name"] = name;
    if (group)
        l["group_type"] = group;
    l["current_balance"] = balance;
    return l;
}

// Nine ledgers whose trial balance agrees: 1,500.00 on each side.
SharedRecords<Ledger> nineLedgers()
{
    // Debits are 1000 + 30 + 100 + 370 and credits are 100 + 400 + 300 + 700. The profit and
    // balance sheet tests reuse the same ledgers.
    return Ledger::decodeShared({ledger("Cash in Hand", "Asset", 1000), ledger("Bank Overdraft", "Asset", -100),
                           ledger("Trade Payables", "Liability", -400), ledger("VAT Payable", "Liability", 30),
                           ledger("Owner Capital", "Equity", -300), ledger("Sales Revenue", "Income", -700),
                           ledger("Sales Returns", "Income", 100), ledger("Office Rent", "Expense", 370),
                           ledger("Suspense", nullptr, 0)});
}

// Sets each member in order, so a key given twice keeps its last value.
Json voucher(std::initializer_list<std::pair<const char*, Json>> members)
{
    Json v = Json::object();
    for (const auto& [k, value] : members)
        v[k] = value;
    return v;
}

// A voucher list as the shell decodes the loaded one.
SharedRecords<Voucher> records(const JsonList& vouchers) { return makeSharedRecords(Voucher::decodeList(vouchers)); }

// Any list left empty keeps the Inputs default. The vouchers are decoded into records the way the
// shell decodes them, and the base currency is AED unless another is given.
Inputs with(SharedRecords<Ledger> ledgers = {}, SharedItems items = {}, SharedJsonList vouchers = {}, const QString& base = "AED")
{
    Inputs in;
    if (ledgers)
        in.ledgers = ledgers;
    if (items)
        in.items = items;
    if (vouchers)
        in.vouchers = records(*vouchers);
    in.baseCurrency = base;
    return in;
}

// Books whose names are long in both languages, and a ledger whose longest voucher numbers (the
// counter's) come after its first few hundred rows.
Inputs longTexts(const QString& language)
{
    // The ledgers still balance: debits 1000 + 500 + 700 and credits 250 + 900 + 350 + 700 are
    // both 2,200.00. Two of the names, one English and one Arabic, are much longer than the rest.
    const auto ledgers = Ledger::decodeShared(
        {ledger("Cash in Hand", "Asset", 1000),
         ledger("Accumulated Depreciation on Warehouse Racking and Forklift Equipment", "Asset", -250),
         ledger("حساب الإهلاك المتراكم لرفوف المستودع ومعدات الرافعات الشوكية", "Asset", 500),
         ledger("Long-term Loan from Qorvane Development Bank for the Dubai Warehouse", "Liability", -900),
         ledger("Owner Capital", "Equity", -350), ledger("Sales Revenue", "Income", -700), ledger("Office Rent", "Expense", 700)});
    JsonList items;
    const std::vector<std::string> names = {"Wireless Barcode Scanner", "Wireless Barcode Scanner with Charging Cradle and USB Receiver",
                                            "ماسح باركود لاسلكي مع قاعدة شحن وجهاز استقبال يو إس بي",
                                            "Thermal Receipt Printer 80mm Auto-Cutter Ethernet USB Serial"};
    // Four items with the same figures and codes HW-SCN-0001 to HW-SCN-0004. Their names run from
    // short to long in both languages.
    for (size_t i = 0; i < names.size(); ++i)
        items.push_back(Json::object({{"id", int(i + 1)}, {"item_code", "HW-SCN-000" + std::to_string(i + 1)}, {"item_name", names[i]},
                                      {"name", names[i]}, {"item_type", "Product"}, {"stock_qty", 1200.5}, {"purchase_price", 1234567.25},
                                      {"qty_sold", 35}, {"sales_revenue", 98765.5}}));
    JsonList vouchers;
    // 310 ordinary invoices come first. Their customer alternates between a short and a long name:
    // odd indexes take the short one.
    for (int i = 0; i < 310; ++i)
        vouchers.push_back(voucher({{"voucher_type_name", "Sales Invoice"}, {"voucher_type", "Sales Invoice"},
                                    {"voucher_no", "INV-" + std::to_string(i)}, {"voucher_date", "2026-12-01"},
                                    {"customer_name", i % 2 ? "Qorvane Trading LLC" : "Brenholt Supermarket and Hypermarket Group of Companies"},
                                    {"narration", "Sale"}, {"total_amount", 100.0 + i}}));
    // Then twelve counter sales, each with a long number, a long Arabic customer name, a long
    // narration and a large amount.
    for (int i = 0; i < 12; ++i)
        vouchers.push_back(voucher({{"voucher_type_name", "POS Sale"}, {"voucher_type", "POS Sale"},
                                    {"voucher_no", "POS-20261217-153045-COUNTER-0" + std::to_string(i)}, {"voucher_date", "2026-12-17"},
                                    {"customer_name", "شركة المتحدة للتجارة العامة والمقاولات ذ.م.م"},
                                    {"narration", "Counter sale of a wireless barcode scanner with its charging cradle, paid by card"},
                                    {"total_amount", 1234567.89}}));
    Inputs in = with(ledgers, ItemRecords::shared(items), makeSharedList(vouchers));
    // The language is set after with(), which leaves it at its default.
    in.language = language;
    return in;
}

// The header of a bilingual statement, whose branch scope is longer than its half of the page.
PrintHeader bilingualHeader(const QString& title)
{
    return PrintHeader{title,
                       "Kestrova Demo Trading LLC",
                       QStringLiteral("Tax Reg. No (TRN) / الرقم الضريبي: 100398765400003"),
                       QStringLiteral("Branch Scope / نطاق الفروع: Consolidated (All Branches) / موحد (كافة الفروع)"),
                       QStringLiteral("FINANCIAL STATEMENT / قائمة مالية معتمدة"),
                       QStringLiteral("Currency / العملة: AED"),
                       QStringLiteral("Printed / تاريخ الطباعة: 2026-12-17")};
}

// The texts of one row's cells in column order; a row past the end gives an empty list.
QStringList texts(const Report& r, int row)
{
    QStringList out;
    for (const Cell& c : r.row(row))
        out << c.text;
    return out;
}

} // namespace

class TstReports : public QObject {
    Q_OBJECT

private slots:
    // Setting the C locale as the default keeps formatting the same on any machine that runs the
    // tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // --- ledger reports ----------------------------------------------------------------------

    void trialBalanceOfNineLedgers()
    {
        const Report r = trialBalance(with(nineLedgers()));
        // Compared in cents, so rounding in doubles cannot make equal totals differ.
        QCOMPARE(r.figures.totalDebit.cents(), NumberUtil::toCents(1500.0));
        QCOMPARE(r.figures.totalCredit.cents(), NumberUtil::toCents(1500.0));
        QCOMPARE(r.rowCount(), 9);
        // The trial balance is drawn without column captions.
        QVERIFY(!r.showCaptions);
        QCOMPARE(texts(r, 0), QStringList({"Cash in Hand", "AED 1,000.00 Dr"}));
        QCOMPARE(texts(r, 2), QStringList({"Trade Payables", "AED 400.00 Cr"}));
        // The credit cell of a liability carries the success tone.
        QCOMPARE(r.row(2)[1].tone, Tone::Success);
        // A zero balance reads as debit and moves neither side.
        QCOMPARE(texts(r, 8), QStringList({"Suspense", "AED 0.00 Dr"}));
        QCOMPARE(r.footerLabel, QStringLiteral("Trial Balance Totals"));
        // The footer uses the same currency text as the rows.
        QCOMPARE(r.footerValue, QStringLiteral("Total Dr: AED 1,500.00 | Total Cr: AED 1,500.00"));
    }

    void profitAndLoss_data()
    {
        QTest::addColumn<QList<double>>("income");
        QTest::addColumn<QList<double>>("expense");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<QString>("netLabel");
        QTest::addColumn<QString>("netText");
        // Each row lists the balances of its income and expense ledgers, then the expected figures
        // and texts.
        QTest::addColumn<QString>("firstIncomeText"); // the first income line's amount, as shown
        // A debit-balance income ledger (a return) lowers revenue.
        QTest::newRow("sales less returns") << QList<double>{-700, 100} << QList<double>{370} << 600.0 << 370.0
                                            << "Net Operating Income" << "AED 230.00" << "AED 700.00";
        // Revenue of 500 against costs of 900: the label turns to loss, and the net text shows
        // 400.00 with no minus sign.
        QTest::newRow("loss") << QList<double>{-500} << QList<double>{900} << 500.0 << 900.0 << "Net Operating Loss"
                              << "AED 400.00" << "AED 500.00";
        // An expense ledger with a credit balance keeps its sign.
        QTest::newRow("credit expense") << QList<double>{-100} << QList<double>{-20} << 100.0 << -20.0
                                        << "Net Operating Income" << "AED 120.00" << "AED 100.00";
        // With no lines the first-line text is never read, because profitAndLoss checks it only
        // when income is given.
        QTest::newRow("nothing") << QList<double>{} << QList<double>{} << 0.0 << 0.0 << "Net Operating Income" << "AED 0.00" << "";
        // Added in cents the costs meet the revenue exactly; as doubles 0.1 + 0.2 is just above 0.3
        // and the statement called the break-even a loss of 0.00.
        QTest::newRow("break-even in cents") << QList<double>{-0.3} << QList<double>{0.1, 0.2} << 0.3 << 0.3
                                             << "Net Operating Income" << "AED 0.00" << "AED 0.30";
        // The same exact break-even with the income split instead: 0.1 + 0.2 of revenue against a
        // cost of 0.3 gives 0.00 and the income label.
        QTest::newRow("break-even, income in parts") << QList<double>{-0.1, -0.2} << QList<double>{0.3} << 0.3 << 0.3
                                                     << "Net Operating Income" << "AED 0.00" << "AED 0.10";
    }
    void profitAndLoss()
    {
        QFETCH(QList<double>, income);
        QFETCH(QList<double>, expense);
        JsonList ledgers;
        for (double b : income)
            ledgers.push_back(ledger("Income", "Income", b));
        for (double b : expense)
            ledgers.push_back(ledger("Expense", "Expense", b));
        // A group written in lower case is not matched. If it were, the -999 would raise revenue
        // and the income section would have one more line than the list given.
        ledgers.push_back(ledger("Lower-case income", "income", -999)); // not an income ledger
        const Report r = Reports::profitAndLoss(with(Ledger::decodeShared(ledgers)));
        QCOMPARE(r.layout, Report::Layout::Statement);
        QTEST(r.figures.revenue.amount(), "revenue");
        QTEST(r.figures.expenses.amount(), "expenses");
        QCOMPARE(r.sections.size(), size_t(2));
        // One statement line for each income ledger.
        QCOMPARE(int(r.sections[0].lines.size()), int(income.size()));
        QTEST(r.sections[1].netLabel, "netLabel");
        QTEST(r.sections[1].netText, "netText");
        // The first line shows the first income ledger's credit as a positive amount.
        if (!income.isEmpty())
            QTEST(r.sections[0].lines[0].amount, "firstIncomeText");
    }

    void balanceSheetBalances()
    {
        const Report r = balanceSheet(with(nineLedgers()));
        // Assets are 1000 - 100 = 900 and liabilities 400 - 30 = 370. Equity is 300, and the
        // period's profit is 600 of revenue less 370 of rent, 230. Liabilities and equity
        // therefore come to 370 + 300 + 230 = 900, the same as the assets.
        QCOMPARE(r.figures.assets.cents(), NumberUtil::toCents(900.0));
        QCOMPARE(r.figures.liabilities.cents(), NumberUtil::toCents(370.0));
        QCOMPARE(r.figures.equity.cents(), NumberUtil::toCents(300.0));
        QCOMPARE(r.figures.periodProfit.cents(), NumberUtil::toCents(230.0));
        QCOMPARE(r.figures.liabilitiesAndEquity.cents(), NumberUtil::toCents(900.0));
        const Section& claims = r.sections[1];
        QCOMPARE(claims.totalText, QStringLiteral("AED 900.00"));
        QCOMPARE(r.sections[0].totalText, QStringLiteral("AED 900.00"));
        QStringList labels;
        for (const StatementLine& l : claims.lines)
            labels << l.label;
        // The empty label is the blank line between liabilities and equity; the period's profit
        // closes the equity part.
        QCOMPARE(labels, QStringList({"LIABILITIES", "Trade Payables", "VAT Payable", "", "CAPITAL EQUITY", "Owner Capital",
                                      "Current period profit / (loss)"}));
        // A liability with a debit balance lowers the liabilities.
        QCOMPARE(claims.lines[2].amount, QStringLiteral("-AED 30.00"));
        QCOMPARE(claims.lines[6].amount, QStringLiteral("AED 230.00"));
    }

    void emptyLedgerReports()
    {
        // With no lists at all, every figure is zero.
        const Inputs in = with();
        QCOMPARE(trialBalance(in).rowCount(), 0);
        QCOMPARE(trialBalance(in).footerValue, QStringLiteral("Total Dr: AED 0.00 | Total Cr: AED 0.00"));
        QCOMPARE(Reports::profitAndLoss(in).sections[1].netText, QStringLiteral("AED 0.00"));
        // No negative zero on an empty statement.
        QCOMPARE(balanceSheet(in).sections[1].totalText, QStringLiteral("AED 0.00"));
    }

    // --- inventory ------------------------------------------------------------------------------

    // The valuation adds each product's quantity times price as it is and takes the sum in cents.
    void inventoryValuationInCents_data()
    {
        // Each product is written as quantity, the letter x and price, and products are separated
        // by commas.
        QTest::addColumn<QString>("products"); // qty x price, ...
        QTest::addColumn<long long>("cents");
        QTest::addColumn<QString>("footer");
        // 12 x 2.5 + 4 x 10 = 70.00, which is 7000 cents.
        QTest::newRow("whole") << "12x2.5,4x10" << 7000LL << "$70.00";
        // 3 x 0.333 = 0.999, which the sum in cents rounds up to 1.00.
        QTest::newRow("thirds") << "3x0.333" << 100LL << "$1.00";
        // Each line is worth 0.4 of a cent and would round to nothing on its own. Summed first,
        // 0.008 rounds to one cent.
        QTest::newRow("parts of cents") << "1x0.004,1x0.004" << 1LL << "$0.01";
        // -2 x 5 + 2.5 = -7.50: negative stock lowers the value.
        QTest::newRow("negative stock") << "-2x5,1x2.5" << -750LL << "-$7.50";
        QTest::newRow("none") << "" << 0LL << "$0.00";
    }
    void inventoryValuationInCents()
    {
        QFETCH(QString, products);
        QFETCH(long long, cents);
        QFETCH(QString, footer);
        std::vector<Json> rows;
        int n = 0;
        // SkipEmptyParts makes the empty row produce no items. Codes are numbered from P-1, and
        // the items carry no type, which still counts them as products.
        for (const QString& p : products.split(',', Qt::SkipEmptyParts))
            rows.push_back(Json::object({{"item_code", QStringLiteral("P-%1").arg(++n).toStdString()},
                                         {"stock_qty", p.section('x', 0, 0).toDouble()},
                                         {"purchase_price", p.section('x', 1, 1).toDouble()}}));
        const Report r = Reports::inventoryValuation(with({}, ItemRecords::shared(rows), {}, "USD"));
        QCOMPARE(r.figures.valuation.cents(), cents);
        QCOMPARE(r.footerValue, footer);
    }

    void inventoryValuation()
    {
        Json product = Json::object({{"item_code", "P-1"}, {"item_name", "Cable"}, {"item_type", "Product"},
                                     {"stock_qty", 12}, {"purchase_price", 2.5}});
        // This item has no type, yet its row reads "Product" and its 40.00 is added.
        Json untyped = Json::object({{"item_code", "P-2"}, {"item_name", "Plug"}, {"stock_qty", 4}, {"purchase_price", 10}});
        // A service gets a row of its own, but its 300.00 is left out of the total.
        Json service = Json::object({{"item_code", "S-1"}, {"item_name", "Install"}, {"item_type", "Service"},
                                     {"stock_qty", 3}, {"purchase_price", 100}});
        const Report r = Reports::inventoryValuation(with({}, ItemRecords::shared({product, untyped, service}), {}, "USD"));
        QCOMPARE(r.figures.valuation, Money::fromCents(7000)); // 12 x 2.5 + 4 x 10; the service is listed, not added
        QCOMPARE(r.columns.back().caption, QStringLiteral("VALUATION (USD)"));
        // A quantity reads as it does on every other screen: "12", not "12.0" beside "$2.50".
        QCOMPARE(texts(r, 0), QStringList({"P-1", "Cable", "Product", "12", "$2.50", "$30.00"}));
        QCOMPARE(texts(r, 1)[2], QStringLiteral("Product"));
        // The service row still shows its line value, 3 x 100.
        QCOMPARE(texts(r, 2)[5], QStringLiteral("$300.00"));
        QCOMPARE(r.footerValue, QStringLiteral("$70.00"));
        // A fractional quantity keeps its decimals: 2.5 stays 2.5.
        const Report half = Reports::inventoryValuation(
            with({}, ItemRecords::shared({Json::object({{"item_code", "P-3"}, {"stock_qty", 2.5}, {"purchase_price", 4}})}), {}, "USD"));
        QCOMPARE(texts(half, 0)[3], QStringLiteral("2.5"));
        // With no items the footer uses the default base currency, and the report shows its zero
        // footer rather than an empty state.
        const Report empty = Reports::inventoryValuation(with());
        QCOMPARE(empty.rowCount(), 0);
        QVERIFY(!empty.showsEmptyState());
        QCOMPARE(empty.footerValue, QStringLiteral("AED 0.00"));
    }

    // --- voucher reports ----------------------------------------------------------------------

    void agingSelection_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("counted");
        QTest::newRow("sales invoice") << true << "Sales Invoice" << "Open" << true;
        QTest::newRow("pos sales on credit") << true << "POS Sales" << "Open" << true;
        // Paid at the counter: the cash was debited, never the customer.
        QTest::newRow("pos sales paid at the counter") << true << "POS Sales" << "Paid" << false;
        // An invoice marked paid still stands on her account until a receipt is posted against it.
        QTest::newRow("invoice marked paid, no receipt") << true << "Sales Invoice" << "Paid" << true;
        QTest::newRow("bill marked paid, no payment") << false << "Purchase Bill" << "Paid" << true;
        QTest::newRow("sales return") << true << "Sales Return" << "Open" << false;
        // A receipt with no status is never counted as owed.
        QTest::newRow("receipt") << true << "Receipt Voucher" << "" << false;
        QTest::newRow("purchase bill") << false << "Purchase Bill" << "Open" << true;
        QTest::newRow("purchase return") << false << "Purchase Return" << "Open" << false;
        // The payables aging does not count a sales invoice.
        QTest::newRow("sales in AP") << false << "Sales Invoice" << "Open" << false;
    }
    void agingSelection()
    {
        QFETCH(bool, receivables);
        QFETCH(QString, typeName);
        QFETCH(QString, status);
        QFETCH(bool, counted);
        // One voucher of 105.00 for one customer, so the aging either lists that customer with the
        // amount or lists nobody.
        const auto list = makeSharedList({voucher({{"voucher_type_name", typeName.toStdString()},
                                                   {"status", status.toStdString()},
                                                   {"customer_name", "Al Noor"},
                                                   {"total_amount", 105.0}})});
        // The second argument picks receivables (true) or payables (false).
        const Report r = aging(with({}, {}, list), receivables);
        QCOMPARE(r.rowCount(), counted ? 1 : 0);
        QCOMPARE(r.showsEmptyState(), !counted);
        // The empty text is set whether or not a row is shown.
        QCOMPARE(r.emptyText, QStringLiteral("No outstanding aging transactions."));
        if (counted)
            QCOMPARE(texts(r, 0), QStringList({"Al Noor", "AED 105.00"}));
    }

    void agingInBaseCurrency()
    {
        // USD 100.00 x 3.6725 = 367.25. The AED 10.00 invoice ignores its rate because it is
        // already in the base currency, so the customer's total is 377.25. The invoice with no
        // customer is listed under "Generic Partner".
        const auto list = makeSharedList(
            {voucher({{"voucher_type_name", "Sales Invoice"}, {"customer_name", "Gulf Star"}, {"total_amount", 100.0},
                      {"currency_code", "USD"}, {"exchange_rate", 3.6725}}),
             voucher({{"voucher_type_name", "Sales Invoice"}, {"total_amount", 50.0}}),
             voucher({{"voucher_type_name", "Sales Invoice"}, {"customer_name", "Gulf Star"}, {"total_amount", 10.0},
                      {"currency_code", "AED"}, {"exchange_rate", 3.6725}})});
        const Report r = aging(with({}, {}, list), true);
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(texts(r, 0), QStringList({"Gulf Star", "AED 377.25"}));
        QCOMPARE(texts(r, 1), QStringList({"Generic Partner", "AED 50.00"}));
        QCOMPARE(r.columns[1].caption, QStringLiteral("OUTSTANDING RECEIVABLE BALANCE"));
        // The same list in the payables aging changes the caption checked here.
        QCOMPARE(aging(with({}, {}, list), false).columns[1].caption, QStringLiteral("OUTSTANDING PAYABLE BALANCE"));
    }

    void salesByCustomerSelection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        // The id is either a JSON number, a JSON string or absent.
        QTest::addColumn<QString>("typeId"); // "5", "\"5\"" or empty
        QTest::addColumn<bool>("sale");
        QTest::newRow("sales invoice") << "voucher_type" << "Sales Invoice" << "" << true;
        QTest::newRow("pos in type") << "type" << "POS Sales" << "" << true;
        QTest::newRow("type name only") << "voucher_type_name" << "Sales Invoice" << "" << true;
        QTest::newRow("lower-case sale") << "voucher_type" << "sale" << "" << false;
        QTest::newRow("id 5") << "" << "" << "5" << true;
        // Only a numeric id 5 marks a sale; the same id written as a string does not.
        QTest::newRow("id 5 as text") << "" << "" << "\"5\"" << false;
        QTest::newRow("sales return") << "voucher_type" << "Sales Return" << "" << false;
        // A return's type name wins over its sale id.
        QTest::newRow("return with id 5") << "voucher_type" << "Credit Note (Return)" << "5" << false;
        QTest::newRow("receipt") << "voucher_type" << "Receipt Voucher" << "7" << false;
    }
    void salesByCustomerSelection()
    {
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, typeId);
        QFETCH(bool, sale);
        Json v = Json::object({{"customer_name", "Al Noor"}, {"total_amount", 40.0}});
        if (!key.isEmpty())
            v[key.toStdString()] = type.toStdString();
        // Json::parse turns the column's text into a number or a string, whichever the row asks
        // for.
        if (!typeId.isEmpty())
            v["voucher_type_id"] = Json::parse(typeId.toStdString());
        const Report r = salesByCustomer(with({}, {}, makeSharedList({v})));
        QCOMPARE(r.rowCount(), sale ? 1 : 0);
        QCOMPARE(r.showsEmptyState(), !sale);
    }

    void salesByCustomerTotals()
    {
        // The first customer has USD 100.00 x 3.6725 = 367.25 plus 0.75, so 368.00 over two
        // invoices. A voucher with no customer takes its ledger name, and one with neither is
        // shown as a walk-in customer.
        const auto list = makeSharedList(
            {voucher({{"voucher_type", "Sales Invoice"}, {"customer_name", "Al Noor"}, {"total_amount", 100.0},
                      {"currency_code", "USD"}, {"exchange_rate", 3.6725}}),
             voucher({{"voucher_type", "POS Sales"}, {"ledger_name", "Cash Sales"}, {"total_amount", 20.0}}),
             voucher({{"voucher_type", "POS Sales"}, {"total_amount", 5.0}}),
             voucher({{"voucher_type", "Sales Invoice"}, {"customer_name", "Al Noor"}, {"total_amount", 0.75}})});
        const Report r = salesByCustomer(with({}, {}, list));
        QCOMPARE(r.rowCount(), 3);
        QCOMPARE(texts(r, 0), QStringList({"Al Noor", "2 Invoices", "AED 368.00"}));
        QCOMPARE(texts(r, 1), QStringList({"Cash Sales", "1 Invoice", "AED 20.00"}));
        QCOMPARE(texts(r, 2), QStringList({"Walk-in Customer", "1 Invoice", "AED 5.00"}));
        QCOMPARE(r.columns[2].caption, QStringLiteral("TOTAL SALES (AED)"));
        // No sales: an empty state, never sample customers.
        const Report none = salesByCustomer(with({}, {}, makeSharedList({voucher({{"voucher_type", "Payment Voucher"}})}), "SAR"));
        QCOMPARE(none.rowCount(), 0);
        QVERIFY(none.showsEmptyState());
        QCOMPARE(none.emptyText, QStringLiteral("No customer sales records found."));
        // The total's caption follows the base currency passed to with().
        QCOMPARE(none.columns[2].caption, QStringLiteral("TOTAL SALES (SAR)"));
    }

    void salesByItemFromServerFigures()
    {
        // Four items: the first is sold and has the server's figures; the second is sold but has
        // only an id and an item_name; the third was never sold; the fourth has stock and a rate
        // but no sales figures.
        const auto items = ItemRecords::shared(
            {Json::object({{"id", 1}, {"item_code", "P-1"}, {"name", "Cable"}, {"unit", "Box"}, {"qty_sold", 3.5},
                           {"sales_revenue", 87.5}, {"stock_qty", 95}}),
             Json::object({{"id", 2}, {"item_name", "Plug"}, {"qty_sold", 2}, {"sales_revenue", 20}}),
             Json::object({{"id", 3}, {"item_code", "P-3"}, {"name", "Never sold"}, {"qty_sold", 0}, {"sales_revenue", 0}}),
             Json::object({{"id", 4}, {"item_code", "P-4"}, {"name", "No figures"}, {"stock_qty", 0}, {"sales_rate", 9}})});
        const Report r = salesByItem(with({}, items));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(texts(r, 0), QStringList({"P-1", "Cable", "3.5 Box", "AED 87.50"}));
        // The second row shows the fallbacks. With no item_code its code is SKU-2 from the id;
        // with no name it reads Item #2, since its item_name is not used; with no unit it reads
        // Pcs.
        QCOMPARE(texts(r, 1), QStringList({"SKU-2", "Item #2", "2 Pcs", "AED 20.00"}));
        // 87.50 + 20.00 = 107.50; the unsold items add nothing.
        QCOMPARE(r.figures.total.cents(), NumberUtil::toCents(107.5));
        // Items without the server's figures: no rows made up from stock or prices.
        const Report none = salesByItem(with({}, makeSharedRecords<Item>({items->at(3)})));
        QCOMPARE(none.rowCount(), 0);
        QVERIFY(none.showsEmptyState());
        QCOMPARE(none.emptyText, QStringLiteral("No item sales records found."));
        QVERIFY(salesByItem(with()).showsEmptyState());
    }

    // Each receipt and payment is deducted from its party's documents, in the base currency:
    // worked out by hand from the documents below.
    void agingDeductsReceiptsAndPayments()
    {
        // Ledger 102 has the string id "102", yet a receipt's numeric party id 102 still matches
        // it and settles that customer. Ledger 103 sits in another group than the other debtors,
        // and its receipt is still deducted.
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(
            {Json::object({{"id", 101}, {"name", "Gulf Star"}, {"group_type", "Asset"}, {"group_name", "Sundry Debtors"}}),
             Json::object({{"id", "102"}, {"name", "Al Noor"}, {"group_type", "Asset"}, {"group_name", "Sundry Debtors"}}),
             Json::object({{"id", 103}, {"name", "Mixed Co"}, {"group_type", "Asset"}, {"group_name", "Key Clients"}}),
             Json::object({{"id", 15}, {"name", "Office Rent"}, {"group_type", "Expense"}, {"group_name", "Indirect Expenses"}}),
             Json::object({{"id", 201}, {"name", "Emirates Wholesale"}, {"group_type", "Liability"}, {"group_name", "Sundry Creditors"}})});
        // A sales invoice with type id 5 and the given status.
        auto sale = [](const char* name, double total, const char* status) {
            return voucher({{"voucher_type_id", 5}, {"voucher_type_name", "Sales Invoice"}, {"customer_name", name},
                            {"total_amount", total}, {"status", status}});
        };
        // Type 7 is a receipt and any other type here is a payment; the party is a ledger id.
        auto money = [](int type, int party, double amount) {
            return voucher({{"voucher_type_id", type}, {"voucher_type_name", type == 7 ? "Receipt Voucher" : "Payment Voucher"},
                            {"total_amount", amount}, {"party_ledger_id", party}});
        };
        const auto list = makeSharedList(
            {sale("Gulf Star", 4767.76, "Overdue"), money(7, 101, 1000.0),
             sale("Al Noor", 500.0, "Paid"), money(7, 102, 500.0),
             voucher({{"voucher_type_name", "POS Sales"}, {"customer_name", "Fatima"}, {"total_amount", 73.99}, {"status", "Paid"}}),
             voucher({{"voucher_type_name", "POS Sales"}, {"customer_name", "Fatima"}, {"total_amount", 30.0}, {"status", "Open"}}),
             // A bill as the server lists it without a type name of its own: read by its type id.
             voucher({{"voucher_type_id", 6}, {"voucher_type_name", "Voucher"}, {"customer_name", "Emirates Wholesale"},
                      {"total_amount", 1050.0}, {"status", "Paid"}}),
             money(8, 201, 1050.0),
             voucher({{"voucher_type_id", 6}, {"voucher_type_name", "Purchase Bill"}, {"customer_name", "Emirates Wholesale"},
                      {"total_amount", 420.0}}),
             money(8, 15, 8500.0), // rent: no supplier's account
             voucher({{"voucher_type_id", 5}, {"voucher_type_name", "Sales Invoice"}, {"customer_name", "Gulf Star"},
                      {"total_amount", 200.56}, {"currency_code", "USD"}, {"exchange_rate", 3.6725}}),
             money(8, 101, 50.0), // a refund to a customer
             sale("Mixed Co", 300.0, "Open"), money(7, 103, 100.0),
             money(7, 999, 10.0)}); // a ledger the list does not name: not placed
        const Report ar = aging(with(ledgers, {}, list), true);
        // Gulf Star 4,767.76 - 1,000.00 + 736.56 (USD 200.56 x 3.6725 = 736.5566) + 50.00 refunded;
        // Al Noor settled; Fatima's credit sale only; Mixed Co 300.00 - 100.00.
        QCOMPARE(ar.rowCount(), 3);
        // Rows follow the order in which the parties first appear in the list, not their amounts,
        // so 30.00 comes before 200.00.
        QCOMPARE(texts(ar, 0), QStringList({"Gulf Star", "AED 4,554.32"}));
        QCOMPARE(texts(ar, 1), QStringList({"Fatima", "AED 30.00"}));
        QCOMPARE(texts(ar, 2), QStringList({"Mixed Co", "AED 200.00"}));
        // 4,554.32 + 30.00 + 200.00 = 4,784.32.
        QCOMPARE(ar.figures.total.cents(), NumberUtil::toCents(4784.32));
        // The first bill is paid; the rent payment is no supplier's.
        const Report ap = aging(with(ledgers, {}, list), false);
        // The 1,050.00 bill found by type id 6 is met by an equal payment to its supplier, which
        // leaves the 420.00 bill. Neither the rent payment nor the refund to ledger 101 touches a
        // supplier.
        QCOMPARE(ap.rowCount(), 1);
        QCOMPARE(texts(ap, 0), QStringList({"Emirates Wholesale", "AED 420.00"}));
        QCOMPARE(ap.figures.total.cents(), NumberUtil::toCents(420.0));
        // Paid in full: the party is no longer listed.
        const auto settled = makeSharedList({sale("Al Noor", 500.0, "Open"), money(7, 102, 500.0)});
        QVERIFY(aging(with(ledgers, {}, settled), true).showsEmptyState());
        // Paid more than owed: what the business owes her back shows as a negative balance.
        const auto overpaid = makeSharedList({sale("Al Noor", 500.0, "Open"), money(7, 102, 520.0)});
        // 500.00 owed and 520.00 received leaves -20.00.
        QCOMPARE(texts(aging(with(ledgers, {}, overpaid), true), 0), QStringList({"Al Noor", "-AED 20.00"}));
    }

    // A branch's scope: the voucher reports take that branch's vouchers. A customer's receipt
    // (which names no branch) pays her oldest documents first, whichever branch issued them.
    void voucherReportsTakeTheBranchsVouchers()
    {
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(
            {Json::object({{"id", 101}, {"name", "Gulf Star"}, {"group_type", "Asset"}, {"group_name", "Sundry Debtors"}})});
        // Each sale carries its number, date and branch.
        auto sale = [](const char* no, const char* date, const char* branch, double total) {
            return voucher({{"voucher_no", no}, {"voucher_date", date}, {"voucher_type_id", 5}, {"voucher_type", "Sales Invoice"},
                            {"voucher_type_name", "Sales Invoice"}, {"customer_name", "Gulf Star"}, {"branch_id", branch},
                            {"total_amount", total}});
        };
        // Newest first, as the server lists them.
        const auto list = makeSharedList(
            {sale("INV-C", "2026-03-05", "BR-DXB", 200.0),
             voucher({{"voucher_no", "RC-1"}, {"voucher_date", "2026-03-06"}, {"voucher_type_id", 7},
                      {"voucher_type_name", "Receipt Voucher"}, {"total_amount", 450.0}, {"party_ledger_id", 101}}),
             sale("INV-B", "2026-03-03", "BR-AUH", 500.0), sale("INV-A", "2026-03-01", "BR-DXB", 300.0)});
        Inputs in = with(ledgers, {}, list);
        // All branches: 1,000.00 - 450.00. The receipt pays INV-A's 300.00 and 150.00 of INV-B,
        // so 350.00 stays open at BR-AUH and INV-C's 200.00 at BR-DXB.
        QCOMPARE(texts(aging(in, true), 0), QStringList({"Gulf Star", "AED 550.00"}));
        in.branchScope = QStringLiteral("BR-AUH");
        // Only this branch's documents count, after the receipt has been spread over all of them:
        // the 350.00 of INV-B that remains.
        QCOMPARE(texts(aging(in, true), 0), QStringList({"Gulf Star", "AED 350.00"}));
        const Report sales = salesByCustomer(in);
        QCOMPARE(sales.rowCount(), 1);
        // A receipt is not a sale, so the branch shows only INV-B's 500.00.
        QCOMPARE(texts(sales, 0), QStringList({"Gulf Star", "1 Invoice", "AED 500.00"}));
        const Report ledger = generalLedger(in);
        QCOMPARE(ledger.rowCount(), 1);
        // The receipt names no branch, so the branch's ledger holds INV-B alone. Its 500.00 is a
        // debit, and the credit column shows 0.00.
        QCOMPARE(texts(ledger, 0), QStringList({"2026-03-03", "INV-B", "Sales Invoice", "AED 500.00", "0.00"}));
        QCOMPARE(ledger.figures.debit.cents(), NumberUtil::toCents(500.0));
        QCOMPARE(ledger.figures.credit.cents(), NumberUtil::toCents(0.0));
        in.branchScope = QStringLiteral("BR-DXB");
        // The receipt pays INV-A in full, so INV-C's 200.00 is all that stays open at this branch.
        QCOMPARE(texts(aging(in, true), 0), QStringList({"Gulf Star", "AED 200.00"}));
        // INV-A and INV-C, without the receipt.
        QCOMPARE(generalLedger(in).rowCount(), 2);
        // A branch with nothing open, or no vouchers at all.
        in.branchScope = QStringLiteral("BR-SHJ");
        QVERIFY(aging(in, true).showsEmptyState());
        QVERIFY(generalLedger(in).showsEmptyState());
        // With no rows there is no totals row either.
        QVERIFY(generalLedger(in).totalsRow.empty());
        // The ledger reports are the same in every scope.
        for (const QString& name : {kTrialBalance, kProfitLoss, kBalanceSheet, kInventoryValuation, kSalesByItem})
            QVERIFY(!followsBranchScope(name));
        for (const QString& name : {kArAging, kApAging, kSalesByCustomer, kGeneralLedger})
            QVERIFY(followsBranchScope(name));
        // The trial balance reads only ledgers, so a branch scope leaves its totals alone.
        Inputs books = with(nineLedgers());
        const Money before = trialBalance(books).figures.totalDebit;
        books.branchScope = QStringLiteral("BR-AUH");
        QCOMPARE(trialBalance(books).figures.totalDebit, before);
    }

    // Which column a voucher's amount stands in, seen from the party's account.
    void generalLedgerSides_data()
    {
        QTest::addColumn<QString>("typeName");
        // 0 means the voucher carries no type id.
        QTest::addColumn<int>("typeId"); // 0: none
        QTest::addColumn<bool>("debit");
        QTest::addColumn<bool>("credit");
        QTest::newRow("sales invoice") << "Sales Invoice" << 5 << true << false;
        QTest::newRow("pos sale") << "POS Sales" << 5 << true << false;
        QTest::newRow("purchase bill") << "Purchase Bill" << 6 << false << true;
        // A generic name with type id 6 is taken as a bill.
        QTest::newRow("bill by its type id") << "Voucher" << 6 << false << true;
        QTest::newRow("receipt: money in, the party credited") << "Receipt Voucher" << 7 << false << true;
        QTest::newRow("payment: money out, the party debited") << "Payment Voucher" << 8 << true << false;
        QTest::newRow("journal: both sides") << "Journal Voucher" << 2 << true << true;
        // With neither a name nor an id, the amount stands on both sides.
        QTest::newRow("no kind: a journal") << "" << 0 << true << true;
        QTest::newRow("sales return") << "Sales Return" << 0 << false << true;
        QTest::newRow("purchase return") << "Purchase Return" << 0 << true << false;
        // Orders, quotations and transfers post nothing.
        QTest::newRow("purchase order") << "Purchase Order" << 0 << false << false;
        // The name wins over id 5, so a quotation posts nothing.
        QTest::newRow("quotation") << "Quotation" << 5 << false << false;
        QTest::newRow("stock transfer") << "Stock Transfer" << 0 << false << false;
    }
    void generalLedgerSides()
    {
        QFETCH(QString, typeName);
        QFETCH(int, typeId);
        QFETCH(bool, debit);
        QFETCH(bool, credit);
        // Each row posts 40.00. A side not taken shows a bare 0.00 with no currency code.
        Json v = voucher({{"total_amount", 40.0}});
        if (!typeName.isEmpty())
            v["voucher_type_name"] = typeName.toStdString();
        if (typeId)
            v["voucher_type_id"] = typeId;
        // Even a voucher that posts nothing gets a row.
        const Report r = generalLedger(with({}, {}, makeSharedList({v})));
        QCOMPARE(r.rowCount(), 1);
        const QStringList row = texts(r, 0);
        QCOMPARE(row.size(), 5);
        QCOMPARE(row[3], debit ? QString("AED 40.00") : QString("0.00"));
        QCOMPARE(row[4], credit ? QString("AED 40.00") : QString("0.00"));
        QCOMPARE(r.figures.debit.cents(), NumberUtil::toCents(debit ? 40.0 : 0.0));
        QCOMPARE(r.figures.credit.cents(), NumberUtil::toCents(credit ? 40.0 : 0.0));
    }

    void generalLedgerRows()
    {
        // The kind is read from voucher_type, voucher_type_name or type, and the date from
        // voucher_date or date. The fifth voucher is empty, and the last has a narration of only a
        // space.
        const auto list = makeSharedList(
            {voucher({{"voucher_type", "Receipt Voucher"}, {"voucher_no", "RC-1"}, {"voucher_date", "2026-03-01"},
                      {"total_amount", 250.0}}),
             voucher({{"voucher_type_name", "Payment Voucher"}, {"voucher_no", "PV-1"}, {"date", "2026-03-02"},
                      {"narration", "Rent March"}, {"total_amount", 370.0}}),
             voucher({{"type", "Sales Invoice"}, {"total_amount", 100.0}, {"currency_code", "USD"}, {"exchange_rate", 3.6725}}),
             voucher({{"voucher_type", "Journal Voucher"}, {"total_amount", 10.0}}), voucher({}),
             voucher({{"voucher_type_name", "Payment Voucher"}, {"voucher_no", "PV-2"}, {"narration", " "}, {"total_amount", 5.0}})});
        const Report r = generalLedger(with({}, {}, list));
        QCOMPARE(r.rowCount(), 6);
        // A voucher in another currency adds the column of the vouchers' own amounts.
        QCOMPARE(r.columns.size(), size_t(6));
        QCOMPARE(r.columns[3].caption, QStringLiteral("DOCUMENT CURRENCY"));
        // With no narration, the kind fills the description column and the document-currency cell
        // stays empty.
        QCOMPARE(texts(r, 0), QStringList({"2026-03-01", "RC-1", "Receipt Voucher", "", "0.00", "AED 250.00"}));
        QCOMPARE(texts(r, 1), QStringList({"2026-03-02", "PV-1", "Rent March", "", "AED 370.00", "0.00"}));
        // Every row in the base currency: USD 100.00 at 3.6725 is AED 367.25, its own amount beside it;
        // a missing date or number stays empty.
        QCOMPARE(texts(r, 2), QStringList({"", "", "Sales Invoice", "USD 100.00 @ 3.6725", "AED 367.25", "0.00"}));
        QCOMPARE(texts(r, 3), QStringList({"", "", "Journal Voucher", "", "AED 10.00", "AED 10.00"}));
        // An empty voucher is a journal of zero on both sides, and its zeros carry the currency
        // code.
        QCOMPARE(texts(r, 4), QStringList({"", "", "Journal", "", "AED 0.00", "AED 0.00"}));
        // A voucher saved without a note is told by its kind, not by a blank.
        QCOMPARE(texts(r, 5), QStringList({"", "PV-2", "Payment Voucher", "", "AED 5.00", "0.00"}));
        // Asking for a row past the end gives an empty row.
        QVERIFY(r.row(6).empty());
        // Debit 370.00 + 367.25 + 10.00 + 5.00; credit 250.00 + 10.00.
        QStringList totals;
        for (const Cell& c : r.totalsRow)
            totals << c.text;
        QCOMPARE(totals, QStringList({"", "", "Totals", "", "AED 752.25", "AED 260.00"}));
        QCOMPARE(r.figures.debit.cents(), NumberUtil::toCents(752.25));
        QCOMPARE(r.figures.credit.cents(), NumberUtil::toCents(260.0));
        // Without a voucher in another currency the column is not there.
        const Report base = generalLedger(with({}, {}, makeSharedList({(*list)[0]})));
        // Five columns with no document-currency cell, so the amounts move one column left.
        QCOMPARE(base.columns.size(), size_t(5));
        QCOMPARE(texts(base, 0), QStringList({"2026-03-01", "RC-1", "Receipt Voucher", "0.00", "AED 250.00"}));
        const Report empty = generalLedger(with());
        QVERIFY(empty.showsEmptyState());
        QCOMPARE(empty.emptyText, QStringLiteral("No journal transaction audit postings found."));
    }

    void namesSelectBuilders()
    {
        // Every listed report name is computed from the same inputs.
        const Inputs in = with(nineLedgers());
        for (const QString& name : reportNames()) {
            const Report r = compute(name, in);
            QCOMPARE(r.name, name);
            QVERIFY(r.layout != Report::Layout::Placeholder);
        }
        // A name outside the list gets the placeholder layout, whose text begins with the name
        // that was given.
        const Report other = compute("trial balance statement", in);
        QCOMPARE(other.layout, Report::Layout::Placeholder);
        QCOMPARE(other.placeholderText, QStringLiteral("trial balance statement Report Selected"));
    }

    // --- recompute rule -------------------------------------------------------------------------

    // The voucher reports read each voucher once per list: after a change they show the changed
    // list (a voucher appended or dropped in place, a new list of the same length, another base
    // currency), and the same list read again gives the same figures.
    void voucherReportsFollowTheList_data()
    {
        QTest::addColumn<QString>("change");
        // Each report's rows are written as "name amount" and joined with semicolons.
        QTest::addColumn<QString>("ar"); // rows as "name amount;..."
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("sales");
        // Receivables: 367.25 for the USD invoice plus the open AED 10.00 gives 377.25. " aed ",
        // padded and in lower case, is taken as the base currency, so the walk-in sale stays 5.00.
        // Payables: the bill's 40.00.
        QTest::newRow("none") << "none" << "Al Noor AED 377.25;Walk In AED 5.00" << "Gulf AED 40.00"
                              << "Al Noor 2 Invoices AED 377.25;Walk In 1 Invoice AED 5.00";
        QTest::newRow("appended") << "append" << "Al Noor AED 377.25;Walk In AED 5.00;Zed AED 7.00" << "Gulf AED 40.00"
                                  << "Al Noor 2 Invoices AED 377.25;Walk In 1 Invoice AED 5.00;Zed 1 Invoice AED 7.00";
        QTest::newRow("dropped") << "drop" << "Al Noor AED 377.25" << "Gulf AED 40.00" << "Al Noor 2 Invoices AED 377.25";
        // The replacement keeps four vouchers, one of them empty, but with other contents, so a
        // report that kept the old rows would fail here.
        QTest::newRow("new list, same length")
            << "replace" << "Other AED 1.00;Walk In AED 5.00" << "Gulf AED 40.00" << "Other 1 Invoice AED 1.00;Walk In 1 Invoice AED 5.00";
        // In USD the USD invoice is taken as it is, so 100.00 + 10.00 = 110.00. The walk-in sale
        // is now foreign: 5 x 3.6725 = 18.3625, shown as 18.36.
        QTest::newRow("base currency") << "usd" << "Al Noor $110.00;Walk In $18.36" << "Gulf $40.00"
                                       << "Al Noor 2 Invoices $110.00;Walk In 1 Invoice $18.36";
    }
    void voucherReportsFollowTheList()
    {
        QFETCH(QString, change);
        auto sale = [](const char* name, double amount, const char* currency) {
            return voucher({{"voucher_type_name", "Sales Invoice"}, {"voucher_type", "Sales Invoice"}, {"customer_name", name},
                            {"total_amount", amount}, {"currency_code", currency}, {"exchange_rate", 3.6725}});
        };
        auto list = makeSharedList({sale("Al Noor", 100.0, "USD"),
                                    voucher({{"voucher_type_name", "Purchase Bill"}, {"customer_name", "Gulf"}, {"total_amount", 40.0}}),
                                    voucher({{"voucher_type_name", "Sales Invoice"}, {"customer_name", "Al Noor"}, {"total_amount", 10.0},
                                             {"status", "Open"}}),
                                    sale("Walk In", 5.0, " aed ")});
        Inputs in = with({}, {}, list);
        auto rowsOf = [](const Report& r) {
            QStringList out;
            for (int i = 0; i < r.rowCount(); ++i)
                out << texts(r, i).join(' ');
            return out.join(';');
        };
        const QString before = rowsOf(aging(in, true)) + rowsOf(aging(in, false)) + rowsOf(salesByCustomer(in));
        // A reload hands over a new list.
        if (change == QLatin1String("append")) {
            // The shared list is changed in place and then decoded again, as a reload hands over.
            list->push_back(sale("Zed", 7.0, "AED"));
            in.vouchers = records(*list);
        } else if (change == QLatin1String("drop")) {
            list->pop_back();
            in.vouchers = records(*list);
        } else if (change == QLatin1String("replace")) {
            // A fresh list of the same length as before.
            in.vouchers = records({sale("Other", 1.0, "AED"), (*list)[1], voucher({}), sale("Walk In", 5.0, " aed ")});
        }
        else if (change == QLatin1String("usd"))
            in.baseCurrency = QStringLiteral("USD");
        QTEST(rowsOf(aging(in, true)), "ar");
        QTEST(rowsOf(aging(in, false)), "ap");
        QTEST(rowsOf(salesByCustomer(in)), "sales");
        if (change == QLatin1String("none"))
            QCOMPARE(rowsOf(aging(in, true)) + rowsOf(aging(in, false)) + rowsOf(salesByCustomer(in)), before);
    }

    void cacheRecomputesOnlyOnChange()
    {
        ReportCache cache;
        Inputs in = with(nineLedgers());
        // A repeated get for the same inputs returns the same report, and computations() counts
        // only real computations.
        const auto first = cache.get(kTrialBalance, in);
        QCOMPARE(cache.get(kTrialBalance, in), first);
        // Another list than the report reads changes nothing.
        in.vouchers = records({voucher({})});
        QCOMPARE(cache.get(kTrialBalance, in), first);
        QCOMPARE(cache.computations(), 1);
        // The list with a ledger appended (a quick customer of the point of sale).
        RecordList<Ledger> grownList = *in.ledgers;
        grownList.push_back(Ledger::fromJson(ledger("Walk-in", "Asset", 5)));
        in.ledgers = makeSharedRecords(std::move(grownList));
        const auto grown = cache.get(kTrialBalance, in);
        // A second computation, because the ledger list changed.
        QVERIFY(grown != first);
        // 1,500.00 plus the 5.00 debit of the appended ledger.
        QCOMPARE(grown->figures.totalDebit.cents(), NumberUtil::toCents(1505.0));
        // A reload hands over a new list object.
        in.ledgers = nineLedgers();
        // The same contents in a new list object are still computed again: count 3.
        QVERIFY(cache.get(kTrialBalance, in) != grown);
        // Another base currency.
        in.baseCurrency = "USD";
        QCOMPARE(cache.get(kTrialBalance, in)->footerValue.left(11), QStringLiteral("Total Dr: $"));
        // First, grown, reloaded and USD make four computations.
        QCOMPARE(cache.computations(), 4);
        cache.get(kBalanceSheet, in);
        // A report not yet computed for these inputs adds one.
        QCOMPARE(cache.computations(), 5);
        QCOMPARE(cache.get(kTrialBalance, in)->footerValue.left(11), QStringLiteral("Total Dr: $"));
        // Asking for the trial balance again reuses it.
        QCOMPARE(cache.computations(), 5);
        // A branch's scope: the ledger reports stay, the voucher reports are made for it.
        in.branchScope = QStringLiteral("BR-AUH");
        cache.get(kTrialBalance, in);
        // The trial balance does not follow a branch scope, so the scoped request reuses it.
        QCOMPARE(cache.computations(), 5);
        const auto scoped = cache.get(kGeneralLedger, in);
        QCOMPARE(cache.computations(), 6);
        QCOMPARE(cache.get(kGeneralLedger, in), scoped);
        in.branchScope = QStringLiteral("all");
        // "all" is a scope of its own for the cache, so leaving BR-AUH computes the ledger again:
        // count 7.
        QVERIFY(cache.get(kGeneralLedger, in) != scoped);
        QCOMPARE(cache.computations(), 7);
        // The aging names the parties of receipts from the ledgers: new ledgers, a new aging.
        const auto ar = cache.get(kArAging, in);
        QCOMPARE(cache.get(kArAging, in), ar);
        in.ledgers = nineLedgers();
        QVERIFY(cache.get(kArAging, in) != ar);
        // The receivables aging is computed once (8), reused, and computed again after the new
        // ledgers (9).
        QCOMPARE(cache.computations(), 9);
    }

    // A report is computed in its own language: the bilingual and English reports keep the
    // English body, the Arabic one is Arabic with every amount set apart as a left-to-right run.
    void bodyLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("overdraft");
        QTest::newRow("english") << PageLanguage::kEnglish << false << "Total Dr: AED 1,500.00 | Total Cr: AED 1,500.00" << "-AED 100.00";
        QTest::newRow("bilingual") << PageLanguage::kBilingual << false << "Total Dr: AED 1,500.00 | Total Cr: AED 1,500.00" << "-AED 100.00";
        // Each Arabic amount is wrapped in a left-to-right isolate (U+2066) and a left-to-right
        // mark, and closed with a pop isolate (U+2069). This keeps the sign and the code in their
        // order inside right-to-left text.
        QTest::newRow("arabic") << PageLanguage::kArabic << true
                                << "إجمالي المدين: \u2066\u200EAED 1,500.00\u2069 | إجمالي الدائن: \u2066\u200EAED 1,500.00\u2069"
                                << "\u2066\u200E-AED 100.00\u2069";
    }
    void bodyLanguage()
    {
        QFETCH(QString, language);
        Inputs in = with(nineLedgers());
        // The page language is mapped to the report's body language; the rows show that bilingual
        // keeps the English body.
        in.language = Reports::bodyLanguage(language);
        const Report trial = trialBalance(in);
        QTEST(trial.rightToLeft(), "rightToLeft");
        QTEST(trial.footerValue, "footer");
        // The minus sign of a credit asset stays before its currency code.
        const Report sheet = balanceSheet(in);
        QTEST(sheet.rightToLeft(), "rightToLeft");
        QString overdraft;
        for (const StatementLine& line : sheet.sections.front().lines)
            if (line.label.contains(QLatin1String("Bank Overdraft")))
                overdraft = line.amount;
        QTEST(overdraft, "overdraft");
        // Laid out in a line of the report's direction, the sign is drawn left of the currency code.
        QTextLayout layout(overdraft, QFont());
        QTextOption option;
        option.setTextDirection(sheet.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width of 400 fits the amount on one line, so both characters lie on the same line.
        line.setLineWidth(400);
        layout.endLayout();
        // Compares the drawn positions of the minus sign and of the first letter of the currency
        // code.
        QVERIFY2(line.cursorToX(overdraft.indexOf('-')) < line.cursorToX(overdraft.indexOf('A')), qPrintable(overdraft));
    }

    // The count of a customer's invoices takes the number into the plural form the language
    // gives it.
    void invoiceCounts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("invoices");
        QTest::addColumn<QString>("count");
        QTest::newRow("english one") << "en" << 1 << "1 Invoice";
        QTest::newRow("english three") << "en" << 3 << "3 Invoices";
        // Arabic takes the singular for 1, the dual for 2 and a plural for 3. For 11 it takes the
        // same form as for 1.
        QTest::newRow("arabic one") << "ar" << 1 << "1 فاتورة";
        QTest::newRow("arabic two") << "ar" << 2 << "2 فاتورتان";
        QTest::newRow("arabic three") << "ar" << 3 << "3 فواتير";
        QTest::newRow("arabic eleven") << "ar" << 11 << "11 فاتورة";
    }
    void invoiceCounts()
    {
        QFETCH(QString, language);
        QFETCH(int, invoices);
        JsonList vouchers;
        // All the invoices go to one customer, so one row holds the count.
        for (int i = 0; i < invoices; ++i)
            vouchers.push_back(voucher({{"voucher_type", "Sales Invoice"}, {"customer_name", "Noura Trading"}, {"total_amount", 10.0}}));
        Inputs in = with({}, {}, makeSharedList(vouchers));
        in.language = language;
        const Report r = salesByCustomer(in);
        QCOMPARE(r.rowCount(), 1);
        QTEST(r.row(0)[1].text, "count");
    }

    // The cache keeps a report per language: a switch of the report language recomputes it.
    void cacheFollowsTheLanguage()
    {
        ReportCache cache;
        Inputs in = with(nineLedgers());
        const auto english = cache.get(kTrialBalance, in);
        // Only the language changes, and the report is computed again.
        in.language = "ar";
        const auto arabic = cache.get(kTrialBalance, in);
        QVERIFY(arabic != english);
        QVERIFY(arabic->rightToLeft());
        QCOMPARE(cache.computations(), 2);
        QCOMPARE(cache.get(kTrialBalance, in), arabic);
        QCOMPARE(cache.computations(), 2);
    }

    // --- texts ------------------------------------------------------------------------------------

    void titlesAndLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("bilingual") << PageLanguage::kBilingual << "Trial Balance Statement / ميزان المراجعة بالأرصدة";
        QTest::newRow("arabic") << PageLanguage::kArabic << "ميزان المراجعة بالأرصدة";
        QTest::newRow("english") << PageLanguage::kEnglish << "Trial Balance Statement";
        // An unknown language falls back to the bilingual title.
        QTest::newRow("unknown language") << "Deutsch" << "Trial Balance Statement / ميزان المراجعة بالأرصدة";
    }
    void titlesAndLanguages()
    {
        QFETCH(QString, language);
        QTEST(reportTitle(language, kTrialBalance), "title");
        // A name without a title is returned unchanged, whatever the language.
        QCOMPARE(reportTitle(language, "Custom"), QStringLiteral("Custom"));
    }

    void directoryEntries()
    {
        QCOMPARE(categories().size(), size_t(6));
        QStringList all;
        for (const Category& c : categories())
            for (const Entry& e : reportsForCategory(c.name))
                all << e.name;
        // Nine entries across the six categories, with each report name among them.
        QCOMPARE(all.size(), 9);
        for (const QString& name : reportNames())
            QVERIFY(all.contains(name));
        // An unknown category still gives a list, and it starts with the profit and loss report.
        QCOMPARE(reportsForCategory("Nonexistent").front().name, kProfitLoss);
        QCOMPARE(reportsForCategory("Accountant").front().name, kGeneralLedger);
    }

    // --- printed form -------------------------------------------------------------------------------

    // On paper every column is at least as wide as its caption and its texts need, taking the room
    // from the columns that can spare it (the narration, which is cut with an ellipsis); only the
    // weights would cut a voucher number once the document-currency column stands beside it.
    void printedColumnsFitTheirTexts()
    {
        // A receipt with a long number, a long narration and a large amount, and a USD invoice
        // that adds the document-currency column.
        const auto list = makeSharedList(
            {voucher({{"voucher_type_name", "Receipt Voucher"}, {"voucher_no", "RC-2026-DEMO01"}, {"voucher_date", "2026-03-01"},
                      {"narration", "Settlement of invoice INV-DEMO-0004 received by bank transfer"}, {"total_amount", 150649.0}}),
             voucher({{"voucher_type_name", "Sales Invoice"}, {"voucher_no", "INV-USD-1"}, {"total_amount", 200.56},
                      {"currency_code", "USD"}, {"exchange_rate", 3.6725}})});
        auto report = std::make_shared<const Report>(generalLedger(with({}, {}, list)));
        QCOMPARE(report->columns.size(), size_t(6));
        ReportDocument doc(report, PrintHeader{"General Ledger Transactions"});
        const qreal page = 760; // the page of the other printed-form tests
        const std::vector<qreal> widths = doc.columnWidths(page);
        QCOMPARE(widths.size(), size_t(6));
        qreal sum = 0;
        for (qreal w : widths)
            sum += w;
        // The widths share out the whole page to within half a unit.
        QVERIFY(qAbs(sum - page) < 0.5);
        const QFontMetricsF bold(chromeFont(11, QFont::Bold)), normal(chromeFont(11));
        // Each check allows 16 units beyond the text's advance. Voucher numbers are measured in
        // bold, the document amount in the normal font and the credit total in bold.
        QVERIFY(widths[1] >= bold.horizontalAdvance("RC-2026-DEMO01") + 16);
        QVERIFY(widths[3] >= normal.horizontalAdvance("USD 200.56 @ 3.6725") + 16);
        QVERIFY(widths[5] >= bold.horizontalAdvance("AED 150,649.00") + 16); // the credit total
        // The narration column ends up below 4/15 of the page, 202.67 of 760.
        QVERIFY(widths[2] < page * 4 / 15); // the narration gave the room
    }

    // Every text of a printed report is on the paper whole, in both languages: none is cut with
    // an ellipsis or drawn over its neighbour or past the page, and every letter of every cell,
    // caption and statement line is drawn (a long text wraps within its row, a long header line
    // under its half of the header).
    void printedTextsShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        // Eight reports in English and in Arabic make sixteen rows.
        for (const QString& name : {kGeneralLedger, kInventoryValuation, kSalesByItem, kSalesByCustomer, kArAging, kTrialBalance,
                                    kBalanceSheet, kProfitLoss})
            for (const char* language : {"en", "ar"})
                QTest::newRow(qPrintable(name + " " + language)) << name << QString::fromLatin1(language);
    }
    void printedTextsShowWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        auto report = std::make_shared<const Report>(compute(name, longTexts(language)));
        // A table report must have rows, or there is nothing to check.
        QVERIFY(report->layout != Report::Layout::Table || report->rowCount() > 0);
        ReportDocument doc(report, bilingualHeader(titleIn(language, name)));
        const QSize page(760, 1000);
        // layoutPages must run before any page is painted; it returns the number of pages painted
        // below.
        const int pages = doc.layoutPages(page);
        QString painted;
        for (int i = 0; i < pages; ++i) {
            // Records the text runs that each page paints.
            const auto runs = PaintedText::record(page, [&](QPainter& p) { doc.paintPage(p, i, page); });
            const QStringList faults = PaintedText::faults(runs, page);
            // On a fault, reports the page number and the first five faults.
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(i + 1) + faults.mid(0, 5).join("; ")));
            for (const auto& run : runs)
                painted += run.text;
        }
        QString expected;
        // Captions are counted only when the report draws them.
        if (report->showCaptions)
            for (const Column& c : report->columns)
                expected += c.caption;
        for (int row = 0; row < report->rowCount(); ++row)
            for (const Cell& c : report->row(row))
                expected += c.text;
        for (const Cell& c : report->totalsRow)
            expected += c.text;
        for (const Section& s : report->sections)
            for (const StatementLine& line : s.lines)
                expected += line.label + line.amount;
        // Every letter drawn at least as often as the texts hold it.
        QHash<QChar, int> drawn;
        // Counting characters rather than matching whole strings lets a wrapped text, drawn in
        // several runs, still match.
        for (const QChar c : PaintedText::letters(painted))
            ++drawn[c];
        QHash<QChar, int> wanted;
        for (const QChar c : PaintedText::letters(expected))
            ++wanted[c];
        // The drawn count may exceed the wanted one, since the header's texts are drawn too.
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QVERIFY2(drawn.value(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("'%1' drawn %2 times of %3").arg(it.key()).arg(drawn.value(it.key())).arg(it.value())));
    }

    // The counter's voucher numbers, far down a ledger, read back whole from the PDF, and the
    // header's lines too: a bilingual branch scope longer than its half of the header wraps.
    void ledgerPdfHasWholeVoucherNumbers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en";
        QTest::newRow("arabic") << "ar";
    }
    void ledgerPdfHasWholeVoucherNumbers()
    {
        QFETCH(QString, language);
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // Skipped when poppler's tools are not installed.
        if (pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed; the text of the PDF is not read back");
        QTemporaryDir dir;
        auto report = std::make_shared<const Report>(generalLedger(longTexts(language)));
        ReportDocument doc(report, bilingualHeader(titleIn(language, kGeneralLedger)));
        const QString path = dir.filePath("gl.pdf");
        QVERIFY(PagedOutput::writePdf(doc, path, kGeneralLedger));
        QProcess text;
        // -raw keeps the text in the PDF's content-stream order, so a number drawn whole comes out
        // as one string.
        text.start(pdftotext, {"-raw", path, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (int i = 0; i < 12; ++i) {
            const QString number = QStringLiteral("POS-20261217-153045-COUNTER-0%1").arg(i);
            // Each of the twelve counter numbers must be found whole.
            QVERIFY2(out.contains(number), qPrintable(number + " not in: " + out.right(600)));
        }
        // No ellipsis character and no three dots anywhere in the text.
        QVERIFY2(!out.contains(QChar(0x2026)) && !out.contains(QStringLiteral("...")), qPrintable(out.left(600)));
        // The English part of the scope, which the header had to wrap.
        QVERIFY(out.contains(QStringLiteral("Consolidated (All Branches)")));
    }

    void paginationCoversEveryRow()
    {
        JsonList vouchers;
        // 450 invoices, enough for more than one page.
        for (int i = 0; i < 450; ++i)
            vouchers.push_back(voucher({{"voucher_type", "Sales Invoice"}, {"voucher_no", "INV-" + std::to_string(i)},
                                        {"total_amount", double(i)}}));
        auto report = std::make_shared<const Report>(generalLedger(with({}, {}, makeSharedList(vouchers))));
        ReportDocument doc(report, PrintHeader{"General Ledger Transactions"});
        const int pages = doc.layoutPages(QSizeF(760, 1000));
        QVERIFY(pages > 1);
        int next = 0;
        for (int p = 0; p < pages; ++p) {
            // rowsOnPage gives a half-open range. Each page starts where the previous one ended
            // and holds at least one row.
            const auto [first, last] = doc.rowsOnPage(p);
            QCOMPARE(first, next);
            QVERIFY(last > first);
            next = last;
        }
        // The last page ends at the row count, so no row is dropped or repeated.
        QCOMPARE(next, 450);
        // The first page also holds the header and title band, so it takes fewer rows.
        QVERIFY(doc.rowsOnPage(0).second < doc.rowsOnPage(1).second - doc.rowsOnPage(1).first);
    }

    // The printed page of an Arabic report is the English page in a mirror: the print date, which
    // stands alone under the currency at the header's right, stands at its left.
    void printedPageMirrors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("onTheLeft");
        QTest::newRow("english") << "en" << false;
        QTest::newRow("arabic") << "ar" << true;
    }
    void printedPageMirrors()
    {
        QFETCH(QString, language);
        QFETCH(bool, onTheLeft);
        Inputs in = with(nineLedgers());
        in.language = language;
        auto report = std::make_shared<const Report>(balanceSheet(in));
        // The header is filled field by field, and the fields not set stay empty.
        PrintHeader header;
        header.title = "Balance Sheet Statement";
        header.company = "Qorvane Trading LLC";
        header.scopeLine = "Branch Scope: BR-DXB";
        header.statementLabel = "FINANCIAL STATEMENT";
        header.currencyLine = "Currency: AED";
        header.printedLine = "Printed: 2026-03-14";
        ReportDocument doc(report, header);
        const QSize page(760, 1000);
        // The balance sheet fits on one page.
        QCOMPARE(doc.layoutPages(page), 1);
        // A white page, so any pixel with a gray level below 200 counts as ink.
        QImage image(page, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            doc.paintPage(painter, 0, page);
        }
        // The ink in the print date's row (y 52 to 70), on each half of the page.
        int left = 0, right = 0;
        for (int y = 52; y < 70; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    ++(x < page.width() / 2 ? left : right);
        QVERIFY2(left + right > 0, "no print date drawn");
        // In English the date is only on the right half of the page; in Arabic only on the left.
        QCOMPARE(left > 0 && right == 0, onTheLeft);
        QCOMPARE(right > 0 && left == 0, !onTheLeft);
        // ... at the page's outer edge, as the mirror of the English page puts it (not against the
        // middle, where the company's name stands over it).
        int outer = 0;
        for (int y = 52; y < 70; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200 && (onTheLeft ? x < page.width() / 8 : x >= page.width() * 7 / 8))
                    ++outer;
        QVERIFY2(outer > 0, "the print date is not at the outer edge");
        // The company's name at the other edge.
        int company = 0;
        // The company's line, y 6 to 26, must reach the opposite outer eighth.
        for (int y = 6; y < 26; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200 && (onTheLeft ? x >= page.width() * 7 / 8 : x < page.width() / 8))
                    ++company;
        QVERIFY2(company > 0, "the company's name is not at the outer edge");
        // The foot: the title at one edge, the page's number at the other.
        int footLeft = 0, footRight = 0;
        // The bottom 18 rows of pixels hold the foot.
        for (int y = page.height() - 18; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200) {
                    footLeft += x < page.width() / 8;
                    footRight += x >= page.width() * 7 / 8;
                }
        QVERIFY2(footLeft > 0 && footRight > 0, "the foot's texts are not at both edges");
    }

    void pdfReadsBack()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        QTemporaryDir dir;
        JsonList vouchers;
        // 300 payment vouchers, PV-0 to PV-299, each for 1234.50 plus its index, so the last is
        // 1,533.50.
        for (int i = 0; i < 300; ++i)
            vouchers.push_back(voucher({{"voucher_type", "Payment Voucher"}, {"voucher_no", "PV-" + std::to_string(i)},
                                        {"total_amount", 1234.5 + i}}));
        auto report = std::make_shared<const Report>(generalLedger(with({}, {}, makeSharedList(vouchers))));
        // Title, company name and tax line.
        PrintHeader header{"General Ledger Transactions", "Qorvane Trading LLC", "Tax Reg. No (TRN): 100200300400003"};
        ReportDocument doc(report, header);
        const QString path = dir.filePath("gl.pdf");
        QVERIFY(PagedOutput::writePdf(doc, path, "General Ledger Transactions"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const int pages = doc.pageCount();
        // More than five pages, so the last row is far from the first.
        QVERIFY(pages > 5);
        // The page tree's /Count entry must equal the document's page count. This check reads the
        // raw bytes, so it runs even without poppler.
        QVERIFY(bytes.contains(QByteArray("/Count ") + QByteArray::number(pages)));
        if (pdfinfo.isEmpty() || pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed; the text of the PDF is not read back");
        QProcess info;
        info.start(pdfinfo, {path});
        QVERIFY(info.waitForFinished(30000));
        const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(match.hasMatch());
        QCOMPARE(match.captured(1).toInt(), pages);
        QProcess text;
        // -layout keeps the printed columns side by side.
        text.start(pdftotext, {"-layout", path, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains("Qorvane Trading LLC"), qPrintable(out.left(400)));
        QVERIFY(out.contains("100200300400003"));
        QVERIFY(out.contains("PV-0"));
        QVERIFY(out.contains("AED 1,533.50")); // the last row, on the last page
        // The last page's foot gives its own number and the total.
        QVERIFY(out.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    void pdfOfAnUnwritablePathFails()
    {
        auto report = std::make_shared<const Report>(trialBalance(with(nineLedgers())));
        ReportDocument doc(report, PrintHeader{"Trial Balance Statement"});
        // A path under a folder that does not exist makes writePdf fail, and no file is left
        // behind.
        QVERIFY(!PagedOutput::writePdf(doc, "/nonexistent-folder/x/report.pdf", "x"));
        QVERIFY(!QFile::exists("/nonexistent-folder/x/report.pdf"));
    }
};

KESTROVA_TEST_MAIN(TstReports)
#include "tst_reports.moc"
