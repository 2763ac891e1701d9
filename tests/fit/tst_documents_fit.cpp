// The documents a user opens from the shell — every report of the reports center with its print
// preview, the invoice's print, share and quick-edit dialogs, and the receipt and payment form —
// laid out at the window's default size and at a small laptop's, in English and Arabic, in a light
// and a dark palette, on the demo workspace: no text is cut, no widget sits on another, labels keep
// to their reading side, every character has a glyph and every text stands out. A report's printed
// pages too: no text on them cut, past the page or over another.
#include "app_root.h"
#include "fit_check.h"
#include "layout_audit.h"
#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_templates.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "reports/report_data.h"
#include "screens/reports/report_document.h"
#include "screens/reports/reports_center_screen.h"
#include "painted_text.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace {

// A window's findings once its layout has settled, a line each.
QStringList settledFindings(QWidget* window) { return FitCheck::linesOf(FitCheck::settledFindings(window)); }

void keepShot(QWidget* window, const QString& suffix) { FitCheck::keepShot(window, QStringLiteral("documents_"), suffix); }

// What is wrong on the printed pages of the report the screen shows, a line each; with
// KESTROVA_SWEEP_SHOTS set, its PDF is kept there beside the pictures.
QStringList printedFaults(ReportsCenterScreen* screen)
{
    QStringList lines;
    const auto report = screen->currentReport();
    if (!report)
        return {QStringLiteral("printed | no report")};
    Reports::ReportDocument document(report, screen->printHeader(report->title()));
    const QSize page(document.logicalWidth(), 1000);
    const int pages = document.layoutPages(page);
    for (int i = 0; i < pages; ++i) {
        const auto runs = PaintedText::record(page, [&](QPainter& p) { document.paintPage(p, i, page); });
        for (const QString& fault : PaintedText::faults(runs, page))
            lines << QStringLiteral("printed | page %1 | %2").arg(i + 1).arg(fault);
    }
    const QString shots = qEnvironmentVariable("KESTROVA_SWEEP_SHOTS");
    if (!shots.isEmpty()) {
        QString name = QString::fromUtf8(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QDir().mkpath(shots);
        QFile::remove(shots + QStringLiteral("/documents_") + name + QStringLiteral(".pdf"));
        PagedOutput::writePdf(document, shots + QStringLiteral("/documents_") + name + QStringLiteral(".pdf"), report->name);
    }
    return lines;
}

// What the row opens.
enum class Opens { Report, InvoicePage, InvoicePrint, InvoiceShare, InvoiceEdit, Receipt, Payment };

// Field captions and dialog titles that do not start on the reading side: in Arabic an English
// caption follows its own text to the left unless it is held to the leading edge.
QStringList captionsOffTheirSide(QWidget* dialog)
{
    QStringList lines;
    if (!dialog || dialog->layoutDirection() != Qt::RightToLeft)
        return lines;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        const bool caption = label->property("textStyle").toString() == QLatin1String("inputLabel")
            || label->objectName() == QLatin1String("dialogTitle");
        if (!caption || !label->isVisible())
            continue;
        if (!(label->alignment() & Qt::AlignRight) || !(label->alignment() & Qt::AlignAbsolute))
            lines << QStringLiteral("side | ") + LayoutAudit::widgetPath(label) + QStringLiteral(" | \"")
                    + label->text().left(40) + QStringLiteral("\" | not held to the right in a right-to-left dialog");
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Opens)

class TstDocumentsFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    LoopbackDemoServer m_srv;
    std::unique_ptr<MyApp> m_root;

    // Each finding on a line of its own (one long failure message would be cut short). In the
    // shell's window only the findings inside `within` count: the shell itself is the sweep's.
    static bool report(const QString& where, const QStringList& findings, const QString& within = QString())
    {
        bool clean = true;
        for (const QString& line : findings) {
            if (!within.isEmpty() && !line.section(QStringLiteral(" | "), 1, 1).startsWith(within))
                continue;
            qWarning().noquote() << where << "|" << line;
            clean = false;
        }
        return clean;
    }

    ReportsCenterScreen* reportsCenter() const { return m_root->findChild<ReportsCenterScreen*>(); }
    InvoiceDetailsScreen* invoices() const { return m_root->findChild<InvoiceDetailsScreen*>(); }

    template <class T>
    T* openedDialog(const char* name = nullptr) const
    {
        for (T* d : m_root->findChildren<T*>(name ? QString::fromLatin1(name) : QString()))
            if (d->isVisible())
                return d;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<TempPrefs>();
        const std::string error = m_srv.start("documents.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        QVERIFY(DemoSignIn::openCounterShift(m_srv.server()));
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        m_root = std::make_unique<MyApp>();
        QVERIFY(DemoSignIn::showRootSignedIn(*m_root, m_srv.server(), signedIn["user"]));
        FitCheck::addDataFrom(m_root->home()->workspace());
    }
    void cleanupTestCase()
    {
        m_root.reset();
        m_srv.stop();
    }

    void documentFits_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Opens>("opens");
        QTest::addColumn<QString>("name");
        QList<std::pair<Opens, QString>> documents;
        for (const QString& name : Reports::reportNames())
            documents.push_back({Opens::Report, name});
        for (const QString& layout : InvoicePrint::templateNames())
            documents.push_back({Opens::InvoicePage, layout});
        documents.push_back({Opens::InvoicePrint, QStringLiteral("invoice print")});
        documents.push_back({Opens::InvoiceShare, QStringLiteral("invoice share")});
        documents.push_back({Opens::InvoiceEdit, QStringLiteral("invoice quick edit")});
        documents.push_back({Opens::Receipt, QStringLiteral("Receipt")});
        documents.push_back({Opens::Payment, QStringLiteral("Payment")});
        for (const char* theme : {"default", "black"})
            for (const char* language : {"en", "ar"})
                for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                    for (const auto& [opens, name] : documents)
                        QTest::addRow("%s %s %dx%d %s", theme, language, size.width(), size.height(), qPrintable(name))
                            << QString::fromLatin1(theme) << QString::fromLatin1(language) << size << opens << name;
    }
    void documentFits()
    {
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(Opens, opens);
        QFETCH(QString, name);
        QVERIFY(FitCheck::useLook(theme, language));
        if (m_root->size() != size)
            m_root->resize(size);
        MainGatekeeper* shell = m_root->home();
        bool clean = true;

        if (opens == Opens::Report) {
            shell->setActiveView(QStringLiteral("Reports Center"));
            QVERIFY(QTest::qWaitFor([this] { return reportsCenter() != nullptr; }, 10000));
            reportsCenter()->setActiveReport(name);
            clean = report(QStringLiteral("report"), settledFindings(m_root.get()), QStringLiteral("ReportsCenterScreen")) && clean;
            keepShot(m_root.get(), QStringLiteral("report"));
            QPointer<QDialog> preview = reportsCenter()->_showPrintReportDialog();
            QVERIFY(preview);
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            clean = report(QStringLiteral("print preview"), settledFindings(preview)) && clean;
            keepShot(preview, QStringLiteral("preview"));
            clean = report(QStringLiteral("printed report"), printedFaults(reportsCenter())) && clean;
            QVERIFY(preview);
            preview->close();
            QVERIFY(QTest::qWaitFor([this] { return openedDialog<QDialog>("reportPrintPreview") == nullptr; }, 5000));
            reportsCenter()->setActiveReport(QString());
        } else if (opens == Opens::Receipt || opens == Opens::Payment) {
            shell->_showReceiptPaymentFormDialog(name);
            QVERIFY(QTest::qWaitFor([this] { return openedDialog<ReceiptPaymentFormDialog>() != nullptr; }, 10000));
            QPointer<QDialog> dialog = openedDialog<ReceiptPaymentFormDialog>();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            clean = report(name, settledFindings(dialog)) && clean;
            clean = report(name, captionsOffTheirSide(dialog)) && clean;
            clean = report(name, FitCheck::scrolledTextBoxes(dialog)) && clean; // a few lines unscrolled
            keepShot(dialog, QStringLiteral("dialog"));
            QVERIFY(dialog);
            dialog->close();
            QVERIFY(QTest::qWaitFor([this] { return openedDialog<ReceiptPaymentFormDialog>() == nullptr; }, 5000));
        } else if (opens == Opens::InvoicePage) {
            // The page in the details pane, in each layout: shown whole, nothing scrolled aside. The
            // registry opens afresh, so its page takes the screen's language as its print language.
            shell->setActiveView(QStringLiteral("Dashboard"));
            QVERIFY(QTest::qWaitFor([this] { return invoices() == nullptr; }, 10000));
            shell->setActiveView(QStringLiteral("Invoices Registry"));
            QVERIFY(QTest::qWaitFor([this] { return invoices() && invoices()->actionsReady(); }, 30000));
            invoices()->setSelectedTemplate(name);
            clean = report(QStringLiteral("invoice page"), settledFindings(m_root.get()), QStringLiteral("InvoiceDetailsScreen")) && clean;
            keepShot(m_root.get(), QStringLiteral("page"));
        } else {
            shell->setActiveView(QStringLiteral("Invoices Registry"));
            QVERIFY(QTest::qWaitFor([this] { return invoices() && invoices()->actionsReady(); }, 30000));
            const char* dialogName = nullptr;
            switch (opens) {
            case Opens::InvoicePrint:
                dialogName = "printPreviewDialog";
                invoices()->_handlePrintPdfInvoice();
                break;
            case Opens::InvoiceShare:
                dialogName = "shareDialog";
                invoices()->_handleShareInvoice();
                break;
            default:
                dialogName = "quickEditDialog";
                invoices()->_handleEditInvoice();
                break;
            }
            QVERIFY(QTest::qWaitFor([this, dialogName] { return openedDialog<QDialog>(dialogName) != nullptr; }, 10000));
            QPointer<QDialog> dialog = openedDialog<QDialog>(dialogName);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            clean = report(name, settledFindings(dialog)) && clean;
            if (opens != Opens::InvoicePrint)
                clean = report(name, captionsOffTheirSide(dialog)) && clean;
            keepShot(dialog, QStringLiteral("dialog"));
            QVERIFY(dialog);
            dialog->close();
            QVERIFY(QTest::qWaitFor([this, dialogName] { return openedDialog<QDialog>(dialogName) == nullptr; }, 5000));
        }
        QVERIFY2(clean, "findings (above)");
    }
};

KESTROVA_TEST_MAIN(TstDocumentsFit)
#include "tst_documents_fit.moc"
