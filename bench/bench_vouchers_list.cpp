// GET "/api/vouchers/list" of 50,000 vouchers from kestrova_server into Json, end to end, against
// parsing the same bytes alone (by the JSON library, by the client's reader in one pass, and in
// pieces as the client does): the difference is what the server, HTTP and the client add. The
// server's own share is shown twice: the reply built in-process, and the bytes fetched over HTTP
// beside a plain read of the same JSON from a file.
#include "kestrova_server.h"
#include "voucher_bodies.h"
#include "services/api_client.h"
#include "json/json.h"
#include "json/json_reader.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>

namespace {

constexpr int kVouchers = 50000;

// Numbered "INV-" and n.
Json invoice(const std::string& dataid, int n) { return BenchVouchers::invoice(dataid, n, "INV-"); }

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

// The server's answer over HTTP, bytes only (the client keeps none of them): ms per list and MB/s,
// to read beside the file read below.
void BM_VouchersListFetchOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    httplib::Client client("127.0.0.1", f.server.port());
    client.set_keep_alive(true);
    std::size_t total = 0;
    for (auto _ : state) {
        std::size_t bytes = 0;
        auto res = client.Get(f.path.c_str(), [&](const char*, std::size_t n) {
            bytes += n;
            return true;
        });
        if (!res || res->status != 200 || bytes != f.bytes.size()) return state.SkipWithError("request failed");
        total += bytes;
    }
    state.SetBytesProcessed(std::int64_t(total));
}
BENCHMARK(BM_VouchersListFetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same over a plain socket read in 1 MB pieces: what the server alone takes to deliver.
void BM_VouchersListFetchRawSocket(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    const std::string request = "GET " + f.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::vector<char> buf(1 << 20);
    std::size_t total = 0;
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(f.server.port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
            ::close(fd);
            return state.SkipWithError("request failed");
        }
        std::size_t bytes = 0;
        for (ssize_t n; (n = ::recv(fd, buf.data(), buf.size(), 0)) > 0;) bytes += std::size_t(n);
        ::close(fd);
        if (bytes < f.bytes.size()) return state.SkipWithError("short reply");
        total += bytes;
    }
    state.SetBytesProcessed(std::int64_t(total));
}
BENCHMARK(BM_VouchersListFetchRawSocket)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same JSON read from a file (in the page cache) into memory.
void BM_VouchersListFileRead(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    const std::string path = f.dir.filePath("list.json").toStdString();
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return state.SkipWithError("cannot write the file");
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
        std::fclose(out);
    }
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) return state.SkipWithError("cannot read the file");
        std::string text(f.bytes.size(), '\0');
        const std::size_t n = std::fread(text.data(), 1, text.size(), in);
        std::fclose(in);
        if (n != f.bytes.size()) return state.SkipWithError("short read");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The same bytes through the client's own reader in one pass, on one thread; its value is checked
// against the library's once.
void BM_VouchersListReadOnePass(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    const char* const begin = f.bytes.data();
    const char* const end = begin + f.bytes.size();
    {
        const std::optional<Json> read = JsonUtil::readDocument(begin, end);
        if (!read || read->dump() != Json::parse(f.bytes).dump())
            return state.SkipWithError("the reader's value differs from the library's");
    }
    for (auto _ : state) {
        std::optional<Json> reply = JsonUtil::readDocument(begin, end);
        if (!reply) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListReadOnePass)->Unit(benchmark::kMillisecond);

// The same bytes as the client reads them: the list in pieces on several threads (the same value
// as one pass), to read beside the one pass above.
void BM_VouchersListParseInPieces(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    const QByteArray bytes = QByteArray::fromStdString(f.bytes);
    for (auto _ : state) {
        std::optional<Json> reply = JsonUtil::parse(bytes);
        if (!reply) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_VouchersListParseInPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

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
