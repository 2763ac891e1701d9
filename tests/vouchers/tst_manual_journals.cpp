// Manual journals: the list of journal vouchers, and the entry dialog with its balance in cents,
// the debit/credit clearing rule, the lines and the posted body.
#include "test_main.h"
#include "test_server.h"

#include "screens/banking/manual_journals_screen.h"
#include "services/api_client.h"
#include "locale/app_locale.h"
#include "widgets/view_slot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kCreate = kBase + "/api/vouchers/create";
// A fixed clock value that init installs for every test; freshDialog derives the expected journal
// number from its milliseconds since the epoch, so the 123 ms are part of the expected text.
const QDateTime kNow(QDate(2026, 1, 15), QTime(10, 30, 0, 123));

// Builds a branch whose code is the same string as its id, so a test can refer to it by either.
Branch branch(const QString& id, const QString& name)
{
    Branch b;
    b.id = id;
    b.branchCode = id;
    b.name = name;
    return b;
}

// Every voucher gets id 1 and the same date, narration and total of 250.0, and the list tests
// still expect one row per voucher. branch_id is written only when one is given, so a null leaves
// the key out.
Json voucher(const char* no, const char* type, const char* branchId = nullptr)
{
    Json v{{"id", 1},
           {"voucher_no", no},
           {"voucher_date", "2026-01-10"},
           {"voucher_type_name", type},
           {"narration", "Month-end accrual"},
           {"total_amount", 250.0}};
    if (branchId)
        v["branch_id"] = branchId;
    return v;
}

// Parses the compact "debit,credit;..." notation used by balance_data. For example, "100,0;0,100"
// gives two lines: key 1 with debit 100, and key 2 with credit 100. Empty parts between semicolons
// are skipped.
std::vector<JournalDraftLine> linesFrom(const QString& text) // "debit,credit;..."
{
    std::vector<JournalDraftLine> out;
    // Keys are numbered from 1 in the order the parts appear.
    quint64 key = 1;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList v = part.split(',');
        out.push_back(JournalDraftLine{key++, 1, v[0].toDouble(), v[1].toDouble()});
    }
    return out;
}

} // namespace

// Qt Test suite for the manual journals screen. Each slot opens its own screen through openScreen,
// and init and cleanup wrap every test with a fresh stub server and a fixed clock.
class TestManualJournals : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Counts calls of the screen's refresh callback. init resets it; postBody expects exactly one
    // call after a successful post, and failedPost expects none.
    int refreshed = 0;
    // Rebuilt in init and shared into every workspace that openScreen or the tests build, so the
    // account combos always list the same three ledgers.
    SharedRecords<Ledger> ledgers;

    // By default the screen gets two branches and three rates on an AED base, with every branch
    // shown. The callback only bumps refreshed. The screen is resized and shown because the layout
    // spans and isVisible checks only hold for a shown widget.
    std::unique_ptr<ManualJournalsScreen> openScreen(JsonList vouchers = {}, BranchList branches = {branch("BR-1", "Dubai Main Store"),
                                                                                                   branch("BR-2", "Abu Dhabi Warehouse")},
                                                     const QString& active = "all",
                                                     ExchangeRates rates = {{"AED", 1.0}, {"USD", 3.6725}, {"EUR", 4.02}})
    {
        auto s = std::make_unique<ManualJournalsScreen>(Json{{"dataid", "T-1"}},
                                                        Workspace{.vouchers = makeSharedRecords(Voucher::decodeList(vouchers)),
                                                                  .ledgers = ledgers,
                                                                  .branches = std::make_shared<BranchList>(std::move(branches)),
                                                                  .exchangeRates = std::make_shared<ExchangeRates>(std::move(rates)),
                                                                  .baseCurrency = "AED"},
                                                        active, [this] { ++refreshed; });
        // The 1200 px width is the one most rowsLineUpWithHeaders rows use; that test resizes
        // again for its narrow case.
        s->resize(1200, 800);
        s->show();
        return s;
    }

    // Finds a journal line by its lineIndex property rather than by child order. It returns
    // nullptr when no row carries that index.
    static QWidget* lineRow(QDialog* d, int index)
    {
        for (QWidget* w : d->findChildren<QWidget*>("journalLine"))
            if (w->property("lineIndex").toInt() == index)
                return w;
        return nullptr;
    }
    static QLineEdit* lineField(QDialog* d, int index, const char* name)
    {
        QWidget* row = lineRow(d, index);
        return row ? row->findChild<QLineEdit*>(name) : nullptr;
    }
    // Qt emits activated only for user choices, not for setCurrentIndex, so the signal is emitted
    // by hand to run the dialog's handler. The row must exist, because lineRow's result is used
    // unchecked.
    static void chooseAccount(QDialog* d, int index, int ledgerRow)
    {
        auto* combo = lineRow(d, index)->findChild<QComboBox*>("lineAccount");
        combo->setCurrentIndex(ledgerRow);
        emit combo->activated(ledgerRow);
    }
    // Selecting and deleting first makes the keystrokes replace the old text. Because the text
    // goes in as key clicks, the field's own input rules apply; that is why "-5" ends up as "5" in
    // clearingRule.
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }
    static QString text(QDialog* d, const char* name) { return d->findChild<QLabel*>(name)->text(); }

private slots:
    // Each test gets a new listening server that accepts creates by default, plus the fixed clock.
    // The ledger order matters: combo row 0 is Rent Expense (id 15), row 1 is Main Bank Account
    // (id 11) and row 2 is Cash in Hand (id 1). chooseAccount and postBody rely on this order, and
    // the last ledger has no group_type.
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}));
        VoucherClock::setForTesting([] { return kNow; });
        refreshed = 0;
        ledgers = Ledger::decodeShared({Json{{"id", 15}, {"name", "Rent Expense"}, {"group_type", "Expense"}},
                                  Json{{"id", 11}, {"name", "Main Bank Account"}, {"group_type", "Asset"}},
                                  Json{{"id", 1}, {"name", "Cash in Hand"}}});
    }
    // Undoes init in reverse: the clock override and base URL are cleared before the server is
    // destroyed.
    void cleanup()
    {
        VoucherClock::setForTesting({});
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // ---------------------------------------------------------------------------- the list

    void listed_data()
    {
        // Two type names are expected in the list, one of them written in capitals, while a sales
        // invoice and a receipt voucher are expected to stay out.
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<bool>("listed");
        QTest::newRow("journal voucher") << "Journal Voucher" << true;
        QTest::newRow("any letter case") << "GENERAL JOURNAL" << true;
        QTest::newRow("sales invoice") << "Sales Invoice" << false;
        QTest::newRow("receipt") << "Receipt Voucher" << false;
    }
    void listed()
    {
        QFETCH(QString, typeName);
        QFETCH(bool, listed);
        // The voucher belongs to branch BR-9, which is not among the screen's branches. The screen
        // below is opened on BR-1, yet the voucher is still listed when its type qualifies.
        const JsonList list{voucher("JV-1", typeName.toStdString().c_str(), "BR-9")};
        // The static filter is checked on its own first, then the same outcome through the
        // rendered rows.
        QCOMPARE(ManualJournalsScreen::journalsOf(Voucher::decodeList(list)).size(), size_t(listed ? 1 : 0));
        // The active branch does not matter.
        auto s = openScreen(list, {branch("BR-1", "Dubai")}, "BR-1");
        QCOMPARE(s->findChildren<QWidget*>("journalRow").size(), listed ? 1 : 0);
        // The empty-state label is visible exactly when no row is shown.
        QCOMPARE(s->findChild<QLabel*>("emptyText")->isVisible(), !listed);
    }

    void rowCells()
    {
        // This voucher carries a reference and a currency of its own, so its row shows the
        // reference and formats the amount in USD.
        Json withRef = voucher("JV-2", "Journal Voucher");
        withRef["reference_no"] = "ADJ-7";
        withRef["currency_code"] = "USD";
        // Without a type name this voucher is not listed, so three vouchers give two rows. withRef
        // becomes row index 1, which shows that rowIndex counts only listed rows.
        Json noType = voucher("SI-1", "x");
        noType.erase("voucher_type_name");
        auto s = openScreen({voucher("JV-1", "Journal Voucher"), noType, withRef});
        const auto rows = s->findChildren<QWidget*>("journalRow");
        QCOMPARE(rows.size(), 2);
        // Looks a cell up by the row's rowIndex property and returns an empty string when no row
        // has that index.
        auto cell = [&](int row, const char* name) {
            for (QWidget* r : rows)
                if (r->property("rowIndex").toInt() == row)
                    return r->findChild<QLabel*>(name)->text();
            return QString();
        };
        QCOMPARE(cell(0, "cellDate"), QStringLiteral("2026-01-10"));
        QCOMPARE(cell(0, "cellNumber"), QStringLiteral("JV-1"));
        // A voucher without reference_no shows "N/A". Without currency_code its amount is
        // formatted in the base currency AED.
        QCOMPARE(cell(0, "cellReference"), QStringLiteral("N/A"));
        QCOMPARE(cell(0, "cellStatus"), QStringLiteral("PUBLISHED"));
        QCOMPARE(cell(0, "cellNotes"), QStringLiteral("Month-end accrual"));
        QCOMPARE(cell(0, "cellAmount"), Money::text("AED", 250.0, Money::Format::Grouped));
        QCOMPARE(cell(1, "cellReference"), QStringLiteral("ADJ-7"));
        QCOMPARE(cell(1, "cellAmount"), Money::text("USD", 250.0, Money::Format::Grouped));
    }

    // Each cell of the list sits under its column's header, whatever the texts and whether the
    // list scrolls (the scroll bar narrows the rows, not only the header).
    void rowsLineUpWithHeaders_data()
    {
        // Forty rows are enough to bring up the vertical scroll bar. The 760 px case also narrows
        // the columns while scrolling.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("longTexts");
        QTest::addColumn<int>("width");
        QTest::newRow("one short row") << 1 << false << 1200;
        QTest::newRow("long reference and notes") << 3 << true << 1200;
        QTest::newRow("enough rows to scroll") << 40 << true << 1200;
        QTest::newRow("narrow window, scrolling") << 40 << true << 760;
    }
    void rowsLineUpWithHeaders()
    {
        QFETCH(int, count);
        QFETCH(bool, longTexts);
        QFETCH(int, width);
        JsonList list;
        for (int i = 0; i < count; ++i) {
            Json v = voucher(qPrintable(QStringLiteral("JV-%1").arg(i + 1)), "Journal Voucher");
            // Only even rows get long texts, so long and short rows are mixed in the same list.
            if (longTexts && i % 2 == 0) {
                v["reference_no"] = "REF-2026-ACCRUALS-AND-PREPAYMENTS-RECLASSIFICATION-0001";
                v["narration"] = std::string(300, 'x');
                v["voucher_no"] = "JV-2026-000000000000000000" + std::to_string(i);
            }
            list.push_back(v);
        }
        auto s = openScreen(list);
        s->resize(width, 800);
        // There are six headers, but findChildren returns them in no particular column order, so
        // they are sorted by their "column" property to pair index c with cell c.
        QList<QLabel*> heads = s->findChildren<QLabel*>("journalsHeaderLabel");
        QCOMPARE(heads.size(), 6);
        std::sort(heads.begin(), heads.end(), [](QLabel* a, QLabel* b) { return a->property("column").toInt() < b->property("column").toInt(); });
        // Maps each widget to the screen's coordinates, so cells and headers that live in
        // different parents can be compared by their left and right x.
        const auto span = [&](QWidget* w) {
            const QPoint at = w->mapTo(s.get(), QPoint(0, 0));
            return QPair<int, int>(at.x(), at.x() + w->width());
        };
        const auto rows = s->findChildren<QWidget*>("journalRow");
        QCOMPARE(rows.size(), count);
        auto* scroll = s->findChild<QScrollArea*>("journalsScroll");
        // QTRY waits for the scroll bar to settle after the resize. The bar must be visible
        // exactly in the 40-row cases.
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), count == 40);
        for (QWidget* row : rows) {
            // The status label sits inside another widget, and it is that parent whose span must
            // match the fourth header.
            const QList<QWidget*> cells{row->findChild<QLabel*>("cellDate"), row->findChild<QLabel*>("cellNumber"),
                                        row->findChild<QLabel*>("cellReference"), row->findChild<QLabel*>("cellStatus")->parentWidget(),
                                        row->findChild<QLabel*>("cellNotes"), row->findChild<QLabel*>("cellAmount")};
            // Each comparison retries, because layout after the resize and the scroll bar's
            // arrival may still be pending.
            for (int c = 0; c < 6; ++c)
                QTRY_COMPARE(span(cells[c]), span(heads[c]));
        }
    }

    // A note starts on its header's side of the column, whatever script it is written in: an
    // English note on an Arabic screen sits at the right edge under its header, not at the left.
    void notesStartUnderTheirHeader_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("narration");
        QTest::newRow("left to right, English note") << Qt::LeftToRight << "Monthly shop rent";
        QTest::newRow("right to left, English note") << Qt::RightToLeft << "Monthly shop rent";
        QTest::newRow("right to left, Arabic note") << Qt::RightToLeft << QStringLiteral("إيجار المحل الشهري");
    }
    void notesStartUnderTheirHeader()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, narration);
        // Sets the layout direction for the whole application. The scope guard restores left to
        // right even when a failed check ends the test early.
        QApplication::setLayoutDirection(direction);
        const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        Json v = voucher("JV-1", "Journal Voucher");
        v["narration"] = narration.toStdString();
        auto s = openScreen({v});
        // Waits for the window to be exposed so that grab() renders the laid-out label rather than
        // an unpolished one.
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        auto* notes = s->findChild<QLabel*>("cellNotes");
        QVERIFY(notes);
        // The label must be more than 40 px wider than its text; without that slack, left and
        // right alignment would draw the same pixels and the gap check could not tell them apart.
        QTRY_VERIFY(notes->width() > notes->fontMetrics().horizontalAdvance(narration) + 40);
        // Where the note's ink is: the columns of the label's picture that differ from its first pixel.
        const QImage shot = notes->grab().toImage();
        // The top-left pixel is taken as the background, so anything that differs from it counts
        // as ink.
        const QRgb ground = shot.pixel(0, 0);
        int first = shot.width(), last = -1;
        // For each pixel column, the scan stops at the first ink pixel. first and last end up as
        // the leftmost and rightmost columns that hold any ink.
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixel(x, y) != ground) {
                    first = qMin(first, x);
                    last = qMax(last, x);
                    break;
                }
        // At least one ink column must exist, or the gap below would be meaningless.
        QVERIFY(last >= 0);
        // The gap is measured from the reading edge. For example, in a 300 px right-to-left label
        // whose last ink column is 296, the gap is 300 - 1 - 296 = 3.
        const int gap = direction == Qt::RightToLeft ? shot.width() - 1 - last : first;
        // Up to 6 px of margin is allowed between the reading edge and the first ink.
        QVERIFY2(gap <= 6, qPrintable(QStringLiteral("the note starts %1 px from its reading edge").arg(gap)));
    }

    void emptyList()
    {
        // Opened with no vouchers, so only the empty-state text is shown.
        auto s = openScreen();
        QVERIFY(s->findChild<QLabel*>("emptyText")->isVisible());
        QCOMPARE(s->findChild<QLabel*>("emptyText")->text(), QStringLiteral("No manual journals recorded."));
        // A reloaded list shows up when the shell hands it over.
        s->setArguments(Json{{"dataid", "T-1"}},
                        Workspace{.vouchers = makeSharedRecords(Voucher::decodeList({voucher("JV-9", "Journal Voucher")})),
                                  .ledgers = ledgers,
                                  .branches = std::make_shared<BranchList>(),
                                  .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                                  .baseCurrency = "AED"},
                        "all", [] {});
        QCOMPARE(s->findChildren<QWidget*>("journalRow").size(), 1);
        QVERIFY(!s->findChild<QLabel*>("emptyText")->isVisible());
    }

    // Shown again in its place with a new workspace, as the shell shows it, the screen lists the
    // new vouchers and its entry dialog offers the new rates' currencies.
    void reshownTakesTheNewWorkspace()
    {
        const Json user{{"dataid", "T-1"}};
        const QString all = QStringLiteral("all");
        ViewSlot slot;
        // The first showing has no vouchers and only the AED rate.
        auto* s = slot.show<ManualJournalsScreen>(
            user, Workspace{.ledgers = ledgers, .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}})}, all,
            ManualJournalsScreen::Callback([] {}));
        QCOMPARE(s->findChildren<QWidget*>("journalRow").size(), 0);
        auto* again = slot.show<ManualJournalsScreen>(
            user,
            Workspace{.vouchers = makeSharedRecords(Voucher::decodeList({voucher("JV-9", "Journal Voucher")})),
                      .ledgers = ledgers,
                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}, {"USD", 3.6725}})},
            all, ManualJournalsScreen::Callback([] {}));
        // Showing the same screen type again in the slot returns the same instance instead of a
        // new one.
        QCOMPARE(again, s);
        QCOMPARE(s->findChildren<QWidget*>("journalRow").size(), 1);
        // The dialog is opened after the second workspace arrives, so its currency list has to
        // come from the new rates.
        QPointer<JournalEntryDialog> d = s->_showCreateJournalDialog();
        QVERIFY(d->findChild<QComboBox*>("currencyCombo")->findText("USD") >= 0);
        d->close();
    }

    // ---------------------------------------------------------------------------- the dialog

    void freshDialog()
    {
        auto s = openScreen();
        // Pressing the button creates the dialog as a child of the screen, which is how findChild
        // reaches it.
        s->findChild<QPushButton*>("newJournalButton")->click();
        auto* d = s->findChild<JournalEntryDialog*>();
        QVERIFY(d && d->isVisible());
        // The expected number is "JV-" followed by the clock's millisecond count with its first
        // five digits dropped.
        QCOMPARE(d->journalNumber(), "JV-" + QString::number(kNow.toMSecsSinceEpoch()).mid(5));
        QCOMPARE(d->lines().size(), size_t(2));
        QCOMPARE(text(d, "journalTotals"), QStringLiteral("Dr: 0.00 | Cr: 0.00"));
        QCOMPARE(text(d, "journalBalanceStatus"), QStringLiteral("Double Entry Balanced"));
        // A journal needs a total above zero.
        QVERIFY(!d->findChild<QPushButton*>("postJournalButton")->isEnabled());
        QCOMPARE(d->currency(), QStringLiteral("AED"));
        QCOMPARE(d->exchangeRate(), 1.0);
        // There are three currencies, one for each default rate, and USD comes second, just as it
        // does in openScreen's rate list.
        QCOMPARE(d->findChild<QComboBox*>("currencyCombo")->count(), 3);
        QCOMPARE(d->findChild<QComboBox*>("currencyCombo")->itemText(1), QStringLiteral("USD"));
        QCOMPARE(lineField(d, 0, "lineDebit")->text(), QString());
        // Account placeholders are numbered from 1, so the line at index 1 reads "#2".
        QCOMPARE(lineRow(d, 1)->findChild<QComboBox*>("lineAccount")->placeholderText(), QStringLiteral("Ledger Account #2"));
        // Ledger entries read as the name followed by the group type in brackets.
        QCOMPARE(lineRow(d, 0)->findChild<QComboBox*>("lineAccount")->itemText(0), QStringLiteral("Rent Expense (Expense)"));
        // No account is preselected on a new line.
        QCOMPARE(lineRow(d, 0)->findChild<QComboBox*>("lineAccount")->currentIndex(), -1);
        d->findChild<QPushButton*>("cancelButton")->click();
        // QTRY waits until the dialog is actually gone after cancel, before a new one is opened.
        QTRY_VERIFY(!s->findChild<JournalEntryDialog*>());
        // Each press opens fresh state.
        auto* again = s->_showCreateJournalDialog();
        QCOMPARE(again->lines().size(), size_t(2));
        QCOMPARE(again->balance().debit.cents(), 0LL);
    }

    // Balanced means debits equal credits in whole cents; only a non-negative journal with a
    // total above zero can be posted. The texts are the display's.
    void balance_data()
    {
        // Each row pairs a set of lines with the totals and status texts the dialog should show
        // and whether posting is allowed.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("postable");
        QTest::newRow("even") << "100,0;0,100" << "Dr: 100.00 | Cr: 100.00" << "Double Entry Balanced" << true;
        QTest::newRow("all zero") << "0,0;0,0" << "Dr: 0.00 | Cr: 0.00" << "Double Entry Balanced" << false;
        QTest::newRow("a single cent") << "0.01,0;0,0" << "Dr: 0.01 | Cr: 0.00" << "Imbalance: 0.01" << false;
        QTest::newRow("10.50 against 10.49") << "10.50,0;0,10.49" << "Dr: 10.50 | Cr: 10.49" << "Imbalance: 0.01" << false;
        QTest::newRow("100.00 against 99.99") << "100,0;0,99.99" << "Dr: 100.00 | Cr: 99.99" << "Imbalance: 0.01" << false;
        QTest::newRow("100.00 against 99.98") << "100,0;0,99.98" << "Dr: 100.00 | Cr: 99.98" << "Imbalance: 0.02" << false;
        // As doubles, 0.1 + 0.2 does not equal 0.3 exactly, yet the journal balances because the
        // totals are compared in whole cents.
        QTest::newRow("binary fractions") << "0.1,0;0.2,0;0,0.3" << "Dr: 0.30 | Cr: 0.30" << "Double Entry Balanced" << true;
        QTest::newRow("thirds") << "33.33,0;33.33,0;33.34,0;0,100" << "Dr: 100.00 | Cr: 100.00" << "Double Entry Balanced" << true;
        QTest::newRow("credit side larger") << "5,0;0,7.5" << "Dr: 5.00 | Cr: 7.50" << "Imbalance: 2.50" << false;
        // Equal negative sides count as balanced, but negative amounts still block the post.
        QTest::newRow("negative amounts") << "-5,0;0,-5" << "Dr: -5.00 | Cr: -5.00" << "Double Entry Balanced" << false;
        // Figures whose cents a double cannot hold are refused, however they balance.
        QTest::newRow("beyond cents") << "1e16,0;0,1e16" << "Dr: 0.00 | Cr: 0.00" << "Amount is too large." << false;
    }
    void balance()
    {
        QFETCH(QString, lines);
        QFETCH(QString, totals);
        QFETCH(QString, status);
        QFETCH(bool, postable);
        // The balance is first checked as a pure value built from the parsed lines, and then again
        // through the dialog's own entry path.
        const JournalBalance b = JournalBalance::of(linesFrom(lines));
        QCOMPARE(b.statusText(), status);
        QCOMPARE(b.isPostable(), postable);
        // The same through the dialog.
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        const auto parsed = linesFrom(lines);
        // The dialog starts with two lines, so more are added until it matches the data.
        while (d->lines().size() < parsed.size())
            d->_addLine();
        for (size_t i = 0; i < parsed.size(); ++i) {
            // Every line gets ledger 15 so that a missing account can never affect postability.
            d->_chooseAccount(int(i), 15);
            // Only non-zero sides are edited, and no data row fills both sides of one line, so the
            // clearing rule never fires here. NumberUtil::shortest turns each double back into
            // text for the edit.
            if (parsed[i].debit != 0.0)
                d->_editDebit(int(i), NumberUtil::shortest(parsed[i].debit));
            if (parsed[i].credit != 0.0)
                d->_editCredit(int(i), NumberUtil::shortest(parsed[i].credit));
        }
        QCOMPARE(text(d, "journalTotals"), totals);
        QCOMPARE(text(d, "journalBalanceStatus"), status);
        QCOMPARE(d->findChild<QPushButton*>("postJournalButton")->isEnabled(), postable);
    }

    // A positive amount on one side empties the other side of its line.
    void clearingRule()
    {
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        // Typing goes through the field, as a user would; the two sides are then read back from
        // the dialog's lines.
        type(lineField(d, 0, "lineDebit"), "100");
        QCOMPARE(d->lines()[0].debit, 100.0);
        // A positive credit on the same line clears the debit, both in the stored value and in the
        // debit field.
        type(lineField(d, 0, "lineCredit"), "50");
        QCOMPARE(d->lines()[0].credit, 50.0);
        QCOMPARE(d->lines()[0].debit, 0.0);
        QCOMPARE(lineField(d, 0, "lineDebit")->text(), QString());
        QCOMPARE(lineField(d, 0, "lineCredit")->text(), QStringLiteral("50"));
        // Zero or unparsable clears nothing.
        type(lineField(d, 1, "lineDebit"), "20");
        // A zero credit leaves the earlier debit of 20 in place.
        d->_editCredit(1, "0");
        QCOMPARE(d->lines()[1].debit, 20.0);
        // Unparsable text also leaves the debit in place and stores a credit of zero.
        d->_editCredit(1, "abc");
        QCOMPARE(d->lines()[1].debit, 20.0);
        QCOMPARE(d->lines()[1].credit, 0.0);
        QCOMPARE(lineField(d, 1, "lineDebit")->text(), QStringLiteral("20"));
        // Negative amounts cannot be typed; stored ones clear nothing and block the post.
        type(lineField(d, 1, "lineCredit"), "-5");
        QCOMPARE(lineField(d, 1, "lineCredit")->text(), QStringLiteral("5"));
        d->_editDebit(0, "-50");
        QCOMPARE(d->lines()[0].debit, -50.0);
        QCOMPARE(d->lines()[0].credit, 50.0);
        QVERIFY(d->balance().hasNegative);
    }

    // An amount below a cent is kept as typed: it clears the other side when above zero, refuses
    // the post when below, and is shown back when the lines are laid out again; the balance takes
    // its cents.
    void subCentAmountsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<bool>("creditCleared");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("shownBack");
        QTest::addColumn<long long>("cents");
        // 0.001 is above zero, so it clears the credit, but it rounds to 0 cents.
        QTest::newRow("a tenth of a cent") << "0.001" << true << false << "0.001" << 0LL;
        // The double nearest 0.005 lies just above it, so it rounds up to 1 cent.
        QTest::newRow("half a cent") << "0.005" << true << false << "0.005" << 1LL;
        // A negative amount clears nothing and marks the balance negative, and -0.1 cents rounds
        // to 0.
        QTest::newRow("below zero by a tenth of a cent") << "-0.001" << false << true << "-0.001" << 0LL;
        // The double nearest 2.675 lies just below it, so its cents round down to 267, even though
        // 2.675 is shown back as typed.
        QTest::newRow("stored below a half") << "2.675" << true << false << "2.675" << 267LL;
    }
    void subCentAmountsKeptAsTyped()
    {
        QFETCH(QString, debit);
        QFETCH(bool, creditCleared);
        QFETCH(bool, negative);
        QFETCH(QString, shownBack);
        QFETCH(long long, cents);
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        // A credit of 5 is put on the line first so that any clearing by the debit can be
        // observed.
        d->_editCredit(0, "5");
        d->_editDebit(0, debit);
        QCOMPARE(d->lines()[0].credit == 0.0, creditCleared);
        QCOMPARE(d->balance().hasNegative, negative);
        QCOMPARE(d->balance().debit.cents(), cents);
        // Adding a line lays the rows out again, and the debit field must then show the typed text
        // unrounded.
        d->_addLine();
        QCOMPARE(lineField(d, 0, "lineDebit")->text(), shownBack);
    }

    void linesStayAtLeastTwo()
    {
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        // Deleting a line when only two remain has no effect.
        lineRow(d, 1)->findChild<QAbstractButton*>("lineDelete")->click();
        QCOMPARE(d->lines().size(), size_t(2));
        d->findChild<QPushButton*>("addLineButton")->click();
        QCOMPARE(d->lines().size(), size_t(3));
        chooseAccount(d, 0, 0);
        type(lineField(d, 0, "lineDebit"), "100");
        chooseAccount(d, 2, 1);
        type(lineField(d, 2, "lineCredit"), "100");
        lineRow(d, 1)->findChild<QAbstractButton*>("lineDelete")->click();
        QCOMPARE(d->lines().size(), size_t(2));
        QCOMPARE(d->lines()[1].ledgerId, std::optional<qint64>(11));
        // Once laid out again, the stored amounts read "100.0", not the "100" that was typed.
        QCOMPARE(lineField(d, 0, "lineDebit")->text(), QStringLiteral("100.0"));
        QCOMPARE(lineField(d, 0, "lineCredit")->text(), QString());
        QCOMPARE(lineField(d, 1, "lineDebit")->text(), QString());
        QCOMPARE(lineField(d, 1, "lineCredit")->text(), QStringLiteral("100.0"));
        QCOMPARE(lineRow(d, 1)->findChild<QComboBox*>("lineAccount")->currentText(), QStringLiteral("Main Bank Account (Asset)"));
        // Placeholders follow the new position, so the moved line reads "#2".
        QCOMPARE(lineRow(d, 1)->findChild<QComboBox*>("lineAccount")->placeholderText(), QStringLiteral("Ledger Account #2"));
    }

    void initialBranch_data()
    {
        // The dialog posts to the active branch when one is set. When every branch is shown, it
        // takes the first listed branch, and with no branches at all it keeps "all".
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("withBranches");
        QTest::addColumn<QString>("posting");
        QTest::newRow("active branch") << "BR-2" << true << "BR-2";
        QTest::newRow("all: first branch") << "all" << true << "BR-1";
        QTest::newRow("all without branches") << "all" << false << "all";
    }
    void initialBranch()
    {
        QFETCH(QString, active);
        QFETCH(bool, withBranches);
        QFETCH(QString, posting);
        BranchList branches;
        if (withBranches)
            branches = {branch("BR-1", "Dubai Main Store"), branch("BR-2", "Abu Dhabi Warehouse")};
        auto s = openScreen({}, branches, active);
        auto* d = s->_showCreateJournalDialog();
        QCOMPARE(d->postingBranchId(), posting);
        // The chosen branch also goes into the request's branch_id.
        QCOMPARE(JsonUtil::text(d->buildRequest(QDate(2026, 1, 15)), "branch_id"), posting);
    }

    void currencyRate_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::newRow("listed") << "USD" << "3.6725";
        QTest::newRow("missing rate") << "GBP" << "1.0";
        QTest::newRow("back to base") << "AED" << "1.0";
    }
    void currencyRate()
    {
        QFETCH(QString, code);
        QFETCH(QString, rate);
        // The rates as a currency list gives them: a rate that is no number counts as 1.
        const Json currencies = Json::parse(R"([{"code":"AED","exchange_rate":1},{"code":"USD","exchange_rate":3.6725},
                                                    {"code":"GBP","exchange_rate":"n/a"}])");
        // No branches are given, and the rates are built from the parsed currency list instead of
        // a literal.
        auto s = openScreen({}, {}, "all", ExchangeRates::of(Currency::decodeList(JsonList(currencies.begin(), currencies.end()))));
        auto* d = s->_showCreateJournalDialog();
        auto* combo = d->findChild<QComboBox*>("currencyCombo");
        combo->setCurrentIndex(combo->findText(code));
        // activated is emitted by hand because setCurrentIndex alone does not run the dialog's
        // handler.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(d->currency(), code);
        // The serialized text is compared. AED's rate is the integer 1 in the list, yet it is
        // expected as "1.0", so the request carries the rate as a floating value.
        QCOMPARE(QString::fromStdString(d->buildRequest(QDate(2026, 1, 15))["exchange_rate"].dump()), rate);
    }

    // ---------------------------------------------------------------------------- posting

    // In either language: the refusal reads the screen's language and goes once mended.
    void everyLineNeedsAnAccount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("English") << "en" << "Select a ledger for all entry rows.";
        // Instead of exact text, the Arabic case checks that the message contains characters from
        // the Arabic Unicode block.
        QTest::newRow("Arabic") << "ar" << "";
    }
    void everyLineNeedsAnAccount()
    {
        QFETCH(QString, language);
        QFETCH(QString, refusal);
        // Switches the app's language for this test; the guard restores English however the test
        // ends.
        AppLocale::setLocale(language);
        const auto restore = qScopeGuard([] { AppLocale::setLocale(QStringLiteral("en")); });
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        // The dialog must be the active window before focus can be checked later.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        chooseAccount(d, 0, 0);
        type(lineField(d, 0, "lineDebit"), "100");
        type(lineField(d, 1, "lineCredit"), "100");
        // The button is enabled because the journal is balanced and above zero, so the missing
        // account is caught only when posting.
        QVERIFY(d->findChild<QPushButton*>("postJournalButton")->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton*>("postJournalButton"), Qt::LeftButton);
        if (refusal.isEmpty()) {
            const QString shown = d->errorText();
            // Any character in U+0600 to U+06FF counts as Arabic text.
            QVERIFY2(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; }),
                     qPrintable(shown));
        } else
            QCOMPARE(d->errorText(), refusal);
        // The user is left at the line without an account: marked, in view, with the focus.
        auto* missing = lineRow(d, 1)->findChild<QComboBox*>("lineAccount");
        QVERIFY(missing->property("error").toBool());
        QVERIFY(!lineRow(d, 0)->findChild<QComboBox*>("lineAccount")->property("error").toBool());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(missing));
        QVERIFY(d->findChild<QLabel*>("journalError")->isVisible());
        // The refusal happens before any request: the dialog is not busy, and after a short wait
        // the server has still received no create.
        QVERIFY(!d->isBusy());
        QTest::qWait(30);
        QCOMPARE(server->requestCount(kCreate), 0);
        // Mended: the message goes once every line has its account.
        chooseAccount(d, 1, 1);
        QVERIFY(d->errorText().isEmpty());
        QVERIFY(!d->findChild<QLabel*>("journalError")->isVisible());
        QVERIFY(!missing->property("error").toBool());
    }

    void postBody()
    {
        // The reply is held for 200 ms so the busy state can be observed while the request is in
        // flight.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}).withDelay(200));
        auto s = openScreen();
        // QPointer lets the test see the dialog being deleted after a successful post.
        QPointer<JournalEntryDialog> d = s->_showCreateJournalDialog();
        // Leading and trailing spaces are typed on purpose; the body below expects them trimmed.
        type(d->findChild<QLineEdit*>("journalNumberField"), "  JV-00042 ");
        type(d->findChild<QLineEdit*>("referenceField"), " ADJ-7 ");
        auto* currency = d->findChild<QComboBox*>("currencyCombo");
        // Index 1 is USD in the default rates, and index 1 of the branch combo is BR-2.
        currency->setCurrentIndex(1);
        emit currency->activated(1);
        auto* branchCombo = d->findChild<QComboBox*>("branchCombo");
        branchCombo->setCurrentIndex(1);
        emit branchCombo->activated(1);
        chooseAccount(d, 0, 0);
        chooseAccount(d, 1, 1);
        d->_addLine();
        chooseAccount(d, 2, 2);
        // 100.125 is exact as a double and rounds up to 10013 cents. This matches the credits of
        // 75 + 25.13, so the journal balances, and the body sends the debit as 100.13.
        type(lineField(d, 0, "lineDebit"), "100.125");
        type(lineField(d, 1, "lineCredit"), "75");
        type(lineField(d, 2, "lineCredit"), "25.13");
        d->findChild<QPlainTextEdit*>("notesField")->setPlainText("  Rent for January  ");
        QCOMPARE(text(d, "journalBalanceStatus"), QStringLiteral("Double Entry Balanced"));
        d->findChild<QPushButton*>("postJournalButton")->click();
        // While the request is pending, both post and cancel are disabled.
        QVERIFY(d->isBusy());
        QVERIFY(!d->findChild<QPushButton*>("postJournalButton")->isEnabled());
        QVERIFY(!d->findChild<QPushButton*>("cancelButton")->isEnabled());
        // After success the refresh callback runs once and the dialog goes away.
        QTRY_COMPARE(refreshed, 1);
        QTRY_VERIFY(d.isNull());
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.path, kCreate);
        // The whole body is compared as text, so key order, trimming, cent rounding and "0.0" for
        // empty sides are all part of the check.
        QCOMPARE(QString::fromUtf8(r.body),
                 QStringLiteral("{\"dataid\":\"T-1\",\"voucher_no\":\"JV-00042\",\"voucher_date\":\"2026-01-15\","
                                "\"voucher_type_id\":2,\"narration\":\"Rent for January\",\"total_amount\":100.13,"
                                "\"currency_code\":\"USD\",\"exchange_rate\":3.6725,\"branch_id\":\"BR-2\",\"details\":["
                                "{\"ledger_id\":15,\"debit\":100.13,\"credit\":0.0},"
                                "{\"ledger_id\":11,\"debit\":0.0,\"credit\":75.0},"
                                "{\"ledger_id\":1,\"debit\":0.0,\"credit\":25.13}],\"ref_no\":\"ADJ-7\"}"));
        // A further wait shows the callback is not called again.
        QTest::qWait(20);
        QCOMPARE(refreshed, 1);
    }

    void noReferenceNoKey()
    {
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        d->_chooseAccount(0, 15);
        d->_chooseAccount(1, 11);
        d->_editDebit(0, "10");
        d->_editCredit(1, "10");
        const Json body = d->buildRequest(QDate(2026, 1, 15));
        // An empty reference leaves ref_no out entirely.
        QVERIFY(!body.contains("ref_no"));
        // The other ten keys remain, narration included, even though no notes were entered.
        QCOMPARE(body.size(), size_t(10));
        QCOMPARE(body["dataid"].dump(), std::string("\"T-1\""));
    }

    void failedPost_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        // A failed reply's error text is shown as is; without one, a fixed message is shown.
        QTest::newRow("server error") << "{\"success\":false,\"error\":\"Ledger 99 does not exist in this workspace.\"}"
                                      << "Ledger 99 does not exist in this workspace.";
        QTest::newRow("no error text") << "{\"success\":false}" << "Saving voucher failed.";
    }
    void failedPost()
    {
        QFETCH(QString, reply);
        QFETCH(QString, error);
        // The stub answers with HTTP 400 and the row's JSON body.
        server->on("POST", kCreate, Reply(400, JsonUtil::parse(reply).value()));
        auto s = openScreen();
        auto* d = s->_showCreateJournalDialog();
        d->_chooseAccount(0, 15);
        d->_chooseAccount(1, 11);
        type(lineField(d, 0, "lineDebit"), "10");
        type(lineField(d, 1, "lineCredit"), "10");
        d->_postJournal();
        QVERIFY(d->isBusy());
        // QTRY waits for the failed reply to end the busy state.
        QTRY_VERIFY(!d->isBusy());
        QCOMPARE(d->errorText(), error);
        QVERIFY(d->findChild<QLabel*>("journalError")->isVisible());
        // On failure the dialog stays open with both buttons enabled again, the typed amounts kept
        // and the refresh callback not called.
        QVERIFY(d->isVisible());
        QVERIFY(d->findChild<QPushButton*>("postJournalButton")->isEnabled());
        QVERIFY(d->findChild<QPushButton*>("cancelButton")->isEnabled());
        QCOMPARE(lineField(d, 0, "lineDebit")->text(), QStringLiteral("10"));
        QCOMPARE(refreshed, 0);
    }
};

// The moc include after the test macro is needed because the Q_OBJECT class is declared in this
// .cpp file.
KESTROVA_TEST_MAIN(TestManualJournals)
#include "tst_manual_journals.moc"
