// The receipts and payments registries list the workspace's posted vouchers: the rows made from the
// voucher list (newest first, the party by its ledger name, nothing guessed), and end to end against
// kestrova_server's demo workspace, the seeded vouchers listed and a receipt posted from the
// registry listed first once the shell has reloaded.
#include "test_main.h"
#include "temp_prefs.h"

#include "loopback_demo_server.h"
#include "vouchers/posted_vouchers.h"
#include "screens/shell/gatekeeper.h"
#include "screens/registries/generic_registry_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "vouchers/voucher_records.h"
#include "widgets/searchable_contact_dropdown.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using DemoSignIn::await;

namespace {

// Tests how posted vouchers become receipts and payments registry rows, in two ways. The rowsOf
// and rowReopensItsVoucher tests feed hand-written voucher and ledger JSON straight into
// PostedVouchers::rows and flatten the result with rowsText. The demo tests start one loopback
// server for the whole run, sign in once and keep the reply's user object. Each demo test then
// builds its own MainGatekeeper shell and checks its registry screen against the server's own
// lists. init and cleanup give every test fresh preferences and clear any voucher clock override.
JsonList parsed(const char* text) { return JsonUtil::parse(QByteArray(text)).value().get<JsonList>(); }

// Row texts of the given keys, "|" between keys and " ; " between rows.
QString rowsText(const RegistryList& rows, const QStringList& keys)
{
    // Each row becomes its cells in key order joined by bars, so an empty value still leaves its
    // bar in place ("RC-A||..." for a receipt with no known party), and an empty row list gives an
    // empty string.
    QStringList out;
    for (const RegistryRowPtr& r : rows) {
        QStringList cells;
        for (const QString& k : keys)
            cells << r->value(k);
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QStringLiteral(" ; "));
}

} // namespace

// The server and the signed-in user live for the whole test case, while preferences are rebuilt
// per test, so the demo tests share one workspace and see each other's posted vouchers.
class TestPostedVouchers : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // Created in init and dropped in cleanup, so no test reads preferences written by another.
    std::unique_ptr<TempPrefs> prefs_;
    // The "user" object of the sign-in reply; its dataid scopes every server list, and it is
    // handed to DemoSignIn::showSignedIn to put each shell in the signed-in state.
    Json demo_;

    // Blocks on the GET through await and returns the reply's "data" entries in server order; a
    // reply that is not a success gives an empty list rather than failing here.
    JsonList serverList(const char* path) const
    {
        const Json reply = await(ApiClient::get(QString::fromLatin1(path), {{QStringLiteral("dataid"), JsonUtil::text(demo_, "dataid")}}));
        JsonList out;
        if (JsonUtil::isSuccess(reply))
            for (const Json& e : reply["data"])
                out.push_back(e);
        return out;
    }
    // Linear search by id; an unknown id gives an empty string, which is why callers check for
    // empty before trusting a match.
    static QString ledgerName(const JsonList& ledgers, qint64 id)
    {
        for (const Json& l : ledgers)
            if (l["id"].get<qint64>() == id)
                return JsonUtil::text(l, "name");
        return QString();
    }
    // Keeps the server's order, since the screen is compared against this list element by element,
    // not as a set.
    static QStringList numbersOf(const JsonList& vouchers, int type)
    {
        QStringList out;
        for (const Json& v : vouchers)
            if (v.value("voucher_type_id", 0) == type)
                out << JsonUtil::text(v, "voucher_no");
        return out;
    }
    // Column 0 is the voucher number, the first key of each registry's column list as rowsOf
    // checks.
    static QStringList shownNumbers(GenericRegistryScreen* screen)
    {
        QStringList out;
        for (int r = 0; r < screen->tableModel()->rowCount(); ++r)
            out << screen->tableModel()->index(r, 0).data().toString();
        return out;
    }

private slots:
    // The error string is empty on success; otherwise it becomes the failure message and no test
    // runs against a missing server.
    void initTestCase()
    {
        const std::string error = srv_.start("posted.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json reply = srv_.signIn();
        QVERIFY(JsonUtil::isSuccess(reply));
        demo_ = reply["user"];
    }
    void init() { prefs_ = std::make_unique<TempPrefs>(); }
    // Clears any clock override before dropping the preferences, so a fixed clock cannot leak into
    // the next test.
    void cleanup()
    {
        VoucherClock::setForTesting({});
        prefs_.reset();
    }
    void cleanupTestCase()
    {
        // The base URL is cleared before the server stops, so no later client call is aimed at the
        // stopped server.
        ApiClient::setBaseUrl(QString());
        srv_.stop();
    }

    // The mixed list holds receipts (type 7), one payment (type 8) and an invoice (type 5), with a
    // party id given as text, an unknown party 999 and vouchers with no party or method.
    void rowsOf_data()
    {
        QTest::addColumn<QByteArray>("vouchers");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("rows"); // number|party|date|amount|method
        const QByteArray mixed = R"([
            {"id":4,"voucher_no":"RC-B","voucher_date":"2026-03-01","voucher_type_id":7,"total_amount":10,"method":"Cash","party_ledger_id":101},
            {"id":9,"voucher_no":"PV-A","voucher_date":"2026-03-05","voucher_type_id":8,"total_amount":20.5,"method":"Cheque","party_ledger_id":201},
            {"id":2,"voucher_no":"INV-1","voucher_date":"2026-03-09","voucher_type_id":5,"total_amount":99},
            {"id":7,"voucher_no":"RC-C","voucher_date":"2026-03-01","voucher_type_id":7,"total_amount":1500,"method":"Bank Transfer","party_ledger_id":"101"},
            {"id":5,"voucher_no":"RC-A","voucher_date":"2026-03-04","voucher_type_id":7,"total_amount":0.1,"party_ledger_id":999},
            {"id":6,"voucher_no":"RC-OLD","voucher_date":"2025-12-31","voucher_type_id":7,"total_amount":5}
        ])";
        // Receipts come newest date first; RC-C and RC-B share 2026-03-01 and RC-C (id 7) comes
        // before RC-B (id 4). RC-A names party 999, which no ledger has, so its party cell is
        // empty. Amounts are grouped to two places: 1500 gives "AED 1,500.00" and 0.1 gives "AED
        // 0.10".
        QTest::newRow("receipts, newest first, same day by id")
            << mixed << 7
            << "RC-A||2026-03-04|AED 0.10| ; RC-C|Al Noor Trading LLC|2026-03-01|AED 1,500.00|Bank Transfer ; "
               "RC-B|Al Noor Trading LLC|2026-03-01|AED 10.00|Cash ; RC-OLD||2025-12-31|AED 5.00|";
        QTest::newRow("payments only") << mixed << 8 << "PV-A|Emirates Wholesale Supplies|2026-03-05|AED 20.50|Cheque";
        // A type given as the text "7" still counts as a receipt; with no date, amount, party or
        // method the row holds only the number and "AED 0.00".
        QTest::newRow("type as text") << QByteArray(R"([{"id":1,"voucher_no":"X","voucher_type_id":"7"}])") << 7 << "X|||AED 0.00|";
        QTest::newRow("other type as text") << QByteArray(R"([{"id":1,"voucher_no":"X","voucher_type_id":"8"}])") << 7 << "";
        QTest::newRow("no vouchers") << QByteArray("[]") << 7 << "";
    }
    void rowsOf()
    {
        QFETCH(QByteArray, vouchers);
        QFETCH(int, type);
        QFETCH(QString, rows);
        const JsonList ledgers = parsed(R"([{"id":101,"name":"Al Noor Trading LLC"},{"id":201,"name":"Emirates Wholesale Supplies"},{"id":11,"name":"Main Bank Account"}])");
        // The same three ledgers serve every data row; vouchers and ledgers are decoded first, and
        // the currency text becomes the amount prefix.
        const RegistryList out = PostedVouchers::rows(Voucher::decodeList(parsed(vouchers.constData())), type, Ledger::decodeList(ledgers), "AED");
        const bool receipts = type == VoucherType::Receipt;
        // Receipts name their party under "from", payments under "to".
        const QStringList keys{receipts ? "receipt_no" : "payment_no", receipts ? "from" : "to", "date", "amount", "method"};
        QCOMPARE(rowsText(out, keys), rows);
        // The registry's own columns, in its order.
        const RegistryDefinition* def = Registries::definitionFor(receipts ? "Receipts Registry" : "Payments Registry");
        // Ties the expected keys to the registry definition, so the columns this test reads cannot
        // drift from the ones the screen shows.
        QCOMPARE(def->columns, keys);
    }

    // A registry row reopens its voucher: number, plain amount, reference, narration and party.
    void rowReopensItsVoucher()
    {
        // One receipt with every field the edit dialog reads, including a reference and a
        // narration that the registry columns do not show.
        const JsonList vouchers = parsed(R"([{"id":7,"voucher_no":"RC-C","voucher_date":"2026-03-01","voucher_type_id":7,
            "total_amount":1500,"method":"Cheque","ref_no":"CHQ-9","narration":"Part payment","party_ledger_id":101}])");
        const JsonList ledgers = parsed(R"([{"id":11,"name":"Main Bank Account","group_name":"Bank Accounts"},{"id":101,"name":"Al Noor Trading LLC"}])");
        // The currency passed in is what the row's amount carries, here "SAR" rather than the
        // "AED" used elsewhere.
        const RegistryList rows = PostedVouchers::rows(Voucher::decodeList(vouchers), VoucherType::Receipt, Ledger::decodeList(ledgers), "SAR");
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0]->value("amount"), Money::text("SAR", 1500.0, Money::Format::Grouped));
        // The row is turned back into JSON and read as an edit prefill; the party id 101 survives,
        // so rows must carry party_ledger_id besides the shown columns.
        const VoucherPrefill p = ReceiptPaymentFormDialog::prefillFrom(ReceiptPaymentFormDialog::rowJson(*rows[0]));
        QCOMPARE(p.voucherNo, QStringLiteral("RC-C"));
        QCOMPARE(p.amount, QStringLiteral("1500.00"));
        QCOMPARE(p.reference, QStringLiteral("CHQ-9"));
        QCOMPARE(p.narration, QStringLiteral("Part payment"));
        QCOMPARE(p.method, QStringLiteral("Cheque"));
        QCOMPARE(p.partyLedgerId, std::optional<qint64>(101));
    }

    // The shell's registries list what the server holds, in its order, the seeded vouchers too.
    void demoRegistries_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("seeded");
        QTest::addColumn<QString>("stat");
        // Each row pairs a registry with its voucher type, the number of a voucher the demo
        // workspace is seeded with, and the label of the screen's first stat.
        QTest::newRow("receipts") << "Receipts Registry" << 7 << "RC-2026-DEMO01" << "Total Receipts Posted";
        QTest::newRow("payments") << "Payments Registry" << 8 << "PV-2026-DEMO01" << "Total Payments Posted";
    }
    void demoRegistries()
    {
        QFETCH(QString, view);
        QFETCH(int, type);
        QFETCH(QString, seeded);
        QFETCH(QString, stat);
        MainGatekeeper shell;
        // Each test builds its own shell and signs it in with the shared demo user.
        QVERIFY(DemoSignIn::showSignedIn(shell, srv_.server(), demo_));
        shell.setActiveView(view);
        auto* screen = qobject_cast<GenericRegistryScreen*>(shell.activeScreen());
        QVERIFY(screen);
        // The server's voucher list filtered to this type is the reference the screen must match.
        const QStringList expected = numbersOf(serverList("/api/vouchers/list"), type);
        // Checking the seeded number first keeps a failed or empty server list from passing as an
        // empty screen.
        QVERIFY(expected.contains(seeded));
        QCOMPARE(shownNumbers(screen), expected);
        QCOMPARE(screen->stats().front().label, stat);
        // The first stat's value is the row count.
        QCOMPARE(screen->stats().front().value, QString::number(expected.size()));
        // The seeded voucher names a real party of the workspace.
        const JsonList ledgers = serverList("/api/masters/ledgers");
        // The index in the server list is also the screen row, since the previous comparisons
        // showed both lists in the same order.
        const int at = int(expected.indexOf(seeded));
        const RegistryRowPtr row = screen->tableModel()->rowAt(at);
        // Type 7 is a receipt, whose party column is "from".
        const QString party = row->value(type == 7 ? "from" : "to");
        QVERIFY(!party.isEmpty());
        // The shown party must be the ledger name of the row's own party_ledger_id as the server
        // lists it.
        QCOMPARE(party, ledgerName(ledgers, row->value("party_ledger_id").toLongLong()));
        // Logging out must empty both registries, not only the one on screen.
        shell._handleLogout();
        QVERIFY(Registries::instance().receiptsRegistry->empty());
        QVERIFY(Registries::instance().paymentsRegistry->empty());
    }

    // "Post Voucher" from the receipts registry: after the reload the new receipt is the first row,
    // from the party that was picked; the party of a new receipt is never preselected.
    void postedReceiptIsListed()
    {
        // Posts a real receipt to the shared demo server, so the receipts registry gains one row
        // for the rest of the run.
        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, srv_.server(), demo_));
        shell.setActiveView(QStringLiteral("Receipts Registry"));
        auto* screen = qobject_cast<GenericRegistryScreen*>(shell.activeScreen());
        QVERIFY(screen);
        // The count before posting; the seeded and earlier vouchers are already there.
        const int before = screen->tableModel()->rowCount();
        // The registry's New button opens the dialog as a child of the shell, which is where it is
        // looked up.
        screen->findChild<QPushButton*>("registryNewButton")->click();
        QPointer<ReceiptPaymentFormDialog> d = shell.findChild<ReceiptPaymentFormDialog*>();
        QVERIFY(d);
        // A new receipt starts with no party at all.
        QCOMPARE(d->partyLedgerId(), std::optional<qint64>());
        // Without a party the voucher is refused.
        d->findChild<QLineEdit*>("amountField")->setText("75.25");
        d->findChild<QAbstractButton*>("submitButton")->click();
        // With an amount but no party, submitting stops at the accounts check with this message
        // and nothing is posted.
        QCOMPARE(d->errorMessage(), QStringLiteral("Please select both Party Account and Bank/Cash Account."));
        const JsonList ledgers = serverList("/api/masters/ledgers");
        // Ledger 3 must exist in the demo workspace; its name is what the new row should show.
        const QString party = ledgerName(ledgers, 3);
        QVERIFY(!party.isEmpty());
        // Chooses the party the way the search dialog does, with the id as a JSON number.
        d->_choosePartyLedger(ContactSelection{Json(3), party, {}, {}, {}, {}});
        // The number is read before posting, because the dialog is gone afterwards.
        const QString number = d->voucherNumber();
        d->findChild<QAbstractButton*>("submitButton")->click();
        // A successful post closes and deletes the dialog, which the QPointer then reports as
        // null.
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull(), 30000);
        // After the post the shell reloads its caches; the wait ends only when loading has
        // finished and a registry screen is active again.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches() && qobject_cast<GenericRegistryScreen*>(shell.activeScreen()), 30000);
        // The screen is looked up again, since the reload may have replaced the one held before.
        screen = qobject_cast<GenericRegistryScreen*>(shell.activeScreen());
        QTRY_COMPARE(screen->tableModel()->rowCount(), before + 1);
        const RegistryRowPtr first = screen->tableModel()->rowAt(0);
        QCOMPARE(first->value("receipt_no"), number);
        QCOMPARE(first->value("from"), party);
        // The typed "75.25" comes back as grouped AED money text.
        QCOMPARE(first->value("amount"), Money::text("AED", 75.25, Money::Format::Grouped));
        QCOMPARE(screen->stats().front().value, QString::number(before + 1));

        // Tapping the row opens it with its party.
        shell._showReceiptPaymentFormDialog(QStringLiteral("Receipt"), first);
        QPointer<ReceiptPaymentFormDialog> edit = shell.findChild<ReceiptPaymentFormDialog*>();
        QVERIFY(edit);
        QCOMPARE(edit->partyLedgerId(), std::optional<qint64>(3));
        QCOMPARE(edit->amountText(), QStringLiteral("75.25"));
        // Rejecting closes the editor without posting, and logging out clears the registries
        // before the shell goes away.
        edit->reject();
        shell._handleLogout();
    }
};

// Provides main for this test object.
KESTROVA_TEST_MAIN(TestPostedVouchers)
#include "tst_posted_vouchers.moc"
