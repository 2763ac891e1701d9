// The till's first opening after a load of the large workspace's lists (20,000 items, every third
// with a Carton, and 5,000 ledgers, half of them customers), in a 1280 x 720 window offscreen:
//   BM_TillFirstOpening        the terminal made and shown on lists it has not seen, a code scanned
//                              at once: open_ms is the turn that makes and shows it, ready_ms the
//                              time until its indexes, tiles and customer entries are in place and
//                              the scan answered, max_stall_ms the longest stretch the UI thread
//                              was blocked from before the opening to the answer (aim: at most 50)
//   BM_TillOpenedAgain         the terminal made again on the same lists and counter session (after
//                              a visit to another view): what was built the first time is taken
//   BM_TillFirstOpening/keyboard, BM_TillOpenedAgain/keyboard   the same in Keyboard Express mode
//                              (the mode the cashier chose last)
//   BM_TillOpenedEmpty         the terminal made and shown on empty lists (its widgets alone)
//   BM_TillListsBuiltHere      what the first opening did on the UI thread before the lists were
//                              built in the background: the entry field's indexes, the catalogue's
//                              tiles and the customer entries of the same lists, in one turn
// A 5 ms timer measures its own lateness: the widest gap between two ticks is the longest time the
// event loop did not run.
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_view.h"
#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"
#include "pos/pos_lookup.h"
#include "screens/pos/pos_screen.h"
#include "pos/counter_session.h"
#include "pos/pos_branch.h"
#include "base/background.h"

#include "large_workspace.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace LargeWorkspace;

SharedItems tillItems()
{
    JsonList list;
    list.reserve(kItems);
    for (int n = 0; n < kItems; ++n) {
        char name[48], code[24], barcode[24];
        std::snprintf(name, sizeof name, "Bulk Product %05d 500g", n);
        std::snprintf(code, sizeof code, "SKU-B%05d", n);
        std::snprintf(barcode, sizeof barcode, "62919%08d", n);
        const double cost = 1.0 + double(n % 400) / 4.0;
        Json j{{"id", 100000 + n}, {"item_code", code}, {"name", name}, {"barcode", barcode}, {"category", n % 2 ? "Beverages" : "Staples"},
               {"sales_rate", std::round(cost * 140) / 100.0}, {"tax_percent", 5.0}, {"stock_qty", double(n % 250)}};
        if (n % 3 == 0)
            j["alternate_units"] = Json::array({Json{{"unit_name", "Carton"}, {"conversion_factor", 12.0},
                                                     {"barcode", std::string("62918") + (barcode + 5)}}});
        list.push_back(std::move(j));
    }
    return makeSharedRecords(ItemRecords::decodeList(list));
}

SharedRecords<Ledger> tillLedgers() { return LargeWorkspace::tillLedgers(kLedgers); }

struct Till {
    QWidget window;
    CounterSession* session = new CounterSession(&window);
    PosScreen* pos = nullptr;
    Till()
    {
        new QVBoxLayout(&window);
        window.resize(1280, 720);
        window.show();
    }
    void open(const SharedItems& items, const SharedRecords<Ledger>& ledgers)
    {
        delete pos;
        pos = new PosScreen(Json::object(), Workspace{.ledgers = ledgers, .items = items, .baseCurrency = QStringLiteral("AED")},
                            QStringLiteral("all"), nullptr, nullptr, session);
        window.layout()->addWidget(pos);
    }
};

// Opens the till on the lists (a new load's unless `again`), scans a code at once and waits for
// the answer; the figures go into the tally. The benchmark's argument 1 opens it in Keyboard
// Express mode.
void openAndScan(benchmark::State& state, bool again)
{
    const bool keyboard = state.range(0) == 1;
    PosMode::store(keyboard ? QStringLiteral("Keyboard") : QStringLiteral("Touch"));
    struct TouchAfterwards {
        ~TouchAfterwards() { PosMode::store(QStringLiteral("Touch")); }
    } touchAfterwards;
    Till till;
    settle(100);
    double sumOpen = 0, sumReady = 0, worstStall = 0;
    int n = 0;
    SharedItems items = tillItems();
    SharedRecords<Ledger> ledgers = tillLedgers();
    if (again) {
        till.open(items, ledgers);
        if (!waitFor([&] { return !till.pos->isTakingLists(); }))
            return state.SkipWithError("the lists were never taken");
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!again) { // every opening is the first after a load of its own
            dropInBackground(std::move(items));
            dropInBackground(std::move(ledgers));
            items = tillItems();
            ledgers = tillLedgers();
        }
        if (till.pos)
            till.pos->cart()->clear();
        settle(50);
        state.ResumeTiming();
        StallMeter meter;
        meter.start();
        settle(20);
        QElapsedTimer clock;
        clock.start();
        till.open(items, ledgers);
        QApplication::processEvents(); // shown
        const double openMs = double(clock.nsecsElapsed()) / 1e6;
        QTest::keyClicks(till.pos->entryField(), QStringLiteral("SKU-B00503"));
        QTest::keyClick(till.pos->entryField(), Qt::Key_Return);
        if (!waitFor([&] { return till.pos->cart()->count() == 1; }))
            return state.SkipWithError("the scan was never answered");
        const double readyMs = double(clock.nsecsElapsed()) / 1e6;
        settle(20);
        meter.stop();
        state.SetIterationTime(readyMs / 1000.0);
        std::fprintf(stderr, "%s%s: open %.1f ms, ready %.1f ms, longest stall %.0f ms; gaps over 50 ms: %s\n",
                     again ? "opened again" : "first opening", keyboard ? " (keyboard)" : "", openMs, readyMs, meter.maxGapMs(),
                     meter.longGaps().c_str());
        sumOpen += openMs;
        sumReady += readyMs;
        worstStall = std::max(worstStall, meter.maxGapMs());
        ++n;
    }
    if (n == 0)
        return;
    state.counters["open_ms"] = sumOpen / n;
    state.counters["ready_ms"] = sumReady / n;
    state.counters["max_stall_ms"] = worstStall;
}

void BM_TillFirstOpening(benchmark::State& state) { openAndScan(state, false); }
BENCHMARK(BM_TillFirstOpening)->ArgName("keyboard")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TillOpenedAgain(benchmark::State& state) { openAndScan(state, true); }
BENCHMARK(BM_TillOpenedAgain)->ArgName("keyboard")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The terminal made and shown on empty lists: what the opening costs without any list.
void BM_TillOpenedEmpty(benchmark::State& state)
{
    Till till;
    settle(100);
    double worstStall = 0;
    for (auto _ : state) {
        StallMeter meter;
        meter.start();
        settle(20);
        QElapsedTimer clock;
        clock.start();
        till.open(makeSharedRecords<Item>(), makeSharedRecords<Ledger>());
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        settle(20);
        meter.stop();
        worstStall = std::max(worstStall, meter.maxGapMs());
    }
    state.counters["max_stall_ms"] = worstStall;
}
BENCHMARK(BM_TillOpenedEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TillListsBuiltHere(benchmark::State& state)
{
    const SharedItems items = tillItems();
    const SharedRecords<Ledger> ledgers = tillLedgers();
    for (auto _ : state) {
        auto lookup = std::make_unique<PosLookup>();
        lookup->setItems(items);
        lookup->setLedgers(ledgers);
        auto tiles = std::make_unique<CatalogModel>();
        tiles->setItems(items);
        auto entries = CustomerEntries::build(ledgers);
        benchmark::DoNotOptimize(entries);
        state.PauseTiming(); // letting go of them is not timed
        lookup.reset();
        tiles.reset();
        entries.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TillListsBuiltHere)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
