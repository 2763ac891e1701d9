// kestrova_server against hostile input: nesting, amounts, texts, bodies, content types, Host
// headers and slow clients, each over loopback against the server in-process.
#include "test_main.h"
#include "loopback_demo_server.h"

#include "kestrova_server.h"
#include "raw_connection.h"
#include "request_checks.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

// Status 0 with a null body stands for no answer at all. ok() needs an object whose "success" is
// true. error() gives an empty string for any other body, so a find() on it yields npos rather
// than matching.
struct Reply {
    int status = 0;
    Json body;
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
    std::string error() const { return body.is_object() ? body.value("error", std::string()) : std::string(); }
};

// Builds one voucher detail line. Debit and credit are taken as Json so callers can pass any JSON
// value, not only doubles.
Json line(std::int64_t ledger, Json debit, Json credit)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = std::move(debit);
    l["credit"] = std::move(credit);
    return l;
}

// Builds a journal voucher body with a fixed date, type 2, currency, rate 1.0 and branch; tests
// then overwrite single fields (type 5 for invoices, exchange_rate, voucher_no) to vary one thing
// per row.
Json journal(const std::string& dataid, const std::string& no, Json total, Json details)
{
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = "2026-03-10";
    b["voucher_type_id"] = 2;
    b["narration"] = "Adjustment";
    b["total_amount"] = std::move(total);
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = "BR-DXB";
    b["details"] = std::move(details);
    return b;
}

// Wraps inner in depth array levels, e.g. nested(2) gives "[[1]]"; nested(64) is 64 levels with no
// object around it.
std::string nested(int depth, const std::string& inner = "1")
{
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

} // namespace

// One in-process server, started once in initTestCase, serves every test and row against the same
// limits.sqlite database. So stored vouchers and users accumulate, and counter_ keeps voucher
// numbers and emails distinct across rows.
class TstServerLimits : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;
    int counter_ = 0;

    static std::string api(const std::string& path) { return "/kestrova_backend/index.php" + path; }
    // Pre-increments, so the first call yields prefix + "1"; the counter is shared by all tests.
    std::string unique(const char* prefix) { return prefix + std::to_string(++counter_); }

    // A failed request leaves the default Reply. Parsing with exceptions off turns a non-JSON body
    // into a discarded value, so ok() is false instead of the test throwing.
    Reply wrap(const httplib::Result& res)
    {
        Reply r;
        if (!res) return r;
        r.status = res->status;
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    Reply postText(const std::string& path, const std::string& body, const char* type = "application/json")
    {
        return wrap(srv_.client().Post(path.c_str(), body, type));
    }
    Reply post(const std::string& path, const Json& body) { return postText(path, body.dump()); }
    Json list(const std::string& path) { return wrap(srv_.client().Get((path + "?dataid=" + dataid_).c_str())).body; }
    // Reads back the voucher list for this dataid; tests use it to prove that a refused voucher
    // was not stored and that an accepted one was.
    bool listed(const std::string& no)
    {
        const Json l = list(api("/api/vouchers/list"));
        for (const Json& v : l["data"])
            if (v["voucher_no"] == no) return true;
        return false;
    }

private slots:
    // start() returns an empty string on success and a message otherwise; the dataid it reports is
    // sent with every later request.
    void initTestCase()
    {
        const std::string error = srv_.start("limits.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
    }
    // Runs once after the last test, so the server outlives every row of every test.
    void cleanupTestCase() { srv_.stop(); }

    // Nesting is refused at parse, before any handler sees the body, and the server lives on.
    void nestingDepthLimited_data()
    {
        // The depth column counts arrays inside the outer object, so 63 gives 64 levels in all and
        // 64 gives 65. Only the 65-level row and the 70,000-level rows must be refused for depth.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("refusedForDepth");
        QTest::newRow("64 levels in a sign-in") << "/api/login" << 63 << false;
        QTest::newRow("65 levels in a sign-in") << "/api/login" << 64 << true;
        QTest::newRow("70,000 levels in a voucher line") << "/api/vouchers/create" << 70000 << true;
        QTest::newRow("70,000 levels in a stock line") << "/api/invoices/create" << 70000 << true;
    }
    void nestingDepthLimited()
    {
        QFETCH(QString, path);
        QFETCH(int, depth);
        QFETCH(bool, refusedForDepth);
        Json base = journal(dataid_, unique("JV-DEEP-"), 10.0, Json::array({line(15, 10.0, 0.0), line(11, 0.0, 10.0)}));
        // The invoice route is sent type 5, the type invoiceNumbersBounded also uses on that
        // route.
        if (path.endsWith("invoices/create")) base["voucher_type_id"] = 5;
        // The object itself is one level; `depth` arrays sit inside it.
        std::string text = base.dump();
        // Drops the closing brace of the dumped object so one more key can be appended inside it
        // before the brace is put back.
        text.pop_back();
        const bool inStock = path.endsWith("invoices/create");
        // On the invoice route the nesting sits inside an item: object, items array and item
        // object make three levels, so depth - 2 arrays keep the total at depth + 1. This matches
        // the voucher case, object plus depth arrays.
        text += inStock ? R"(,"items":[{"item_id":1,"qty":1,"x":)" : R"(,"extra":)";
        text += nested(inStock ? depth - 2 : depth);
        text += inStock ? "}]}" : "}";
        const Reply r = postText(api(path.toStdString()), text);
        // A non-zero status shows the server answered at all, even for 70,000 levels.
        QVERIFY(r.status != 0);
        // The accepted 64-level sign-in may still fail on its credentials, so success is only
        // required to be false on refused rows.
        QVERIFY(!r.ok() || !refusedForDepth);
        // Checked both ways: the 64-level row must fail for some other reason, never for depth.
        QCOMPARE(r.error().find("nested too deeply") != std::string::npos, refusedForDepth);
        if (refusedForDepth) QCOMPARE(r.status, 400);
        // A healthy /status after every row shows the deep body did not bring the server down.
        QCOMPARE(wrap(srv_.client().Get("/status")).status, 200);
    }

    void parseHelper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("object") << R"({"a":[1,{"b":"c"}]})" << true << "";
        // 64 levels pass and 65 fail, so the limit counts levels rather than brackets. The mixed
        // row repeats array plus object 33 times, giving 66 levels, so objects and arrays count
        // alike.
        QTest::newRow("64 levels") << QString::fromStdString(nested(64)) << true << "";
        QTest::newRow("65 levels") << QString::fromStdString(nested(65)) << false << "nested too deeply";
        std::string mixed;
        for (int i = 0; i < 33; ++i) mixed += "[{\"a\":";
        mixed += "1";
        for (int i = 0; i < 33; ++i) mixed += "}]";
        QTest::newRow("objects and arrays, 66 levels") << QString::fromStdString(mixed) << false << "nested too deeply";
        QTest::newRow("not JSON") << "{not json" << false << "not valid JSON";
        QTest::newRow("trailing text") << "{} x" << false << "not valid JSON";
        // A number beyond the double range is reported as invalid JSON, not as a too-large amount.
        QTest::newRow("number overflow") << "[1e400]" << false << "not valid JSON";
        QTest::newRow("long text") << QString::fromStdString("[\"" + std::string(70000, 'a') + "\"]") << false
                                   << "too long";
        QTest::newRow("long key") << QString::fromStdString("{\"" + std::string(70000, 'a') + "\":1}") << false
                                  << "too long";
    }
    void parseHelper()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        const auto parsed = RequestChecks::parseJson(text.toStdString());
        QCOMPARE(parsed.ok(), ok);
        // On success the helper's value must equal the library's own parse, so the check never
        // alters an accepted document.
        if (ok) QCOMPARE(parsed.value, Json::parse(text.toStdString()));
        else QVERIFY2(parsed.error.find(errorPart.toStdString()) != std::string::npos, parsed.error.c_str());
    }

    void centsHelper_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("cents");
        // 0.1 + 0.2 is 0.30000000000000004 as a double yet maps to 30 cents. 1e12 is the largest
        // amount accepted and 1e12 + 0.01 is refused. Fractions below a cent and non-finite values
        // give no value.
        QTest::newRow("whole") << 100.0 << true << qint64(10000);
        QTest::newRow("cents") << 12.34 << true << qint64(1234);
        QTest::newRow("binary residue") << 0.1 + 0.2 << true << qint64(30);
        QTest::newRow("negative") << -5.05 << true << qint64(-505);
        QTest::newRow("largest") << 1e12 << true << qint64(100000000000000);
        QTest::newRow("largest with cents") << 999999999999.99 << true << qint64(99999999999999);
        QTest::newRow("above the largest") << 1e12 + 0.01 << false << qint64(0);
        QTest::newRow("1e16") << 1e16 << false << qint64(0);
        QTest::newRow("1e308") << 1e308 << false << qint64(0);
        QTest::newRow("infinity") << HUGE_VAL << false << qint64(0);
        QTest::newRow("NaN") << std::nan("") << false << qint64(0);
        QTest::newRow("half a cent") << 10.005 << false << qint64(0);
        QTest::newRow("a tenth of a cent") << 0.001 << false << qint64(0);
    }
    void centsHelper()
    {
        QFETCH(double, value);
        QFETCH(bool, valid);
        QFETCH(qint64, cents);
        const auto c = RequestChecks::centsOf(value);
        QCOMPARE(c.has_value(), valid);
        if (valid) {
            QCOMPARE(qint64(*c), cents);
            // amountOf converts cents back to the value rounded to two places, e.g. 1234 gives
            // 12.34.
            QCOMPARE(RequestChecks::amountOf(*c), std::round(value * 100.0) / 100.0);
        }
        // Independent of the row: centsText keeps the sign and always two decimals, so -505 gives
        // "-5.05" and 7 gives "0.07".
        QCOMPARE(RequestChecks::centsText(-505), std::string("-5.05"));
        QCOMPARE(RequestChecks::centsText(7), std::string("0.07"));
    }

    // Vouchers balance in exact cents; amounts are finite, bounded, never negative, one side per
    // line; the total is above zero and agrees with the lines. A refusal stores nothing and the
    // ledgers keep readable balances.
    void voucherAmounts_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("errorPart");
        // 100 debit on ledger 15 against 100 credit on ledger 11. Rows that vary only the total or
        // the rate reuse it, so those fields alone decide the outcome.
        const QString ok = R"([{"ledger_id":15,"debit":100.0,"credit":0.0},{"ledger_id":11,"debit":0.0,"credit":100.0}])";
        QTest::newRow("balanced") << ok << "100.0" << "1.0" << true << "";
        // Compared as doubles the two sides differ by a residue, but both round to 30 cents, so
        // the voucher must balance.
        QTest::newRow("binary residue in the lines")
            << R"([{"ledger_id":15,"debit":0.30000000000000004,"credit":0},{"ledger_id":11,"debit":0,"credit":0.3}])"
            << "0.3" << "1.0" << true << "";
        // 100.004 is refused as not whole cents, while the 100.01 row is whole cents and refused
        // only for not balancing.
        QTest::newRow("0.004 apart") << R"([{"ledger_id":15,"debit":100.004,"credit":0},{"ledger_id":11,"debit":0,"credit":100}])"
                                     << "100" << "1.0" << false << "whole cents";
        QTest::newRow("a cent apart") << R"([{"ledger_id":15,"debit":100.01,"credit":0},{"ledger_id":11,"debit":0,"credit":100}])"
                                      << "100.01" << "1.0" << false << "do not balance";
        // Two 1e308 debits would sum past the double range, as would the credits, leaving only the
        // 5 apart. The row expects the per-amount bound's message, not a balance result.
        QTest::newRow("infinities cancelling")
            << R"([{"ledger_id":15,"debit":1e308,"credit":0},{"ledger_id":15,"debit":1e308,"credit":0},{"ledger_id":15,"debit":5,"credit":0},)"
               R"({"ledger_id":11,"debit":0,"credit":1e308},{"ledger_id":11,"debit":0,"credit":1e308}])"
            << "5" << "1.0" << false << "at most 1,000,000,000,000";
        // 10000000000000001 lies beyond what a double holds exactly; the row expects the 1e12
        // bound's message rather than any balance outcome.
        QTest::newRow("beyond double precision")
            << R"([{"ledger_id":15,"debit":10000000000000001,"credit":0},{"ledger_id":11,"debit":0,"credit":10000000000000000}])"
            << "10000000000000001" << "1.0" << false << "at most 1,000,000,000,000";
        QTest::newRow("negative amounts")
            << R"([{"ledger_id":15,"debit":-100,"credit":0},{"ledger_id":11,"debit":0,"credit":-100}])"
            << "100" << "1.0" << false << "must not be negative";
        QTest::newRow("both sides on one line")
            << R"([{"ledger_id":15,"debit":100,"credit":50},{"ledger_id":11,"debit":50,"credit":100}])"
            << "150" << "1.0" << false << "not both";
        QTest::newRow("total zero")
            << R"([{"ledger_id":15,"debit":0,"credit":0},{"ledger_id":11,"debit":0,"credit":0}])"
            << "0" << "1.0" << false << "above zero";
        // Lines total 100 against a header total of 90.
        QTest::newRow("total disagrees") << ok << "90.0" << "1.0" << false << "does not agree";
        QTest::newRow("total negative") << ok << "-100.0" << "1.0" << false << "must not be negative";
        // The rate must be above zero and at most 1e9; zero, negative and 1e300 are each refused.
        QTest::newRow("rate zero") << ok << "100.0" << "0" << false << "greater than zero";
        QTest::newRow("rate negative") << ok << "100.0" << "-2" << false << "greater than zero";
        QTest::newRow("rate huge") << ok << "100.0" << "1e300" << false << "at most 1,000,000,000";
    }
    void voucherAmounts()
    {
        QFETCH(QString, details);
        QFETCH(QString, total);
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        QFETCH(QString, errorPart);
        const std::string no = unique("JV-AMT-");
        // Total, details and rate come as JSON text so integers, negatives and exponents reach the
        // server exactly as written.
        Json body = journal(dataid_, no, Json::parse(total.toStdString()), Json::parse(details.toStdString()));
        body["exchange_rate"] = Json::parse(rate.toStdString());
        const Reply r = post(api("/api/vouchers/create"), body);
        QCOMPARE(r.ok(), accepted);
        // Bodies larger than the route's limit get 413, and their error text is not checked.
        if (body.dump().size() > KestrovaServer::kDocumentBodyBytes) {
            // beyond the route's body limit: refused before it is read
            QCOMPARE(r.status, 413);
        } else if (!accepted) {
            QCOMPARE(r.status, 400);
            QVERIFY2(r.error().find(errorPart.toStdString()) != std::string::npos, r.error().c_str());
        }
        // A refusal must store nothing, and an accepted row must be listed.
        QCOMPARE(listed(no), accepted);
        // A balance the server could not write as a JSON number would arrive as something else and
        // fail this check, for example after an overflowing sum.
        const Json ledgers = list(api("/api/masters/ledgers"));
        for (const Json& l : ledgers["data"])
            QVERIFY2(l["current_balance"].is_number(), l.dump().c_str());
    }

    // Header amounts of an invoice and the numbers of its stock lines are bounded too.
    void invoiceNumbersBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("huge shipping") << "shipping_charges" << "1e300";
        QTest::newRow("shipping in fractions of a cent") << "shipping_charges" << "0.125";
        QTest::newRow("huge adjustment") << "adjustment" << "-1e300";
        QTest::newRow("huge quantity") << "qty" << "1e300";
        QTest::newRow("huge rate") << "rate" << "-1e300";
    }
    void invoiceNumbersBounded()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const std::string no = unique("INV-NUM-");
        // Debit 105 on ledger 3 against credits of 100 and 5, with one Out item of quantity 1 at
        // 100. The first post must succeed, so the second refusal comes from the changed field
        // alone.
        Json body = journal(dataid_, no, 105.0, Json::array({line(3, 105.0, 0.0), line(9, 0.0, 100.0), line(7, 0.0, 5.0)}));
        body["voucher_type_id"] = 5;
        body["shipping_charges"] = 0.0;
        body["adjustment"] = 0.0;
        Json item = Json::object();
        item["item_id"] = 1;
        item["qty"] = 1;
        item["rate"] = 100.0;
        item["type"] = "Out";
        body["items"] = Json::array({item});
        QVERIFY(post(api("/api/invoices/create"), body).ok());
        // A new number keeps the second post from being refused as a duplicate.
        body["voucher_no"] = no + "-B";
        // Quantity and rate belong to the item; shipping and adjustment belong to the header.
        if (key == "qty" || key == "rate") body["items"][0][key.toStdString()] = Json::parse(value.toStdString());
        else body[key.toStdString()] = Json::parse(value.toStdString());
        const Reply r = post(api("/api/invoices/create"), body);
        QVERIFY(!r.ok());
        QCOMPARE(r.status, 400);
        QVERIFY(!listed(no + "-B"));
    }

    // Text fields have bounded lengths; a huge text is refused whole, whatever the field.
    void textLengthsBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        // Narrations allow 4,000 and refuse 4,001; voucher numbers refuse 201. The 30 MB row
        // exceeds the body limit and must get 413 instead of 400.
        QTest::newRow("narration of 4,000") << "narration" << 4000 << true;
        QTest::newRow("narration of 4,001") << "narration" << 4001 << false;
        QTest::newRow("narration of 30 MB") << "narration" << 30 * 1000 * 1000 << false;
        QTest::newRow("voucher number of 201") << "voucher_no" << 201 << false;
        QTest::newRow("line narration of 4,001") << "line narration" << 4001 << false;
        // 4,000 two-byte letters make 8,000 bytes yet must be accepted, so the narration limit
        // counts letters, not bytes.
        QTest::newRow("Arabic narration of 4,000 letters") << "arabic" << 4000 << true;
    }
    void textLengthsBounded()
    {
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        std::string no = unique("JV-TXT-");
        Json body = journal(dataid_, no, 10.0, Json::array({line(15, 10.0, 0.0), line(11, 0.0, 10.0)}));
        std::string text(std::size_t(length), 'x');
        if (key == "narration") body["narration"] = text;
        // Pads the unique number to exactly length characters, e.g. an 8-character "JV-TXT-5" plus
        // 193 x's gives 201. `no` is updated too, so listed() looks for the padded number.
        if (key == "voucher_no") body["voucher_no"] = no = no + text.substr(no.size());
        if (key == "line narration") body["details"][0]["narration"] = text;
        if (key == "arabic") {
            std::string arabic;
            for (int i = 0; i < length; ++i) arabic += "\xD8\xB9"; // ain, two bytes each
            body["narration"] = arabic;
        }
        const Reply r = post(api("/api/vouchers/create"), body);
        QCOMPARE(r.ok(), accepted);
        if (body.dump().size() > KestrovaServer::kDocumentBodyBytes) {
            // beyond the route's body limit: refused before it is read
            QCOMPARE(r.status, 413);
        } else if (!accepted) {
            QCOMPARE(r.status, 400);
            QVERIFY2(r.error().find("too long") != std::string::npos, r.error().c_str());
        }
        QCOMPARE(listed(no), accepted);
    }

    // A POST is served only when sent as JSON: a web page can send text/plain or a form
    // without asking first, and must not be able to spend or withdraw enrolment codes.
    void postsNeedJsonContentType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("served");
        // The media type is matched without regard to case or parameters. text/plain, forms,
        // multipart and a missing type must all get 415.
        QTest::newRow("application/json") << "application/json" << true;
        QTest::newRow("with charset") << "application/json; charset=utf-8" << true;
        QTest::newRow("upper case") << "Application/JSON" << true;
        QTest::newRow("text/plain") << "text/plain" << false;
        QTest::newRow("form") << "application/x-www-form-urlencoded" << false;
        QTest::newRow("multipart") << "multipart/form-data; boundary=x" << false;
        QTest::newRow("none") << "" << false;
    }
    void postsNeedJsonContentType()
    {
        QFETCH(QString, type);
        QFETCH(bool, served);
        Json login = Json::object();
        login["email"] = "nobody@example.test";
        login["password"] = "x";
        // The unknown email makes every row fail, so only the status tells the rows apart: 415
        // exactly when the type is not served.
        const Reply r = postText(api("/api/login"), login.dump(), type.toUtf8().constData());
        QVERIFY(!r.ok());
        QCOMPARE(r.status == 415, !served);
        // The refusal names the required type, so a client learns what to send.
        if (!served) QVERIFY2(r.error().find("application/json") != std::string::npos, r.error().c_str());
    }
    // Twelve registrations with a wrong code, each sent as text/plain, must get 415. The real code
    // must still register afterwards, showing the refused posts were never counted as wrong
    // attempts against it.
    void wrongCodesAsTextDoNotWithdrawTheCode()
    {
        const std::string code = srv_.server().issueEnrolmentCode();
        Json reg = Json::object();
        reg["name"] = "Page";
        reg["company_name"] = "Page";
        for (int i = 0; i < 12; ++i) {
            reg["email"] = unique("page") + "@example.test";
            // Picks a wrong code that differs from the issued one even if the issued code happens
            // to be "12345678".
            reg["otp"] = code == "12345678" ? "87654321" : "12345678";
            QCOMPARE(postText(api("/api/register"), reg.dump(), "text/plain").status, 415);
        }
        reg["email"] = unique("owner") + "@example.test";
        reg["otp"] = code;
        const Reply r = post(api("/api/register"), reg);
        QVERIFY2(r.ok(), r.error().c_str());
    }

    // While bound to loopback only a loopback Host is served (a rebound name is not).
    void loopbackHostOnly_data()
    {
        // %1 is replaced with the server's port. Any 127.x address, localhost in any case and
        // [::1] are served. Other names, a name only starting with localhost, a LAN address, a
        // malformed port and a missing Host get 403.
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("served");
        QTest::newRow("127.0.0.1 with port") << "127.0.0.1:%1" << true;
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("LOCALHOST with port") << "LOCALHOST:%1" << true;
        QTest::newRow("::1") << "[::1]:%1" << true;
        QTest::newRow("127.0.0.2") << "127.0.0.2:%1" << true;
        QTest::newRow("rebound name") << "attacker.example:%1" << false;
        QTest::newRow("localhost as a subdomain") << "localhost.attacker.example" << false;
        QTest::newRow("a LAN address") << "192.168.1.10:%1" << false;
        QTest::newRow("a bad port") << "127.0.0.1:80x" << false;
        QTest::newRow("no Host") << "" << false;
    }
    void loopbackHostOnly()
    {
        QFETCH(QString, host);
        QFETCH(bool, served);
        const std::string h = host.contains("%1") ? host.arg(srv_.server().port()).toStdString() : host.toStdString();
        // Both the health route and a data route are tried, so the Host rule must hold for each.
        for (const char* path : {"/status", "/kestrova_backend/api/vouchers/list?dataid="}) {
            RawConnection c(srv_.server().port());
            QVERIFY(c.connected());
            // Only the list path ends in '=' and gets the dataid. Connection: close asks the
            // server to end the connection after the reply.
            std::string request = std::string("GET ") + path + (std::string(path).back() == '=' ? dataid_ : "")
                                + " HTTP/1.1\r\nConnection: close\r\n";
            if (!h.empty()) request += "Host: " + h + "\r\n";
            QVERIFY(c.send(request + "\r\n"));
            const std::string reply = c.receive();
            // Served replies carry "success":true for the list or "healthy" for /status; refused
            // replies must carry neither.
            QCOMPARE(RawConnection::status(reply), served ? 200 : 403);
            QCOMPARE(reply.find(R"("success":true)") != std::string::npos || reply.find("healthy") != std::string::npos,
                     served);
        }
    }
    void loopbackAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.1.2.3") << "127.1.2.3" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("localhost") << "localhost" << true;
        // The wildcard addresses are not loopback even though they cover it, while any 127.x
        // address is.
        QTest::newRow("all IPv4") << "0.0.0.0" << false;
        QTest::newRow("all IPv6") << "::" << false;
        QTest::newRow("LAN") << "192.168.1.10" << false;
        QTest::newRow("a name") << "server.example" << false;
    }
    void loopbackAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loopback);
        QCOMPARE(KestrovaServer::isLoopbackAddress(address.toStdString()), loopback);
    }

    // The body limit holds for chunked bodies: the server stops reading at the limit.
    void chunkedBodyLimited()
    {
        RawConnection c(srv_.server().port());
        QVERIFY(c.connected());
        QVERIFY(c.send("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
        // 40 MB of blanks in 1 MB chunks, then the end of the body.
        const std::string chunk = "100000\r\n" + std::string(0x100000, ' ') + "\r\n";
        bool sentAll = true;
        // Sending stops at the first failure, which happens when the server stops reading and
        // closes the connection.
        for (int i = 0; i < 40 && sentAll; ++i) sentAll = c.send(chunk);
        if (sentAll) sentAll = c.send("0\r\n\r\n");
        const std::string reply = c.receive();
        // If every chunk went through, the reply must be 413. A send that failed part-way already
        // shows the server stopped reading.
        QVERIFY2(!sentAll || RawConnection::status(reply) == 413, reply.substr(0, 200).c_str());
        // A fresh request proves the server still serves others after the oversized body.
        QCOMPARE(wrap(srv_.client().Get("/status")).status, 200);
    }
    void lengthBodyLimited()
    {
        RawConnection c(srv_.server().port());
        QVERIFY(c.connected());
        // 41,943,040 is 40 × 1,048,576. No body follows the headers, so the 413 must come from the
        // declared length alone.
        QVERIFY(c.send("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/json\r\nContent-Length: 41943040\r\n\r\n"));
        const std::string reply = c.receive();
        QCOMPARE(RawConnection::status(reply), 413);
    }

    // A connection that stops sending its headers is closed after a short time-out.
    void stalledHeadersTimeOut()
    {
        RawConnection c(srv_.server().port(), 12);
        QVERIFY(c.connected());
        // The headers lack their closing blank line, so the request never completes; the server
        // must either close the connection or answer 400.
        QVERIFY(c.send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        const std::string reply = c.receive();
        QVERIFY2(c.closedByPeer() || RawConnection::status(reply) == 400, reply.c_str());
    }

    // Two dozen clients trickling their headers leave the server answering others.
    void slowClientsDoNotStopTheServer()
    {
        // Twenty-four connections each leave partial headers open. A second thread keeps them
        // alive while another client's request must still get 200.
        std::atomic<bool> stop{false};
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < 24; ++i) {
            slow.push_back(std::make_unique<RawConnection>(srv_.server().port()));
            QVERIFY(slow.back()->connected());
            QVERIFY(slow.back()->send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        }
        // One header byte a second from each: never idle long enough for a read time-out.
        std::thread trickle([&] {
            while (!stop) {
                for (auto& c : slow) c->send("X");
                for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        httplib::Client other("127.0.0.1", srv_.server().port());
        // Ten-second timeouts bound how long the served request may take while the slow
        // connections stay open.
        other.set_connection_timeout(10, 0);
        other.set_read_timeout(10, 0);
        const auto res = other.Get("/status");
        // The thread is stopped and joined before any QVERIFY. A failing check returns early, and
        // destroying a joinable std::thread calls std::terminate while the thread still uses
        // `slow`.
        stop = true;
        trickle.join();
        QVERIFY(res);
        QCOMPARE(res->status, 200);
    }
};

KESTROVA_TEST_MAIN(TstServerLimits)
#include "tst_server_limits.moc"
