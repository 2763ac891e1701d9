// Request bodies with many keys: the server's parser gives what the JSON library gives (member
// order, a key given twice), in time linear in the number of keys, and refuses an object of more
// members than any request has, before a handler or the store sees it.
#include "test_main.h"

#include "kestrova_server.h"
#include "loopback_demo_server.h"
#include "request_checks.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace {

// An object of `count` keys "k0", "k1", ... (spelt `prefix` + number) with the values 0, 1, ...;
// `more` goes before its closing brace.
std::string keyedObject(int count, const std::string& prefix = "k", const std::string& more = {})
{
    std::string text = "{";
    for (int k = 0; k < count; ++k) {
        if (k) text += ',';
        text += "\"" + prefix + std::to_string(k) + "\":" + std::to_string(k);
    }
    return text + more + "}";
}

// The members of `object` after its first `skip` as text: `,"<prefix>0":0,...`.
std::string extraMembers(int count, const std::string& prefix)
{
    std::string object = keyedObject(count, prefix);
    object.front() = ',';
    object.pop_back();
    return count ? object : std::string();
}

} // namespace

class TstServerRequestKeys : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;

    static std::string api(const std::string& path) { return LoopbackDemoServer::api(path); }

    Json journalBody(const std::string& no) const
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["voucher_no"] = no;
        b["voucher_date"] = "2026-03-10";
        b["voucher_type_id"] = 2;
        b["narration"] = "Adjustment";
        b["total_amount"] = 10.0;
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["details"] = Json::array({Json{{"ledger_id", 15}, {"debit", 10.0}, {"credit", 0.0}},
                                    Json{{"ledger_id", 11}, {"debit", 0.0}, {"credit", 10.0}}});
        return b;
    }
    bool listed(const std::string& no) { return srv_.listed(no); }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("keys.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
    }
    void cleanupTestCase()
    {
        srv_.stop();
    }

    // What the parser makes of a body, beside what the library makes of it; the member limit
    // counts distinct keys of one object, each object on its own.
    void parsesAsTheLibraryDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        const auto row = [](const char* name, const std::string& text, bool ok = true, const char* errorPart = "") {
            QTest::newRow(name) << QString::fromStdString(text) << ok << QString::fromLatin1(errorPart);
        };
        const int limit = int(RequestChecks::kMaxJsonMembers);
        row("values of every kind", R"({"a":[1,-1,1.5,-0.0,1e2,18446744073709551615,"x",true,false,null,{},[]],"b":{"c":{}}})");
        row("a bare value", "7");
        row("a key given twice", R"({"a":1,"b":2,"a":3})");
        row("a key given twice, with containers", R"({"a":{"x":1},"b":2,"a":{"y":[1,{"a":0,"a":9}]},"b":[]})");
        row("a key given again in an escaped spelling", R"({"name":1,"n\u0061me":2})");
        row("sixteen keys and the first again", keyedObject(16, "k", R"(,"k0":"again")"));
        row("seventeen keys and the first and last again", keyedObject(17, "k", R"(,"k0":"again","k16":[],"k0":null)"));
        row("many keys, some again", keyedObject(900, "k", R"(,"k899":-1,"new":1,"k0":{"k0":1,"k0":2},"k450":true)"));
        row("large objects nested with the same keys",
            keyedObject(30, "k", R"(,"k5":)" + keyedObject(30, "k", R"(,"k5":)" + keyedObject(30)) + R"(,"k6":6)"));
        row("large objects in a list with the same keys",
            "[" + keyedObject(30) + "," + keyedObject(30, "k", R"(,"k0":7)") + "," + keyedObject(30, "k", R"(,"k30":30)") + "]");
        row("members up to the limit", keyedObject(limit));
        row("members up to the limit, each given again", keyedObject(limit, "k", extraMembers(limit, "k")));
        row("objects up to the limit, side by side",
            "[" + keyedObject(limit) + "," + keyedObject(limit) + ",{\"a\":" + keyedObject(limit) + "}]");
        row("one member past the limit", keyedObject(limit + 1), false, "too many members");
        row("one member past the limit, deep inside",
            R"({"details":[{"a":1},{"x":)" + keyedObject(limit + 1) + "}]}", false, "too many members");
        row("sixty thousand keys", keyedObject(60000), false, "too many members");
        row("a large object cut short", keyedObject(40, "k", R"(,"k3":)"), false, "not valid JSON");
        row("a large object with a trailing comma", keyedObject(40, "k", ","), false, "not valid JSON");
        row("a long key in a large object", keyedObject(40, "k", ",\"" + std::string(70000, 'k') + "\":1"), false,
            "too long");
        row("a large object nested too deeply",
            std::string(63, '[') + keyedObject(40, "k", R"(,"k1":[1])") + std::string(63, ']'), false, "nested too deeply");
    }
    void parsesAsTheLibraryDoes()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        const std::string body = text.toStdString();
        const RequestChecks::ParsedJson parsed = RequestChecks::parseJson(body);
        QVERIFY2(parsed.ok() == ok, parsed.error.c_str());
        if (ok) {
            // The dump tells member order and the kind of every number.
            QCOMPARE(QByteArray::fromStdString(parsed.value.dump()), QByteArray::fromStdString(Json::parse(body).dump()));
        } else {
            QVERIFY2(parsed.error.find(errorPart.toStdString()) != std::string::npos, parsed.error.c_str());
            QVERIFY(parsed.value.is_null());
        }
    }

    // With the member limit out of the way, a million keys (a few given again) are read in
    // linear time: a parser comparing each new key with every earlier one would run far beyond
    // the test's time-out here.
    void millionKeysWithoutTheLimit()
    {
        constexpr int kKeys = 1000000;
        const std::string body = keyedObject(kKeys, "", R"(,"0":"first again","999999":"last again","5":null)");
        RequestChecks::ParseLimits limits;
        limits.maxMembers = std::size_t(-1);
        const RequestChecks::ParsedJson parsed = RequestChecks::parseJson(body, limits);
        QVERIFY2(parsed.ok(), parsed.error.c_str());
        QCOMPARE(parsed.value.size(), std::size_t(kKeys));
        std::size_t k = 0;
        for (const auto& [key, value] : parsed.value.items()) {
            if (key != std::to_string(k)) QFAIL(("key " + std::to_string(k) + " is " + key).c_str());
            const Json expected = k == 0 ? Json("first again") : k == 999999 ? Json("last again") : k == 5 ? Json(nullptr) : Json(k);
            if (value != expected) QFAIL(("key " + key + " has " + value.dump()).c_str());
            ++k;
        }
    }

    // Bodies posted to the server over loopback: one of tens of thousands of keys is refused at
    // once naming the limit, stores nothing, and the server answers others; a body with many
    // members short of the limit, or one key given many times, is posted as usual.
    void manyKeysPosted_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("60,000 keys in the body") << "body" << 60000 << true << false;
        QTest::newRow("60,000 keys in a line") << "line" << 60000 << true << false;
        QTest::newRow("members just past the limit") << "body" << int(RequestChecks::kMaxJsonMembers) << true << false;
        QTest::newRow("members up to the limit") << "body" << int(RequestChecks::kMaxJsonMembers) - 20 << true << true;
        QTest::newRow("one key 20,000 times") << "body" << 20000 << false << true;
    }
    void manyKeysPosted()
    {
        QFETCH(QString, where);
        QFETCH(int, count);
        QFETCH(bool, distinct);
        QFETCH(bool, accepted);
        const std::string no = srv_.unique("JV-KEYS-");
        std::string body = journalBody(no).dump();
        std::string extra;
        if (distinct) {
            extra = extraMembers(count, "x");
        } else {
            for (int k = 0; k < count; ++k) extra += ",\"narration\":\"Adjustment " + std::to_string(k) + "\"";
        }
        if (where == "line") {
            const std::string firstLine = R"({"ledger_id":15,"debit":10.0,"credit":0.0)";
            const auto at = body.find(firstLine);
            QVERIFY(at != std::string::npos);
            body.insert(at + firstLine.size(), extra);
        } else {
            body.insert(body.size() - 1, extra);
        }
        const auto res = srv_.client().Post(api("/api/vouchers/create").c_str(), body, "application/json");
        QVERIFY(res);
        const Json reply = Json::parse(res->body, nullptr, false);
        if (accepted) {
            QVERIFY2(res->status == 200 && reply.value("success", false), res->body.substr(0, 300).c_str());
        } else {
            QCOMPARE(res->status, 400);
            QVERIFY2(reply.value("error", std::string()).find("too many members") != std::string::npos, res->body.c_str());
        }
        QCOMPARE(listed(no), accepted);
        const auto status = srv_.client().Get("/status");
        QVERIFY(status);
        QCOMPARE(status->status, 200);
    }
};

KESTROVA_TEST_MAIN(TstServerRequestKeys)
#include "tst_server_request_keys.moc"
