// "Download PDF" of the general ledger of a 100,000-voucher workspace (about 2,084 A4 pages) as the
// reports center runs it: the pages are written by a job off the UI thread while the window shows
// the progress sheet. Reported: the longest stretch the UI thread went without running its event
// loop while the whole file was written (a timer ticking every 5 ms measures its own lateness),
// the pages, and the time the file took.
#include "widgets_bench_main.h"

#include "screens/reports/report_data.h"
#include "screens/reports/report_document.h"
#include "widgets/job_progress.h"
#include "widgets/paged_output.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kVouchers = 100000;
constexpr int kTickMs = 5;

Json ledgerVoucher(int n)
{
    static const char* kTypes[] = {"Sales Invoice", "POS Sales", "Purchase Bill", "Receipt Voucher", "Payment Voucher",
                                   "Journal Voucher"};
    char no[32], date[16];
    std::snprintf(no, sizeof no, "VCH-%08d", n);
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + n % 6, 1 + n % 12, 1 + n % 28);
    Json v = Json::object();
    v["id"] = n + 1;
    v["voucher_no"] = no;
    v["voucher_date"] = date;
    v["narration"] = "Bulk voucher";
    v["total_amount"] = 10.0 + n % 900;
    v["currency_code"] = n % 10 == 0 ? "USD" : "AED";
    v["voucher_type"] = kTypes[n % 6];
    return v;
}

std::shared_ptr<const Reports::Report> generalLedger()
{
    static const std::shared_ptr<const Reports::Report> report = [] {
        JsonList vouchers;
        vouchers.reserve(kVouchers);
        for (int i = 0; i < kVouchers; ++i)
            vouchers.push_back(ledgerVoucher(i));
        Reports::Inputs in;
        in.vouchers = makeSharedList(std::move(vouchers));
        return std::make_shared<const Reports::Report>(Reports::generalLedger(in));
    }();
    return report;
}

void BM_GeneralLedgerPdfJob(benchmark::State& state)
{
    const auto report = generalLedger();
    QWidget window;
    window.resize(1280, 720);
    window.show();
    double longestStall = 0, seconds = 0;
    int pages = 0, stallsOver50 = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Report_General_Ledger_Transactions.pdf"));
        auto document = std::make_shared<Reports::ReportDocument>(report, Reports::PrintHeader{QStringLiteral("General Ledger Transactions"),
                                                                                                QStringLiteral("Qorvane Trading LLC")});
        QEventLoop loop;
        JobResult outcome;
        QElapsedTimer clock, sinceTick;
        double maxGap = 0;
        int over50 = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(kTickMs);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double gap = double(sinceTick.nsecsElapsed()) / 1e6;
            sinceTick.restart();
            maxGap = std::max(maxGap, gap);
            over50 += gap > 50.0 ? 1 : 0;
            if (gap > 20.0 && qEnvironmentVariableIsSet("KESTROVA_BENCH_GAPS"))
                std::fprintf(stderr, "gap %.1f ms at %.0f ms\n", gap, double(clock.nsecsElapsed()) / 1e6);
        });
        clock.start();
        sinceTick.start();
        ticker.start();
        JobProgress::run(
            &window, QStringLiteral("Writing the PDF of General Ledger Transactions"),
            [document, path](JobControl& control) { return PagedOutput::writePdfFile(*document, path, QStringLiteral("General Ledger Transactions"), &control); },
            [&](const JobResult& result) {
                outcome = result;
                loop.quit();
            });
        loop.exec();
        ticker.stop();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        longestStall = std::max(longestStall, maxGap);
        stallsOver50 += over50;
        pages = outcome.pages;
        bytes = QFileInfo(path).size();
        if (!outcome.completed())
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
    state.counters["longest_ui_stall_ms"] = longestStall;
    state.counters["ui_stalls_over_50ms"] = stallsOver50;
    state.counters["seconds"] = seconds;
    state.counters["megabytes"] = double(bytes) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        benchmark::RegisterBenchmark("BM_GeneralLedgerPdfJob/100000 vouchers", BM_GeneralLedgerPdfJob)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->UseRealTime();
    });
}
