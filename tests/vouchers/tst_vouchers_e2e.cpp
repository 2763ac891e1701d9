// End to end against kestrova_server in-process: a receipt, a payment and a journal posted through
// their dialogs move the ledger balances of the next ledger list; a purchase bill saved through its
// form reaches the books (the supplier credited, purchases and input VAT debited, stock in, listed
// and owed) and is found in the preferences store after a restart.
#include "test_main.h"
#include "loopback_demo_server.h"
#include "temp_prefs.h"

#include "kestrova_server.h"
#include "screens/bills/bill_form_screen.h"
#include "screens/banking/manual_journals_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "services/api_client.h"
#include "services/database/sqlite_repository.h"
#include "services/tax/tax_service.h"
#include "prefs/preferences_store.h"
#include "reports/report_data.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

// Every case shares one in-process server and its database, so postings from earlier cases stay in
// the books; each case therefore compares balances taken just before and just after its own
// document rather than absolute figures.
class TstVouchersE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // Parent for the receipt and payment dialogs; it is shown so that they open inside a visible
    // window, and it is destroyed in cleanupTestCase before the server stops.
    std::unique_ptr<QWidget> host_;
    // The "user" member of the sign-in reply; it is handed to every dialog and form, and tenant()
    // reads its "dataid", so it must be set by initTestCase before any request.
    Json user_;
    // Incremented once per document by nextMoment, so no two documents in a run are given the same
    // pinned clock.
    int serial_ = 0;

    // Blocks until the future finishes by running the event loop inside QSignalSpy::wait for at
    // most 30 seconds. The watcher and spy are set up before setFuture so the finished signal
    // cannot be missed, and a future that has already finished skips the wait. On timeout it
    // returns a null Json, which ok() rejects.
    static Json await(QFuture<Json> future)
    {
        QFutureWatcher<Json> watcher;
        QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
        watcher.setFuture(future);
        if (!future.isFinished() && !spy.wait(30000))
            return Json();
        return future.result();
    }
    // A reply counts as successful only if it is an object whose "success" member is exactly true;
    // a missing member or a null reply after a timeout counts as a failure.
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }
    // Adds the signed-in user's dataid to a request so that it reads that tenant's data.
    QueryParams tenant() const { return {{QStringLiteral("dataid"), QString::fromStdString(user_["dataid"].get<std::string>())}}; }

    // Fetches a list endpoint and copies the "data" array. A failed or timed-out request gives an
    // empty list rather than an error, so the checks that follow fail because rows are absent.
    SharedJsonList list(const char* path) const
    {
        const Json reply = await(ApiClient::get(QString::fromLatin1(path), tenant()));
        JsonList out;
        if (ok(reply))
            for (const Json& e : reply["data"])
                out.push_back(e);
        return makeSharedList(std::move(out));
    }
    // Fetched again on every call, so a snapshot taken before a posting and one taken after it
    // reflect two separate server states.
    SharedRecords<Ledger> ledgers() const { return Ledger::decodeShared(*list("/api/masters/ledgers")); }
    SharedJsonList vouchers() const { return list("/api/vouchers/list"); }
    // The voucher list as the shell decodes it.
    SharedRecords<Voucher> voucherRecords() const { return makeSharedRecords(Voucher::decodeList(*vouchers())); }

    // Returns the ledger's current balance in cents, for example 1250.50 as 125050, or -1 when no
    // ledger has that id.
    static long long balanceCents(const RecordList<Ledger>& ledgers, qint64 id)
    {
        for (const Ledger& l : ledgers)
            if (l.integerId() == id)
                return l.currentBalance.cents();
        return -1;
    }
    // The ledger's position in the given list. Callers pass it as a combo index, so the combo must
    // list the ledgers in the same order as the list handed to the dialog or screen.
    static int indexOf(const RecordList<Ledger>& ledgers, qint64 id)
    {
        for (size_t i = 0; i < ledgers.size(); ++i)
            if (ledgers[i].integerId() == id)
                return int(i);
        return -1;
    }
    // Matches on the "voucher_no" text only; the voucher type is not checked.
    static bool listsVoucher(const JsonList& vouchers, const QString& number)
    {
        for (const Json& v : vouchers)
            if (JsonUtil::text(v, "voucher_no") == number)
                return true;
        return false;
    }
    // Clears the field and then types the text one key at a time, so the field's edit handlers
    // react as they do to a user rather than to a setText call.
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }
    // Each call moves further ahead by seven seconds per document; the third call, for example,
    // gives now plus 21 seconds. This keeps the numbers proposed from the pinned clock apart.
    QDateTime nextMoment()
    {
        // Distinct proposed numbers for every document of the run.
        return QDateTime::currentDateTime().addSecs(++serial_ * 7);
    }

    // Posts a receipt or payment through the dialog between `party` and `bank`.
    bool postMoney(const QString& kind, qint64 party, qint64 bank, const QString& amount, QString* number)
    {
        // One snapshot serves three purposes: it is the dialog's ledger list, it supplies the
        // party's name, and it gives the bank's combo index, so all three agree.
        const SharedRecords<Ledger> cached = ledgers();
        const QDateTime at = nextMoment();
        // The clock is pinned only while the dialog opens, because that is when it proposes its
        // voucher number; it is cleared straight afterwards so later code reads the real time.
        VoucherClock::setForTesting([at] { return at; });
        int saved = 0;
        QPointer<ReceiptPaymentFormDialog> d =
            ReceiptPaymentFormDialog::open(host_.get(), user_, cached, "AED", kind, std::nullopt, [&saved] { ++saved; });
        VoucherClock::setForTesting({});
        // The party is picked the way a user picks it: type the name into the search modal and
        // choose the first row. The id is checked afterwards because a name search can put another
        // ledger first.
        ContactSearchModal* modal = d->findChild<SearchableContactDropdown*>("partyPicker")->_showSearchDialog();
        const QString partyName = (*cached)[size_t(indexOf(*cached, party))].name;
        QTest::keyClicks(modal->searchField(), partyName);
        if (modal->model()->rowCount() < 1)
            return false;
        modal->chooseRow(0);
        if (d->partyLedgerId() != party)
            return false;
        auto* combo = d->findChild<QComboBox*>("bankCombo");
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is emitted by hand for the dialog to take up the bank.
        combo->setCurrentIndex(indexOf(*cached, bank));
        emit combo->activated(combo->currentIndex());
        type(d->findChild<QLineEdit*>("amountField"), amount);
        type(d->findChild<QLineEdit*>("referenceField"), "E2E-REF");
        *number = d->voucherNumber();
        d->findChild<QAbstractButton*>("submitButton")->click();
        // Waits until either the save callback has run or the dialog has settled with an error
        // shown. d is tested first because the QPointer becomes null once the dialog is deleted.
        if (!QTest::qWaitFor([&] { return saved == 1 || (d && !d->isSaving() && !d->errorMessage().isEmpty()); }, 30000))
            return false;
        // Logs the server's or the dialog's refusal so that a failed post shows its reason in the
        // test output.
        if (saved != 1)
            qWarning() << "post refused:" << (d ? d->errorMessage() : QString());
        // A post succeeds only if the callback ran exactly once and the dialog then closed and was
        // deleted within five seconds.
        return saved == 1 && QTest::qWaitFor([&] { return d.isNull(); }, 5000);
    }

private slots:
    // Starts the server on its own database file and signs in once; every later case uses that
    // session's user.
    void initTestCase()
    {
        const std::string error = srv_.start("vouchers.sqlite");
        // Shows the server's start error text when it fails.
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = srv_.signIn();
        QVERIFY(ok(signedIn));
        user_ = signedIn["user"];
        host_ = std::make_unique<QWidget>();
        host_->resize(1280, 860);
        host_->show();
    }
    // Widgets go first, then the base URL is cleared, then the server stops, so no widget is left
    // holding a live connection when the server goes down.
    void cleanupTestCase()
    {
        host_.reset();
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }

    // A receipt from Al Noor Trading (101) into the main bank account (11).
    void receiptMovesBalances()
    {
        // Party 101 and bank 11 must both be present before posting, because postMoney indexes the
        // cached list with their positions.
        const SharedRecords<Ledger> before = ledgers();
        QVERIFY(indexOf(*before, 101) >= 0 && indexOf(*before, 11) >= 0);
        QString number;
        QVERIFY(postMoney("Receipt", 101, 11, "1250.50", &number));
        QVERIFY(number.startsWith("RC-2026-"));
        const SharedRecords<Ledger> after = ledgers();
        // A receipt of 1250.50 raises the bank's balance by 125050 cents and lowers the party's by
        // the same amount, so both sides of the entry are checked.
        QCOMPARE(balanceCents(*after, 11) - balanceCents(*before, 11), 125050LL);
        QCOMPARE(balanceCents(*after, 101) - balanceCents(*before, 101), -125050LL);
        // The reloaded voucher list must include the number the dialog proposed.
        QVERIFY(listsVoucher(*vouchers(), number));
    }

    // A payment to Emirates Wholesale Supplies (201) from the main bank account (11).
    void paymentMovesBalances()
    {
        // A payment of "300" is 30000 cents: the supplier's balance rises by that amount and the
        // bank's falls by it.
        const SharedRecords<Ledger> before = ledgers();
        QString number;
        QVERIFY(postMoney("Payment", 201, 11, "300", &number));
        QVERIFY(number.startsWith("PV-2026-"));
        const SharedRecords<Ledger> after = ledgers();
        QCOMPARE(balanceCents(*after, 201) - balanceCents(*before, 201), 30000LL);
        QCOMPARE(balanceCents(*after, 11) - balanceCents(*before, 11), -30000LL);
        const SharedJsonList listed = vouchers();
        // Only a row carrying this number is checked, and it must be named a payment voucher.
        for (const Json& v : *listed)
            if (JsonUtil::text(v, "voucher_no") == number)
                QCOMPARE(JsonUtil::text(v, "voucher_type_name"), QStringLiteral("Payment Voucher"));
    }

    // A journal: rent (15) debited, the bank (11) credited; it shows in the reloaded list.
    void journalMovesBalances()
    {
        // This snapshot is both the screen's ledger list and the source of the combo indexes used
        // by choose.
        const SharedRecords<Ledger> before = ledgers();
        const SharedRecords<Voucher> cachedVouchers = voucherRecords();
        BranchList branches;
        const SharedJsonList branchRows = list("/api/branches/list");
        for (const Json& b : *branchRows)
            branches.push_back(Branch::fromJson(b));
        QVERIFY(!branches.empty());
        int refreshed = 0;
        // The callback counts the refreshes the screen asks for after a post; the shell would
        // normally reload the data at that point.
        ManualJournalsScreen screen(user_,
                                    Workspace{.vouchers = cachedVouchers,
                                              .ledgers = before,
                                              .branches = std::make_shared<BranchList>(branches),
                                              .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}, {"USD", 3.6725}}),
                                              .baseCurrency = "AED"},
                                    "all", [&refreshed] { ++refreshed; });
        screen.resize(1200, 800);
        screen.show();
        // Recorded before posting so that the reloaded list can be shown to hold exactly one more
        // journal.
        const int listedBefore = int(screen.listedJournals().size());
        const QDateTime at = nextMoment();
        // Pinned around the button click because the journal dialog proposes its number when it
        // opens.
        VoucherClock::setForTesting([at] { return at; });
        screen.findChild<QPushButton*>("newJournalButton")->click();
        VoucherClock::setForTesting({});
        QPointer<JournalEntryDialog> d = screen.findChild<JournalEntryDialog*>();
        QVERIFY(d);
        const QString number = d->journalNumber();
        // Finds the line widget whose lineIndex property equals i, or null if there is none.
        auto row = [&](int i) {
            for (QWidget* w : d->findChildren<QWidget*>("journalLine"))
                if (w->property("lineIndex").toInt() == i)
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        // Selects the ledger on a journal line and emits activated, as a user's choice would.
        auto choose = [&](int line, qint64 ledger) {
            auto* combo = row(line)->findChild<QComboBox*>("lineAccount");
            combo->setCurrentIndex(indexOf(*before, ledger));
            emit combo->activated(combo->currentIndex());
        };
        choose(0, 15);
        choose(1, 11);
        type(row(0)->findChild<QLineEdit*>("lineDebit"), "480.25");
        type(row(1)->findChild<QLineEdit*>("lineCredit"), "480.25");
        type(d->findChild<QLineEdit*>("referenceField"), "ADJ-E2E");
        d->findChild<QPlainTextEdit*>("notesField")->setPlainText("Office rent");
        // The dialog reports the entry as balanced only when the debit and credit totals agree,
        // here 480.25 on each side.
        QCOMPARE(d->findChild<QLabel*>("journalBalanceStatus")->text(), QStringLiteral("Double Entry Balanced"));
        d->findChild<QPushButton*>("postJournalButton")->click();
        // Posting triggers the refresh callback once; the dialog is then expected to close and be
        // deleted.
        QTRY_COMPARE_WITH_TIMEOUT(refreshed, 1, 30000);
        QTRY_VERIFY(d.isNull());

        const SharedRecords<Ledger> after = ledgers();
        // 480.25 is 48025 cents, debited to rent and credited to the bank.
        QCOMPARE(balanceCents(*after, 15) - balanceCents(*before, 15), 48025LL);
        QCOMPARE(balanceCents(*after, 11) - balanceCents(*before, 11), -48025LL);
        // The shell hands the screen the reloaded vouchers.
        screen.setArguments(user_,
                            Workspace{.vouchers = voucherRecords(),
                                      .ledgers = after,
                                      .branches = std::make_shared<BranchList>(branches),
                                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                                      .baseCurrency = "AED"},
                            "all", [] {});
        // listedJournals reflects the vouchers last passed in, so the new journal appears only
        // after setArguments.
        const std::vector<const Voucher*> listed = screen.listedJournals();
        QCOMPARE(int(listed.size()), listedBefore + 1);
        bool found = false;
        for (const Voucher* v : listed)
            if (v->voucherNo == number) {
                found = true;
                QCOMPARE(v->referenceNo, QStringLiteral("ADJ-E2E"));
                QCOMPARE(v->narration, QStringLiteral("Office rent"));
                QCOMPARE(v->total.cents(), 48025LL);
                // No branch was chosen in the dialog, so the journal takes the first listed
                // branch.
                QCOMPARE(v->branchId, branches.front().id);
            }
        QVERIFY(found);
    }

    // A bill from Emirates Wholesale Supplies (201) saved through the form is in the books: the
    // supplier is credited on her own ledger, purchases (4) and input VAT (8) are debited, the
    // stock comes in, the voucher list shows it as a purchase bill and the AP aging owes it her.
    void billReachesTheBooks()
    {
        // Fresh preferences and a reset tax service mean this case's tax lookups and stored bills
        // start from nothing.
        TempPrefs prefs;
        SharedPrefsHelper::instance().init();
        TaxService::resetForTesting();
        const SharedItems items = ItemRecords::shared(*list("/api/masters/items"));
        QVERIFY(!items->empty());
        BranchList branches;
        const SharedJsonList branchRows = list("/api/branches/list");
        for (const Json& b : *branchRows)
            branches.push_back(Branch::fromJson(b));
        const SharedRecords<Ledger> before = ledgers();
        // The first item's stock before the bill; the bill's row picks item 0, so this is the
        // stock it should raise.
        const double stockBefore = (*items)[0].stockQty.number(0.0);
        int saved = 0;
        BillFormScreen form(user_,
                            Workspace{.ledgers = before,
                                      .items = items,
                                      .branches = std::make_shared<BranchList>(branches),
                                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                                      .baseCurrency = "AED"},
                            branches.front().id, [&saved] { ++saved; }, [] {});
        form.resize(1100, 900);
        form.show();
        const QString number = form.billNumber();
        SearchableItemDropdown* picker = nullptr;
        // Keeps the picker of the last item row found; the search dialog then chooses the first
        // item.
        for (QWidget* w : form.findChildren<QWidget*>("itemRow"))
            picker = w->findChild<SearchableItemDropdown*>("rowItem");
        QVERIFY(picker);
        picker->_showSearchDialog()->chooseRow(0);
        // The row's tax components arrive after the item is chosen, so typing waits for them.
        QTRY_VERIFY(form.itemRows()[0].taxComponents.has_value());
        for (QWidget* w : form.findChildren<QWidget*>("itemRow")) {
            type(w->findChild<QLineEdit*>("rowQty"), "3");
            type(w->findChild<QLineEdit*>("rowRate"), "40");
        }
        QTRY_VERIFY(form.itemRows()[0].qty == 3.0 && form.itemRows()[0].rate == 40.0);
        ContactSearchModal* modal = form.findChild<SearchableContactDropdown*>("supplierPicker")->_showSearchDialog();
        QTest::keyClicks(modal->searchField(), QStringLiteral("Emirates Wholesale"));
        QVERIFY(modal->model()->rowCount() >= 1);
        modal->chooseRow(0);
        QCOMPARE(form.supplierName(), QStringLiteral("Emirates Wholesale Supplies"));
        // 3 at 40 is 120.00, plus 6.00 of VAT, giving 126.00, which is 12600 cents.
        QTRY_COMPARE(form.itemRows()[0].amount.cents(), 12600LL);
        form.findChild<QPushButton*>("finalizeButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved, 1, 30000);

        const SharedRecords<Ledger> after = ledgers();
        // The supplier is credited 12600 cents, purchases (4) debited 12000 and input VAT (8)
        // debited 600, while ledger 5 does not move.
        QCOMPARE(balanceCents(*after, 201) - balanceCents(*before, 201), -12600LL);
        QCOMPARE(balanceCents(*after, 4) - balanceCents(*before, 4), 12000LL);
        QCOMPARE(balanceCents(*after, 8) - balanceCents(*before, 8), 600LL);
        QCOMPARE(balanceCents(*after, 5) - balanceCents(*before, 5), 0LL);
        const SharedJsonList itemRows = list("/api/masters/items");
        const SharedItems itemsAfter = ItemRecords::shared(*itemRows);
        // Stock of the first item rises by the billed quantity of 3.
        QCOMPARE((*itemsAfter)[0].stockQty.number(0.0), stockBefore + 3.0);
        bool listed = false;
        const SharedJsonList listedVouchers = vouchers();
        for (const Json& v : *listedVouchers)
            if (JsonUtil::text(v, "voucher_no") == number) {
                listed = true;
                QCOMPARE(JsonUtil::text(v, "voucher_type_name"), QStringLiteral("Purchase Bill"));
                // Purchase bills are listed under voucher type id 6.
                QCOMPARE(v["voucher_type_id"], Json(6));
                QCOMPARE(v["total_amount"].get<double>(), 126.0);
                QCOMPARE(v["tax_amount"].get<double>(), 6.0);
            }
        QVERIFY(listed);
        Reports::Inputs in;
        in.ledgers = after;
        in.items = itemsAfter;
        in.vouchers = voucherRecords();
        in.baseCurrency = QStringLiteral("AED");
        // The first cell of each aging row holds the party's name; the supplier must appear among
        // those owed.
        const Reports::Report aging = Reports::aging(in, false);
        bool owed = false;
        for (int i = 0; i < aging.rowCount(); ++i)
            owed = owed || aging.row(i)[0].text == QLatin1String("Emirates Wholesale Supplies");
        QVERIFY(owed);
        // Reset again so that a later case does not inherit this case's tax state.
        TaxService::resetForTesting();
    }

    // A bill saved through the form is in the store after a restart of the store.
    void billSurvivesRestart()
    {
        TempPrefs prefs;
        SharedPrefsHelper::instance().init();
        TaxService::resetForTesting();
        const SharedItems items = ItemRecords::shared(*list("/api/masters/items"));
        QVERIFY(!items->empty());
        BranchList branches;
        const SharedJsonList branchRows = list("/api/branches/list");
        for (const Json& b : *branchRows)
            branches.push_back(Branch::fromJson(b));
        // The clock is pinned around constructing the form, because the bill number is taken when
        // the form is built.
        const QDateTime at = nextMoment();
        VoucherClock::setForTesting([at] { return at; });
        int saved = 0;
        BillFormScreen form(user_,
                            Workspace{.ledgers = ledgers(),
                                      .items = items,
                                      .branches = std::make_shared<BranchList>(branches),
                                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                                      .baseCurrency = "AED"},
                            branches.front().id, [&saved] { ++saved; }, [] {});
        VoucherClock::setForTesting({});
        form.resize(1100, 900);
        form.show();
        const QString number = form.billNumber();
        SearchableItemDropdown* picker = nullptr;
        for (QWidget* w : form.findChildren<QWidget*>("itemRow"))
            picker = w->findChild<SearchableItemDropdown*>("rowItem");
        QVERIFY(picker);
        picker->_showSearchDialog()->chooseRow(0);
        QTRY_VERIFY(form.itemRows()[0].taxComponents.has_value());
        for (QWidget* w : form.findChildren<QWidget*>("itemRow"))
            type(w->findChild<QLineEdit*>("rowQty"), "4");
        QTRY_VERIFY(form.itemRows()[0].qty == 4.0);
        // The first supplier row is chosen; the stored bill's name is later compared with the
        // first ledger in the server's list.
        form.findChild<SearchableContactDropdown*>("supplierPicker")->_showSearchDialog()->chooseRow(0);
        form.findChild<QPushButton*>("finalizeButton")->click();
        QTRY_COMPARE(saved, 1);
        // The form's own record built after saving gives the total; the stored bill and its lines
        // must match it.
        const double expectedTotal = form.buildRecord("Final").totalAmount.amount();

        // Restart: the store forgets what it held and reads its file again.
        PreferencesStore::instance().resetForTesting(prefs.path());
        // After the reset the store holds nothing until load() reads the file again.
        QVERIFY(!PreferencesStore::instance().isLoaded());
        QVERIFY(PreferencesStore::instance().load());
        // Bills are stored under the repository's key as an array of JSON texts. With fresh
        // preferences the array must hold this one bill.
        const auto stored = PreferencesStore::instance().value(QString::fromLatin1(SQLiteBillRepository::kKey));
        QVERIFY(stored && stored->is_array());
        QCOMPARE(stored->size(), size_t(1));
        // Each stored entry is a JSON string that has to be parsed a second time.
        const Json bill = JsonUtil::parse(QString::fromStdString((*stored)[0].get<std::string>())).value_or(Json());
        QCOMPARE(JsonUtil::text(bill, "voucher_no"), number);
        QCOMPARE(bill["voucher_type_id"].get<int>(), 6);
        QCOMPARE(JsonUtil::text(bill, "branch_id"), branches.front().id);
        QCOMPARE(JsonUtil::text(bill, "customer_name"), ledgers()->front().name);
        QVERIFY(bill["items"][0]["item_id"] == (*items)[0].id);
        QCOMPARE(bill["total_amount"].get<double>(), expectedTotal);
        // Debits and credits are added up in cents rather than as doubles, so the equality checks
        // do not depend on rounding.
        long long debit = 0, credit = 0;
        for (const Json& l : bill["details"]) {
            debit += NumberUtil::toCents(l["debit"].get<double>());
            credit += NumberUtil::toCents(l["credit"].get<double>());
        }
        QCOMPARE(debit, credit);
        // The credits must equal the bill's total, which has to be above zero.
        QCOMPARE(credit, NumberUtil::toCents(expectedTotal));
        QVERIFY(expectedTotal > 0.0);
        TaxService::resetForTesting();
    }
};

// Runs the TstVouchersE2e test cases.
KESTROVA_TEST_MAIN(TstVouchersE2e)
#include "tst_vouchers_e2e.moc"
