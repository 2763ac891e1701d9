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
        // The release comes 100 ms after the last reply; a loaded machine may take far longer to get there.
        QTRY_COMPARE_WITH_TIMEOUT(server.idleReleases(), std::uint64_t(1), 60000);
        QTest::qWait(400);
        QCOMPARE(server.idleReleases(), std::uint64_t(1));
        pull();
        QTRY_COMPARE_WITH_TIMEOUT(server.idleReleases(), std::uint64_t(2), 60000);
        server.stop();
    }

    // An idle server holds its kept lists deflated and inflates them to the very text for the
    // next pull; a list that a reply still holds stays as it is.
    void keptListsPackedWhileIdle_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("vouchers") << "vouchers";
        QTest::newRow("items") << "items";
    }
    void keptListsPackedWhileIdle()
    {
        QFETCH(QString, list);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        KestrovaServer server;
        std::string error;
        QVERIFY2(server.open(dir.filePath(QStringLiteral("packed.sqlite")).toStdString(), &error), error.c_str());
        ServerStore& store = server.store();
        const std::string dataid = server.seededDemo()->dataid;
        const auto pull = [&](const ServerStore::ListProgress& progress = {}) {
            ApiReply r = list == "vouchers" ? store.listVouchers(dataid, progress) : store.listItems(dataid, progress);
            return r.shared ? r.shared : std::make_shared<const std::string>(r.raw);
        };
        auto made = pull();
        QVERIFY(made->size() > 1000);
        QVERIFY(store.keptListBytes() >= made->size());

        // held by a reply still being sent: kept as it is
        store.releaseIdleMemory();
        QVERIFY(store.keptListBytes() >= made->size());

        const std::string text = *made;
        const std::size_t madeBytes = store.keptListBytes();
        auto kept = pull();
        QCOMPARE(kept.get(), made.get()); // the kept text itself, not a copy
        QVERIFY(madeBytes >= text.size());
        made.reset();
        kept.reset();
        store.releaseIdleMemory();
        QVERIFY2(store.keptListBytes() * 3 < text.size(), (std::to_string(store.keptListBytes()) + " of " + std::to_string(text.size())).c_str());

        std::vector<std::string> parts;
        const auto again = pull([&](const std::string& soFar) { parts.push_back(soFar); });
        QVERIFY(*again == text);
        for (const std::string& part : parts) QVERIFY(text.compare(0, part.size(), part) == 0);
        QVERIFY(store.keptListBytes() >= text.size());
        QCOMPARE(pull().get(), again.get()); // kept inflated for the pulls that follow
    }

    // Over the wire, the kept list pulled after the server has been idle is the text pulled
    // before.
    void keptListAfterIdleOverTheWire()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        KestrovaServer server;
        server.setIdleReleaseMs(100);
        const std::string error = DemoSignIn::startDemoServer(server, dir.filePath(QStringLiteral("wire.sqlite")));
        QVERIFY2(error.empty(), error.c_str());
        const std::string dataid = server.seededDemo()->dataid;
        const auto pull = [&](const char* version) {
            RawConnection wire(server.port());
            wire.send("GET /kestrova_backend/index.php/api/vouchers/list?dataid=" + dataid + " " + version
                      + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            return wire.receive();
        };
        const std::string before = pull("HTTP/1.0");
        QCOMPARE(RawConnection::status(before), 200);
        // The release comes 100 ms after the last reply; a loaded machine may take far longer to get there.
        QTRY_COMPARE_WITH_TIMEOUT(server.idleReleases(), std::uint64_t(1), 60000);
        QVERIFY(server.store().keptListBytes() * 3 < RawConnection::body(before).size());
        const std::string after = pull("HTTP/1.0");
        QCOMPARE(RawConnection::status(after), 200);
        QVERIFY(RawConnection::body(after) == RawConnection::body(before));
        server.stop();
    }
};

KESTROVA_TEST_MAIN(TstServerIdle)
#include "tst_server_idle.moc"
