// The idle server gives back what its connections cached once each busy spell has ended, and
// not over and over while nothing happens; its kept lists still serve the next pull.
#include "test_main.h"
#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "raw_connection.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

class TstServerIdle : public QObject {
    Q_OBJECT

private slots:
    void releasesOnceAfterEachBusySpell()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        KestrovaServer server;
        server.setIdleReleaseMs(100);
        const std::string error = DemoSignIn::startDemoServer(server, dir.filePath(QStringLiteral("idle.sqlite")));
        QVERIFY2(error.empty(), error.c_str());
        const std::string dataid = server.seededDemo()->dataid;
        QTest::qWait(400);
        QCOMPARE(server.idleReleases(), std::uint64_t(0)); // nothing served, nothing to give back
        const auto pull = [&] {
            RawConnection wire(server.port());
            QVERIFY(wire.send("GET /kestrova_backend/index.php/api/vouchers/list?dataid=" + dataid
                              + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
            const std::string reply = wire.receive();
            QVERIFY2(reply.rfind("HTTP/1.1 200 OK\r\n", 0) == 0, reply.c_str());
        };
        pull();
        QTRY_COMPARE(server.idleReleases(), std::uint64_t(1));
        QTest::qWait(400);
        QCOMPARE(server.idleReleases(), std::uint64_t(1));
        pull();
        QTRY_COMPARE(server.idleReleases(), std::uint64_t(2));
        server.stop();
    }
};

KESTROVA_TEST_MAIN(TstServerIdle)
#include "tst_server_idle.moc"
