// End to end through a proxy that loses what a real network loses: a counter sale whose reply
// never arrives is settled by asking kestrova_server whether its number is stored, never by
// posting blind. Stored: the receipt shows what was posted (even after the cashier switched to
// another mode) and there is one voucher. Not stored: the retry goes out under the same number.
#include "loopback_demo_server.h"
#include "lossy_proxy.h"
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"

#include <QLineEdit>

using DemoSignIn::await;
using Fate = LossyProxy::Fate;

namespace {

QString paymentMethodOf(const ReceiptDialog* receipt)
{
    for (const auto& row : receipt->model().paymentRows)
        if (row.label == QStringLiteral("Payment Method"))
            return row.value;
    return QString();
}

} // namespace

class TstPosReplyE2e : public QObject {
    Q_OBJECT
    LoopbackDemoServer m_srv;
    Json m_user;
    QString m_dataid;

    // How many vouchers are stored under `number` (-1: the list did not come), and the posted
    // body of the one there is.
    int storedCount(const QString& number)
    {
        int found = 0;
        const Json list = await(ApiClient::get(QStringLiteral("/api/vouchers/list"), {{QStringLiteral("dataid"), m_dataid}}));
        if (!list.contains("data") || !list["data"].is_array())
            return -1;
        for (const Json& v : list["data"])
            if (JsonUtil::text(v, "voucher_no") == number)
                ++found;
        return found;
    }
    Json storedBody(const QString& number)
    {
        const Json reply = await(ApiClient::get(QStringLiteral("/api/vouchers/lookup"),
                                                {{QStringLiteral("dataid"), m_dataid}, {QStringLiteral("voucher_no"), number}}));
        return reply["data"].is_object() ? reply["data"]["body"] : Json();
    }

    // The shell signed in, talking to the server through `proxy`, on the POS terminal with one
    // item in the cart and the checkout open.
    CheckoutSheet* checkoutThrough(MainGatekeeper& shell, const LossyProxy& proxy)
    {
        const QString address = proxy.baseUrl() + QStringLiteral("/kestrova_backend");
        ApiClient::setBaseUrl(address);
        shell.apiUrlController()->setText(address);
        shell.resize(1280, 800);
        shell.show();
        shell.onLoginSuccess(m_user);
        if (!QTest::qWaitFor([&shell] { return !shell.isLoadingCaches(); }, 60000))
            return nullptr;
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        if (!pos || shell.workspace().items->empty())
            return nullptr;
        QTest::keyClicks(pos->entryField(), QStringLiteral("2x") + (*shell.workspace().items)[0].itemCode.text());
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        if (pos->cart()->count() != 1)
            return nullptr;
        pos->_openCheckoutModal();
        return pos->checkoutSheet();
    }

private slots:
    void initTestCase()
    {
        const std::string error = m_srv.start("reply.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        m_user = signedIn["user"];
        m_dataid = JsonUtil::text(m_user, "dataid");
        // Sales are taken only while the counter's shift is open.
        Json opening = Json::object();
        opening["dataid"] = JsonUtil::str(m_dataid);
        opening["cashier_name"] = "Main Cashier";
        opening["counter_name"] = "Counter 01";
        opening["branch_id"] = "all";
        opening["opening_cash"] = 500.0;
        opening["notes"] = "";
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/shift-openings/save"), opening)).value("success", false) == true);
    }
    void cleanupTestCase() { m_srv.stop(); }

    // The cash sale is stored but its reply is lost, and so is the first look-up: the sheet says
    // the outcome is unknown. The cashier switches to Card and presses again: the server is asked
    // first, the sale is found, and it completes as the cash sale it was, without a second post.
    void lostReplyOfAStoredSaleCompletesIt()
    {
        TempPrefs prefs;
        LossyProxy proxy(m_srv.server().port());
        MainGatekeeper shell;
        QPointer<CheckoutSheet> sheet = checkoutThrough(shell, proxy);
        QVERIFY(sheet);
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        CounterSession* session = shell.counterSession();
        QCOMPARE(sheet->paymentMode(), PaymentMode::Cash);

        proxy.setFate("POST", "/api/invoices/create", Fate::LoseReply, 1);
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::LoseRequest);
        sheet->_submitTransaction();
        QVERIFY(sheet->isProcessing());
        QTRY_VERIFY(!sheet->isProcessing());
        QVERIFY2(sheet->errorMessage().contains(QStringLiteral("could not be asked")), qPrintable(sheet->errorMessage()));
        QVERIFY(session->isSaleOutcomeUnknown());
        const QString number = session->pendingSaleNumber();
        QCOMPARE(storedCount(number), 1); // the server has it; the counter does not know yet
        QCOMPARE(pos->cart()->count(), 1);

        proxy.setFate("GET", "/api/vouchers/lookup", Fate::Pass);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QVERIFY(sheet->isResolving());
        // Busy: another press or a close does nothing.
        sheet->_submitTransaction();
        sheet->close();
        QVERIFY(sheet && sheet->isProcessing());
        QTRY_VERIFY(sheet.isNull());
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QVERIFY(receipt);
        QCOMPARE(receipt->model().infoRows[0].value, number);
        QCOMPARE(paymentMethodOf(receipt), QStringLiteral("Cash"));
        QCOMPARE(JsonUtil::text(session->lastSale(), "payment_method"), QStringLiteral("Cash"));
        QVERIFY(pos->cart()->isEmpty());
        QVERIFY(!session->isSaleOutcomeUnknown());
        QVERIFY(session->pendingSaleNumber().isEmpty());
        QCOMPARE(proxy.delivered("POST", "/api/invoices/create"), 1);
        QTRY_VERIFY(!shell.isLoadingCaches());
        QCOMPARE(storedCount(number), 1);
        QCOMPARE(JsonUtil::text(storedBody(number), "narration"), QStringLiteral("POS Transaction via Cash"));
    }

    // The sale never reaches the server: the look-up that follows finds nothing, the cashier
    // switches to Card, and the sale is posted under the same number, once.
    void lostRequestIsPostedAgainUnderItsNumber()
    {
        TempPrefs prefs;
        LossyProxy proxy(m_srv.server().port());
        MainGatekeeper shell;
        QPointer<CheckoutSheet> sheet = checkoutThrough(shell, proxy);
        QVERIFY(sheet);
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        CounterSession* session = shell.counterSession();

        proxy.setFate("POST", "/api/invoices/create", Fate::LoseRequest, 1);
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::Pass);
        sheet->_submitTransaction();
        QTRY_VERIFY(!sheet->isProcessing());
        QVERIFY2(sheet->errorMessage().contains(QStringLiteral("was not recorded")), qPrintable(sheet->errorMessage()));
        QCOMPARE(proxy.delivered("GET", "/api/vouchers/lookup"), 1);
        QVERIFY(!session->isSaleOutcomeUnknown());
        const QString number = session->pendingSaleNumber();
        QCOMPARE(storedCount(number), 0);
        QCOMPARE(pos->cart()->count(), 1);

        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QTRY_VERIFY(sheet.isNull());
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QVERIFY(receipt);
        QCOMPARE(receipt->model().infoRows[0].value, number);
        QCOMPARE(paymentMethodOf(receipt), QStringLiteral("Card"));
        QVERIFY(pos->cart()->isEmpty());
        QStringList sent;
        for (const RecordedRequest& r : proxy.requests())
            if (r.method == "POST" && r.path.endsWith("/api/invoices/create"))
                sent << JsonUtil::text(r.json(), "voucher_no");
        QCOMPARE(sent, QStringList({number, number}));
        QCOMPARE(proxy.delivered("POST", "/api/invoices/create"), 1);
        QTRY_VERIFY(!shell.isLoadingCaches());
        QCOMPARE(storedCount(number), 1);
        QCOMPARE(JsonUtil::text(storedBody(number), "narration"), QStringLiteral("POS Transaction via Card"));
    }
};

KESTROVA_TEST_MAIN(TstPosReplyE2e)
#include "tst_pos_reply_e2e.moc"
