// The invoices registry over 50,000 sales invoices from kestrova_server (in this process, over
// loopback), in a 1280x720 window offscreen, with a 5 ms timer measuring the longest stretch the UI
// thread was blocked (bench/large_workspace.h). Aims: the registry open within 100 ms, a search
// keystroke within 16 ms, no stall over 50 ms.
//   BM_InvoiceRegistryOpen      as the shell opens it: the screen built over the shell's cached
//                               voucher list, the first invoice's lines fetched, everything painted
//   BM_InvoiceRegistryKeystroke one keystroke in the search field and the list's repaint, over a
//                               cycle of texts (some keep every row, some narrow, some widen again)
//   BM_InvoiceRegistryFilter    the keystroke's filtering alone
//   BM_InvoiceRegistryPrepare   what the open spends on the list before anything is shown: the
//                               search keys of every voucher read, and the first listing
#include "large_workspace.h"
#include "invoices/invoice_registry_model.h"
#include "screens/invoices/invoice_details_screen.h"

#include <QFutureWatcher>
#include <QLineEdit>

namespace {

using namespace LargeWorkspace;

struct InvoicesFixture {
    QTemporaryDir dir;
    KestrovaServer server;
    Json user;
    SharedRecords<Voucher> cachedVouchers; // what the shell's cache load holds
    bool ready = false;

    InvoicesFixture()
    {
        std::string error;
        if (!dir.isValid() || !server.open(dir.filePath("invoices.sqlite").toStdString(), &error)) {
            std::fprintf(stderr, "cannot open the server: %s\n", error.c_str());
            return;
        }
        const std::string dataid = server.seededDemo()->dataid;
        std::vector<Json> bodies;
        bodies.reserve(kVouchers);
        for (int n = 0; n < kVouchers; ++n)
            bodies.push_back(invoice(dataid, n, "INV-"));
        if (!server.store().postDocuments(dataid, ServerStore::DocumentEndpoint::InvoicesCreate, bodies).success()) {
            std::fprintf(stderr, "seeding the invoices failed\n");
            return;
        }
        if (!server.start("127.0.0.1", 0, &error)) {
            std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
            return;
        }
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server.port()));
        user = Json{{"dataid", dataid}};
        QFutureWatcher<Json> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(ApiClient::get(QStringLiteral("/api/vouchers/list?dataid=") + QString::fromStdString(dataid)));
        loop.exec();
        Json reply = watcher.result();
        if (!reply.contains("data") || !reply["data"].is_array()) {
            std::fprintf(stderr, "no voucher list\n");
            return;
        }
        cachedVouchers = makeSharedRecords(Voucher::decodeList(reply["data"].get_ref<const Json::array_t&>()));
        ready = cachedVouchers->size() >= std::size_t(kVouchers);
    }
    ~InvoicesFixture() { server.stop(); }
};

InvoicesFixture& invoicesFixture()
{
    static InvoicesFixture f;
    return f;
}

struct OpenRegistry {
    QWidget window;
    InvoiceDetailsScreen* screen = nullptr;
};

// Builds the screen in a shown window and runs the event loop until the first invoice's lines are
// in and everything is painted.
std::unique_ptr<OpenRegistry> openRegistry(const InvoicesFixture& f, StallMeter* meter, double* ms)
{
    auto open = std::make_unique<OpenRegistry>();
    open->window.resize(1280, 720);
    const Workspace workspace{.vouchers = f.cachedVouchers, .branches = std::make_shared<BranchList>(),
                              .baseCurrency = QStringLiteral("AED")};
    QElapsedTimer clock;
    if (meter)
        meter->start();
    clock.start();
    open->screen = new InvoiceDetailsScreen(f.user, workspace, QStringLiteral("all"), [] {}, [] {}, &open->window);
    open->screen->resize(1280, 720);
    open->window.show();
    InvoiceDetailsScreen* screen = open->screen;
    waitFor([screen] { return screen->linesReady() && !screen->isLoadingDetails(); });
    open->window.repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    if (meter)
        meter->stop();
    return open;
}

void BM_InvoiceRegistryOpen(benchmark::State& state)
{
    InvoicesFixture& f = invoicesFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    OpenTally tally;
    for (auto _ : state) {
        StallMeter meter;
        double ms = 0;
        auto open = openRegistry(f, &meter, &ms);
        if (!open->screen->linesLoaded())
            return state.SkipWithError("the first invoice's lines did not come");
        tally.add(state, ms, meter);
        releaseUntimed(state, open, 50);
    }
    state.counters["vouchers"] = double(f.cachedVouchers->size());
    tally.report(state);
}
BENCHMARK(BM_InvoiceRegistryOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_InvoiceRegistryKeystroke(benchmark::State& state)
{
    InvoicesFixture& f = invoicesFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    auto open = openRegistry(f, nullptr, nullptr);
    auto* search = open->screen->findChild<QLineEdit*>(QStringLiteral("invoiceSearch"));
    auto* list = open->screen->findChild<QWidget*>(QStringLiteral("invoiceListPane"));
    if (!search || !list)
        return state.SkipWithError("no search field");
    // "a", "al", "al n" keep the half or all of the rows, "inv-0000499" narrows to ten; the empty
    // text, "gulf" and "inv" widen again (the whole list is compared); "zz" finds nothing.
    const QStringList texts = {QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("al n"), QStringLiteral("inv-0000499"),
                               QString(), QStringLiteral("gulf"), QStringLiteral("zz"), QStringLiteral("inv"),
                               QStringLiteral("inv-0001"), QString()};
    int i = 0;
    double worst = 0;
    StallMeter meter;
    meter.start();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        search->setText(texts[i++ % texts.size()]); // textChanged filters
        list->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents(); // what the keystroke left queued, as the event loop would
        benchmark::DoNotOptimize(open->screen->searchQuery());
    }
    meter.stop();
    state.counters["vouchers"] = double(f.cachedVouchers->size());
    state.counters["worst_keystroke_ms"] = worst;
    state.counters["max_stall_ms"] = meter.maxGapMs();
}
BENCHMARK(BM_InvoiceRegistryKeystroke)->Unit(benchmark::kMillisecond);

void BM_InvoiceRegistryPrepare(benchmark::State& state)
{
    InvoicesFixture& f = invoicesFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    for (auto _ : state) {
        InvoiceRegistryModel::RowFilter filter;
        filter.setVouchers(f.cachedVouchers);
        benchmark::DoNotOptimize(filter.apply(QStringLiteral("all"), QString()).size());
    }
    state.counters["vouchers"] = double(f.cachedVouchers->size());
}
BENCHMARK(BM_InvoiceRegistryPrepare)->Unit(benchmark::kMillisecond);

// The keystroke's filtering alone, over the same cycle of texts as BM_InvoiceRegistryKeystroke.
void BM_InvoiceRegistryFilter(benchmark::State& state)
{
    InvoicesFixture& f = invoicesFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    InvoiceRegistryModel::RowFilter filter;
    filter.setVouchers(f.cachedVouchers);
    const QStringList texts = {QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("al n"), QStringLiteral("inv-0000499"),
                               QString(), QStringLiteral("gulf"), QStringLiteral("zz"), QStringLiteral("inv"),
                               QStringLiteral("inv-0001"), QString()};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.apply(QStringLiteral("all"), texts[i++ % texts.size()]).size());
}
BENCHMARK(BM_InvoiceRegistryFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return LargeWorkspace::runBenchmarks(argc, argv);
}
