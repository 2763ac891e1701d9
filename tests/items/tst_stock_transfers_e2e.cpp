// Stock transfers end to end against kestrova_server: the three router keys show the transfers
// view; a transfer entered in its dialog is posted, gets its "TRF-" number and is listed in the
// view rebuilt after the shell's reload; the item's total stock is unchanged, and the item sheet's
// movements show it leaving the source and arriving at the destination.
#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/stock_transfers/new_transfer_dialog.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "stock/stock_transfers_model.h"
#include "screens/stock_transfers/transfer_list.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSignalSpy>
#include <QTest>

using DemoSignIn::await;

class TestStockTransfersE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    Json demo_;
    QString address_;

    QString dataid() const { return JsonUtil::text(demo_, "dataid"); }
    double stockOf(qint64 id)
    {
        const Json reply = await(ApiClient::get(QStringLiteral("/api/masters/items?dataid=") + dataid()));
        for (const Json& i : reply.value("data", Json::array()))
            if (i.value("id", Json()) == Json(id))
                return JsonUtil::number(i, "stock_qty", -1);
        return -1;
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("transfers.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        address_ = srv_.address();
        const Json reply = srv_.signIn();
        QVERIFY(JsonUtil::isSuccess(reply));
        demo_ = reply["user"];
    }
    void cleanupTestCase() { srv_.stop(); }

    void postAndSeeItListed()
    {
        TempPrefs prefs;
        auto shell = std::make_unique<MainGatekeeper>();
        QVERIFY(DemoSignIn::showSignedIn(*shell, srv_.server(), demo_));
        QVERIFY(shell->workspace().branches->size() >= 2);

        // The three keys build the same view; switching between them keeps it.
        shell->setActiveView(QStringLiteral("Transfer In Registry"));
        auto* screen = qobject_cast<StockTransfersScreen*>(shell->activeScreen());
        QVERIFY(screen);
        shell->setActiveView(QStringLiteral("Transfer Out Registry"));
        QCOMPARE(shell->activeScreen(), screen);
        shell->setActiveView(QStringLiteral("Stock Transfers"));
        QCOMPARE(shell->activeScreen(), screen);
        QTRY_VERIFY(!screen->isLoading());
        const int before = int(screen->transfers().size());

        // Two lines: the first cached item and one added.
        const Item first = shell->workspace().items->front();
        const qint64 firstId = first.id.get<qint64>();
        const double stockBefore = stockOf(firstId);
        QTest::mouseClick(screen->findChild<QPushButton*>("newTransferButton"), Qt::LeftButton);
        auto* dialog = shell->findChild<NewTransferDialog*>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("addLineButton"), Qt::LeftButton);
        QTRY_COMPARE(dialog->findChildren<QWidget*>("itemRow").size(), 2);
        auto* qty = dialog->findChildren<QWidget*>("itemRow").last()->findChild<QLineEdit*>("lineQty");
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("2.5"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>("transferNotes"), QStringLiteral("Van-04"));
        const QString from = dialog->input().fromBranch;
        const QString to = dialog->input().toBranch;
        QTest::mouseClick(dialog->findChild<QPushButton*>("confirmTransferButton"), Qt::LeftButton);

        // The shell reloads after the transfer and builds the view afresh; it lists the transfer.
        QTRY_VERIFY(TransientMessages::instance().history().contains(QStringLiteral("Stock Transfer \"TRF-0001\" completed!")));
        QTRY_VERIFY(!shell->isLoadingCaches());
        // The shell may build the view more than once while its caches reload: the screen is
        // looked up afresh each time, never held across the wait.
        auto listing = [&shell] { return qobject_cast<StockTransfersScreen*>(shell->activeScreen()); };
        QTRY_VERIFY(listing() && !listing()->isLoading() && int(listing()->transfers().size()) == before + 1);
        auto* rebuilt = listing();
        const Json listed = rebuilt->transfers().front();
        QCOMPARE(JsonUtil::text(listed, "transfer_no"), QStringLiteral("TRF-0001"));
        QCOMPARE(JsonUtil::text(listed, "from_branch"), from);
        QCOMPARE(JsonUtil::text(listed, "to_branch"), to);
        QCOMPARE(JsonUtil::text(listed, "notes"), QStringLiteral("Van-04"));
        QCOMPARE(listed["items"].size(), std::size_t(2));
        QCOMPARE(listed["items"][0]["qty"].get<double>(), 10.0);
        QCOMPARE(listed["items"][1]["qty"].get<double>(), 2.5);
        TransfersListModel* cards = rebuilt->list()->transfersModel();
        QVERIFY(cards->rowCount() > 0);
        QCOMPARE(cards->index(0).data().toString(), QStringLiteral("TRF-0001"));
        QCOMPARE(StockTransfersModel::skuBadge(*cards->transferAt(0)), QStringLiteral("2 SKUs"));

        // The workspace's stock is unchanged; the movements show an Out and an In per line.
        QCOMPARE(stockOf(firstId), stockBefore);
        const Json moves = await(ApiClient::get(QStringLiteral("/api/items/transactions?dataid=") + dataid()
                                                + QStringLiteral("&item_id=") + QString::number(firstId)));
        QVERIFY(JsonUtil::isSuccess(moves));
        double out = 0, in = 0;
        for (const Json& m : moves["data"]) {
            if (m["voucher_no"] != "TRF-0001")
                continue;
            if (m["voucher_type"] == "Transfer Out") out += m["qty_out"].get<double>();
            if (m["voucher_type"] == "Transfer In") in += m["qty_in"].get<double>();
        }
        QCOMPARE(out, 12.5);
        QCOMPARE(in, 12.5);
    }
};

KESTROVA_TEST_MAIN(TestStockTransfersE2e)
#include "tst_stock_transfers_e2e.moc"
