// Documents written on a worker thread: a cancel stops at the next page and leaves no file, a
// failed write (a folder that cannot be made or written, a full disk) names the folder and leaves
// nothing, a finished PDF is whole, and the progress sheet shows the page being written and stops
// the work from its Cancel button.
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"

#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_templates.h"
#include "screens/pos/receipt_print.h"
#include "theme/app_theme.h"
#include "widgets/document_job.h"
#include "widgets/job_progress.h"
#include "widgets/modal_sheet.h"
#include "widgets/paged_output.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A document of `pages` pages, each with its number and some lines of text. With a gate, painting
// page `gate` tells the test (reached) and waits until the test lets it go on (proceed).
class CountedDocument : public PagedDocument {
public:
    explicit CountedDocument(int pages, int gate = -1) : m_pages(pages), m_gate(gate) {}
    int layoutPages(const QSizeF&) override { return m_pages; }
    void paintPage(QPainter& painter, int index, const QSizeF& pageSize) override
    {
        painted.fetch_add(1);
        painter.fillRect(QRectF(QPointF(0, 0), pageSize), Qt::white);
        painter.setPen(Qt::black);
        for (int line = 0; line < 30; ++line)
            painter.drawText(QPointF(20, 40 + line * 22), QStringLiteral("Page %1 line %2 of a long ledger").arg(index + 1).arg(line + 1));
        if (index == m_gate) {
            reached.release();
            proceed.acquire();
        }
    }
    std::atomic<int> painted{0};
    QSemaphore reached;
    QSemaphore proceed;

private:
    int m_pages;
    int m_gate;
};

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs a job to its end; true once it has ended.
bool finish(DocumentJob& job)
{
    bool done = false;
    QObject::connect(&job, &DocumentJob::finished, &job, [&done] { done = true; });
    job.start();
    return QTest::qWaitFor([&done] { return done; }, KESTROVA_TRY_TIMEOUT_MS);
}

int pdfPages(const QString& path, const QByteArray& bytes)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        // Without poppler: the page objects, counted.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        return int(QString::fromLatin1(bytes).count(page));
    }
    QProcess info;
    info.start(pdfinfo, {path});
    if (!info.waitForFinished(60000))
        return -1;
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A CSV export larger than the size limits below.
QByteArray csvBytes()
{
    QByteArray csv("Date,Voucher,Amount\n");
    for (int i = 0; i < 4000; ++i)
        csv += "2026-01-15,INV-" + QByteArray::number(i) + ",1234.50\n";
    return csv;
}

// Limits the size of any file this process writes, as a full disk would (writes past it fail).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (bytes == 0)
            return;
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (!m_active)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        if (!m_active)
            return;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    bool m_active = false;
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

// Each kind of document the program saves or prints to a file, written at `path` as the program
// writes it: a report's PDF, an invoice's PDF (its page painted from its data), a receipt
// printed to a PDF file, and a CSV export.
JobResult writeKind(const QString& kind, const QString& path, JobControl* control)
{
    if (kind == QLatin1String("report")) {
        CountedDocument document(400);
        return PagedOutput::writePdfFile(document, path, QStringLiteral("Ledger"), control);
    }
    if (kind == QLatin1String("invoice")) {
        InvoicePrint::PageInput in;
        in.invoice = Voucher::fromJson(Json{{"voucher_no", "INV-7"}, {"voucher_date", "2026-01-15"}, {"customer_name", "Orvane Trading"},
                                            {"total_amount", 1050.0}, {"currency_code", "AED"}});
        for (int i = 1; i <= 80; ++i)
            in.lines.push_back(Json{{"ledger_name", QStringLiteral("Item %1").arg(i).toStdString()}, {"qty", 1.0}, {"rate", 10.0}, {"tax_rate", 5.0}});
        in.user = Json{{"company_name", "Halvern Goods"}, {"vat_number", "300111222300003"}};
        in.baseCurrency = QStringLiteral("AED");
        in.templateName = QStringLiteral("Modern");
        in.printLanguage = PageLanguage::kEnglish;
        in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
        const auto document = InvoicePrint::pageDocument(in, AppTheme::currentThemeData(), InvoicePrint::paperLayout(QStringLiteral("A4")));
        return PagedOutput::writePdfFile(*document, path, QStringLiteral("Invoice INV-7"), control);
    }
    if (kind == QLatin1String("receipt")) {
        ReceiptInput in;
        in.sale = Json{{"voucher_no", "POS-1"}, {"voucher_date", "2026-01-15"}, {"total_amount", 94.5}, {"tax_amount", 4.5}};
        Json items = Json::array();
        for (int i = 1; i <= 120; ++i)
            items.push_back(Json{{"ledger_name", QStringLiteral("Product %1").arg(i).toStdString()}, {"qty", 1.0}, {"rate", 1.0}});
        in.sale["items_snapshot"] = items;
        in.user = Json{{"company_name", "Oasis Trading"}, {"vat_number", "300999999900003"}};
        ReceiptDocument document(ReceiptModel::build(in));
        QPrinter printer(QPrinter::HighResolution);
        ReceiptPrint::preparePrinter(printer, document);
        printer.setOutputFormat(QPrinter::PdfFormat); // "Print to File (PDF)"
        printer.setOutputFileName(path);
        return PagedOutput::printPages(document, printer, ReceiptPrint::kPrintedWidthMm, control);
    }
    if (control && control->isCancelled()) {
        JobResult cancelled;
        cancelled.outcome = JobResult::Cancelled;
        return cancelled;
    }
    return PagedOutput::writeWholeFile(path, csvBytes());
}

} // namespace

class TstDocumentJob : public QObject {
    Q_OBJECT

private slots:
    void cancelStopsAtTheNextPageAndLeavesNoFile_data()
    {
        QTest::addColumn<int>("gate");
        QTest::addColumn<int>("pages");
        QTest::newRow("during the first page") << 0 << 40;
        QTest::newRow("during the second page") << 1 << 40;
        QTest::newRow("midway") << 17 << 40;
        QTest::newRow("during the last but one page") << 38 << 40;
    }
    void cancelStopsAtTheNextPageAndLeavesNoFile()
    {
        QFETCH(int, gate);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("out"));
        const QString path = folder + QStringLiteral("/ledger.pdf");
        auto document = std::make_shared<CountedDocument>(pages, gate);
        DocumentJob job([document, path](JobControl& control) { return PagedOutput::writePdfFileIn(*document, path, QStringLiteral("Ledger"), &control); });
        bool done = false;
        connect(&job, &DocumentJob::finished, &job, [&done] { done = true; });
        job.start();
        QVERIFY(document->reached.tryAcquire(1, 60000));
        QCOMPARE(job.control().total(), pages);
        QCOMPARE(job.control().done(), gate);
        job.cancel();
        document->proceed.release();
        QTRY_VERIFY(done);
        QCOMPARE(job.result().outcome, JobResult::Cancelled);
        // The page under way is finished, no other is begun.
        QCOMPARE(document->painted.load(), gate + 1);
        QCOMPARE(job.result().pages, gate + 1);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(folder), QStringList()); // nor a temporary file
    }

    void failedWriteNamesTheFolderAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("folder"); // "<tmp>" stands for a fresh temporary folder
        QTest::addColumn<int>("fileSizeLimit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder missing") << QStringLiteral("/proc/no-such-folder") << 0 << QStringLiteral("does not exist");
        QTest::newRow("folder cannot be written") << QStringLiteral("/proc") << 0 << QStringLiteral("cannot be written");
        QTest::newRow("a file stands where the folder would") << QStringLiteral("<tmp>/taken/sub") << 0 << QStringLiteral("does not exist");
        if (geteuid() != 0)
            QTest::newRow("read-only folder") << QStringLiteral("<tmp>/readonly") << 0 << QStringLiteral("cannot be written");
        QTest::newRow("disk full midway") << QStringLiteral("<tmp>/full") << 48 * 1024 << QStringLiteral("could not be completed");
    }
    void failedWriteNamesTheFolderAndLeavesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(int, fileSizeLimit);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        folder.replace(QStringLiteral("<tmp>"), dir.path());
        {
            QFile taken(dir.filePath(QStringLiteral("taken")));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        if (folder.endsWith(QStringLiteral("/readonly")) || folder.endsWith(QStringLiteral("/full")))
            QVERIFY(QDir().mkpath(folder));
        if (folder.endsWith(QStringLiteral("/readonly")))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const QString path = folder + QStringLiteral("/ledger.pdf");
        CountedDocument document(400);
        JobResult result;
        {
            const FileSizeLimit limit{rlim_t(fileSizeLimit)};
            JobControl control;
            result = PagedOutput::writePdfFile(document, path, QStringLiteral("Ledger"), &control);
        }
        QCOMPARE(result.outcome, JobResult::Failed);
        QVERIFY2(result.error.contains(expected), qPrintable(result.error));
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(folder)), qPrintable(result.error));
        QCOMPARE(result.folder, QDir::toNativeSeparators(folder));
        QVERIFY(!QFile::exists(path));
        if (folder.startsWith(dir.path()) && QFileInfo(folder).isDir())
            QCOMPARE(entriesOf(folder), QStringList());
        if (folder.endsWith(QStringLiteral("/readonly")))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Every kind of document the program writes follows one rule: a failure names the folder and
    // why, and nothing appears under the chosen name (nor a temporary file beside it); a finished
    // file is whole; a cancelled one leaves nothing.
    void everyDocumentKindIsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("folder"); // "<tmp>" stands for a fresh temporary folder
        QTest::addColumn<int>("fileSizeLimit");
        QTest::addColumn<QString>("expected"); // empty: the file is written whole; "cancel": cancelled
        for (const char* kind : {"report", "invoice", "receipt", "csv"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s: folder missing", kind) << k << QStringLiteral("<tmp>/missing") << 0 << QStringLiteral("does not exist");
            QTest::addRow("%s: folder not writable", kind) << k << QStringLiteral("/proc") << 0 << QStringLiteral("cannot be written");
            QTest::addRow("%s: a file where the folder should be", kind) << k << QStringLiteral("<tmp>/taken") << 0 << QStringLiteral("does not exist");
            if (geteuid() != 0)
                QTest::addRow("%s: read-only folder", kind) << k << QStringLiteral("<tmp>/readonly") << 0 << QStringLiteral("cannot be written");
            QTest::addRow("%s: disk full", kind) << k << QStringLiteral("<tmp>/full") << 8 * 1024 << QStringLiteral("could not be completed");
            QTest::addRow("%s: written whole", kind) << k << QStringLiteral("<tmp>/out") << 0 << QString();
            if (k != QLatin1String("csv"))
                QTest::addRow("%s: cancelled", kind) << k << QStringLiteral("<tmp>/out") << 0 << QStringLiteral("cancel");
        }
    }
    void everyDocumentKindIsWholeOrNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, folder);
        QFETCH(int, fileSizeLimit);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        folder.replace(QStringLiteral("<tmp>"), dir.path());
        {
            QFile taken(dir.filePath(QStringLiteral("taken")));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        for (const char* made : {"/readonly", "/full", "/out"})
            if (folder.endsWith(QLatin1String(made)))
                QVERIFY(QDir().mkpath(folder));
        if (folder.endsWith(QStringLiteral("/readonly")))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const QString path = folder + (kind == QLatin1String("csv") ? QStringLiteral("/overview.csv") : QStringLiteral("/document.pdf"));
        JobResult result;
        {
            const FileSizeLimit limit{rlim_t(fileSizeLimit)};
            JobControl control;
            if (expected == QLatin1String("cancel"))
                control.cancel();
            result = writeKind(kind, path, &control);
        }
        if (folder.endsWith(QStringLiteral("/readonly")))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (expected.isEmpty()) {
            QCOMPARE(result.outcome, JobResult::Completed);
            QCOMPARE(entriesOf(folder), QStringList{QFileInfo(path).fileName()});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (kind == QLatin1String("csv")) {
                QCOMPARE(bytes, csvBytes());
            } else {
                QVERIFY(bytes.startsWith("%PDF-"));
                QVERIFY(bytes.trimmed().endsWith("%%EOF"));
                QVERIFY(pdfPages(path, bytes) >= 1);
            }
            return;
        }
        QVERIFY(!QFile::exists(path));
        if (folder.startsWith(dir.path()) && QFileInfo(folder).isDir())
            QCOMPARE(entriesOf(folder), QStringList()); // nor a temporary file
        if (expected == QLatin1String("cancel")) {
            QCOMPARE(result.outcome, JobResult::Cancelled);
            return;
        }
        QCOMPARE(result.outcome, JobResult::Failed);
        QVERIFY2(result.error.contains(expected), qPrintable(result.error));
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(folder)), qPrintable(result.error));
    }

    void finishedPdfIsWhole_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1;
        QTest::newRow("twelve pages") << 12;
        QTest::newRow("three hundred pages") << 300;
    }
    void finishedPdfIsWhole()
    {
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
        auto document = std::make_shared<CountedDocument>(pages);
        DocumentJob job([document, path](JobControl& control) { return PagedOutput::writePdfFile(*document, path, QStringLiteral("Ledger"), &control); });
        QVERIFY(finish(job));
        const JobResult result = job.result();
        QCOMPARE(result.outcome, JobResult::Completed);
        QCOMPARE(result.path, path);
        QCOMPARE(result.pages, pages);
        QCOMPARE(job.control().done(), pages);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("ledger.pdf")});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QCOMPARE(pdfPages(path, bytes), pages);
    }

    // A printer keeps whatever it was given: QPrinter::abort takes nothing back (the PDF engine,
    // which the CUPS one is built on, answers false, and the end of the painting hands the pages
    // painted so far to the queue). A cancelled print therefore never begins the
    // printer: here a printer printing into a file stands for the queue, and a cancel leaves no
    // file at all; a whole print gives every page, in order.
    void printerIsGivenOnlyAWholeDocument_data()
    {
        QTest::addColumn<int>("gate");
        QTest::newRow("printed whole") << -1;
        QTest::newRow("cancelled on the first page") << 0;
        QTest::newRow("cancelled midway") << 7;
        QTest::newRow("cancelled on the last page") << 11;
    }
    void printerIsGivenOnlyAWholeDocument()
    {
        QFETCH(int, gate);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("queue.pdf"));
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        auto document = std::make_shared<CountedDocument>(12, gate);
        DocumentJob job([document, printer](JobControl& control) { return PagedOutput::printThroughPictures(*document, *printer, 0.0, &control); });
        bool done = false;
        connect(&job, &DocumentJob::finished, &job, [&done] { done = true; });
        job.start();
        if (gate >= 0) {
            QVERIFY(document->reached.tryAcquire(1, 60000));
            job.cancel();
            document->proceed.release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QCOMPARE(job.result().outcome, gate >= 0 ? JobResult::Cancelled : JobResult::Completed);
        QCOMPARE(document->painted.load(), gate >= 0 ? gate + 1 : 12);
        QCOMPARE(QFile::exists(out), gate < 0);
        if (gate >= 0)
            return;
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(pdfPages(out, file.readAll()), 12);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return;
        QProcess text;
        text.start(pdftotext, {out, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
        QVERIFY(pages.size() >= 12);
        for (int i = 0; i < 12; ++i)
            QVERIFY2(pages[i].contains(QStringLiteral("Page %1 line 30 of a long ledger").arg(i + 1)), qPrintable(pages[i]));
    }

    // Printing: the job is complete only once the printer took every page; a cancel is never
    // reported as printed, and a print to a file leaves no part of the pages behind.
    void printingOutcomes_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("printed whole") << false;
        QTest::newRow("cancelled midway") << true;
    }
    void printingOutcomes()
    {
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("printed.pdf"));
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        auto document = std::make_shared<CountedDocument>(20, cancel ? 5 : -1);
        DocumentJob job([document, printer](JobControl& control) { return PagedOutput::printPages(*document, *printer, 0.0, &control); });
        bool done = false;
        connect(&job, &DocumentJob::finished, &job, [&done] { done = true; });
        job.start();
        if (cancel) {
            QVERIFY(document->reached.tryAcquire(1, 60000));
            job.cancel();
            document->proceed.release();
        }
        QTRY_VERIFY(done);
        QCOMPARE(job.result().outcome, cancel ? JobResult::Cancelled : JobResult::Completed);
        QCOMPARE(document->painted.load(), cancel ? 6 : 20);
        QCOMPARE(QFile::exists(out), !cancel);
    }

    // A job still running after half a second shows the sheet with the page being written; its
    // Cancel stops the job, and the sheet goes once the job has ended.
    void progressSheetShowsThePageAndCancels()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
        auto document = std::make_shared<CountedDocument>(2084, 311);
        std::optional<JobResult> outcome;
        QPointer<DocumentJob> job = JobProgress::run(
            &window, QStringLiteral("Writing the PDF of General Ledger Transactions"),
            [document, path](JobControl& control) { return PagedOutput::writePdfFile(*document, path, QStringLiteral("Ledger"), &control); },
            [&outcome](const JobResult& result) { outcome = result; }, 0);
        QVERIFY(document->reached.tryAcquire(1, 60000));
        QTRY_VERIFY(JobProgress::sheetOf(job));
        ModalSheet* sheet = JobProgress::sheetOf(job);
        auto* text = sheet->findChild<QLabel*>(QStringLiteral("jobProgressText"));
        QVERIFY(text);
        QTRY_COMPARE(text->text(), QStringLiteral("Page 312 of 2,084"));
        QVERIFY(!outcome); // nothing is reported while the work goes on
        sheet->findChild<QPushButton*>(QStringLiteral("jobProgressCancel"))->click();
        document->proceed.release();
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->outcome, JobResult::Cancelled);
        QCOMPARE(document->painted.load(), 312);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(dir.path()), QStringList());
        QTRY_VERIFY(!job); // the job is gone after its outcome
    }

    // A short job ends before the sheet would show: no sheet ever appears.
    void shortJobShowsNoSheet()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        std::optional<JobResult> outcome;
        JobProgress::run(
            &window, QStringLiteral("Quick"),
            [](JobControl&) {
                JobResult r;
                r.outcome = JobResult::Completed;
                return r;
            },
            [&outcome](const JobResult& result) { outcome = result; }, 60000);
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->outcome, JobResult::Completed);
        QVERIFY(!window.findChild<ModalSheet*>());
    }

    void pageProgressText_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        const QString en = QStringLiteral("en");
        QTest::newRow("small") << 1 << 3 << QStringLiteral("Page 1 of 3") << en;
        QTest::newRow("thousands") << 312 << 2084 << QStringLiteral("Page 312 of 2,084") << en;
        QTest::newRow("large") << 12345 << 1000000 << QStringLiteral("Page 12,345 of 1,000,000") << en;
        // In Arabic the numbers keep Western digits and their grouping, each held left to right so
        // "2,084" does not break apart inside the right-to-left sentence.
        QTest::newRow("arabic thousands") << 312 << 2084
                                          << QStringLiteral("الصفحة \u2066312\u2069 من \u20662,084\u2069") << QStringLiteral("ar");
        QTest::newRow("arabic large") << 12345 << 1000000
                                      << QStringLiteral("الصفحة \u206612,345\u2069 من \u20661,000,000\u2069") << QStringLiteral("ar");
    }
    void pageProgressText()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(QString, language);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(language)));
        const QString shown = PagedOutput::pageProgressText(done, total);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(shown, text);
    }
};

KESTROVA_TEST_MAIN(TstDocumentJob)
#include "tst_document_job.moc"
