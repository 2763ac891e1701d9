// "Download PDF" of the general ledger in the signed-in program over the large workspace (50,000
// vouchers as kestrova_server lists them, about 1,043 A4 pages): the shell signs in and loads its
// lists, the reports center opens the general ledger, its print preview opens, and the preview's
// "Download PDF" is clicked. From the click to a moment after the finished message, a timer
// ticking every 5 ms on the UI thread measures its own lateness: the longest gap is the longest
// time the window did not answer (aim: none over 50 ms), with every gap over 50 ms printed.
//   BM_GeneralLedgerPdfSignedIn   longest_ui_stall_ms, preview_open_ms,
//                                 seconds (click to the finished message)
#include "screens/reports/reports_center_screen.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"
#include "widgets/document_job.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "large_workspace.h"

namespace {

using namespace LargeWorkspace;

// The document job under way (a PDF or a print the screen started), else null.
DocumentJob* jobUnderWay()
{
    for (DocumentJob* job : QCoreApplication::instance()->findChildren<DocumentJob*>(QString(), Qt::FindDirectChildrenOnly))
        if (!job->isFinished())
            return job;
    return nullptr;
}

void BM_GeneralLedgerPdfSignedIn(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("no fixture");
    double longestStall = 0, seconds = 0, previewMs = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        shell->apiUrlController()->setText(f.base);
        ApiClient::setBaseUrl(f.base);
        settle(200);
        shell->onLoginSuccess(f.user);
        if (!waitFor([&] { return !shell->isLoadingCaches() && shell->workspace().vouchers->size() >= std::size_t(kVouchers); }, 120000))
            return state.SkipWithError("the load did not bring the vouchers");
        settle(500);
        shell->setActiveView(QStringLiteral("Reports Center"));
        settle(100);
        auto* screen = qobject_cast<ReportsCenterScreen*>(shell->activeScreen());
        if (!screen)
            return state.SkipWithError("the reports center did not open");
        screen->setDownloadFolder(dir.path());
        screen->setActiveReport(Reports::kGeneralLedger);
        settle(300);
        QElapsedTimer opening;
        opening.start();
        QDialog* preview = screen->_showPrintReportDialog();
        QCoreApplication::processEvents();
        previewMs = std::max(previewMs, double(opening.nsecsElapsed()) / 1e6);
        QPushButton* download = preview ? preview->findChild<QPushButton*>(QStringLiteral("downloadPdfButton")) : nullptr;
        if (!download)
            return state.SkipWithError("the print preview has no Download PDF");
        settle(300);

        StallMeter meter;
        QElapsedTimer clock;
        bool started = false, ended = false;
        meter.start();
        QTimer::singleShot(0, download, [&, download] {
            clock.start();
            download->click();
            started = jobUnderWay() != nullptr;
        });
        waitFor([&] {
            if (started && !jobUnderWay() && !ended) {
                ended = true;
                seconds = double(clock.nsecsElapsed()) / 1e9;
            }
            return ended;
        }, 120000);
        settle(100); // the finished message shown meanwhile
        meter.stop();
        std::fprintf(stderr, "PDF %.0f ms; stalls over 50 ms: %s\n", seconds * 1000, meter.longGaps().c_str());
        longestStall = std::max(longestStall, meter.maxGapMs());
        const QStringList written = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        if (!ended || written.isEmpty())
            return state.SkipWithError("the PDF was not written");
        state.SetIterationTime(seconds);
        shell.reset();
        settle(300);
    }
    state.counters["longest_ui_stall_ms"] = longestStall;
    state.counters["preview_open_ms"] = previewMs;
    state.counters["seconds"] = seconds;
}
BENCHMARK(BM_GeneralLedgerPdfSignedIn)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) { return LargeWorkspace::runBenchmarks(argc, argv); }
