// The demo workspace agrees with itself: signed in to a real kestrova_server's seeded demo, with the
// vouchers, ledgers and items the shell loads, the reports, the dashboard and the contacts tell one
// story. The books balance; what each customer and supplier owes on the balance sheet is what the
// aging reports list for it and what the contacts show; the inventory ledger is the stock valued at
// purchase price; the dashboard's figures are the reports' figures.
#include "test_main.h"
#include "temp_prefs.h"
#include "loopback_demo_server.h"

#include "screens/dashboard/dashboard_screen.h"
#include "reports/report_data.h"
#include "money/money.h"

#include <map>

using namespace Reports;

namespace {

qint64 cents(double amount) { return qint64(NumberUtil::toCents(amount)); }
qint64 cents(Money amount) { return amount.cents(); }

// The account lines of a statement section by label.
std::map<QString, const StatementLine*> accountLines(const Section& section)
{
    std::map<QString, const StatementLine*> out;
    for (const StatementLine& l : section.lines)
        if (l.kind == StatementLine::Account)
            out[l.label] = &l;
    return out;
}

} // namespace

class TstDemoBooks : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::unique_ptr<TempPrefs> prefs_;
    std::unique_ptr<MainGatekeeper> shell_;
    Json user_;

    Inputs inputs() const
    {
        Inputs in;
        in.ledgers = shell_->workspace().ledgers;
        in.items = shell_->workspace().items;
        in.vouchers = shell_->workspace().vouchers;
        in.baseCurrency = shell_->workspace().baseCurrency;
        return in;
    }

    JsonList contacts(const char* type) const
    {
        const Json reply = DemoSignIn::await(ApiClient::get(
            QStringLiteral("/api/contacts/list"),
            {{"dataid", QString::fromStdString(user_["dataid"].get<std::string>())}, {"type", QString::fromLatin1(type)}}));
        JsonList out;
        if (reply.is_object() && reply.value("success", false))
            for (const Json& c : reply["data"])
                out.push_back(c);
        return out;
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("books.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = srv_.signIn();
        QVERIFY(signedIn.is_object() && signedIn.value("success", false));
        user_ = signedIn["user"];
        prefs_ = std::make_unique<TempPrefs>();
        shell_ = std::make_unique<MainGatekeeper>();
        QVERIFY(DemoSignIn::showSignedIn(*shell_, srv_.server(), user_));
        QVERIFY(!shell_->workspace().ledgers->empty());
        QVERIFY(!shell_->workspace().vouchers->empty());
        QVERIFY(!shell_->workspace().items->empty());
    }
    void cleanupTestCase()
    {
        shell_.reset();
        prefs_.reset();
        ApiClient::setBaseUrl(QString());
        srv_.stop();
    }

    void booksBalance()
    {
        const Inputs in = inputs();
        const Report trial = trialBalance(in);
        QVERIFY(trial.figures.totalDebit > Money());
        QCOMPARE(cents(trial.figures.totalDebit), cents(trial.figures.totalCredit));
        const Report sheet = balanceSheet(in);
        QCOMPARE(cents(sheet.figures.assets), cents(sheet.figures.liabilitiesAndEquity));
        // The balance sheet's result for the period is the profit and loss statement's.
        QCOMPARE(cents(sheet.figures.periodProfit), cents(profitAndLoss(in).figures.net));
    }

    // Each party's balance on the balance sheet is what the aging report lists for it, which is
    // what the contacts directory shows; no party is on one and missing from the other.
    void partyBalancesAreTheirOpenDocuments_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("contactType");
        QTest::newRow("customers") << true << "Sundry Debtors" << "Customer";
        QTest::newRow("suppliers") << false << "Sundry Creditors" << "Supplier";
    }
    void partyBalancesAreTheirOpenDocuments()
    {
        QFETCH(bool, receivables);
        QFETCH(QString, group);
        QFETCH(QString, contactType);
        const Inputs in = inputs();

        // The parties' ledgers with a balance, as the balance sheet shows them.
        std::map<QString, double> ledgers;
        for (const Ledger& l : *in.ledgers)
            if (l.groupName == group && l.numericId().value_or(0) >= 101)
                if (l.currentBalance.cents() != 0)
                    ledgers[l.name] = l.currentBalance.amount();
        QVERIFY2(!ledgers.empty(), "the demo has open balances of this kind");
        const Report sheet = balanceSheet(in);
        const auto sheetLines = accountLines(sheet.sections[receivables ? 0 : 1]);

        const Report aging = Reports::aging(in, receivables);
        QVERIFY(!aging.showsEmptyState());
        std::map<QString, QString> agingRows;
        for (int i = 0; i < aging.rowCount(); ++i) {
            const std::vector<Cell> row = aging.row(i);
            agingRows[row[0].text] = row[1].text;
        }
        QCOMPARE(int(agingRows.size()), int(ledgers.size()));
        double owed = 0.0;
        for (const auto& [name, balance] : ledgers) {
            const double shown = receivables ? balance : -balance; // what is owed, positive
            QVERIFY2(shown > 0, qPrintable(name));
            owed += shown;
            QVERIFY2(agingRows.count(name), qPrintable(name + QStringLiteral(" is not in the aging report")));
            QVERIFY2(sheetLines.count(name), qPrintable(name));
            QCOMPARE(cents(sheetLines.at(name)->value), cents(shown));
            QCOMPARE(agingRows.at(name), sheetLines.at(name)->amount);
        }
        QCOMPARE(cents(aging.figures.total), cents(owed));

        const JsonList directory = contacts(contactType.toLatin1().constData());
        QVERIFY(!directory.empty());
        for (const Json& c : directory) {
            const QString name = JsonUtil::text(c, "name");
            const double balance = JsonUtil::number(c, "current_balance");
            if (ledgers.count(name))
                QCOMPARE(cents(balance), cents(ledgers.at(name)));
            else
                QCOMPARE(cents(balance), qint64(0));
        }
    }

    // Every party of the demo is a contact, so its documents post to the parties' own ledgers and
    // the control ledgers (receivables 3, payables 5) hold nothing; the demo's bills are purchase
    // vouchers of the books like any posted bill.
    void controlLedgersHoldNoContactsDocuments()
    {
        const Inputs in = inputs();
        int found = 0;
        for (const Ledger& l : *in.ledgers)
            if (l.integerId() == 3 || l.integerId() == 5) {
                ++found;
                QCOMPARE(l.currentBalance.cents(), qint64(0));
            }
        QCOMPARE(found, 2);
        int bills = 0;
        for (const Voucher& v : *in.vouchers)
            if (v.typeName == QLatin1String("Purchase Bill"))
                ++bills;
        QCOMPARE(bills, 2);
    }

    // The inventory ledger is the stock at purchase price, on the balance sheet and the dashboard.
    void inventoryLedgerIsTheStockValue()
    {
        const Inputs in = inputs();
        const Report valuation = inventoryValuation(in);
        QVERIFY(valuation.figures.valuation > Money());
        const Report sheet = balanceSheet(in);
        const auto assets = accountLines(sheet.sections[0]);
        QVERIFY(assets.count(QStringLiteral("Inventory Stock")));
        QCOMPARE(cents(assets.at(QStringLiteral("Inventory Stock"))->value), valuation.figures.valuation.cents());

        shell_->setActiveView(QStringLiteral("Dashboard"));
        auto* dashboard = qobject_cast<DashboardScreen*>(shell_->activeScreen());
        QVERIFY(dashboard);
        QCOMPARE(dashboard->metrics().inventoryValue.cents(), valuation.figures.valuation.cents());
    }

    // The dashboard's revenue is what the sales credited to revenue (without their VAT), and the
    // sales by customer total is that and the output VAT.
    void dashboardAgreesWithTheSalesReports()
    {
        const Inputs in = inputs();
        const Report byCustomer = salesByCustomer(in);
        QVERIFY(byCustomer.figures.total > Money());
        shell_->setActiveView(QStringLiteral("Dashboard"));
        auto* dashboard = qobject_cast<DashboardScreen*>(shell_->activeScreen());
        QVERIFY(dashboard);
        const DashboardMetrics m = dashboard->metrics();
        QVERIFY(!m.revenueIncludesVat);
        QCOMPARE(m.revenue.cents(), cents(profitAndLoss(in).figures.revenue));
        int invoices = 0;
        for (int i = 0; i < byCustomer.rowCount(); ++i)
            invoices += byCustomer.row(i)[1].text.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(m.salesCount, invoices);

        double vatOutput = 0.0;
        for (const Ledger& l : *in.ledgers)
            if (l.name == QLatin1String("VAT Output Payable"))
                vatOutput = -l.currentBalance.amount();
        QCOMPARE(cents(byCustomer.figures.total), cents(profitAndLoss(in).figures.revenue.amount() + vatOutput));
    }
};

KESTROVA_TEST_MAIN(TstDemoBooks)
#include "tst_demo_books.moc"
