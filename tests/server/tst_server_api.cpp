// kestrova_server in-process on a loopback port with a temporary database, driven over HTTP:
// sign-in flows, documents of every shape, tenant checks, lines, status changes and quick edits.
#include "test_main.h"
#include "loopback_demo_server.h"

#include "kestrova_server.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Outcome of one HTTP call: the status code (0 when no response arrived), the body parsed as JSON,
// and the raw text, kept so that failures can be printed and so that replies can be searched for
// enrolment codes.
struct Reply {
    int status = 0;
    Json body;
    std::string text;
    // Succeeds only when the body is a JSON object whose success member is true. A body that
    // failed to parse, an array, or a missing or false success flag all read as not ok.
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
};

// Percent-encodes a query value byte by byte, keeping only letters, digits, '-', '_' and '.'. For
// example " JV-1 " becomes %20JV-1%20 and '@' becomes %40, so padding spaces and e-mail addresses
// survive the trip through the query string.
std::string encode(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out.push_back(char(c));
        else {
            // Holds exactly the three characters written ('%' and two upper-case hex digits) plus
            // the terminating null.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Builds one ledger line of a voucher. When no narration is given, the key is left out entirely
// rather than sent as null.
Json jline(std::int64_t ledger, double debit, double credit, const char* narration = nullptr)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = debit;
    l["credit"] = credit;
    if (narration) l["narration"] = narration;
    return l;
}

// Builds one item line, always of type Out. Callers pass the matching net and VAT totals
// separately, so the figures must agree by hand: stockLine(4, 2, 100, 10, 5) is 2 × 100 less 10% =
// 180 net, and 5% tax on that is 9.
Json stockLine(std::int64_t item, double qty, double rate, double disc, double tax)
{
    Json s = Json::object();
    s["item_id"] = item;
    s["qty"] = qty;
    s["rate"] = rate;
    s["type"] = "Out";
    s["discount_percent"] = disc;
    s["tax_rate"] = tax;
    return s;
}

// A sales invoice as the invoice form posts it: one row, amounts in cents.
Json formInvoice(const std::string& dataid, const std::string& no, Json items, double net, double vat,
                 double shipping = 0.0, double adjustment = 0.0)
{
    // Revenue takes net, shipping and adjustment together. With net 180, shipping 10 and
    // adjustment -5 it is 185, and total adds the VAT of 9 to give 194.
    const double revenue = net + shipping + adjustment;
    const double total = revenue + vat;
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-14";
    b["voucher_type_id"] = 5;
    b["narration"] = "Notes";
    b["total_amount"] = total;
    b["invoice_template"] = "Modern";
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = "BR-DXB";
    b["status"] = "Open";
    b["customer_name"] = "Al Noor Trading LLC";
    b["due_date"] = "2026-04-13";
    b["salesperson"] = "Omar";
    b["shipping_charges"] = shipping;
    b["adjustment"] = adjustment;
    b["customer_notes"] = "Notes";
    b["terms_conditions"] = "Net 30";
    // The total is debited to ledger 3, revenue is credited to ledger 9 and VAT to ledger 7.
    // Debits therefore equal credits by construction: 194 = 185 + 9 in the example above.
    b["details"] = Json::array({jline(3, total, 0.0, "Invoice total receivable"),
                                jline(9, 0.0, revenue, "Sales revenue generated"),
                                jline(7, 0.0, vat, "VAT output tax component")});
    b["items"] = std::move(items);
    return b;
}

// A point-of-sale sale: the 14 keys, paid in cash.
Json posSale(const std::string& dataid, const std::string& no, Json items, double net, double vat)
{
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-15";
    b["voucher_type_id"] = 5;
    b["narration"] = "POS sale";
    // The header total is net plus VAT. No shipping or adjustment keys are sent, unlike
    // formInvoice.
    b["total_amount"] = net + vat;
    b["invoice_template"] = "Modern";
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = "BR-DXB";
    b["status"] = "Paid";
    b["customer_name"] = "Walk-in Customer";
    // Ledger 1 takes the full amount as a debit, so with net 110 and VAT 5.5 it is debited 115.5
    // against credits of 110 and 5.5.
    b["details"] = Json::array({jline(1, net + vat, 0.0, "Cash"), jline(9, 0.0, net, "Sales"), jline(7, 0.0, vat, "VAT")});
    b["items"] = std::move(items);
    return b;
}

// `branch` is one of the workspace's: the demo's Dubai store, or the head office a workspace set
// up anew has.
Json journal(const std::string& dataid, const std::string& no, std::int64_t debitLedger, std::int64_t creditLedger,
             double debit, double credit, const char* branch = "BR-DXB")
{
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-10";
    b["voucher_type_id"] = 2;
    b["narration"] = "Adjustment";
    // The header total is the debit figure. Debit and credit are separate arguments so that
    // callers can post unbalanced pairs, as balanceTolerance does.
    b["total_amount"] = debit;
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    // The branch must exist in the target workspace. Fresh workspaces are passed BR-MAIN because
    // they have no BR-DXB.
    b["branch_id"] = branch;
    b["details"] = Json::array({jline(debitLedger, debit, 0.0), jline(creditLedger, 0.0, credit)});
    return b;
}

// A receipt (7) or payment (8) as the receipt and payment dialog posts it.
Json money(const std::string& dataid, Json voucherId, const std::string& no, int type, double amount,
           std::int64_t bank, std::int64_t party)
{
    // Type 7 is treated as a receipt and any other type as a payment. The two shapes swap which
    // side the bank ledger and the party ledger stand on, while both lines carry the same amount.
    const bool receipt = type == 7;
    Json b = Json::object();
    b["dataid"] = dataid;
    // Null for a new voucher. Passing an existing voucher's id turns the same create call into an
    // edit, as receiptEditUpdatesThatVoucher shows.
    b["voucher_id"] = std::move(voucherId);
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-12";
    b["voucher_type_id"] = type;
    b["total_amount"] = amount;
    b["narration"] = "Settlement";
    b["method"] = "Cheque";
    // This value is expected back in the listed voucher under reference_no, as
    // eachShapeIsStoredAndListed checks.
    b["ref_no"] = "CHQ-1";
    b["details"] = receipt ? Json::array({jline(bank, amount, 0.0, "Money deposited to bank/cash"),
                                          jline(party, 0.0, amount, "Receipt received from customer")})
                           : Json::array({jline(party, amount, 0.0, "Payment made to party"),
                                          jline(bank, 0.0, amount, "Money withdrawn from bank/cash")});
    b["status"] = "Approved";
    return b;
}

} // namespace

// Private slots run in declaration order against the single server and database started in
// initTestCase. Later tests therefore see documents and balance changes left by earlier ones.
// Tests measure balances and counts before and after their own posts instead of expecting fixed
// figures.
class TstServerApi : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // Key of the seeded demo workspace, read once at start. It still addresses the same data after
    // the restart in the last test.
    std::string demoDataid_;
    // Captured at start because after a restart the server no longer reports the seeded demo, so
    // its password could not be read again.
    std::string demoPassword_;
    // Shared suffix counter for unique(). It only grows, so every generated number and address in
    // a run is distinct.
    int counter_ = 0;

    // A null result (no connection or no reply) leaves the default Reply with status 0 and a null
    // body. Parsing runs with exceptions off, so a body that is not JSON yields a value that is
    // not an object, and ok() reports false.
    Reply wrap(const httplib::Result& res)
    {
        Reply r;
        if (!res) return r;
        r.status = res->status;
        r.text = res->body;
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    // Appends the key as the only query parameter, so path must not already carry a query string;
    // getPath serves those cases.
    Reply get(const std::string& path, const std::string& dataid)
    {
        return wrap(srv_.client().Get((path + "?dataid=" + encode(dataid)).c_str()));
    }
    // Takes the data member of the reply without checking success, so callers must not treat an
    // empty result as proof of an empty list.
    Json listData(const std::string& path, const std::string& dataid) { return get(path, dataid).body["data"]; }
    Reply getPath(const std::string& pathAndQuery) { return wrap(srv_.client().Get(pathAndQuery.c_str())); }
    Reply post(const std::string& path, const Json& body)
    {
        return wrap(srv_.client().Post(path.c_str(), body.dump(), "application/json"));
    }
    // Sends the text exactly as given, for payloads that must not pass through the JSON
    // serialiser.
    Reply postRaw(const std::string& path, const std::string& body)
    {
        return wrap(srv_.client().Post(path.c_str(), body, "application/json"));
    }
    // Every API path goes through the script-style prefix. The folder-style prefix is covered
    // separately by servedPrefixes and knownEndpointsNeverAnswerNotFound.
    static std::string api(const std::string& path) { return "/kestrova_backend/index.php" + path; }

    // Each call gives a value not seen before in this run. Tests share one database, including
    // across the restart, so fixed voucher numbers or e-mails would collide and be refused as
    // duplicates.
    std::string unique(const char* prefix) { return prefix + std::to_string(++counter_); }

    // Registers and sets up a workspace; returns the signed-in user after setup.
    Json newWorkspace(const std::string& email, const std::string& country = "UAE")
    {
        Json reg = Json::object();
        reg["name"] = "Owner";
        reg["email"] = email;
        reg["company_name"] = "Firm of " + email;
        // This registration code is tied to no e-mail. The setup step below needs a separate code
        // issued for this e-mail, because a plain code is refused there with 403.
        reg["otp"] = srv_.server().issueEnrolmentCode();
        const Reply r = post(api("/api/register"), reg);
        // Any failed step returns a null Json, which callers detect with is_object() before using
        // the workspace key.
        if (!r.ok()) return Json();
        Json login = Json::object();
        login["email"] = email;
        // Signs in with the password the server generated at registration; the test never chooses
        // one.
        login["password"] = r.body["generated_password"];
        const Reply signedIn = post(api("/api/login"), login);
        if (!signedIn.ok()) return Json();
        Json setup = Json::object();
        setup["user_id"] = signedIn.body["user"]["id"];
        setup["company_name"] = "Firm of " + email;
        setup["country"] = country;
        setup["address"] = "Somewhere";
        setup["vat_number"] = "100000000000003";
        setup["otp"] = srv_.server().issueEnrolmentCode(email);
        const Reply done = post(api("/api/company/setup"), setup);
        // The user returned by setup carries the new workspace's dataid, which callers use as its
        // key.
        return done.ok() ? done.body["user"] : Json();
    }

    // Scans the workspace's full voucher list and returns the first row whose number matches
    // exactly, or null when none does. A number can repeat across types, so with duplicates the
    // list order decides which row is returned.
    Json findVoucher(const std::string& dataid, const std::string& no)
    {
        const Reply list = get(api("/api/vouchers/list"), dataid);
        for (const Json& v : list.body["data"])
            if (v["voucher_no"] == no) return v;
        return Json();
    }
    double balance(const std::string& dataid, std::int64_t ledger)
    {
        // Returns NaN when the ledger is not listed. Any QCOMPARE against it then fails instead of
        // quietly matching a default of 0.
        for (const Json& l : listData(api("/api/masters/ledgers"), dataid))
            if (l["id"] == ledger) return l["current_balance"].get<double>();
        return std::nan("");
    }
    double stock(const std::string& dataid, std::int64_t item)
    {
        // Uses the same NaN rule as balance for an item that is not listed.
        for (const Json& i : listData(api("/api/masters/items"), dataid))
            if (i["id"] == item) return i["stock_qty"].get<double>();
        return std::nan("");
    }

private slots:
    void initTestCase()
    {
        // Starts the in-process server on this database file. Every other slot depends on it, and
        // a non-empty string is the start error shown on failure.
        const std::string error = srv_.start("server.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        demoDataid_ = srv_.dataid();
        // The seeded demo is read here, while it is still reported. writesSurviveARestart shows it
        // is absent after a restart.
        demoPassword_ = srv_.server().seededDemo()->password;
        QVERIFY(srv_.server().port() > 0);
    }
    void cleanupTestCase() { srv_.stop(); }

    // Each route is reached under the bare path, the script path and the folder path. The status
    // route must report healthy and api/test must report ok.
    void servedPrefixes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("bare status") << "/status" << "status" << "healthy";
        QTest::newRow("script status") << "/kestrova_backend/index.php/status" << "status" << "healthy";
        QTest::newRow("folder status") << "/kestrova_backend/status" << "status" << "healthy";
        QTest::newRow("script test") << "/kestrova_backend/index.php/api/test" << "status" << "ok";
        QTest::newRow("folder test") << "/kestrova_backend/api/test" << "status" << "ok";
    }
    void servedPrefixes()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const Reply r = getPath(path.toStdString());
        QCOMPARE(r.status, 200);
        QCOMPARE(QString::fromStdString(r.body.value(key.toStdString(), std::string())), value);
        // Only api/test is expected to carry the success flag and a message; the status rows check
        // just the one key.
        if (path.contains("/api/test")) {
            QVERIFY(r.ok());
            QVERIFY(r.body.contains("message"));
        }
    }

    // Builds a row for each known route paired with a wrong method or a malformed body. GET routes
    // are called with no key, with POST and with DELETE. POST routes are called with GET, with
    // PUT, and with broken JSON, a JSON array or an empty object.
    void knownEndpointsNeverAnswerNotFound_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        const char* gets[] = {"/api/vouchers/list", "/api/masters/ledgers", "/api/masters/items",
                              "/api/currencies/list", "/api/timesheets/list", "/api/branches/list",
                              "/api/vouchers/details", "/api/vouchers/lookup"};
        const char* posts[] = {"/api/login", "/api/register", "/api/password/forgot", "/api/company/setup",
                               "/api/invoices/create", "/api/vouchers/create", "/api/invoices/update_status",
                               "/api/vouchers/save"};
        for (const char* p : gets) {
            QTest::addRow("GET %s without dataid", p) << "GET" << p << "";
            QTest::addRow("POST to GET %s", p) << "POST" << p << "{}";
            QTest::addRow("DELETE %s", p) << "DELETE" << p << "";
        }
        for (const char* p : posts) {
            QTest::addRow("GET of POST %s", p) << "GET" << p << "";
            QTest::addRow("POST %s not JSON", p) << "POST" << p << "{not json";
            QTest::addRow("POST %s array", p) << "POST" << p << "[1,2]";
            QTest::addRow("POST %s empty object", p) << "POST" << p << "{}";
            QTest::addRow("PUT %s", p) << "PUT" << p << "{}";
        }
    }
    // Runs each row under both prefixes. The route must exist, so 404 and 405 both fail. The
    // answer must be 200 or another 4xx, and in every case a JSON object with success false and a
    // string error, so a 200 passes only when it reports failure.
    void knownEndpointsNeverAnswerNotFound()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        for (const char* prefix : {"/kestrova_backend/index.php", "/kestrova_backend"}) {
            const std::string full = prefix + path.toStdString();
            // The method column picks the call. Any method other than GET, POST or PUT is sent as
            // DELETE.
            httplib::Result res = method == "GET"    ? srv_.client().Get(full.c_str())
                                  : method == "POST" ? srv_.client().Post(full.c_str(), body.toStdString(), "application/json")
                                  : method == "PUT"  ? srv_.client().Put(full.c_str(), body.toStdString(), "application/json")
                                                     : srv_.client().Delete(full.c_str());
            QVERIFY(res);
            QVERIFY2(res->status != 404 && res->status != 405, full.c_str());
            QVERIFY(res->status == 200 || (res->status >= 400 && res->status < 500));
            const Json j = Json::parse(res->body, nullptr, false);
            QVERIFY2(j.is_object(), res->body.c_str());
            QCOMPARE(j["success"], Json(false));
            QVERIFY(j["error"].is_string());
        }
    }

    // Routes the server does not know may answer 404, which keeps the rule above specific to known
    // routes.
    void unknownRoutesMayBeNotFound()
    {
        QCOMPARE(getPath("/kestrova_backend/index.php/api/nothing-here").status, 404);
        QCOMPARE(getPath("/elsewhere").status, 404);
    }

    // Walks one account from registration through setup. Each step checks that reused or wrongly
    // scoped codes are refused. The replies vector gathers every response text so the final loop
    // can check that no code was ever echoed.
    void registerSetupAndSignIn()
    {
        const std::string email = "Owner.One@Example.test";
        const std::string code = srv_.server().issueEnrolmentCode();
        std::vector<std::string> replies;

        Json reg = Json::object();
        reg["name"] = "Owner One";
        reg["email"] = email;
        reg["company_name"] = "One Trading";
        reg["otp"] = code;
        const Reply r = post(api("/api/register"), reg);
        replies.push_back(r.text);
        QVERIFY2(r.ok(), r.text.c_str());
        const std::string password = r.body["generated_password"].get<std::string>();
        // The generated password must be at least 12 characters long.
        QVERIFY(password.size() >= 12);

        // The code was single use.
        reg["email"] = "someone.else@example.test";
        const Reply again = post(api("/api/register"), reg);
        replies.push_back(again.text);
        QVERIFY(!again.ok());

        Json login = Json::object();
        login["email"] = "owner.one@example.test"; // e-mail compared without letter case
        login["password"] = password;
        const Reply signedIn = post(api("/api/login"), login);
        replies.push_back(signedIn.text);
        QVERIFY2(signedIn.ok(), signedIn.text.c_str());
        const Json user = signedIn.body["user"];
        // Every field the client reads from a signed-in user must be present.
        for (const char* key : {"id", "name", "email", "role", "status", "company_name", "currency", "vat_number",
                                "dataid"})
            QVERIFY2(user.contains(key), key);
        QVERIFY(user["id"].is_number_integer());
        // Status 0 marks an account whose workspace is not yet set up; it becomes 1 once setup
        // succeeds.
        QCOMPARE(user["status"], Json(0));
        QCOMPARE(user["company_name"], Json("One Trading"));
        const std::string dataid = user["dataid"].get<std::string>();
        // The workspace key must be exactly 32 characters, all from 0-9 and a-f, so upper-case hex
        // or any other symbol fails the next check.
        QCOMPARE(dataid.size(), std::size_t(32));
        QVERIFY(dataid.find_first_not_of("0123456789abcdef") == std::string::npos);

        Json setup = Json::object();
        setup["user_id"] = user["id"];
        setup["company_name"] = "One Trading LLC";
        setup["country"] = "India";
        setup["address"] = "Mumbai";
        setup["vat_number"] = "27AAAAA0000A1Z5";
        setup["otp"] = code; // already used
        const Reply refused = post(api("/api/company/setup"), setup);
        replies.push_back(refused.text);
        QVERIFY(!refused.ok());

        // A registration code does not set a workspace up; one issued for the user's e-mail does.
        setup["otp"] = srv_.server().issueEnrolmentCode();
        const Reply plain = post(api("/api/company/setup"), setup);
        QVERIFY(!plain.ok());
        // The plain code is refused with 403, a permission refusal rather than a malformed-request
        // 400.
        QCOMPARE(plain.status, 403);
        const std::string setupCode = srv_.server().issueEnrolmentCode(email);
        setup["otp"] = setupCode;
        const Reply done = post(api("/api/company/setup"), setup);
        replies.push_back(done.text);
        QVERIFY2(done.ok(), done.text.c_str());
        QCOMPARE(done.body["user"]["status"], Json(1));
        // The base currency follows the country given at setup: India gives INR.
        QCOMPARE(done.body["user"]["currency"], Json("INR"));
        QCOMPARE(done.body["user"]["vat_number"], Json("27AAAAA0000A1Z5"));
        QCOMPARE(done.body["user"]["company_name"], Json("One Trading LLC"));

        // Set up once only.
        setup["otp"] = srv_.server().issueEnrolmentCode(email);
        const Reply twice = post(api("/api/company/setup"), setup);
        replies.push_back(twice.text);
        QVERIFY(!twice.ok());

        // Signing in again after setup must already report status 1.
        const Reply after = post(api("/api/login"), login);
        QCOMPARE(after.body["user"]["status"], Json(1));

        // A new workspace has the accounts the client posts to, its base currency and a branch.
        const Reply ledgers = get(api("/api/masters/ledgers"), dataid);
        std::set<std::int64_t> ids;
        for (const Json& l : ledgers.body["data"]) ids.insert(l["id"].get<std::int64_t>());
        // These are the ledger ids the builders above post to, among them 1, 3, 7 and 9. A new
        // workspace must have them just as the demo does.
        for (std::int64_t id : {1, 2, 3, 4, 5, 7, 8, 9, 10}) QVERIFY(ids.count(id));
        const Reply currencies = get(api("/api/currencies/list"), dataid);
        // The base currency must be listed first, marked with is_base 1.
        QCOMPARE(currencies.body["data"][0]["code"], Json("INR"));
        QCOMPARE(currencies.body["data"][0]["is_base"], Json(1));
        QCOMPARE(get(api("/api/branches/list"), dataid).body["data"].size(), std::size_t(1));

        // No reply in the whole flow may contain either code, so a code can never be read back
        // from a response.
        for (const std::string& text : replies) {
            QVERIFY(text.find(code) == std::string::npos);
            QVERIFY(text.find(setupCode) == std::string::npos);
        }
    }

    void signInRefusals_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "demo@kestrova.example" << "wrong-password";
        QTest::newRow("unknown e-mail") << "nobody@kestrova.example" << "whatever";
        QTest::newRow("empty password") << "demo@kestrova.example" << "";
        QTest::newRow("empty e-mail") << "" << "whatever";
    }
    void signInRefusals()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        Json login = Json::object();
        login["email"] = email.toStdString();
        login["password"] = password.toStdString();
        const Reply r = post(api("/api/login"), login);
        QVERIFY(!r.ok());
        // Malformed input may answer 400 and bad credentials 401. Either is accepted, but no user
        // object may appear in the reply.
        QVERIFY(r.status == 400 || r.status == 401);
        QVERIFY(!r.body.contains("user"));
    }

    void demoSignIn()
    {
        Json login = Json::object();
        login["email"] = "demo@kestrova.example";
        login["password"] = demoPassword_;
        const Reply r = post(api("/api/login"), login);
        QVERIFY(r.ok());
        // The demo login must return the same key initTestCase recorded, with the workspace
        // already set up.
        QCOMPARE(r.body["user"]["dataid"], Json(demoDataid_));
        QCOMPARE(r.body["user"]["status"], Json(1));
    }

    void registrationRefusals_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("validCode");
        QTest::addColumn<bool>("codeUsedUp");
        // A refusal after the code matched uses it up; one refused for its form before the code
        // is looked at leaves it.
        QTest::newRow("e-mail already registered") << "demo@kestrova.example" << "X" << true << true;
        QTest::newRow("wrong code") << "fresh1@example.test" << "X" << false << false;
        QTest::newRow("no name") << "fresh2@example.test" << "" << true << false;
        QTest::newRow("no e-mail") << "" << "X" << true << false;
    }
    // After the refused attempt, the same code is tried again with a fresh e-mail and a valid
    // name. Success shows the refusal left the code alive; failure shows the refusal used it up.
    void registrationRefusals()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(bool, validCode);
        QFETCH(bool, codeUsedUp);
        const std::string code = srv_.server().issueEnrolmentCode();
        Json reg = Json::object();
        reg["name"] = name.toStdString();
        reg["email"] = email.toStdString();
        reg["company_name"] = "Firm";
        // When the row asks for a wrong code, this picks a value guaranteed to differ from the one
        // just issued.
        reg["otp"] = validCode ? code : (code == "00000000" ? "11111111" : "00000000");
        const Reply r = post(api("/api/register"), reg);
        QVERIFY(!r.ok());
        QVERIFY(r.status >= 400 && r.status < 500);
        QVERIFY(!r.body.contains("generated_password"));
        // A fresh address, so the follow-up attempt can only fail because of the code.
        reg["email"] = unique("after") + "@example.test";
        reg["name"] = "Someone";
        reg["otp"] = code;
        QCOMPARE(post(api("/api/register"), reg).ok(), !codeUsedUp);
    }

    // Ten wrong guesses in a row make the server withdraw the code issued before them, so even the
    // right code is then refused. A code issued after that works again. Each attempt uses a new
    // e-mail so no refusal comes from a repeated address.
    void tooManyWrongCodesWithdrawTheOutstandingOnes()
    {
        const std::string code = srv_.server().issueEnrolmentCode();
        Json reg = Json::object();
        reg["name"] = "Guesser";
        reg["company_name"] = "Guess";
        for (int i = 0; i < 10; ++i) {
            reg["email"] = unique("guess") + "@example.test";
            // The guess is chosen to differ from the issued code, so every one of the ten attempts
            // is truly wrong.
            reg["otp"] = code == "12345678" ? "87654321" : "12345678";
            QVERIFY(!post(api("/api/register"), reg).ok());
        }
        reg["email"] = unique("guess") + "@example.test";
        reg["otp"] = code;
        QVERIFY(!post(api("/api/register"), reg).ok());
        reg["otp"] = srv_.server().issueEnrolmentCode();
        QVERIFY(post(api("/api/register"), reg).ok());
    }

    // Known and unknown e-mails must get byte-for-byte the same reply text, so the answer reveals
    // nothing about which addresses have accounts.
    void forgotPasswordAnswersAlike()
    {
        Json known = Json::object();
        known["email"] = "demo@kestrova.example";
        Json unknown = Json::object();
        unknown["email"] = "nobody@kestrova.example";
        const Reply a = post(api("/api/password/forgot"), known);
        const Reply b = post(api("/api/password/forgot"), unknown);
        QVERIFY(a.ok());
        QCOMPARE(a.text, b.text);
        QVERIFY(a.body["message"].is_string());
        // Nothing was reset by asking.
        Json login = Json::object();
        login["email"] = "demo@kestrova.example";
        login["password"] = demoPassword_;
        QVERIFY(post(api("/api/login"), login).ok());
    }

    // The operator reset is called directly on the server object, with the e-mail in another
    // letter case, and returns the new password. An unknown e-mail returns no value.
    void resetPasswordByOperator()
    {
        const Json user = newWorkspace("reset.me@example.test");
        QVERIFY(user.is_object());
        const auto fresh = srv_.server().resetPassword("RESET.me@example.test");
        QVERIFY(fresh.has_value());
        Json login = Json::object();
        login["email"] = "reset.me@example.test";
        login["password"] = *fresh;
        QVERIFY(post(api("/api/login"), login).ok());
        QVERIFY(!srv_.server().resetPassword("nobody@example.test").has_value());
    }

    // Checks the seeded demo without depending on exact figures. It needs the required ledger ids,
    // at least one cash, bank, customer and supplier ledger (the last two with a phone), and every
    // listed text field typed as a string.
    void demoWorkspaceSeed()
    {
        const Reply ledgers = get(api("/api/masters/ledgers"), demoDataid_);
        QVERIFY(ledgers.ok());
        std::set<std::int64_t> ids;
        bool cash = false, bank = false, customer = false, supplier = false;
        double total = 0;
        for (const Json& l : ledgers.body["data"]) {
            ids.insert(l["id"].get<std::int64_t>());
            const std::string group = l["group_name"].get<std::string>();
            cash |= group.find("Cash") != std::string::npos;
            bank |= group.find("Bank") != std::string::npos;
            customer |= group == "Sundry Debtors" && !l["phone"].get<std::string>().empty();
            supplier |= group == "Sundry Creditors" && !l["phone"].get<std::string>().empty();
            QVERIFY(l["current_balance"].is_number());
            for (const char* key : {"name", "ledger_code", "code", "group_type", "status", "company_name", "email",
                                    "address", "phone", "vat_number"})
                QVERIFY2(l[key].is_string(), key);
            // Balances are signed, so summing every ledger must give zero; the 0.005 bound only
            // absorbs floating-point error.
            total += l["current_balance"].get<double>();
        }
        for (std::int64_t id : {1, 2, 3, 4, 5, 7, 8, 9, 10}) QVERIFY(ids.count(id));
        QVERIFY(cash && bank && customer && supplier);
        QVERIFY(std::fabs(total) < 0.005); // the books balance

        const Reply branches = get(api("/api/branches/list"), demoDataid_);
        // The demo must have exactly two branches, each with a VAT number.
        QCOMPARE(branches.body["data"].size(), std::size_t(2));
        for (const Json& b : branches.body["data"]) QVERIFY(!b["vat_number"].get<std::string>().empty());

        const Reply items = get(api("/api/masters/items"), demoDataid_);
        bool withUnits = false;
        for (const Json& i : items.body["data"]) {
            // Every Product item carries a 13-character barcode. withUnits needs at least one item
            // whose first alternate unit has its own barcode.
            if (i["item_type"] == "Product") QCOMPARE(i["barcode"].get<std::string>().size(), std::size_t(13));
            withUnits |= !i["alternate_units"].empty() && !i["alternate_units"][0]["barcode"].get<std::string>().empty();
        }
        QVERIFY(withUnits);

        const Reply currencies = get(api("/api/currencies/list"), demoDataid_);
        int bases = 0;
        // Exactly one currency may be the base, and it must be AED at rate 1.
        for (const Json& c : currencies.body["data"])
            if (c["is_base"] == 1) {
                ++bases;
                QCOMPARE(c["code"], Json("AED"));
                QCOMPARE(c["exchange_rate"].get<double>(), 1.0);
            }
        QCOMPARE(bases, 1);
        // At least five seeded vouchers and some timesheet rows must be present.
        QVERIFY(get(api("/api/vouchers/list"), demoDataid_).body["data"].size() >= 5);
        QVERIFY(!get(api("/api/timesheets/list"), demoDataid_).body["data"].empty());
    }

    // Checks that every list returns the keys the client reads. Alias keys must equal their
    // counterparts, so name must match item_name and sales_rate must match selling_price.
    void listRecordsCarryTheReadersKeys()
    {
        const Reply items = get(api("/api/masters/items"), demoDataid_);
        for (const Json& i : items.body["data"]) {
            for (const char* key : {"id", "item_code", "item_name", "barcode", "hsn_code", "department", "category",
                                    "subcategory", "item_type", "unit", "purchase_price", "selling_price", "tax_rate",
                                    "stock_qty", "is_imei_tracked", "is_expiry_tracked", "alternate_units", "name",
                                    "sales_rate", "tax_percent", "category_name"})
                QVERIFY2(i.contains(key), key);
            QCOMPARE(i["name"], i["item_name"]);
            QCOMPARE(i["sales_rate"], i["selling_price"]);
            QCOMPARE(i["tax_percent"], i["tax_rate"]);
            QCOMPARE(i["category_name"], i["category"]);
            QVERIFY(i["selling_price"].is_number() && i["stock_qty"].is_number() && i["tax_rate"].is_number());
        }
        for (const Json& c : listData(api("/api/currencies/list"), demoDataid_))
            for (const char* key : {"id", "code", "name", "symbol", "exchange_rate", "is_base"})
                QVERIFY2(c.contains(key), key);
        for (const Json& t : listData(api("/api/timesheets/list"), demoDataid_)) {
            for (const char* key : {"date", "project_name", "customer_name", "task_name", "user_name",
                                    "duration_minutes", "billing_status"})
                QVERIFY2(t.contains(key), key);
            QVERIFY(t["duration_minutes"].is_number_integer());
        }
        for (const Json& b : listData(api("/api/branches/list"), demoDataid_)) {
            QVERIFY(b["id"].is_string());
            // Branch ids are strings equal to the branch code, not numeric row ids.
            QCOMPARE(b["id"], b["branch_code"]);
            QVERIFY(b["total_sales"].is_number() && b["sales_count"].is_number_integer());
        }
        const Reply vouchers = get(api("/api/vouchers/list"), demoDataid_);
        // Starts above any ISO date so the first voucher passes. Each following date must be no
        // later than the one before, which gives newest-first order.
        std::string previous = "9999-99-99";
        for (const Json& v : vouchers.body["data"]) {
            QVERIFY(v["id"].is_number_integer());
            QVERIFY(v["total_amount"].is_number());
            QVERIFY(v["tax_amount"].is_number());
            QVERIFY(v["voucher_type_name"].is_string());
            QCOMPARE(v["voucher_type"], v["voucher_type_name"]);
            // The workspace key must never be echoed in voucher rows.
            QVERIFY(!v.contains("dataid"));
            if (v.contains("branch_id")) QVERIFY(v["branch_id"].is_string());
            const std::string date = v["voucher_date"].get<std::string>();
            QVERIFY(date <= previous); // newest first
            previous = date;
        }
    }

    void taxRates()
    {
        // Read without any workspace key. Rates must be fractions below 1, and isActive must be a
        // JSON boolean rather than 0 or 1.
        const Reply r = getPath(api("/api/tax-rates"));
        QVERIFY(r.ok());
        QVERIFY(!r.body["data"].empty());
        for (const Json& rate : r.body["data"]) {
            QVERIFY(rate["id"].is_string());
            QVERIFY(rate["country"].is_string());
            QVERIFY(rate["name"].is_string());
            QVERIFY(rate["rate"].is_number() && rate["rate"].get<double>() < 1.0);
            QVERIFY(rate["isActive"].is_boolean());
        }
    }

    // taxAmount is the VAT each builder call carries: 9 for the form invoice (5% of 180), 5.5 for
    // the sale (5% of 110), and none for the journal, receipt and payment.
    void eachShapeIsStoredAndListed_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<double>("taxAmount");
        QTest::newRow("invoice form") << "form" << "/api/invoices/create" << "Sales Invoice" << 9.0;
        QTest::newRow("point of sale") << "pos" << "/api/invoices/create" << "POS Sales" << 5.5;
        QTest::newRow("journal") << "journal" << "/api/vouchers/create" << "Journal Voucher" << 0.0;
        QTest::newRow("receipt") << "receipt" << "/api/vouchers/create" << "Receipt Voucher" << 0.0;
        QTest::newRow("payment") << "payment" << "/api/vouchers/create" << "Payment Voucher" << 0.0;
    }
    void eachShapeIsStoredAndListed()
    {
        QFETCH(QString, shape);
        QFETCH(QString, endpoint);
        QFETCH(QString, typeName);
        QFETCH(double, taxAmount);
        const std::string no = unique("DOC-");
        Json body;
        // Form row: 2 × 100 less 10% gives 180 net and 9 VAT; shipping 10 and adjustment -5 then
        // make a total of 194.
        if (shape == "form") body = formInvoice(demoDataid_, no, Json::array({stockLine(4, 2, 100, 10, 5)}), 180.0, 9.0, 10.0, -5.0);
        if (shape == "pos") body = posSale(demoDataid_, no, Json::array({stockLine(1, 2, 55, 0, 5)}), 110.0, 5.5);
        if (shape == "journal") body = journal(demoDataid_, no, 15, 11, 250.0, 250.0);
        // A null voucher id makes both money rows new vouchers rather than edits.
        if (shape == "receipt") body = money(demoDataid_, nullptr, no, 7, 300.0, 11, 101);
        if (shape == "payment") body = money(demoDataid_, nullptr, no, 8, 400.0, 11, 201);

        const Reply r = post(api(endpoint.toStdString()), body);
        QVERIFY2(r.ok(), r.text.c_str());
        const Json v = findVoucher(demoDataid_, no);
        QVERIFY2(v.is_object(), no.c_str());
        QCOMPARE(QString::fromStdString(v["voucher_type_name"].get<std::string>()), typeName);
        QCOMPARE(QString::fromStdString(v["voucher_type"].get<std::string>()), typeName);
        QCOMPARE(v["tax_amount"].get<double>(), taxAmount);
        QVERIFY(v["id"].is_number_integer());
        // Every header key sent comes back with its value.
        for (auto it = body.begin(); it != body.end(); ++it) {
            // Keys that are not header fields are skipped: the workspace key, the ledger and item
            // lines, and the voucher id used only for edits.
            if (it.key() == "dataid" || it.key() == "details" || it.key() == "items" || it.key() == "voucher_id")
                continue;
            QVERIFY2(v.contains(it.key()), it.key().c_str());
            QCOMPARE(v[it.key()], *it);
        }
        // The money dialog's ref_no is also expected under its listed name reference_no.
        if (shape == "receipt" || shape == "payment") QCOMPARE(v["reference_no"], Json("CHQ-1"));
    }

    void balancesAndStockFollowTheLines()
    {
        // Reads balances and stock first and later compares the changes, because earlier tests
        // have already posted to the same ledgers and items.
        const double bank = balance(demoDataid_, 11);
        const double customer = balance(demoDataid_, 101);
        const double receivable = balance(demoDataid_, 3);
        const double vat = balance(demoDataid_, 7);
        const double coffee = stock(demoDataid_, 1);
        const double service = stock(demoDataid_, 6);

        QVERIFY(post(api("/api/vouchers/create"), money(demoDataid_, nullptr, unique("RC-"), 7, 125.25, 11, 101)).ok());
        // A receipt of 125.25 raises ledger 11 and lowers ledger 101 by the same amount, since
        // balances read as debit minus credit.
        QCOMPARE(balance(demoDataid_, 11), bank + 125.25);
        QCOMPARE(balance(demoDataid_, 101), customer - 125.25);

        Json lines = Json::array({stockLine(1, 3, 55, 0, 5), stockLine(6, 2, 150, 0, 5)});
        // 3 × 55 + 2 × 150 = 465 net and 5% of it is 23.25 VAT. Ledger 3 therefore gains 488.25,
        // and ledger 7, being credited, falls by 23.25.
        QVERIFY(post(api("/api/invoices/create"), formInvoice(demoDataid_, unique("INV-"), lines, 465.0, 23.25)).ok());
        QCOMPARE(balance(demoDataid_, 3), receivable + 488.25);
        QCOMPARE(balance(demoDataid_, 7), vat - 23.25);
        QCOMPARE(stock(demoDataid_, 1), coffee - 3);
        QCOMPARE(stock(demoDataid_, 6), service); // a service holds no stock
    }

    void documentInForeignCurrencyMovesBaseBalances()
    {
        const double bank = balance(demoDataid_, 11);
        Json body = journal(demoDataid_, unique("JV-"), 11, 13, 100.0, 100.0);
        body["currency_code"] = "USD";
        body["exchange_rate"] = 3.6725;
        QVERIFY(post(api("/api/vouchers/create"), body).ok());
        // A 100 USD journal at rate 3.6725 moves ledger 11 by 100 × 3.6725 = 367.25 in the base
        // currency.
        QCOMPARE(balance(demoDataid_, 11), bank + 367.25);
    }

    void repeatedNumberRefused()
    {
        const std::string no = unique("JV-DUP-");
        QVERIFY(post(api("/api/vouchers/create"), journal(demoDataid_, no, 15, 11, 10, 10)).ok());
        const Reply again = post(api("/api/vouchers/create"), journal(demoDataid_, no, 15, 11, 20, 20));
        QVERIFY(!again.ok());
        // A repeat of number and type is a conflict (409), distinct from the 400 given for
        // malformed documents.
        QCOMPARE(again.status, 409);
        QVERIFY(again.body["error"].is_string());
        // The same number with another type, or in another workspace, is a different document.
        QVERIFY(post(api("/api/vouchers/create"), money(demoDataid_, nullptr, no, 7, 5, 11, 101)).ok());
        const Json other = newWorkspace("dup.other@example.test");
        QVERIFY(other.is_object());
        // The fresh workspace posts to its own head-office branch, since it has no BR-DXB.
        QVERIFY(post(api("/api/vouchers/create"), journal(other["dataid"].get<std::string>(), no, 15, 11, 10, 10, "BR-MAIN")).ok());
        int count = 0;
        for (const Json& v : listData(api("/api/vouchers/list"), demoDataid_))
            count += v["voucher_no"] == no && v["voucher_type_id"] == 2;
        QCOMPARE(count, 1);
    }

    // A voucher is found by its number (and type): the stored record with the body as posted;
    // an unknown number, another workspace's number or another type finds nothing.
    void voucherLookup()
    {
        const std::string no = unique("JV-LOOK-");
        const Json posted = journal(demoDataid_, no, 15, 11, 12.5, 12.5);
        QVERIFY(post(api("/api/vouchers/create"), posted).ok());
        // Builds the lookup query by hand. The type parameter is omitted when empty, and values
        // are percent-encoded so padding spaces reach the server.
        auto lookup = [&](const std::string& dataid, const std::string& number, const std::string& type) {
            std::string q = api("/api/vouchers/lookup?dataid=" + encode(dataid) + "&voucher_no=" + encode(number));
            if (!type.empty()) q += "&voucher_type_id=" + type;
            return getPath(q);
        };
        for (const std::string& type : {std::string(), std::string("2")}) {
            // The number is sent padded with spaces, so the lookup must trim it. The same voucher
            // must be found both without and with the type filter.
            const Reply found = lookup(demoDataid_, " " + no + " ", type);
            QVERIFY(found.ok());
            const Json data = found.body["data"];
            QCOMPARE(data["id"], findVoucher(demoDataid_, no)["id"]);
            QCOMPARE(data["voucher_no"], Json(no));
            QCOMPARE(data["voucher_type_id"], Json(2));
            // The stored body must equal the posted body exactly, compared as serialised text.
            QCOMPARE(data["body"].dump(), posted.dump());
        }
        // Misses are not errors: a wrong type, an unknown number and another workspace's number
        // all answer success with a data member present but null.
        for (const Reply& none : {lookup(demoDataid_, no, "7"), lookup(demoDataid_, unique("JV-NONE-"), ""),
                                  lookup(newWorkspace("lookup.other@example.test")["dataid"].get<std::string>(), no, "")}) {
            QVERIFY(none.ok());
            QVERIFY(none.body.contains("data"));
            QVERIFY(none.body["data"].is_null());
        }
        // Malformed lookups answer 400: a number of only spaces, a type that is not a number, or
        // an empty key.
        for (const Reply& refused : {lookup(demoDataid_, "  ", ""), lookup(demoDataid_, no, "two"), lookup("", no, "")}) {
            QVERIFY(!refused.ok());
            QCOMPARE(refused.status, 400);
            QVERIFY(refused.body["error"].is_string());
        }
    }

    void balanceTolerance_data()
    {
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << 100.0 << 100.0 << true;
        // Exact cents: no tolerance, and no fractions of a cent.
        QTest::newRow("0.004 apart") << 100.004 << 100.0 << false;
        // Each unequal row differs by less than a cent or by an uneven fraction of one, and all
        // must be refused.
        QTest::newRow("0.005 apart") << 100.0 << 99.995 << false;
        QTest::newRow("0.006 apart") << 100.0 << 99.994 << false;
        QTest::newRow("a cent apart") << 100.0 << 99.99 << false;
        // Credit larger than debit is refused too, so the check applies to both sides.
        QTest::newRow("credit side larger") << 50.0 << 60.0 << false;
    }
    void balanceTolerance()
    {
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(bool, accepted);
        const std::string no = unique("JV-BAL-");
        const Reply r = post(api("/api/vouchers/create"), journal(demoDataid_, no, 15, 11, debit, credit));
        QCOMPARE(r.ok(), accepted);
        // Whatever the outcome, the route must be found.
        QVERIFY(r.status != 404 && r.status != 405);
        // A refused journal must leave no voucher behind under its number.
        QCOMPARE(findVoucher(demoDataid_, no).is_object(), accepted);
    }

    void invalidDocumentsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unknown ledger") << "ledger";
        QTest::newRow("text amount") << "text-amount";
        QTest::newRow("bad date") << "date";
        QTest::newRow("no number") << "number";
        QTest::newRow("no lines") << "lines";
        QTest::newRow("unknown item") << "item";
        QTest::newRow("journal type on the invoice endpoint") << "type";
        QTest::newRow("another workspace's voucher id") << "voucher-id";
    }
    void invalidDocumentsRefused()
    {
        QFETCH(QString, change);
        std::string endpoint = "/api/vouchers/create";
        // Starts from a valid journal and breaks one thing per row. Every row must answer 400, and
        // the voucher count before and after shows a refused document stores nothing.
        Json body = journal(demoDataid_, unique("JV-BAD-"), 15, 11, 10, 10);
        if (change == "ledger") body["details"][0]["ledger_id"] = 9999;
        // An amount sent as a JSON string is refused even when its text is a valid number.
        if (change == "text-amount") body["details"][0]["debit"] = "10";
        if (change == "date") body["voucher_date"] = "14/03/2026";
        // A number made only of spaces counts as no number.
        if (change == "number") body["voucher_no"] = "   ";
        if (change == "lines") body["details"] = Json::array();
        if (change == "item" || change == "type") {
            endpoint = "/api/invoices/create";
            // Item 999 is not among the demo items, so this invoice is otherwise well formed.
            body = formInvoice(demoDataid_, unique("INV-BAD-"), Json::array({stockLine(999, 1, 10, 0, 0)}), 10, 0);
            if (change == "type") {
                // With the items cleared, the only fault left is the journal type posted to the
                // invoice endpoint.
                body["items"] = Json::array();
                body["voucher_type_id"] = 2;
            }
        }
        // Creates a receipt in a fresh workspace, then posts an edit of that voucher id from the
        // demo workspace, which must be refused.
        if (change == "voucher-id") {
            const Json other = newWorkspace(unique("vid") + "@example.test");
            const std::string no = unique("RC-THEIRS-");
            QVERIFY(post(api("/api/vouchers/create"), money(other["dataid"].get<std::string>(), nullptr, no, 7, 10, 11, 3)).ok());
            const Json theirs = findVoucher(other["dataid"].get<std::string>(), no);
            body = money(demoDataid_, theirs["id"], unique("RC-MINE-"), 7, 10, 11, 101);
        }
        // Count taken just before the bad post, so documents created by earlier rows do not
        // disturb the comparison.
        const int before = int(get(api("/api/vouchers/list"), demoDataid_).body["data"].size());
        const Reply r = post(api(endpoint), body);
        QVERIFY(!r.ok());
        QCOMPARE(r.status, 400);
        QVERIFY(r.body["error"].is_string());
        QCOMPARE(int(get(api("/api/vouchers/list"), demoDataid_).body["data"].size()), before);
    }

    // Posting again with the existing voucher id edits that voucher in place. The id stays the
    // same, the amount and narration change, no row is added, and the bank ledger moves only by
    // the difference, 180 - 100 = 80.
    void receiptEditUpdatesThatVoucher()
    {
        const std::string no = unique("RC-EDIT-");
        QVERIFY(post(api("/api/vouchers/create"), money(demoDataid_, nullptr, no, 7, 100, 11, 101)).ok());
        const Json first = findVoucher(demoDataid_, no);
        const double bank = balance(demoDataid_, 11);
        const int count = int(get(api("/api/vouchers/list"), demoDataid_).body["data"].size());

        Json edit = money(demoDataid_, first["id"], no, 7, 180, 11, 101);
        edit["narration"] = "Corrected amount";
        const Reply r = post(api("/api/vouchers/create"), edit);
        QVERIFY2(r.ok(), r.text.c_str());
        const Json after = findVoucher(demoDataid_, no);
        QCOMPARE(after["id"], first["id"]);
        QCOMPARE(after["total_amount"], Json(180));
        QCOMPARE(after["narration"], Json("Corrected amount"));
        QCOMPARE(int(get(api("/api/vouchers/list"), demoDataid_).body["data"].size()), count);
        QCOMPARE(balance(demoDataid_, 11), bank + 80.0);
    }

    void otherWorkspaceRefused()
    {
        // Builds two fresh workspaces. Everything A posts must be invisible to B's key and
        // unchangeable through it.
        const Json a = newWorkspace("tenant.a@example.test");
        const Json b = newWorkspace("tenant.b@example.test");
        QVERIFY(a.is_object() && b.is_object());
        const std::string keyA = a["dataid"].get<std::string>(), keyB = b["dataid"].get<std::string>();
        QVERIFY(keyA != keyB);
        const std::string no = unique("JV-A-");
        QVERIFY(post(api("/api/vouchers/create"), journal(keyA, no, 15, 11, 75, 75, "BR-MAIN")).ok());
        const Json voucher = findVoucher(keyA, no);
        QVERIFY(voucher.is_object());

        // B sees nothing of A's.
        QVERIFY(!findVoucher(keyB, no).is_object());
        const Reply details = getPath(api("/api/vouchers/details?dataid=" + keyB + "&id=" + voucher["id"].dump()));
        QVERIFY(!details.ok());
        // The refusal must not be reported as a missing route.
        QVERIFY(details.status != 404);

        Json status = Json::object();
        status["dataid"] = keyB;
        status["id"] = voucher["id"];
        status["status"] = "Paid";
        QVERIFY(!post(api("/api/invoices/update_status"), status).ok());

        Json edit = Json::object();
        edit["id"] = voucher["id"];
        edit["customer_name"] = "Intruder";
        QVERIFY(!post(api("/api/vouchers/save?dataid=" + keyB), edit).ok());

        // An unknown key is refused outright.
        const std::string forged(32, 'f');
        // Every list answers 403 for a well-formed key no workspace has. An empty key answers 400
        // instead, as emptyKeyRefused shows.
        for (const char* list : {"/api/vouchers/list", "/api/masters/ledgers", "/api/masters/items",
                                 "/api/currencies/list", "/api/timesheets/list", "/api/branches/list"}) {
            const Reply r = get(api(list), forged);
            QVERIFY(!r.ok());
            QCOMPARE(r.status, 403);
        }
        // Creating a document under the unknown key must also fail.
        QVERIFY(!post(api("/api/vouchers/create"), journal(forged, unique("JV-F-"), 15, 11, 1, 1)).ok());
        // Keys in the address and the body must agree.
        QVERIFY(!post(api("/api/vouchers/create?dataid=" + keyB), journal(keyA, unique("JV-X-"), 15, 11, 1, 1)).ok());
    }

    // Lists every keyed route, GET and POST, to be called with an empty key.
    void emptyKeyRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        for (const char* list : {"/api/vouchers/list", "/api/masters/ledgers", "/api/masters/items",
                                 "/api/currencies/list", "/api/timesheets/list", "/api/branches/list"})
            QTest::addRow("GET %s", list) << "GET" << list;
        QTest::newRow("details") << "GET" << "/api/vouchers/details";
        QTest::newRow("lookup") << "GET" << "/api/vouchers/lookup";
        QTest::newRow("invoice") << "POST" << "/api/invoices/create";
        QTest::newRow("voucher") << "POST" << "/api/vouchers/create";
        QTest::newRow("status") << "POST" << "/api/invoices/update_status";
        QTest::newRow("save") << "POST" << "/api/vouchers/save";
    }
    void emptyKeyRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        Reply r;
        if (method == "GET") {
            r = get(api(path.toStdString()), "");
        } else {
            // Each POST route gets a body it could otherwise accept, with the key empty. The save
            // route takes its key from the query string, so it gets an empty dataid= there
            // instead.
            Json body = journal("", unique("JV-E-"), 15, 11, 1, 1);
            if (path.contains("invoices/create")) body = posSale("", unique("P-E-"), Json::array(), 10, 0);
            if (path.contains("status")) body = Json{{"dataid", ""}, {"id", 1}, {"status", "Paid"}};
            if (path.contains("save")) body = Json{{"id", 1}, {"customer_name", "x"}};
            r = post(api(path.toStdString() + (path.contains("save") ? "?dataid=" : "")), body);
        }
        QVERIFY(!r.ok());
        QCOMPARE(r.status, 400);
        // An empty key is a malformed request (400), unlike the 403 for an unknown key.
        QVERIFY(r.body["error"].is_string());
    }

    // Lines come back in the order posted, with the item's name in ledger_name and the posted qty,
    // rate and both percents.
    void detailsLines()
    {
        const std::string no = unique("INV-DET-");
        Json lines = Json::array({stockLine(4, 2, 100, 10, 5), stockLine(3, 1, 25, 0, 0)});
        // 2 × 100 less 10% = 180, plus 1 × 25, gives 205 net. VAT is 5% of the first line only,
        // which is 9.
        QVERIFY(post(api("/api/invoices/create"), formInvoice(demoDataid_, no, lines, 205.0, 9.0)).ok());
        const Json v = findVoucher(demoDataid_, no);
        const Reply r = getPath(api("/api/vouchers/details?dataid=" + demoDataid_ + "&id=" + v["id"].dump()));
        QVERIFY(r.ok());
        QVERIFY(r.body["details"].is_array());
        QCOMPARE(r.body["details"].size(), std::size_t(2));
        const Json first = r.body["details"][0];
        QCOMPARE(first["ledger_name"], Json("Basmati Rice 5kg"));
        QCOMPARE(first["qty"].get<double>(), 2.0);
        QCOMPARE(first["rate"].get<double>(), 100.0);
        QCOMPARE(first["discount_percent"].get<double>(), 10.0);
        QCOMPARE(first["tax_rate"].get<double>(), 5.0);
        QCOMPARE(r.body["details"][1]["ledger_name"], Json("USB-C Charging Cable 1m"));
        QCOMPARE(r.body["details"][1]["tax_rate"].get<double>(), 0.0);

        // Lines posted without the two percents read as 0.
        const std::string posNo = unique("POS-DET-");
        Json bare = Json::object();
        bare["item_id"] = 2;
        bare["qty"] = 6.0;
        bare["rate"] = 1.25;
        bare["type"] = "Out";
        // 6 × 1.25 = 7.5 net with no VAT, posted without the discount and tax keys.
        QVERIFY(post(api("/api/invoices/create"), posSale(demoDataid_, posNo, Json::array({bare}), 7.5, 0.0)).ok());
        const Json p = findVoucher(demoDataid_, posNo);
        const Reply pr = getPath(api("/api/vouchers/details?dataid=" + demoDataid_ + "&id=" + p["id"].dump()));
        QCOMPARE(pr.body["details"][0]["discount_percent"].get<double>(), 0.0);
        QCOMPARE(pr.body["details"][0]["tax_rate"].get<double>(), 0.0);
    }

    // Sets the status to Paid, then shows that an empty status is refused and leaves Paid in
    // place.
    void updateStatus()
    {
        const std::string no = unique("INV-ST-");
        QVERIFY(post(api("/api/invoices/create"),
                     formInvoice(demoDataid_, no, Json::array({stockLine(3, 1, 25, 0, 5)}), 25.0, 1.25)).ok());
        const Json v = findVoucher(demoDataid_, no);
        Json body = Json::object();
        body["dataid"] = demoDataid_;
        body["id"] = v["id"];
        body["status"] = "Paid";
        QVERIFY(post(api("/api/invoices/update_status"), body).ok());
        QCOMPARE(findVoucher(demoDataid_, no)["status"], Json("Paid"));
        body["status"] = "";
        QVERIFY(!post(api("/api/invoices/update_status"), body).ok());
        QCOMPARE(findVoucher(demoDataid_, no)["status"], Json("Paid"));
    }

    void quickEdit_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::newRow("items absent keeps the lines") << "absent";
        QTest::newRow("items empty keeps the lines") << "empty";
        QTest::newRow("loaded lines sent back") << "loaded";
    }
    void quickEdit()
    {
        QFETCH(QString, lines);
        const std::string no = unique("INV-QE-");
        Json items = Json::array({stockLine(4, 2, 100, 10, 5), stockLine(1, 1, 55, 0, 5)});
        // Posts 180 + 55 = 235 net with VAT of 9 + 2.75 = 11.75, so the invoice total is 246.75.
        QVERIFY(post(api("/api/invoices/create"), formInvoice(demoDataid_, no, items, 235.0, 11.75)).ok());
        const Json v = findVoucher(demoDataid_, no);
        const std::string detailsPath = api("/api/vouchers/details?dataid=" + demoDataid_ + "&id=" + v["id"].dump());
        const Json loaded = getPath(detailsPath).body["details"];
        const double receivable = balance(demoDataid_, 3);
        const double rice = stock(demoDataid_, 4);

        // The form's quick edit: new shipping 15 and adjustment -2.5 on a total of 246.75
        Json edit = Json::object();
        edit["id"] = v["id"];
        edit["voucher_no"] = no;
        edit["voucher_type"] = "Sales Invoice";
        // The trailing space must be stored exactly as sent.
        edit["customer_name"] = "Gulf Star Electronics ";
        edit["voucher_date"] = "2026-03-20";
        edit["due_date"] = "2026-04-20";
        edit["salesperson"] = "Sara";
        edit["shipping_charges"] = 15.0;
        edit["adjustment"] = -2.5;
        // The header total grows by the new shipping and adjustment: 15 - 2.5 = 12.5 on 246.75
        // gives 259.25.
        edit["total_amount"] = 246.75 + 12.5;
        edit["currency_code"] = "AED";
        // Whether items is absent, empty, or the loaded lines sent back, the stored lines must
        // stay as they were.
        if (lines == "empty") edit["items"] = Json::array();
        if (lines == "loaded") edit["items"] = loaded;
        const Reply r = post(api("/api/vouchers/save?dataid=" + demoDataid_), edit);
        QVERIFY2(r.ok(), r.text.c_str());

        const Json after = findVoucher(demoDataid_, no);
        QCOMPARE(after["customer_name"], Json("Gulf Star Electronics "));
        QCOMPARE(after["voucher_date"], Json("2026-03-20"));
        QCOMPARE(after["due_date"], Json("2026-04-20"));
        QCOMPARE(after["salesperson"], Json("Sara"));
        QCOMPARE(after["shipping_charges"].get<double>(), 15.0);
        QCOMPARE(after["adjustment"].get<double>(), -2.5);
        QCOMPARE(after["total_amount"].get<double>(), 259.25);
        QCOMPARE(after["voucher_type_name"], Json("Sales Invoice"));
        // The lines must read back identical to those loaded before the edit, in every row.
        QCOMPARE(getPath(detailsPath).body["details"], loaded);
        // The receivable follows the new total; the stock is unchanged.
        QCOMPARE(balance(demoDataid_, 3), receivable + 12.5);
        QCOMPARE(stock(demoDataid_, 4), rice);
    }

    void quickEditRefusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The day does not exist in that month, so the date is refused.
        QTest::newRow("bad date") << "voucher_date" << "\"2026-02-30\"";
        QTest::newRow("bad due date") << "due_date" << "\"soon\"";
        QTest::newRow("text total") << "total_amount" << "\"12\"";
        QTest::newRow("other currency") << "currency_code" << "\"USD\"";
        QTest::newRow("unknown item line") << "items" << R"([{"item_id": 999, "qty": 1.0, "rate": 1.0}])";
        QTest::newRow("zero total") << "total_amount" << "0.0";
        QTest::newRow("negative total") << "total_amount" << "-5.0";
        // A total with a fraction of a cent is refused.
        QTest::newRow("total in fractions of a cent") << "total_amount" << "26.255";
        QTest::newRow("infinite-sized total") << "total_amount" << "1e308";
        // With the invoice's 1.25 VAT kept, a total of 0.5 would leave -0.75 for the revenue line.
        QTest::newRow("total leaving a negative revenue line") << "total_amount" << "0.5";
        QTest::newRow("huge shipping") << "shipping_charges" << "1e300";
        QTest::newRow("30 kB customer name") << "customer_name" << QString("\"%1\"").arg(QString(30000, 'x'));
    }
    void quickEditRefusals()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const std::string no = unique("INV-QR-");
        // Each row starts from a fresh invoice of 26.25, that is 25 net plus 1.25 VAT.
        QVERIFY(post(api("/api/invoices/create"),
                     formInvoice(demoDataid_, no, Json::array({stockLine(3, 1, 25, 0, 5)}), 25.0, 1.25)).ok());
        const Json v = findVoucher(demoDataid_, no);
        Json edit = Json::object();
        edit["id"] = v["id"];
        edit["customer_name"] = "Changed";
        // Row values are JSON text, so strings arrive quoted and numbers arrive as numbers.
        edit[key.toStdString()] = Json::parse(value.toStdString());
        const double revenue = balance(demoDataid_, 9);
        const Reply r = post(api("/api/vouchers/save?dataid=" + demoDataid_), edit);
        QVERIFY(!r.ok());
        QCOMPARE(r.status, 400);
        // Comparing the whole listed record shows that no field was written, not only the bad one.
        QCOMPARE(findVoucher(demoDataid_, no), v); // nothing changed
        // The revenue ledger must not move, so a refused edit posts nothing to the books.
        QCOMPARE(balance(demoDataid_, 9), revenue);
    }

    // Runs last because it restarts the server. A journal posted before the restart must still be
    // listed, and the demo account must still sign in with the password captured at start, while
    // the server no longer reports a seeded demo.
    void writesSurviveARestart()
    {
        const std::string no = unique("JV-KEEP-");
        QVERIFY(post(api("/api/vouchers/create"), journal(demoDataid_, no, 15, 11, 42, 42)).ok());
        const std::string error = srv_.restart();
        QVERIFY2(error.empty(), error.c_str());
        QVERIFY(!srv_.server().seededDemo().has_value()); // seeded only on an empty database
        QVERIFY(findVoucher(demoDataid_, no).is_object());
        Json login = Json::object();
        login["email"] = "demo@kestrova.example";
        login["password"] = demoPassword_;
        QVERIFY(post(api("/api/login"), login).ok());
    }
};

KESTROVA_TEST_MAIN(TstServerApi)
#include "tst_server_api.moc"
