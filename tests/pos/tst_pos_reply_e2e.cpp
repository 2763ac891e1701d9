// End to end through a proxy that loses what a real network loses: a counter sale whose reply
// never arrives is settled by asking kestrova_server whether its number is stored, never by
// posting blind. Stored: the receipt shows what was posted (even after the cashier switched to
// another mode) and there is one voucher. Not stored: the retry goes out under the same number.
// While the server cannot be asked, the sale waits in the till's bar: the cashier rings other
// carts, the bar keeps asking, and the sale is stored once, also when the window was closed
// and the counter signed in again.
#include "loopback_demo_server.h"
#include "lossy_proxy.h"
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "screens/pos/unresolved_sales_bar.h"
#include "screens/shell/leave_question.h"
#include "services/sale_checker.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"

#include <QLineEdit>
#include <QPushButton>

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

    // The number of items posted under `number` (-1: none stored).
    int storedItems(const QString& number)
    {
        const Json body = storedBody(number);
        return body.is_object() && body.contains("items") ? int(body["items"].size()) : -1;
    }

    // The row button of the sale's row in the till's bar.
    static QPushButton* barButton(PosScreen* pos, const QString& number, const QString& name)
    {
        for (QFrame* row : pos->unresolvedBar()->findChildren<QFrame*>(QStringLiteral("posUnresolvedRow")))
            if (row->property("voucherNo").toString() == number)
                return row->findChild<QPushButton*>(name);
        return nullptr;
    }

    // Rings `code` at the till and opens the checkout.
    static CheckoutSheet* ringAndCheckout(PosScreen* pos, const QString& code)
    {
        QTest::keyClicks(pos->entryField(), code);
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        if (pos->cart()->isEmpty())
            return nullptr;
        pos->_openCheckoutModal();
        return pos->checkoutSheet();
    }

    // Signs the shell in through `proxy`; false when its lists do not come.
    bool signInThrough(MainGatekeeper& shell, const LossyProxy& proxy)
    {
        const QString address = proxy.baseUrl() + QStringLiteral("/kestrova_backend");
        ApiClient::setBaseUrl(address);
        shell.apiUrlController()->setText(address);
        shell.resize(1280, 800);
        shell.show();
        shell.onLoginSuccess(m_user);
        return QTest::qWaitFor([&shell] { return !shell.isLoadingCaches(); }, 60000);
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
    void init() { SaleChecker::setIntervalForTesting(150); }
    void cleanup()
    {
        SaleChecker::setIntervalForTesting(0);
        SaleResolution::forgetLookupAbsenceForTesting();
    }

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
        QCOMPARE(session->unresolvedSales().size(), size_t(1));
        const QString number = session->unresolvedSales()[0].voucherNo;
        QVERIFY(session->pendingSaleNumber().isEmpty());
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
        QVERIFY(session->unresolvedSales().empty());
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
        QVERIFY(session->unresolvedSales().empty());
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
    // The cashier moves on while the server cannot be asked: Escape takes the sale's lines from
    // the cart into the bar, the next cart is a sale of its own under its own number, and once
    // the server answers the first sale's receipt is shown from the bar. Each is stored once.
    void movingOnLeavesTheSaleInTheBar()
    {
        TempPrefs prefs;
        LossyProxy proxy(m_srv.server().port());
        MainGatekeeper shell;
        QPointer<CheckoutSheet> sheet = checkoutThrough(shell, proxy);
        QVERIFY(sheet);
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        CounterSession* session = shell.counterSession();
        proxy.setFate("POST", "/api/invoices/create", Fate::LoseReply, 1);
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::LoseRequest);
        sheet->_submitTransaction();
        QTRY_VERIFY(!sheet->isProcessing());
        QVERIFY2(sheet->errorMessage().contains(QStringLiteral("could not be asked")), qPrintable(sheet->errorMessage()));
        const QString first = session->unresolvedSales()[0].voucherNo;
        QVERIFY(pos->unresolvedBar()->isVisibleTo(pos));
        QVERIFY2(pos->unresolvedBar()->rowText(first).contains(QStringLiteral("checking whether it was recorded")),
                 qPrintable(pos->unresolvedBar()->rowText(first)));
        QVERIFY(pos->unresolvedBar()->rowText(first).contains(first));

        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(sheet.isNull());
        QVERIFY(pos->cart()->isEmpty()); // the lines are the unresolved sale's
        const auto& items = *shell.workspace().items;
        QVERIFY(items.size() > 1);
        sheet = ringAndCheckout(pos, items[1].itemCode.text());
        QVERIFY(sheet);
        sheet->_submitTransaction();
        QTRY_VERIFY(sheet.isNull());
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QVERIFY(receipt);
        const QString second = receipt->model().infoRows[0].value;
        QVERIFY(second != first);
        receipt->close();
        QTRY_VERIFY(!pos->receiptDialog());
        QVERIFY(session->unresolvedSale(first)); // still being asked about

        proxy.setFate("GET", "/api/vouchers/lookup", Fate::Pass);
        QTRY_VERIFY(barButton(pos, first, QStringLiteral("posUnresolvedReceipt")));
        QVERIFY(pos->unresolvedBar()->rowText(first).contains(QStringLiteral("was recorded")));
        QTRY_VERIFY(!shell.isLoadingCaches());
        barButton(pos, first, QStringLiteral("posUnresolvedReceipt"))->click();
        receipt = pos->receiptDialog();
        QVERIFY(receipt);
        QCOMPARE(receipt->model().infoRows[0].value, first);
        QCOMPARE(paymentMethodOf(receipt), QStringLiteral("Cash"));
        QVERIFY(session->unresolvedSales().empty());
        QTRY_VERIFY(!pos->unresolvedBar()->isVisibleTo(pos));
        QCOMPARE(proxy.delivered("POST", "/api/invoices/create"), 2);
        QTRY_VERIFY(!shell.isLoadingCaches());
        QCOMPARE(storedCount(first), 1);
        QCOMPARE(storedCount(second), 1);
        QCOMPARE(storedItems(first), 1);
        QCOMPARE(storedItems(second), 1); // the second cart alone, not the first one again
    }

    // The request is lost and so are the look-ups: once the server answers that it has nothing,
    // the bar offers to post the sale, which goes out with the same number and body, once.
    void notRecordedIsPostedFromTheBar()
    {
        TempPrefs prefs;
        LossyProxy proxy(m_srv.server().port());
        MainGatekeeper shell;
        QPointer<CheckoutSheet> sheet = checkoutThrough(shell, proxy);
        QVERIFY(sheet);
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        CounterSession* session = shell.counterSession();
        proxy.setFate("POST", "/api/invoices/create", Fate::LoseRequest, 1);
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::LoseReply);
        sheet->_submitTransaction();
        QTRY_VERIFY(!sheet->isProcessing());
        const QString number = session->unresolvedSales()[0].voucherNo;
        const Json body = session->unresolvedSales()[0].body();
        sheet->close();
        QTRY_VERIFY(sheet.isNull());
        QVERIFY(pos->cart()->isEmpty());
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::Pass);
        QTRY_VERIFY(barButton(pos, number, QStringLiteral("posUnresolvedPost")));
        QVERIFY(barButton(pos, number, QStringLiteral("posUnresolvedDrop")));
        QCOMPARE(storedCount(number), 0);
        barButton(pos, number, QStringLiteral("posUnresolvedPost"))->click();
        QTRY_VERIFY(barButton(pos, number, QStringLiteral("posUnresolvedReceipt")));
        QList<Json> posted;
        for (const RecordedRequest& r : proxy.requests())
            if (r.method == "POST" && r.path.endsWith("/api/invoices/create"))
                posted << r.json();
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted[1], body);
        QCOMPARE(storedCount(number), 1);
        barButton(pos, number, QStringLiteral("posUnresolvedDismiss"))->click();
        QVERIFY(session->unresolvedSales().empty());
    }

    // The window is closed while the sale is unresolved: the question names it, and after the
    // counter signs in again the check resumes and settles it: stored once, whichever way it went.
    void closedWindowResumesTheCheck_data()
    {
        QTest::addColumn<bool>("replyLost"); // else the request was lost
        QTest::newRow("reply lost") << true;
        QTest::newRow("request lost") << false;
    }
    void closedWindowResumesTheCheck()
    {
        QFETCH(bool, replyLost);
        TempPrefs prefs;
        LossyProxy proxy(m_srv.server().port());
        QString number;
        {
            MainGatekeeper shell;
            QPointer<CheckoutSheet> sheet = checkoutThrough(shell, proxy);
            QVERIFY(sheet);
            CounterSession* session = shell.counterSession();
            proxy.setFate("POST", "/api/invoices/create", replyLost ? Fate::LoseReply : Fate::LoseRequest, 1);
            proxy.setFate("GET", "/api/vouchers/lookup", Fate::LoseRequest);
            sheet->_submitTransaction();
            QTRY_VERIFY(!sheet->isProcessing());
            number = session->unresolvedSales()[0].voucherNo;
            const CounterLoss loss = CounterLoss::of(session, QStringLiteral("AED"));
            QVERIFY(loss.any());
            QCOMPARE(loss.cartLines, 0); // the cart is the unresolved sale, named as such
            QCOMPARE(loss.unresolved.size(), 1);
            const QString question = loss.text(QStringLiteral("close the window"));
            QVERIFY2(question.contains(number) && question.contains(QStringLiteral("Not settled yet")), qPrintable(question));
            QVERIFY(!shell.requestClose()); // asks first
            QVERIFY(TempPrefs::settle());
        }
        QCOMPARE(storedCount(number), replyLost ? 1 : 0);
        // A new run: the store reads its file again.
        PreferencesStore::instance().resetForTesting(prefs.path());
        proxy.setFate("GET", "/api/vouchers/lookup", Fate::Pass);
        MainGatekeeper shell;
        QVERIFY(signInThrough(shell, proxy));
        // The check resumes with the sign-in, before the till is opened.
        auto* session = shell.findChild<CounterSession*>();
        QVERIFY(session);
        QVERIFY(session->unresolvedSale(number));
        QTRY_VERIFY(!session->unresolvedSale(number)->isOpen());
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QCOMPARE(pos->session(), session);
        QVERIFY(pos->cart()->isEmpty());
        if (replyLost) {
            QTRY_VERIFY(barButton(pos, number, QStringLiteral("posUnresolvedReceipt")));
            barButton(pos, number, QStringLiteral("posUnresolvedReceipt"))->click();
            QVERIFY(pos->receiptDialog());
            QCOMPARE(pos->receiptDialog()->model().infoRows[0].value, number);
        } else {
            QTRY_VERIFY(barButton(pos, number, QStringLiteral("posUnresolvedPost")));
            barButton(pos, number, QStringLiteral("posUnresolvedPost"))->click();
            QTRY_VERIFY(barButton(pos, number, QStringLiteral("posUnresolvedReceipt")));
        }
        QTRY_VERIFY(!shell.isLoadingCaches());
        QCOMPARE(storedCount(number), 1);
        QCOMPARE(proxy.delivered("POST", "/api/invoices/create"), 1);
    }
};

KESTROVA_TEST_MAIN(TstPosReplyE2e)
#include "tst_pos_reply_e2e.moc"
