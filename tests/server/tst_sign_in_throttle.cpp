// The throttle of failed sign-ins: one person's typos slow their own account for seconds and a
// right password clears them; failures for other accounts from a shared address do not lock out
// a user whose password is right, until one address has failed for many distinct accounts, and
// loopback addresses (any local process may use any of them) are never held back; a made-up
// e-mail is answered exactly like a real one; parallel guesses at one account start no more
// password checks than the limit allows, while parallel right sign-ins are each let in; and a
// flood of wrong sign-ins from local processes leaves the real user signing in.
#include "test_main.h"

#include "kestrova_server.h"
#include "sign_in_guard.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = SignInThrottle::Clock;

// A clock the test moves by hand: back-offs pass without sleeping.
struct ManualClock {
    std::atomic<long long> seconds{3600};
    Clock::time_point now() const { return Clock::time_point{} + std::chrono::seconds(seconds.load()); }
    SignInThrottle::ClockSource source()
    {
        return [this] { return now(); };
    }
};

std::string text(const QString& s) { return s.toStdString(); }

// A name in a step; "long…" stands for a name of a few hundred characters ending so.
std::string nameOf(const QString& word)
{
    return word.startsWith(QStringLiteral("long")) ? std::string(300, 'x') + text(word) : text(word);
}

// "word xN" repeats a step N times.
int repeats(QStringList& words)
{
    if (!words.isEmpty() && words.last().startsWith('x')) {
        bool ok = false;
        const int n = words.last().mid(1).toInt(&ok);
        if (ok) {
            words.removeLast();
            return n;
        }
    }
    return 1;
}

// One sign-in over a connection of its own from `source` (a loopback address, as any local
// process may pick): the reply's status (0 when none came) and body.
std::pair<int, std::string> signInFrom(int port, const std::string& source, const std::string& email,
                                       const std::string& password)
{
    Json body = Json::object();
    body["email"] = email;
    body["password"] = password;
    const std::string text = body.dump();
    const std::string request = "POST /kestrova_backend/index.php/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\nConnection: close\r\nContent-Length: "
                              + std::to_string(text.size()) + "\r\n\r\n" + text;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {0, {}};
    timeval tv{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(std::uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0
        && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0
        && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.size() < 12) return {0, reply};
    const auto bodyAt = reply.find("\r\n\r\n");
    return {std::atoi(reply.c_str() + 9), bodyAt == std::string::npos ? std::string() : reply.substr(bodyAt + 4)};
}

} // namespace

class TstSignInThrottle : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int databases_ = 0;

    // A fresh server with its demo workspace, served on a loopback port, its throttle on `clock`.
    std::unique_ptr<KestrovaServer> startServer(ManualClock& clock, const SignInThrottle::Policy& policy)
    {
        auto server = std::make_unique<KestrovaServer>();
        std::string error;
        const QString db = dir_.filePath(QStringLiteral("sign_in_%1.sqlite").arg(++databases_));
        if (!server->open(db.toStdString(), &error) || !server->start("127.0.0.1", 0, &error) || !server->seededDemo()) {
            qWarning("server: %s", error.c_str());
            return nullptr;
        }
        server->store().setSignInPolicy(policy);
        server->store().setSignInClock(clock.source());
        return server;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The throttle on its own, step by step. Steps, separated by ';':
    //   F acct addr [xN]  a check is let through and fails
    //   S acct addr       a check is let through and succeeds
    //   R acct addr secs  refused before any check, to try again in `secs` seconds
    //   H acct addr [xN]  a check is let through and still runs (held)
    //   B acct addr       not let through while the account's held checks run: the server is busy
    //   X / D             every held check fails / never ran (the hashing gate turned it away)
    //   +secs             time passes
    void throttleSteps_data()
    {
        QTest::addColumn<int>("addressAccounts");
        QTest::addColumn<QString>("steps");

        QTest::newRow("typos wait out the account's back-off, then the right password clears them")
            << 50 << "F own ip x5; R own ip 30; R own elsewhere 30; +29; R own ip 1; +1; S own ip; F own ip x4; S own ip";
        QTest::newRow("each further failure doubles the back-off up to the longest")
            << 50 << "F a ip x5; +30; F a ip; R a ip 60; +60; F a ip; R a ip 120; +120; F a ip; +240; F a ip; +480; F a ip; R a ip 900";
        QTest::newRow("failures of other accounts leave a right password alone")
            << 50 << "F guess1 ip x5; F guess2 ip x5; F guess3 ip x5; F guess4 ip x5; R guess1 ip 30; S own ip";
        QTest::newRow("made-up e-mails below the address limit do not lock the address")
            << 50 << "F m1 ip; F m2 ip; F m3 ip; F m4 ip; F m5 ip; F m6 ip; F m7 ip; F m8 ip; F m9 ip; F m10 ip; "
                     "F m11 ip; F m12 ip; F m13 ip; F m14 ip; F m15 ip; F m16 ip; F m17 ip; F m18 ip; F m19 ip; "
                     "F m20 ip; S own ip";
        QTest::newRow("distinct accounts up to the limit lock the address, not other addresses")
            << 3 << "F a ip; F b ip; F c ip; R own ip 30; R a ip 30; S own other; +30; F d ip; R own ip 60";
        QTest::newRow("one account's many failures count once at the address")
            << 2 << "F a ip x5; +30; F a ip; +60; F a ip; +120; F a ip; S own ip";
        QTest::newRow("a user who got in does not count against the address")
            << 3 << "F own ip x2; S own ip; F a ip; F b ip; S c ip";
        QTest::newRow("failures are forgotten after an hour")
            << 50 << "F a ip x4; +3601; F a ip x4; S a ip";
        QTest::newRow("checks under way hold further ones back until they end, then count")
            << 50 << "H a ip x5; B a ip; B a other; X; R a ip 30";
        QTest::newRow("checks under way leave room for the tries left")
            << 50 << "F a ip x2; H a ip x3; B a ip; X; R a ip 30";
        QTest::newRow("checks that never ran give their places back")
            << 50 << "H a ip x5; B a ip; D; F a ip x4; S a ip";
        QTest::newRow("loopback addresses are never held back")
            << 3 << "F a 127.0.0.1; F b 127.0.0.1; F c 127.0.0.1; F d 127.0.0.1; F e ::1; F f ::1; F g ::1; "
                    "F h ::ffff:127.0.0.5; F i 127.0.0.2; S own 127.0.0.1; S own ::1";
        QTest::newRow("an account is held back from every loopback address")
            << 50 << "F a 127.0.0.1 x5; R a 127.0.0.9 30; R a ::1 30";
        QTest::newRow("distinct accounts under way count at the address")
            << 3 << "H a ip; H b ip; H c ip; R d ip 30; D; S d ip";
        QTest::newRow("long names are told apart")
            << 2 << "F long1 ip x5; R long1 ip 30; R long1 other 30; S long2 ip; F long3 ip; R long4 ip 30";
        QTest::newRow("a right password while guesses run clears, the guesses count after it")
            << 50 << "H a ip x3; S a ip; X; F a ip x2; R a ip 30";
    }
    void throttleSteps()
    {
        QFETCH(int, addressAccounts);
        QFETCH(QString, steps);
        SignInThrottle::Policy policy;
        policy.addressAccounts = addressAccounts;
        policy.pendingWait = std::chrono::milliseconds(0); // one thread: a wait would never end
        SignInThrottle throttle(policy);
        ManualClock clock;
        throttle.setClock(clock.source());
        std::vector<SignInThrottle::Attempt> held;

        for (const QString& rawStep : steps.split(';')) {
            QStringList words = rawStep.simplified().split(' ');
            const QString step = rawStep.simplified();
            const QByteArray where = step.toUtf8();
            const QString op = words.value(0);
            if (op.startsWith('+')) {
                clock.seconds += op.mid(1).toLongLong();
            } else if (op == "X" || op == "D") {
                for (auto& attempt : held)
                    if (op == "X") attempt.failed();
                held.clear();
            } else {
                const int times = repeats(words);
                QVERIFY2(words.size() >= 3, where.constData());
                for (int i = 0; i < times; ++i) {
                    SignInThrottle::Attempt attempt = throttle.begin(nameOf(words[1]), nameOf(words[2]));
                    if (op == "R") {
                        QVERIFY2(!attempt.admitted() && !attempt.busy(), where.constData());
                        QCOMPARE(attempt.waitSeconds(), words.value(3).toLongLong());
                        continue;
                    }
                    if (op == "B") {
                        QVERIFY2(!attempt.admitted() && attempt.busy(), where.constData());
                        QCOMPARE(attempt.waitSeconds(), 0LL);
                        continue;
                    }
                    QVERIFY2(attempt.admitted(),
                             qPrintable(QStringLiteral("%1 (#%2): refused for %3 s").arg(step).arg(i + 1).arg(attempt.waitSeconds())));
                    if (op == "F") attempt.failed();
                    else if (op == "S") attempt.succeeded();
                    else if (op == "H") held.push_back(std::move(attempt));
                    else QFAIL(where.constData());
                }
            }
        }
    }

    // Sign-ins over loopback against a real server, everyone from 127.0.0.1, which is never held
    // back as an address. Steps, separated by ';':
    //   W who [xN]  a wrong password for `who` is refused as invalid
    //   OK          the demo user's right password signs in
    //   T who secs  `who` is throttled: "Too many failed sign-ins. Please try again in N seconds."
    //   +secs       time passes
    // `who` is "demo", "fresh" (a made-up e-mail not used before) or any other made-up name.
    void signInsOverLoopback_data()
    {
        QTest::addColumn<int>("addressAccounts");
        QTest::addColumn<QString>("steps");

        QTest::newRow("20 wrong made-up e-mails, then the demo user signs in")
            << 0 << "W fresh x20; OK";
        QTest::newRow("5 typos of the owner wait the account's back-off, then sign in and clear")
            << 0 << "W demo x5; T demo 30; +30; OK; W demo x4; OK";
        QTest::newRow("a success clears the account's failures")
            << 0 << "W demo x4; OK; W demo x4; OK; W demo x4; OK";
        QTest::newRow("someone else's locked account does not lock the owner")
            << 0 << "W guesser x5; T guesser 30; W fresh x3; OK";
        QTest::newRow("a made-up e-mail is throttled exactly as a real one")
            << 0 << "W madeup@example.test x5; T madeup@example.test 30; W demo x5; T demo 30; "
                    "+30; W madeup@example.test; T madeup@example.test 60; W demo; T demo 60";
        QTest::newRow("many distinct accounts from loopback leave the owner signing in")
            << 5 << "W fresh x12; OK; W fresh x3; OK";
        QTest::newRow("past the default address limit the owner still signs in")
            << 0 << "W fresh x60; OK; W fresh; OK";
    }
    void signInsOverLoopback()
    {
        QFETCH(int, addressAccounts);
        QFETCH(QString, steps);
        SignInThrottle::Policy policy;
        if (addressAccounts > 0) policy.addressAccounts = addressAccounts;
        ManualClock clock;
        const auto server = startServer(clock, policy);
        QVERIFY(server);
        const DemoAccount demo = *server->seededDemo();
        httplib::Client client("127.0.0.1", server->port());
        int made = 0;
        auto emailOf = [&](const QString& who) {
            if (who == "demo") return demo.email;
            if (who == "fresh") return "made-up-" + std::to_string(++made) + "@example.test";
            return text(who);
        };
        auto signIn = [&](const std::string& email, const std::string& password) {
            Json body = Json::object();
            body["email"] = email;
            body["password"] = password;
            const auto res = client.Post("/kestrova_backend/index.php/api/login", body.dump(), "application/json");
            std::pair<int, Json> out{0, Json()};
            if (res) out = {res->status, Json::parse(res->body, nullptr, false)};
            return out;
        };

        for (const QString& rawStep : steps.split(';')) {
            QStringList words = rawStep.simplified().split(' ');
            const QByteArray where = rawStep.simplified().toUtf8();
            const QString op = words.value(0);
            if (op.startsWith('+')) {
                clock.seconds += op.mid(1).toLongLong();
                continue;
            }
            const int times = repeats(words);
            for (int i = 0; i < times; ++i) {
                if (op == "OK") {
                    const auto [status, reply] = signIn(demo.email, demo.password);
                    QVERIFY2(status == 200 && reply.value("success", false), (where + " " + reply.dump().c_str()).constData());
                    QCOMPARE(reply["user"]["email"].get<std::string>(), demo.email);
                } else if (op == "W") {
                    const auto [status, reply] = signIn(emailOf(words.value(1)), "not-the-password");
                    QVERIFY2(status == 401, (where + " #" + QByteArray::number(i + 1) + " " + reply.dump().c_str()).constData());
                    QCOMPARE(reply.value("error", std::string()), std::string("Invalid email or password."));
                } else if (op == "T") {
                    const std::string email = emailOf(words.value(1));
                    const std::string expected =
                        "Too many failed sign-ins. Please try again in " + text(words.value(2)) + " seconds.";
                    // Throttled before any check: the right password gets the same answer.
                    for (const std::string& password : {std::string("not-the-password"), demo.password}) {
                        const auto [status, reply] = signIn(email, password);
                        QVERIFY2(status == 429, (where + " " + reply.dump().c_str()).constData());
                        QCOMPARE(reply.value("error", std::string()), expected);
                    }
                } else {
                    QFAIL(where.constData());
                }
            }
        }
    }

    // Guesses at one account (or at many from one address) arrive all at once: no more password
    // checks start than the limit allows, and the rest are told to wait.
    void parallelGuessesCheckAtMostTheLimit_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("limit");
        QTest::newRow("the demo user") << "demo" << 5;
        QTest::newRow("a made-up e-mail") << "made-up" << 5;
        QTest::newRow("distinct made-up e-mails from one address") << "distinct" << 8; // not loopback
    }
    void parallelGuessesCheckAtMostTheLimit()
    {
        QFETCH(QString, target);
        QFETCH(int, limit);
        constexpr int kGuesses = 48;
        SignInThrottle::Policy policy;
        if (target == "distinct") policy.addressAccounts = limit;
        else policy.accountFailures = limit;
        ManualClock clock;
        const auto server = startServer(clock, policy);
        QVERIFY(server);
        const std::string demoEmail = server->seededDemo()->email;
        const std::uint64_t checksBefore = server->store().passwordChecks();

        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<int> statuses(kGuesses, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kGuesses; ++i)
            threads.emplace_back([&, i] {
                KestrovaServer::Request r;
                r.method = "POST";
                r.path = "/kestrova_backend/index.php/api/login";
                r.host = "127.0.0.1";
                r.clientAddress = target == "distinct" ? "10.2.2.2" : "127.0.0.1";
                Json body = Json::object();
                body["email"] = target == "demo"      ? demoEmail
                                : target == "made-up" ? std::string("nobody@example.test")
                                                      : "guess-" + std::to_string(i) + "@example.test";
                body["password"] = "guess-" + std::to_string(i);
                r.body = body.dump();
                ++ready;
                while (!go) std::this_thread::yield();
                statuses[i] = server->handle(r).status;
            });
        QTRY_COMPARE(ready.load(), kGuesses);
        go = true;
        for (auto& t : threads) t.join();

        const auto checks = server->store().passwordChecks() - checksBefore;
        QVERIFY2(checks <= std::uint64_t(limit), qPrintable(QStringLiteral("%1 passwords checked").arg(checks)));
        QCOMPARE(checks, std::uint64_t(limit));
        QCOMPARE(int(std::count(statuses.begin(), statuses.end(), 401)), limit);
        QCOMPARE(int(std::count(statuses.begin(), statuses.end(), 429)), kGuesses - limit);
        // The demo user's right password from another address is answered after the back-off.
        if (target == "demo") {
            Json body = Json::object();
            body["email"] = demoEmail;
            body["password"] = server->seededDemo()->password;
            KestrovaServer::Request r;
            r.method = "POST";
            r.path = "/kestrova_backend/index.php/api/login";
            r.host = "127.0.0.1";
            r.clientAddress = "10.1.1.1";
            r.body = body.dump();
            QCOMPARE(server->handle(r).status, 429);
            clock.seconds += policy.firstLock.count();
            QVERIFY(server->handle(r).success());
        }
    }

    // Tills that sign in to one account at the same moment, each with the right password, are
    // each let in: checks under way are no failures.
    void parallelRightSignInsAreLetIn()
    {
        constexpr int kTills = 12;
        ManualClock clock;
        const auto server = startServer(clock, SignInThrottle::Policy{});
        QVERIFY(server);
        const DemoAccount demo = *server->seededDemo();
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::pair<int, std::string>> replies(kTills);
        std::vector<std::thread> tills;
        for (int i = 0; i < kTills; ++i)
            tills.emplace_back([&, i] {
                ++ready;
                while (!go) std::this_thread::yield();
                replies[std::size_t(i)] = signInFrom(server->port(), "127.0.0.1", demo.email, demo.password);
            });
        QTRY_COMPARE(ready.load(), kTills);
        go = true;
        for (auto& t : tills) t.join();
        for (const auto& [status, body] : replies) QVERIFY2(status == 200, body.c_str());
    }

    // A local process that sprays wrong sign-ins for made-up e-mails as fast as it can, from one
    // loopback address or from many, neither locks the real user out nor keeps her waiting for a
    // password check: her right password is let in while the flood goes on.
    void rightSignInWhileLocalProcessesFlood_data()
    {
        QTest::addColumn<int>("addresses");
        QTest::newRow("from 127.0.0.1") << 1;
        QTest::newRow("from 40 loopback addresses") << 40;
    }
    void rightSignInWhileLocalProcessesFlood()
    {
        QFETCH(int, addresses);
        constexpr int kFlooders = 48;
        constexpr int kMostEach = 5000;
        ManualClock clock;
        const auto server = startServer(clock, SignInThrottle::Policy{});
        QVERIFY(server);
        const DemoAccount demo = *server->seededDemo();
        std::atomic<bool> stop{false};
        std::atomic<int> refused{0};
        std::vector<std::thread> flooders;
        for (int t = 0; t < kFlooders; ++t)
            flooders.emplace_back([&, t] {
                for (int i = 0; i < kMostEach && !stop; ++i) {
                    const std::string source =
                        addresses == 1 ? std::string("127.0.0.1") : "127.0.0." + std::to_string(2 + (t + i) % addresses);
                    const std::string email = "flood-" + std::to_string(t) + "-" + std::to_string(i) + "@example.test";
                    if (signInFrom(server->port(), source, email, "wrong").first != 0) ++refused;
                }
            });
        // well past the 50 distinct accounts that once held an address back
        QTRY_VERIFY_WITH_TIMEOUT(refused.load() >= 200, 60000);
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer timer;
            timer.start();
            const auto [status, body] = signInFrom(server->port(), "127.0.0.1", demo.email, demo.password);
            qInfo("right sign-in %d during the flood: %d after %lld ms", k + 1, status, timer.elapsed());
            QVERIFY2(status == 200, body.c_str());
            QVERIFY2(Json::parse(body, nullptr, false).value("success", false), body.c_str());
        }
        const bool floodWentOn = !stop;
        stop = true;
        for (auto& t : flooders) t.join();
        QVERIFY(floodWentOn);
    }
};

KESTROVA_TEST_MAIN(TstSignInThrottle)
#include "tst_sign_in_throttle.moc"
