// The contacts directory over the large workspace's 5,000 ledgers (served by kestrova_server, the
// customers' segment listing half of them), a 1280 x 720 window offscreen:
//   BM_ContactsOpen        the screen made and shown until its table is painted with the fetched
//                          rows (aim: at most 100 ms); max_stall_ms the longest stretch the UI
//                          thread was blocked meanwhile
//   BM_ContactsKeystroke   one keystroke in the search field, from the key to the table painted
//                          (aim: at most 16 ms, one frame); a word typed letter by letter, a
//                          longer text, the word again and the field cleared; p90_ms beside it
// A 5 ms timer measures its own lateness: the widest gap between two ticks is the longest time the
// event loop did not run. The server is seeded in this process, then runs as its own process.
#include "screens/contacts/contacts_screen.h"
#include "services/api_client.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

struct Window {
    QWidget window;
    ContactsScreen* screen = nullptr;
    Window()
    {
        new QVBoxLayout(&window);
        window.resize(1280, 720);
        window.show();
    }
    bool open(const Json& user)
    {
        delete screen;
        screen = new ContactsScreen(user, Workspace{.baseCurrency = QStringLiteral("AED")}, QStringLiteral("Customer"), QString(),
                                    &window);
        window.layout()->addWidget(screen);
        QApplication::processEvents();
        if (!waitFor([&] { return !screen->isLoading() && screen->table()->isVisible(); }, 30000))
            return false;
        screen->table()->viewport()->repaint();
        return true;
    }
};

bool serverReady()
{
    Fixture& f = fixture();
    if (!f.ready)
        return false;
    ApiClient::setBaseUrl(f.base);
    return true;
}

void BM_ContactsOpen(benchmark::State& state)
{
    if (!serverReady())
        return state.SkipWithError("no fixture");
    Window w;
    settle(100);
    OpenTally tally;
    int rows = 0;
    for (auto _ : state) {
        StallMeter meter;
        meter.start();
        settle(20);
        QElapsedTimer clock;
        clock.start();
        if (!w.open(fixture().user))
            return state.SkipWithError("the rows never came");
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        settle(20);
        meter.stop();
        rows = w.screen->table()->model()->rowCount();
        tally.add(state, ms, meter);
    }
    tally.report(state);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ContactsOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_ContactsKeystroke(benchmark::State& state)
{
    if (!serverReady())
        return state.SkipWithError("no fixture");
    Window w;
    settle(100);
    if (!w.open(fixture().user))
        return state.SkipWithError("the rows never came");
    QLineEdit* search = w.screen->findChild<QLineEdit*>(QStringLiteral("searchField"));
    // The keys in turn (Backspace as '\b'): a word letter by letter, a longer text, back to the
    // word, the field cleared.
    const QString keys = QStringLiteral("customer 01\b\b\b\b\b\b\b\b\b\b\b");
    std::vector<double> times;
    double worstStall = 0;
    int n = 0;
    for (auto _ : state) {
        const QChar key = keys[n++ % keys.size()];
        settle(5);
        StallMeter meter;
        meter.start();
        QElapsedTimer clock;
        clock.start();
        if (key == QLatin1Char('\b'))
            QTest::keyClick(search, Qt::Key_Backspace);
        else
            QTest::keyClicks(search, QString(key));
        w.window.repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        meter.stop();
        worstStall = std::max(worstStall, meter.maxGapMs());
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(times.begin(), times.end());
    state.counters["p90_ms"] = times[size_t(double(times.size() - 1) * 0.9)];
    state.counters["max_stall_ms"] = worstStall;
}
BENCHMARK(BM_ContactsKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(44);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
