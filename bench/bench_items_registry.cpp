// The items registry over 20,000 items from kestrova_server (in this process, over loopback), in a
// 1280x720 window offscreen, with a 5 ms timer measuring the longest stretch the UI thread was
// blocked (bench/large_workspace.h). Aims: the registry open within 300 ms, a search keystroke
// within 30 ms, no stall over 50 ms.
//   BM_ItemsRegistryOpen        as the shell opens it: the screen built over the shell's cached
//                               items list, the classifications fetched, the table painted
//   BM_ItemsRegistryOpenFetching the screen built without a cached list: both lists fetched
//   BM_ItemsRegistryKeystroke   one keystroke in the search field and the repaint, over a cycle of
//                               texts (most keep every row, some narrow, some widen again)
//   BM_ItemsListsFetchOnly      the same two fetches through ApiClient alone: what the open costs
//                               before the registry does anything
//   BM_ContactsKeystroke        the contacts directory's table over 5,000 contacts: one keystroke
//                               and the repaint
//   BM_ContactsOpen             the contacts directory built over the workspace's 5,000 contacts
//                               (2,500 customers shown), its list fetched and painted
//   BM_ItemsRegistryPrepare     what runs off the UI thread when a fetch ends: the search keys and
//                               the widest texts of the list
#include "large_workspace.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/contacts/contacts_table.h"
#include "screens/items/items_screen.h"

#include <QFutureWatcher>
#include <QLineEdit>

namespace {

using namespace LargeWorkspace;

struct RegistryFixture : InProcessServer {
    SharedItems cachedItems; // what the shell's cache load holds

    RegistryFixture()
    {
        if (!start("registry.sqlite", seedMasters))
            return;
        const std::string dataid = user["dataid"].get<std::string>();
        QFutureWatcher<Json> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(ApiClient::get(QStringLiteral("/api/masters/items?dataid=") + QString::fromStdString(dataid)));
        loop.exec();
        Json reply = watcher.result();
        if (!reply.contains("data") || !reply["data"].is_array()) {
            std::fprintf(stderr, "no items list\n");
            return;
        }
        cachedItems = makeSharedRecords(ItemRecords::decodeList(reply["data"].get_ref<const Json::array_t&>()));
        ready = true;
    }
};

RegistryFixture& registryFixture()
{
    static RegistryFixture f;
    return f;
}

struct OpenRegistry {
    QWidget window;
    ItemsScreen* screen = nullptr;
};

// Builds the screen in a shown window (over `cached`, the shell's list, unless null) and runs the
// event loop until its lists are in and painted.
std::unique_ptr<OpenRegistry> openRegistry(const Json& user, SharedItems cached, StallMeter* meter, double* ms)
{
    auto open = std::make_unique<OpenRegistry>();
    open->window.resize(1280, 720);
    const Workspace workspace{.items = std::move(cached), .baseCurrency = QStringLiteral("AED")};
    QElapsedTimer clock;
    if (meter)
        meter->start();
    clock.start();
    open->screen = new ItemsScreen(user, workspace, [] {}, &open->window);
    open->screen->resize(1280, 720);
    open->window.show();
    QEventLoop loop;
    ItemsScreen* screen = open->screen;
    QObject::connect(screen, &ItemsScreen::listsChanged, &loop, [&loop, screen] {
        if (!screen->isLoading())
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (screen->isLoading())
        loop.exec();
    open->screen->table()->viewport()->repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    if (meter)
        meter->stop();
    return open;
}

void openBenchmark(benchmark::State& state, bool cached)
{
    RegistryFixture& f = registryFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    OpenTally tally;
    for (auto _ : state) {
        StallMeter meter;
        double ms = 0;
        auto open = openRegistry(f.user, cached ? f.cachedItems : nullptr, &meter, &ms);
        if (open->screen->itemList().size() < std::size_t(kItems))
            return state.SkipWithError("the registry did not get the whole list");
        tally.add(state, ms, meter);
        releaseUntimed(state, open, 50);
    }
    state.counters["items"] = double(kItems);
    tally.report(state);
}
void BM_ItemsRegistryOpen(benchmark::State& state) { openBenchmark(state, true); }
void BM_ItemsRegistryOpenFetching(benchmark::State& state) { openBenchmark(state, false); }
BENCHMARK(BM_ItemsRegistryOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ItemsRegistryOpenFetching)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ItemsListsFetchOnly(benchmark::State& state)
{
    RegistryFixture& f = registryFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    const QString dataid = JsonUtil::text(f.user, "dataid");
    double worstGap = 0;
    for (auto _ : state) {
        StallMeter meter;
        meter.start();
        QElapsedTimer clock;
        clock.start();
        for (const QString& path : {QStringLiteral("/api/masters/items?dataid="), QStringLiteral("/api/classifications?dataid=")}) {
            QFutureWatcher<Json> watcher;
            QEventLoop loop;
            QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
            watcher.setFuture(ApiClient::get(path + dataid));
            loop.exec();
            benchmark::DoNotOptimize(watcher.result());
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        meter.stop();
        worstGap = std::max(worstGap, meter.maxGapMs());
    }
    state.counters["max_stall_ms"] = worstGap;
}
BENCHMARK(BM_ItemsListsFetchOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ItemsRegistryKeystroke(benchmark::State& state)
{
    RegistryFixture& f = registryFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    auto open = openRegistry(f.user, f.cachedItems, nullptr, nullptr);
    QLineEdit* search = open->screen->findChild<QLineEdit*>(QStringLiteral("searchField"));
    // "b", "bu", "bul", "bulk" keep all 20,000 rows; "bulk product 1" narrows; the empty text and
    // "6291" widen again (the whole list is compared).
    const QStringList texts = {QStringLiteral("b"), QStringLiteral("bu"), QStringLiteral("bul"), QStringLiteral("bulk"),
                               QStringLiteral("bulk product 1"), QStringLiteral("bulk"), QString(), QStringLiteral("6291"),
                               QStringLiteral("grocery"), QString()};
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        search->setText(texts[i++ % texts.size()]); // textChanged filters
        open->screen->table()->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(open->screen->table()->model()->rowCount());
    }
    state.counters["items"] = double(open->screen->itemList().size());
    state.counters["worst_keystroke_ms"] = worst;
}
BENCHMARK(BM_ItemsRegistryKeystroke)->Unit(benchmark::kMillisecond);

void BM_ItemsRegistryPrepare(benchmark::State& state)
{
    RegistryFixture& f = registryFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    auto open = openRegistry(f.user, f.cachedItems, nullptr, nullptr);
    auto list = makeSharedRecords(RecordList<Item>(open->screen->itemList()));
    for (auto _ : state) {
        ItemsRegistryModel::RowFilter filter;
        filter.setItems(list);
        benchmark::DoNotOptimize(ItemsRegistryModel::widestCells(*list));
    }
    state.counters["items"] = double(list->size());
}
BENCHMARK(BM_ItemsRegistryPrepare)->Unit(benchmark::kMillisecond);

void BM_ContactsOpen(benchmark::State& state)
{
    RegistryFixture& f = registryFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    OpenTally tally;
    std::size_t shown = 0;
    for (auto _ : state) {
        StallMeter meter;
        QWidget window;
        window.resize(1280, 720);
        const Workspace workspace{.baseCurrency = QStringLiteral("AED")};
        meter.start();
        QElapsedTimer clock;
        clock.start();
        auto* screen = new ContactsScreen(f.user, workspace, QStringLiteral("Customer"), QString(), &window);
        screen->resize(1280, 720);
        window.show();
        QEventLoop loop;
        QObject::connect(screen, &ContactsScreen::fetched, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (screen->isLoading())
            loop.exec();
        screen->table()->viewport()->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        meter.stop();
        shown = screen->shownRows().size();
        if (shown == 0)
            return state.SkipWithError("the directory got no contacts");
        tally.add(state, ms, meter);
        state.PauseTiming();
        delete screen;
        settle(50);
        state.ResumeTiming();
    }
    state.counters["shown"] = double(shown);
    tally.report(state);
}
BENCHMARK(BM_ContactsOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ContactsKeystroke(benchmark::State& state)
{
    JsonList rows;
    for (int n = 0; n < 5000; ++n)
        rows.push_back(Json{{"code", "CUST-" + std::to_string(10000 + n)}, {"name", "Customer " + std::to_string(n) + " Trading LLC"},
                            {"company_name", "Customer " + std::to_string(n) + " Trading LLC"},
                            {"phone", "+97150" + std::to_string(1000000 + n)}, {"current_balance", double(n % 100)}});
    ContactsTableView view;
    view.resize(1230, 500);
    view.contactsModel()->setContacts(makeSharedRecords(Contact::decodeList(rows)));
    view.fitColumns();
    view.show();
    QApplication::processEvents();
    const QStringList texts = {QStringLiteral("c"), QStringLiteral("cu"), QStringLiteral("cust"), QStringLiteral("customer 1"),
                               QStringLiteral("+9715"), QString()};
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        view.contactsModel()->applySearch(texts[i++ % texts.size()]);
        view.viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["contacts"] = 5000;
    state.counters["worst_keystroke_ms"] = worst;
}
BENCHMARK(BM_ContactsKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return LargeWorkspace::runBenchmarks(argc, argv);
}
