// Sales whose outcome is unknown: how the server's answers read (the look-up, a look-up the
// server does not have, the voucher list), how a sale moves from being checked to settled, that
// a new cart never takes the unresolved sale's number, and that the sales are kept on disk whole
// (also the one on its way, never with the workspace's key) and taken again by the next session
// of that user.
#include "pos/counter_session.h"
#include "pos/sale_request.h"
#include "pos/unresolved_sale.h"
#include "prefs/preferences_store.h"
#include "temp_prefs.h"
#include "test_main.h"

#include <QSignalSpy>

Q_DECLARE_METATYPE(SaleResolution::Answer)

namespace {

Item coffee()
{
    Json j = Json::object();
    j["id"] = 11;
    j["item_code"] = "COF";
    j["name"] = "Coffee Beans 1kg";
    j["sales_rate"] = 55.0;
    j["tax_percent"] = 5.0;
    return Item::fromJson(j);
}

// A session whose cart holds two bags of coffee, posted once as cash under POS-1 (57.75 each
// with VAT: 115.50), the post unanswered.
struct LostSale {
    CounterSession session;
    QString number;
    Json body;

    explicit LostSale(PaymentMode mode = PaymentMode::Cash)
    {
        int made = 0;
        session.setNumberSourceForTesting([made]() mutable { return QStringLiteral("POS-%1").arg(++made); });
        session.cart()->addItem(coffee(), 2);
        SaleInput in = SaleInput::fromCart(*session.cart());
        in.dataid = QStringLiteral("tenant");
        in.branchId = QStringLiteral("BR-1");
        in.mode = mode;
        in.tendered = QStringLiteral("120");
        number = session.saleNumber(SaleResolution::cartKey(in));
        body = SaleRequest::build(in, number, QDate(2026, 12, 17));
        session.recordSaleAttempt(in, body);
        session.setSaleInFlight(true);
        session.setSaleInFlight(false);
        session.setPendingSaleUnresolved();
    }
};

Json ok(Json data) { return Json{{"success", true}, {"data", std::move(data)}}; }

} // namespace

class TstUnresolvedSales : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SaleResolution::forgetLookupAbsenceForTesting(); }

    void readsTheLookup_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<SaleResolution::Answer>("answer");
        using A = SaleResolution::Answer;
        QTest::newRow("stored") << R"({"success":true,"data":{"voucher_no":"POS-1","body":{"voucher_no":"POS-1"}}})" << A::Recorded;
        QTest::newRow("not stored") << R"({"success":true,"data":null})" << A::NotRecorded;
        QTest::newRow("connection lost") << R"({"success":false,"error":"Connection failed: Connection closed"})" << A::Unknown;
        QTest::newRow("time limit") << R"({"success":false,"error":"Failed to reach API endpoint."})" << A::Unknown;
        QTest::newRow("a 500") << R"({"success":false,"error":"API returned status code: 500"})" << A::Unknown;
        QTest::newRow("a 404 page") << R"({"success":false,"error":"API returned status code: 404"})" << A::LookupAbsent;
        QTest::newRow("a 405 page") << R"({"success":false,"error":"API returned status code: 405"})" << A::LookupAbsent;
        QTest::newRow("our server's unknown endpoint") << R"({"success":false,"error":"Unknown endpoint /api/vouchers/lookup."})" << A::LookupAbsent;
        QTest::newRow("a route not found") << R"({"success":false,"message":"x","error":"Route not found"})" << A::LookupAbsent;
        QTest::newRow("success as text") << R"({"success":"true","data":null})" << A::Unknown;
        QTest::newRow("no data") << R"({"success":true})" << A::Unknown;
        QTest::newRow("data a list") << R"({"success":true,"data":[]})" << A::Unknown;
        QTest::newRow("not an object") << R"([1,2])" << A::Unknown;
    }
    void readsTheLookup()
    {
        QFETCH(QString, reply);
        const SaleResolution::Reading r = SaleResolution::readLookup(*JsonUtil::parse(reply.toUtf8()));
        QTEST(r.answer, "answer");
        QVERIFY(!r.listed);
        if (r.answer == SaleResolution::Answer::Recorded)
            QCOMPARE(JsonUtil::text(r.stored, "voucher_no"), QStringLiteral("POS-1"));
    }

    void readsTheList_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<SaleResolution::Answer>("answer");
        using A = SaleResolution::Answer;
        QTest::newRow("listed") << R"({"success":true,"data":[{"voucher_no":"INV-9"},{"voucher_no":"POS-1","total_amount":115.5}]})" << A::Recorded;
        QTest::newRow("listed with blanks") << R"({"success":true,"data":[{"voucher_no":" POS-1 "}]})" << A::Recorded;
        QTest::newRow("a longer number only") << R"({"success":true,"data":[{"voucher_no":"POS-10"},{"voucher_no":"XPOS-1"}]})" << A::NotRecorded;
        QTest::newRow("empty list") << R"({"success":true,"data":[]})" << A::NotRecorded;
        QTest::newRow("rows that are not objects") << R"({"success":true,"data":["POS-1",null]})" << A::NotRecorded;
        QTest::newRow("no list") << R"({"success":true,"data":null})" << A::Unknown;
        QTest::newRow("failure") << R"({"success":false,"error":"API returned status code: 404"})" << A::Unknown;
    }
    void readsTheList()
    {
        QFETCH(QString, reply);
        const SaleResolution::Reading r = SaleResolution::readList(*JsonUtil::parse(reply.toUtf8()), QStringLiteral("POS-1"));
        QTEST(r.answer, "answer");
        QVERIFY(r.listed);
    }

    void lookupAbsenceIsPerAddress()
    {
        const QString a = QStringLiteral("http://127.0.0.1:1/kestrova_backend"), b = QStringLiteral("http://127.0.0.1:2/kestrova_backend");
        QVERIFY(!SaleResolution::isLookupAbsent(a));
        SaleResolution::markLookupAbsent(a);
        QVERIFY(SaleResolution::isLookupAbsent(a));
        QVERIFY(!SaleResolution::isLookupAbsent(b));
    }

    // The unanswered sale leaves the pending number: the next cart, even with the same lines,
    // gets a number of its own, and the cart the sale came from is recognised as that sale.
    void anUnresolvedSaleKeepsItsNumber()
    {
        LostSale lost;
        CounterSession& s = lost.session;
        QCOMPARE(s.unresolvedSales().size(), size_t(1));
        QCOMPARE(s.unresolvedSales()[0].voucherNo, QStringLiteral("POS-1"));
        QCOMPARE(s.unresolvedSales()[0].state, UnresolvedSale::State::Checking);
        QVERIFY(s.isSaleOutcomeUnknown());
        QVERIFY(s.pendingSaleNumber().isEmpty());
        QVERIFY(s.cartIsUnresolved());
        QCOMPARE(s.unresolvedSales()[0].title(), QStringLiteral("Sale POS-1 (AED 115.50)"));
        QCOMPARE(s.saleNumber(SaleResolution::cartKey(SaleInput::fromCart(*s.cart()))), QStringLiteral("POS-2"));
        // Leaving the checkout empties the cart that holds its lines; a cart changed since is a
        // cart of its own, even when it comes back to the same lines.
        LostSale untouched;
        QVERIFY(untouched.session.cartIsUnresolved());
        untouched.session.releaseCartOf(QStringLiteral("POS-1"));
        QVERIFY(untouched.session.cart()->isEmpty());
        s.cart()->addItem(coffee(), 1);
        QVERIFY(!s.cartIsUnresolved());
        s.cart()->updateQty(0, -1);
        QVERIFY(!s.cartIsUnresolved());
        s.releaseCartOf(QStringLiteral("POS-1"));
        QCOMPARE(s.cart()->count(), 1);
    }

    // What the answers do: recorded (by the stored body, or listed), not recorded, another
    // sale's number, nothing known; a post again answered, unknown or refused.
    void settling_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("taken");
        using S = UnresolvedSale::State;
        QTest::newRow("stored body") << "body" << int(S::Recorded) << false;
        QTest::newRow("listed") << "listed" << int(S::Recorded) << false;
        QTest::newRow("not stored") << "none" << int(S::NotRecorded) << false;
        QTest::newRow("another sale under the number") << "foreign" << int(S::NotRecorded) << true;
        QTest::newRow("nothing known") << "unknown" << int(S::Checking) << false;
    }
    void settling()
    {
        QFETCH(QString, answer);
        LostSale lost;
        CounterSession& s = lost.session;
        QSignalSpy changed(&s, &CounterSession::unresolvedChanged);
        using A = SaleResolution::Answer;
        SaleResolution::Reading r;
        if (answer == QLatin1String("body"))
            r = {A::Recorded, lost.body, false};
        else if (answer == QLatin1String("listed"))
            r = {A::Recorded, Json{{"voucher_no", "POS-1"}, {"total_amount", 115.5}}, true};
        else if (answer == QLatin1String("none"))
            r = {A::NotRecorded, Json(), false};
        else if (answer == QLatin1String("foreign"))
            r = {A::Recorded, Json{{"voucher_no", "POS-1"}, {"narration", "POS Transaction via Card"}, {"items", Json::array()}}, false};
        s.settleUnresolvedSale(QStringLiteral("POS-1"), r);
        const UnresolvedSale* sale = s.unresolvedSale(QStringLiteral("POS-1"));
        QVERIFY(sale);
        QTEST(int(sale->state), "state");
        QTEST(sale->numberTaken, "taken");
        QCOMPARE(changed.count(), answer == QLatin1String("unknown") ? 0 : 1);
        if (sale->state == UnresolvedSale::State::Recorded) {
            QVERIFY(sale->posted);
            QCOMPARE(sale->posted->mode, PaymentMode::Cash);
            QCOMPARE(sale->posted->lines.size(), size_t(1));
            // A settled sale takes no later answer.
            s.settleUnresolvedSale(QStringLiteral("POS-1"), {A::NotRecorded, Json(), false});
            QCOMPARE(s.unresolvedSale(QStringLiteral("POS-1"))->state, UnresolvedSale::State::Recorded);
            QVERIFY(!s.beginPostAgain(QStringLiteral("POS-1")));
        }
        if (sale->state != UnresolvedSale::State::NotRecorded || sale->numberTaken) {
            QVERIFY(!s.beginPostAgain(QStringLiteral("POS-1")));
            return;
        }
        // Posted again: the same body once more; a lost answer is checked again, a refusal
        // waits for the cashier with the server's words, a success is recorded.
        QVERIFY(s.beginPostAgain(QStringLiteral("POS-1")));
        sale = s.unresolvedSale(QStringLiteral("POS-1"));
        QCOMPARE(sale->state, UnresolvedSale::State::Posting);
        QCOMPARE(sale->attempts.size(), size_t(2));
        QCOMPARE(sale->body(), lost.body);
        QVERIFY(!s.beginPostAgain(QStringLiteral("POS-1")));
        s.takePostAgainReply(QStringLiteral("POS-1"), Json{{"success", false}, {"error", "Connection failed: reset"}}, true);
        QCOMPARE(s.unresolvedSale(QStringLiteral("POS-1"))->state, UnresolvedSale::State::Checking);
        s.settleUnresolvedSale(QStringLiteral("POS-1"), {A::NotRecorded, Json(), false});
        QVERIFY(s.beginPostAgain(QStringLiteral("POS-1")));
        s.takePostAgainReply(QStringLiteral("POS-1"), Json{{"success", false}, {"error", "No shift is open at Counter 01."}}, false);
        QCOMPARE(s.unresolvedSale(QStringLiteral("POS-1"))->state, UnresolvedSale::State::NotRecorded);
        QCOMPARE(s.unresolvedSale(QStringLiteral("POS-1"))->error, QStringLiteral("No shift is open at Counter 01."));
        QVERIFY(s.beginPostAgain(QStringLiteral("POS-1")));
        s.takePostAgainReply(QStringLiteral("POS-1"), Json{{"success", true}}, false);
        QCOMPARE(s.unresolvedSale(QStringLiteral("POS-1"))->state, UnresolvedSale::State::Recorded);
        QVERIFY(!s.isSaleOutcomeUnknown());
        s.removeUnresolvedSale(QStringLiteral("POS-1"));
        QVERIFY(s.unresolvedSales().empty());
    }

    // Not recorded, the sale goes back to the checkout under its number with its attempts.
    void resumingANotRecordedSale()
    {
        LostSale lost;
        CounterSession& s = lost.session;
        QVERIFY(!s.resumeUnresolvedSale(QStringLiteral("POS-1"))); // still being checked
        s.settleUnresolvedSale(QStringLiteral("POS-1"), {SaleResolution::Answer::NotRecorded, Json(), false});
        QVERIFY(s.resumeUnresolvedSale(QStringLiteral("POS-1")));
        QVERIFY(s.unresolvedSales().empty());
        QCOMPARE(s.pendingSaleNumber(), QStringLiteral("POS-1"));
        QCOMPARE(s.saleAttempts().size(), size_t(1));
        QCOMPARE(s.saleNumber("another cart"), QStringLiteral("POS-1"));
    }

    // Kept on disk whole, the sale on its way as well, and taken by the next session of the
    // same key (a restart), to be checked again; another key sees none of them.
    void keptOnDisk()
    {
        TempPrefs prefs;
        PreferencesStore& store = PreferencesStore::instance();
        const QString key = CounterSession::storeKey(QStringLiteral("tenant"), QStringLiteral("7"));
        {
            LostSale lost;
            lost.session.attachStore(&store, key, QStringLiteral("tenant"));
            // A second sale on its way when the window goes.
            lost.session.cart()->clear();
            lost.session.cart()->addItem(coffee(), 1);
            SaleInput in = SaleInput::fromCart(*lost.session.cart());
            in.dataid = QStringLiteral("tenant");
            const QString second = lost.session.saleNumber(SaleResolution::cartKey(in));
            QCOMPARE(second, QStringLiteral("POS-2"));
            lost.session.recordSaleAttempt(in, SaleRequest::build(in, second, QDate(2026, 12, 17)));
            lost.session.setSaleInFlight(true);
            QVERIFY(lost.session.saleOnItsWay());
            QVERIFY(TempPrefs::settle());
            const std::optional<Json> kept = store.value(key);
            QVERIFY(kept && kept->is_array());
            QCOMPARE(kept->size(), size_t(2));
            // The workspace's key is the tenant credential: the file holds neither it nor the key
            // in the store's key.
            QVERIFY(!prefs.readRaw().contains("tenant"));
        }
        store.resetForTesting(prefs.path()); // a new run reads the file
        CounterSession next;
        QSignalSpy changed(&next, &CounterSession::unresolvedChanged);
        next.attachStore(&store, key, QStringLiteral("tenant"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(next.unresolvedSales().size(), size_t(2));
        QCOMPARE(next.unresolvedSales()[0].voucherNo, QStringLiteral("POS-1"));
        QCOMPARE(next.unresolvedSales()[0].state, UnresolvedSale::State::Checking);
        QCOMPARE(next.unresolvedSales()[0].input().tendered, QStringLiteral("120"));
        QCOMPARE(next.unresolvedSales()[0].input().lines[0].name, QStringLiteral("Coffee Beans 1kg"));
        QCOMPARE(next.unresolvedSales()[0].dataid(), QStringLiteral("tenant"));
        QCOMPARE(JsonUtil::text(next.unresolvedSales()[0].body(), "dataid"), QStringLiteral("tenant"));
        QCOMPARE(next.unresolvedSales()[0].body().begin().key(), std::string("dataid")); // the body's order kept
        QCOMPARE(next.unresolvedSales()[1].voucherNo, QStringLiteral("POS-2"));
        QCOMPARE(next.unresolvedSales()[1].state, UnresolvedSale::State::Checking);
        CounterSession other;
        other.attachStore(&store, CounterSession::storeKey(QStringLiteral("tenant"), QStringLiteral("8")), QStringLiteral("tenant"));
        QVERIFY(other.unresolvedSales().empty());
        // Settled and done with, they leave the file.
        next.settleUnresolvedSale(QStringLiteral("POS-1"), {SaleResolution::Answer::NotRecorded, Json(), true});
        next.removeUnresolvedSale(QStringLiteral("POS-1"));
        next.removeUnresolvedSale(QStringLiteral("POS-2"));
        QVERIFY(TempPrefs::settle());
        QVERIFY(!store.contains(key));
    }

    void recordRoundTrip()
    {
        LostSale lost(PaymentMode::Split);
        UnresolvedSale s = lost.session.unresolvedSales()[0];
        s.state = UnresolvedSale::State::Recorded;
        s.posted = s.input();
        s.posted->customerLedger = 42;
        const std::optional<UnresolvedSale> back = UnresolvedSale::fromJson(s.toJson());
        QVERIFY(back);
        QCOMPARE(back->toJson(), s.toJson());
        QCOMPARE(back->posted->mode, PaymentMode::Split);
        QCOMPARE(back->posted->customerLedger, std::optional<qint64>(42));
        QCOMPARE(back->input().lines, s.input().lines);
        QVERIFY(!UnresolvedSale::fromJson(Json{{"voucher_no", "POS-1"}, {"attempts", Json::array()}}));
        QVERIFY(!UnresolvedSale::fromJson(Json{{"attempts", s.toJson()["attempts"]}}));
        QVERIFY(!UnresolvedSale::fromJson(Json("POS-1")));
    }
};

KESTROVA_TEST_MAIN(TstUnresolvedSales)
#include "tst_unresolved_sales.moc"
