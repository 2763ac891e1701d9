// What a preference write costs the UI thread with 4 MB of stored bills in the store: a small
// setting (the palette id), a bill save, and for comparison the whole rewrite of the file, which is
// what every write cost the UI thread while the store wrote the file itself (about 144 ms).
#include "services/database/sqlite_repository.h"
#include "prefs/preferences_store.h"
#include "widgets_bench_main.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr qsizetype kStoredBytes = 4 * 1024 * 1024;

BillRecord sampleBill(int n)
{
    BillRecord b;
    b.dataid = "tenant-key-0123456789abcdef";
    b.voucherNo = QStringLiteral("BILL-%1").arg(n, 6, 10, QLatin1Char('0'));
    b.voucherDate = QStringLiteral("2026-01-15");
    b.totalAmount = Money::fromAmount(1050.0 + n);
    b.currencyCode = QStringLiteral("AED");
    b.branchId = QStringLiteral("br_dxb");
    b.status = QStringLiteral("Final");
    b.customerName = QStringLiteral("Gulf Supplies Trading LLC");
    b.dueDate = QStringLiteral("2026-03-16");
    b.salesperson = QStringLiteral("P-7");
    b.details = {JournalLine::creditLine(5, Money::fromAmount(1050.0), QStringLiteral("Bill total payable to vendor")),
                 JournalLine::debitLine(4, Money::fromAmount(1000.0), QStringLiteral("Direct purchase additions")),
                 JournalLine::debitLine(8, Money::fromAmount(50.0), QStringLiteral("VAT input tax component reclaimable"))};
    for (int i = 0; i < 6; ++i) {
        StockLine s;
        s.itemId = 100 + i;
        s.qty = 2.0 + i;
        s.rate = 50.0;
        s.type = QString::fromLatin1(StockLine::In);
        b.items.push_back(s);
        b.taxBreakdown.append(QList<TaxComponent>{TaxComponent{QStringLiteral("VAT 5%"), 0.05}});
    }
    return b;
}

// Fills the store with bills until their texts come to 4 MB, and waits for the file.
void fillStore()
{
    PreferencesStore& store = PreferencesStore::instance();
    store.load();
    Json list = Json::array();
    qsizetype bytes = 0;
    for (int n = 0; bytes < kStoredBytes; ++n) {
        std::string text = JsonUtil::dump(sampleBill(n).toJson()).toStdString();
        bytes += qsizetype(text.size());
        list.push_back(std::move(text));
    }
    store.setValue(QString::fromLatin1(SQLiteBillRepository::kKey), std::move(list));
    store.setText(QStringLiteral("app_language"), QStringLiteral("en"));
    store.flushNow();
}

// A small setting: memory changes, the writer is handed a snapshot; the rewrite runs elsewhere.
void BM_SetSmallPreference(benchmark::State& state)
{
    PreferencesStore& store = PreferencesStore::instance();
    int i = 0;
    for (auto _ : state) {
        QFuture<bool> f = store.setText(QStringLiteral("app_theme_id"), (++i % 2) ? QStringLiteral("black") : QStringLiteral("default"));
        benchmark::DoNotOptimize(f);
    }
    store.flushNow();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_SetSmallPreference)->Unit(benchmark::kMicrosecond);

// A bill save: the stored list is copied once, the bill appended, the writer handed the result.
void BM_SaveBill(benchmark::State& state)
{
    SQLiteBillRepository repo;
    const Json bill = sampleBill(999999).toJson();
    for (auto _ : state) {
        QFuture<bool> f = repo.saveBill(bill);
        benchmark::DoNotOptimize(f);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    PreferencesStore::instance().flushNow();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_SaveBill)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole rewrite of the 4 MB file, waited for: what each write cost the UI thread before.
void BM_WholeRewriteWaitedFor(benchmark::State& state)
{
    PreferencesStore& store = PreferencesStore::instance();
    int i = 0;
    for (auto _ : state) {
        store.setText(QStringLiteral("app_theme_id"), (++i % 2) ? QStringLiteral("black") : QStringLiteral("default"));
        benchmark::DoNotOptimize(store.flushNow());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WholeRewriteWaitedFor)->Unit(benchmark::kMillisecond)->Iterations(10);

// Finishing the futures of many changes that one rewrite carried (the writer was busy while they
// were made): what the UI thread spends once the rewrite ends, with a small file of its own.
void BM_FinishPendingWrites(benchmark::State& state)
{
    QTemporaryDir dir;
    PreferencesStore store(dir.filePath(QStringLiteral("pending.json")));
    store.load();
    const int changes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        store.holdWriterForTesting(true);
        QList<QFuture<bool>> futures;
        futures.reserve(changes);
        for (int i = 0; i < changes; ++i)
            futures << store.setValue(QStringLiteral("n"), Json(i));
        state.ResumeTiming();
        store.holdWriterForTesting(false);
        benchmark::DoNotOptimize(store.flushNow());
        if (!futures.back().isFinished()) {
            state.SkipWithError("a future did not finish");
            break;
        }
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_FinishPendingWrites)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv, fillStore); }
