// End to end against kestrova_server's demo workspace: sign in through the shell, open the POS
// terminal on the loaded lists, and scan items by code and by barcode into the cart.
#include "kestrova_server.h"
#include "screens/gatekeeper.h"
#include "screens/pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

// Starts the demo server once per class on a database in m_dir; each test signs in against it
// through ApiClient.
class TstPosE2e : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<KestrovaServer> m_server;

    // Waits up to 30 seconds for the future and returns a null Json if it has not finished. The
    // spy is attached before setFuture so the finished signal cannot be missed, and a future
    // already done skips the wait.
    static Json await(QFuture<Json> future)
    {
        QFutureWatcher<Json> watcher;
        QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
        watcher.setFuture(future);
        if (!future.isFinished() && !spy.wait(30000))
            return Json();
        return future.result();
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<KestrovaServer>();
        std::string error;
        // The database must be open before the server starts.
        QVERIFY2(m_server->open(m_dir.filePath("pos.sqlite").toStdString(), &error), error.c_str());
        QVERIFY2(m_server->start("127.0.0.1", 0, &error), error.c_str());
        QVERIFY(m_server->seededDemo().has_value());
        // Defaults point at port 9. A request only reaches the demo server after setBaseUrl is
        // given its real port.
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setDefaultPortsForTesting(9, 9);
    }
    void cleanupTestCase() { m_server->stop(); }

    void scanDemoItemsByCodeAndBarcode()
    {
        TempPrefs prefs;
        const QString address = QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(m_server->port());
        ApiClient::setBaseUrl(address);
        Json login = Json::object();
        login["email"] = m_server->seededDemo()->email;
        login["password"] = m_server->seededDemo()->password;
        const Json signedIn = await(ApiClient::post(QStringLiteral("/api/login"), login));
        QVERIFY(signedIn.value("success", false) == true);

        MainGatekeeper shell;
        shell.apiUrlController()->setText(address);
        shell.resize(1280, 800);
        shell.show();
        // Handing the signed-in user to the shell starts the list load, which is awaited next.
        shell.onLoginSuccess(signedIn["user"]);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);
        const JsonList& items = *shell.caches().items;
        // At least three items are required; the scans use items[0] and items[1].
        QVERIFY(items.size() >= 3);
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QLineEdit* entry = pos->entryField();
        QTRY_VERIFY(entry->hasFocus());

        // By code, then by barcode (as a scanner types it), then the same code again.
        const QString code = JsonUtil::text(items[0], "item_code");
        const QString barcode = JsonUtil::text(items[1], "barcode");
        QVERIFY(!code.isEmpty() && !barcode.isEmpty());
        // The lowercase code lands on the first line again, so lookup by code ignores case. That
        // is why the cart has two lines and the first line's quantity is 2.
        for (const QString& scan : {code, barcode, code.toLower()}) {
            QTest::keyClicks(entry, scan);
            QTest::keyClick(entry, Qt::Key_Return);
        }
        PosCart* cart = pos->cart();
        QCOMPARE(cart->count(), 2);
        QCOMPARE(cart->lines()[0].code, code);
        QCOMPARE(cart->lines()[0].name, JsonUtil::text(items[0], "name"));
        QCOMPARE(cart->lines()[0].qty, 2.0);
        QCOMPARE(cart->lines()[0].rate, JsonUtil::number(items[0], "sales_rate"));
        QCOMPARE(cart->lines()[1].name, JsonUtil::text(items[1], "name"));
        QVERIFY(cart->lines()[0].itemId == items[0]["id"]);
        QVERIFY(cart->grandTotal() > 0);

        // A reload of the lists rebuilds the screen; the cart is the session's and stays.
        shell.loadSystemCaches();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QCOMPARE(pos->cart()->count(), 2);
    }
};

KESTROVA_TEST_MAIN(TstPosE2e)
#include "tst_pos_e2e.moc"
