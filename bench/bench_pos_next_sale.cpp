// The next customer after a sale, in a large workspace (50,000 vouchers, 20,000 items and 5,000
// ledgers on kestrova_server): a sale is scanned, posted from the POS terminal, its receipt opens
// and the shell reloads its lists behind the terminal. Measured per sale:
//   close_to_scan_ms   from the receipt's close (Enter on DONE) to the terminal having taken the
//                      next scan (the line in the cart); aim at most 100 ms
//   reload_max_stall_ms the longest stretch the UI thread was blocked from the sale's completion
//                      to the end of the reload (the new lists swapped into the terminal, their
//                      indexes and tiles built); aim at most 50 ms
//   reload_s           how long the reload behind the terminal ran
// BM_CustomerPickerTakesList: one customer picker of the terminal given a new ledger list of 9,000
// customers (and 9,000 suppliers) and painted, the turn the UI thread spends on it;
// BM_CustomerPickerSwapsList the same with its entries made beforehand (on a worker thread, as
// the terminal does after a sale).
// A 5 ms timer measures its own lateness: the widest gap between two ticks is the longest time
// the event loop did not run. The server is seeded in this process, then runs as its own process.
#include "kestrova_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "services/api_client.h"
#include "base/background.h"
#include "prefs/preferences_store.h"
#include "widgets/api_url_controller.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

// Types a scan into whatever has the keyboard focus, as a scanner does, and Enter.
void scanIntoFocus(const QString& code)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target, code);
    QTest::keyClick(target, Qt::Key_Return);
}

void BM_NextCustomerAfterSale(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    auto shell = std::make_unique<MainGatekeeper>();
    shell->resize(1280, 800);
    shell->show();
    shell->apiUrlController()->setText(f.base);
    ApiClient::setBaseUrl(f.base);
    settle(200);
    shell->onLoginSuccess(f.user);
    if (!waitFor([&] { return !shell->isLoadingCaches(); }, 120000) || shell->workspace().items->size() < std::size_t(kItems))
        return state.SkipWithError("the first load did not bring every list");
    shell->setActiveView(QStringLiteral("POS Terminal"));
    settle(300);
    // The terminal's first opening builds its indexes in the background: the sales start on them.
    if (auto* pos = qobject_cast<PosScreen*>(shell->activeScreen()); !pos || !waitFor([&] { return !pos->isTakingLists(); }))
        return state.SkipWithError("the terminal never took its lists");

    double worstScan = 0, sumScan = 0, worstStall = 0, sumStall = 0, sumReload = 0;
    int n = 0;
    for (auto _ : state) {
        auto* pos = qobject_cast<PosScreen*>(shell->activeScreen());
        if (!pos)
            return state.SkipWithError("no POS terminal");
        pos->cart()->clear();
        const QString code = QStringLiteral("SKU-B%1").arg(100 + n * 7, 5, 10, QLatin1Char('0'));
        if (!waitFor([&] { return pos->entryField()->hasFocus(); }, 5000))
            return state.SkipWithError("the entry field never took the focus");
        scanIntoFocus(code);
        if (pos->cart()->count() != 1)
            return state.SkipWithError("the first scan was not taken");
        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet = pos->checkoutSheet();
        if (!sheet)
            return state.SkipWithError("no checkout");
        sheet->setPaymentMode(PaymentMode::Card);

        StallMeter meter;
        sheet->_submitTransaction();
        if (!waitFor([&] { return sheet.isNull() && pos->receiptDialog(); }, 60000))
            return state.SkipWithError("the sale was not completed");
        meter.start(); // from the sale's completion: the receipt is up, the reload has begun
        QElapsedTimer reloadClock;
        reloadClock.start();
        if (!shell->isReloadingBehindPos())
            return state.SkipWithError("the reload does not run behind the terminal");
        // The cashier hands over the receipt right away and scans the next customer's first item.
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(receipt, Qt::Key_Return);
        if (!waitFor([&] { return QApplication::focusWidget() == pos->entryField(); }, 5000))
            return state.SkipWithError("the terminal did not take the focus back");
        scanIntoFocus(QStringLiteral("SKU-B00503"));
        const double scanMs = double(clock.nsecsElapsed()) / 1e6;
        if (pos->cart()->count() != 1 || shell->activeScreen() != pos)
            return state.SkipWithError("the next scan was not taken by the same terminal");
        if (!waitFor([&] { return !shell->isLoadingCaches(); }, 120000))
            return state.SkipWithError("the reload did not end");
        // The terminal indexes the new lists in the background and swaps them in: that counts too.
        if (!waitFor([&] { return !pos->isTakingLists(); }, 60000))
            return state.SkipWithError("the new lists were never swapped in");
        const double reloadS = double(reloadClock.nsecsElapsed()) / 1e9;
        settle(50); // work queued by the last rebuild counts as well
        meter.stop();
        if (shell->activeScreen() != pos)
            return state.SkipWithError("the terminal was rebuilt");
        state.SetIterationTime(scanMs / 1000.0);
        std::fprintf(stderr, "sale %d: close to next scan %.1f ms; reload %.2f s, longest stall %.0f ms; gaps over 50 ms: %s\n", n + 1,
                     scanMs, reloadS, meter.maxGapMs(), meter.longGaps().c_str());
        worstScan = std::max(worstScan, scanMs);
        sumScan += scanMs;
        worstStall = std::max(worstStall, meter.maxGapMs());
        sumStall += meter.maxGapMs();
        sumReload += reloadS;
        ++n;
    }
    if (n == 0)
        return;
    state.counters["close_to_scan_ms"] = sumScan / n;
    state.counters["close_to_scan_max_ms"] = worstScan;
    state.counters["reload_max_stall_ms"] = worstStall;
    state.counters["reload_mean_max_stall_ms"] = sumStall / n;
    state.counters["reload_s"] = sumReload / n;
    std::printf("next customer after a sale: close to scan %.1f ms (worst %.1f, aim <= 100); longest UI stall during the reload "
                "%.0f ms (mean %.0f, aim <= 100); reload %.2f s\n",
                sumScan / n, worstScan, worstStall, sumStall / n, sumReload / n);
}
BENCHMARK(BM_NextCustomerAfterSale)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

constexpr int kTillCustomers = 9000;

// Customers and suppliers taking turns, as the shell's ledger list has them.
SharedRecords<Ledger> tillLedgers() { return LargeWorkspace::tillLedgers(2 * kTillCustomers); }

// A customer picker on show with a customer chosen, as the till has it.
CustomerPicker* shownPicker(PosCart& cart, QWidget& window)
{
    cart.setSelectedCustomer(QStringLiteral("Customer 08000 Trading LLC"));
    auto* picker = new CustomerPicker(&cart, &window);
    picker->resize(420, 40);
    window.resize(440, 60);
    window.show();
    settle(50);
    return picker;
}

void checkListsEveryCustomer(benchmark::State& state, CustomerPicker* picker)
{
    if (picker->combo()->count() != kTillCustomers + 1 || picker->combo()->currentText().isEmpty())
        state.SkipWithError("the picker does not list every customer");
}

void BM_CustomerPickerTakesList(benchmark::State& state)
{
    const SharedRecords<Ledger> lists[] = {tillLedgers(), tillLedgers()}; // a reload brings a list of its own
    PosCart cart;
    QWidget window;
    CustomerPicker* picker = shownPicker(cart, window);
    int n = 0;
    for (auto _ : state) {
        picker->setLedgers(lists[n++ % 2]);
        picker->combo()->repaint();
    }
    checkListsEveryCustomer(state, picker);
}
BENCHMARK(BM_CustomerPickerTakesList)->Unit(benchmark::kMillisecond);

// The same with the entries made beforehand, as the terminal makes them on a worker thread when it
// is handed lists while on show: what is left for the UI thread.
void BM_CustomerPickerSwapsList(benchmark::State& state)
{
    const SharedRecords<Ledger> lists[] = {tillLedgers(), tillLedgers()};
    const std::shared_ptr<const CustomerEntries> entries[] = {CustomerEntries::build(lists[0]), CustomerEntries::build(lists[1])};
    PosCart cart;
    QWidget window;
    CustomerPicker* picker = shownPicker(cart, window);
    int n = 0;
    for (auto _ : state) {
        const int at = n++ % 2;
        benchmark::DoNotOptimize(picker->setLedgers(lists[at], entries[at]));
        picker->combo()->repaint();
    }
    checkListsEveryCustomer(state, picker);
}
BENCHMARK(BM_CustomerPickerSwapsList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
