// The classification masters over 2,000 departments, 2,000 categories and 2,000 subcategories
// from kestrova_server (in this process, over loopback), in a 1280x720 window offscreen, with a
// 5 ms timer measuring the longest stretch the UI thread was blocked (bench/large_workspace.h).
// Aims: the screen open within 300 ms, a tab change within 30 ms, no stall over 50 ms.
//   BM_ClassificationsOpen       the screen built, the three lists fetched in turn, the first tab painted
//   BM_ClassificationsTab        a change of tab and the repaint
//   BM_ClassificationsEmpty      the screen built and shown with nothing to load: what the open costs
//                                whatever the lists hold
//   BM_ClassificationsFetchOnly  the same three fetches through ApiClient alone: what the open
//                                costs before the screen does anything
#include "large_workspace.h"
#include "screens/items/categories_screen.h"
#include "screens/items/classification_list.h"

#include <QFutureWatcher>
#include <QTabBar>

namespace {

using namespace LargeWorkspace;

// Rows written per level, and the exact count complete() expects in each list. Category n gets
// department 1 + n % 2000, which is 1 + n because n stays below 2000. Subcategory n gets category
// 1 + 7n % 2000: n = 300 gives 2100 % 2000 = 100, so category 101. Since 7 shares no factor with
// 2000, every category gets exactly one subcategory, in scattered order.
constexpr int kPerLevel = 2000;

// Replaces this workspace's three tables inside one transaction, so a rerun starts from the same
// 2,000 rows per level. The deletes go from subcategories up to departments, so no row is left
// pointing at a removed parent.
void seedClassifications(const std::string& dbPath, const std::string& dataid)
{
    ServerDb::Database db;
    db.open(dbPath);
    const std::int64_t ws = workspaceId(db, dataid);
    ServerDb::Transaction tx(db);
    db.prepare("DELETE FROM subcategories WHERE workspace_id = ?").bind(1, ws).run();
    db.prepare("DELETE FROM categories WHERE workspace_id = ?").bind(1, ws).run();
    db.prepare("DELETE FROM departments WHERE workspace_id = ?").bind(1, ws).run();
    auto dept = db.prepare("INSERT INTO departments(workspace_id, id, name) VALUES(?,?,?)");
    auto cat = db.prepare("INSERT INTO categories(workspace_id, id, department_id, name) VALUES(?,?,?,?)");
    auto sub = db.prepare("INSERT INTO subcategories(workspace_id, id, category_id, name) VALUES(?,?,?,?)");
    for (std::int64_t n = 0; n < kPerLevel; ++n) {
        const std::string number = std::to_string(n);
        dept.bind(1, ws).bind(2, 1 + n).bind(3, "Department " + number);
        dept.run();
        // Each statement is reset after it runs so it can be bound again for the next n.
        dept.reset();
        cat.bind(1, ws).bind(2, 1 + n).bind(3, 1 + n % kPerLevel).bind(4, "Category " + number);
        cat.run();
        cat.reset();
        sub.bind(1, ws).bind(2, 1 + n).bind(3, 1 + (n * 7) % kPerLevel).bind(4, "Subcategory " + number);
        sub.run();
        sub.reset();
    }
    tx.commit();
}

struct ClassificationsFixture : InProcessServer {
    // ready records whether the server started with this seed; each benchmark that uses the
    // fixture skips when it is false.
    ClassificationsFixture() { ready = start("classifications.sqlite", seedClassifications); }
};

ClassificationsFixture& classificationsFixture()
{
    // Function-local static: the server is seeded and started on first use, then shared by the
    // open, tab and fetch benchmarks.
    static ClassificationsFixture f;
    return f;
}

// The screen is a child of window, so destroying this struct also destroys the screen.
struct OpenMasters {
    QWidget window;
    CategoriesScreen* screen = nullptr;
};

// Builds the screen in a shown window and runs the event loop until its lists are in and painted.
std::unique_ptr<OpenMasters> openMasters(const Json& user, StallMeter* meter, double* ms)
{
    // The clock and meter start before the screen is constructed, so construction, fetching and
    // painting all fall inside the measured stretch. A null meter or ms skips that measurement.
    auto open = std::make_unique<OpenMasters>();
    open->window.resize(1280, 720);
    QElapsedTimer clock;
    if (meter)
        meter->start();
    clock.start();
    open->screen = new CategoriesScreen(user, &open->window);
    open->screen->resize(1280, 720);
    open->window.show();
    QEventLoop loop;
    QObject::connect(open->screen, &CategoriesScreen::loaded, &loop, &QEventLoop::quit);
    // Ends the loop after 60 s if loaded never comes; the caller then finds the lists short
    // through complete().
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Forces the first tab's list to paint synchronously before the clock is read.
    open->screen->listView(0)->viewport()->repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    if (meter)
        meter->stop();
    return open;
}

bool complete(const CategoriesScreen& screen)
{
    // True only when all three lists hold exactly kPerLevel entries.
    return screen.departmentList().size() == std::size_t(kPerLevel) && screen.categoryList().size() == std::size_t(kPerLevel)
           && screen.subcategoryList().size() == std::size_t(kPerLevel);
}

void BM_ClassificationsOpen(benchmark::State& state)
{
    ClassificationsFixture& f = classificationsFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    OpenTally tally;
    for (auto _ : state) {
        StallMeter meter;
        double ms = 0;
        auto open = openMasters(f.user, &meter, &ms);
        if (!complete(*open->screen))
            return state.SkipWithError("the screen did not get the three lists");
        // A fresh StallMeter each iteration, so each open's stall is measured alone.
        tally.add(state, ms, meter);
        releaseUntimed(state, open, 30);
    }
    state.counters["per_level"] = kPerLevel;
    tally.report(state);
}
// Manual time: the reported time is only what the code records, not the whole loop body.
BENCHMARK(BM_ClassificationsOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ClassificationsTab(benchmark::State& state)
{
    ClassificationsFixture& f = classificationsFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    // Opened once, untimed; only tab changes are measured.
    auto open = openMasters(f.user, nullptr, nullptr);
    auto* tabs = open->screen->findChild<QTabBar*>(QStringLiteral("tabBar"));
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        // Cycles 1, 2, 0, 1, … (i = 1 gives 1, i = 3 gives 0), so consecutive iterations always
        // select different tabs.
        const int tab = ++i % 3;
        QElapsedTimer clock;
        clock.start();
        tabs->setCurrentIndex(tab);
        // Repaints the list that just became visible so its paint counts in the timing.
        open->screen->listView(tab)->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["per_level"] = kPerLevel;
    state.counters["worst_tab_ms"] = worst;
}
BENCHMARK(BM_ClassificationsTab)->Unit(benchmark::kMillisecond);

void BM_ClassificationsEmpty(benchmark::State& state)
{
    // Builds the screen with an empty user object and no server, so the time is the screen's own
    // cost whatever the lists hold.
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1280, 720);
        auto* screen = new CategoriesScreen(Json::object(), &window);
        screen->resize(1280, 720);
        window.show();
        // A single processEvents pass, then a forced repaint, keeps the shown window's paint
        // inside the clock.
        QCoreApplication::processEvents();
        screen->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        // Benchmark time is in seconds, hence ms / 1000.
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_open_ms"] = worst;
}
BENCHMARK(BM_ClassificationsEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ClassificationsFetchOnly(benchmark::State& state)
{
    ClassificationsFixture& f = classificationsFixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    const QString dataid = JsonUtil::text(f.user, "dataid");
    // The three GETs go strictly one after another: each waits in its own event loop until its
    // future finishes.
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& path : {QStringLiteral("/api/departments?dataid="), QStringLiteral("/api/categories?dataid="),
                                    QStringLiteral("/api/subcategories?dataid=")}) {
            QFutureWatcher<Json> watcher;
            QEventLoop loop;
            QObject::connect(&watcher, &QFutureWatcher<Json>::finished, &loop, &QEventLoop::quit);
            watcher.setFuture(ApiClient::get(path + dataid));
            loop.exec();
            // Reads the result so the fetch's value is not optimized away.
            benchmark::DoNotOptimize(watcher.result());
        }
        // Iteration time in seconds from nanoseconds.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ClassificationsFetchOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Benchmark setup and running are left to runBenchmarks.
    return LargeWorkspace::runBenchmarks(argc, argv);
}
