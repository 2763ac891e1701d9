// The reports center's "Download PDF" and "Print Now" as jobs off the UI thread: the outcome is
// shown only once the job has ended (a whole file, a printer that took every page), a cancelled
// job shows no success and leaves no file, and a folder that cannot be written is named.
#include "transient_fixture.h"
#include "test_main.h"

#include "screens/reports/reports_center_screen.h"
#include "locale/app_locale.h"
#include "widgets/document_job.h"
#include "widgets/transient_messages.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Reports;

namespace {

// Builds count vouchers numbered from PV-0. Even indexes are sales invoices and odd ones payment
// vouchers, and each amount is 100 plus the index, so count 3 gives 100.00, 101.00 and 102.00.
SharedJsonList manyVouchers(int count)
{
    JsonList list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        list.push_back(Json::object({{"voucher_no", "PV-" + std::to_string(i)},
                                     {"voucher_date", "2026-03-14"},
                                     {"voucher_type", i % 2 ? "Payment Voucher" : "Sales Invoice"},
                                     {"total_amount", 100.0 + i}}));
    return makeSharedList(std::move(list));
}

// Returns the page count that pdfinfo reads, or a negative code: -1 when the tool is not
// installed, -2 when it has not ended within 60 seconds, and -3 when its output has no "Pages:"
// line. Callers skip the check only on -1, so a hung tool or an unreadable file still fails
// against the real count.
int pdfinfoPages(const QString& path)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        return -1;
    QProcess info;
    info.start(pdfinfo, {path});
    if (!info.waitForFinished(60000))
        return -2;
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -3;
}

// Rows that note every thread that reads them.
class RecordingRows : public RowSource {
public:
    explicit RecordingRows(int count) : m_count(count) {}
    int count() const override { return m_count; }
    std::vector<Cell> cells(int row) const override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_readers.insert(QThread::currentThread());
        }
        // The day cycles through 1 to 28 with no leading zero, so row 29 reads day 2.
        return {Cell{QStringLiteral("2026-03-%1").arg(1 + row % 28)}, Cell{QStringLiteral("PV-%1").arg(row)},
                Cell{QStringLiteral("%1.00").arg(100 + row)}};
    }
    // Returns a copy taken under the lock, so it can be read while a job is still reading rows.
    QSet<QThread*> readers() const
    {
        QMutexLocker lock(&m_mutex);
        return m_readers;
    }

private:
    int m_count;
    // Both are mutable because the const members cells() and readers() must lock and record.
    mutable QMutex m_mutex;
    mutable QSet<QThread*> m_readers;
};

// Hidden and system entries are listed too, so any partial or temporary file left beside the PDF
// shows up. A folder that was never made gives an empty list.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstReportOutput : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host_;

    // Each call replaces the host, which deletes the previous screen with it. It builds a screen
    // over the given vouchers with empty ledgers, items and branches, in AED, and makes the
    // general ledger active so that downloads and prints produce that report.
    ReportsCenterScreen* make(SharedJsonList vouchers)
    {
        host_ = std::make_unique<QWidget>();
        host_->resize(1200, 820);
        auto* layout = new QVBoxLayout(host_.get());
        auto* screen = new ReportsCenterScreen(Json::object({{"company_name", "Qorvane Trading LLC"}}),
                                               Workspace{.vouchers = makeSharedRecords(Voucher::decodeList(*vouchers)),
                                                         .ledgers = makeSharedRecords<Ledger>(), .items = makeSharedRecords<Item>(),
                                                         .branches = std::make_shared<BranchList>(), .baseCurrency = "AED"},
                                               "all");
        layout->addWidget(screen);
        host_->show();
        screen->setActiveReport(kGeneralLedger);
        return screen;
    }

    static const QStringList& shown() { return TransientMessages::instance().history(); }

private slots:
    void init()
    {
        AppLocale::setLocale("en");
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        // The host goes before the messages are cleared, so nothing the screen posts while it is
        // destroyed outlives the test.
        host_.reset();
        TransientMessages::instance().clearAll();
    }

    // The success message follows the job's end, and the file it names is whole by then.
    void downloadReportsSuccessOnlyWhenComplete()
    {
        QTemporaryDir dir;
        // Three thousand vouchers give more than forty pages, so the job is still running at the
        // next checks.
        auto* s = make(manyVouchers(3000));
        // The "out" subfolder does not exist yet, so the download has to make it.
        s->setDownloadFolder(dir.filePath("out"));
        QPointer<DocumentJob> job = s->_startPdfDownload(QStringLiteral("General Ledger Transactions"));
        QVERIFY(job);
        QVERIFY(job->isRunning());
        QVERIFY(shown().isEmpty()); // the click returned before the pages were written
        // A second request while one is under way starts nothing.
        QVERIFY(!s->_startPdfDownload(QStringLiteral("General Ledger Transactions")));
        // QTRY_COMPARE runs the event loop until the condition holds or times out, which lets the
        // job's end reach the screen.
        QTRY_COMPARE(shown().size(), 1);
        const QString path = dir.filePath("out/Report_General_Ledger_Transactions.pdf");
        QCOMPARE(shown().at(0), QStringLiteral("Report General Ledger Transactions PDF downloaded successfully. Saved as ")
                                    + QDir::toNativeSeparators(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // The job's document cannot be reached from here, so the same report is laid out again and
        // written to a separate file. That gives the page count the download should have.
        ReportDocument document(s->currentReport(), s->printHeader(QStringLiteral("General Ledger Transactions")));
        QVERIFY(PagedOutput::writePdf(document, dir.filePath("same.pdf"), QStringLiteral("x")));
        const int pages = document.pageCount();
        QVERIFY(pages > 40);
        const int read = pdfinfoPages(path);
        // Compared only when pdfinfo is installed; any other negative code fails the comparison.
        if (read != -1)
            QCOMPARE(read, pages);
        QCOMPARE(entriesOf(dir.filePath("out")), QStringList{QStringLiteral("Report_General_Ledger_Transactions.pdf")});
    }

    // A long report's rows are read (measured, laid out, painted) by the job alone: making the
    // document on the UI thread reads none of them.
    void rowsAreReadByTheJobOnly()
    {
        auto rows = std::make_shared<RecordingRows>(2000);
        auto report = std::make_shared<Report>();
        report->name = kGeneralLedger;
        report->layout = Report::Layout::Table;
        report->columns = {{QStringLiteral("DATE"), 2}, {QStringLiteral("VOUCHER #"), 2}, {QStringLiteral("DEBIT"), 2, 0, Align::Trailing}};
        report->rows = rows;
        auto document = std::make_shared<ReportDocument>(report, PrintHeader{QStringLiteral("General Ledger Transactions")});
        QCOMPARE(rows->readers(), QSet<QThread*>());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
        // The lambda holds its own pointer to the document, which keeps it alive for the job. It
        // passes the control object so the writer can see a cancel.
        DocumentJob job([document, path](JobControl& control) { return PagedOutput::writePdfFile(*document, path, QStringLiteral("x"), &control); });
        bool ended = false;
        // Connected before start(), so an early finish is not missed.
        connect(&job, &DocumentJob::finished, this, [&ended] { ended = true; });
        job.start();
        QTRY_VERIFY(ended);
        QVERIFY(job.result().completed());
        QVERIFY(document->pageCount() > 40);
        const QSet<QThread*> readers = rows->readers();
        QCOMPARE(readers.size(), 1);
        QVERIFY(!readers.contains(QThread::currentThread()));
    }

    void cancelledDownloadShowsNothingAndLeavesNoFile()
    {
        QTemporaryDir dir;
        // Forty thousand vouchers make the job long enough for the cancel below to land before it
        // ends.
        auto* s = make(manyVouchers(40000));
        s->setDownloadFolder(dir.filePath("out"));
        QPointer<DocumentJob> job = s->_startPdfDownload(QStringLiteral("General Ledger Transactions"));
        QVERIFY(job);
        bool ended = false;
        JobResult outcome;
        connect(job, &DocumentJob::finished, this, [&](const JobResult& r) {
            ended = true;
            outcome = r;
        });
        job->cancel();
        QTRY_VERIFY(ended);
        QCOMPARE(outcome.outcome, JobResult::Cancelled);
        // A zero wait processes the events already queued, so a message posted in reply to the
        // finish would be in the history before the check.
        QTest::qWait(0);
        QCOMPARE(shown(), QStringList());
        QCOMPARE(entriesOf(dir.filePath("out")), QStringList());
    }

    void unwritableFolderIsNamed_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        // Both paths are under Linux's /proc. No folder can be made inside it, and /proc itself
        // takes no new files, which gives one row for each reason.
        QTest::newRow("cannot be made") << QStringLiteral("/proc/no-such-folder") << QStringLiteral("cannot be made");
        QTest::newRow("cannot be written") << QStringLiteral("/proc") << QStringLiteral("cannot be written");
    }
    void unwritableFolderIsNamed()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        auto* s = make(manyVouchers(50));
        s->setDownloadFolder(folder);
        QVERIFY(s->_startPdfDownload(QStringLiteral("General Ledger Transactions")));
        QTRY_COMPARE(shown().size(), 1);
        const QString message = shown().at(0);
        // Only the start of the message is fixed; QVERIFY2 prints the whole message on a mismatch.
        QVERIFY2(message.startsWith(QStringLiteral("Could not save the PDF of report General Ledger Transactions: the folder ")
                                    + QDir::toNativeSeparators(folder) + QStringLiteral(" ") + reason),
                 qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("successfully")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Report_General_Ledger_Transactions.pdf")));
    }

    void printOutcomes_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("printed") << false << QStringList{QStringLiteral("Sent General Ledger Transactions to printer queue.")};
        QTest::newRow("cancelled") << true << QStringList();
    }
    void printOutcomes()
    {
        QFETCH(bool, cancel);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const QString out = dir.filePath("printed.pdf");
        // Forty thousand vouchers when cancelling, so the cancel lands before printing ends.
        auto* s = make(manyVouchers(cancel ? 40000 : 600));
        // Stands in for the print dialog. It accepts at once and points the printer at a PDF file,
        // so the printed pages can be checked without a printer.
        s->setPrintDialogRunner([out](QWidget*, QPrinter* printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            return true;
        });
        QPointer<DocumentJob> job = s->_startPrint(QStringLiteral("General Ledger Transactions"));
        QVERIFY(job);
        bool ended = false;
        connect(job, &DocumentJob::finished, this, [&ended] { ended = true; });
        if (cancel)
            job->cancel();
        // Checked before the event loop has run, so no message can have come from the click
        // itself.
        QVERIFY(shown().isEmpty()); // nothing is reported before the printer took the pages
        QTRY_VERIFY(ended);
        QTest::qWait(0);
        QCOMPARE(shown(), messages);
        QCOMPARE(QFile::exists(out), !cancel);
        if (!cancel)
            QVERIFY(QFileInfo(out).size() > 0);
    }

    // A cancelled print dialog starts no job and shows nothing.
    void printDialogCancelledStartsNothing()
    {
        auto* s = make(manyVouchers(10));
        int asked = 0;
        // Counts its calls and declines, as closing the dialog would.
        s->setPrintDialogRunner([&asked](QWidget*, QPrinter*) {
            ++asked;
            return false;
        });
        QVERIFY(!s->_startPrint(QStringLiteral("General Ledger Transactions")));
        QCOMPARE(asked, 1);
        QTest::qWait(0);
        QCOMPARE(shown(), QStringList());
    }
};

KESTROVA_TEST_MAIN(TstReportOutput)
#include "tst_report_output.moc"
