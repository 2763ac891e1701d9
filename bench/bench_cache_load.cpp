// A large workspace after sign-in: 50,000 vouchers, 20,000 items and 5,000 ledgers loaded from
// kestrova_server through the shell's loadSystemCaches, with the longest stretch the UI thread
// was blocked meanwhile. A 5 ms timer measures its own lateness: the widest gap between two of its
// ticks is the longest time the event loop did not run (aim: no gap over 50 ms; the whole load
// within 1.5 s). The server is seeded in this process and then runs as its own process, so the
// resident memory measured here is the client's.
//   BM_LoadSystemCaches         sign-in to the end of the load, as the shell does it
//   BM_ResyncWhileSignedIn      the first load and three re-syncs of one signed-in shell: the
//                               longest gap of each, and the resident memory after the load and
//                               after the third re-sync (aims: at most 250 MB; within 10 %)
//   BM_ApiClientGet/<list>      one list through ApiClient alone, with its own longest gap
//   BM_ServerList/<list>        the server's share of it: the query and the reply's text, in
//                               this process over the same database file
//   BM_CopyVoucherData/Copy     what copying a parsed voucher list into a new list costs,
//   BM_CopyVoucherData/Move     against moving it out of the reply
#include "kestrova_server.h"
#include "screens/gatekeeper.h"
#include "services/api_client.h"
#include "utils/background.h"
#include "utils/preferences_store.h"
#include "widgets/api_url_controller.h"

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
#include <unistd.h>
#include <utility>
#include <vector>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

void BM_LoadSystemCaches(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    double worstGap = 0, sumGap = 0;
    int over100 = 0;
    for (auto _ : state) {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        shell->apiUrlController()->setText(f.base);
        ApiClient::setBaseUrl(f.base);
        // Let the start-up probe and the first frame settle before the clock starts.
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();

        StallMeter meter;
        QEventLoop loop;
        QElapsedTimer clock;
        bool seenLoading = false;
        double loadSeconds = 0;
        QObject::connect(shell.get(), &MainGatekeeper::rebuilt, &loop, [&] {
            if (shell->isLoadingCaches()) {
                seenLoading = true;
            } else if (seenLoading && loadSeconds == 0) {
                loadSeconds = double(clock.nsecsElapsed()) / 1e9;
                // A few more ticks, so that work queued by the last rebuild counts as well.
                QTimer::singleShot(50, &loop, &QEventLoop::quit);
            }
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        meter.start();
        clock.start();
        shell->onLoginSuccess(f.user);
        loop.exec();
        meter.stop();

        if (loadSeconds == 0 || shell->caches().vouchers->size() < std::size_t(kVouchers)
            || shell->caches().items->size() < std::size_t(kItems)
            || shell->caches().ledgers->size() < std::size_t(kLedgers)) {
            state.SkipWithError("the load did not bring every list");
            return;
        }
        state.SetIterationTime(loadSeconds);
        std::fprintf(stderr, "load %.0f ms; gaps over 50 ms: %s\n", loadSeconds * 1000, meter.longGaps().c_str());
        worstGap = std::max(worstGap, meter.maxGapMs());
        sumGap += meter.maxGapMs();
        over100 += meter.stretchesOver100();
        shell.reset();
    }
    state.counters["max_ui_gap_ms"] = worstGap;
    state.counters["mean_max_ui_gap_ms"] = sumGap / double(state.iterations());
    state.counters["gaps_over_100ms"] = benchmark::Counter(over100, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadSystemCaches)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Runs one load of the signed-in shell (started by `begin`) to its end; the load's seconds, or 0.
double runLoad(MainGatekeeper& shell, StallMeter& meter, const std::function<void()>& begin)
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
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    meter.start();
    clock.start();
    begin();
    loop.exec();
    meter.stop();
    QObject::disconnect(connection);
    return seconds;
}

// One signed-in shell: the first load, then three re-syncs (the header's sync), each with its own
// longest gap, and the resident memory before the sign-in, after the load and after the re-syncs.
void BM_ResyncWhileSignedIn(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    for (auto _ : state) {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        shell->apiUrlController()->setText(f.base);
        ApiClient::setBaseUrl(f.base);
        settle(200);
        const double before = residentMb();

        StallMeter meter;
        const double load = runLoad(*shell, meter, [&] { shell->onLoginSuccess(f.user); });
        if (load == 0 || shell->caches().vouchers->size() < std::size_t(kVouchers))
            return state.SkipWithError("the load did not bring every list");
        const double loadGap = meter.maxGapMs();
        settle(500);
        const double afterLoad = residentMb();

        double resyncGap = 0, resyncSeconds = 0;
        std::string gaps;
        for (int i = 0; i < 3; ++i) {
            const double seconds = runLoad(*shell, meter, [&] { shell->loadSystemCaches(); });
            if (seconds == 0)
                return state.SkipWithError("a re-sync did not end");
            resyncSeconds += seconds;
            resyncGap = std::max(resyncGap, meter.maxGapMs());
            gaps += (gaps.empty() ? "" : "; ") + meter.longGaps();
            settle(500);
        }
        const double afterResyncs = residentMb();
        state.SetIterationTime(load);
        std::fprintf(stderr,
                     "first load %.0f ms (longest gap %.0f ms), re-syncs %.0f ms each (longest gap %.0f ms; over 50 ms: %s)\n"
                     "resident memory: %.0f MB before sign-in, %.0f MB after the load, %.0f MB after three re-syncs "
                     "(%+.1f %%; aims: at most 250 MB, within 10 %%)\n",
                     load * 1000, loadGap, resyncSeconds / 3 * 1000, resyncGap, gaps.c_str(), before, afterLoad,
                     afterResyncs, (afterResyncs / afterLoad - 1) * 100);
        state.counters["load_max_gap_ms"] = loadGap;
        state.counters["resync_ms"] = resyncSeconds / 3 * 1000;
        state.counters["resync_max_gap_ms"] = resyncGap;
        state.counters["rss_before_mb"] = before;
        state.counters["rss_after_load_mb"] = afterLoad;
        state.counters["rss_after_3_resyncs_mb"] = afterResyncs;
        shell.reset();
        settle(300);
    }
}
BENCHMARK(BM_ResyncWhileSignedIn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

const char* const kLists[] = {"/api/vouchers/list", "/api/masters/items", "/api/masters/ledgers"};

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
