// "Download PDF" of the general ledger of a 100,000-voucher workspace (about 2,084 A4 pages) as the
// reports center runs it: the pages are written by a job off the UI thread while the window shows
// the progress sheet. Reported: the longest stretch the UI thread went without running its event
// loop while the whole file was written (a timer ticking every 5 ms measures its own lateness),
// the pages, and the time the file took.
//
// The same for "Download PDF" of a sales invoice of 20 and of 400 lines (16 A4 pages) in each of the
// five layouts: its page is made from the invoice's data on the UI thread (prepare_ms: no widget is
// built), then laid out, painted and written by the job. For comparison, the whole write on the UI
// thread (as before the job): that stall is the time it takes.
//
// "Download PDF" of the general ledger of 50,000 vouchers (about 1,043 pages) pressed in the
// reports center's print preview, as the user presses it: everything the UI thread does from the
// click (the preview closing, the document prepared, the job started, the progress sheet, the
// finished message) is inside the measured stretch.
//
// And "Reprint" of a POS receipt of 120 lines, printed by the job to a printer set to print into a
// PDF file, as the receipt dialog runs it.
#include "widgets_bench_main.h"

#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_templates.h"
#include "screens/pos/receipt_print.h"
#include "reports/report_data.h"
#include "screens/reports/report_document.h"
#include "screens/reports/reports_center_screen.h"
#include "workspace/workspace.h"
#include "widgets/document_job.h"
#include "widgets/job_progress.h"
#include "widgets/paged_output.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include "theme/app_theme.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

namespace {

constexpr int kVouchers = 100000;
constexpr int kTickMs = 5;

// The document job under way (a PDF or a print the screen started), else null.
DocumentJob* jobUnderWay()
{
    for (DocumentJob* job : QCoreApplication::instance()->findChildren<DocumentJob*>(QString(), Qt::FindDirectChildrenOnly))
        if (!job->isFinished())
            return job;
    return nullptr;
}

// The processor time the calling thread has used, in ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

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
        in.vouchers = makeSharedRecords(Voucher::decodeList(vouchers));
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

// The general ledger's PDF started from the print preview's "Download PDF" of a reports center
// showing the general ledger of `state.range(0)` vouchers (the report computed and shown before
// the click, as the user sees it before pressing), in English (range(1) 0) or Arabic (1).
void BM_GeneralLedgerPdfFromScreen(benchmark::State& state)
{
    const int count = int(state.range(0));
    JsonList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.push_back(ledgerVoucher(i));
    const auto vouchers = makeSharedRecords(Voucher::decodeList(list));
    list = JsonList();
    // The program's style sheet, as the window has it.
    AppTheme::currentThemeData().applyToApplication();
    // maxBusy: the most processor time the UI thread used between two ticks (a gap longer than
    // that was spent waiting, for a core on a busy machine or for a lock).
    double longestStall = 0, seconds = 0, previewMs = 0, maxBusy = 0;
    int stallsOver50 = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        auto* screen = new ReportsCenterScreen(Json::object({{"company_name", "Qorvane Trading LLC"}}),
                                               Workspace{.vouchers = vouchers, .branches = std::make_shared<BranchList>(), .baseCurrency = "AED"},
                                               "all");
        layout->addWidget(screen);
        screen->setDownloadFolder(dir.path());
        window.show();
        if (state.range(1))
            screen->setPrintLanguage(PageLanguage::kArabic);
        screen->setActiveReport(Reports::kGeneralLedger);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QElapsedTimer opening;
        opening.start();
        QDialog* preview = screen->_showPrintReportDialog();
        QCoreApplication::processEvents();
        previewMs = std::max(previewMs, double(opening.nsecsElapsed()) / 1e6);
        QPushButton* download = preview ? preview->findChild<QPushButton*>(QStringLiteral("downloadPdfButton")) : nullptr;
        if (!download) {
            state.SkipWithError("the print preview has no Download PDF");
            break;
        }
        settle.restart();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        QEventLoop loop;
        QElapsedTimer clock, sinceTick;
        double maxGap = 0, lastCpu = threadCpuMs();
        int over50 = 0;
        bool started = false;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(kTickMs);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double gap = double(sinceTick.nsecsElapsed()) / 1e6;
            const double cpu = threadCpuMs();
            sinceTick.restart();
            maxGap = std::max(maxGap, gap);
            maxBusy = std::max(maxBusy, cpu - lastCpu);
            over50 += gap > 50.0 ? 1 : 0;
            if (gap > 20.0 && qEnvironmentVariableIsSet("KESTROVA_BENCH_GAPS"))
                std::fprintf(stderr, "gap %.1f ms (cpu %.1f ms) at %.0f ms\n", gap, cpu - lastCpu, double(clock.nsecsElapsed()) / 1e6);
            lastCpu = cpu;
            if (started && !jobUnderWay())
                QTimer::singleShot(100, &loop, &QEventLoop::quit); // the finished message shown meanwhile
            if (jobUnderWay())
                started = true;
        });
        clock.start();
        sinceTick.start();
        ticker.start();
        QTimer::singleShot(0, download, [download] { download->click(); });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        ticker.stop();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        longestStall = std::max(longestStall, maxGap);
        stallsOver50 += over50;
        const QStringList written = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        if (written.isEmpty()) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
    state.counters["longest_ui_stall_ms"] = longestStall;
    state.counters["ui_stalls_over_50ms"] = stallsOver50;
    state.counters["seconds"] = seconds;
    state.counters["preview_open_ms"] = previewMs;
    state.counters["longest_ui_busy_ms"] = maxBusy;
}

InvoicePrint::PageInput longInvoice(int lines, const QString& layout)
{
    InvoicePrint::PageInput in;
    in.invoice = Voucher::fromJson(Json{{"voucher_no", "INV-00004242"}, {"voucher_date", "2026-01-15"},
                                        {"customer_name", "Orvane Trading"}, {"total_amount", 42000.0}, {"currency_code", "AED"}});
    for (int i = 1; i <= lines; ++i)
        in.lines.push_back(Json{{"ledger_name", "Item " + std::to_string(i)}, {"qty", 1.0 + i % 7}, {"rate", 10.0 + i % 90},
                                {"tax_rate", 5.0}, {"discount_percent", i % 5 == 0 ? 10.0 : 0.0}});
    in.user = Json{{"company_name", "Halvern Goods"}, {"vat_number", "300111222300003"}};
    in.baseCurrency = QStringLiteral("AED");
    in.templateName = layout;
    in.printLanguage = PageLanguage::kBilingual;
    in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
    return in;
}

// A job started from a queued call, as a button's click starts it, while a timer ticking every
// 5 ms measures how late the UI thread runs it. `start` runs on the UI thread and returns the
// job's work (its time is prepare_ms).
struct JobRun {
    JobResult outcome;
    double longestStall = 0;
    double prepareMs = 0;
    double seconds = 0;
};

JobRun runJob(QWidget& window, const std::function<DocumentJob::Work()>& start)
{
    JobRun run;
    QEventLoop loop;
    QElapsedTimer clock, sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap = double(sinceTick.nsecsElapsed()) / 1e6;
        run.longestStall = std::max(run.longestStall, gap);
        sinceTick.restart();
        if (gap > 20.0 && qEnvironmentVariableIsSet("KESTROVA_BENCH_GAPS"))
            std::fprintf(stderr, "gap %.1f ms at %.0f ms\n", gap, double(clock.nsecsElapsed()) / 1e6);
    });
    clock.start();
    sinceTick.start();
    ticker.start();
    QTimer::singleShot(0, &window, [&] {
        QElapsedTimer preparing;
        preparing.start();
        DocumentJob::Work work = start();
        run.prepareMs = double(preparing.nsecsElapsed()) / 1e6;
        if (qEnvironmentVariableIsSet("KESTROVA_BENCH_GAPS"))
            std::fprintf(stderr, "prepared at %.0f ms\n", double(clock.nsecsElapsed()) / 1e6);
        JobProgress::run(&window, QStringLiteral("Writing the document"), std::move(work), [&](const JobResult& result) {
            if (qEnvironmentVariableIsSet("KESTROVA_BENCH_GAPS"))
                std::fprintf(stderr, "finished at %.0f ms\n", double(clock.nsecsElapsed()) / 1e6);
            run.outcome = result;
            loop.quit();
        });
    });
    loop.exec();
    ticker.stop();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    return run;
}

void reportJob(benchmark::State& state, const JobRun& run, double longestStall)
{
    state.counters["pages"] = run.outcome.pages;
    state.counters["longest_ui_stall_ms"] = longestStall;
    state.counters["prepare_ms"] = run.prepareMs;
    state.counters["seconds"] = run.seconds;
}

// "Download PDF" of an invoice of state.range(0) lines: `makeDocument(lines)` runs on the UI
// thread, the job writes what it made; timed after one untimed run (the window's first show and
// the first text in each font are not the document's).
template <class MakeDocument>
void timeInvoicePdf(benchmark::State& state, MakeDocument makeDocument)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    JobRun last;
    double longestStall = 0;
    const auto once = [&]() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Invoice_INV-00004242.pdf"));
        const int lines = int(state.range(0));
        return runJob(window, [&]() -> DocumentJob::Work {
            const auto document = makeDocument(lines);
            return [document, path](JobControl& control) { return PagedOutput::writePdfFile(*document, path, QStringLiteral("Invoice INV-00004242"), &control); };
        });
    };
    once();
    for (auto _ : state) {
        last = once();
        longestStall = std::max(longestStall, last.longestStall);
        if (!last.outcome.completed())
            state.SkipWithError("the PDF was not written");
    }
    reportJob(state, last, longestStall);
}

// "Download PDF": the page made from the invoice's data in `layout`.
void BM_InvoicePdfJob(benchmark::State& state, const QString& layout)
{
    timeInvoicePdf(state, [&layout](int lines) {
        return InvoicePrint::pageDocument(longInvoice(lines, layout), AppTheme::currentThemeData(), InvoicePrint::paperLayout(QStringLiteral("A4")));
    });
}

// "Reprint" of a receipt of 120 lines: the receipt painted from its model by the job onto a
// printer that prints into a PDF file.
void BM_ReceiptReprintJob(benchmark::State& state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    ReceiptInput in;
    in.sale = Json{{"voucher_no", "POS-1"}, {"voucher_date", "2026-01-15"}, {"total_amount", 94.5}, {"tax_amount", 4.5}};
    Json items = Json::array();
    for (int i = 1; i <= 120; ++i)
        items.push_back(Json{{"ledger_name", "Product " + std::to_string(i)}, {"qty", 1.0}, {"rate", 1.0}});
    in.sale["items_snapshot"] = items;
    in.user = Json{{"company_name", "Oasis Trading"}, {"vat_number", "300999999900003"}};
    JobRun last;
    double longestStall = 0;
    // One run: the page made on the UI thread, written by the job.
    const auto once = [&]() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Receipt_POS-1.pdf"));
        return runJob(window, [&]() -> DocumentJob::Work {
            auto document = std::make_shared<ReceiptDocument>(ReceiptModel::build(in));
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            ReceiptPrint::preparePrinter(*printer, *document);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return [document, printer](JobControl& control) {
                return PagedOutput::printPages(*document, *printer, ReceiptPrint::kPrintedWidthMm, &control);
            };
        });
    };
    // Once untimed first: the window's first show and the first text in each font are not the
    // document's.
    once();
    for (auto _ : state) {
        last = once();
        longestStall = std::max(longestStall, last.longestStall);
        if (!last.outcome.completed())
            state.SkipWithError("the receipt was not printed");
    }
    reportJob(state, last, longestStall);
}

// The whole invoice PDF written on the UI thread: the stall the window would have without the job.
void BM_InvoicePdfOnUiThread(benchmark::State& state, const QString& layout)
{
    double ms = 0;
    int pages = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        QElapsedTimer clock;
        clock.start();
        const auto document = InvoicePrint::pageDocument(longInvoice(int(state.range(0)), layout), AppTheme::currentThemeData(),
                                                         InvoicePrint::paperLayout(QStringLiteral("A4")));
        JobControl control;
        const JobResult result = PagedOutput::writePdfFile(*document, dir.filePath(QStringLiteral("Invoice.pdf")), QStringLiteral("Invoice"), &control);
        ms = double(clock.nsecsElapsed()) / 1e6;
        pages = result.pages;
        if (!result.completed())
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
    state.counters["ui_stall_ms"] = ms;
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        benchmark::RegisterBenchmark("BM_GeneralLedgerPdfJob/100000 vouchers", BM_GeneralLedgerPdfJob)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_GeneralLedgerPdfFromScreen", BM_GeneralLedgerPdfFromScreen)
            ->Args({50000, 0})
            ->Args({50000, 1})
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->UseRealTime();
        // A usual invoice and a long one (lines), in each layout.
        for (const QString& layout : InvoicePrint::templateNames())
            benchmark::RegisterBenchmark(("BM_InvoicePdfJob/" + layout.toStdString()).c_str(), BM_InvoicePdfJob, layout)
                ->Arg(20)
                ->Arg(400)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseRealTime();
        benchmark::RegisterBenchmark("BM_ReceiptReprintJob", BM_ReceiptReprintJob)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
        for (const QString& layout : InvoicePrint::templateNames())
            benchmark::RegisterBenchmark(("BM_InvoicePdfOnUiThread/" + layout.toStdString()).c_str(), BM_InvoicePdfOnUiThread, layout)
                ->Arg(20)
                ->Arg(400)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseRealTime();
    });
}
