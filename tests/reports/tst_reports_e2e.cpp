// End to end against kestrova_server's demo workspace: the shell routes "Reports Center" to the
// reports screen over its cached lists; the trial balance's two sides are equal and the balance
// sheet balances; a posted sales invoice shows in sales by item through the server's qty_sold and
// sales_revenue (after line discount, before VAT, in the base currency).
#include "test_main.h"
#include "loopback_demo_server.h"
#include "temp_prefs.h"

#include "kestrova_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/reports/reports_center_screen.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Reports;

namespace {

// Blocks until the future finishes, waiting at most 30 seconds. The spy is attached before the
// future is set, so a finished signal emitted at once is still caught. An already finished future
// skips the wait, and a timeout returns an empty Json.
Json await(QFuture<Json> future)
{
    QFutureWatcher<Json> watcher;
    QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
    watcher.setFuture(future);
    if (!future.isFinished() && !spy.wait(30000))
        return Json();
    return future.result();
}

// A reply counts as a success only when it is a JSON object whose "success" field is exactly true.
// A missing field, a non-object or a null reply all fail.
bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }

Json jline(int ledger, double debit, double credit, const char* narration)
{
    return Json::object({{"ledger_id", ledger}, {"debit", debit}, {"credit", credit}, {"narration", narration}});
}

// Every line is an outgoing stock movement carrying 5 % tax, with the discount given as a
// percentage of qty times rate.
Json stockLine(int item, double qty, double rate, double discount)
{
    return Json::object(
        {{"item_id", item}, {"qty", qty}, {"rate", rate}, {"type", "Out"}, {"discount_percent", discount}, {"tax_rate", 5.0}});
}

// A sales invoice of `net` (the lines after discount) plus 5 % VAT, in `currency` at `rate`.
Json invoice(const std::string& dataid, const std::string& no, Json lines, double net, const char* currency, double rate)
{
    // VAT is rounded to whole cents with half away from zero. For example, 188.5 gives 942.5,
    // which rounds to 943, so 9.43 and a total of 197.93; 100.0 gives exactly 5.00.
    const double vat = std::round(net * 5.0) / 100.0;
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-14";
    b["voucher_type_id"] = 5;
    b["narration"] = "Report check";
    b["total_amount"] = net + vat;
    b["currency_code"] = currency;
    b["exchange_rate"] = rate;
    b["status"] = "Open";
    b["customer_name"] = "Report Check Customer";
    // The single debit of net plus VAT equals the two credits, net and VAT, so the voucher
    // balances.
    b["details"] = Json::array({jline(3, net + vat, 0.0, "Invoice total receivable"), jline(9, 0.0, net, "Sales revenue generated"),
                                jline(7, 0.0, vat, "VAT output tax component")});
    b["items"] = std::move(lines);
    return b;
}

// This is a linear search that returns nullptr when no entry has the id. The pointer refers into
// `items` and is valid only while that list lives.
const Json* itemById(const JsonList& items, long long id)
{
    for (const Json& i : items)
        if (i.value("id", -1LL) == id)
            return &i;
    return nullptr;
}

} // namespace

class TstReportsE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    Json user_;

    std::string dataid() const { return user_["dataid"].get<std::string>(); }

    // A failed or timed-out request yields an empty list rather than an error, so callers must
    // check for emptiness.
    JsonList items() const
    {
        const Json reply = await(ApiClient::get("/api/masters/items", {{"dataid", QString::fromStdString(dataid())}}));
        JsonList out;
        if (ok(reply))
            for (const Json& e : reply["data"])
                out.push_back(e);
        return out;
    }

private slots:
    // start returns an empty string on success, otherwise the error text shown by QVERIFY2.
    void initTestCase()
    {
        const std::string error = srv_.start("reports.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = srv_.signIn();
        QVERIFY(ok(signedIn));
        user_ = signedIn["user"];
    }
    void cleanupTestCase()
    {
        // The base URL is cleared before the server stops so that no later request reaches the
        // stopped loopback address.
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }

    void itemsCarrySalesFigures()
    {
        const JsonList before = items();
        QVERIFY(!before.empty());
        for (const Json& i : before) {
            QVERIFY(i.contains("qty_sold") && i["qty_sold"].is_number());
            QVERIFY(i.contains("sales_revenue") && i["sales_revenue"].is_number());
        }
        // The demo data may already hold sales, so the checks below compare against these starting
        // figures instead of absolute values.
        const Json* first = itemById(before, 1);
        const Json* second = itemById(before, 2);
        QVERIFY(first && second);
        const double qty1 = (*first)["qty_sold"].get<double>(), revenue1 = (*first)["sales_revenue"].get<double>();
        const double qty2 = (*second)["qty_sold"].get<double>(), revenue2 = (*second)["sales_revenue"].get<double>();

        // 3 x 55 less 10 % = 148.50 and 2 x 20 = 40.00, in AED.
        QVERIFY(ok(await(ApiClient::post("/api/invoices/create",
                                          invoice(dataid(), "RPT-INV-1",
                                                  Json::array({stockLine(1, 3, 55, 10), stockLine(2, 2, 20, 0)}), 188.5, "AED", 1.0)))));
        // 1 x 100 USD at 3.6725 = 367.25 AED.
        QVERIFY(ok(await(ApiClient::post("/api/invoices/create",
                                          invoice(dataid(), "RPT-INV-2", Json::array({stockLine(2, 1, 100, 0)}), 100.0, "USD", 3.6725)))));

        // Item 2 gains 2 units from the first invoice and 1 from the second, 3 in all. Its revenue
        // gains 40.00 plus 100 × 3.6725 = 367.25, converted to the base currency.
        const JsonList after = items();
        QCOMPARE((*itemById(after, 1))["qty_sold"].get<double>(), qty1 + 3);
        // Comparing whole cents avoids floating-point noise in sums such as 148.5 plus an earlier
        // revenue.
        QCOMPARE(NumberUtil::toCents((*itemById(after, 1))["sales_revenue"].get<double>()), NumberUtil::toCents(revenue1 + 148.5));
        QCOMPARE((*itemById(after, 2))["qty_sold"].get<double>(), qty2 + 3);
        QCOMPARE(NumberUtil::toCents((*itemById(after, 2))["sales_revenue"].get<double>()),
                 NumberUtil::toCents(revenue2 + 40.0 + 367.25));
    }

    // Qt runs test slots in declaration order, so the two invoices posted above are already on the
    // server when the sales report is read here.
    void shellRoutesTheReportsCenter()
    {
        TempPrefs prefs;
        MainGatekeeper shell;
        shell.resize(1280, 800);
        shell.show();
        const QString address = QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(srv_.server().port());
        shell.apiUrlController()->setText(address);
        ApiClient::setBaseUrl(address);
        shell.onLoginSuccess(user_);
        // Both waits poll for up to 15 seconds each, first for the switch to the main gate and
        // then for the cached lists the reports are built from.
        QTRY_COMPARE_WITH_TIMEOUT(shell.currentGate(), QStringLiteral("main"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 15000);
        QVERIFY(!shell.workspace().ledgers->empty());
        shell.setActiveView(QStringLiteral("Reports Center"));
        auto* screen = qobject_cast<ReportsCenterScreen*>(shell.activeScreen());
        QVERIFY(screen);

        screen->setActiveReport(kTrialBalance);
        const auto trial = screen->currentReport();
        // The trial balance shows one row per cached ledger.
        QCOMPARE(trial->rowCount(), int(shell.workspace().ledgers->size()));
        QVERIFY(trial->figures.totalDebit > Money());
        QCOMPARE(trial->figures.totalDebit.cents(), trial->figures.totalCredit.cents());

        screen->setActiveReport(kBalanceSheet);
        const auto sheet = screen->currentReport();
        QVERIFY(sheet->figures.assets > Money());
        QCOMPARE(sheet->figures.assets.cents(), sheet->figures.liabilitiesAndEquity.cents());
        // Besides the cent totals, both sections must show identical formatted total text.
        QCOMPARE(sheet->sections[0].totalText, sheet->sections[1].totalText);

        screen->setActiveReport(kSalesByItem);
        const auto sales = screen->currentReport();
        QVERIFY(!sales->showsEmptyState());
        // The bound is the 555.75 posted above less half a cent of tolerance. It uses >= because
        // earlier sales may already be included.
        QVERIFY(sales->figures.total.amount() >= 148.5 + 40.0 + 367.25 - 0.005);

        // The shell's rebuild keeps the screen and its open report.
        shell.rebuild();
        QCOMPARE(shell.activeScreen(), screen);
        QCOMPARE(screen->activeReport(), kSalesByItem);
    }
};

KESTROVA_TEST_MAIN(TstReportsE2e)
#include "tst_reports_e2e.moc"
