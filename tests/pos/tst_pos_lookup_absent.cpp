// A counter sale whose answer is lost, against a server that speaks only the documented API: it
// has no "/api/vouchers/lookup" (a 404) and stores a number twice if it is posted twice. The
// counter then settles the sale by the voucher list, and every case stores the sale exactly
// once: the reply lost, the request lost, the list lost for a while, a later sale on the same
// server (asked by the list at once), and a counter that starts again with the sale on disk.
#include "pos/counter_session.h"
#include "pos/unresolved_sale.h"
#include "screens/pos/checkout_sheet.h"
#include "services/api_client.h"
#include "services/sale_checker.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "test_server.h"

#include <QWidget>
#include <atomic>
#include <mutex>

namespace {

// The paths under both addresses the client tries for a "kestrova_backend" base.
constexpr const char* kCreate = "/kestrova_backend/index.php/api/invoices/create";
constexpr const char* kList = "/kestrova_backend/index.php/api/vouchers/list";
constexpr const char* kLookup = "/kestrova_backend/index.php/api/vouchers/lookup";
constexpr const char* kCreatePlain = "/kestrova_backend/api/invoices/create";
constexpr const char* kListPlain = "/kestrova_backend/api/vouchers/list";

Item water()
{
    Json j = Json::object();
    j["id"] = 3;
    j["name"] = "Mineral Water 500ml";
    j["sales_rate"] = 1.25;
    j["tax_percent"] = 5.0;
    return Item::fromJson(j);
}

// The documented service as far as a sale goes: it stores every post (twice, if posted twice)
// and lists what it stored; it loses what it is told to lose.
struct PartsOnlyServer {
    TestServer server;
    std::mutex mutex;
    std::vector<Json> stored;
    std::atomic<int> loseRequests{0}, loseReplies{0}, loseLists{0};

    PartsOnlyServer()
    {
        auto create = [this](const RecordedRequest& r) {
            if (loseRequests > 0) {
                --loseRequests;
                return Reply::drop();
            }
            {
                std::lock_guard lock(mutex);
                stored.push_back(r.json());
            }
            if (loseReplies > 0) {
                --loseReplies;
                return Reply::drop();
            }
            return Reply(200, Json{{"success", true}});
        };
        auto list = [this](const RecordedRequest&) {
            if (loseLists > 0) {
                --loseLists;
                return Reply::drop();
            }
            Json rows = Json::array();
            std::lock_guard lock(mutex);
            for (const Json& b : stored)
                rows.push_back(Json{{"voucher_no", b["voucher_no"]}, {"total_amount", b["total_amount"]}, {"narration", b["narration"]}});
            return Reply(200, Json{{"success", true}, {"data", rows}});
        };
        server.on("POST", kCreate, create);
        server.on("POST", kCreatePlain, create);
        server.on("GET", kList, list);
        server.on("GET", kListPlain, list);
    }
    int count(const QString& number)
    {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const Json& b : stored)
            n += JsonUtil::text(b, "voucher_no") == number;
        return n;
    }
};

SaleInput saleOf(const PosCart& cart)
{
    SaleInput in = SaleInput::fromCart(cart);
    in.dataid = QStringLiteral("tenant");
    in.branchId = QStringLiteral("BR-1");
    in.mode = PaymentMode::Cash;
    return in;
}

} // namespace

class TstPosLookupAbsent : public QObject {
    Q_OBJECT
    int m_oldTimeout = 0;

private slots:
    void init()
    {
        m_oldTimeout = ApiClient::attemptTimeoutMs();
        ApiClient::setAttemptTimeoutMsForTesting(2000);
        SaleChecker::setIntervalForTesting(100);
    }
    void cleanup()
    {
        ApiClient::setAttemptTimeoutMsForTesting(m_oldTimeout);
        SaleChecker::setIntervalForTesting(0);
        SaleResolution::forgetLookupAbsenceForTesting();
        ApiClient::setBaseUrl(QString());
    }

    void settledByTheList_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::addColumn<int>("listsLost");
        QTest::newRow("reply lost") << "reply" << 0;
        QTest::newRow("request lost") << "request" << 0;
        QTest::newRow("reply lost, the list lost twice") << "reply" << 2;
        QTest::newRow("request lost, the list lost twice") << "request" << 2;
    }
    void settledByTheList()
    {
        QFETCH(QString, lost);
        QFETCH(int, listsLost);
        PartsOnlyServer srv;
        ApiClient::setBaseUrl(srv.server.url(QStringLiteral("/kestrova_backend")));
        (lost == QLatin1String("reply") ? srv.loseReplies : srv.loseRequests) = 1;
        srv.loseLists = listsLost;
        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(water(), 3);
        QList<Json> completed;
        QPointer<CheckoutSheet> sheet = CheckoutSheet::open(&window, saleOf(*session.cart()), &session, [&](const Json& r) { completed << r; });
        sheet->_submitTransaction();
        QVERIFY(sheet->isProcessing());
        QTRY_VERIFY(!sheet || !sheet->isProcessing());
        const QString number = !completed.isEmpty()                 ? JsonUtil::text(completed[0], "voucher_no")
                               : !session.unresolvedSales().empty() ? session.unresolvedSales()[0].voucherNo
                                                                    : session.pendingSaleNumber();
        QVERIFY(!number.isEmpty());
        if (listsLost > 0) {
            // The list did not come: the sale waits, and is asked about in the background; the
            // press then finishes it as the server's answer says.
            QVERIFY2(sheet->errorMessage().contains(QStringLiteral("could not be asked")), qPrintable(sheet->errorMessage()));
            QTRY_VERIFY(!session.unresolvedSale(number)->isOpen());
            QCOMPARE(srv.count(number), lost == QLatin1String("request") ? 0 : 1);
            sheet->_submitTransaction();
        } else if (lost == QLatin1String("request")) {
            QVERIFY(sheet);
            QVERIFY2(sheet->errorMessage().contains(QStringLiteral("was not recorded")), qPrintable(sheet->errorMessage()));
            QCOMPARE(srv.count(number), 0);
            sheet->_submitTransaction(); // posted again under its number
        }
        QTRY_COMPARE(completed.size(), 1);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(JsonUtil::text(completed[0], "voucher_no"), number);
        QCOMPARE(JsonUtil::text(completed[0], "payment_method"), QStringLiteral("Cash"));
        QCOMPARE(srv.count(number), 1);
        QVERIFY(session.unresolvedSales().empty());
        // The look-up was asked once (on each address the client tries) and never again.
        const int lookups = srv.server.requestCount("GET", kLookup);
        QVERIFY(lookups >= 1);
        QVERIFY(SaleResolution::isLookupAbsent(ApiClient::currentBaseUrl()));

        // The next lost reply on this server goes to the list at once.
        srv.loseReplies = 1;
        session.cart()->clear();
        session.cart()->addItem(water(), 1);
        completed.clear();
        sheet = CheckoutSheet::open(&window, saleOf(*session.cart()), &session, [&](const Json& r) { completed << r; });
        sheet->_submitTransaction();
        QTRY_COMPARE(completed.size(), 1);
        const QString next = JsonUtil::text(completed[0], "voucher_no");
        QVERIFY(next != number);
        QCOMPARE(srv.count(next), 1);
        QCOMPARE(srv.server.requestCount("GET", kLookup), lookups);
    }

    // The counter is closed with the sale unresolved and the list out of reach; the next
    // session of the same user takes it from disk and settles it by the list: one voucher, and
    // for a lost request one post again from the bar's choice.
    void restartSettlesByTheList_data()
    {
        QTest::addColumn<bool>("replyLost");
        QTest::newRow("reply lost") << true;
        QTest::newRow("request lost") << false;
    }
    void restartSettlesByTheList()
    {
        QFETCH(bool, replyLost);
        TempPrefs prefs;
        PartsOnlyServer srv;
        ApiClient::setBaseUrl(srv.server.url(QStringLiteral("/kestrova_backend")));
        (replyLost ? srv.loseReplies : srv.loseRequests) = 1;
        srv.loseLists = 1000;
        const QString key = CounterSession::storeKey(QStringLiteral("tenant"), QStringLiteral("5"));
        QString number;
        {
            QWidget window;
            window.resize(1000, 700);
            window.show();
            CounterSession session;
            session.attachStore(&PreferencesStore::instance(), key, QStringLiteral("tenant"));
            session.cart()->addItem(water(), 2);
            QPointer<CheckoutSheet> sheet = CheckoutSheet::open(&window, saleOf(*session.cart()), &session, nullptr);
            sheet->_submitTransaction();
            QTRY_VERIFY(!sheet->isProcessing());
            QCOMPARE(session.unresolvedSales().size(), size_t(1));
            number = session.unresolvedSales()[0].voucherNo;
            sheet->close();
            QTRY_VERIFY(sheet.isNull());
            QVERIFY(session.cart()->isEmpty());
            QVERIFY(TempPrefs::settle());
        }
        PreferencesStore::instance().resetForTesting(prefs.path());
        srv.loseLists = 0;
        CounterSession session;
        session.attachStore(&PreferencesStore::instance(), key, QStringLiteral("tenant"));
        QCOMPARE(session.unresolvedSales().size(), size_t(1));
        SaleChecker::of(&session);
        QTRY_VERIFY(!session.unresolvedSale(number)->isOpen());
        if (replyLost) {
            QCOMPARE(session.unresolvedSale(number)->state, UnresolvedSale::State::Recorded);
        } else {
            QCOMPARE(session.unresolvedSale(number)->state, UnresolvedSale::State::NotRecorded);
            SaleChecker::of(&session)->postAgain(number);
            QTRY_COMPARE(session.unresolvedSale(number)->state, UnresolvedSale::State::Recorded);
        }
        QCOMPARE(srv.count(number), 1);
        QCOMPARE(srv.server.requestCount("POST", kCreate) + srv.server.requestCount("POST", kCreatePlain), replyLost ? 1 : 2);
    }
};

KESTROVA_TEST_MAIN(TstPosLookupAbsent)
#include "tst_pos_lookup_absent.moc"
