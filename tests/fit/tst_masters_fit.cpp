// The dialogs of the master data and the counter shift (a branch, a tax rate, a currency, the
// shift's opening), each laid out over a window at its default size and at a small laptop's, in
// English and Arabic, in a light and a dark palette: the layout audit finds nothing in them (no
// text cut, nothing drawn over another widget, labels on their reading side, every glyph drawn,
// every text standing out from its background).
#include "fit_check.h"
#include "layout_audit.h"
#include "screens/branches/branches_screen.h"
#include "screens/counter_closing/closing_history_model.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/counter_closing/open_shift_dialog.h"
#include "screens/settings/currencies_screen.h"
#include "screens/settings/tax_rates_screen.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/modal_sheet.h"
#include "workspace/workspace.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A currency as the list sends it.
Json mastersCurrency(const char* code, const char* name, const char* symbol, double rate, int isBase)
{
    return Json{{"id", 7}, {"code", code}, {"name", name}, {"symbol", symbol}, {"exchange_rate", rate}, {"is_base", isBase}};
}

QList<LayoutAudit::Finding> settledFindings(QWidget* window) { return FitCheck::settledFindings(window); }

// The labels of `root` drawn away from the reading side of a right-to-left window: a caption
// with room to spare whose text sits at its left edge.
QStringList labelsOffTheReadingSide(QWidget* root)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisible() || text.isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        if (label->width() <= label->fontMetrics().horizontalAdvance(text) + 8)
            continue; // no room to spare: either side is the same
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignHCenter)
            continue;
        // Without AlignAbsolute a label reads "left" as the leading side of its text's direction.
        const bool right = (a & Qt::AlignAbsolute) ? bool(a & Qt::AlignRight)
                                                   : bool(a & Qt::AlignRight) != text.isRightToLeft();
        if (!right)
            out << LayoutAudit::widgetPath(label) + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    return out;
}

} // namespace

class TstMastersFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;

private slots:
    void initTestCase() { m_prefs = std::make_unique<TempPrefs>(); }
    void cleanupTestCase()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        TempPrefs::written(AppLocale::setLocale(QStringLiteral("en")));
        TempPrefs::written(AppTheme::setTheme(QStringLiteral("default")));
        m_prefs.reset();
    }

    void dialogFits_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* dialog :
             {"new branch", "edit branch", "new tax rate", "new currency", "edit currency", "open shift", "closing history"})
            for (const char* theme : {"default", "black"})
                for (const char* language : {"en", "ar"})
                    for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                        QTest::addRow("%s %s %s %dx%d", dialog, theme, language, size.width(), size.height())
                            << QString::fromLatin1(dialog) << QString::fromLatin1(theme) << QString::fromLatin1(language)
                            << size;
    }
    void dialogFits()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // As the application's root does on each switch: its palette, style sheet and direction.
        QVERIFY(FitCheck::useLook(theme, language, true));

        QWidget window;
        window.setObjectName(QStringLiteral("mastersWindow"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(size);
        QWidget* audited = &window;
        bool sheet = false;
        if (dialog == QLatin1String("closing history")) {
            // The history table with closings in it, scrolled into view: every column fits.
            layout->setContentsMargins(250, 70, 0, 0); // the room the sidebar and the header take
            auto* screen = new CounterClosingScreen(Json::object(), Workspace{.baseCurrency = QStringLiteral("AED")}, nullptr);
            layout->addWidget(screen);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* table = screen->findChild<QTableView*>(QStringLiteral("historyTable"));
            auto* model = table ? qobject_cast<ClosingHistoryModel*>(table->model()) : nullptr;
            QVERIFY(model);
            const Json closings = Json::array(
                {Json{{"closing_no", "CL-000007"}, {"cashier_name", "Main Cashier"}, {"counter_name", "Counter 01"},
                      {"closing_time", "2026-12-16T09:30:12.345"}, {"expected_cash", 12631.0}, {"actual_cash", 12604.5},
                      {"variance", -26.5}, {"status", "Closed"}},
                 Json{{"closing_no", "CL-000006"}, {"cashier_name", "Evening Cashier"}, {"counter_name", "Counter 02"},
                      {"closing_time", "2026-12-15T21:05:00.000"}, {"expected_cash", 631.0}, {"actual_cash", 631.0},
                      {"variance", 0}, {"status", "Closed"}}});
            FitCheck::addDataFrom(closings); // the cashiers' and counters' names are data
            model->setRows(closings);
            QTest::qWait(50);
            if (auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("closingScroll")))
                scroll->ensureWidgetVisible(table);
        } else if (dialog.endsWith(QLatin1String("branch"))) {
            // No tenant key: the screen asks nothing of a server, and the dialog is a sheet of the window.
            auto* screen = new BranchesScreen(Json::object(), Workspace{.baseCurrency = QStringLiteral("AED")}, QStringLiteral("all"), {}, {});
            layout->addWidget(screen);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            if (dialog == QLatin1String("edit branch")) {
                Branch b;
                b.id = QStringLiteral("BR-7");
                b.branchCode = QStringLiteral("BR-MALL");
                b.name = QStringLiteral("Larkmoor Mall Retail Store, Ground Floor");
                b.phone = QStringLiteral("+971 4 555 0123");
                b.email = QStringLiteral("larkmoor.mall@company.example");
                b.vatNumber = QStringLiteral("100234567800003");
                b.address = QStringLiteral("Shop 104, Ground Floor, Larkmoor Mall, Sheikh Zayed Road, Dubai");
                b.currency = QStringLiteral("AED");
                b.isWarehouse = true;
                screen->_showAddEditBranchDialog(b);
            } else {
                screen->_showAddEditBranchDialog();
            }
            QVERIFY(window.findChild<QWidget*>(QStringLiteral("branchDialog")));
            sheet = true;
        } else {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QDialog* d = nullptr;
            const Currency gbp = Currency::fromJson(mastersCurrency("GBP", "British Pound Sterling", "\u00A3", 4.6712, 0));
            if (dialog == QLatin1String("new tax rate"))
                d = new TaxRateDialog(std::nullopt, {}, &window);
            else if (dialog == QLatin1String("new currency"))
                d = new CurrencyDialog(nullptr, {}, &window);
            else if (dialog == QLatin1String("edit currency"))
                d = new CurrencyDialog(&gbp, {}, &window);
            else
                d = new OpenShiftDialog({}, &window);
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            audited = d;
        }

        const QList<LayoutAudit::Finding> findings = settledFindings(audited);
        FitCheck::keepShot(audited, QStringLiteral("masters_"));
        QStringList failures;
        if (AppLocale::isArabic() && dialog != QLatin1String("closing history")) {
            QWidget* root = sheet ? window.findChild<QWidget*>(QStringLiteral("branchDialog")) : audited;
            for (const QString& line : labelsOffTheReadingSide(root))
                failures << QStringLiteral("side | ") + line + QStringLiteral(" | held to the left in right-to-left");
        }
        // A text box made for a few lines scrolls only past them.
        failures << FitCheck::scrolledTextBoxes(sheet ? window.findChild<QWidget*>(QStringLiteral("branchDialog")) : audited);
        for (const LayoutAudit::Finding& f : findings)
            // A sheet's scrim dims the screen under it on purpose: only the sheet is judged.
            if (!(sheet && !f.path.startsWith(QLatin1String("ModalSheet"))) && !failures.contains(f.line()))
                failures << f.line();
        for (const QString& line : failures)
            qWarning().noquote() << line;
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(failures.size())));
    }
};

KESTROVA_TEST_MAIN(TstMastersFit)
#include "tst_masters_fit.moc"
