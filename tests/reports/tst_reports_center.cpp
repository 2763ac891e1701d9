// The reports center screen: directory and runner, header texts in the three report languages,
// the branch scope, the lazy table of a long general ledger, and the print preview with its real
// PDF download and printing (the print dialog replaced by a runner that prints to a PDF file).
#include "transient_fixture.h"
#include "test_main.h"
#include "theme/app_theme.h"

#include "screens/reports/report_views.h"
#include "screens/reports/reports_center_screen.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QComboBox>
#include <QDialog>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Reports;

namespace {

// Drives the reports center screen through Qt Test: small helpers build ledgers, two branches and
// a workspace, make() hosts a fresh screen in host_, and each test slot changes report, language
// or scope through named child widgets before checking labels, table models or widget geometry.
// init() and cleanup() put the application locale back to English, and cleanup() destroys host_,
// so every test starts from a newly built screen. Tests that apply the application style sheet
// clear it again, mostly through a scope guard, so later tests lay out without it. Preview tests
// open the print dialog directly or through its button, and printing tests replace the system
// print dialog with a lambda runner.
Json ledger(const char* name, const char* group, double balance)
{
    return Json::object({{"name", name}, {"group_type", group}, {"current_balance", balance}});
}

// One ledger per group type: assets and expenses carry positive balances and the rest negative
// ones, so the debit side is 1000 + 400 = 1400 and the credit side 400 + 300 + 700 = 1400, the
// pair the trial balance footer in directoryOpensRunner expects.
SharedRecords<Ledger> someLedgers()
{
    return Ledger::decodeShared({ledger("Cash in Hand", "Asset", 1000), ledger("Trade Payables", "Liability", -400),
                           ledger("Owner Capital", "Equity", -300), ledger("Sales Revenue", "Income", -700),
                           ledger("Office Rent", "Expense", 400)});
}

// The workspace a test's screen is shown: these vouchers and branches, fresh ledgers from
// someLedgers(), no items, in AED.
Workspace booksOf(SharedRecords<Voucher> vouchers, std::shared_ptr<BranchList> branches)
{
    return Workspace{.vouchers = std::move(vouchers), .ledgers = someLedgers(), .items = makeSharedRecords<Item>(),
                     .branches = std::move(branches), .baseCurrency = QStringLiteral("AED")};
}

// An ordinary branch and a warehouse whose ids equal their codes, so a test can choose either one
// by id; with both listed, the scope combo holds three entries (branchScopeSelector counts them).
std::shared_ptr<BranchList> twoBranches()
{
    Branch a;
    a.id = "BR-DXB";
    a.branchCode = "BR-DXB";
    a.name = "Dubai Main";
    Branch w;
    w.id = "WH-JAF";
    w.branchCode = "WH-JAF";
    w.name = "Jafza Warehouse";
    w.isWarehouse = true;
    return std::make_shared<BranchList>(BranchList{a, w});
}

// Tries a plain label first and an eliding label second, and returns a placeholder naming the
// widget when neither exists, so a QCOMPARE against it fails with a readable message instead of
// dereferencing null.
QString labelText(QWidget* root, const char* name)
{
    if (auto* l = root->findChild<QLabel*>(QString::fromLatin1(name)))
        return l->text();
    // A line that elides keeps its whole text.
    if (auto* l = root->findChild<ElidedLabel*>(QString::fromLatin1(name)))
        return l->text();
    return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// Selects by item data rather than shown text, so it works in any interface language.
// setCurrentIndex alone does not emit activated, the signal a user's pick sends, so it is emitted
// by hand. If the value is absent, QVERIFY records the failure and returns from this helper before
// anything is selected.
void choose(QComboBox* combo, const QString& value)
{
    const int index = combo->findData(value);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// host_ owns the top-level widget that holds the screen under test; cleanup() resets it after
// every test, which deletes the screen with it.
class TstReportsCenter : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host_;
    // Owned through host_'s layout, not by this pointer; it stays valid only until the next make()
    // or cleanup().
    ReportsCenterScreen* screen_ = nullptr;

    // Replaces host_, so a second call in one test deletes the previous screen and leaves any
    // pointer to it dangling. Vouchers default to an empty list and the scope to "all".
    ReportsCenterScreen* make(const Json& user, std::shared_ptr<BranchList> branches, const QString& scope = "all",
                              SharedRecords<Voucher> vouchers = makeSharedRecords<Voucher>())
    {
        host_ = std::make_unique<QWidget>();
        // 1200 px is wide enough for the directory's side list, which directoryOpensRunner expects
        // at start.
        host_->resize(1200, 820);
        auto* layout = new QVBoxLayout(host_.get());
        // The screen gets its parent when it is added to the layout below, so host_ ends up owning
        // it.
        screen_ = new ReportsCenterScreen(user, booksOf(vouchers, branches), scope);
        layout->addWidget(screen_);
        host_->show();
        return screen_;
    }

private slots:
    // Every caption and every cell in view shows whole at the widths a report gets on screen,
    // whatever the figures: wide amounts and long voucher numbers widen their columns and the
    // name columns give way (a name that is cut has its whole text in a tooltip).
    void tableTextsShowWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("width");
        // Three widths times four reports give twelve rows: a narrow, a middle and a wide body.
        for (const int width : {700, 960, 1180}) {
            QTest::addRow("valuation %d", width) << kInventoryValuation << width;
            QTest::addRow("ledger %d", width) << kGeneralLedger << width;
            QTest::addRow("trial balance %d", width) << kTrialBalance << width;
            QTest::addRow("balance sheet %d", width) << kBalanceSheet << width;
        }
    }
    void tableTextsShowWhole()
    {
        QFETCH(QString, report);
        QFETCH(int, width);
        // One item with a long name and a seven-digit price to widen its columns, and one short
        // item without an item type.
        const SharedItems items = ItemRecords::shared(
            {Json::object({{"item_code", "SKU-0002"}, {"item_name", "Industrial Grade Stainless Steel Fasteners, Box of 500"},
                           {"item_type", "Product"}, {"stock_qty", 2352}, {"purchase_price", 1234567.89}}),
             Json::object({{"item_code", "SKU-0003"}, {"item_name", "Tape"}, {"stock_qty", 12}, {"purchase_price", 4.1}})});
        // A long POS voucher number and an amount in the tens of millions, the widest figures the
        // ledger columns have to hold.
        const SharedRecords<Voucher> vouchers = makeSharedRecords(Voucher::decodeList(
            {Json::object({{"voucher_no", "POS-1765880000000123"}, {"voucher_date", "2026-12-16"},
                           {"voucher_type_name", "POS Sale"}, {"total_amount", 98765432.1}, {"narration", "Counter sale"}}),
             Json::object({{"voucher_no", "PV-2026-DEMO01"}, {"voucher_date", "2026-12-01"},
                           {"voucher_type_name", "Payment"}, {"total_amount", 4104.0}})}));
        // A copy of the standard ledgers plus one with a very long name, so a name column has
        // something to elide.
        RecordList<Ledger> ledgerList = *someLedgers();
        ledgerList.push_back(Ledger::fromJson(ledger("Card Receipts Bank Clearing Account (Network International)", "Asset", 146515.88)));
        const SharedRecords<Ledger> ledgers = makeSharedRecords(std::move(ledgerList));
        // The report is computed and built directly, without a screen, so only the body's own
        // layout decides the widths.
        const auto computed = std::make_shared<const Report>(compute(report, Inputs{ledgers, items, vouchers, "AED"}));
        // The application's sheet: its padded header sections once held every column at 100 px or more.
        AppTheme::currentThemeData().applyToApplication();
        // The guard clears the sheet even when a QVERIFY returns early, so later tests are not
        // laid out with it.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget host;
        host.resize(width, 600);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(buildReportBody(computed, true, screenColors()));
        host.show();
        // Waiting for exposure lets the layout settle, so the column widths read below are final.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QList<QTableView*> views = host.findChildren<QTableView*>();
        QVERIFY(!views.isEmpty());
        for (QTableView* view : views) {
            QAbstractItemModel* model = view->model();
            // Sum of all column widths, compared with the viewport after the loop.
            int used = 0;
            for (int column = 0; column < model->columnCount(); ++column) {
                used += view->columnWidth(column);
                // A column of names that elide on purpose may cut its caption too where the view
                // is narrow (the caption's tooltip has it); any other shows its caption whole.
                bool names = model->rowCount() > 0;
                for (int row = 0; row < model->rowCount(); ++row)
                    names = names && !model->index(row, column).data(Qt::ToolTipRole).toString().isEmpty();
                if (!view->horizontalHeader()->isHidden() && !names) {
                    const QString caption = model->headerData(column, Qt::Horizontal).toString();
                    const QFont font = model->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>();
                    // 16 px stands for the section's padding: a caption 84 px wide needs a column
                    // of at least 100 px.
                    QVERIFY2(QFontMetrics(font).horizontalAdvance(caption) + 16 <= view->columnWidth(column), qPrintable(caption));
                }
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data().toString();
                    // Empty cells and cells with a tooltip are skipped, since the latter elide on
                    // purpose and keep their whole text in the tooltip.
                    if (text.isEmpty() || !index.data(Qt::ToolTipRole).toString().isEmpty())
                        continue;
                    const QFont font = index.data(Qt::FontRole).value<QFont>();
                    QVERIFY2(QFontMetrics(font).horizontalAdvance(text) + 16 <= view->columnWidth(column),
                             qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(view->columnWidth(column))));
                }
            }
            // The row fills the view and never runs past it.
            QVERIFY2(used <= view->viewport()->width() + 1, qPrintable(QString::number(used)));
        }
    }

    // A statement's total and net lines keep their figure whole beside their caption at any width a
    // section gets, whatever the size of the figure: the caption wraps, it never runs under the
    // figure (a net income of eleven millions once overlapped "Net Operating Income" at 1024).
    void statementLinesShowWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // Two widths times two languages times two statements give eight rows.
        for (const int width : {700, 960})
            for (const char* language : {"en", "ar"})
                for (const QString& report : {kProfitLoss, kBalanceSheet})
                    QTest::addRow("%s %s %d", qPrintable(report), language, width) << report << QString::fromLatin1(language) << width;
    }
    void statementLinesShowWhole()
    {
        QFETCH(QString, report);
        QFETCH(QString, language);
        QFETCH(int, width);
        // Balances running to eight digits with cents, so the total and net figures are about as
        // wide as a statement gets.
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(
            {ledger("Cash in Hand", "Asset", 11440825.2), ledger("Trade Payables", "Liability", -545141.38),
             ledger("Owner Capital", "Equity", -4.12), ledger("Sales Revenue", "Income", -10902877.5),
             ledger("Office Rent", "Expense", 12208.8)});
        Inputs inputs{ledgers, makeSharedRecords<Item>(), makeSharedRecords<Voucher>(), "AED"};
        // The language is set after the aggregate initialisation, which has no field for it.
        inputs.language = language;
        const auto computed = std::make_shared<const Report>(compute(report, inputs));
        AppTheme::currentThemeData().applyToApplication();
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget host;
        host.resize(width, 600);
        auto* layout = new QVBoxLayout(&host);
        QWidget* body = buildReportBody(computed, true, screenColors());
        layout->addWidget(body);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The section takes the width it is given: it does not ask for more than the screen has.
        const QMargins margins = layout->contentsMargins();
        QVERIFY2(body->minimumSizeHint().width() <= width - margins.left() - margins.right(),
                 qPrintable(QString::number(body->minimumSizeHint().width())));
        int lines = 0;
        // Each pair is the object name of a caption and of the figure beside it.
        for (const auto& [caption, figure] : {std::pair{"sectionTotalLabel", "sectionTotalValue"}, std::pair{"netLabel", "netValue"}}) {
            const QList<QLabel*> captions = host.findChildren<QLabel*>(QString::fromLatin1(caption));
            const QList<QLabel*> figures = host.findChildren<QLabel*>(QString::fromLatin1(figure));
            // Captions and figures are paired by position, so the two lists must be the same
            // length.
            QCOMPARE(captions.size(), figures.size());
            for (int i = 0; i < captions.size(); ++i) {
                QLabel* c = captions[i];
                QLabel* f = figures[i];
                ++lines;
                const QString what = QStringLiteral("%1 | %2").arg(c->text(), f->text());
                // The figure is never squeezed below its size hint, so its digits show in full.
                QVERIFY2(f->width() >= f->sizeHint().width(), qPrintable(what));
                QVERIFY2(!c->geometry().intersects(f->geometry()), qPrintable(what));
                // A wrapping caption needs the height its text takes at its current width; a
                // caption that does not wrap needs its size hint in both height and width.
                const int needed = c->wordWrap() ? c->heightForWidth(c->width()) : c->sizeHint().height();
                QVERIFY2(c->height() >= needed && (c->wordWrap() || c->width() >= c->sizeHint().width()), qPrintable(what));
            }
        }
        // At least one section total and one net line must have been found, so the test cannot
        // pass on an empty body.
        QVERIFY(lines >= 2);
    }

    // In the print preview every text of a report shows whole in both languages, as on paper: a
    // name wider than its column wraps within its row, which grows to hold it (no tooltip stands in).
    void previewTextsShowWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("language");
        // Five reports in both page languages give ten rows.
        for (const QString& report : {kInventoryValuation, kSalesByItem, kGeneralLedger, kSalesByCustomer, kBalanceSheet})
            for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kArabic})
                QTest::addRow("%s %s", qPrintable(report), qPrintable(language)) << report << language;
    }
    void previewTextsShowWhole()
    {
        QFETCH(QString, report);
        QFETCH(QString, language);
        JsonList items;
        // Long English and Arabic names next to a short one, so some cells must wrap and some must
        // not.
        const std::vector<std::string> names = {"Wireless Barcode Scanner with Charging Cradle and USB Receiver",
                                                "ماسح باركود لاسلكي مع قاعدة شحن وجهاز استقبال يو إس بي", "Tape",
                                                "Industrial Grade Stainless Steel Fasteners, Box of 500"};
        // Ids start at 1 and codes follow as SKU-0001 to SKU-0004; the name goes in under both
        // keys, and the sales figures serve the reports built on items.
        for (size_t i = 0; i < names.size(); ++i)
            items.push_back(Json::object({{"id", int(i + 1)}, {"item_code", "SKU-000" + std::to_string(i + 1)}, {"item_name", names[i]},
                                          {"name", names[i]}, {"item_type", "Product"}, {"stock_qty", 2352}, {"purchase_price", 1234567.89},
                                          {"qty_sold", 35}, {"sales_revenue", 98765.5}}));
        // A long Arabic customer name and a long narration, each wider than its column in the
        // preview.
        const SharedRecords<Voucher> vouchers = makeSharedRecords(Voucher::decodeList(
            {Json::object({{"voucher_no", "POS-20261217-153045-0001"}, {"voucher_date", "2026-12-17"}, {"voucher_type_name", "POS Sale"},
                           {"customer_name", "شركة المتحدة للتجارة العامة والمقاولات ذ.م.م"},
                           {"narration", "Counter sale of a wireless barcode scanner with its charging cradle, paid by card"},
                           {"total_amount", 98765.1}}),
             Json::object({{"voucher_no", "INV-2026-0002"}, {"voucher_date", "2026-12-01"}, {"voucher_type_name", "Sales Invoice"},
                           {"customer_name", "Brenholt Supermarket and Hypermarket Group of Companies"}, {"total_amount", 4104.0}})}));
        RecordList<Ledger> ledgerList = *someLedgers();
        ledgerList.push_back(Ledger::fromJson(ledger("Card Receipts Bank Clearing Account (Network International)", "Asset", 146515.88)));
        ledgerList.push_back(Ledger::fromJson(ledger("حساب الإهلاك المتراكم لرفوف المستودع ومعدات الرافعات الشوكية", "Asset", 500)));
        // The screen is built by hand instead of through make() because its items come from this
        // test, but it still sits in host_ so cleanup() deletes it.
        host_ = std::make_unique<QWidget>();
        host_->resize(1280, 720);
        auto* layout = new QVBoxLayout(host_.get());
        screen_ = new ReportsCenterScreen(Json::object({{"company_name", "Kestrova Demo Trading LLC"}}),
                                          Workspace{.vouchers = vouchers, .ledgers = makeSharedRecords(std::move(ledgerList)),
                                                    .items = ItemRecords::shared(items), .branches = twoBranches(),
                                                    .baseCurrency = QStringLiteral("AED")},
                                          "all");
        layout->addWidget(screen_);
        host_->show();
        screen_->setActiveReport(report);
        choose(screen_->findChild<QComboBox*>("reportLanguageCombo"), language);
        // Opens the preview directly and returns its dialog, without clicking the print button.
        QDialog* dlg = screen_->_showPrintReportDialog();
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // Pending events are processed so the rows take their final heights before they are
        // measured.
        QCoreApplication::processEvents();
        const QList<QTableView*> views = dlg->findChildren<QTableView*>();
        QVERIFY(!views.isEmpty());
        int checked = 0;
        for (QTableView* view : views) {
            QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                // rowViewportPosition is measured inside the viewport, so a row starting at or
                // below its height is not on screen.
                if (view->rowViewportPosition(row) >= view->viewport()->height())
                    break; // the rest are seen once scrolled to
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data().toString();
                    if (text.isEmpty())
                        continue;
                    ++checked;
                    const QFontMetrics fm(index.data(Qt::FontRole).value<QFont>());
                    const int room = view->columnWidth(column) - 24; // the item's padding and margins
                    // A text that fits on one line needs no wrapping and passes.
                    if (fm.horizontalAdvance(text) <= room)
                        continue;
                    // A height of 1 << 20 px leaves only the width as a limit, so the rectangle's
                    // height is what the wrapped lines need.
                    const QRect lines = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
                    // The view must wrap, every line must fit the room, and the row must be tall
                    // enough with 8 px left for padding.
                    QVERIFY2(view->wordWrap() && lines.width() <= room && lines.height() <= view->rowHeight(row) - 8,
                             qPrintable(QStringLiteral("\"%1\" in %2 px, row %3 px high").arg(text).arg(room).arg(view->rowHeight(row))));
                }
            }
        }
        // More than four non-empty cells must have been checked, so a preview with empty tables
        // fails.
        QVERIFY(checked > 4);
    }

    // A drop-down opens showing its last entry whole (the style sheet's padding made the list
    // shorter than its entries).
    void dropDownsShowTheirLastEntry_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<bool>("runner");
        QTest::addRow("scope") << "branchScopeCombo" << false;
        // The report language combo is looked up only after a report has been opened.
        QTest::addRow("report language") << "reportLanguageCombo" << true;
    }
    void dropDownsShowTheirLastEntry()
    {
        QFETCH(QString, combo);
        QFETCH(bool, runner);
        // There is no guard here: the sheet is cleared further down, after measuring and before
        // the assertion, so a failed assertion cannot leave it applied.
        AppTheme::currentThemeData().applyToApplication(); // the padded entries of the application's sheet
        auto* s = make(Json::object(), twoBranches());
        if (runner)
            s->setActiveReport(kTrialBalance);
        auto* box = s->findChild<QComboBox*>(combo);
        QVERIFY(box);
        box->showPopup();
        QAbstractItemView* list = box->view();
        // The popup opens asynchronously, so its visibility is polled.
        QTRY_VERIFY(list->isVisible());
        // The last entry's rectangle is in viewport coordinates, so its bottom can be compared
        // with the viewport height directly.
        const QRect last = list->visualRect(list->model()->index(box->count() - 1, 0));
        const int bottom = last.bottom();
        const int room = list->viewport()->height();
        // The popup is hidden before the assertion, so a failure does not leave it open.
        box->hidePopup();
        qApp->setStyleSheet(QString());
        // QRect::bottom is top plus height minus one, so in a 120 px viewport an entry ending at
        // 119 passes and one ending at 120 fails.
        QVERIFY2(bottom < room, qPrintable(QStringLiteral("the last entry ends at %1 px of %2").arg(bottom).arg(room)));
    }

    // Several tests switch the application locale; every test starts from English.
    void init() { AppLocale::setLocale("en"); }
    void cleanup()
    {
        // Destroying the host deletes the screen it holds, so no widget from one test outlives it.
        host_.reset();
        AppLocale::setLocale("en");
    }

    // The runner's title and the line under it show whole beside the language choice and the
    // print button at the width the window of 1280 leaves the body (and a small laptop's),
    // in every language of the page: a long bilingual title wraps instead of being cut.
    void runnerTitleShowsWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // The two widths are 982 and 726 px; each is crossed with every page language and five
        // reports.
        for (const int width : {1280 - 250 - 48, 1024 - 250 - 48})
            for (const LanguageChoice& language : languageChoices())
                for (const QString& report : {kProfitLoss, kBalanceSheet, kTrialBalance, kInventoryValuation, kGeneralLedger})
                    QTest::addRow("%s %s %d", qPrintable(report), qPrintable(language.value), width) << report << language.value << width;
    }
    void runnerTitleShowsWhole()
    {
        QFETCH(QString, report);
        QFETCH(QString, language);
        QFETCH(int, width);
        // The sheet is applied before make(), so the screen is built with it.
        AppTheme::currentThemeData().applyToApplication();
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        auto* s = make(Json::object({{"company_name", "Kestrova Demo Trading LLC"}}), twoBranches());
        // The host is resized after the screen exists and before a report is opened.
        host_->resize(width, 700);
        s->setActiveReport(report);
        // The language is set through the screen's setter instead of through its combo.
        s->setPrintLanguage(language);
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
        for (const char* name : {"reportTitle", "reportSubtitle"}) {
            // A zero wait runs pending events, so the labels have been relaid out before they are
            // read.
            QTest::qWait(0);
            // An eliding label passes when it shows its whole text; a wrapping label passes when
            // it is as tall as its text needs at its width.
            if (auto* elided = s->findChild<ElidedLabel*>(QString::fromLatin1(name))) {
                QVERIFY2(elided->shownText() == elided->text(), qPrintable(elided->shownText()));
            } else {
                auto* label = s->findChild<QLabel*>(QString::fromLatin1(name));
                QVERIFY2(label, name);
                // The label's height can settle only after several layout passes, so it is polled.
                QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
                             qPrintable(QStringLiteral("%1: %2 px high, its text needs %3")
                                            .arg(label->text()).arg(label->height()).arg(label->heightForWidth(label->width()))));
            }
        }
    }

    void directoryOpensRunner()
    {
        auto* s = make(Json::object({{"company_name", "Qorvane Trading LLC"}}), twoBranches());
        // A new screen opens on the directory, with the default category chosen and no report
        // active.
        QCOMPARE(s->selectedCategory(), QStringLiteral("Business Overview"));
        QVERIFY(s->activeReport().isEmpty());
        QVERIFY(s->findChild<QWidget*>("reportsDirectory")->property("sideList").toBool());
        // The back button exists only while a report is open.
        QVERIFY(!s->findChild<QPushButton*>("backToDirectoryButton"));
        // Category buttons are named "category:" and report entries "reportEntry:" followed by the
        // English name.
        s->findChild<QPushButton*>("category:Accountant")->click();
        QCOMPARE(labelText(s, "categoryHeading"), QStringLiteral("Accountant Reports"));
        s->findChild<QPushButton*>("reportEntry:Trial Balance Statement")->click();
        QCOMPARE(s->activeReport(), kTrialBalance);
        QCOMPARE(labelText(s, "reportTitle"), QStringLiteral("Trial Balance Statement / ميزان المراجعة بالأرصدة"));
        // The 1,400.00 on each side is the sum from someLedgers().
        QCOMPARE(labelText(s, "reportFooterValue"), QStringLiteral("Total Dr: AED 1,400.00 | Total Cr: AED 1,400.00"));
        s->findChild<QPushButton*>("backToDirectoryButton")->click();
        QVERIFY(s->activeReport().isEmpty());
        // Going back keeps the category chosen before the report was opened.
        QCOMPARE(s->selectedCategory(), QStringLiteral("Accountant"));
    }

    // With the application's style sheet, only the chosen category is tinted; the others are
    // plain rows, not filled accent buttons with dark text on them.
    void onlyTheChosenCategoryIsTinted()
    {
        AppTheme::currentThemeData().applyToApplication();
        auto* s = make(Json::object({{"company_name", "Qorvane Trading LLC"}}), twoBranches());
        // Grabs the button, draws it over white so transparent pixels count as white, and averages
        // every pixel per channel.
        const auto backgroundOf = [s](const char* name) {
            auto* b = s->findChild<QPushButton*>(QString::fromLatin1(name));
            // The button's mean colour: a filled accent button is mostly accent.
            const QPixmap shot = b->grab();
            QImage image(shot.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter(&image).drawPixmap(0, 0, shot);
            double r = 0, g = 0, bl = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    r += c.red();
                    g += c.green();
                    bl += c.blue();
                }
            // Pixel count of the image; each channel's sum divided by it gives the mean colour.
            const double n = double(image.width()) * image.height();
            return QColor(int(r / n), int(g / n), int(bl / n));
        };
        const QColor accent = AppTheme::accent();
        // Summed channel distance under 60: an accent of (0, 120, 215) and a colour of (20, 130,
        // 230) differ by 20 + 10 + 15 = 45, which counts as near.
        const auto nearAccent = [&accent](const QColor& c) {
            return std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) + std::abs(c.blue() - accent.blue()) < 60;
        };
        const QColor chosen = backgroundOf("category:Business Overview");
        const QColor other = backgroundOf("category:Sales");
        // The sheet is cleared before the assertions, so a failure does not leave it applied.
        qApp->setStyleSheet(QString());
        QVERIFY2(!nearAccent(other), qPrintable(other.name()));
        // The chosen category passes only with a tint, not a fill close to the accent.
        QVERIFY2(!nearAccent(chosen), qPrintable(chosen.name()));
    }

    void narrowDirectoryUsesDropDown()
    {
        auto* s = make(Json::object(), twoBranches());
        // At 700 px the directory gives up its side list for a category drop-down.
        host_->resize(700, 700);
        // The resize is handled in later events, so the property is polled.
        QTRY_VERIFY(!s->findChild<QWidget*>("reportsDirectory")->property("sideList").toBool());
        auto* combo = s->findChild<QComboBox*>("reportCategoryCombo");
        QVERIFY(combo);
        choose(combo, "Sales");
        QCOMPARE(s->selectedCategory(), QStringLiteral("Sales"));
        QVERIFY(s->findChild<QPushButton*>("reportEntry:Sales by Item"));
        // Statements stand side by side from 650 on.
        s->setActiveReport(kBalanceSheet);
        QVERIFY(s->findChild<QWidget*>("statementBody")->property("sideBySide").toBool());
        host_->resize(600, 700);
        QTRY_VERIFY(!s->findChild<QWidget*>("statementBody")->property("sideBySide").toBool());
    }

    void subtitles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("subtitle");
        // The isolates (U+2066 and U+2069) keep codes and ids as left-to-right runs inside Arabic
        // text.
        QTest::newRow("english all") << PageLanguage::kEnglish << "all" << kProfitLoss << "Company • Base: AED • Scope: Consolidated";
        // The currency code is set apart as a left-to-right run inside the Arabic line.
        QTest::newRow("arabic all") << PageLanguage::kArabic << "all" << kProfitLoss << "الشركة • العملة: \u2066AED\u2069 • النطاق: موحد";
        QTest::newRow("arabic branch") << PageLanguage::kArabic << "BR-DXB" << kArAging
                                       << "الشركة • العملة: \u2066AED\u2069 • النطاق: \u2066BR-DXB\u2069";
        // A bilingual label and value are each a left-to-right run, so the colon stays between them.
        QTest::newRow("bilingual branch") << PageLanguage::kBilingual << "BR-DXB" << kGeneralLedger
                                          << "Company • \u2066Base / العملة\u2069: \u2066AED\u2069 • \u2066Scope / النطاق\u2069: \u2066BR-DXB\u2069";
        // A report read from the ledger balances covers every branch, whichever is chosen.
        QTest::newRow("english branch, ledger report") << PageLanguage::kEnglish << "BR-DXB" << kProfitLoss
                                                       << "Company • Base: AED • Scope: Consolidated (All Branches)";
        QTest::newRow("arabic branch, inventory") << PageLanguage::kArabic << "BR-DXB" << kInventoryValuation
                                                  << "الشركة • العملة: \u2066AED\u2069 • النطاق: موحد (كافة الفروع)";
        QTest::newRow("english branch, sales by item") << PageLanguage::kEnglish << "BR-DXB" << kSalesByItem
                                                       << "Company • Base: AED • Scope: Consolidated (All Branches)";
        // Sales by customer follows the chosen branch, while sales by item, above, stays
        // consolidated.
        QTest::newRow("english branch, sales by customer") << PageLanguage::kEnglish << "BR-DXB" << kSalesByCustomer
                                                           << "Company • Base: AED • Scope: BR-DXB";
    }
    void subtitles()
    {
        QFETCH(QString, language);
        QFETCH(QString, scope);
        QFETCH(QString, report);
        // The scope is handed to the screen when it is built.
        auto* s = make(Json::object(), twoBranches(), scope);
        s->setActiveReport(report);
        choose(s->findChild<QComboBox*>("reportLanguageCombo"), language);
        // The print language follows the combo.
        QCOMPARE(s->printLanguage(), language);
        // QTEST compares the label with this row's "subtitle" column.
        QTEST(labelText(s, "reportSubtitle"), "subtitle");
    }

    void arabicAtCreation()
    {
        // The locale is set before the screen is built, which is when the screen reads it.
        AppLocale::setLocale("ar");
        auto* s = make(Json::object(), twoBranches());
        QCOMPARE(s->printLanguage(), PageLanguage::kArabic);
        s->setActiveReport(kTrialBalance);
        QCOMPARE(labelText(s, "reportTitle"), QStringLiteral("ميزان المراجعة بالأرصدة"));
        // A later change of the application language does not reach the open view.
        AppLocale::setLocale("en");
        QCOMPARE(s->printLanguage(), PageLanguage::kArabic);
    }

    // The statement mirrors with its report's language: in Arabic the first section stands on the
    // right and each amount on the left of its caption, like the tables.
    void statementMirrorsInArabic_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("mirrored");
        // Only Arabic mirrors; the bilingual page keeps the left-to-right order.
        QTest::newRow("english") << PageLanguage::kEnglish << false;
        QTest::newRow("bilingual") << PageLanguage::kBilingual << false;
        QTest::newRow("arabic") << PageLanguage::kArabic << true;
    }
    void statementMirrorsInArabic()
    {
        QFETCH(QString, language);
        QFETCH(bool, mirrored);
        auto* s = make(Json::object(), twoBranches());
        s->setActiveReport(kBalanceSheet);
        choose(s->findChild<QComboBox*>("reportLanguageCombo"), language);
        auto* body = s->findChild<QWidget*>("statementBody");
        QVERIFY(body);
        // At the 1200 px host the balance sheet stands side by side, which a left and right
        // comparison needs.
        QVERIFY(body->property("sideBySide").toBool());
        // The body must be shown before its positions in global coordinates mean anything.
        QTRY_VERIFY(body->isVisible());
        // The left edge of a widget in global coordinates, comparable across different parents.
        const auto x = [](const QWidget* w) { return w->mapToGlobal(QPoint(0, 0)).x(); };
        auto* first = body->findChild<QWidget*>("statementSection:0");
        auto* second = body->findChild<QWidget*>("statementSection:1");
        QVERIFY(first && second);
        // Mirrored, the first section stands to the right of the second.
        QCOMPARE(x(first) > x(second), mirrored);
        auto* label = first->findChild<QLabel*>("sectionTotalLabel");
        auto* value = first->findChild<QLabel*>("sectionTotalValue");
        QVERIFY(label && value);
        // Mirrored, the amount stands to the left of its caption.
        QCOMPARE(x(value) < x(label), mirrored);
        auto* lines = first->findChild<QTableView*>("sectionLines");
        QVERIFY(lines);
        QCOMPARE(lines->layoutDirection() == Qt::RightToLeft, mirrored);
    }

    void branchScopeSelector()
    {
        // "BR-XXX" names neither branch; the combo then holds "all" and the two branches.
        auto* s = make(Json::object(), twoBranches(), "BR-XXX");
        auto* combo = s->findChild<QComboBox*>("branchScopeCombo");
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        // A scope that names no branch shows "all" while the header keeps the id.
        QCOMPARE(combo->currentData().toString(), QStringLiteral("all"));
        QCOMPARE(s->activeBranchScope(), QStringLiteral("BR-XXX"));
        choose(combo, "WH-JAF");
        QCOMPARE(s->activeBranchScope(), QStringLiteral("WH-JAF"));
        s->setActiveReport(kGeneralLedger);
        // The general ledger follows the branch chosen, shown as an isolated left-to-right run.
        QVERIFY(labelText(s, "reportSubtitle").endsWith(QStringLiteral(": \u2066WH-JAF\u2069")));
        // The trial balance is the ledgers' balances, whichever branch is chosen.
        s->setActiveReport(kTrialBalance);
        QVERIFY(labelText(s, "reportSubtitle").contains(QStringLiteral("Consolidated (All Branches)")));
        QVERIFY(!labelText(s, "reportSubtitle").contains(QStringLiteral("WH-JAF")));
        // The print header's scope line agrees with the subtitle.
        QVERIFY(s->printHeader("x").scopeLine.contains(QStringLiteral("Consolidated (All Branches)")));
        QVERIFY(!s->printHeader("x").scopeLine.contains(QStringLiteral("WH-JAF")));
        // Aged payables, like the general ledger, follow the chosen branch.
        s->setActiveReport(kApAging);
        QVERIFY(s->printHeader("x").scopeLine.endsWith(QStringLiteral(": \u2066WH-JAF\u2069")));
        // No branches: no selector, the scope handed over still shows.
        auto* bare = make(Json::object(), std::make_shared<BranchList>(), "BR-DXB");
        QVERIFY(!bare->findChild<QComboBox*>("branchScopeCombo"));
        bare->setActiveReport(kSalesByCustomer);
        QVERIFY(labelText(bare, "reportSubtitle").endsWith(QStringLiteral(": \u2066BR-DXB\u2069")));
    }

    // The scope chosen on the screen reaches the reports read from vouchers, not the others.
    void scopeFiltersTheVoucherReports()
    {
        // Two invoices in different branches, 100.00 and 40.00, each for its own customer.
        const SharedRecords<Voucher> list = makeSharedRecords(Voucher::decodeList(
            {Json::object({{"voucher_type_name", "Sales Invoice"}, {"voucher_no", "INV-1"}, {"customer_name", "Al Noor"},
                           {"branch_id", "BR-DXB"}, {"total_amount", 100.0}}),
             Json::object({{"voucher_type_name", "Sales Invoice"}, {"voucher_no", "INV-2"}, {"customer_name", "Gulf Star"},
                           {"branch_id", "WH-JAF"}, {"total_amount", 40.0}})}));
        auto* s = make(Json::object(), twoBranches(), "all", list);
        s->setActiveReport(kArAging);
        // With "all", both invoices show in aged receivables.
        QCOMPARE(s->currentReport()->rowCount(), 2);
        choose(s->findChild<QComboBox*>("branchScopeCombo"), "WH-JAF");
        QCOMPARE(s->currentReport()->rowCount(), 1);
        // Only the warehouse's invoice is left, so its customer is the first row.
        QCOMPARE(s->currentReport()->row(0)[0].text, QStringLiteral("Gulf Star"));
        s->setActiveReport(kGeneralLedger);
        QCOMPARE(s->currentReport()->rowCount(), 1);
        QCOMPARE(s->currentReport()->row(0)[1].text, QStringLiteral("INV-2"));
        s->setActiveReport(kSalesByCustomer);
        // 4000 cents is the 40.00 invoice alone, the only one in the warehouse.
        QCOMPARE(s->currentReport()->figures.total.cents(), 4000LL);
    }

    void longLedgerIsLazy()
    {
        JsonList vouchers;
        // Twenty thousand invoices of 10.00 each, which total 200,000.00.
        for (int i = 0; i < 20000; ++i)
            vouchers.push_back(Json::object({{"voucher_type", "Sales Invoice"}, {"voucher_no", "INV-" + std::to_string(i)},
                                             {"total_amount", 10.0}}));
        const SharedRecords<Voucher> list = makeSharedRecords(Voucher::decodeList(vouchers));
        auto* s = make(Json::object(), twoBranches(), "all", list);
        s->setActiveReport(kGeneralLedger);
        auto* table = s->findChild<QTableView*>("reportTable");
        QVERIFY(table);
        // The rows and the totals row under them.
        QCOMPARE(table->model()->rowCount(), 20001);
        // Reading row 19999 makes the model produce it, which the count below allows for.
        QCOMPARE(table->model()->index(19999, 1).data().toString(), QStringLiteral("INV-19999"));
        QCOMPARE(table->model()->index(20000, 2).data().toString(), QStringLiteral("Totals"));
        QCOMPARE(table->model()->index(20000, 3).data().toString(), QStringLiteral("AED 200,000.00"));
        // A synchronous repaint draws only the rows in view, so only those are produced.
        table->viewport()->repaint();
        // The cast takes the view's model to be the screen's report model, whose count of produced
        // rows is read next.
        auto* model = static_cast<ReportTableModel*>(table->model());
        // Only the rows in view (and the one asked for above) were produced.
        QVERIFY2(model->producedRows() < 200, qPrintable(QString::number(model->producedRows())));
        // The shell's rebuild hands over the same lists: nothing is recomputed.
        const int computed = s->reportComputations();
        // The same voucher list is handed over again, with fresh ledgers from booksOf(); the
        // computation count must not move and the open report stays.
        s->setArguments(Json::object(), booksOf(list, twoBranches()), "all");
        QCOMPARE(s->reportComputations(), computed);
        QCOMPARE(s->activeReport(), kGeneralLedger);
        // A reload hands over a new voucher list: the report follows it.
        s->setArguments(Json::object(), booksOf(makeSharedRecords<Voucher>(), twoBranches()), "all");
        QCOMPARE(s->reportComputations(), computed + 1);
        QVERIFY(s->findChild<QLabel*>("reportEmptyState"));
        QCOMPARE(labelText(s, "reportEmptyState"), QStringLiteral("No journal transaction audit postings found."));
    }

    // The shell's view slot keeps a shown reports center and hands it the new workspace: the open
    // report follows the workspace's lists.
    void reshownScreenTakesTheNewWorkspace()
    {
        // The slot is its own top-level widget here, with no host_ around it.
        auto slot = std::make_unique<ViewSlot>();
        slot->resize(1200, 820);
        // QWidget::show is named explicitly because the slot's own template show builds or reuses
        // a screen.
        slot->QWidget::show();
        const QString scope = QStringLiteral("all");
        auto* s = slot->show<ReportsCenterScreen>(Json::object(), booksOf(makeSharedRecords<Voucher>(), twoBranches()), scope);
        s->setActiveReport(kGeneralLedger);
        QVERIFY(s->findChild<QLabel*>("reportEmptyState"));
        const SharedRecords<Voucher> list = makeSharedRecords(Voucher::decodeList(
            {Json::object({{"voucher_type", "Sales Invoice"}, {"voucher_no", "INV-1"}, {"total_amount", 10.0}})}));
        // The second show returns the same screen, which takes the new workspace instead of being
        // rebuilt.
        QCOMPARE(slot->show<ReportsCenterScreen>(Json::object(), booksOf(list, twoBranches()), scope), s);
        QCOMPARE(s->activeReport(), kGeneralLedger);
        auto* table = s->findChild<QTableView*>("reportTable");
        QVERIFY(table);
        // One voucher row and the totals row.
        QCOMPARE(table->model()->rowCount(), 2); // and its totals
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("INV-1"));
        // Handing the slot to host_ lets cleanup() destroy it with the screen inside.
        host_ = std::move(slot);
    }

    void previewHeaderAndLanguage()
    {
        // The vat_number field is what the preview shows as the TRN line.
        auto* s = make(Json::object({{"company_name", "Qorvane Trading LLC"}, {"vat_number", "100200300400003"}}), twoBranches());
        // A fixed today keeps the "Printed" line the same on every run.
        s->setToday([] { return QDate(2026, 3, 14); });
        s->setActiveReport(kBalanceSheet);
        choose(s->findChild<QComboBox*>("reportLanguageCombo"), PageLanguage::kEnglish);
        // The print button opens the preview, which printDialog() then returns.
        s->findChild<QPushButton*>("printReportButton")->click();
        QDialog* dlg = s->printDialog();
        QVERIFY(dlg);
        QCOMPARE(labelText(dlg, "previewTitleBand"), QStringLiteral("Balance Sheet Statement"));
        QCOMPARE(labelText(dlg, "previewTrn"), QStringLiteral("Tax Reg. No (TRN): 100200300400003"));
        QCOMPARE(labelText(dlg, "previewScope"), QStringLiteral("Branch Scope: Consolidated (All Branches)"));
        QCOMPARE(labelText(dlg, "previewPrinted"), QStringLiteral("Printed: 2026-03-14"));
        QCOMPARE(dlg->findChild<QPushButton*>("downloadPdfButton")->text(), QStringLiteral("Download PDF"));
        // The language changes the labels here and the runner behind; the title band stays.
        choose(dlg->findChild<QComboBox*>("previewLanguageCombo"), PageLanguage::kArabic);
        QCOMPARE(labelText(dlg, "previewTitleBand"), QStringLiteral("Balance Sheet Statement"));
        QCOMPARE(labelText(dlg, "previewCurrency"), QStringLiteral("العملة: \u2066AED\u2069"));
        QCOMPARE(dlg->findChild<QPushButton*>("printNowButton")->text(), QStringLiteral("طباعة الآن"));
        QCOMPARE(labelText(s, "reportTitle"), QStringLiteral("قائمة المركز المالي (الميزانية العمومية)"));
        dlg->findChild<QToolButton*>("closePreviewButton")->click();
        // The dialog goes away only after events are processed, so its absence is polled.
        QTRY_VERIFY(!s->printDialog());
        // Without the user's own tax number there is no tax number line, never a sample one.
        auto* bare = make(Json::object(), twoBranches());
        bare->setActiveReport(kBalanceSheet);
        QDialog* second = bare->_showPrintReportDialog();
        // With no vat_number given, no TRN label is created at all.
        QVERIFY(!second->findChild<QLabel*>("previewTrn"));
        QCOMPARE(labelText(second, "previewCompany"), QStringLiteral("Kestrova"));
    }

    // At 1280x720 the lines of the print preview's head show whole in every language of the
    // screen and the sheet: a long one (the bilingual branch scope) wraps rather than being cut.
    void previewHeadShowsWhole_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        // Two interface locales times three page languages give six rows.
        for (const char* locale : {"en", "ar"})
            for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kArabic, PageLanguage::kBilingual})
                QTest::addRow("%s %s", locale, qPrintable(language)) << QString::fromLatin1(locale) << language;
    }
    void previewHeadShowsWhole()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        AppLocale::setLocale(locale);
        // The guard restores English even when a check returns early.
        const auto english = qScopeGuard([] { AppLocale::setLocale("en"); });
        auto* s = make(Json::object({{"company_name", "Kestrova Demo Trading LLC"}, {"vat_number", "100398765400003"}}), twoBranches());
        host_->resize(1280, 720);
        s->setToday([] { return QDate(2026, 12, 17); });
        s->setActiveReport(kProfitLoss);
        choose(s->findChild<QComboBox*>("reportLanguageCombo"), language);
        QDialog* dlg = s->_showPrintReportDialog();
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QCoreApplication::processEvents();
        // All six lines of the preview's head must exist and be visible.
        for (const char* name : {"previewCompany", "previewTrn", "previewScope", "previewStatementLabel", "previewCurrency", "previewPrinted"}) {
            QWidget* w = dlg->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(w && w->isVisible(), name);
            if (auto* elided = qobject_cast<ElidedLabel*>(w)) {
                QVERIFY2(!elided->isElided(), qPrintable(QStringLiteral("%1 cut: %2").arg(name, elided->text())));
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                // A wrapping label must be as tall as its text needs; a label that does not wrap
                // must hold its text within its contents rectangle.
                const bool whole = l->wordWrap() ? l->height() >= l->heightForWidth(l->width())
                                                 : l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
                QVERIFY2(whole, qPrintable(QStringLiteral("%1 cut: %2").arg(name, l->text())));
            }
        }
    }

    void downloadPdfWritesTheReport()
    {
        // The temporary folder and everything written into it are removed when the test ends.
        QTemporaryDir dir;
        auto* s = make(Json::object({{"company_name", "Qorvane Trading LLC"}}), twoBranches());
        // The "out" subfolder does not exist yet; the file found inside it below shows that the
        // download creates it.
        s->setDownloadFolder(dir.filePath("out"));
        s->setActiveReport(kTrialBalance);
        // A fresh message list, so the history starts empty and its size counts this test's
        // messages.
        TestSupport::freshTransientMessages();
        const QStringList& shown = TransientMessages::instance().history();
        s->_showPrintReportDialog()->findChild<QPushButton*>("downloadPdfButton")->click();
        // The message may arrive after later events, so the count is polled.
        QTRY_COMPARE(shown.size(), 1);
        TransientMessages::instance().clearAll(); // the next message shows at once
        const QString message = shown.at(0);
        QVERIFY2(message.startsWith("Report Trial Balance Statement PDF downloaded successfully."), qPrintable(message));
        // The file is named after the report's title, with underscores for spaces.
        const QString path = dir.filePath("out/Report_Trial_Balance_Statement.pdf");
        QVERIFY(QFile::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with the "%PDF" marker.
        QVERIFY(f.readAll().startsWith("%PDF"));
        // A second download never overwrites the first.
        s->_showPrintReportDialog()->findChild<QPushButton*>("downloadPdfButton")->click();
        QTRY_COMPARE(shown.size(), 2);
        TransientMessages::instance().clearAll(); // the next message shows at once
        // The second file takes a " (2)" suffix, so the first one is kept.
        QVERIFY(QFile::exists(dir.filePath("out/Report_Trial_Balance_Statement (2).pdf")));
        // A folder that cannot be made: an error, no success.
        s->setDownloadFolder("/proc/no-such-folder");
        s->_showPrintReportDialog()->findChild<QPushButton*>("downloadPdfButton")->click();
        QTRY_COMPARE(shown.size(), 3);
        TransientMessages::instance().clearAll(); // the next message shows at once
        QCOMPARE(shown.at(2), QStringLiteral("Could not save the PDF of report Trial Balance Statement: the folder /proc/no-such-folder cannot be made."));
    }

    void printNowOutcomes()
    {
        QTemporaryDir dir;
        auto* s = make(Json::object(), twoBranches());
        s->setActiveReport(kProfitLoss);
        TestSupport::freshTransientMessages();
        const QStringList& shown = TransientMessages::instance().history();
        // Counts how often the print runner is asked.
        int asked = 0;
        // Cancelled: nothing printed, nothing shown.
        s->setPrintDialogRunner([&asked](QWidget*, QPrinter*) {
            ++asked;
            return false;
        });
        s->_showPrintReportDialog()->findChild<QPushButton*>("printNowButton")->click();
        QCOMPARE(asked, 1);
        // A zero wait lets any queued message arrive before checking that none was shown.
        QTest::qWait(0);
        QCOMPARE(shown.size(), 0);
        // Accepted: the printer receives the pages (here a PDF file) before success is shown.
        const QString out = dir.filePath("printed.pdf");
        // An accepted dialog whose printer writes to a PDF file, so the printed pages can be
        // checked on disk.
        s->setPrintDialogRunner([out](QWidget*, QPrinter* printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            return true;
        });
        s->_showPrintReportDialog()->findChild<QPushButton*>("printNowButton")->click();
        QTRY_COMPARE(shown.size(), 1);
        TransientMessages::instance().clearAll(); // the next message shows at once
        QCOMPARE(shown.at(0), QStringLiteral("Sent Profit and Loss Statement to printer queue."));
        // A non-empty file shows that pages were painted to the printer.
        QVERIFY(QFileInfo(out).size() > 0);
        // A printer that cannot be painted on: an error.
        s->setPrintDialogRunner([](QWidget*, QPrinter* printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName("/proc/no-such-folder/x.pdf");
            return true;
        });
        s->_showPrintReportDialog()->findChild<QPushButton*>("printNowButton")->click();
        QTRY_COMPARE(shown.size(), 2);
        TransientMessages::instance().clearAll(); // the next message shows at once
        QCOMPARE(shown.at(1), QStringLiteral("Printing Profit and Loss Statement failed."));
    }
};

KESTROVA_TEST_MAIN(TstReportsCenter)
#include "tst_reports_center.moc"
