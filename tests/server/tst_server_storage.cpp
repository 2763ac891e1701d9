// kestrova_server when its storage fails: a start on a full disk or a read-only database file, a
// disk that fills while it serves, and a database file with a damaged page. The disks are small
// file systems of a private mount namespace (where the test may make one; skipped elsewhere).
#include "test_main.h"

#include "kestrova_server.h"
#include "sqlite_db.h"

#include <httplib.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The server's console and exit of one run under `script`, a shell script given the server's
// program, a seeded database and an empty folder.
struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

QStringList scriptArgs(const QString& script, const QString& seed, const QString& mount)
{
    return {"--mount", "sh", "-c", script, "sh", QStringLiteral(KESTROVA_SERVER_BIN), seed, mount};
}

// True when this process may make a small file system in a mount namespace of its own.
bool canMountPrivately(const QString& folder)
{
    QProcess p;
    p.start("unshare", scriptArgs("mount -t tmpfs -o size=64k t \"$3\"", QString(), folder));
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

Run runScript(const QString& script, const QString& seed, const QString& mount)
{
    QProcess p;
    p.start("unshare", scriptArgs(script, seed, mount));
    Run r;
    r.finished = p.waitForFinished(60000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Json postJson(int port, const std::string& path, const Json& body, int* status = nullptr)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30);
    auto res = client.Post(("/kestrova_backend" + path).c_str(), body.dump(), "application/json");
    if (status) *status = res ? res->status : 0;
    return res ? Json::parse(res->body, nullptr, false) : Json();
}

Json getJson(int port, const std::string& path, int* status = nullptr)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30);
    auto res = client.Get(("/kestrova_backend" + path).c_str());
    if (status) *status = res ? res->status : 0;
    return res ? Json::parse(res->body, nullptr, false) : Json();
}

std::string errorOf(const Json& reply)
{
    return reply.is_object() ? reply.value("error", std::string()) : std::string();
}

Json registration(const std::string& code)
{
    Json body = Json::object();
    body["name"] = "Storage User";
    body["email"] = "storage@example.test";
    body["company_name"] = "Storage";
    body["otp"] = code;
    return body;
}

} // namespace

class TstServerStorage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString seed_;  // a database the server has seeded and closed
    QString mount_; // where the scripts mount their file system

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        seed_ = dir_.filePath("seed.sqlite");
        {
            KestrovaServer server;
            std::string error;
            QVERIFY2(server.open(seed_.toStdString(), &error), error.c_str());
            QVERIFY(server.seededDemo());
        }
        mount_ = dir_.filePath("disk");
        QVERIFY(QDir().mkpath(mount_));
    }

    // A start that cannot write (the first enrolment code on a full disk, a database file that
    // cannot be written) ends with a message naming the cause and exit status 1, not an abort.
    void startUpThatCannotWrite_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("cause");
        // Room for the database and its shared-memory file, none for its log.
        QTest::newRow("full disk")
            << "dd if=/dev/zero of=\"$3/reserve\" bs=4k count=9 2>/dev/null && "
               "dd if=/dev/zero of=\"$3/fill\" bs=4k 2>/dev/null; rm \"$3/reserve\""
            << "the disk is full";
        QTest::newRow("disk full to its last byte") << "dd if=/dev/zero of=\"$3/fill\" bs=1k 2>/dev/null; true"
                                                    << "the disk is full";
        QTest::newRow("read-only database file")
            << "mount --bind -o ro \"$3/s.sqlite\" \"$3/s.sqlite\"" << "the database is read-only";
    }
    void startUpThatCannotWrite()
    {
        if (!canMountPrivately(mount_)) QSKIP("this process may not make a file system of its own");
        QFETCH(QString, setUp);
        QFETCH(QString, cause);
        const QString script = "mount -t tmpfs -o size=512k t \"$3\" || exit 99\n"
                               "cp \"$2\" \"$3/s.sqlite\" && cp \"$2.codekey\" \"$3/s.sqlite.codekey\" || exit 98\n"
                             + setUp + "\n"
                               "exec \"$1\" --port 0 --db \"$3/s.sqlite\"\n";
        const Run r = runScript(script, seed_, mount_);
        QVERIFY(r.finished);
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("kestrova_server: cannot start on ") && r.err.contains(cause), qPrintable(r.err));
        QVERIFY2(!r.err.contains("terminate called"), qPrintable(r.err));
        QVERIFY2(!r.out.contains("listening on"), qPrintable(r.out));
    }

    // A disk that fills while the server runs: a write is answered with the cause, the server
    // goes on serving reads.
    void diskFillsWhileServing()
    {
        if (!canMountPrivately(mount_)) QSKIP("this process may not make a file system of its own");
        const QString script = "mount -t tmpfs -o size=2m t \"$3\" || exit 99\n"
                               "cp \"$2\" \"$3/s.sqlite\" && cp \"$2.codekey\" \"$3/s.sqlite.codekey\" || exit 98\n"
                               "\"$1\" --port 0 --db \"$3/s.sqlite\" & server=$!\n"
                               "read line; dd if=/dev/zero of=\"$3/fill\" bs=4k 2>/dev/null; echo filled\n"
                               "read line; kill $server; wait $server\n";
        QProcess p;
        p.start("unshare", scriptArgs(script, seed_, mount_));
        QVERIFY(p.waitForStarted());
        QString out;
        auto waitFor = [&](const QRegularExpression& re) {
            QElapsedTimer timer;
            timer.start();
            while (!re.match(out).hasMatch() && timer.elapsed() < 30000 && p.state() == QProcess::Running) {
                p.waitForReadyRead(100);
                out += QString::fromUtf8(p.readAllStandardOutput());
            }
            return re.match(out);
        };
        const auto listening = waitFor(QRegularExpression("listening on http://127\\.0\\.0\\.1:(\\d+)\\n"));
        QVERIFY2(listening.hasMatch(), qPrintable(out + p.readAllStandardError()));
        const int port = listening.captured(1).toInt();
        const auto code = waitFor(QRegularExpression("valid 24 hours\\): (\\d{8})"));
        QVERIFY(code.hasMatch());

        p.write("fill\n");
        QVERIFY(waitFor(QRegularExpression("filled\\n")).hasMatch());
        int status = 0;
        const Json refused = postJson(port, "/api/register", registration(code.captured(1).toStdString()), &status);
        QCOMPARE(status, 503);
        QVERIFY2(errorOf(refused).find("the disk is full") != std::string::npos, refused.dump().c_str());
        // reads go on
        const Json alive = getJson(port, "/status", &status);
        QCOMPARE(status, 200);

        p.write("stop\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
    }

    // A page that cannot be read is reported as damage where it is met; the file is checked and,
    // found damaged, takes no more writes, also where they would touch no damaged page.
    void damagedPage()
    {
        const QString path = dir_.filePath("damaged.sqlite");
        QVERIFY(QFile::copy(seed_, path));
        QVERIFY(QFile::copy(seed_ + ".codekey", path + ".codekey"));
        std::string dataid;
        std::string code;
        {
            KestrovaServer server;
            std::string error;
            QVERIFY2(server.open(path.toStdString(), &error), error.c_str());
            code = server.issueEnrolmentCode();
            // the seeded workspace's key
            ServerDb::Database db;
            db.open(path.toStdString());
            auto st = db.prepare("SELECT dataid FROM workspaces ORDER BY id LIMIT 1");
            QVERIFY(st.step());
            dataid = st.text(0);
        }
        // The first pages of the vouchers and their indexes are overwritten while no server has
        // the file open.
        std::vector<std::int64_t> roots;
        std::int64_t pageSize = 0;
        {
            ServerDb::Database db;
            db.open(path.toStdString());
            auto st = db.prepare("SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'vouchers' AND rootpage > 1");
            while (st.step()) roots.push_back(st.int64(0));
            auto size = db.prepare("PRAGMA page_size");
            QVERIFY(size.step());
            pageSize = size.int64(0);
        }
        QVERIFY(!roots.empty() && pageSize > 0);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            for (const std::int64_t root : roots) {
                QVERIFY(file.seek((root - 1) * pageSize));
                QCOMPARE(file.write(QByteArray(int(pageSize), char(0x5a))), pageSize);
            }
        }

        KestrovaServer server;
        std::string error;
        QVERIFY2(server.open(path.toStdString(), &error), error.c_str());
        QVERIFY2(server.start("127.0.0.1", 0, &error), error.c_str());
        int status = 0;
        const Json list = getJson(server.port(), "/api/vouchers/list?dataid=" + dataid, &status);
        QCOMPARE(status, 500);
        QVERIFY2(errorOf(list).find("the database file is damaged") != std::string::npos, list.dump().c_str());
        QVERIFY(server.store().refusesWrites());
        // a write elsewhere in the file is refused too, with the same cause
        const Json registered = postJson(server.port(), "/api/register", registration(code), &status);
        QCOMPARE(status, 500);
        QVERIFY2(errorOf(registered).find("the database file is damaged") != std::string::npos,
                 registered.dump().c_str());
        // what can still be read is served
        getJson(server.port(), "/api/currencies/list?dataid=" + dataid, &status);
        QCOMPARE(status, 200);
    }
};

KESTROVA_TEST_MAIN(TstServerStorage)
#include "tst_server_storage.moc"
