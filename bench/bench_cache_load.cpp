// A large workspace after sign-in: 50,000 vouchers, 20,000 items and 5,000 ledgers loaded from
// kestrova_server through the shell's loadSystemCaches, with the longest stretch the UI thread
// was blocked meanwhile. A 5 ms timer measures its own lateness: the widest gap between two of its
// ticks is the longest time the event loop did not run (aim: no gap over 50 ms; the whole load
// within 1.5 s). Each gap also has the processor time the UI thread used in it: on a machine busy
// with other work a gap also holds the time the thread waited for a core, the processor time only
// its own work. The server is seeded in this process and then runs as its own process, so the
// resident memory measured here is the client's.
//   BM_LoadSystemCaches         sign-in to the end of the load, as the shell does it: the longest
//                               gap, the sign-in's own gap (the turn that lays out the signed-in
//                               shell) and the gaps from the load's end on (the new lists shown)
//   BM_ResyncWhileSignedIn      the first load and three re-syncs of one signed-in shell: the
//                               longest gap of each, and the resident memory after the load and
//                               after the third re-sync (aims: at most 250 MB; within 10 %)
//   BM_SignInBesideSingleLists  in turns in one run: each large list alone as the loader reads it
//                               (fetched and decoded into records), its raw fetch by a plain HTTP
//                               client, and the sign-in's load of all six at once; the medians and
//                               the sign-in's ratio to the slowest list alone (aim: at most 1.1)
//   BM_ApiClientGet/<list>      one list through ApiClient alone, with its own longest gap
//   BM_ServerList/<list>        the server's share of it: the query and the reply's text, in
//                               this process over the same database file
//   BM_CopyVoucherData/Copy     what copying a parsed voucher list into a new list costs,
//   BM_CopyVoucherData/Move     against moving it out of the reply
#include "kestrova_server.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "base/background.h"
#include "prefs/preferences_store.h"
#include "widgets/api_url_controller.h"
#include "records/item.h"
#include "records/ledger.h"
#include "records/voucher.h"
#include "vouchers/voucher_totals.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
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
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The stall meter of the shell's loads: every gap between two ticks with the UI thread's processor
// time in it, and the gaps around two marked moments (the sign-in call, the load's end).
class UiStallMeter {
public:
    UiStallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_gaps.clear();
        m_clock.start();
        m_last = 0;
        m_lastCpu = threadCpuMs();
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    // The moment (ms since start) a marked event happened.
    double now() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    struct Gap {
        double end = 0;
        double wall = 0;
        double cpu = 0;
    };
    // The widest gap (wall) and the gap with the most processor time, over the gaps that end in
    // [from, to).
    Gap widest(double from = 0, double to = 1e18) const
    {
        Gap w;
        for (const Gap& g : m_gaps)
            if (g.end >= from && g.end < to && g.wall > w.wall)
                w = g;
        return w;
    }
    double mostCpu(double from = 0, double to = 1e18) const
    {
        double c = 0;
        for (const Gap& g : m_gaps)
            if (g.end >= from && g.end < to)
                c = std::max(c, g.cpu);
        return c;
    }
    // The gap that holds the moment `at` (the first one ending after it).
    Gap holding(double at) const
    {
        for (const Gap& g : m_gaps)
            if (g.end >= at)
                return g;
        return {};
    }
    double maxGapMs() const { return widest().wall; }
    double maxCpuMs() const { return mostCpu(); }
    int stretchesOver100() const
    {
        return int(std::count_if(m_gaps.begin(), m_gaps.end(), [](const Gap& g) { return g.wall > 100.0; }));
    }
    // "131 ms (cpu 40 ms) at 812 ms" for every gap over 50 ms, for finding what blocked.
    std::string longGaps() const
    {
        std::string text;
        char one[96];
        for (const Gap& g : m_gaps) {
            if (g.wall <= 50.0)
                continue;
            std::snprintf(one, sizeof one, "%s%.0f ms (cpu %.0f ms) at %.0f ms", text.empty() ? "" : ", ", g.wall, g.cpu,
                          g.end - g.wall);
            text += one;
        }
        return text.empty() ? "none" : text;
    }

private:
    void tick()
    {
        const double t = now();
        const double cpu = threadCpuMs();
        m_gaps.push_back({t, t - m_last, cpu - m_lastCpu});
        m_last = t;
        m_lastCpu = cpu;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_lastCpu = 0;
    std::vector<Gap> m_gaps;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LoadSystemCaches(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    std::vector<double> gaps, cpus, signInGaps, signInCpus, endGaps, endCpus;
    int over100 = 0;
    for (auto _ : state) {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        shell->apiUrlController()->setText(f.base);
        ApiClient::setBaseUrl(f.base);
        // Let the start-up probe and the first frame settle before the clock starts.
        settle(200);

        UiStallMeter meter;
        QEventLoop loop;
        QElapsedTimer clock;
        bool seenLoading = false;
        double loadSeconds = 0, signInAt = 0, endAt = 0;
        QObject::connect(shell.get(), &MainGatekeeper::rebuilt, &loop, [&] {
            if (shell->isLoadingCaches()) {
                seenLoading = true;
            } else if (seenLoading && loadSeconds == 0) {
                loadSeconds = double(clock.nsecsElapsed()) / 1e9;
                endAt = meter.now();
                // A few more ticks, so that work queued by the last rebuild counts as well.
                QTimer::singleShot(100, &loop, &QEventLoop::quit);
            }
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        meter.start();
        // The sign-in's turn starts at a tick, as a click would between two.
        QTimer::singleShot(0, shell.get(), [&] {
            clock.start();
            signInAt = meter.now();
            shell->onLoginSuccess(f.user);
        });
        loop.exec();
        meter.stop();

        if (loadSeconds == 0 || shell->workspace().vouchers->size() < std::size_t(kVouchers)
            || shell->workspace().items->size() < std::size_t(kItems)
            || shell->workspace().ledgers->size() < std::size_t(kLedgers)) {
            state.SkipWithError("the load did not bring every list");
            return;
        }
        state.SetIterationTime(loadSeconds);
        const UiStallMeter::Gap signIn = meter.holding(signInAt);
        const UiStallMeter::Gap atEnd = meter.widest(endAt);
        std::fprintf(stderr, "load %.0f ms; sign-in %.0f ms (cpu %.0f), load's end %.0f ms (cpu %.0f); gaps over 50 ms: %s\n",
                     loadSeconds * 1000, signIn.wall, signIn.cpu, atEnd.wall, meter.mostCpu(endAt), meter.longGaps().c_str());
        gaps.push_back(meter.maxGapMs());
        cpus.push_back(meter.maxCpuMs());
        signInGaps.push_back(signIn.wall);
        signInCpus.push_back(signIn.cpu);
        endGaps.push_back(atEnd.wall);
        endCpus.push_back(meter.mostCpu(endAt));
        over100 += meter.stretchesOver100();
        shell.reset();
        settle(300);
    }
    state.counters["max_ui_gap_ms"] = *std::max_element(gaps.begin(), gaps.end());
    state.counters["median_max_ui_gap_ms"] = median(gaps);
    state.counters["median_max_ui_cpu_ms"] = median(cpus);
    state.counters["median_signin_gap_ms"] = median(signInGaps);
    state.counters["median_signin_cpu_ms"] = median(signInCpus);
    state.counters["median_end_gap_ms"] = median(endGaps);
    state.counters["median_end_cpu_ms"] = median(endCpus);
    state.counters["gaps_over_100ms"] = benchmark::Counter(over100, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadSystemCaches)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Runs one load of the signed-in shell (started by `begin`) to its end; the load's seconds, or 0.
double runLoad(MainGatekeeper& shell, UiStallMeter& meter, const std::function<void()>& begin)
{
    QEventLoop loop;
    QElapsedTimer clock;
    bool seenLoading = false;
    double seconds = 0;
    const auto connection = QObject::connect(&shell, &MainGatekeeper::rebuilt, &loop, [&] {
        if (shell.isLoadingCaches()) {
            seenLoading = true;
        } else if (seenLoading && seconds == 0) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    meter.start();
    QTimer::singleShot(0, &shell, [&] {
        clock.start();
        begin();
    });
    loop.exec();
    meter.stop();
    QObject::disconnect(connection);
    return seconds;
}

// One signed-in shell: the first load, then re-syncs (the header's sync), each with its own
// longest gap, and the resident memory before the sign-in, after the load and after the re-syncs.
void BM_ResyncWhileSignedIn(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    constexpr int kResyncs = 3;
    std::vector<double> resyncGaps, resyncCpus;
    int resyncsOver50 = 0;
    for (auto _ : state) {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        shell->apiUrlController()->setText(f.base);
        ApiClient::setBaseUrl(f.base);
        settle(200);
        const double before = residentMb();

        UiStallMeter meter;
        const double load = runLoad(*shell, meter, [&] { shell->onLoginSuccess(f.user); });
        if (load == 0 || shell->workspace().vouchers->size() < std::size_t(kVouchers))
            return state.SkipWithError("the load did not bring every list");
        const double loadGap = meter.maxGapMs();
        const double loadCpu = meter.maxCpuMs();
        settle(500);
        const double afterLoad = residentMb();

        double resyncGap = 0, resyncCpu = 0, resyncSeconds = 0;
        std::string gaps;
        for (int i = 0; i < kResyncs; ++i) {
            const double seconds = runLoad(*shell, meter, [&] { shell->loadSystemCaches(); });
            if (seconds == 0)
                return state.SkipWithError("a re-sync did not end");
            resyncSeconds += seconds;
            resyncGap = std::max(resyncGap, meter.maxGapMs());
            resyncCpu = std::max(resyncCpu, meter.maxCpuMs());
            resyncGaps.push_back(meter.maxGapMs());
            resyncCpus.push_back(meter.maxCpuMs());
            resyncsOver50 += meter.maxGapMs() > 50.0 ? 1 : 0;
            gaps += (gaps.empty() ? "" : "; ") + meter.longGaps();
            settle(500);
        }
        const double afterResyncs = residentMb();
        state.SetIterationTime(load);
        std::fprintf(stderr,
                     "first load %.0f ms (longest gap %.0f ms, cpu %.0f ms), re-syncs %.0f ms each (longest gap %.0f ms, cpu %.0f ms;"
                     " over 50 ms: %s)\n"
                     "resident memory: %.0f MB before sign-in, %.0f MB after the load, %.0f MB after %d re-syncs "
                     "(%+.1f %%; aims: at most 250 MB, within 10 %%)\n",
                     load * 1000, loadGap, loadCpu, resyncSeconds / kResyncs * 1000, resyncGap, resyncCpu, gaps.c_str(), before,
                     afterLoad, afterResyncs, kResyncs, (afterResyncs / afterLoad - 1) * 100);
        state.counters["load_max_gap_ms"] = loadGap;
        state.counters["load_max_cpu_ms"] = loadCpu;
        state.counters["resync_ms"] = resyncSeconds / kResyncs * 1000;
        state.counters["resync_max_gap_ms"] = resyncGap;
        state.counters["resync_max_cpu_ms"] = resyncCpu;
        state.counters["rss_before_mb"] = before;
        state.counters["rss_after_load_mb"] = afterLoad;
        state.counters["rss_after_3_resyncs_mb"] = afterResyncs;
        shell.reset();
        settle(300);
    }
    // Over every iteration: the median re-sync's longest gap, and how many re-syncs stalled over 50 ms.
    state.counters["median_resync_gap_ms"] = median(resyncGaps);
    state.counters["median_resync_cpu_ms"] = median(resyncCpus);
    state.counters["resyncs_over_50ms"] = resyncsOver50;
    state.counters["resyncs"] = double(resyncGaps.size());
}
BENCHMARK(BM_ResyncWhileSignedIn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

const char* const kLists[] = {"/api/vouchers/list", "/api/masters/items", "/api/masters/ledgers"};

// Runs the event loop until `future` has finished.
template <class T>
void await(const QFuture<T>& future)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

// One list of the large workspace alone, as the cache loader reads it: fetched through ApiClient,
// its records read straight from the reply's text and shared on a worker, the vouchers with their
// totals (`make`); the milliseconds until the records are made, or a negative number when the
// list did not come.
template <class Record, class Make>
double listAlone(const QString& path, const QueryParams& query, RecordReplyReading<Record> (*readReply)(const QByteArray&, qsizetype),
                 Make make)
{
    QElapsedTimer clock;
    clock.start();
    auto read = std::make_shared<std::optional<RecordList<Record>>>();
    QFuture<ApiClient::ListReply> reply = ApiClient::getList(path, query, {}, [read, readReply](const QByteArray& text) {
        RecordReplyReading<Record> reading = readReply(text, JsonUtil::kParseInPiecesBytes);
        *read = std::move(reading.list);
        return std::move(reading.text);
    });
    await(reply);
    if (!*read)
        return -1;
    auto made = inBackground([read, make] {
        SharedRecords<Record> list = makeSharedRecords(std::move(**read));
        return std::make_pair(list, make(*list));
    });
    await(made);
    const std::size_t records = made.result().first->size();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    dropInBackground(made.takeResult());
    return records ? ms : -1;
}

double singleListAlone(int list, const QString& dataid)
{
    const QString path = QString::fromLatin1(kLists[list]);
    const QueryParams query{{QStringLiteral("dataid"), dataid}};
    if (list == 0)
        return listAlone<Voucher>(path, query, &Voucher::readReply, [](const RecordList<Voucher>& vouchers) {
            return std::make_shared<const VoucherTotals>(VoucherTotals::of(vouchers, QStringLiteral("AED")));
        });
    if (list == 1)
        return listAlone<Item>(path, query, &ItemRecords::readReply, [](const RecordList<Item>&) { return 0; });
    return listAlone<Ledger>(path, query, &Ledger::readReply, [](const RecordList<Ledger>&) { return 0; });
}

// One list's bytes alone through a plain HTTP client (no JSON read): what the server and the
// connection take for it.
double rawFetchAlone(int list, const Fixture& f)
{
    httplib::Client client("127.0.0.1", f.port);
    const auto t0 = std::chrono::steady_clock::now();
    auto res = client.Get((std::string("/kestrova_backend/index.php") + kLists[list] + "?dataid=" + f.dataid).c_str());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return res && res->status == 200 ? ms : -1;
}

// The sign-in's load of all six lists at once beside each large list alone, in the same run and
// in turns (a round: every list alone, then a sign-in, in a new shell each time), so that the
// machine's load weighs on all alike. Aim: the sign-in (click to the dashboard with its figures)
// within 1.1 x the slowest list alone as the client reads it. The medians of the rounds are
// printed, with the raw fetches for reference.
void BM_SignInBesideSingleLists(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    const int rounds = std::max(3, qEnvironmentVariableIntValue("KESTROVA_BENCH_ROUNDS") ?: 7);
    const QString dataid = QString::fromStdString(f.dataid);
    std::vector<double> alone[3], raw[3], signIns, slowest, ratios;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double slowestAlone = 0;
            for (int list = 0; list < 3; ++list) {
                ApiClient::setBaseUrl(f.base);
                const double ms = singleListAlone(list, dataid);
                if (ms < 0)
                    return state.SkipWithError("a list did not come");
                alone[list].push_back(ms);
                slowestAlone = std::max(slowestAlone, ms);
                raw[list].push_back(rawFetchAlone(list, f));
                settle(200);
            }
            auto shell = std::make_unique<MainGatekeeper>();
            shell->resize(1280, 800);
            shell->show();
            shell->apiUrlController()->setText(f.base);
            ApiClient::setBaseUrl(f.base);
            settle(200);
            UiStallMeter meter;
            const double seconds = runLoad(*shell, meter, [&] { shell->onLoginSuccess(f.user); });
            if (seconds == 0 || shell->workspace().vouchers->size() < std::size_t(kVouchers)
                || shell->workspace().items->size() < std::size_t(kItems))
                return state.SkipWithError("the load did not bring every list");
            signIns.push_back(seconds * 1000);
            slowest.push_back(slowestAlone);
            ratios.push_back(seconds * 1000 / slowestAlone);
            std::fprintf(stderr,
                         "round %d: sign-in %.0f ms (longest UI gap %.0f ms); alone: vouchers %.0f, items %.0f, ledgers %.0f ms"
                         " (raw fetch %.0f, %.0f, %.0f ms); ratio %.2f\n",
                         round + 1, seconds * 1000, meter.maxGapMs(), alone[0].back(), alone[1].back(), alone[2].back(),
                         raw[0].back(), raw[1].back(), raw[2].back(), ratios.back());
            shell.reset();
            settle(300);
        }
        state.SetIterationTime(median(signIns) / 1000);
    }
    std::fprintf(stderr,
                 "medians of %d rounds: sign-in %.0f ms; alone as the client reads them: vouchers %.0f, items %.0f, ledgers %.0f ms;"
                 " raw fetch alone: vouchers %.0f, items %.0f, ledgers %.0f ms;\n"
                 "sign-in / slowest list alone: median of the rounds' ratios %.2f (aim: at most 1.1)\n",
                 rounds, median(signIns), median(alone[0]), median(alone[1]), median(alone[2]), median(raw[0]), median(raw[1]),
                 median(raw[2]), median(ratios));
    state.counters["signin_ms"] = median(signIns);
    state.counters["slowest_alone_ms"] = median(slowest);
    state.counters["vouchers_alone_ms"] = median(alone[0]);
    state.counters["items_alone_ms"] = median(alone[1]);
    state.counters["ledgers_alone_ms"] = median(alone[2]);
    state.counters["vouchers_raw_ms"] = median(raw[0]);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_SignInBesideSingleLists)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ApiClientGet(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    const QString path = QString::fromLatin1(kLists[state.range(0)]);
    state.SetLabel(path.toStdString());
    ApiClient::setBaseUrl(f.base);
    const QueryParams query{{QStringLiteral("dataid"), QString::fromStdString(f.dataid)}};
    double worstGap = 0;
    for (auto _ : state) {
        StallMeter meter;
        QFutureWatcher<Json> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
        meter.start();
        watcher.setFuture(ApiClient::get(path, query));
        loop.exec();
        meter.stop();
        worstGap = std::max(worstGap, meter.maxGapMs());
        // Taken, not copied: what is timed is the client's share.
        Json reply = watcher.future().takeResult();
        if (!reply.is_object() || reply.value("success", false) != true || !reply["data"].is_array())
            return state.SkipWithError("no list");
        state.PauseTiming();
        reply = Json();
        watcher.setFuture(QFuture<Json>());
        state.ResumeTiming();
    }
    state.counters["max_ui_gap_ms"] = worstGap;
}
BENCHMARK(BM_ApiClientGet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerList(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    static KestrovaServer reader;
    static const bool opened = reader.open(f.dbPath);
    if (!opened)
        return state.SkipWithError("cannot open the database");
    const std::string path = std::string("/kestrova_backend/index.php") + kLists[state.range(0)];
    state.SetLabel(kLists[state.range(0)]);
    KestrovaServer::Request request;
    request.method = "GET";
    request.path = path;
    request.query = {{"dataid", f.dataid}};
    request.host = "127.0.0.1";
    std::size_t bytes = 0;
    for (auto _ : state) {
        ApiReply reply = reader.handle(request);
        if (!reply.success())
            return state.SkipWithError("the list failed");
        bytes += reply.raw.empty() ? reply.text().size() : reply.raw.size();
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_ServerList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

Json& voucherReply()
{
    static Json reply = [] {
        Fixture& f = fixture();
        httplib::Client client("127.0.0.1", f.port);
        auto res = client.Get(("/kestrova_backend/index.php/api/vouchers/list?dataid=" + f.dataid).c_str());
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }();
    return reply;
}

// The shell's list from a reply's data: a copy of every record, or the array moved out.
void BM_CopyVoucherData(benchmark::State& state)
{
    if (!fixture().ready || !voucherReply().is_object())
        return state.SkipWithError("no fixture");
    const bool move = state.range(0) == 1;
    state.SetLabel(move ? "move" : "copy");
    for (auto _ : state) {
        state.PauseTiming();
        Json reply = voucherReply();
        state.ResumeTiming();
        JsonList list;
        Json& data = reply["data"];
        if (move)
            list = std::move(data.get_ref<Json::array_t&>());
        else
            list.assign(data.begin(), data.end());
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        list = JsonList();
        reply = Json();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyVoucherData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Dropping a parsed voucher list: what its last owner pays, on whichever thread that is.
void BM_DestroyVoucherData(benchmark::State& state)
{
    if (!fixture().ready || !voucherReply().is_object())
        return state.SkipWithError("no fixture");
    for (auto _ : state) {
        state.PauseTiming();
        Json reply = voucherReply();
        state.ResumeTiming();
        reply = Json();
    }
}
BENCHMARK(BM_DestroyVoucherData)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
