// The kestrova_server program itself: what it prints at a first start, its port choice, the
// operator's commands (otp, reset-password, --check-bind) and a clean stop, against a
// temporary database.
#include "test_main.h"

#include <nlohmann/json.hpp>

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
using Json = nlohmann::ordered_json;

// Result of one run of the server binary; exitCode stays -1 when the run timed out or did not end
// normally, so it never equals the 0, 1 or 2 the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the server binary to completion with the given arguments and collects its exit code and
// both output streams. After 30 seconds it kills the process and returns an empty Run, so a hung
// command fails the caller's exit-code check instead of blocking the suite.
Run runServer(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KESTROVA_SERVER_BIN), args);
    Run r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash reports NormalExit as false; mapping it to -1 keeps a crash from passing as exit
    // code 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Sends body as JSON to the backend path under /kestrova_backend/index.php on loopback and returns
// the parsed reply. With no connection it returns a null Json, whose fields compare unequal to
// true, so the caller's QCOMPARE fails rather than crashing.
Json post(int port, const std::string& path, const Json& body)
{
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post(("/kestrova_backend/index.php" + path).c_str(), body.dump(), "application/json");
    if (!res) return Json();
    // Parsing with exceptions turned off yields a discarded value for a non-JSON body instead of
    // throwing out of the test.
    return Json::parse(res->body, nullptr, false);
}
} // namespace

// One server process serves every slot; it is started once in initTestCase. QtTest runs the slots
// in declaration order, which the tests rely on: firstStart reads the console text gathered at
// startup, later slots register against accounts and codes created earlier, and stopsCleanlyOnTerm
// must come last because it ends the shared server.
class TstServerCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Shared server started on a temporary database; the CLI commands run beside it against the
    // same file.
    QProcess server_;
    // Everything read so far from the server's stdout; it only grows, so later matches also see
    // the startup text.
    QString output_;
    // Real port, read from the listening line, because the server is started with port 0.
    int port_ = 0;

    QString db() const { return dir_.filePath("cli.sqlite"); }

    // Reads the server's console until the text matches; returns the match.
    QRegularExpressionMatch waitFor(const QRegularExpression& re, int ms = 15000)
    {
        // The text already read is matched before any wait, so a line that has already arrived
        // returns at once. On timeout the last failed match is returned, which callers test with
        // hasMatch.
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const auto m = re.match(output_);
            if (m.hasMatch() || timer.elapsed() > ms) return m;
            // Polls in 100 ms steps so the elapsed-time check runs even when the server prints
            // nothing.
            server_.waitForReadyRead(100);
            output_ += QString::fromUtf8(server_.readAllStandardOutput());
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Port 0 lets the system choose a free port, so parallel runs do not collide.
        server_.start(QStringLiteral(KESTROVA_SERVER_BIN), {"--port", "0", "--db", db()});
        QVERIFY(server_.waitForStarted());
        // Requiring the trailing newline makes sure all the port digits have arrived and not just
        // part of a read.
        const auto m = waitFor(QRegularExpression("listening on http://127\\.0\\.0\\.1:(\\d+)\\n"));
        QVERIFY2(m.hasMatch(), qPrintable(output_));
        port_ = m.captured(1).toInt();
        QVERIFY(port_ > 0);
    }
    void cleanupTestCase()
    {
        // stopsCleanlyOnTerm has normally already stopped the server; this kill only covers a run
        // that ended early.
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished();
        }
    }

    // Relies on the demo sign-in and setup code having been printed before the listening line,
    // since output_ was only read up to that point.
    void firstStartPrintsTheDemoSignInAndACode()
    {
        // The address for the client has the form of the client's own local address.
        QVERIFY2(output_.contains(QStringLiteral("Server address for the client: http://localhost:%1/kestrova_backend\n").arg(port_)),
                 qPrintable(output_));
        const auto email = QRegularExpression("e-mail:\\s+(\\S+)").match(output_);
        const auto password = QRegularExpression("password:\\s+(\\S+)").match(output_);
        // The setup code is the eight digits following "valid 24 hours): ".
        const auto code = QRegularExpression("valid 24 hours\\): (\\d{8})").match(output_);
        QVERIFY2(email.hasMatch() && password.hasMatch() && code.hasMatch(), qPrintable(output_));

        Json login = Json::object();
        login["email"] = email.captured(1).toStdString();
        login["password"] = password.captured(1).toStdString();
        const Json signedIn = post(port_, "/api/login", login);
        QCOMPARE(signedIn["success"], Json(true));
        QCOMPARE(signedIn["user"]["status"], Json(1));

        Json reg = Json::object();
        reg["name"] = "Console User";
        reg["email"] = "console@example.test";
        reg["company_name"] = "Console";
        reg["otp"] = code.captured(1).toStdString();
        const Json registered = post(port_, "/api/register", reg);
        QCOMPARE(registered["success"], Json(true));

        // Neither the password nor the code is kept in the clear.
        QFile file(db());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // SQLite in WAL mode can keep recent writes in the -wal file rather than the main file, so
        // that file is searched too when it exists.
        QFile wal(db() + "-wal");
        if (wal.open(QIODevice::ReadOnly)) bytes += wal.readAll();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(password.captured(1).toUtf8()));
        QVERIFY(!bytes.contains(code.captured(1).toUtf8()));
        // The password that registration returned in its reply must not be stored in readable form
        // either.
        QVERIFY(!bytes.contains(QByteArray::fromStdString(registered["generated_password"].get<std::string>())));
    }

    void otpCommandWhileServing()
    {
        // Issues a code from a separate process on the same database while the server is running.
        const Run r = runServer({"otp", "--db", db()});
        QCOMPARE(r.exitCode, 0);
        const QString code = r.out.trimmed();
        QVERIFY2(QRegularExpression("^\\d{8}$").match(code).hasMatch(), qPrintable(r.out));
        Json reg = Json::object();
        reg["name"] = "Second";
        reg["email"] = "second@example.test";
        reg["company_name"] = "Second";
        reg["otp"] = code.toStdString();
        QCOMPARE(post(port_, "/api/register", reg)["success"], Json(true));
        reg["email"] = "third@example.test";
        // Reusing the same code for a second account must fail, so a code can be used only once.
        QCOMPARE(post(port_, "/api/register", reg)["success"], Json(false));
    }

    // A setup code names its account: "otp --email" gives one that sets up only that user's
    // workspace.
    void otpForAnEmailSetsUpThatWorkspace()
    {
        Json reg = Json::object();
        reg["name"] = "Setup Owner";
        reg["email"] = "setup.owner@example.test";
        reg["company_name"] = "Setup";
        // A code issued without --email is enough for plain registration.
        reg["otp"] = runServer({"otp", "--db", db()}).out.trimmed().toStdString();
        const Json registered = post(port_, "/api/register", reg);
        QCOMPARE(registered["success"], Json(true));
        Json login = Json::object();
        login["email"] = "setup.owner@example.test";
        login["password"] = registered["generated_password"];
        const Json user = post(port_, "/api/login", login)["user"];
        Json setup = Json::object();
        setup["user_id"] = user["id"];
        setup["company_name"] = "Setup LLC";
        setup["country"] = "UAE";
        setup["address"] = "";
        setup["vat_number"] = "";
        // A code issued for a different address must not set up this user's company.
        setup["otp"] = runServer({"otp", "--email", "someone.else@example.test", "--db", db()}).out.trimmed().toStdString();
        QCOMPARE(post(port_, "/api/company/setup", setup)["success"], Json(false));
        // The e-mail is matched regardless of letter case; stderr names the account in its stored
        // lower-case form.
        const Run r = runServer({"otp", "--email", "Setup.Owner@example.test", "--db", db()});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("setup.owner@example.test", Qt::CaseInsensitive), qPrintable(r.err));
        setup["otp"] = r.out.trimmed().toStdString();
        QCOMPARE(post(port_, "/api/company/setup", setup)["success"], Json(true));
    }

    // Serving beyond loopback is announced: the server has no TLS of its own. (192.0.2.1 is a
    // documentation address: the bind fails and nothing is exposed.)
    void nonLoopbackBindWarns_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("warned");
        QTest::newRow("documentation address") << "192.0.2.1" << true;
        QTest::newRow("loopback") << "127.0.0.1" << false;
    }
    void nonLoopbackBindWarns()
    {
        QFETCH(QString, host);
        QFETCH(bool, warned);
        // The loopback run is refused at its bind (the port is the serving server's).
        const Run r = runServer({"--host", host, "--port", QString::number(port_), "--db", dir_.filePath("warn.sqlite")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.contains("without TLS"), warned);
    }

    void resetPasswordCommand_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("demo user") << "demo@kestrova.example" << 0;
        QTest::newRow("other letter case") << "Second@Example.test" << 0;
        // An unknown account exits with 1 and prints nothing on stdout, where a password would
        // otherwise appear.
        QTest::newRow("unknown") << "nobody@example.test" << 1;
    }
    void resetPasswordCommand()
    {
        QFETCH(QString, email);
        QFETCH(int, exitCode);
        // On success stdout holds only the new password, which is used as printed.
        const Run r = runServer({"reset-password", email, "--db", db()});
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode != 0) {
            QVERIFY(r.out.isEmpty());
            return;
        }
        Json login = Json::object();
        login["email"] = email.toStdString();
        login["password"] = r.out.trimmed().toStdString();
        QCOMPARE(post(port_, "/api/login", login)["success"], Json(true));
    }

    // The first start's hints are commands for this database and this program: pasted into a shell
    // in any folder, they run, also when the database's path holds blanks or quotes.
    void firstStartHintsRunAsPrinted_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "plain";
        QTest::newRow("blank") << "two words";
        // A quote and a dollar sign break a printed path unless the hint quotes it for the shell.
        QTest::newRow("quote and dollar") << "it's $HOME";
    }
    void firstStartHintsRunAsPrinted()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir(dir_.path()).mkpath(folder));
        const QString database = dir_.path() + QLatin1Char('/') + folder + QStringLiteral("/hints.sqlite");
        QProcess server;
        server.start(QStringLiteral(KESTROVA_SERVER_BIN), {"--port", "0", "--db", database});
        QVERIFY(server.waitForStarted());
        QString out;
        QRegularExpressionMatch listening;
        // Roughly 30 seconds at most, 300 polls of 100 ms; the same idea as waitFor, but reading
        // this local server.
        for (int i = 0; i < 300 && !listening.hasMatch(); ++i) {
            server.waitForReadyRead(100);
            out += QString::fromUtf8(server.readAllStandardOutput());
            listening = QRegularExpression("listening on http://127\\.0\\.0\\.1:(\\d+)\\n").match(out);
        }
        QVERIFY2(listening.hasMatch(), qPrintable(out));
        const int port = listening.captured(1).toInt();
        // The reset hint is the indented line after "for a new one run:".
        const auto reset = QRegularExpression("for a new one run:\\n  (.+)\\n").match(out);
        const auto more = QRegularExpression("More codes: (.+)\\n").match(out);
        QVERIFY2(reset.hasMatch() && more.hasMatch(), qPrintable(out));
        // The hint must name the program by its canonical path so that it still runs from another
        // folder.
        const QString program = QFileInfo(QStringLiteral(KESTROVA_SERVER_BIN)).canonicalFilePath();
        QVERIFY2(reset.captured(1).startsWith(program + QStringLiteral(" reset-password demo@kestrova.example --db ")),
                 qPrintable(reset.captured(1)));

        const auto shell = [](const QString& command) {
            QProcess sh;
            // Running from the root folder means a hint that lost its --db path would create
            // hints.sqlite there, which is checked below.
            sh.setWorkingDirectory(QDir::rootPath());
            sh.start(QStringLiteral("/bin/sh"), {"-c", command});
            sh.waitForFinished(30000);
            return Run{sh.exitCode(), QString::fromUtf8(sh.readAllStandardOutput()), QString::fromUtf8(sh.readAllStandardError())};
        };
        const Run password = shell(reset.captured(1));
        QCOMPARE(password.exitCode, 0);
        Json login = Json::object();
        login["email"] = "demo@kestrova.example";
        login["password"] = password.out.trimmed().toStdString();
        QCOMPARE(post(port, "/api/login", login)["success"], Json(true));
        const Run code = shell(more.captured(1));
        QCOMPARE(code.exitCode, 0);
        QVERIFY2(QRegularExpression("^\\d{8}$").match(code.out.trimmed()).hasMatch(), qPrintable(code.out));
        // The commands worked on this database, not on a default one.
        QVERIFY(QFile::exists(database));
        // A default database created in the working folder would show that the printed --db
        // argument was dropped.
        QVERIFY(!QFile::exists(QDir::rootPath() + QStringLiteral("hints.sqlite")));

        // This second server is separate from server_ and has to be stopped here.
        server.kill();
        server.waitForFinished();
    }

    void checkBind()
    {
        // The port held by server_ cannot be bound, so the check exits with 1; port 0 can always
        // be bound and gives 0.
        QCOMPARE(runServer({"--check-bind", "--port", QString::number(port_)}).exitCode, 1);
        QCOMPARE(runServer({"--check-bind", "--port", "0"}).exitCode, 0);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("port out of range") << QStringList{"--port", "70000"};
        QTest::newRow("port missing") << QStringList{"--port"};
        QTest::newRow("reset without e-mail") << QStringList{"reset-password"};
        QTest::newRow("--email without otp") << QStringList{"--email", "a@example.test"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        const Run r = runServer(args);
        // Exit code 2 marks argument errors, separate from the 1 of refused binds and unknown
        // accounts.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("usage") || r.err.contains("kestrova_server"));
    }

    void stopsCleanlyOnTerm()
    {
        ::kill(pid_t(server_.processId()), SIGTERM);
        QVERIFY(server_.waitForFinished(10000));
        // A normal exit with code 0 shows that the server handled the signal and was not killed by
        // it.
        QCOMPARE(server_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server_.exitCode(), 0);
    }
};

KESTROVA_TEST_MAIN(TstServerCli)
#include "tst_server_cli.moc"
