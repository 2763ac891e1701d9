// GET "/api/vouchers/list" of 50,000 vouchers from kestrova_server into Json, end to end, against
// parsing the same bytes alone: the difference is what the server, HTTP and the client add.
#include "kestrova_server.h"
#include "services/api_client.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kVouchers = 50000;

Json line(std::int64_t ledger, double debit, double credit, const char* narration)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = debit;
    l["credit"] = credit;
    l["narration"] = narration;
    return l;
}

// A sales invoice as the invoice form posts it, all 20 keys.
Json invoice(const std::string& dataid, int n)
{
    const double qty = 1 + n % 7;
    const double rate = 10.0 + n % 90;
    const double net = qty * rate;
    const double vat = std::round(net * 5.0) / 100.0;
    char no[32], date[16];
    std::snprintf(no, sizeof no, "INV-%08d", n);
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + n % 6, 1 + n % 12, 1 + n % 28);
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = date;
    b["voucher_type_id"] = 5;
    b["narration"] = "Bulk invoice";
    b["total_amount"] = net + vat;
    b["invoice_template"] = "Modern";
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = n % 2 ? "BR-DXB" : "BR-AUH";
    b["status"] = n % 3 ? "Open" : "Paid";
    b["customer_name"] = n % 2 ? "Al Noor Trading LLC" : "Gulf Star Electronics";
    b["due_date"] = date;
    b["salesperson"] = "Omar Khalid";
    b["shipping_charges"] = 0.0;
    b["adjustment"] = 0.0;
    b["customer_notes"] = "Thank you for your business.";
    b["terms_conditions"] = "Payment due within 30 days.";
    b["details"] = Json::array({line(3, net + vat, 0.0, "Invoice total receivable"),
                                line(9, 0.0, net, "Sales revenue generated"),
                                line(7, 0.0, vat, "VAT output tax component")});
    Json s = Json::object();
    s["item_id"] = 1 + n % 5;
    s["qty"] = qty;
    s["rate"] = rate;
    s["type"] = "Out";
    s["discount_percent"] = 0.0;
    s["tax_rate"] = 5.0;
    b["items"] = Json::array({s});
    return b;
}

struct Fixture {
    QTemporaryDir dir;
    KestrovaServer server;
    std::string dataid;
    std::string path;
    std::string bytes; // one reply body, for the parse-only run
    bool ready = false;

    Fixture()
    {
        std::string error;
        if (!dir.isValid() || !server.open(dir.filePath("bench.sqlite").toStdString(), &error)) {
            std::fprintf(stderr, "cannot open the server: %s\n", error.c_str());
            return;
        }
        dataid = server.seededDemo()->dataid;
        std::vector<Json> bodies;
        bodies.reserve(kVouchers);
        for (int n = 0; n < kVouchers; ++n) bodies.push_back(invoice(dataid, n));
        const auto t0 = std::chrono::steady_clock::now();
        const ApiReply seeded = server.store().postDocuments(dataid, ServerStore::DocumentEndpoint::InvoicesCreate, bodies);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!seeded.success()) {
            std::fprintf(stderr, "seeding failed: %s\n", seeded.text().c_str());
            return;
        }
        std::fprintf(stderr, "seeded %d vouchers in one transaction in %.2f s\n", kVouchers, seconds);
        if (!server.start("127.0.0.1", 0, &error)) {
            std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
            return;
        }
        path = "/kestrova_backend/index.php/api/vouchers/list?dataid=" + dataid;
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get(path.c_str());
        if (!res || res->status != 200) return;
        bytes = res->body;
        std::fprintf(stderr, "one list reply: %.1f MB\n", double(bytes.size()) / 1e6);
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server.port()));
        ready = true;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void checkList(benchmark::State& state, const Json& reply)
{
    if (!reply.is_object() || reply.value("success", false) != true || reply["data"].size() < std::size_t(kVouchers))
        state.SkipWithError("the list reply was not the whole list");
}

// Server, HTTP and nlohmann parsing, on a plain HTTP client.
void BM_VouchersListEndToEnd(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    std::size_t total = 0;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", f.server.port());
        auto res = client.Get(f.path.c_str());
        if (!res) return state.SkipWithError("request failed");
        Json reply = Json::parse(res->body);
        checkList(state, reply);
        total += res->body.size();
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(std::int64_t(total));
    state.counters["vouchers"] = kVouchers;
}
BENCHMARK(BM_VouchersListEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the application's ApiClient (its own socket, charset decoding, parse),
// waiting on a local event loop.
void BM_VouchersListThroughApiClient(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    const QueryParams query{{QStringLiteral("dataid"), QString::fromStdString(f.dataid)}};
    for (auto _ : state) {
        QFutureWatcher<Json> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(ApiClient::get(QStringLiteral("/api/vouchers/list"), query));
        loop.exec();
        const Json reply = watcher.result();
        checkList(state, reply);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListThroughApiClient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's side alone: the query and the rendered reply text.
void BM_VouchersListServerSide(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        ApiReply reply = f.server.store().listVouchers(f.dataid);
        benchmark::DoNotOptimize(reply.raw.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListServerSide)->Unit(benchmark::kMillisecond);

// Parsing the same bytes alone.
void BM_VouchersListParseOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        Json reply = Json::parse(f.bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
