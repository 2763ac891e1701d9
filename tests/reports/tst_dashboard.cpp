/*
 * Checks the dashboard from figures to screen: DashboardFigures::compute turns branches, an active
 * branch id, a base currency and decoded voucher, timesheet and ledger lists into
 * DashboardMetrics, and DashboardScreen::kpiCards turns those metrics into four card texts.
 * Data-driven rows pair raw JSON inputs with the expected money values and card texts, so one row
 * covers both the figures and their wording. Other tests check the width breakpoints on a shown
 * screen, rebuilding when new arguments arrive, and the CSV export with its success and failure
 * messages. The language tests switch the app locale and restore English through a scope guard,
 * and init clears the transient message history before each test so that message assertions see
 * only their own messages.
 */
#include "transient_fixture.h"
#include "test_main.h"

#include "dashboard/dashboard_metrics.h"
#include "screens/dashboard/dashboard_screen.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextLayout>

namespace {

// Builds a Branch with only id, code, name and currency set; every other member keeps its default.
Branch branch(const QString& id, const QString& code, const QString& name, const QString& currency)
{
    Branch b;
    b.id = id;
    b.branchCode = code;
    b.name = name;
    b.currency = currency;
    return b;
}

// The text must be a JSON array: its top-level elements are copied in order into the JsonList that
// the decoders read.
JsonList parseList(const char* text)
{
    const Json j = Json::parse(text);
    return JsonList(j.begin(), j.end());
}

// A voucher list as the shell decodes the loaded one.
RecordList<Voucher> vouchersOf(const JsonList& list) { return Voucher::decodeList(list); }
// Lets a test pass JSON literal text straight to the voucher decoder.
RecordList<Voucher> vouchersOf(const char* text) { return vouchersOf(parseList(text)); }
// Expected values are written as amounts and turned into Money, so that comparisons run on Money
// values rather than on doubles.
Money cents(double amount) { return Money::fromAmount(amount); }

// Two branches whose ids (b1, b2) differ from their codes (HO, DXB) and whose currencies differ.
// The tests depend on both differences.
BranchList twoBranches()
{
    return {branch("b1", "HO", "Head Office", "AED"), branch("b2", "DXB", "Dubai Mall", "USD")};
}

// A workspace of these branches and vouchers, with no timesheets or ledgers, in AED.
Workspace booksOf(BranchList branches, SharedRecords<Voucher> vouchers = makeSharedRecords<Voucher>())
{
    // Only vouchers, branches and the base currency are set; the other members take their
    // defaults.
    return Workspace{.vouchers = std::move(vouchers), .branches = std::make_shared<BranchList>(std::move(branches)),
                     .baseCurrency = QStringLiteral("AED")};
}

} // namespace

// Needed so BranchList can be a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(BranchList)

class TestDashboard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Clears the message history before each test function and each data row, so the export
        // tests' history comparisons do not count messages left by earlier runs.
        TestSupport::freshTransientMessages();
    }

    // Columns: the inputs (branches, active id, three JSON lists), then the expected computed
    // figures, then the expected texts of the four cards.
    void metrics_data()
    {
        QTest::addColumn<BranchList>("branches");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QByteArray>("vouchers");
        QTest::addColumn<QByteArray>("timesheets");
        QTest::addColumn<QByteArray>("ledgers");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<int>("sales");
        QTest::addColumn<double>("unbilled");
        QTest::addColumn<double>("inventory");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("branchName");
        QTest::addColumn<QString>("branchesCard");
        // The four cards as the dashboard shows them.
        QTest::addColumn<QString>("revenueText");
        QTest::addColumn<QString>("salesCaption");
        QTest::addColumn<QString>("unbilledText");
        QTest::addColumn<QString>("inventoryText");
        QTest::addColumn<QString>("branchesCaption");

        // The third sale has no branch_id. It counts toward the consolidated total but toward no
        // single branch.
        const QByteArray twoSales = R"([
            {"branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 300},
            {"branch_id": "b2", "voucher_type_name": "Sales Invoice", "total_amount": 100},
            {"voucher_type_name": "Sales Invoice", "total_amount": 50}])";
        // 300 + 100 + 50 = 450 from three invoices. No sale gives tax_amount, so the caption adds
        // "incl. VAT".
        QTest::newRow("consolidated: every branch, absent branch counts")
            << twoBranches() << "all" << twoSales << QByteArray("[]") << QByteArray("[]") << 450.0 << 3 << 0.0 << 0.0 << "AED"
            << "Head Office" << "2 Branches"
            << "AED 450.00" << "Sales vouchers (3 invoices), incl. VAT" << "AED 0.00" << "AED 0.00" << "Consolidated view";
        // A branch whose currency is another shows its figures in the base currency too: the books are kept in it.
        QTest::newRow("branch view leaves out other and absent branches")
            << twoBranches() << "b2" << twoSales << QByteArray("[]") << QByteArray("[]") << 100.0 << 1 << 0.0 << 0.0 << "AED"
            << "Dubai Mall" << "1 Active Branch"
            << "AED 100.00" << "Sales vouchers (1 invoice), incl. VAT" << "AED 0.00" << "AED 0.00" << "Single tenant branch view";
        // AED 105.00 with VAT 5.00, and USD 200.56 with VAT 9.56 at 3.6725: 736.5566 gives AED 736.56 and
        // 35.1091 gives VAT AED 35.11, so the revenue is 100.00 + (736.56 - 35.11) = 801.45.
        const QByteArray withVat = R"([
            {"branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 105, "tax_amount": 5},
            {"branch_id": "b2", "voucher_type_name": "Sales Invoice", "total_amount": 200.56, "tax_amount": 9.56,
             "currency_code": "USD", "exchange_rate": 3.6725},
            {"branch_id": "b2", "voucher_type_name": "Receipt Voucher", "total_amount": 700}])";
        // The Receipt Voucher's 700 is not a sale, so two invoices remain. Both give their VAT, so
        // the caption has no "incl. VAT".
        QTest::newRow("revenue without VAT, a USD sale at its own rate")
            << twoBranches() << "all" << withVat << QByteArray("[]") << QByteArray("[]") << 801.45 << 2 << 0.0 << 0.0 << "AED"
            << "Head Office" << "2 Branches"
            << "AED 801.45" << "Sales vouchers (2 invoices)" << "AED 0.00" << "AED 0.00" << "Consolidated view";
        // Only the USD sale remains: 736.56 - 35.11 = 701.45 in AED.
        QTest::newRow("branch of the USD sale: in AED, without VAT")
            << twoBranches() << "b2" << withVat << QByteArray("[]") << QByteArray("[]") << 701.45 << 1 << 0.0 << 0.0 << "AED"
            << "Dubai Mall" << "1 Active Branch"
            << "AED 701.45" << "Sales vouchers (1 invoice)" << "AED 0.00" << "AED 0.00" << "Single tenant branch view";
        // One sale whose VAT the list does not give: every sale counts with its VAT, and the caption says so
        // (105.00 + 736.56 + 10.00).
        QTest::newRow("a sale without its VAT: all with VAT, said")
            << twoBranches() << "all"
            << QByteArray(R"([{"branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 105, "tax_amount": 5},
                              {"branch_id": "b2", "voucher_type_name": "Sales Invoice", "total_amount": 200.56, "tax_amount": 9.56,
                               "currency_code": "USD", "exchange_rate": 3.6725},
                              {"voucher_type_name": "POS Sales", "total_amount": 10}])")
            << QByteArray("[]") << QByteArray("[]") << 851.56 << 3 << 0.0 << 0.0 << "AED" << "Head Office" << "2 Branches"
            << "AED 851.56" << "Sales vouchers (3 invoices), incl. VAT" << "AED 0.00" << "AED 0.00" << "Consolidated view";
        // POS Sales 10 plus SALES "5.5" gives 15.5, which shows that capitals and an amount given
        // as text both count. Receipt and the voucher without a type name are left out.
        QTest::newRow("type names: POS Sales and SALES count, Receipt does not")
            << twoBranches() << "all"
            << QByteArray(R"([{"voucher_type_name": "POS Sales", "total_amount": 10},
                              {"voucher_type_name": "SALES", "total_amount": "5.5"},
                              {"voucher_type_name": "Receipt", "total_amount": 1000},
                              {"total_amount": 7}])")
            << QByteArray("[]") << QByteArray("[]") << 15.5 << 2 << 0.0 << 0.0 << "AED" << "Head Office" << "2 Branches"
            << "AED 15.50" << "Sales vouchers (2 invoices), incl. VAT" << "AED 0.00" << "AED 0.00" << "Consolidated view";
        // 90 + 60 minutes (the lowercase "unbilled" counts too) = 2.5 h × 150 = 225. The Invoiced
        // row and the row with no duration add nothing. With no branches the name reads "All".
        QTest::newRow("unbilled minutes valued at 150 an hour")
            << BranchList{} << "all" << QByteArray("[]")
            << QByteArray(R"([{"billing_status": "Unbilled", "duration_minutes": 90},
                              {"billing_status": "Invoiced", "duration_minutes": 600},
                              {"billing_status": "unbilled", "duration_minutes": 60},
                              {"billing_status": "Unbilled"}])")
            << QByteArray("[]") << 0.0 << 0 << 225.0 << 0.0 << "AED" << "All" << "0 Branches"
            << "AED 0.00" << "Sales vouchers (0 invoices)" << "AED 225.00" << "AED 0.00" << "Consolidated view";
        // The row without a status is skipped. "30" minutes gives 75 and 1.5 minutes gives 3.75,
        // for 78.75 in all.
        QTest::newRow("unbilled: an absent status is not counted, a fraction or a text is")
            << BranchList{} << "all" << QByteArray("[]")
            << QByteArray(R"([{"duration_minutes": 60},
                              {"billing_status": "Unbilled", "duration_minutes": "30"},
                              {"billing_status": "Unbilled", "duration_minutes": 1.5}])")
            << QByteArray("[]") << 0.0 << 0 << 78.75 << 0.0 << "AED" << "All" << "0 Branches"
            << "AED 0.00" << "Sales vouchers (0 invoices)" << "AED 78.75" << "AED 0.00" << "Consolidated view";
        // Only Asset rows under group_type whose name holds "inventory" in any case count, and the
        // last of them sets the value: -40, shown as 40. The Expense row, the nameless row and the
        // row keyed "type" are all ignored.
        QTest::newRow("inventory: the last Asset ledger wins, absolute")
            << BranchList{branch("b1", "HO", "Head Office", "AED")} << "all" << QByteArray("[]") << QByteArray("[]")
            << QByteArray(R"([{"group_type": "Asset", "name": "Inventory Stock", "current_balance": 100},
                              {"group_type": "Expense", "name": "Inventory Shrinkage", "current_balance": 999},
                              {"group_type": "Asset", "current_balance": 555},
                              {"type": "Asset", "name": "Inventory B", "current_balance": 777},
                              {"group_type": "Asset", "name": "Main INVENTORY", "current_balance": -40}])")
            << 0.0 << 0 << 0.0 << 40.0 << "AED" << "Head Office" << "1 Branch"
            << "AED 0.00" << "Sales vouchers (0 invoices)" << "AED 0.00" << "AED 40.00" << "Consolidated view";
        // "DXB" is b2's branch code, not its id, and it still selects Dubai Mall.
        QTest::newRow("active id matches a code only: that branch")
            << twoBranches() << "DXB" << QByteArray("[]") << QByteArray("[]") << QByteArray("[]") << 0.0 << 0 << 0.0 << 0.0 << "AED"
            << "Dubai Mall" << "1 Active Branch"
            << "AED 0.00" << "Sales vouchers (0 invoices)" << "AED 0.00" << "AED 0.00" << "Single tenant branch view";
        // An id that matches no branch id or code falls back to the first branch. The view stays a
        // single-branch view.
        QTest::newRow("stale id: the first branch")
            << twoBranches() << "gone" << QByteArray("[]") << QByteArray("[]") << QByteArray("[]") << 0.0 << 0 << 0.0 << 0.0 << "AED"
            << "Head Office" << "1 Active Branch"
            << "AED 0.00" << "Sales vouchers (0 invoices)" << "AED 0.00" << "AED 0.00" << "Single tenant branch view";
        // The metrics test passes SAR as the base only for this row. With no branch to fall back
        // to, the name is "All", yet the card still reads as a single-branch view.
        QTest::newRow("stale id, no branches: base currency, All")
            << BranchList{} << "gone" << QByteArray("[]") << QByteArray("[]") << QByteArray("[]") << 0.0 << 0 << 0.0 << 0.0 << "SAR"
            << "All" << "1 Active Branch"
            << "SAR 0.00" << "Sales vouchers (0 invoices)" << "SAR 0.00" << "SAR 0.00" << "Single tenant branch view";
    }
    // Unbilled time is valued at 150 an hour: the minutes' values are added as they are, and the
    // sum is taken in cents (so twelve seconds twice are 0.05, not two rounded 0.03s).
    void unbilledTimeInCents_data()
    {
        // The expected value is a raw count of cents, so a sub-cent difference shows up here,
        // which the double-based rows of metrics cannot show.
        QTest::addColumn<QByteArray>("timesheets");
        QTest::addColumn<long long>("cents");
        // 90 minutes = 1.5 h × 150 = 225.00, or 22500 cents.
        QTest::newRow("an hour and a half") << QByteArray(R"([{"billing_status": "Unbilled", "duration_minutes": 90}])") << 22500LL;
        // One minute is 150 / 60 = 2.50, or 250 cents.
        QTest::newRow("a minute") << QByteArray(R"([{"billing_status": "Unbilled", "duration_minutes": 1}])") << 250LL;
        // Each 0.01 minute is worth 0.025. Summed first, they give 0.05 = 5 cents, where rounding
        // each one would give 6.
        QTest::newRow("parts of minutes")
            << QByteArray(R"([{"billing_status": "Unbilled", "duration_minutes": 0.01},
                              {"billing_status": "Unbilled", "duration_minutes": 0.01}])") << 5LL;
        // 0.2 minute × 2.50 = 0.50. The 600 invoiced minutes add nothing.
        QTest::newRow("billed time is not counted")
            << QByteArray(R"([{"billing_status": "Invoiced", "duration_minutes": 600},
                              {"billing_status": "Unbilled", "duration_minutes": 0.2}])") << 50LL;
        // An empty list gives zero cents.
        QTest::newRow("none") << QByteArray("[]") << 0LL;
    }
    void unbilledTimeInCents()
    {
        QFETCH(QByteArray, timesheets);
        QFETCH(long long, cents);
        // Calls the unbilled-time valuation directly, without going through compute.
        const Money value = DashboardFigures::unbilledTimeValue(Timesheet::decodeList(parseList(timesheets.constData())));
        QCOMPARE(value.cents(), cents);
    }

    void metrics()
    {
        QFETCH(BranchList, branches);
        QFETCH(QString, active);
        QFETCH(QByteArray, vouchers);
        QFETCH(QByteArray, timesheets);
        QFETCH(QByteArray, ledgers);
        QFETCH(double, revenue);
        QFETCH(int, sales);
        QFETCH(double, unbilled);
        QFETCH(double, inventory);
        QFETCH(QString, currency);
        QFETCH(QString, branchName);
        QFETCH(QString, branchesCard);
        // The base currency is read from the expected display currency: SAR for the one SAR row,
        // AED for every other row.
        const QString base = currency == "SAR" ? "SAR" : "AED";
        // Arguments, in order: branches, active id or "all", base currency, then the decoded
        // vouchers, timesheets and ledgers.
        const DashboardMetrics m = DashboardFigures::compute(branches, active, base, vouchersOf(vouchers.constData()),
                                                              Timesheet::decodeList(parseList(timesheets.constData())),
                                                              Ledger::decodeList(parseList(ledgers.constData())));
        QCOMPARE(m.revenue, cents(revenue));
        QCOMPARE(m.salesCount, sales);
        QCOMPARE(m.unbilledTimeValue, cents(unbilled));
        QCOMPARE(m.inventoryValue, cents(inventory));
        QCOMPARE(m.displayCurrency, currency);
        QCOMPARE(m.branchName, branchName);
        // Cards, in order: revenue with the sales caption, unbilled time, inventory, and branches
        // with the view caption.
        const QList<DashboardKpi> cards = DashboardScreen::kpiCards(m);
        QCOMPARE(cards.size(), 4);
        // QTEST fetches the expected column by name, so these columns need no QFETCH.
        QTEST(cards[0].value, "revenueText");
        QTEST(cards[0].caption, "salesCaption");
        QTEST(cards[1].value, "unbilledText");
        QTEST(cards[2].value, "inventoryText");
        QCOMPARE(cards[3].value, branchesCard);
        QTEST(cards[3].caption, "branchesCaption");
    }

    void contributionsAndBars()
    {
        // The Payment voucher is not a sale. The voucher under branch_id "HO" uses a code where an
        // id is expected, so it matches no branch.
        const RecordList<Voucher> vouchers = vouchersOf(R"([
            {"branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 300},
            {"branch_id": "b2", "voucher_type_name": "Sales Invoice", "total_amount": 100},
            {"branch_id": "b2", "voucher_type_name": "Payment", "total_amount": 900},
            {"branch_id": "HO", "voucher_type_name": "Sales Invoice", "total_amount": 40}])");
        DashboardMetrics all = DashboardFigures::compute(twoBranches(), "all", "AED", vouchers, {}, {});
        QCOMPARE(all.contributions.size(), 2);
        QCOMPARE(all.contributions[0].sales, cents(300.0)); // the code "HO" is not the id
        QCOMPARE(all.contributions[1].sales, cents(100.0));
        // The "HO" sale still counts in total revenue, so the denominator is 300 + 100 + 40 = 440,
        // not 400.
        QCOMPARE(all.contributions[0].share, 300.0 / 440.0);
        // Branch view: the share is of the filtered revenue, so another branch's bar can be full.
        DashboardMetrics one = DashboardFigures::compute(twoBranches(), "b2", "AED", vouchers, {}, {});
        QCOMPARE(one.revenue, cents(100.0));
        QCOMPARE(one.contributions[0].share, 1.0);
        QCOMPARE(one.contributions[1].share, 1.0);
        // With an id that matches no branch id or code, the first bar's share is expected to be 0.
        DashboardMetrics none = DashboardFigures::compute(twoBranches(), "b9", "AED", vouchers, {}, {});
        QCOMPARE(none.contributions[0].share, 0.0);
    }

    // The branches' shares are of base-currency revenue without VAT: Dubai Mall's USD 210.00 with
    // VAT 10.00 at 3.6727 is AED 771.27 (771.267) with VAT AED 36.73 (36.727), so AED 734.54 beside
    // Head Office's AED 265.46 (278.73 less 13.27): shares 0.73454 and 0.26546 of AED 1,000.00.
    void contributionsInBaseCurrencyWithoutVat()
    {
        // Head Office has no currency_code, so its amounts are already in AED. Dubai Mall's are in
        // USD and are converted at the voucher's own rate.
        const RecordList<Voucher> vouchers = vouchersOf(R"([
            {"branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 278.73, "tax_amount": 13.27},
            {"branch_id": "b2", "voucher_type_name": "Sales Invoice", "total_amount": 210, "tax_amount": 10,
             "currency_code": "USD", "exchange_rate": 3.6727}])");
        const DashboardMetrics m = DashboardFigures::compute(twoBranches(), "all", "AED", vouchers, {}, {});
        // 265.46 + 734.54 = 1000.00. Every sale gives its VAT, so revenue excludes it.
        QCOMPARE(m.revenue, cents(1000.0));
        QVERIFY(!m.revenueIncludesVat);
        QCOMPARE(m.contributions[0].sales, cents(265.46));
        QCOMPARE(m.contributions[1].sales, cents(734.54));
        // A branch's contribution is reported in the base currency, even for a branch whose own
        // currency is USD.
        QCOMPARE(m.contributions[1].currency, QString("AED"));
        QCOMPARE(m.contributions[0].share, 0.26546);
        QCOMPARE(m.contributions[1].share, 0.73454);
        // Totals made for another base currency are not taken as they are.
        const VoucherTotals inUsd = VoucherTotals::of(vouchers, "USD");
        // The overload that takes precomputed totals and two Money values still gives AED 1,000.00
        // here.
        QCOMPARE(DashboardFigures::compute(twoBranches(), "all", "AED", vouchers, inUsd, Money(), Money()).revenue, cents(1000.0));
    }

    void recentTransactions()
    {
        // Six vouchers, the later ones holding only a number, to check the list's length limit and
        // its text for missing members.
        const RecordList<Voucher> vouchers = vouchersOf(R"([
            {"voucher_no": "INV-1", "voucher_date": "2026-02-01", "voucher_type_name": "Sales Invoice", "customer_name": "Acme",
             "branch_id": "b1", "total_amount": 12.5, "currency_code": "USD"},
            {"voucher_no": "RC-2", "total_amount": 3},
            {"voucher_no": "3"}, {"voucher_no": "4"}, {"voucher_no": "5"}, {"voucher_no": "6"}])");
        // Uses no branch list and a branch view for b1, yet all five recent rows come from the
        // whole voucher list.
        const DashboardMetrics m = DashboardFigures::compute({}, "b1", "AED", vouchers, {}, {});
        // Only the first five are kept, in list order: the fifth row is voucher "5".
        QCOMPARE(m.recent.size(), 5);
        QCOMPARE(m.recent[0].title, QString("Acme"));
        // The line is date | voucher type | Branch: branch_id, using the raw id.
        QCOMPARE(m.recent[0].line, QString("2026-02-01 | Sales Invoice | Branch: b1"));
        QVERIFY(m.recent[0].isSale);
        // In the base currency (a USD voucher without a rate counts at 1), its own amount beside it.
        QCOMPARE(m.recent[0].currency, QString("AED"));
        QCOMPARE(m.recent[0].amount, cents(12.5));
        QCOMPARE(m.recent[0].ownText, QString("USD 12.50"));
        // A voucher with no currency_code has no own-currency text.
        QCOMPARE(m.recent[1].ownText, QString());
        // Without a customer name, the title falls back to "Transaction #" and the voucher number.
        QCOMPARE(m.recent[1].title, QString("Transaction #RC-2"));
        // Missing members are never printed as "null".
        QCOMPARE(m.recent[1].line, QString::fromUtf8("— | Voucher | Branch: —"));
        // Without a type name, the row is not a sale and its kind reads "Voucher".
        QVERIFY(!m.recent[1].isSale);
        QCOMPARE(m.recent[1].currency, QString("AED"));
        // Confirms that the fifth kept row is voucher "5", so the sixth was dropped.
        QCOMPARE(m.recent[4].voucherNo, QString("5"));
    }

    // In Arabic the recent list's line reads right to left with its date, voucher kind and branch
    // code each in its own direction: the date stands at the line's right end, the branch code at
    // its left, the kind the server names in English reads Arabic.
    void recentLineInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        QTest::newRow("english") << "en" << "2026-02-01 | Sales Invoice | Branch: BR-DXB" << "Transaction #RC-2";
        // The Unicode isolate controls wrap the date and the code as left-to-right runs and the
        // kind as first-strong, each closed by U+2069.
        QTest::newRow("arabic") << "ar"
                                << "\u20662026-02-01\u2069 | \u2068فاتورة مبيعات\u2069 | الفرع: \u2066BR-DXB\u2069"
                                << "معاملة رقم \u2066RC-2\u2069";
    }
    void recentLineInEachLanguage()
    {
        QFETCH(QString, language);
        // setLocale's result must be valid, or the language rows would silently test English.
        QVERIFY(AppLocale::setLocale(language).isValid());
        // QTEST and QCOMPARE return early on failure, so the guard is what restores English for
        // every later test.
        const auto english = qScopeGuard([] { AppLocale::setLocale("en"); });
        const RecordList<Voucher> vouchers = vouchersOf(R"([
            {"voucher_no": "INV-1", "voucher_date": "2026-02-01", "voucher_type_name": "Sales Invoice", "customer_name": "Acme",
             "branch_id": "BR-DXB", "total_amount": 12.5},
            {"voucher_no": "RC-2", "voucher_type_name": "Receipt", "total_amount": 3}])");
        // Consolidated, with no branches, so the first line uses the raw branch_id "BR-DXB".
        const DashboardMetrics m = DashboardFigures::compute({}, "all", "AED", vouchers, {}, {});
        QTEST(m.recent[0].line, "line");
        QTEST(m.recent[1].title, "title");
        // Still a sale: the kind is read in English, only shown translated.
        QVERIFY(m.recent[0].isSale);
        const QString line = m.recent[0].line;
        // Lays the line out once at a width of 1000, with the paragraph direction of the language,
        // as a label would show it.
        QTextLayout layout(line, QFont());
        QTextOption option;
        option.setTextDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine drawn = layout.createLine();
        drawn.setLineWidth(1000);
        layout.endLayout();
        // cursorToX gives the drawn x of a character position. Comparing the start of the date
        // with the start of the code shows where each one lands on screen.
        const qreal date = drawn.cursorToX(line.indexOf(QLatin1String("2026")));
        const qreal code = drawn.cursorToX(line.indexOf(QLatin1String("BR-DXB")));
        // In Arabic the date must lie right of the code; in English it lies left of it.
        QCOMPARE(date > code, language == QLatin1String("ar"));
    }

    // The revenue card's invoice count and the branches card's value in each language: counts
    // grouped by thousands, the Arabic dual without a numeral beside it.
    void kpiCountsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("invoices");
        QTest::addColumn<int>("branches");
        QTest::addColumn<QString>("invoiceText");
        QTest::addColumn<QString>("branchText");
        // 50006 is grouped as 50,006 in both languages.
        QTest::newRow("english, thousands") << "en" << 50006 << 2 << "Sales vouchers (50,006 invoices)" << "2 Branches";
        QTest::newRow("english, one") << "en" << 1 << 5 << "Sales vouchers (1 invoice)" << "5 Branches";
        // For two, Arabic uses its dual form, which carries no numeral.
        QTest::newRow("arabic, dual") << "ar" << 2 << 2 << QStringLiteral("سندات المبيعات (فاتورتان)") << QStringLiteral("فرعان");
        QTest::newRow("arabic, thousands") << "ar" << 50006 << 3 << QStringLiteral("سندات المبيعات (50,006 فواتير)")
                                           << QStringLiteral("3 فروع");
    }
    void kpiCountsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, invoices);
        QFETCH(int, branches);
        QVERIFY(AppLocale::setLocale(language).isValid());
        const auto english = qScopeGuard([] { AppLocale::setLocale("en"); });
        // Only the members the two checked texts read are set. consolidated chooses the
        // consolidated wording.
        DashboardMetrics m;
        m.consolidated = true;
        m.displayCurrency = QStringLiteral("AED");
        m.salesCount = invoices;
        m.branchCount = branches;
        const QList<DashboardKpi> cards = DashboardScreen::kpiCards(m);
        QCOMPARE(cards.size(), 4);
        QTEST(cards[0].caption, "invoiceText");
        QTEST(cards[3].value, "branchText");
    }

    void breakpoints_data()
    {
        // Each threshold is checked at its value and one below: 700 for the wide header, 750 for
        // two columns at 1.6, 1100 for panels side by side, 1200 for four columns at 1.5.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("wideHeader");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("600") << 600 << 1 << 2.5 << false << false;
        QTest::newRow("699") << 699 << 1 << 2.5 << false << false;
        QTest::newRow("700") << 700 << 1 << 2.5 << true << false;
        QTest::newRow("749") << 749 << 1 << 2.5 << true << false;
        QTest::newRow("750") << 750 << 2 << 1.6 << true << false;
        QTest::newRow("1099") << 1099 << 2 << 1.6 << true << false;
        QTest::newRow("1100") << 1100 << 2 << 1.6 << true << true;
        QTest::newRow("1199") << 1199 << 2 << 1.6 << true << true;
        QTest::newRow("1200") << 1200 << 4 << 1.5 << true << true;
    }
    void breakpoints()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        QFETCH(bool, wideHeader);
        QFETCH(bool, sideBySide);
        // The braced GridShape is wrapped in parentheses because QCOMPARE is a macro and its comma
        // would split the argument.
        QCOMPARE(DashboardScreen::kpiGridShape(width), (DashboardScreen::GridShape{columns, ratio}));
        QCOMPARE(DashboardScreen::isWideHeader(width), wideHeader);
        QCOMPARE(DashboardScreen::panelsSideBySide(width), sideBySide);

        // The live page follows the window's width.
        DashboardScreen screen(booksOf(twoBranches()), "all");
        screen.resize(width, 700);
        screen.show();
        // Waits until the window is exposed, since the layouts give widgets their sizes only once
        // the window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* grid = screen.findChild<AspectGrid*>("kpiGrid");
        // QTRY_COMPARE polls until the grid has applied the width, allowing for deferred layout
        // updates.
        QTRY_COMPARE(grid->columns(), columns);
        QCOMPARE(grid->ratio(), ratio);
        auto* title = screen.findChild<QLabel*>("dashboardTitle");
        QCOMPARE(title->text(), wideHeader ? QString("Corporate Consolidated Dashboard") : QString("Consolidated Dashboard"));
        QCOMPARE(screen.findChild<ElidedLabel*>("dashboardSubtitle")->text(),
                 wideHeader ? QString("Consolidated operational and financial reports from all branches")
                            : QString("Consolidated operational and financial reports"));
        auto* contributions = screen.findChild<QWidget*>("branchContributions");
        auto* recent = screen.findChild<QWidget*>("recentTransactions");
        // Side by side means both panels start at the same y.
        QTRY_COMPARE(contributions->y() == recent->y(), sideBySide);
        auto* first = screen.findChild<QWidget*>("kpiCard0");
        auto* second = screen.findChild<QWidget*>("kpiCard1");
        // With more than one column, the first two cards share a row.
        QCOMPARE(first->y() == second->y(), columns > 1);
        // Allows 0.05 of slack between the card's drawn width-to-height ratio and the grid's
        // ratio, for whole-pixel sizes.
        QVERIFY(qAbs(first->width() / double(first->height()) - ratio) < 0.05);
    }

    void pageShowsTheArguments()
    {
        auto vouchers = makeSharedRecords(vouchersOf(R"([
            {"voucher_no": "1", "branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 300}])"));
        DashboardScreen screen(booksOf(twoBranches(), vouchers), "b1");
        screen.resize(1280, 720);
        screen.show();
        // A branch id instead of "all" gives the branch title, and the subtitle names the selected
        // branch.
        QCOMPARE(screen.findChild<QLabel*>("dashboardTitle")->text(), QString("Branch Dashboard"));
        QCOMPARE(screen.findChild<ElidedLabel*>("dashboardSubtitle")->text(), QString("Local parameters for Head Office"));
        QCOMPARE(screen.findChild<QWidget*>("kpiCard3")->findChild<ElidedLabel*>("kpiValue")->text(), QString("1 Active Branch"));
        // One contribution row per branch, even in the branch view.
        QCOMPARE(screen.findChildren<QWidget*>("contributionRow").size(), 2);
        QCOMPARE(screen.findChildren<QWidget*>("recentTransactionRow").size(), 1);

        // The router hands the same screen new arguments: it shows them at once.
        screen.setArguments(booksOf({}), "all");
        // Runs pending deferred deletions so that rows the screen scheduled for deletion, if any,
        // are gone before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(screen.findChild<QLabel*>("dashboardTitle")->text(), QString("Corporate Consolidated Dashboard"));
        QCOMPARE(screen.findChild<QWidget*>("kpiCard3")->findChild<ElidedLabel*>("kpiValue")->text(), QString("0 Branches"));
        QCOMPARE(screen.findChildren<QWidget*>("contributionRow").size(), 0);
        QCOMPARE(screen.findChildren<QWidget*>("recentTransactionRow").size(), 0);
        // With no vouchers, the recent panel shows its empty text.
        QCOMPARE(screen.findChild<QLabel*>("recentEmpty")->text(), QString("No transactions recorded yet."));
    }

    // The shell's view slot keeps a shown dashboard and hands it the new workspace and branch.
    void reshownScreenTakesTheNewWorkspace()
    {
        ViewSlot slot;
        const QString all = QStringLiteral("all");
        // The first show builds the screen and returns it, empty at this point.
        auto* screen = slot.show<DashboardScreen>(booksOf({}), all, DashboardListFigures{});
        QCOMPARE(screen->metrics().branchCount, 0);
        auto vouchers = makeSharedRecords(vouchersOf(R"([
            {"voucher_no": "1", "branch_id": "b1", "voucher_type_name": "Sales Invoice", "total_amount": 300}])"));
        const QString head = QStringLiteral("b1");
        // A second show of the same screen type returns the same pointer rather than a new screen.
        QCOMPARE(slot.show<DashboardScreen>(booksOf(twoBranches(), vouchers), head, DashboardListFigures{}), screen);
        const DashboardMetrics m = screen->metrics();
        QCOMPARE(m.branchCount, 2);
        QVERIFY(!m.consolidated);
        // The reused screen has recomputed the metrics from the new vouchers and the b1 view.
        QCOMPARE(m.revenue, Money::fromAmount(300.0));
        QCOMPARE(screen->findChild<QLabel*>("dashboardTitle")->text(), QString("Branch Dashboard"));
    }

    void exportWritesTheChosenFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("overview.csv");
        JsonList json = parseList(R"([
            {"voucher_no": "INV-7", "voucher_date": "2026-02-01", "branch_id": "b1", "voucher_type_name": "Sales Invoice",
             "customer_name": "placeholder", "total_amount": 1234.5},
            {"voucher_no": "RC-1", "voucher_type_name": "Receipt", "customer_name": "Beta, LLC", "total_amount": -20}])");
        // The first customer name is replaced after parsing with a text that starts with "=",
        // which the export must quote and prefix.
        json[0]["customer_name"] = std::string("=HYPERLINK(") + '"' + "x" + '"' + ")";
        auto vouchers = makeSharedRecords(vouchersOf(json));
        DashboardScreen screen(booksOf(twoBranches(), vouchers), "all");
        QString askedCaption;
        // Stands in for the save dialog: it records the caption it was asked with and returns the
        // temporary path.
        screen.setSaveFileChooser([&](QWidget*, const QString& caption, const QString&, const QString&) {
            askedCaption = caption;
            return path;
        });
        // Clicking the export button runs the export through the chooser above.
        QTest::mouseClick(screen.findChild<QPushButton*>("dashboardExportButton"), Qt::LeftButton);
        QVERIFY(!askedCaption.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        // The list gives no VAT for the sale: the revenue says it includes it.
        QVERIFY(csv.contains("REVENUE / EARNINGS,\"AED 1,234.50\",\"Sales vouchers (1 invoice), incl. VAT\""));
        QVERIFY(csv.contains("GLOBAL BRANCHES,2 Branches,Consolidated view"));
        // The branch row lists name, currency, the plain amount with two decimals, and the share
        // as a percentage.
        QVERIFY(csv.contains("Head Office,AED,1234.50,100.00%"));
        // Record texts are quoted, and a formula-like text is neutralised.
        QVERIFY(csv.contains("2026-02-01,INV-7,\"'=HYPERLINK(\"\"x\"\")\",Sales Invoice,b1,AED,1234.50"));
        // The receipt has no branch, so its branch field is empty. Negative amounts keep their
        // sign and two decimals.
        QVERIFY(csv.contains(",RC-1,\"Beta, LLC\",Receipt,,AED,-20.00"));
        QVERIFY(!csv.contains("null"));
        // Exactly one message, the success message, is expected in the history.
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{"Executive Overview exported successfully to CSV / Report format."});
    }

    void cancelledOrFailedExportShowsNoSuccess()
    {
        DashboardScreen screen(booksOf({}), "all");
        // An empty path from the chooser is treated as cancelled: the export returns false and
        // shows no message.
        screen.setSaveFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
        QVERIFY(!screen._exportOverview());
        QVERIFY(TransientMessages::instance().history().isEmpty());

        QTemporaryDir dir;
        // The folder does not exist inside the temporary directory, so the file cannot be opened
        // for writing.
        const QString unwritable = dir.filePath("missing-folder/overview.csv");
        screen.setSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return unwritable; });
        QVERIFY(!screen._exportOverview());
        // A failed export leaves no file behind.
        QVERIFY(!QFile::exists(unwritable));
        const QStringList shown = TransientMessages::instance().history();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front().startsWith("Could not export the overview"));
        // The single failure message uses the danger colour.
        QCOMPARE(TransientMessages::instance().current().background, MessageColors::danger());
    }
};

// Supplies main for this test class, and the moc include that follows is needed for the Q_OBJECT
// class defined in this .cpp file.
KESTROVA_TEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
