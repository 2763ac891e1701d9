// End to end against kestrova_server: open a shift on the counter shift screen, take three sales
// at the counter (two in cash with change, one by card) as the checkout records them in the
// counter session, count the drawer to the opening float plus the cash takings and close: the
// variance is 0.00, the server has ended the shift and the closing is in the history. (The checkout posts the
// sales; here the test records their takings as the checkout does.)
#include "test_main.h"

#include "kestrova_server.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/counter_closing/open_shift_dialog.h"
#include "services/api_client.h"
#include "services/counter_session.h"
#include "temp_prefs.h"
#include "widgets/transient_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TstCounterClosingE2e : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<KestrovaServer> server_;
    std::string dataid_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(server_->open(dir_.filePath("server.sqlite").toStdString(), &error), error.c_str());
        QVERIFY(server_->seededDemo().has_value());
        dataid_ = server_->seededDemo()->dataid;
        QVERIFY2(server_->start("127.0.0.1", 0, &error), error.c_str());
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server_->port()));
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        server_->stop();
    }

    void openSellCloseBalances()
    {
        TempPrefs prefs;
        CounterSession session;
        const Json user = {{"dataid", dataid_}, {"branch_id", "BR-DXB"}};
        CounterClosingScreen screen(user, QStringLiteral("AED"), &session);
        screen.resize(1100, 900);
        screen.show();
        QTRY_VERIFY(screen.findChild<QPushButton*>("openShiftButton")->isVisible());
        QTRY_VERIFY(screen.hasCheckedShift());
        QVERIFY(!screen.isShiftOpen());

        // Open the shift with a float of 300.
        screen._showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = screen.openShiftDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("dialogFloatField")->setText("300");
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOpenShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QVERIFY(screen.isShiftOpen());
        QCOMPARE(screen.openingCash(), 300.0);

        // Three sales at the counter: 86.50 in cash (100 tendered, 13.50 change), 42.50 in cash
        // and 120.00 by card.
        session.recordSaleTakings(100.0 - 13.5, 0.0, 0.0);
        session.recordSaleTakings(42.5, 0.0, 0.0);
        session.recordSaleTakings(0.0, 120.0, 0.0);
        QCOMPARE(screen.expectedCash(), 429.0);

        // A fresh screen (a later visit) finds the open shift on the server and the same takings.
        CounterClosingScreen later(user, QStringLiteral("AED"), &session);
        later.resize(1100, 900);
        later.show();
        QTRY_VERIFY(later.isShiftOpen());
        QCOMPARE(later.openingCash(), 300.0);
        QCOMPARE(later.expectedCash(), 429.0);

        // The drawer: 2 x 200 + 20 + 5 + 4 x 1 = 429, the float plus the cash takings.
        later.findChild<QLineEdit*>("count_200")->setText("2");
        later.findChild<QLineEdit*>("count_20")->setText("1");
        later.findChild<QLineEdit*>("count_5")->setText("1");
        later.findChild<QLineEdit*>("count_1")->setText("4");
        QCOMPARE(later.physicalCashTotal(), 429.0);
        QCOMPARE(later.variance(), 0.0);
        QCOMPARE(later.findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED 0.00"));

        auto* laterComplete = later.findChild<QPushButton*>("completeClosingButton");
        QTRY_VERIFY(laterComplete->isEnabled());
        TransientMessages::instance().clearAll();
        QTest::mouseClick(laterComplete, Qt::LeftButton);
        QTRY_VERIFY(!later.isClosing());
        QTRY_VERIFY(!later.isShiftOpen());
        QTRY_COMPARE(later.historyModel()->rowCount(), 1);
        const auto& row = later.historyModel()->rows().front();
        QVERIFY(row.closingNo.startsWith(QStringLiteral("CL-")));
        QCOMPARE(row.variance, 0.0);
        QCOMPARE(later.historyModel()->index(0, ClosingHistoryModel::Variance).data().toString(),
                 QStringLiteral("AED 0.00"));
        QVERIFY(TransientMessages::instance().history().contains(QStringLiteral("Shift closed! Slip #") + row.closingNo));

        // The server ended the shift: the latest opening is gone; the takings start again.
        const Json latest = server_->store().latestShiftOpening(dataid_).body;
        QVERIFY(latest["data"].is_null());
        QCOMPARE(session.takings(), ShiftTakings{});
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingE2e)
#include "tst_counter_closing_e2e.moc"
