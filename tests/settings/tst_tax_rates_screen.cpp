// The tax-rate table: the rate text, the dialog's reading of its fields, filter and search, and the
// screen over the tax service: a change counts for tax calculations at once and is gone after a
// forced reload unless saved; rows are addressed by position even when ids repeat; "Save All"
// reports what the write gave.
#include "transient_fixture.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>
#include "temp_prefs.h"

#include "screens/shell/gatekeeper.h"
#include "screens/settings/tax_rates_screen.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"
#include "services/tax/tax_engine.h"
#include "services/tax/tax_service.h"
#include "locale/app_locale.h"
#include "prefs/preferences_store.h"
#include "widgets/transient_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Unlike the helper in the model tests, the id is given by the caller, so tests can repeat an id
// on purpose. The name is read as UTF-8.
TaxRate rate(const char* id, const char* country, const char* name, double r, bool active = true)
{
    return TaxRate(QString::fromLatin1(id), QString::fromLatin1(country), QString::fromUtf8(name), r, active);
}

TaxBreakdown breakdown(const char* country)
{
    // Waits at most 10 s. On a timeout it returns an empty breakdown, with no components and a
    // zero total.
    QFuture<TaxBreakdown> f = TaxEngine(QString::fromLatin1(country)).calculateTax();
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 10000))
        return {};
    return f.result();
}

QStringList namesOf(const QList<TaxRate>& rates)
{
    QStringList out;
    for (const TaxRate& r : rates)
        out << r.name;
    return out;
}

} // namespace

class TestTaxRatesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> prefs;

    // A screen over a stored table (the service then reads it from the preferences).
    std::unique_ptr<TaxRatesScreen> openOver(const QList<TaxRate>& stored)
    {
        // An empty list saves nothing, so the screen starts from the service's usual sources.
        if (!stored.isEmpty()) {
            QFuture<bool> saved = TaxService().saveRates(makeTaxRateList(stored));
            // Returns null if the save does not finish within 5 s, which the callers' checks
            // catch.
            if (!QTest::qWaitFor([&] { return saved.isFinished(); }, 5000))
                return nullptr;
            TaxService::resetForTesting(); // read back from the preferences, as at a start
        }
        auto s = std::make_unique<TaxRatesScreen>();
        // A real size and a shown window give the widgets real geometry, which the
        // header-alignment test measures.
        s->resize(1100, 700);
        s->show();
        return s;
    }

private slots:
    void init()
    {
        prefs = std::make_unique<TempPrefs>();
        TaxService::resetForTesting();
        TestSupport::freshTransientMessages();
        // Resets the clock hook with an empty callable, so a fixed clock from an earlier test does
        // not carry over.
        TaxRatesScreen::setClockForTesting({});
    }
    void cleanup()
    {
        TaxService::resetForTesting();
        prefs.reset();
    }

    // The in-memory replacement: later fetches and calculations see that very list; nothing is stored.
    void replaceRatesWithoutWriting()
    {
        // The raw preference file, read before the replace. It must come out byte-for-byte the
        // same afterwards.
        const QByteArray before = prefs->readRaw();
        const TaxRateList mine = makeTaxRateList({rate("x", "QA", "VAT", 0.05), rate("y", "QA", "Levy", 0.02)});
        // replaceRates swaps only the list held in memory: the following fetch returns the same
        // object, and QA totals 0.05 + 0.02 = 0.07.
        TaxService().replaceRates(mine);
        QFuture<TaxRateList> f = TaxService().fetchRates();
        QTRY_VERIFY(f.isFinished());
        QCOMPARE(f.result().get(), mine.get());
        QCOMPARE(breakdown("QA").totalRate, 0.07);
        QCOMPARE(prefs->readRaw(), before);
        QVERIFY(!PreferencesStore::instance().text(QString::fromLatin1(TaxService::kCacheKey)).has_value());
    }

    void rateText_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        // The cell text drops trailing zeros (0.125 becomes "12.5%", 0.1 becomes "10%"). The
        // edit-field text always has two decimals: 0.0025 becomes "0.25", 0.1 becomes "10.00".
        QTest::newRow("5 %") << 0.05 << "5%" << "5.00";
        QTest::newRow("12.5 %") << 0.125 << "12.5%" << "12.50";
        QTest::newRow("10 %") << 0.1 << "10%" << "10.00";
        QTest::newRow("100 %") << 1.0 << "100%" << "100.00";
        QTest::newRow("0 %") << 0.0 << "0%" << "0.00";
        QTest::newRow("10.1 %") << 0.101 << "10.1%" << "10.10";
        QTest::newRow("0.25 %") << 0.0025 << "0.25%" << "0.25";
    }
    void rateText()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(TaxTable::rateText(rate), text);
        QCOMPARE(TaxTable::percentFieldText(rate), field);
    }

    // Empty rate text is 0 %; a text that does not read as a number is refused.
    void readEntry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("storedCountry");
        QTest::addColumn<double>("stored");
        using P = TaxTable::EntryProblem;
        // The country is trimmed and upper-cased (" ae " becomes "AE"), and the name is trimmed.
        // The typed percent is divided by 100, so 12.5 is stored as 0.125.
        QTest::newRow("12.5") << " ae " << " VAT " << "12.5" << int(P::None) << "AE" << 0.125;
        QTest::newRow("empty rate") << "IN" << "GST" << "" << int(P::None) << "IN" << 0.0;
        QTest::newRow("two points") << "IN" << "GST" << "5.5.5" << int(P::BadRate) << "" << 0.0;
        QTest::newRow("bare point") << "IN" << "GST" << "." << int(P::BadRate) << "" << 0.0;
        // A country made only of a space counts as missing once trimmed.
        QTest::newRow("no country") << " " << "GST" << "5" << int(P::MissingCountryOrName) << "" << 0.0;
        QTest::newRow("no name") << "IN" << "" << "5" << int(P::MissingCountryOrName) << "" << 0.0;
    }
    void readEntry()
    {
        QFETCH(QString, country);
        QFETCH(QString, name);
        QFETCH(QString, rateText);
        QFETCH(int, problem);
        QFETCH(QString, storedCountry);
        QFETCH(double, stored);
        TaxTable::Entry e;
        QCOMPARE(int(TaxTable::readEntry(country, name, rateText, true, &e)), problem);
        // The entry is checked only when the reader reports no problem.
        if (problem == int(TaxTable::EntryProblem::None)) {
            QCOMPARE(e.country, storedCountry);
            QCOMPARE(e.rate, stored);
            QCOMPARE(e.name, name.trimmed());
        }
    }

    void filterAndSearch_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("rows");
        // Expected values are positions in the input list, not ids.
        QTest::newRow("everything") << "ALL" << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("one country") << "IN" << "" << QList<int>{1, 2};
        // Name search ignores case: "cgst" finds "CGST 9%".
        QTest::newRow("name any case") << "ALL" << "cgst" << QList<int>{1};
        // Search also matches the country: "sa" finds only the SA row.
        QTest::newRow("country by search") << "ALL" << "sa" << QList<int>{3};
        // Country filter and search must both match: no AE rate has "gst" in it.
        QTest::newRow("search and country combine") << "AE" << "gst" << QList<int>{};
        // The search text is not trimmed: " vat" needs a space before "vat", and no name or
        // country has one.
        QTest::newRow("leading space counts") << "ALL" << " vat" << QList<int>{};
        QTest::newRow("without it") << "ALL" << "vat" << QList<int>{0, 3};
        // A country that no rate has gives no rows, not every row.
        QTest::newRow("vanished country") << "OM" << "" << QList<int>{};
    }
    void filterAndSearch()
    {
        QFETCH(QString, country);
        QFETCH(QString, search);
        QFETCH(QList<int>, rows);
        const QList<TaxRate> rates{rate("a", "AE", "VAT 5%", 0.05), rate("b", "IN", "CGST 9%", 0.09),
                                   rate("c", "IN", "SGST 9%", 0.09), rate("d", "SA", "VAT 15%", 0.15)};
        QCOMPARE(TaxTable::filtered(rates, country, search), rows);
        // "ALL" comes first, then each country once, although IN appears twice.
        QCOMPARE(TaxTable::countries(rates), (QStringList{"ALL", "AE", "IN", "SA"}));
        // Only a count of 1 takes the singular.
        QCOMPARE(TaxTable::countText(1), QStringLiteral("1 rate"));
        QCOMPARE(TaxTable::countText(0), QStringLiteral("0 rates"));
        QCOMPARE(TaxTable::countText(2), QStringLiteral("2 rates"));
    }

    // In Arabic the count reads Arabic for every count, its number in Western digits.
    void arabicCountText_data()
    {
        QTest::addColumn<int>("n");
        // A spread of counts, from 0 and 1 up to values past 10 and 100.
        for (int n : {0, 1, 2, 3, 10, 11, 99, 100, 102})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void arabicCountText()
    {
        QFETCH(int, n);
        // The locale is switched back before the checks, so a failing check does not leave Arabic
        // set for later tests.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const QString text = TaxTable::countText(n);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
        // The digits must stand alone: for n = 1, the boundaries reject a "1" that is part of "10"
        // or "11".
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\D)%1(\\D|$)").arg(n))), qPrintable(text));
    }

    // The screen is one instance kept across language switches: the refresh a switch brings reads
    // its texts again in the new language, and back.
    void textsFollowALanguageSwitch_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("english");
        QTest::newRow("title") << "screenTitle" << "Tax Configuration";
        QTest::newRow("save all") << "saveAllButton" << "Save All";
        QTest::newRow("add rate") << "addRateButton" << "Add Rate";
        QTest::newRow("search hint") << "taxSearchField" << "Search name or country…";
        // taxHeadLabel names every column head; the lookup below keeps only the one whose
        // taxColumn is 1.
        QTest::newRow("a column") << "taxHeadLabel" << "COUNTRY";
    }
    void textsFollowALanguageSwitch()
    {
        QFETCH(QString, widget);
        QFETCH(QString, english);
        auto screen = openOver({rate("a", "AE", "VAT", 0.05)});
        QVERIFY(screen);
        const auto textOf = [&] {
            // Several widgets can share an object name. A line edit is judged by its placeholder,
            // and a head label of any column other than 1 is skipped.
            for (QWidget* w : screen->findChildren<QWidget*>(widget)) {
                if (auto* edit = qobject_cast<QLineEdit*>(w))
                    return edit->placeholderText();
                if (w->property("taxColumn").isValid() && w->property("taxColumn").toInt() != 1)
                    continue;
                if (auto* label = qobject_cast<QLabel*>(w))
                    return label->text();
                if (auto* button = qobject_cast<QPushButton*>(w))
                    return button->text();
            }
            return QString();
        };
        QCOMPARE(textOf(), english);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        screen->refreshView();
        const QString arabic = textOf();
        // Back to English before the Arabic check, so a failure does not leave the locale
        // switched.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(arabic.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(arabic));
        screen->refreshView();
        QCOMPARE(textOf(), english);
    }

    // A rate added through the dialog counts for the tax engine before "Save All"; a forced reload
    // reads the stored table again and it is gone.
    void addedRateCountsAtOnceAndGoesOnReload()
    {
        auto screen = openOver({rate("AE_0", "AE", "VAT 5%", 0.05)});
        auto* area = screen->findChild<QStackedWidget*>("taxTableArea");
        // Page 0 of the stacked area is the loading text, shown before the fetch finishes.
        QCOMPARE(area->currentIndex(), 0); // "Loading tax rates…" first
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->rates().size(), 1);
        // Before the dialog is used, no ZZ rate exists for the engine to find.
        QCOMPARE(breakdown("ZZ").components.size(), 0);

        // The new rate's id is "tax_" followed by this fixed clock value.
        TaxRatesScreen::setClockForTesting([] { return qint64(1700000000123); });
        QPointer<TaxRateDialog> d = screen->_showEditDialog();
        QTest::keyClicks(d->countryField(), "zz9 zz");
        QCOMPARE(d->countryField()->text(), QStringLiteral("ZZZZ")); // digits and spaces refused, upper case at once
        // The keyed-in "ZZZZ" is replaced so the rate matches the "ZZ" lookups below.
        d->countryField()->setText("ZZ");
        QTest::keyClicks(d->nameField(), "Levy");
        QTest::keyClicks(d->rateField(), "12.5");
        d->findChild<QPushButton*>("taxRateConfirmButton")->click();
        // Confirming deletes the dialog, which clears the QPointer.
        QTRY_VERIFY(d.isNull());
        QCOMPARE(screen->rates().size(), 2);
        // The new rate is appended at the end, with the typed 12.5 stored as 0.125.
        QCOMPARE(screen->rates().last(), rate("tax_1700000000123", "ZZ", "Levy", 0.125));

        const TaxBreakdown live = breakdown("ZZ");
        QCOMPARE(live.components.size(), 1);
        QCOMPARE(live.totalRate, 0.125);

        // The reload button forces the service to read the stored table again. That table never
        // had the ZZ rate, so it disappears from both the screen and the engine.
        screen->findChild<QToolButton*>("reloadRatesButton")->click();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(namesOf(screen->rates()), QStringList{"VAT 5%"});
        QCOMPARE(breakdown("ZZ").components.size(), 0);
    }

    // Two rates with one id: delete and edit touch the tapped row only.
    void rowsByPosition()
    {
        // Both rows carry the id "dup", so only their position tells them apart.
        auto screen = openOver({rate("dup", "AE", "VAT 5%", 0.05), rate("dup", "AE", "Excise", 0.5)});
        QTRY_VERIFY(!screen->isLoading());
        QPointer<TaxRateDialog> edit = screen->_showEditDialog(1);
        // The dialog for row 1 shows 0.5 as "50.00", which shows it opened on Excise and not on
        // the first "dup".
        QCOMPARE(edit->rateField()->text(), QStringLiteral("50.00"));
        edit->nameField()->setText("Excise 100");
        edit->rateField()->setText("100");
        edit->findChild<QPushButton*>("taxRateConfirmButton")->click();
        QTRY_VERIFY(edit.isNull());
        QCOMPARE(namesOf(screen->rates()), (QStringList{"VAT 5%", "Excise 100"}));
        // Editing keeps the row's id.
        QCOMPARE(screen->rates()[1].id, QStringLiteral("dup"));

        // The confirmation names the row to be deleted as "name (country)".
        QPointer<QDialog> confirm = screen->_deleteRate(0);
        QVERIFY(confirm->findChild<QLabel*>("deleteTaxRateText")->text().contains("VAT 5% (AE)"));
        confirm->findChild<QPushButton*>("deleteConfirmButton")->click();
        QTRY_VERIFY(confirm.isNull());
        QCOMPARE(namesOf(screen->rates()), QStringList{"Excise 100"});
        // Without any save, the engine already sees only "Excise 100", so AE totals 1.0.
        QCOMPARE(breakdown("AE").totalRate, 1.0);

        // The filter stays on a country that no rate has any more.
        screen->setCountryFilter("AE");
        QPointer<QDialog> last = screen->_deleteRate(0);
        last->findChild<QPushButton*>("deleteConfirmButton")->click();
        QTRY_VERIFY(last.isNull());
        QCOMPARE(screen->countryFilter(), QStringLiteral("AE"));
        // Page 1 of the stacked area is the empty view, shown once the last row is deleted.
        QCOMPARE(screen->findChild<QStackedWidget*>("taxTableArea")->currentIndex(), 1);
        QCOMPARE(screen->findChild<QLabel*>("taxEmptyText")->text(), QStringLiteral("No tax rates found"));
    }

    // A header and its cells follow one alignment rule, in either direction and after a switch
    // of direction, so "TAX NAME" stands over the names and "RATE" over the rates.
    void headersStandOverTheirValues_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("switched"); // built left to right, then turned round
        QTest::newRow("left to right") << int(Qt::LeftToRight) << false;
        QTest::newRow("right to left") << int(Qt::RightToLeft) << false;
        QTest::newRow("switched to right to left") << int(Qt::RightToLeft) << true;
    }
    void headersStandOverTheirValues()
    {
        QFETCH(int, direction);
        QFETCH(bool, switched);
        const auto dir = Qt::LayoutDirection(direction);
        // Restores left-to-right when the test ends, even if a failed check returns early.
        struct DirectionBack {
            ~DirectionBack() { qApp->setLayoutDirection(Qt::LeftToRight); }
        } back;
        // Unswitched rows set the direction before the screen is built; switched rows set it only
        // after loading.
        if (!switched)
            qApp->setLayoutDirection(dir);
        std::unique_ptr<TaxRatesScreen> screen = openOver({rate("v", "AE", "VAT 5%", 0.05)});
        QTRY_VERIFY(!screen->isLoading());
        if (switched)
            qApp->setLayoutDirection(dir); // as a switch of language does
        // Handles pending events so the layout reflects the new direction before anything is
        // measured.
        QTest::qWait(0);
        QLabel* heads[TaxTable::kColumnCount] = {};
        // Head labels are placed in the array by their taxColumn property, so heads[i] is the head
        // of column i.
        for (QLabel* l : screen->findChildren<QLabel*>("taxHeadLabel"))
            heads[l->property("taxColumn").toInt()] = l;
        const struct {
            TaxTable::Column column;
            const char* cell;
        } cells[] = {{TaxTable::Column::Number, "cellNumber"}, {TaxTable::Column::Name, "cellName"},
                     {TaxTable::Column::Rate, "cellRate"}};
        for (const auto& c : cells) {
            QLabel* head = heads[int(c.column)];
            auto* cell = screen->findChild<QLabel*>(QLatin1String(c.cell));
            QVERIFY2(head && cell, c.cell);
            // Only the horizontal alignment bits have to match between head and cell; vertical
            // alignment may differ.
            QCOMPARE(head->alignment() & Qt::AlignHorizontal_Mask, cell->alignment() & Qt::AlignHorizontal_Mask);
            QCOMPARE(head->alignment(), TaxTable::columnAlignment(c.column, dir));
            const QRect h(head->mapTo(screen.get(), QPoint(0, 0)), head->size());
            const QRect v(cell->mapTo(screen.get(), QPoint(0, 0)), cell->size());
            // The left and right edges of head and cell must agree to within 2 pixels.
            QVERIFY2(qAbs(h.left() - v.left()) <= 2 && qAbs(h.right() - v.right()) <= 2, c.cell);
        }
        // The name head follows the reading direction, while the rate head is right-aligned in
        // both directions.
        const Qt::Alignment reading = dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        QVERIFY(heads[int(TaxTable::Column::Name)]->alignment() & reading);
        QVERIFY(heads[int(TaxTable::Column::Rate)]->alignment() & Qt::AlignRight);
    }

    void refusedDialogKeepsTable()
    {
        auto screen = openOver({rate("a", "AE", "VAT 5%", 0.05)});
        QTRY_VERIFY(!screen->isLoading());
        QPointer<TaxRateDialog> d = screen->_showEditDialog();
        d->countryField()->setText("IN");
        d->nameField()->setText("GST");
        // A rate with two points is refused: the dialog stays open and shows the number hint.
        d->rateField()->setText("5.5.5");
        d->findChild<QPushButton*>("taxRateConfirmButton")->click();
        QVERIFY(d && d->isVisible());
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Enter the rate as a number, e.g. 5 or 12.5"});
        TestSupport::freshTransientMessages();
        // With the rate cleared it would read as 0 %, so the refusal that follows comes from the
        // empty name.
        d->nameField()->clear();
        d->rateField()->clear();
        d->findChild<QPushButton*>("taxRateConfirmButton")->click();
        QVERIFY(d && d->isVisible());
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Country and name are required"});
        // Neither refused confirm added a row.
        QCOMPARE(screen->rates().size(), 1);
        d->close();
    }

    void saveAllReportsTheWrite()
    {
        auto screen = openOver({rate("a", "AE", "VAT 5%", 0.05)});
        QTRY_VERIFY(!screen->isLoading());
        screen->findChild<QPushButton*>("saveAllButton")->click();
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"Tax rates saved successfully"});
        // A successful Save All leaves a copy stored under kCacheKey.
        QVERIFY(PreferencesStore::instance().text(QString::fromLatin1(TaxService::kCacheKey)).has_value());

        // A store that cannot be written: no success message.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/prefs.json"));
        // The store now points at a directory, so the next write fails.
        PreferencesStore::instance().resetForTesting(dir.path() + "/prefs.json");
        TestSupport::freshTransientMessages();
        screen->_saveRates();
        // A failed write still produces exactly one message, but not the success text.
        QTRY_COMPARE(TransientMessages::instance().history().size(), 1);
        QVERIFY(!TransientMessages::instance().history().contains("Tax rates saved successfully"));
    }

    // Shown again: filter and search start afresh, unsaved changes are still there.
    void reopenResets()
    {
        auto screen = openOver({rate("a", "AE", "VAT 5%", 0.05), rate("b", "IN", "GST", 0.18)});
        QTRY_VERIFY(!screen->isLoading());
        TaxTable::Entry e{"SA", "VAT 15%", 0.15, true};
        // Added in memory only and never saved.
        screen->addRate(e);
        screen->setCountryFilter("IN");
        screen->findChild<QLineEdit*>("taxSearchField")->setText("gst");
        // Filter IN together with search "gst" leaves only position 1, the GST row.
        QCOMPARE(screen->_filtered(), QList<int>{1});
        QCOMPARE(screen->findChild<QLabel*>("taxCountChip")->text(), QStringLiteral("1 rate"));
        screen->reopen();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->countryFilter(), QStringLiteral("ALL"));
        QCOMPARE(screen->searchQuery(), QString());
        QCOMPARE(screen->findChild<QLineEdit*>("taxSearchField")->text(), QString());
        // The unsaved SA rate is still there after reopen, in its place at the end.
        QCOMPARE(namesOf(screen->rates()), (QStringList{"VAT 5%", "GST", "VAT 15%"}));
        QCOMPARE(screen->findChild<QLabel*>("taxCountChip")->text(), QStringLiteral("3 rates"));
        // The country filter "ALL" is shown as "All Countries" in the combo box.
        QCOMPARE(screen->findChild<QComboBox*>("taxCountryFilter")->currentText(), QStringLiteral("All Countries"));
    }

    // The shell keeps one tax-rate view: a rebuild while it is shown keeps its state, showing it
    // again after another view starts its filter afresh.
    void shellKeepsOneInstance()
    {
        // Both the default and the current base URL are set for this test; the current one is
        // cleared at the end.
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:9/kestrova_backend"));
        QFuture<bool> saved = TaxService().saveRates(makeTaxRateList({rate("a", "AE", "VAT 5%", 0.05), rate("b", "IN", "GST", 0.18)}));
        QTRY_VERIFY(saved.isFinished());
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 720);
        shell->show();
        shell->onLoginSuccess(Json{{"name", "Sara"}, {"status", 1}}); // no workspace key: nothing is loaded
        shell->setActiveView(QStringLiteral("Tax Configuration"));
        QPointer<TaxRatesScreen> view = qobject_cast<TaxRatesScreen*>(shell->activeScreen());
        QVERIFY(view);
        QTRY_VERIFY(!view->isLoading());
        view->setCountryFilter("IN");
        // Collapsing the sidebar is the rebuild while the view is shown: the same instance stays
        // active and keeps the IN filter.
        shell->setSidebarCollapsed(true);
        QCOMPARE(shell->activeScreen(), view.data());
        QCOMPARE(view->countryFilter(), QStringLiteral("IN"));
        shell->setActiveView(QStringLiteral("Dashboard"));
        QVERIFY(view); // kept aside, not destroyed
        shell->setActiveView(QStringLiteral("Tax Configuration"));
        QCOMPARE(shell->activeScreen(), view.data());
        // Shown again after another view, the same instance has its filter reset to ALL.
        QCOMPARE(view->countryFilter(), QStringLiteral("ALL"));
        QTRY_VERIFY(!view->isLoading());
        QCOMPARE(view->rates().size(), 2);
        shell.reset();
        // The shell owns the view, so destroying the shell destroys the view and clears the
        // QPointer.
        QVERIFY(view.isNull());
        ApiClient::setBaseUrl(QString());
    }
};

KESTROVA_TEST_MAIN(TestTaxRatesScreen)
#include "tst_tax_rates_screen.moc"
