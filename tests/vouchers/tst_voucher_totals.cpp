// The voucher list's sales totals from one pass, the dashboard figures they give, and the shell
// computing them once per load for the list it installs.
#include "vouchers/voucher_totals.h"
#include "dashboard/dashboard_metrics.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/api_url_controller.h"

namespace {

const QByteArray kBase = "/kestrova_backend/index.php";

// The fixture decoded as the shell decodes the loaded list.
RecordList<Voucher> parseList(const char* text)
{
    return Voucher::decodeList(JsonUtil::parse(QByteArray(text)).value_or(Json::array()).get<JsonList>());
}

Money cents(double amount) { return Money::fromAmount(amount); }

BranchList branches()
{
    Branch a;
    a.id = QStringLiteral("b1");
    a.branchCode = QStringLiteral("DXB");
    a.name = QStringLiteral("Deira");
    a.currency = QStringLiteral("AED");
    Branch b;
    b.id = QStringLiteral("7");
    b.branchCode = QStringLiteral("AUH");
    b.name = QStringLiteral("Marina");
    b.currency = QStringLiteral("USD");
    return {a, b};
}

// The vouchers every case reads: sales under several spellings, other types, a branch id given as
// a number, missing and null members, amounts as text and as rubbish, and entries that are no
// objects.
const char* const kVouchers = R"([
  {"voucher_type_name":"Sales Invoice","total_amount":100.25,"branch_id":"b1"},
  {"voucher_type_name":"POS SALES","total_amount":"40.5","branch_id":"b1"},
  {"voucher_type_name":"Purchase Bill","total_amount":999,"branch_id":"b1"},
  {"voucher_type_name":"sales return","total_amount":-10,"branch_id":7},
  {"voucher_type_name":"Sales Invoice","total_amount":5},
  {"voucher_type_name":"Sales Invoice","total_amount":6,"branch_id":null},
  {"voucher_type_name":"Sales Invoice","total_amount":"n/a","branch_id":"b1"},
  {"voucher_type_name":"Sales Invoice","branch_id":"b1"},
  {"voucher_type_name":null,"total_amount":50,"branch_id":"b1"},
  {"total_amount":70,"branch_id":"b1"},
  {"voucher_type_name":"Sales Invoice","total_amount":1.5,"branch_id":"other"},
  "not a voucher",
  42
])";

} // namespace

class TestVoucherTotals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    void totalsFromOnePass()
    {
        const RecordList<Voucher> vouchers = parseList(kVouchers);
        const VoucherTotals t = VoucherTotals::of(vouchers);
        QCOMPARE(t.all.count, 8);
        QCOMPARE(t.all.amount, cents(100.25 + 40.5 - 10 + 5 + 6 + 0 + 0 + 1.5));
        QCOMPARE(t.forBranch("b1").count, 4);
        QCOMPARE(t.forBranch("b1").amount, cents(140.75));
        QCOMPARE(t.forBranch("7").amount, cents(-10.0)); // a number is read by its text form
        QCOMPARE(t.forBranch("other").count, 1);
        QCOMPARE(t.forBranch("all").count, 0);    // vouchers without a branch belong to none
        QCOMPARE(t.forBranch("null").count, 0);
        QCOMPARE(t.byBranch.size(), 3);
        QVERIFY(t.describes(vouchers));
        const RecordList<Voucher> copy = vouchers;
        QVERIFY(!t.describes(copy));
    }

    // A list long enough to be added up in pieces gives the sums of its vouchers, piece
    // boundaries anywhere: the fixture repeated, with a USD sale and a sale without VAT among them.
    void totalsOfALargeList_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("just under the pieces") << int(VoucherTotals::kInPiecesFrom / 15 - 1);
        QTest::newRow("in pieces") << int(VoucherTotals::kInPiecesFrom / 15 + 1);
        QTest::newRow("many pieces' worth") << 3001;
    }
    void totalsOfALargeList()
    {
        QFETCH(int, copies);
        RecordList<Voucher> one = parseList(kVouchers);
        one.push_back(Voucher::fromJson(Json::object({{"voucher_type_name", "Sales Invoice"}, {"branch_id", "b2"},
                                                      {"total_amount", 200.56}, {"tax_amount", 9.56},
                                                      {"currency_code", "USD"}, {"exchange_rate", 3.6725}})));
        one.push_back(Voucher::fromJson(Json::object({{"voucher_type_name", "POS Sales"}, {"total_amount", 10}, {"tax_amount", 0.48}})));
        QCOMPARE(one.size(), std::size_t(15));
        const VoucherTotals each = VoucherTotals::of(one, "AED");
        RecordList<Voucher> many;
        for (int k = 0; k < copies; ++k)
            many.insert(many.end(), one.begin(), one.end());
        const VoucherTotals t = VoucherTotals::of(many, "AED");
        QCOMPARE(t.all.count, each.all.count * copies);
        QCOMPARE(t.all.withoutVat, each.all.withoutVat * copies);
        QCOMPARE(t.all.amount.cents(), each.all.amount.cents() * copies);
        QCOMPARE(t.all.net.cents(), each.all.net.cents() * copies);
        QCOMPARE(t.byBranch.size(), each.byBranch.size());
        for (auto it = each.byBranch.cbegin(); it != each.byBranch.cend(); ++it) {
            QCOMPARE(t.forBranch(it.key()).count, it.value().count * copies);
            QCOMPARE(t.forBranch(it.key()).amount.cents(), it.value().amount.cents() * copies);
            QCOMPARE(t.forBranch(it.key()).net.cents(), it.value().net.cents() * copies);
        }
        QVERIFY(t.describes(many, "AED"));
    }

    // Amounts in the base currency, with and without VAT: AED 105.00 with VAT 5.00; USD 200.56
    // with VAT 9.56 at 3.6725, AED 736.56 with VAT AED 35.11; a sale whose VAT is not given.
    void totalsInTheBaseCurrency()
    {
        const RecordList<Voucher> vouchers = Voucher::decodeList(JsonList{
            Json::object({{"voucher_type_name", "Sales Invoice"}, {"branch_id", "b1"}, {"total_amount", 105}, {"tax_amount", 5}}),
            Json::object({{"voucher_type_name", "Sales Invoice"}, {"branch_id", "b2"}, {"total_amount", 200.56}, {"tax_amount", 9.56},
                          {"currency_code", "USD"}, {"exchange_rate", 3.6725}}),
            Json::object({{"voucher_type_name", "POS Sales"}, {"total_amount", 10}})});
        const VoucherTotals t = VoucherTotals::of(vouchers, "AED");
        QCOMPARE(t.all.amount, cents(851.56));
        QCOMPARE(t.all.net, cents(811.45)); // the sale without its VAT counts whole
        QCOMPARE(t.all.withoutVat, 1);
        QVERIFY(!t.vatKnown());
        QCOMPARE(t.revenue(t.all), cents(851.56));
        QCOMPARE(t.forBranch("b2").amount, cents(736.56));
        QCOMPARE(t.forBranch("b2").net, cents(701.45));
        QVERIFY(t.describes(vouchers, "AED"));
        QVERIFY(!t.describes(vouchers, "USD"));
        // With USD the base: a voucher without a currency is in the base, and so is the USD one.
        const VoucherTotals usd = VoucherTotals::of(RecordList<Voucher>(vouchers.begin(), vouchers.begin() + 2), "USD");
        QCOMPARE(usd.all.amount, cents(105.0 + 200.56));
        QVERIFY(usd.vatKnown());
        QCOMPARE(usd.revenue(usd.all), cents(100.0 + 191.0));
    }

    // The dashboard's figures from the totals, for every branch choice.
    void dashboardFiguresMatch_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<int>("sales");
        QTest::newRow("all branches") << "all" << 143.25 << 8;
        QTest::newRow("by id") << "b1" << 140.75 << 4;
        QTest::newRow("numeric id") << "7" << -10.0 << 1;
        QTest::newRow("unknown branch") << "b9" << 0.0 << 0;
    }
    void dashboardFiguresMatch()
    {
        QFETCH(QString, active);
        QFETCH(double, revenue);
        QFETCH(int, sales);
        const RecordList<Voucher> vouchers = parseList(kVouchers);
        const DashboardMetrics m =
            DashboardFigures::compute(branches(), active, "AED", vouchers, VoucherTotals::of(vouchers), Money(), Money());
        QCOMPARE(m.revenue, cents(revenue));
        QCOMPARE(m.salesCount, sales);
        QCOMPARE(m.contributions.size(), 2);
        QCOMPARE(m.contributions[0].sales, cents(140.75));
        QCOMPARE(m.contributions[1].sales, cents(-10.0));
        QCOMPARE(m.recent.size(), 5);
    }

    // The screen reads the totals it is handed for its list and never scans that list again;
    // totals made for another list are not used.
    void screenUsesTheShellsTotals()
    {
        auto vouchers = makeSharedRecords(parseList(kVouchers));
        auto planted = std::make_shared<VoucherTotals>(VoucherTotals::of(*vouchers));
        planted->all.amount = cents(12345.0); // not what the list holds: shows which figures were used
        auto noSheets = makeSharedRecords<Timesheet>();
        auto branchList = std::make_shared<BranchList>(branches());
        DashboardScreen screen(Workspace{.vouchers = vouchers, .voucherTotals = planted, .ledgers = makeSharedRecords<Ledger>(),
                                         .timesheets = noSheets, .branches = branchList, .baseCurrency = "AED"},
                               "all");
        QCOMPARE(screen.metrics().revenue, cents(12345.0));

        const RecordList<Voucher> other = *vouchers;
        auto foreign = std::make_shared<VoucherTotals>(VoucherTotals::of(other));
        foreign->all.amount = cents(1.0);
        screen.setArguments(Workspace{.vouchers = vouchers, .voucherTotals = foreign, .ledgers = makeSharedRecords<Ledger>(),
                                      .timesheets = noSheets, .branches = branchList, .baseCurrency = "AED"},
                            "all");
        QCOMPARE(screen.metrics().revenue, cents(143.25));
        screen.setArguments(Workspace{.vouchers = vouchers, .ledgers = makeSharedRecords<Ledger>(), .timesheets = noSheets,
                                      .branches = branchList, .baseCurrency = "AED"},
                            "all");
        QCOMPARE(screen.metrics().revenue, cents(143.25));
    }

    // After each load the shell holds totals made for exactly the list it installed.
    void shellKeepsTotalsWithTheList()
    {
        TestServer server;
        QVERIFY(server.isListening());
        auto reply = [](const Json& data) { return Reply(200, Json{{"success", true}, {"data", data}}); };
        server.on("GET", kBase + "/api/vouchers/list",
                  reply(Json::array({{{"voucher_type_name", "Sales Invoice"}, {"total_amount", 20}, {"branch_id", "b1"}},
                                     {{"voucher_type_name", "Sales Invoice"}, {"total_amount", 2.5}}})));
        for (const char* path : {"/api/masters/ledgers", "/api/masters/items", "/api/currencies/list", "/api/timesheets/list",
                                 "/api/branches/list"})
            server.on("GET", kBase + path, reply(Json::array()));
        const QString base = server.baseUrl() + QString::fromLatin1(kBase);
        MainGatekeeper shell;
        shell.resize(1280, 720);
        shell.apiUrlController()->setText(base);
        ApiClient::setBaseUrl(base);
        shell.onLoginSuccess(Json{{"id", 7}, {"name", "Huda"}, {"status", 1}, {"currency", "AED"}, {"dataid", "tenant-1"}});
        QTRY_VERIFY(!shell.isLoadingCaches());
        QCOMPARE(shell.workspace().vouchers->size(), std::size_t(2));
        QVERIFY(shell.workspace().voucherTotals);
        QVERIFY(shell.workspace().voucherTotals->describes(*shell.workspace().vouchers));
        QCOMPARE(shell.workspace().voucherTotals->all.amount, cents(22.5));

        // A re-sync replaces both.
        const SharedVoucherTotals before = shell.workspace().voucherTotals;
        shell.loadSystemCaches();
        QTRY_VERIFY(!shell.isLoadingCaches());
        QVERIFY(shell.workspace().voucherTotals != before);
        QVERIFY(shell.workspace().voucherTotals->describes(*shell.workspace().vouchers));
        QCOMPARE(shell.workspace().voucherTotals->all.count, 2);

        shell._handleLogout();
        QVERIFY(!shell.workspace().voucherTotals);
    }
};

KESTROVA_TEST_MAIN(TestVoucherTotals)
#include "tst_voucher_totals.moc"
