// The invoices registry over 50,000 sales invoices from kestrova_server (in this process, over
// loopback), in a 1280x720 window offscreen, with a 5 ms timer measuring the longest stretch the UI
// thread was blocked (bench/large_workspace.h). Aims: the registry open within 100 ms, a search
// keystroke within 16 ms, no stall over 50 ms.
//   BM_InvoiceRegistryOpen      as the shell opens it: the screen built over the shell's cached
//                               voucher list, the first invoice's lines fetched, everything painted;
//                               the process as a user's is by then (the list read as the cache load
//                               reads it, the application's style sheet and fonts, the dashboard
//                               shown, the seeding done on a thread of its own)
//   BM_InvoiceRegistryOpenedInShell the same through the real shell: signed in to the large
//                               workspace on kestrova_server, the dashboard, then the registry chosen
//   BM_InvoiceRegistryKeystroke one keystroke in the search field and the list's repaint, over a
//                               cycle of texts (some keep every row, some narrow, some widen again)
//   BM_InvoiceRegistryFilter    the keystroke's filtering alone
//   BM_InvoiceRegistryPrepare   what the open spends on the list before anything is shown: the
//                               search keys of every voucher read, and the first listing
#include "large_workspace.h"
#include "invoices/invoice_registry_model.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/invoices/invoice_details_screen.h"
#include "theme/app_theme.h"

#include <QFutureWatcher>
#include <QLineEdit>

#include <thread>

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
        // The seeding is the server's work, which the program never has in its process: it runs
        // on a thread of its own, so that what it builds and frees (50,000 request bodies, the
        // store's pages) is no part of the UI thread's heap when the registry opens.
        bool seeded = false;
        std::thread seeding([&] {
            std::vector<Json> bodies;
            bodies.reserve(kVouchers);
            for (int n = 0; n < kVouchers; ++n)
                bodies.push_back(invoice(dataid, n, "INV-"));
            seeded = server.store().postDocuments(dataid, ServerStore::DocumentEndpoint::InvoicesCreate, bodies).success();
        });
        seeding.join();
        if (!seeded) {
            std::fprintf(stderr, "seeding the invoices failed\n");
            return;
        }
        if (!server.start("127.0.0.1", 0, &error)) {
            std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
            return;
        }
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server.port()));
        user = Json{{"dataid", dataid}};
        // The list comes as the shell's cache load takes it: its records read from the reply's
        // text on the thread that read the reply, never built as JSON, so the UI thread has no
        // large JSON to free. (Built and freed here, 50,000 vouchers of JSON left the allocator
        // to merge their freed blocks in the first open's allocations: a stall of some 200 ms
        // that no user meets.)
        auto read = std::make_shared<std::optional<RecordList<Voucher>>>();
        ApiClient::TextReader reader = [read](const QByteArray& text) {
            Voucher::ReplyReading reading = Voucher::readReply(text);
            *read = std::move(reading.list);
            return std::move(reading.text);
        };
        QFutureWatcher<ApiClient::ListReply> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<ApiClient::ListReply>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(ApiClient::getList(QStringLiteral("/api/vouchers/list"),
                                             {{QStringLiteral("dataid"), QString::fromStdString(dataid)}}, {}, std::move(reader)));
        loop.exec();
        if (!*read) {
            std::fprintf(stderr, "no voucher list\n");
            return;
        }
        cachedVouchers = makeSharedRecords(std::move(**read));
        read->reset();
        // The style sheet and fonts the program gives the application before any screen shows.
        AppTheme::currentThemeData().applyToApplication();
        // What a user has seen before choosing the registry: the dashboard over the same list,
        // shown and painted (the shell's fonts and the sheet's rules in use since).
        {
            QWidget window;
            window.resize(1280, 720);
            const Workspace workspace{.vouchers = cachedVouchers, .branches = std::make_shared<BranchList>(),
                                      .baseCurrency = QStringLiteral("AED")};
            auto* dashboard = new DashboardScreen(workspace, QStringLiteral("all"), {}, &window);
            dashboard->resize(1280, 720);
            window.show();
            window.repaint();
            settle(100);
        }
        // What the load freed goes back to the system, as the shell has it soon after a load.
        MemoryUtil::returnFreedMemory();
        settle(50);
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

// The registry as a user meets it: the shell signed in to the large workspace (its lists read off
// the UI thread by the cache load), the dashboard shown, then "Invoices Registry" chosen. The
// first opening in the process is reported on its own; each later one follows a visit to the
// dashboard. open_ms runs from the choice to the first invoice's lines shown and painted;
// max_stall_ms is the longest stretch the UI thread was blocked meanwhile.
InvoiceDetailsScreen* openInShell(MainGatekeeper& shell, double* openMs, StallMeter& meter)
{
    meter.start();
    settle(20);
    QElapsedTimer clock;
    clock.start();
    shell.setActiveView(QStringLiteral("Invoices Registry"));
    auto* screen = qobject_cast<InvoiceDetailsScreen*>(shell.activeScreen());
    if (!screen || !waitFor([screen] { return screen->linesReady() && !screen->isLoadingDetails(); }))
        return nullptr;
    shell.repaint();
    *openMs = double(clock.nsecsElapsed()) / 1e6;
    settle(150); // what the opening left queued (a deferred deletion, a late paint) is in the stall
    meter.stop();
    return screen;
}

void BM_InvoiceRegistryOpenedInShell(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    AppTheme::currentThemeData().applyToApplication();
    auto shell = std::make_unique<MainGatekeeper>();
    shell->resize(1280, 720);
    shell->show();
    shell->apiUrlController()->setText(f.base);
    ApiClient::setBaseUrl(f.base);
    settle(200);
    shell->onLoginSuccess(f.user);
    if (!waitFor([&] { return !shell->isLoadingCaches(); }, 120000)
        || shell->workspace().vouchers->size() < std::size_t(kVouchers))
        return state.SkipWithError("the sign-in's lists never came");
    settle(500); // the dashboard painted, and what the load freed given back
    StallMeter meter;
    double openMs = 0;
    if (!openInShell(*shell, &openMs, meter))
        return state.SkipWithError("the first invoice's lines did not come");
    std::fprintf(stderr, "first opening: %.1f ms, longest stall %.0f ms; stalls over 50 ms: %s\n", openMs, meter.maxGapMs(),
                 meter.longGaps().c_str());
    state.counters["first_open_ms"] = openMs;
    state.counters["first_max_stall_ms"] = meter.maxGapMs();
    double worstOpen = 0, worstStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell->setActiveView(QStringLiteral("Dashboard"));
        settle(400);
        state.ResumeTiming();
        if (!openInShell(*shell, &openMs, meter))
            return state.SkipWithError("the first invoice's lines did not come");
        state.SetIterationTime(openMs / 1000.0);
        std::fprintf(stderr, "opened again: %.1f ms, longest stall %.0f ms; stalls over 50 ms: %s\n", openMs, meter.maxGapMs(),
                     meter.longGaps().c_str());
        worstOpen = std::max(worstOpen, openMs);
        worstStall = std::max(worstStall, meter.maxGapMs());
    }
    state.counters["worst_open_ms"] = worstOpen;
    state.counters["max_stall_ms"] = worstStall;
}
BENCHMARK(BM_InvoiceRegistryOpenedInShell)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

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
