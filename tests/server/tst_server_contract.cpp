// The client's own road to kestrova_server: ApiClient and the posting records against the real
// server in-process on a loopback port. Register, set up, sign in, post every document shape and
// find it in the next list; a repeated number and another workspace's key are refused.
#include "test_main.h"
#include "loopback_demo_server.h"

#include "kestrova_server.h"
#include "services/api_client.h"
#include "vouchers/voucher_records.h"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the client's ApiClient against a KestrovaServer started by LoopbackDemoServer, so each
// request takes the same path the application uses. Qt Test runs the slots in declaration order in
// one process, sharing srv_, demoUser_ and counter_, so vouchers posted by earlier slots stay in
// the database that later slots list.
class TstServerContract : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // The demo user's "user" object from initTestCase's sign-in; its "dataid" is the workspace key
    // that most slots post and list under.
    Json demoUser_;
    // Shared by every call of unique(), so the numbers it hands out stay distinct across all slots
    // of one run.
    int counter_ = 0;

    // Waits on the event loop for the call's reply.
    static Json await(QFuture<Json> future)
    {
        // The watcher turns the future's completion into the finished signal, and the spy's wait
        // spins the event loop until that signal arrives.
        QFutureWatcher<Json> watcher;
        QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
        watcher.setFuture(future);
        // An already finished future skips the wait. After 30 seconds without finished, the result
        // is a null Json, which ok() and every is_object() check read as failure.
        if (!future.isFinished() && !spy.wait(30000)) return Json();
        return future.result();
    }
    static Json get(const QString& path, const QueryParams& query = {}) { return await(ApiClient::get(path, query)); }
    static Json post(const QString& path, const Json& body) { return await(ApiClient::post(path, body)); }
    // Only a JSON object whose "success" is exactly true counts; a null Json from a timeout, a
    // missing key or any other value gives false.
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }
    static QueryParams tenant(const Json& user)
    {
        // A query carrying only the workspace's dataid, read from a user object as a string, the
        // way the list calls send it.
        return {{QStringLiteral("dataid"), QString::fromStdString(user["dataid"].get<std::string>())}};
    }
    // Increments before use, so the first call with "CT-" yields "CT-1". Numbers never repeat
    // within a run, which keeps the duplicate in repeatedNumberRefused the only deliberate one.
    QString unique(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(++counter_); }

    // Fetches the workspace's whole voucher list and scans it for a matching voucher_no. A failed
    // list and a missing voucher both return a null Json, so callers check is_object().
    static Json findVoucher(const Json& user, const QString& no)
    {
        const Json list = get(QStringLiteral("/api/vouchers/list"), tenant(user));
        if (!ok(list)) return Json();
        for (const Json& v : list["data"])
            if (v["voucher_no"] == no.toStdString()) return v;
        return Json();
    }

    // Register, sign in and set up through the client.
    Json newWorkspace(const QString& email)
    {
        // First step: register with an enrolment code issued without an email; the reply holds a
        // generated password.
        Json reg = Json::object();
        reg["name"] = "Contract Owner";
        reg["email"] = email.toStdString();
        reg["company_name"] = "Contract Firm";
        reg["otp"] = srv_.server().issueEnrolmentCode();
        const Json registered = post(QStringLiteral("/api/register"), reg);
        if (!ok(registered)) return Json();
        Json login = Json::object();
        login["email"] = email.toStdString();
        // The password is known only from the registration reply, so sign-in has to follow
        // registration.
        login["password"] = registered["generated_password"];
        const Json signedIn = post(QStringLiteral("/api/login"), login);
        if (!ok(signedIn)) return Json();
        Json setup = Json::object();
        // Setup names the account by the id that sign-in returned.
        setup["user_id"] = signedIn["user"]["id"];
        setup["company_name"] = "Contract Firm";
        setup["country"] = "UAE";
        setup["address"] = "";
        setup["vat_number"] = "";
        // Setup takes a second code, this one issued for this email; the registration code is not
        // reused.
        setup["otp"] = srv_.server().issueEnrolmentCode(email.toStdString());
        const Json done = post(QStringLiteral("/api/company/setup"), setup);
        // Returns the set-up user, which carries its dataid, or a null Json if any of the three
        // steps failed.
        return ok(done) ? done["user"] : Json();
    }

    // Builds a journal voucher body for the given workspace. Its two lines carry amount in
    // opposite money columns, so they balance at the total; for example, amount 250 gives two
    // lines of 250 and a total of 250.
    Json journal(const Json& user, const QString& no, double amount)
    {
        VoucherCreateRequest r;
        r.dataid = user["dataid"];
        r.voucherNo = no;
        r.voucherDate = QStringLiteral("2026-03-10");
        r.voucherTypeId = VoucherType::Journal;
        r.narration = QStringLiteral("Contract journal");
        r.totalAmount = Money::fromAmount(amount);
        r.currencyCode = QStringLiteral("AED");
        r.branchId = QStringLiteral("BR-DXB"); // the demo's Dubai store
        r.details = {JournalLine{15, Money::fromAmount(amount), Money(), std::nullopt}, JournalLine{11, Money(), Money::fromAmount(amount), std::nullopt}};
        return r.toJson();
    }

private slots:
    void initTestCase()
    {
        // start returns an empty string on success and error text otherwise; that text becomes the
        // failure message.
        const std::string error = srv_.start("contract.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        // Every later slot posts as this signed-in demo user, and a failure in initTestCase stops
        // the whole case.
        const Json signedIn = srv_.signIn();
        QVERIFY(ok(signedIn));
        demoUser_ = signedIn["user"];
    }
    // Stops the shared server after the last slot has run.
    void cleanupTestCase() { srv_.server().stop(); }

    void statusAndTest()
    {
        // /status is checked only for its status field, while /api/test must also carry success
        // true.
        QCOMPARE(get(QStringLiteral("/status"))["status"], Json("healthy"));
        const Json test = get(QStringLiteral("/api/test"));
        QVERIFY(ok(test));
        QCOMPARE(test["status"], Json("ok"));
    }

    // Walks a new account through the client. Its status is 0 after the first sign-in and 1 once
    // company setup succeeds, and a later sign-in sees the same dataid.
    void registerSetUpAndSignIn()
    {
        const QString email = QStringLiteral("contract.owner@example.test");
        Json reg = Json::object();
        reg["name"] = "Contract Owner";
        reg["email"] = email.toStdString();
        reg["company_name"] = "Contract Trading";
        reg["otp"] = srv_.server().issueEnrolmentCode();
        const Json registered = post(QStringLiteral("/api/register"), reg);
        QVERIFY(ok(registered));
        // Must be a string, since the sign-in below sends it back as the password.
        QVERIFY(registered["generated_password"].is_string());

        Json login = Json::object();
        login["email"] = email.toStdString();
        login["password"] = registered["generated_password"];
        const Json signedIn = post(QStringLiteral("/api/login"), login);
        QVERIFY(ok(signedIn));
        QCOMPARE(signedIn["user"]["status"], Json(0));
        QVERIFY(signedIn["user"]["id"].is_number_integer());

        Json setup = Json::object();
        setup["user_id"] = signedIn["user"]["id"];
        setup["company_name"] = "Contract Trading LLC";
        setup["country"] = "UAE";
        setup["address"] = "Dubai";
        setup["vat_number"] = "100111222300003";
        setup["otp"] = srv_.server().issueEnrolmentCode(email.toStdString());
        const Json done = post(QStringLiteral("/api/company/setup"), setup);
        QVERIFY(ok(done));
        QCOMPARE(done["user"]["status"], Json(1));
        QCOMPARE(done["user"]["currency"], Json("AED"));

        // Signing in again with the same credentials must show the set-up state, which proves that
        // setup was stored and not only echoed in its reply.
        const Json again = post(QStringLiteral("/api/login"), login);
        QCOMPARE(again["user"]["status"], Json(1));
        QCOMPARE(again["user"]["dataid"], done["user"]["dataid"]);

        // A copy of the login with only the password changed must fail with success false and an
        // error string.
        Json wrong = login;
        wrong["password"] = "not-it";
        const Json refused = post(QStringLiteral("/api/login"), wrong);
        QCOMPARE(refused["success"], Json(false));
        QVERIFY(refused["error"].is_string());
    }

    // Each row pairs a posting shape with the voucher_type_name that the list must report for it.
    void eachShapeSeenInTheNextList_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("invoice form") << "form" << "Sales Invoice";
        QTest::newRow("point of sale") << "pos" << "POS Sales";
        QTest::newRow("journal") << "journal" << "Journal Voucher";
        QTest::newRow("receipt") << "receipt" << "Receipt Voucher";
        QTest::newRow("payment") << "payment" << "Payment Voucher";
    }
    void eachShapeSeenInTheNextList()
    {
        QFETCH(QString, shape);
        QFETCH(QString, typeName);
        const QString no = unique("CT-");
        QString path = QStringLiteral("/api/vouchers/create");
        Json body;
        // Both invoice shapes go to /api/invoices/create; only journal, receipt and payment use
        // the voucher path set above.
        if (shape == "form" || shape == "pos") {
            path = QStringLiteral("/api/invoices/create");
            // salesInvoiceJournal(180, 9) supplies the ledger lines and the total that the request
            // carries.
            const SalesJournal sale = salesInvoiceJournal(Money::fromAmount(180.0), Money::fromAmount(9.0));
            InvoiceCreateRequest r;
            r.dataid = demoUser_["dataid"];
            r.voucherNo = no;
            r.voucherDate = QStringLiteral("2026-03-14");
            r.narration = QStringLiteral("Contract");
            r.totalAmount = sale.total;
            r.invoiceTemplate = QStringLiteral("Modern");
            r.currencyCode = QStringLiteral("AED");
            r.branchId = QStringLiteral("BR-DXB");
            // The two invoice rows differ in status, Paid for pos and Open for form, and only form
            // carries the due date and salesperson fields.
            r.status = shape == "pos" ? QStringLiteral("Paid") : QStringLiteral("Open");
            r.customerName = QStringLiteral("Al Noor Trading LLC");
            if (shape == "form") {
                InvoiceFormFields form;
                form.dueDate = QStringLiteral("2026-04-13");
                form.salesperson = QStringLiteral("Omar");
                r.form = form;
            }
            r.details = sale.details;
            // A single stock line whose last two values, 10 and 5, are checked below as
            // discount_percent and tax_rate.
            r.items = {StockLine{4, 2.0, 100.0, QString(StockLine::Out), 10.0, 5.0}};
            body = r.toJson();
        } else if (shape == "journal") {
            body = journal(demoUser_, no, 250.0);
        } else {
            const bool receipt = shape == "receipt";
            VoucherCreateRequest r;
            r.dataid = demoUser_["dataid"];
            r.voucherId = nullptr;
            r.voucherNo = no;
            r.voucherDate = QStringLiteral("2026-03-12");
            r.voucherTypeId = receipt ? VoucherType::Receipt : VoucherType::Payment;
            r.totalAmount = Money::fromAmount(300.0);
            r.narration = QStringLiteral("Settlement");
            r.method = QStringLiteral("Cash");
            r.refNo = QStringLiteral("REF-1");
            // Receipt and payment both balance at 300, with ledger 1 on the debit side of a
            // receipt and on the credit side of a payment.
            r.details = receipt ? std::vector<JournalLine>{JournalLine::debitLine(1, Money::fromAmount(300.0), QStringLiteral("Money deposited to bank/cash")),
                                                           JournalLine::creditLine(101, Money::fromAmount(300.0), QStringLiteral("Receipt received from customer"))}
                                : std::vector<JournalLine>{JournalLine::debitLine(201, Money::fromAmount(300.0), QStringLiteral("Payment made to party")),
                                                           JournalLine::creditLine(1, Money::fromAmount(300.0), QStringLiteral("Money withdrawn from bank/cash"))};
            body = r.toJson();
        }
        const Json reply = post(path, body);
        // The reply's JSON becomes the failure message, so a refusal shows the server's error
        // text.
        QVERIFY2(ok(reply), reply.dump().c_str());
        const Json v = findVoucher(demoUser_, no);
        QVERIFY(v.is_object());
        QCOMPARE(QString::fromStdString(v["voucher_type_name"].get<std::string>()), typeName);
        // Compared as JSON values against the request body, so the list must return the total in
        // the same JSON form that was sent.
        QCOMPARE(v["total_amount"], body["total_amount"]);
        if (shape == "form" || shape == "pos") {
            // The registry's lines of the posted invoice.
            const Json details = get(QStringLiteral("/api/vouchers/details"),
                                     {{QStringLiteral("dataid"), QString::fromStdString(demoUser_["dataid"].get<std::string>())},
                                      {QStringLiteral("id"), QString::number(v["id"].get<qint64>())}});
            QVERIFY(ok(details));
            // The first detail line must name the stock item and keep the discount and tax rates
            // of the stock line posted above.
            QCOMPARE(details["details"][0]["ledger_name"], Json("Basmati Rice 5kg"));
            QCOMPARE(details["details"][0]["discount_percent"].get<double>(), 10.0);
            QCOMPARE(details["details"][0]["tax_rate"].get<double>(), 5.0);
        }
    }

    // An invoice created as Draft is set to Paid and then quick-edited through /api/vouchers/save.
    // The list must show the edited fields and still report Paid, so the save keeps the status.
    void statusChangeAndQuickEditSeenInTheNextList()
    {
        const QString no = unique("CT-QE-");
        const SalesJournal sale = salesInvoiceJournal(Money::fromAmount(50.0), Money::fromAmount(2.5));
        InvoiceCreateRequest r;
        r.dataid = demoUser_["dataid"];
        r.voucherNo = no;
        r.voucherDate = QStringLiteral("2026-03-14");
        r.totalAmount = sale.total;
        r.invoiceTemplate = QStringLiteral("Modern");
        r.currencyCode = QStringLiteral("AED");
        r.branchId = QStringLiteral("BR-DXB");
        r.status = QStringLiteral("Draft");
        r.customerName = QStringLiteral("Fatima Hassan");
        r.form = InvoiceFormFields{};
        r.form->dueDate = QStringLiteral("2026-03-14");
        r.details = sale.details;
        r.items = {StockLine{3, 2.0, 25.0, QString(StockLine::Out), 0.0, 5.0}};
        QVERIFY(ok(post(QStringLiteral("/api/invoices/create"), r.toJson())));
        const Json v = findVoucher(demoUser_, no);

        Json status = Json::object();
        status["dataid"] = demoUser_["dataid"];
        status["id"] = v["id"];
        status["status"] = "Paid";
        // update_status takes the dataid in its body.
        QVERIFY(ok(post(QStringLiteral("/api/invoices/update_status"), status)));
        QCOMPARE(findVoucher(demoUser_, no)["status"], Json("Paid"));

        Json edit = Json::object();
        edit["id"] = v["id"];
        edit["voucher_no"] = no.toStdString();
        edit["voucher_type"] = "Sales Invoice";
        edit["customer_name"] = "Fatima Hassan Trading";
        edit["voucher_date"] = "2026-03-15";
        edit["due_date"] = "2026-03-30";
        edit["salesperson"] = "Sara";
        edit["shipping_charges"] = 0.0;
        edit["adjustment"] = 0.0;
        // Reuses the listed total, so the edit changes only the customer, the dates and the
        // salesperson.
        edit["total_amount"] = v["total_amount"];
        edit["currency_code"] = "AED";
        edit["items"] = Json::array();
        // The save call takes the dataid in the query string, not in the body.
        const QString savePath = QStringLiteral("/api/vouchers/save?dataid=")
                               + QString::fromStdString(demoUser_["dataid"].get<std::string>());
        QVERIFY(ok(post(savePath, edit)));
        const Json after = findVoucher(demoUser_, no);
        QCOMPARE(after["customer_name"], Json("Fatima Hassan Trading"));
        QCOMPARE(after["due_date"], Json("2026-03-30"));
        QCOMPARE(after["status"], Json("Paid"));
    }

    void repeatedNumberRefused()
    {
        const QString no = unique("CT-DUP-");
        QVERIFY(ok(post(QStringLiteral("/api/vouchers/create"), journal(demoUser_, no, 10.0))));
        const Json again = post(QStringLiteral("/api/vouchers/create"), journal(demoUser_, no, 20.0));
        QCOMPARE(again["success"], Json(false));
        QVERIFY(again["error"].is_string());
        // The stored total still reads 10, not 20, so the refused second post left the first
        // voucher unchanged.
        QCOMPARE(findVoucher(demoUser_, no)["total_amount"].get<double>(), 10.0);
    }

    void otherWorkspaceRefused()
    {
        // A second workspace, registered and set up during this run and separate from the demo
        // one.
        const Json other = newWorkspace(QStringLiteral("contract.other@example.test"));
        QVERIFY(other.is_object());
        const QString no = unique("CT-MINE-");
        QVERIFY(ok(post(QStringLiteral("/api/vouchers/create"), journal(demoUser_, no, 30.0))));
        const Json mine = findVoucher(demoUser_, no);
        QVERIFY(mine.is_object());

        // The other workspace's list must not contain the demo voucher.
        QVERIFY(!findVoucher(other, no).is_object());
        // Asking for the demo voucher by its id under the other workspace's dataid must be
        // refused.
        const Json details = get(QStringLiteral("/api/vouchers/details"),
                                 {{QStringLiteral("dataid"), QString::fromStdString(other["dataid"].get<std::string>())},
                                  {QStringLiteral("id"), QString::number(mine["id"].get<qint64>())}});
        QCOMPARE(details["success"], Json(false));

        // The demo user's record with only its dataid replaced by one this run never issued; both
        // the list and a create under it must fail with an error string.
        Json forged = demoUser_;
        forged["dataid"] = std::string(32, '0');
        const Json list = get(QStringLiteral("/api/vouchers/list"), tenant(forged));
        QCOMPARE(list["success"], Json(false));
        QVERIFY(list["error"].is_string());
        const Json posted = post(QStringLiteral("/api/vouchers/create"), journal(forged, unique("CT-F-"), 5.0));
        QCOMPARE(posted["success"], Json(false));
        QVERIFY(posted["error"].is_string());
    }
};

KESTROVA_TEST_MAIN(TstServerContract)
#include "tst_server_contract.moc"
