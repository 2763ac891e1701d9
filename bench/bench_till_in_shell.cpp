// The till inside the shell, signed in to the large workspace (50,000 vouchers, 20,000 items and
// 5,000 ledgers on kestrova_server), a 1280 x 800 window offscreen:
//   BM_TillOpenedInShell      the dashboard, then "POS Terminal": the first opening, then each
//                             later one (after a visit to the dashboard). open_ms is the turn that
//                             shows the terminal, max_stall_ms the longest stretch the UI thread
//                             was blocked from the click to the terminal having its lists in place
//                             (aim: at most 50 ms); the first opening is reported on its own line
//   BM_TillNamePartScan       a name part typed into the entry field that matches every item
//                             ("bulk product"): from Enter to the "Select Item" chooser painted,
//                             and the longest stall (aim: at most 50 ms)
// A 5 ms timer measures its own lateness: the widest gap between two ticks is the longest time
// the event loop did not run. The server is seeded in this process, then runs as its own process.
#include "screens/shell/gatekeeper.h"
#include "screens/pos/pos_overlay.h"
#include "screens/pos/pos_screen.h"
#include "services/api_client.h"
#include "theme/app_theme.h"
#include "widgets/api_url_controller.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdio>
#include <memory>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

std::unique_ptr<MainGatekeeper> signedInShell()
{
    Fixture& f = fixture();
    if (!f.ready)
        return nullptr;
    // The style sheet and fonts the program gives the application: a screen moved into the shell
    // takes its fonts, which is what made a till with filled customer pickers slow to show.
    AppTheme::currentThemeData().applyToApplication();
    auto shell = std::make_unique<MainGatekeeper>();
    shell->resize(1280, 800);
    shell->show();
    shell->apiUrlController()->setText(f.base);
    ApiClient::setBaseUrl(f.base);
    settle(200);
    shell->onLoginSuccess(f.user);
    if (!waitFor([&] { return !shell->isLoadingCaches(); }, 120000) || shell->workspace().items->size() < std::size_t(kItems))
        return nullptr;
    settle(300);
    return shell;
}

PosScreen* openTill(MainGatekeeper& shell, double* openMs, StallMeter& meter)
{
    meter.start();
    settle(20);
    QElapsedTimer clock;
    clock.start();
    shell.setActiveView(QStringLiteral("POS Terminal"));
    QApplication::processEvents();
    *openMs = double(clock.nsecsElapsed()) / 1e6;
    auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
    if (!pos || !waitFor([&] { return !pos->isTakingLists(); }))
        return nullptr;
    settle(150); // what the opening left queued (a deferred deletion, a late paint) is in the figure
    meter.stop();
    return pos;
}

void BM_TillOpenedInShell(benchmark::State& state)
{
    auto shell = signedInShell();
    if (!shell)
        return state.SkipWithError("no signed-in shell");
    StallMeter meter;
    double openMs = 0;
    if (!openTill(*shell, &openMs, meter))
        return state.SkipWithError("the terminal never took its lists");
    std::fprintf(stderr, "first opening: open %.1f ms, longest stall %.0f ms; gaps over 50 ms: %s\n", openMs, meter.maxGapMs(),
                 meter.longGaps().c_str());
    state.counters["first_max_stall_ms"] = meter.maxGapMs();
    double sumOpen = 0, worstStall = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell->setActiveView(QStringLiteral("Dashboard"));
        settle(400);
        state.ResumeTiming();
        if (!openTill(*shell, &openMs, meter))
            return state.SkipWithError("the terminal never took its lists");
        state.SetIterationTime(openMs / 1000.0);
        std::fprintf(stderr, "opened again: open %.1f ms, longest stall %.0f ms; gaps over 50 ms: %s\n", openMs, meter.maxGapMs(),
                     meter.longGaps().c_str());
        sumOpen += openMs;
        worstStall = std::max(worstStall, meter.maxGapMs());
        ++n;
    }
    if (n) {
        state.counters["open_ms"] = sumOpen / n;
        state.counters["max_stall_ms"] = worstStall;
    }
}
BENCHMARK(BM_TillOpenedInShell)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

void BM_TillNamePartScan(benchmark::State& state)
{
    auto shell = signedInShell();
    if (!shell)
        return state.SkipWithError("no signed-in shell");
    StallMeter meter;
    double openMs = 0;
    PosScreen* pos = openTill(*shell, &openMs, meter);
    if (!pos)
        return state.SkipWithError("the terminal never took its lists");
    double worstStall = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (PosOverlay* open = pos->openOverlay())
            open->done(false);
        settle(200);
        pos->entryField()->setFocus();
        pos->entryField()->setText(QStringLiteral("bulk product"));
        state.ResumeTiming();
        meter.start();
        settle(20);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        if (!waitFor([&] { return pos->openOverlay() != nullptr; }, 10000))
            return state.SkipWithError("no chooser");
        QApplication::processEvents(); // painted
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        settle(100);
        meter.stop();
        if (auto* list = pos->openOverlay()->findChild<QListWidget*>(QStringLiteral("posQuickSelectList")))
            shown = list->count();
        state.SetIterationTime(ms / 1000.0);
        std::fprintf(stderr, "chooser: %.1f ms, %d entries, longest stall %.0f ms; gaps over 50 ms: %s\n", ms, shown, meter.maxGapMs(),
                     meter.longGaps().c_str());
        worstStall = std::max(worstStall, meter.maxGapMs());
    }
    state.counters["max_stall_ms"] = worstStall;
    state.counters["entries"] = shown;
}
BENCHMARK(BM_TillNamePartScan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
