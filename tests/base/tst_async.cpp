// Continuations: whenReady runs on the UI thread only while its owner lives; a continuation whose
// owner is gone first never runs and nothing aborts (the build keeps assertions on, where Qt's own
// then(context, ...) would assert); afterAll runs for the application.
#include "services/api_client.h"
#include "test_main.h"
#include "test_server.h"
#include "utils/async.h"
#include "base/background.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {
// Records the thread it is destroyed on.
struct DestroyedOn {
    std::shared_ptr<std::atomic<QThread*>> where = std::make_shared<std::atomic<QThread*>>(nullptr);
    DestroyedOn() = default;
    DestroyedOn(DestroyedOn&&) = default;
    ~DestroyedOn()
    {
        if (where)
            where->store(QThread::currentThread());
    }
};
} // namespace

class TestAsync : public QObject {
    Q_OBJECT
private slots:
    // Work handed off the UI thread runs on the application's background pool, never on Qt's
    // global one (which the painting of a large fill waits for).
    void backgroundWorkKeepsOffQtsPool_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("inBackground") << false;
        QTest::newRow("dropInBackground") << true;
    }
    void backgroundWorkKeepsOffQtsPool()
    {
        QFETCH(bool, drop);
        QThread* ranOn = nullptr;
        if (drop) {
            DestroyedOn value;
            auto where = value.where;
            dropInBackground(std::move(value));
            backgroundPool()->waitForDone();
            ranOn = where->load();
        } else {
            ranOn = inBackground([] { return QThread::currentThread(); }).result();
        }
        QVERIFY(ranOn);
        QVERIFY(ranOn != QThread::currentThread());
        QVERIFY(backgroundPool() != QThreadPool::globalInstance());
    }

    // With every background thread busy (a long list build), the UI thread still paints a
    // window-sized fill at once.
    void paintingDoesNotWaitForBackgroundWork()
    {
        const int threads = backgroundPool()->maxThreadCount();
        auto started = std::make_shared<QSemaphore>();
        auto release = std::make_shared<QSemaphore>();
        for (int i = 0; i < threads; ++i) {
            inBackground([started, release] {
                started->release();
                release->tryAcquire(1, 10000);
            });
        }
        started->acquire(threads);
        QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 20; ++i) {
            QPainter p(&window);
            p.fillRect(window.rect(), QColor::fromRgb(0x10 * (i % 8), 0x40, 0x80, 0xC0));
        }
        const qint64 ms = clock.elapsed();
        release->release(threads);
        backgroundPool()->waitForDone();
        QVERIFY2(ms < 5000, qPrintable(QStringLiteral("the fills took %1 ms").arg(ms)));
    }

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
