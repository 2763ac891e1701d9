// Enrolment codes and sign-in against abuse: setup codes name their account, a refused use of
// a code uses it up, codes are kept so the database file does not give them away, failed
// sign-ins are throttled per account and per address, and password hashing is bounded.
#include "test_main.h"

#include "crypto.h"
#include "kestrova_server.h"
#include "sign_in_guard.h"

#include <httplib.h>

#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

struct Reply {
    int status = 0;
    Json body;
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
    std::string error() const { return body.is_object() ? body.value("error", std::string()) : std::string(); }
};

Reply toReply(const ApiReply& r)
{
    Reply out;
    out.status = r.status;
    out.body = Json::parse(r.text(), nullptr, false);
    return out;
}

} // namespace

class TstServerEnrolment : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<KestrovaServer> server_;
    int counter_ = 0;

    std::string unique(const char* prefix) { return prefix + std::to_string(++counter_) + "@example.test"; }

    Reply post(const std::string& path, const Json& body, const std::string& address = "127.0.0.1")
    {
        KestrovaServer::Request r;
        r.method = "POST";
        r.path = "/kestrova_backend/index.php" + path;
        r.body = body.dump();
        r.host = "127.0.0.1";
        r.clientAddress = address;
        return toReply(server_->handle(r));
    }

    Reply registerUser(const std::string& email, const std::string& code)
    {
        Json reg = Json::object();
        reg["name"] = "Owner";
        reg["email"] = email;
        reg["company_name"] = "Firm";
        reg["otp"] = code;
        return post("/api/register", reg);
    }
    Reply signIn(const std::string& email, const std::string& password, const std::string& address = "127.0.0.1")
    {
        Json login = Json::object();
        login["email"] = email;
        login["password"] = password;
        return post("/api/login", login, address);
    }
    // A registered, signed-in user not yet set up: its id.
    Json registeredUser(const std::string& email)
    {
        const Reply reg = registerUser(email, server_->issueEnrolmentCode());
        if (!reg.ok()) return Json();
        return signIn(email, reg.body["generated_password"].get<std::string>()).body["user"]["id"];
    }
    Reply setUp(const Json& userId, const std::string& code)
    {
        Json setup = Json::object();
        setup["user_id"] = userId;
        setup["company_name"] = "Firm LLC";
        setup["country"] = "UAE";
        setup["address"] = "";
        setup["vat_number"] = "";
        setup["otp"] = code;
        return post("/api/company/setup", setup);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(server_->open(dir_.filePath("enrolment.sqlite").toStdString(), &error), error.c_str());
    }

    // Whatever a setup request gets wrong after its code matched, the code is spent: one code
    // cannot set up someone else's workspace nor probe which users exist.
    void setupCodeNamesItsAccount_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<int>("status");
        QTest::newRow("another user's id") << "other user" << 403;
        QTest::newRow("a registration code") << "plain code" << 403;
        QTest::newRow("an unknown user id") << "unknown user" << 403;
        QTest::newRow("a workspace already set up") << "set up" << 409;
    }
    void setupCodeNamesItsAccount()
    {
        QFETCH(QString, attempt);
        QFETCH(int, status);
        const std::string mine = unique("mine");
        const Json myId = registeredUser(mine);
        const std::string victim = unique("victim");
        const Json victimId = registeredUser(victim);
        QVERIFY(myId.is_number_integer() && victimId.is_number_integer());

        std::string code = server_->issueEnrolmentCode(mine);
        Json target = victimId;
        if (attempt == "plain code") {
            code = server_->issueEnrolmentCode();
            target = myId;
        }
        if (attempt == "unknown user") target = 999999;
        if (attempt == "set up") {
            QVERIFY(setUp(myId, server_->issueEnrolmentCode(mine)).ok());
            target = myId;
        }
        const Reply refused = setUp(target, code);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.status, status);
        QVERIFY(!refused.error().empty());
        // The code is spent, also for its own account, and the victim is untouched.
        QVERIFY(!setUp(myId, code).ok());
        const Reply own = setUp(victimId, server_->issueEnrolmentCode(victim));
        QVERIFY2(own.ok(), own.error().c_str());
    }

    void codeForAnEmailRegistersOnlyThatEmail()
    {
        const std::string email = unique("named");
        const std::string code = server_->issueEnrolmentCode(email);
        const Reply other = registerUser(unique("other"), code);
        QVERIFY(!other.ok());
        QCOMPARE(other.status, 403);
        QVERIFY(!registerUser(email, code).ok()); // spent by the refusal
        QVERIFY(registerUser(email, server_->issueEnrolmentCode(email)).ok());
    }

    // The database file alone does not verify a code: the hash is keyed with a secret kept
    // beside it, so eight digits cannot be searched offline.
    void databaseAloneDoesNotGiveCodesAway()
    {
        QTemporaryDir dir;
        const std::string db = dir.filePath("codes.sqlite").toStdString();
        std::string code;
        {
            KestrovaServer server;
            QVERIFY(server.open(db));
            code = server.issueEnrolmentCode();
        }
        QFile file(QString::fromStdString(db));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const std::string& unkeyed : {"kestrova-enrolment:" + code, code})
            QVERIFY(!bytes.contains(QByteArray::fromStdString(ServerCrypto::toHex(ServerCrypto::sha256(unkeyed)))));
        QVERIFY(!bytes.contains(QByteArray::fromStdString(code)));
        QFile key(QString::fromStdString(db + ".codekey"));
        QVERIFY(key.exists());
        QCOMPARE(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        // A copy of the database without its key does not accept the code; with it, it does.
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath("copy.sqlite");
        QVERIFY(QFile::copy(QString::fromStdString(db), copy));
        {
            KestrovaServer server;
            QVERIFY(server.open(copy.toStdString()));
            Json reg = Json::object();
            reg["name"] = "Thief";
            reg["email"] = "thief@example.test";
            reg["company_name"] = "Thief";
            reg["otp"] = code;
            QVERIFY(!server.handle("POST", "/kestrova_backend/api/register", {}, reg.dump()).success());
        }
        KestrovaServer server;
        QVERIFY(server.open(db));
        Json reg = Json::object();
        reg["name"] = "Owner";
        reg["email"] = "owner@example.test";
        reg["company_name"] = "Owner";
        reg["otp"] = code;
        QVERIFY(server.handle("POST", "/kestrova_backend/api/register", {}, reg.dump()).success());
    }

    // A few failed sign-ins lock the account (even against the right password) for a while;
    // other accounts from the same address go on.
    void failedSignInsLockTheAccount()
    {
        SignInThrottle::Policy policy;
        policy.firstLock = std::chrono::seconds(4);
        server_->store().setSignInPolicy(policy);
        auto clock = std::make_shared<std::atomic<long long>>(3600);
        server_->store().setSignInClock(
            [clock] { return SignInThrottle::Clock::time_point{} + std::chrono::seconds(clock->load()); });
        const std::string email = unique("locked");
        const Reply reg = registerUser(email, server_->issueEnrolmentCode());
        QVERIFY(reg.ok());
        const std::string password = reg.body["generated_password"].get<std::string>();
        const std::string bystander = unique("bystander");
        const Reply other = registerUser(bystander, server_->issueEnrolmentCode());
        QVERIFY(other.ok());

        for (int i = 0; i < policy.accountFailures; ++i) QCOMPARE(signIn(email, "wrong-" + std::to_string(i), "10.0.0.1").status, 401);
        const Reply locked = signIn(email, password, "10.0.0.2");
        QCOMPARE(locked.status, 429);
        QVERIFY2(locked.error().find("Too many failed sign-ins") != std::string::npos, locked.error().c_str());
        QVERIFY(locked.error().find("second") != std::string::npos);
        QVERIFY(signIn(bystander, other.body["generated_password"].get<std::string>(), "10.0.0.1").ok());
        // The lock passes; a good password then clears the count.
        *clock += 3;
        QCOMPARE(signIn(email, password, "10.0.0.3").status, 429);
        *clock += 1;
        QVERIFY(signIn(email, password, "10.0.0.3").ok());
        QCOMPARE(signIn(email, "wrong", "10.0.0.3").status, 401);
        QVERIFY(signIn(email, password, "10.0.0.3").ok());
        server_->store().setSignInClock({});
        server_->store().setSignInPolicy(SignInThrottle::Policy{});
    }

    // Guessing many accounts from one address locks the address, not the accounts.
    void failedSignInsLockTheAddress()
    {
        SignInThrottle::Policy policy;
        policy.addressAccounts = 8;
        server_->store().setSignInPolicy(policy);
        const std::string email = unique("owner");
        const Reply reg = registerUser(email, server_->issueEnrolmentCode());
        QVERIFY(reg.ok());
        const std::string password = reg.body["generated_password"].get<std::string>();
        for (int i = 0; i < policy.addressAccounts; ++i) QCOMPARE(signIn(unique("guess"), "x", "10.9.9.9").status, 401);
        QCOMPARE(signIn(email, password, "10.9.9.9").status, 429);
        QVERIFY(signIn(email, password, "10.9.9.8").ok());
        server_->store().setSignInPolicy(SignInThrottle::Policy{});
    }

    void throttleGrowsAndForgets()
    {
        using namespace std::chrono;
        SignInThrottle::Policy policy;
        policy.accountFailures = 3;
        policy.firstLock = seconds(10);
        policy.longestLock = seconds(60);
        SignInThrottle t(policy);
        const auto t0 = SignInThrottle::Clock::time_point{} + hours(1);
        auto now = t0;
        t.setClock([&now] { return now; });
        auto fail = [&](const std::string& address) {
            SignInThrottle::Attempt attempt = t.begin("a", address);
            if (!attempt.admitted()) return false;
            attempt.failed();
            return true;
        };
        // The wait a sign-in of `account` would meet now (a probe let through gives its place back).
        auto waitOf = [&](const std::string& account) { return t.begin(account, "ip9").waitSeconds(); };
        for (int i = 0; i < 2; ++i) QVERIFY(fail("ip" + std::to_string(i)));
        QCOMPARE(waitOf("a"), 0LL);
        QVERIFY(fail("ip2"));
        QCOMPARE(waitOf("a"), 10LL);
        QVERIFY(!fail("ip3"));
        now = t0 + seconds(10);
        QVERIFY(fail("ip3"));
        QCOMPARE(waitOf("a"), 20LL);
        now = t0 + seconds(30);
        QVERIFY(fail("ip4"));
        QCOMPARE(waitOf("a"), 40LL);
        now = t0 + seconds(70);
        QVERIFY(fail("ip4"));
        QCOMPARE(waitOf("a"), 60LL);
        QCOMPARE(waitOf("b"), 0LL);
        // Long after the last failure the count starts again.
        now = t0 + hours(3);
        QVERIFY(fail("ip5"));
        QCOMPARE(waitOf("a"), 0LL);
    }

    // At most `concurrent` hashes run at once, `waiting` more wait, the rest are turned away.
    void hashingGateBoundsTheWork()
    {
        HashingGate gate(2, 3);
        std::atomic<int> running{0}, peak{0}, done{0};
        std::atomic<bool> release{false};
        auto job = [&] {
            const int now = ++running;
            int seen = peak.load();
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
            while (!release) std::this_thread::yield();
            --running;
        };
        std::vector<std::thread> threads;
        std::atomic<int> refused{0};
        for (int i = 0; i < 5; ++i)
            threads.emplace_back([&] {
                if (gate.run(job)) ++done;
                else ++refused;
            });
        // Two run and three wait: a sixth is turned away at once.
        QTRY_COMPARE(running.load(), 2);
        QTRY_COMPARE(gate.waiting(), std::size_t(3));
        QVERIFY(!gate.run([] {}));
        release = true;
        for (auto& t : threads) t.join();
        QCOMPARE(done.load(), 5);
        QCOMPARE(refused.load(), 0);
        QCOMPARE(peak.load(), 2);
        QVERIFY(gate.run([] {}));
    }
};

KESTROVA_TEST_MAIN(TstServerEnrolment)
#include "tst_server_enrolment.moc"
