// The time log over 20,000 logged entries (the shell's cached list, so nothing is fetched), in a
// 1280x720 window offscreen, with a 5 ms timer measuring the longest stretch the UI thread was
// blocked (bench/large_workspace.h). Aims: the view open within 300 ms, a search keystroke within
// 30 ms, no stall over 50 ms.
//   BM_TimesheetsOpen        the screen built over the list, shown and painted
//   BM_TimesheetsKeystroke   one keystroke in the search field and the repaint, over a cycle of
//                            texts (most keep every row, some narrow, some widen again)
//   BM_TimesheetsStatus      a change of the status filter and the repaint
//   BM_TimesheetsPrepare     the model alone taking the list (its search keys read): the part of
//                            the open that grows with the list
#include "large_workspace.h"
#include "screens/timesheets/timesheets_screen.h"
#include "screens/timesheets/timesheets_table.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace LargeWorkspace;

constexpr int kEntries = 20000;

SharedRecords<Timesheet> makeEntries(int count)
{
    JsonList out;
    out.reserve(std::size_t(count));
    const char* const people[] = {"Sara Haddad", "Omar Khalil", "Lina Nasser", "Yousef Amin", "Maya Saleh"};
    {
        for (int n = 0; n < count; ++n) {
            char date[16];
            std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + n % 12, 1 + n % 28);
            Json e = Json::object();
            e["id"] = n + 1;
            e["date"] = date;
            e["project_name"] = "Project " + std::to_string(n % 700) + " Rollout";
            e["customer_name"] = "Customer " + std::to_string(n % 900) + " Trading LLC";
            e["task_name"] = "Task " + std::to_string(n) + " review and follow-up";
            e["user_name"] = people[n % 5];
            e["duration_minutes"] = 15 + n % 480;
            e["billing_status"] = n % 3 ? "Unbilled" : "Invoiced";
            out.push_back(std::move(e));
        }
    }
    return makeSharedRecords(Timesheet::decodeList(out));
}

SharedRecords<Timesheet> entries(int count = kEntries)
{
    static const SharedRecords<Timesheet> large = makeEntries(kEntries);
    return count == kEntries ? large : makeEntries(count);
}

struct OpenLog {
    QWidget window;
    TimesheetsScreen* screen = nullptr;
};

std::unique_ptr<OpenLog> openLog(double* ms, StallMeter* meter, const SharedRecords<Timesheet>& list = entries())
{
    auto open = std::make_unique<OpenLog>();
    open->window.resize(1280, 720);
    const Workspace workspace{.timesheets = list};
    if (meter)
        meter->start();
    QElapsedTimer clock;
    clock.start();
    open->screen = new TimesheetsScreen(Json{{"dataid", "B-1"}}, workspace, [] {}, std::make_shared<Stopwatch>(), &open->window);
    open->screen->resize(1280, 720);
    open->window.show();
    QCoreApplication::processEvents();
    open->screen->table()->viewport()->repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    if (meter) {
        settle(30); // the meter ticks again once the loop is free
        meter->stop();
    }
    return open;
}

// Over 20 entries and over 20,000: the open should not grow with the list. The first open of the
// process also pays for the fonts and the style sheets (see the per-open lines on stderr).
void BM_TimesheetsOpen(benchmark::State& state)
{
    const int count = int(state.range(0));
    const SharedRecords<Timesheet> list = entries(count);
    OpenTally tally;
    for (auto _ : state) {
        StallMeter meter;
        double ms = 0;
        auto open = openLog(&ms, &meter, list);
        if (open->screen->table()->timesheetsModel()->rowCount() != count)
            return state.SkipWithError("the view does not show every entry");
        tally.add(state, ms, meter, "open over " + std::to_string(count) + " entries");
        releaseUntimed(state, open, 20);
    }
    state.counters["entries"] = count;
    tally.report(state);
}
BENCHMARK(BM_TimesheetsOpen)->Arg(20)->Arg(kEntries)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TimesheetsKeystroke(benchmark::State& state)
{
    auto open = openLog(nullptr, nullptr);
    QLineEdit* search = open->screen->findChild<QLineEdit*>(QStringLiteral("timesheetSearch"));
    // "r", "ro", "rol" keep nearly every row; "project 12" narrows; the empty text and "sara"
    // widen again (the whole list is compared).
    const QStringList texts = {QStringLiteral("r"),  QStringLiteral("ro"), QStringLiteral("rol"), QStringLiteral("project 12"),
                               QStringLiteral("rol"), QString(),           QStringLiteral("sara"), QStringLiteral("trading"),
                               QStringLiteral("nothing like it"), QString()};
    int i = 0;
    double worst = 0;
    StallMeter meter;
    meter.start();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        search->setText(texts[i++ % texts.size()]); // textChanged filters
        open->screen->table()->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(open->screen->table()->model()->rowCount());
        QCoreApplication::processEvents();
    }
    meter.stop();
    state.counters["entries"] = kEntries;
    state.counters["worst_keystroke_ms"] = worst;
    state.counters["max_stall_ms"] = meter.maxGapMs();
}
BENCHMARK(BM_TimesheetsKeystroke)->Unit(benchmark::kMillisecond);

void BM_TimesheetsStatus(benchmark::State& state)
{
    auto open = openLog(nullptr, nullptr);
    const QStringList statuses = {QStringLiteral("Unbilled"), QStringLiteral("Invoiced"), QStringLiteral("All")};
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        open->screen->setStatusFilter(statuses[i++ % statuses.size()]);
        open->screen->table()->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["entries"] = kEntries;
    state.counters["worst_change_ms"] = worst;
}
BENCHMARK(BM_TimesheetsStatus)->Unit(benchmark::kMillisecond);

void BM_TimesheetsPrepare(benchmark::State& state)
{
    const SharedRecords<Timesheet> list = entries();
    for (auto _ : state) {
        TimesheetsTableModel model;
        model.setEntries(list);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_TimesheetsPrepare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return LargeWorkspace::runBenchmarks(argc, argv);
}
