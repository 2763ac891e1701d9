// Continuations: whenReady runs on the UI thread only while its owner lives; a continuation whose
// owner is gone first never runs and nothing aborts (the build keeps assertions on, where Qt's own
// then(context, ...) would assert); afterAll runs for the application.
#include "services/api_client.h"
#include "test_main.h"
#include "test_server.h"
#include "utils/async.h"

#include <QPromise>
#include <QPushButton>
#include <QThread>

class TestAsync : public QObject {
    Q_OBJECT
private slots:
    // The owner dies before, or lives through, the end of the work; the work ends on the UI
    // thread or on a worker.
    void ownerGoneFirstNeverRuns_data()
    {
        QTest::addColumn<bool>("ownerDiesFirst");
        QTest::addColumn<bool>("finishOnWorker");
        QTest::newRow("owner gone, UI thread") << true << false;
        QTest::newRow("owner gone, worker thread") << true << true;
        QTest::newRow("owner alive, UI thread") << false << false;
        QTest::newRow("owner alive, worker thread") << false << true;
    }
    void ownerGoneFirstNeverRuns()
    {
        QFETCH(bool, ownerDiesFirst);
        QFETCH(bool, finishOnWorker);
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        auto* owner = new QPushButton;
        int runs = 0;
        QThread* ranOn = nullptr;
        whenReady(promise->future(), owner, [&](int value) {
            ++runs;
            ranOn = QThread::currentThread();
            QCOMPARE(value, 7);
        });
        if (ownerDiesFirst)
            delete owner;
        if (finishOnWorker) {
            QThread* worker = QThread::create([promise] {
                promise->addResult(7);
                promise->finish();
            });
            worker->start();
            QVERIFY(worker->wait(5000));
            delete worker;
        } else {
            promise->addResult(7);
            promise->finish();
        }
        if (ownerDiesFirst) {
            QTest::qWait(50); // a continuation that would still fire has had every chance
            QCOMPARE(runs, 0);
        } else {
            QTRY_COMPARE(runs, 1);
            QCOMPARE(ranOn, QCoreApplication::instance()->thread());
            delete owner;
        }
    }

    // A widget closed while its request is on the way: the reply reaches nobody, nothing aborts.
    void widgetClosedDuringARequest()
    {
        TestServer server;
        server.on("/kestrova_backend/index.php/api/slow", Reply(200, Json{{"success", true}}).withDelay(150));
        ApiClient::setBaseUrl(server.baseUrl() + QStringLiteral("/kestrova_backend/index.php"));
        auto* form = new QPushButton;
        int runs = 0;
        QFuture<Json> reply = ApiClient::post(QStringLiteral("/api/slow"), Json::object());
        whenReady(reply, form, [&](const Json&) { ++runs; });
        QVERIFY(server.waitForRequests(1));
        delete form;
        QTRY_VERIFY(reply.isFinished());
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        // The same reply with a living owner arrives.
        auto* other = new QPushButton;
        whenReady(ApiClient::post(QStringLiteral("/api/slow"), Json::object()), other, [&](const Json& j) { runs += JsonUtil::isSuccess(j) ? 1 : 100; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
        delete other;
        ApiClient::setBaseUrl(QString());
    }

    // A cancelled future runs nothing; afterAll runs while the application lives.
    void cancelledAndApplicationWide()
    {
        QPromise<int> cancelled;
        cancelled.start();
        QObject owner;
        int runs = 0;
        whenReady(cancelled.future(), &owner, [&](int) { ++runs; });
        cancelled.future().cancel();
        cancelled.finish();
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        QPromise<int> done;
        done.start();
        afterAll(done.future(), [&](int v) { runs += v; });
        done.addResult(3);
        done.finish();
        QTRY_COMPARE(runs, 3);
    }
};

KESTROVA_TEST_MAIN(TestAsync)
#include "tst_async.moc"
