// The server under list load, on the large workspace (bench/large_workspace.h: 50,000 vouchers,
// 20,000 items, 5,000 ledgers; kestrova_server in its own process):
// - BM_ItemsFirstByte: GET masters/items, the time to the reply's first byte and to its end (the
//   first pull makes the list, "first_byte_cold_ms"; later ones, with no write between, are sent
//   the list kept from it); BM_ItemsFirstByteAfterWrite: the same after a counter sale each time,
//   so every pull makes the list anew (the medians of its first byte and of its end);
//   BM_VouchersFirstByte / BM_VouchersFirstByteAfterWrite: the same for the voucher list;
//   BM_ItemsListBuilt: the list made afresh in this process each time, without the transport.
// - BM_PosPostAlone / BM_PosPostWhileListsPull/N: a counter sale's post, its median and p99, on an
//   otherwise idle server and while N clients pull without pause (2: the vouchers list; 8: the
//   vouchers, items and ledgers in turn).
// - BM_ResidentAfterPulls: the server's resident memory once 8 clients have pulled the large
//   lists for KESTROVA_PULL_SECONDS (default 30) and stopped (1 s after, and 6 s after, when it
//   has been idle long enough to give its caches back), and its peak while they did.
#include "large_workspace.h"

#include <QFile>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string apiPath(const char* endpoint, const std::string& dataid)
{
    return std::string("/kestrova_backend/index.php/api/") + endpoint + "?dataid=" + dataid;
}

// A field of a process's status ("VmRSS", "VmHWM", "RssAnon"), in MB.
double processMb(qint64 pid, const char* field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return double(line.mid(key.size()).trimmed().split(' ').value(0).toLongLong()) / 1024.0;
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t at = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[at];
}

// Clients that GET lists in turn, without pause, until destroyed.
class Pullers {
public:
    Pullers(int count, int port, const std::string& dataid, std::vector<const char*> endpoints)
    {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, port, dataid, endpoints, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_read_timeout(120);
                for (std::size_t n = std::size_t(i); !stop_; ++n) {
                    auto res = client.Get(apiPath(endpoints[n % endpoints.size()], dataid));
                    if (res && res->status == 200) ++pulls_;
                    else ++failures_;
                }
            });
        // Every puller has its first request in hand before the measured part starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ~Pullers()
    {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    long long pulls() const { return pulls_; }
    long long failures() const { return failures_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long long> pulls_{0};
    std::atomic<long long> failures_{0};
    std::vector<std::thread> threads_;
};

// A counter sale as the till posts it: a sales invoice with its counter, numbered afresh.
int nextSale = 0;
Json counterSale(const std::string& dataid, int n)
{
    Json sale = BenchVouchers::invoice(dataid, n, "POS-BENCH-");
    sale["counter_name"] = "Counter 01";
    sale["voucher_date"] = "2026-01-15";
    return sale;
}

// GET of a list, the time to the reply's first byte and to its end; with `afterWrite` a counter
// sale is posted before each pull (outside the timed part), so no pull is sent a kept list.
void firstByte(benchmark::State& state, const char* endpoint, bool afterWrite)
{
    auto& f = LargeWorkspace::fixture();
    if (!f.ready) {
        state.SkipWithError("no server");
        return;
    }
    httplib::Client client("127.0.0.1", f.port);
    client.set_keep_alive(true);
    client.set_read_timeout(60);
    std::vector<double> firsts, wholes;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (afterWrite) {
            const std::string sale = counterSale(f.dataid, nextSale++).dump();
            auto posted = client.Post("/kestrova_backend/index.php/api/invoices/create", sale, "application/json");
            if (!posted || posted->status != 200) {
                state.SkipWithError("the sale was not taken");
                return;
            }
        }
        bytes = 0;
        double first = -1;
        const auto t0 = Clock::now();
        auto res = client.Get(apiPath(endpoint, f.dataid), [&](const char*, std::size_t n) {
            if (first < 0) first = msSince(t0);
            bytes += n;
            return true;
        });
        const double whole = msSince(t0);
        if (!res || res->status != 200) {
            state.SkipWithError("the list failed");
            return;
        }
        firsts.push_back(first);
        wholes.push_back(whole);
        state.SetIterationTime(first / 1000.0);
    }
    if (!firsts.empty() && !afterWrite)
        state.counters["first_byte_cold_ms"] = firsts.front();
    state.counters["first_byte_median_ms"] = percentile(firsts, 0.5);
    state.counters["first_byte_max_ms"] = percentile(firsts, 1.0);
    state.counters["whole_median_ms"] = percentile(wholes, 0.5);
    state.counters["reply_mb"] = double(bytes) / 1e6;
}

void BM_ItemsFirstByte(benchmark::State& state) { firstByte(state, "masters/items", false); }
BENCHMARK(BM_ItemsFirstByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
void BM_ItemsFirstByteAfterWrite(benchmark::State& state) { firstByte(state, "masters/items", true); }
BENCHMARK(BM_ItemsFirstByteAfterWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
// The same for the voucher list, the largest: sent the kept list (warm), and made afresh after
// a write, its first part on the way while the rest is read.
void BM_VouchersFirstByte(benchmark::State& state) { firstByte(state, "vouchers/list", false); }
BENCHMARK(BM_VouchersFirstByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
void BM_VouchersFirstByteAfterWrite(benchmark::State& state) { firstByte(state, "vouchers/list", true); }
BENCHMARK(BM_VouchersFirstByteAfterWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The items list built in this process over its own store on the same file: the reply's making
// alone, without the transport. Each pass opens the store anew, so no list is kept from the last.
void BM_ItemsListBuilt(benchmark::State& state)
{
    auto& f = LargeWorkspace::fixture();
    if (!f.ready) {
        state.SkipWithError("no server");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<ServerStore>();
        store->open(f.dbPath);
        state.ResumeTiming();
        const ApiReply reply = store->listItems(f.dataid);
        bytes = reply.shared ? reply.shared->size() : reply.raw.size();
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["reply_mb"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ItemsListBuilt)->Unit(benchmark::kMillisecond)->Iterations(15);

void postSales(benchmark::State& state, int pullers)
{
    auto& f = LargeWorkspace::fixture();
    if (!f.ready) {
        state.SkipWithError("no server");
        return;
    }
    std::unique_ptr<Pullers> load;
    // Two clients pull the voucher list; more pull the large lists in turn.
    if (pullers > 0)
        load = std::make_unique<Pullers>(pullers, f.port, f.dataid,
                                         pullers <= 2 ? std::vector<const char*>{"vouchers/list"}
                                                      : std::vector<const char*>{"vouchers/list", "masters/items", "masters/ledgers"});
    httplib::Client client("127.0.0.1", f.port);
    client.set_keep_alive(true);
    client.set_read_timeout(60);
    std::vector<double> times;
    for (auto _ : state) {
        const std::string body = counterSale(f.dataid, nextSale++).dump();
        const auto t0 = Clock::now();
        auto res = client.Post("/kestrova_backend/index.php/api/invoices/create", body, "application/json");
        const double ms = msSince(t0);
        if (!res || res->status != 200) {
            state.SkipWithError("the sale was not taken");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        // A till's sales come some tens of milliseconds apart, not back to back.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["max_ms"] = percentile(times, 1.0);
    if (load) state.counters["list_pulls"] = double(load->pulls());
}

void BM_PosPostAlone(benchmark::State& state) { postSales(state, 0); }
void BM_PosPostWhileListsPull(benchmark::State& state) { postSales(state, int(state.range(0))); }
BENCHMARK(BM_PosPostAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PosPostWhileListsPull)->Arg(2)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ResidentAfterPulls(benchmark::State& state)
{
    auto& f = LargeWorkspace::fixture();
    if (!f.ready) {
        state.SkipWithError("no server");
        return;
    }
    const char* secondsText = std::getenv("KESTROVA_PULL_SECONDS");
    const int seconds = secondsText && std::atoi(secondsText) > 0 ? std::atoi(secondsText) : 30;
    const qint64 pid = f.server.processId();
    for (auto _ : state) {
        const double before = processMb(pid, "VmRSS");
        state.counters["rss_anon_before_mb"] = processMb(pid, "RssAnon");
        long long pulls = 0, failures = 0;
        {
            Pullers load(8, f.port, f.dataid, {"vouchers/list", "masters/items", "masters/ledgers"});
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            pulls = load.pulls();
            failures = load.failures();
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["rss_before_mb"] = before;
        state.counters["rss_after_mb"] = processMb(pid, "VmRSS");
        state.counters["rss_peak_mb"] = processMb(pid, "VmHWM");
        // The heap's part (the rest is the database file's mapped pages, which the system may drop)
        state.counters["rss_anon_after_mb"] = processMb(pid, "RssAnon");
        // Once the server has been idle a while (it gives its caches back after 3 s).
        std::this_thread::sleep_for(std::chrono::seconds(5));
        state.counters["rss_idle_mb"] = processMb(pid, "VmRSS");
        state.counters["rss_anon_idle_mb"] = processMb(pid, "RssAnon");
        state.counters["pulls"] = double(pulls);
        state.counters["failures"] = double(failures);
    }
}
BENCHMARK(BM_ResidentAfterPulls)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
