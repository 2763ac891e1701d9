// "Recent Shift Closings History" over 5,000 closings: the history model filled from a reply's
// data, in a table set up as the counter closing screen sets it, 1280x720 offscreen. Aims: the
// list applied and painted within 300 ms, a page of scrolling within 30 ms.
//   BM_ClosingHistoryApply   setRows on the reply's data and the repaint
//   BM_ClosingHistoryScroll  one page down (from the top again at the end) and the repaint
#include "widgets_bench_main.h"
#include "screens/counter_closing/closing_history_model.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kClosings = 5000;

const Json& reply()
{
    static const Json data = [] {
        Json out = Json::array();
        for (int n = 0; n < kClosings; ++n) {
            char no[24], time[24];
            std::snprintf(no, sizeof no, "CLS-%06d", 100000 + n);
            std::snprintf(time, sizeof time, "2026-%02d-%02d %02d:%02d:00", 1 + n % 12, 1 + n % 28, 8 + n % 14, n % 60);
            const double expected = 1500.0 + n % 900;
            const double variance = double(n % 7) - 3.0;
            out.push_back(Json{{"closing_no", no}, {"cashier_name", "Cashier " + std::to_string(n % 40)},
                               {"counter_name", "Counter " + std::to_string(1 + n % 6)}, {"closing_time", time},
                               {"expected_cash", expected}, {"actual_cash", expected + variance}, {"variance", variance},
                               {"status", "Closed"}});
        }
        return out;
    }();
    return data;
}

struct HistoryTable {
    ClosingHistoryModel model;
    QTableView view;
    HistoryTable()
    {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.horizontalHeader()->setMinimumSectionSize(100);
        view.horizontalHeader()->setStretchLastSection(true);
        view.setSelectionMode(QAbstractItemView::NoSelection);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int col = 0; col < ClosingHistoryModel::ColumnCount; ++col)
            view.setColumnWidth(col, 110);
        model.setCurrency(QStringLiteral("AED"));
        view.resize(1280, 720);
        view.show();
        QCoreApplication::processEvents();
    }
};

void BM_ClosingHistoryApply(benchmark::State& state)
{
    HistoryTable table;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        table.model.setRows(reply());
        table.view.viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        table.model.setRows(Json::array());
        state.ResumeTiming();
    }
    state.counters["closings"] = kClosings;
    state.counters["worst_apply_ms"] = worst;
}
BENCHMARK(BM_ClosingHistoryApply)->Unit(benchmark::kMillisecond);

void BM_ClosingHistoryScroll(benchmark::State& state)
{
    HistoryTable table;
    table.model.setRows(reply());
    QScrollBar* bar = table.view.verticalScrollBar();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        table.view.viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["closings"] = kClosings;
    state.counters["worst_page_ms"] = worst;
}
BENCHMARK(BM_ClosingHistoryScroll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
