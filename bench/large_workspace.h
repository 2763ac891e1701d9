#pragma once
// The large workspace the loading benchmarks share: 50,000 vouchers, 20,000 items and 5,000
// ledgers seeded into a kestrova_server database in this process, the server then run as its own
// process (so resident memory measured here is the client's), and a timer that measures its own
// lateness to find the longest stretch the UI thread was blocked.
#include "kestrova_server.h"
#include "voucher_bodies.h"
#include "widgets_bench_main.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "base/background.h"
#include "prefs/preferences_store.h"
#include "widgets/api_url_controller.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace LargeWorkspace {

// `count` ledgers for a till, customers and suppliers taking turns as the shell's ledger list has
// them, each with a code and a phone.
inline SharedRecords<Ledger> tillLedgers(int count)
{
    JsonList list;
    list.reserve(count);
    for (int n = 0; n < count; ++n) {
        const bool customer = n % 2 == 0;
        char name[48], code[24], phone[24];
        std::snprintf(name, sizeof name, "%s %05d Trading LLC", customer ? "Customer" : "Supplier", n);
        std::snprintf(code, sizeof code, "%s-%05d", customer ? "CUST" : "SUP", n);
        std::snprintf(phone, sizeof phone, "+97150%07d", n);
        list.push_back(Json{{"id", 100000 + n}, {"name", name}, {"code", code}, {"phone", phone},
                            {"group_name", customer ? "Sundry Debtors" : "Sundry Creditors"}});
    }
    return Ledger::decodeShared(list);
}

// Runs the event loop until `done` holds or `limitMs` pass; false on time-out.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

constexpr int kVouchers = 50000;
constexpr int kItems = 20000;
constexpr int kLedgers = 5000;
constexpr int kTickMs = 5;

using BenchVouchers::invoice;
using BenchVouchers::line;

std::int64_t countRows(ServerDb::Database& db, const char* table, std::int64_t workspaceId)
{
    auto st = db.prepare(std::string("SELECT COUNT(*) FROM ") + table + " WHERE workspace_id = ?");
    st.bind(1, workspaceId);
    return st.step() ? st.int64(0) : 0;
}

// The id of the workspace `dataid`, read over a seeding connection.
inline std::int64_t workspaceId(ServerDb::Database& db, const std::string& dataid)
{
    auto st = db.prepare("SELECT id FROM workspaces WHERE dataid = ?");
    st.bind(1, dataid);
    if (!st.step()) throw ServerDb::DbError("no such workspace");
    return st.int64(0);
}

// The store has no bulk path for masters, so the rows go in over a second connection to the same
// file, before the server serves: one transaction, bound parameters only.
void seedMasters(const std::string& dbPath, const std::string& dataid)
{
    ServerDb::Database db;
    db.open(dbPath);
    const std::int64_t ws = workspaceId(db, dataid);
    ServerDb::Transaction tx(db);
    const std::int64_t haveLedgers = countRows(db, "ledgers", ws);
    {
        auto st = db.prepare("INSERT INTO ledgers(workspace_id, id, name, ledger_code, group_type, group_name, "
                             "opening_balance, company_name, email, address, phone, vat_number) "
                             "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
        // Opening balances are signed debit-positive: a customer owes us (debit), we owe a supplier
        // (credit). What they leave over stands against the owner's capital, so the opening trial
        // balance adds up.
        double openingNet = 0.0;
        for (std::int64_t n = haveLedgers; n < kLedgers; ++n) {
            const bool customer = n % 2 == 0;
            const double opening = customer ? double(n % 1000) : -double(n % 1000);
            openingNet += opening;
            char name[48], code[24], email[48], phone[24], vat[24];
            std::snprintf(name, sizeof name, "%s %05lld Trading LLC", customer ? "Customer" : "Supplier",
                          static_cast<long long>(n));
            std::snprintf(code, sizeof code, "%s-%05lld", customer ? "CUST" : "SUP", static_cast<long long>(n));
            std::snprintf(email, sizeof email, "accounts%05lld@bulk.example", static_cast<long long>(n));
            std::snprintf(phone, sizeof phone, "+97150%07lld", static_cast<long long>(n));
            std::snprintf(vat, sizeof vat, "100%09lld0003", static_cast<long long>(n));
            st.bind(1, ws).bind(2, 100000 + n).bind(3, name).bind(4, code)
                .bind(5, customer ? "Asset" : "Liability").bind(6, customer ? "Sundry Debtors" : "Sundry Creditors")
                .bind(7, opening).bind(8, name).bind(9, email).bind(10, "Office 4, Business Bay, Dubai")
                .bind(11, phone).bind(12, vat);
            st.run();
            st.reset();
        }
        if (openingNet != 0.0) {
            auto capital = db.prepare("UPDATE ledgers SET opening_balance = opening_balance - ? "
                                      "WHERE workspace_id = ? AND group_type = 'Equity' "
                                      "AND id = (SELECT MIN(id) FROM ledgers WHERE workspace_id = ? AND group_type = 'Equity')");
            capital.bind(1, openingNet).bind(2, ws).bind(3, ws);
            capital.run();
        }
    }
    const std::int64_t haveItems = countRows(db, "items", ws);
    {
        auto st = db.prepare(
            "INSERT INTO items(workspace_id, id, item_code, item_name, barcode, hsn_code, department, category, "
            "subcategory, item_type, unit, purchase_price, selling_price, tax_rate, opening_stock, alternate_units) "
            "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (std::int64_t n = haveItems; n < kItems; ++n) {
            char name[48], code[24], barcode[24];
            std::snprintf(name, sizeof name, "Bulk Product %05lld 500g", static_cast<long long>(n));
            std::snprintf(code, sizeof code, "SKU-B%05lld", static_cast<long long>(n));
            std::snprintf(barcode, sizeof barcode, "62919%08lld", static_cast<long long>(n));
            const double cost = 1.0 + double(n % 400) / 4.0;
            std::string units = "[]";
            if (n % 3 == 0) {
                Json u = Json::object();
                u["unit_name"] = "Carton";
                u["conversion_factor"] = 12.0;
                u["purchase_price"] = std::round(cost * 12 * 97) / 100.0;
                u["selling_price"] = std::round(cost * 1.4 * 12 * 95) / 100.0;
                u["barcode"] = std::string("62918") + (barcode + 5);
                units = Json::array({u}).dump();
            }
            st.bind(1, ws).bind(2, 100000 + n).bind(3, code).bind(4, name).bind(5, barcode).bind(6, "2106")
                .bind(7, "Grocery").bind(8, n % 2 ? "Beverages" : "Staples").bind(9, "General").bind(10, "Product")
                .bind(11, "Pcs").bind(12, cost).bind(13, std::round(cost * 140) / 100.0).bind(14, 5.0)
                .bind(15, double(n % 250)).bind(16, units);
            st.run();
            st.reset();
        }
    }
    tx.commit();
}

// Resident memory of this process, in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

// Runs the event loop for a while (background frees and the last rebuild settle).
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The large workspace's vouchers and the counter's open shift, posted through the store of
// `seed` (the masters come from seedMasters); false, having said why, when the store refuses them.
inline bool seedVouchersAndShift(KestrovaServer& seed, const std::string& dataid)
{
    {
        std::vector<Json> bodies;
        bodies.reserve(kVouchers);
        for (int n = 0; n < kVouchers; ++n) bodies.push_back(invoice(dataid, n));
        const ApiReply seeded = seed.store().postDocuments(dataid, ServerStore::DocumentEndpoint::InvoicesCreate, bodies);
        if (!seeded.success()) {
            std::fprintf(stderr, "seeding vouchers failed: %s\n", seeded.text().c_str());
            return false;
        }
    }
    // The terminal's counter has its shift open, so its sales are taken.
    Json shift = Json::object();
    shift["dataid"] = dataid;
    shift["cashier_name"] = "Main Cashier";
    shift["counter_name"] = "Counter 01";
    shift["branch_id"] = "all";
    shift["opening_cash"] = 500.0;
    shift["notes"] = "";
    if (!seed.store().saveShiftOpening(shift, std::nullopt).success()) {
        std::fprintf(stderr, "opening the counter's shift failed\n");
        return false;
    }
    return true;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<KestrovaServer> seeder = std::make_unique<KestrovaServer>();
    QProcess server;
    std::string dbPath;
    int port = 0;
    std::string dataid;
    Json user;
    QString base;
    bool ready = false;

    ~Fixture()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
            server.waitForFinished();
        }
    }

    Fixture()
    {
        std::string error;
        dbPath = dir.filePath("bench.sqlite").toStdString();
        if (!dir.isValid() || !seeder->open(dbPath, &error)) {
            std::fprintf(stderr, "cannot open the server: %s\n", error.c_str());
            return;
        }
        KestrovaServer& seed = *seeder;
        const DemoAccount demo = *seed.seededDemo();
        dataid = demo.dataid;
        const auto t0 = std::chrono::steady_clock::now();
        try {
            seedMasters(dbPath, dataid);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "seeding masters failed: %s\n", e.what());
            return;
        }
        if (!seedVouchersAndShift(seed, dataid))
            return;
        const ApiReply login = seed.store().login(Json{{"email", demo.email}, {"password", demo.password}});
        if (!login.success()) {
            std::fprintf(stderr, "demo sign-in failed: %s\n", login.text().c_str());
            return;
        }
        user = login.body["user"];
        std::fprintf(stderr, "seeded in %.1f s\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // The seeding server goes (and what seeding used goes back to the system, so that the
        // resident memory measured later is the client's); the real one serves the file from its
        // own process.
        seeder.reset();
        MemoryUtil::returnFreedMemory();
        server.setProgram(QStringLiteral(KESTROVA_SERVER_BIN));
        server.setArguments({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                             QStringLiteral("0"), QStringLiteral("--db"), QString::fromStdString(dbPath)});
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        QByteArray out;
        while (!port && server.waitForReadyRead(30000)) {
            out += server.readAllStandardOutput();
            const qsizetype at = out.indexOf("listening on http://127.0.0.1:");
            if (at >= 0) {
                const qsizetype from = at + qsizetype(std::strlen("listening on http://127.0.0.1:"));
                qsizetype to = from;
                while (to < out.size() && std::isdigit(static_cast<unsigned char>(out[to])))
                    ++to;
                if (to < out.size())
                    port = out.mid(from, to - from).toInt();
            }
        }
        if (!port) {
            std::fprintf(stderr, "cannot start kestrova_server: %s\n", out.constData());
            return;
        }
        // Whatever else it prints is read and dropped, so its output never fills up.
        QObject::connect(&server, &QProcess::readyReadStandardOutput, &server, [this] { server.readAllStandardOutput(); });
        base = QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(port);
        httplib::Client client("127.0.0.1", port);
        for (const char* list : {"vouchers/list", "masters/items", "masters/ledgers"}) {
            auto res = client.Get((std::string("/kestrova_backend/index.php/api/") + list + "?dataid=" + dataid).c_str());
            if (!res || res->status != 200) {
                std::fprintf(stderr, "%s: no reply\n", list);
                return;
            }
            const Json reply = Json::parse(res->body, nullptr, false);
            std::fprintf(stderr, "%-16s %6zu records, %5.1f MB\n", list,
                         reply.is_object() && reply.contains("data") ? reply["data"].size() : 0,
                         double(res->body.size()) / 1e6);
        }
        ready = true;
    }
};

// A kestrova_server in this process, over loopback, on a fresh database whose demo workspace the
// benchmark's own seeding fills before the server serves; ApiClient is pointed at it.
struct InProcessServer {
    QTemporaryDir dir;
    KestrovaServer server;
    Json user; // {"dataid": ...}
    bool ready = false;

    using Seed = std::function<void(const std::string& dbPath, const std::string& dataid)>;
    bool start(const char* fileName, const Seed& seed)
    {
        std::string error;
        const std::string dbPath = dir.filePath(QString::fromLatin1(fileName)).toStdString();
        if (!dir.isValid() || !server.open(dbPath, &error)) {
            std::fprintf(stderr, "cannot open the server: %s\n", error.c_str());
            return false;
        }
        const std::string dataid = server.seededDemo()->dataid;
        try {
            seed(dbPath, dataid);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "seeding failed: %s\n", e.what());
            return false;
        }
        if (!server.start("127.0.0.1", 0, &error)) {
            std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
            return false;
        }
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server.port()));
        user = Json{{"dataid", dataid}};
        return true;
    }
    ~InProcessServer() { server.stop(); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Ticks every kTickMs and keeps the widest gap between two ticks.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_maxGapMs = 0;
        m_over100 = 0;
        m_long.clear();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double maxGapMs() const { return m_maxGapMs; }
    int stretchesOver100() const { return m_over100; }
    // "at 812 ms: 131 ms" for every gap over 50 ms, for finding what blocked.
    std::string longGaps() const
    {
        std::string text;
        char one[64];
        for (const auto& [at, gap] : m_long) {
            std::snprintf(one, sizeof one, "%s%.0f ms at %.0f ms", text.empty() ? "" : ", ", gap, at - gap);
            text += one;
        }
        return text.empty() ? "none" : text;
    }

private:
    void tick()
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        const double gap = now - m_last;
        m_last = now;
        m_maxGapMs = std::max(m_maxGapMs, gap);
        if (gap > 100.0)
            ++m_over100;
        if (gap > 50.0)
            m_long.emplace_back(now, gap);
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_maxGapMs = 0;
    int m_over100 = 0;
    std::vector<std::pair<double, double>> m_long;
};

// The figures of a benchmark that opens a screen once an iteration: each open's time becomes the
// iteration's time, and the slowest open and the longest stall are reported as counters.
struct OpenTally {
    double worstOpen = 0;
    double worstGap = 0;

    void add(benchmark::State& state, double ms, const StallMeter& meter, const std::string& what = "open")
    {
        std::fprintf(stderr, "%s: %.0f ms, stalls over 50 ms: %s\n", what.c_str(), ms, meter.longGaps().c_str());
        state.SetIterationTime(ms / 1000.0);
        worstOpen = std::max(worstOpen, ms);
        worstGap = std::max(worstGap, meter.maxGapMs());
    }
    void report(benchmark::State& state) const
    {
        state.counters["worst_open_ms"] = worstOpen;
        state.counters["max_stall_ms"] = worstGap;
    }
};

// Releases what an open built and lets the event loop settle, outside the timed part.
template <class Opened>
void releaseUntimed(benchmark::State& state, Opened& opened, int settleMs)
{
    state.PauseTiming();
    opened.reset();
    settle(settleMs);
    state.ResumeTiming();
}

// The main of a benchmark over the large workspace (bench/widgets_bench_main.h), with the default
// endpoint's start-up probe kept on this machine.
inline int runBenchmarks(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    });
}

} // namespace LargeWorkspace
