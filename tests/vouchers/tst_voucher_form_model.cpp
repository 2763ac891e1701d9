// The voucher forms' model on its own: absent arguments read as empty ones, the exchange rate and
// the user's data id, callbacks that replace the arguments they belong to, the rows (never fewer
// than one, keys never reused), totals summed from each row's cents, and the due date of terms.
#include "test_main.h"

#include "vouchers/voucher_form_model.h"

#include <QTest>
#include <QTimeZone>

namespace {

// A row carrying a key, which VoucherFormRows sets: the first row holds key 1 although the field
// defaults to 0.
struct KeyedRow {
    quint64 key = 0;
    std::optional<qint64> itemId;
};

// A row with no key, enough for the tests that only count rows or total them; qty starts at 1, so
// a row given only a rate is one unit.
struct PlainRow {
    std::optional<qint64> itemId;
    double qty = 1.0;
    double rate = 0.0;
    double disc = 0.0;
    double tax = 0.0;
};

// Lists the rows' keys in the order all() returns them, so a test can compare them with an
// expected list.
std::vector<quint64> keysOf(const VoucherFormRows<KeyedRow>& rows)
{
    std::vector<quint64> keys;
    for (const KeyedRow& r : rows.all())
        keys.push_back(r.key);
    return keys;
}

} // namespace

class TstVoucherFormModel : public QObject {
    Q_OBJECT
private slots:
    void absentArgumentsAreEmpty()
    {
        // Every list and the rates are passed as nullptr, and both callbacks as empty. The checks
        // below expect non-null empty lists back, and a rate of 1.0 for any currency.
        const VoucherFormArguments a(Json::object(), nullptr, nullptr, nullptr, QStringLiteral("all"), QStringLiteral("AED"),
                                     nullptr, {}, {});
        QVERIFY(a.items && a.items->empty());
        QVERIFY(a.ledgers && a.ledgers->empty());
        QVERIFY(a.branches && a.branches->empty());
        QVERIFY(a.exchangeRates && a.exchangeRates->empty());
        QCOMPARE(a.exchangeRate(QStringLiteral("AED")), 1.0);
        // Running an absent callback does nothing.
        a.saved();
        a.cancelled();
    }

    void exchangeRate_data()
    {
        // The rates as the shell makes them, from the currency list.
        QTest::addColumn<QString>("currencies");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("expected");
        // The currency list mixes a number, a numeric text, a null, a zero and a text that is no
        // number, so each row below picks one kind out of the same list.
        const QString list = QStringLiteral(R"([{"code":"USD","exchange_rate":3.6725},{"code":"EUR","exchange_rate":"4.01"},)"
                                            R"({"code":"GBP","exchange_rate":null},{"code":"INR","exchange_rate":0},)"
                                            R"({"code":"OMR","exchange_rate":"n/a"}])");
        QTest::newRow("a number") << list << "USD" << 3.6725;
        // A zero rate is kept as 0, unlike null or a non-numeric text, which fall back to 1.0.
        QTest::newRow("a zero is a number") << list << "INR" << 0.0;
        QTest::newRow("a numeric text") << list << "EUR" << 4.01;
        QTest::newRow("a text that is no number") << list << "OMR" << 1.0;
        QTest::newRow("null") << list << "GBP" << 1.0;
        QTest::newRow("missing") << list << "JPY" << 1.0;
        // Codes are matched exactly: "usd" does not find "USD" and falls back to 1.0.
        QTest::newRow("case differs") << list << "usd" << 1.0;
        QTest::newRow("no currencies") << QStringLiteral("[]") << "USD" << 1.0;
    }
    void exchangeRate()
    {
        QFETCH(QString, currencies);
        QFETCH(QString, currency);
        QFETCH(double, expected);
        const Json list = Json::parse(currencies.toStdString());
        const VoucherFormArguments a(Json::object(), nullptr, nullptr, nullptr, QString(), QString(),
                                     std::make_shared<ExchangeRates>(ExchangeRates::of(Currency::decodeList(JsonList(list.begin(), list.end())))), {}, {});
        QCOMPARE(a.exchangeRate(currency), expected);
    }

    void dataid_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected"); // as JSON text
        // dataid() gives back the user record's JSON value unchanged, so a number stays a number
        // and a text stays a text.
        QTest::newRow("a number") << R"({"name":"Sara","dataid":7})" << "7";
        QTest::newRow("a text") << R"({"dataid":"ws-7"})" << R"("ws-7")";
        QTest::newRow("missing") << R"({"name":"Sara"})" << "null";
        // A user record that is null, or that is not an object, has no dataid and gives null.
        QTest::newRow("no user record") << "null" << "null";
        QTest::newRow("not an object") << R"(["dataid",7])" << "null";
    }
    void dataid()
    {
        QFETCH(QString, user);
        QFETCH(QString, expected);
        const VoucherFormArguments a(Json::parse(user.toStdString()), nullptr, nullptr, nullptr, QString(), QString(),
                                     nullptr, {}, {});
        // Comparing the dumped JSON tells 7 from "7", which comparing the values as plain text
        // would not.
        QCOMPARE(QString::fromStdString(a.dataid().dump()), expected);
    }

    // A form's callback may give the form new arguments (the shell reopens it): the callback that
    // runs is then destroyed while it runs, unless it runs from a copy.
    void callbackMayReplaceItsArguments()
    {
        // Stands in for the shell, which owns the arguments and may replace them from inside a
        // callback.
        struct Holder {
            VoucherFormArguments args;
        } holder;
        int saved = 0;
        int cancelled = 0;
        // Assigning default arguments drops the callbacks held in holder.args, including the one
        // that calls this.
        const auto replace = [&holder] { holder.args = VoucherFormArguments(); };
        holder.args = VoucherFormArguments(Json::object(), nullptr, nullptr, nullptr, QString(), QString(), nullptr,
                                           [&saved, replace, text = std::string(64, 'x')] {
                                               replace();
                                               saved += int(text.size());
                                           },
                                           [&cancelled] { ++cancelled; });
        // Cancel runs first, while the arguments are still the original ones, so the second
        // callback is shown to work before any replacement.
        holder.args.cancelled();
        QCOMPARE(cancelled, 1);
        holder.args.saved();
        // A count of 64 shows the captured string could still be read after the arguments holding
        // the callback were replaced.
        QCOMPARE(saved, 64);
        // After replace() both callbacks are empty, since default arguments carry none.
        QVERIFY(!holder.args.onSaved);
        QVERIFY(!holder.args.onCancel);
    }

    void rowsKeepOne()
    {
        // A fresh list already holds one row.
        VoucherFormRows<PlainRow> rows;
        QCOMPARE(rows.count(), 1);
        // Removing the only row is refused, and the call reports this by returning false.
        QVERIFY(!rows.remove(0));
        QCOMPARE(rows.count(), 1);
        rows.add();
        // Index 2 is past the two rows and -1 is before them; both are refused without changing
        // the count.
        QVERIFY(!rows.remove(2));
        QVERIFY(!rows.remove(-1));
        QCOMPARE(rows.count(), 2);
        QVERIFY(rows.remove(1));
        QCOMPARE(rows.count(), 1);
        // at() gives a null result for an index past the end, and a usable one for an existing
        // row.
        QVERIFY(!rows.at(1));
        QVERIFY(rows.at(0));
    }

    void rowKeys_data()
    {
        QTest::addColumn<int>("adds");
        QTest::addColumn<QList<int>>("removals"); // indexes, in order
        QTest::addColumn<QList<quint64>>("keys");
        // Keys start at 1 for the first row, and each add takes the next number; removing a row
        // never renumbers the rest.
        QTest::newRow("fresh") << 0 << QList<int>{} << QList<quint64>{1};
        QTest::newRow("added") << 2 << QList<int>{} << QList<quint64>{1, 2, 3};
        QTest::newRow("middle removed") << 2 << QList<int>{1} << QList<quint64>{1, 3};
        QTest::newRow("first removed") << 2 << QList<int>{0} << QList<quint64>{2, 3};
        QTest::newRow("last removed") << 2 << QList<int>{2} << QList<quint64>{1, 2};
        // Index 0 is removed three times: [1,2,3] becomes [2,3], then [3], and the third removal
        // is refused because one row must stay.
        QTest::newRow("all but one removed") << 2 << QList<int>{0, 0, 0} << QList<quint64>{3};
    }
    void rowKeys()
    {
        QFETCH(int, adds);
        QFETCH(QList<int>, removals);
        QFETCH(QList<quint64>, keys);
        VoucherFormRows<KeyedRow> rows;
        for (int i = 0; i < adds; ++i)
            rows.add();
        for (int index : removals)
            rows.remove(index);
        const std::vector<quint64> shown = keysOf(rows);
        QCOMPARE(QList<quint64>(shown.begin(), shown.end()), keys);
        // indexOfKey must find each remaining key at its current position; for example, key 3 is
        // at index 1 once the middle row is gone.
        for (int i = 0; i < int(keys.size()); ++i)
            QCOMPARE(rows.indexOfKey(keys[i]), i);
        // A row added after removals takes a key no row has had: a late result for a removed row
        // never lands on the new one.
        const quint64 fresh = rows.add().key;
        // The first row took 1 and the adds took 2 to adds + 1, so the new row takes adds + 2:
        // with two adds it gets 4, even when row 3 was removed.
        QCOMPARE(fresh, quint64(adds + 2));
        // Keys that were handed out but whose rows are gone must no longer be found.
        for (quint64 k = 1; k <= quint64(adds + 1); ++k)
            if (!keys.contains(k))
                QCOMPARE(rows.indexOfKey(k), -1);
    }

    void allHaveItems()
    {
        VoucherFormRows<KeyedRow> rows;
        // The first row starts with no item, so the check fails on a fresh list.
        QVERIFY(!rows.allHaveItems());
        rows.at(0)->itemId = 0; // an item whose id is 0 is still an item
        QVERIFY(rows.allHaveItems());
        rows.add();
        // A newly added row has no item yet, so the whole check fails again until that row gets
        // one.
        QVERIFY(!rows.allHaveItems());
        rows.at(1)->itemId = 22;
        QVERIFY(rows.allHaveItems());
    }

    // Each row's net and tax are rounded to cents before they are added, as each row's amount
    // shows them; adding unrounded figures and rounding the sum gives other totals.
    void totals_data()
    {
        QTest::addColumn<QList<double>>("rates"); // one row each, qty 1
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("disc");
        QTest::addColumn<long long>("netCents");
        QTest::addColumn<long long>("vatCents");
        QTest::newRow("no rows") << QList<double>{} << 0.0 << 0.0 << 0LL << 0LL;
        QTest::newRow("one row") << QList<double>{100.0} << 5.0 << 0.0 << 10000LL << 500LL;
        // 0.333 is 33.3 cents, rounded to 33 per row and 99 in all; adding first would give 0.999,
        // or 100 cents.
        QTest::newRow("thirds of a cent") << QList<double>{0.333, 0.333, 0.333} << 0.0 << 0.0 << 99LL << 0LL;
        // Each row's 5 % tax on 0.10 is half a cent, rounded up to 1, so 3 in all; the unrounded
        // sum of 1.5 cents would give 2.
        QTest::newRow("half-cent taxes") << QList<double>{0.10, 0.10, 0.10} << 5.0 << 0.0 << 30LL << 3LL;
        // 33 % off 10.00 leaves 6.70 per row, 1340 for two, and each row's 5 % tax comes to 34
        // cents, 68 for two.
        QTest::newRow("discount then tax") << QList<double>{10.0, 10.0} << 5.0 << 33.0 << 1340LL << 68LL;
        // A row beyond what cents hold counts nothing (saving refuses it).
        QTest::newRow("a row too large") << QList<double>{1e300, 1.0} << 5.0 << 0.0 << 100LL << 5LL;
    }
    void totals()
    {
        QFETCH(QList<double>, rates);
        QFETCH(double, tax);
        QFETCH(double, disc);
        QFETCH(long long, netCents);
        QFETCH(long long, vatCents);
        std::vector<PlainRow> rows;
        for (double rate : rates)
            rows.push_back(PlainRow{std::nullopt, 1.0, rate, disc, tax});
        // VoucherFormTotals::of takes the rows and a function giving each row's Line, and sums the
        // lines' cents; here every row is priced as a sales line.
        const VoucherFormTotals t = VoucherFormTotals::of(
            rows, [](const PlainRow& r) { return VoucherAmounts::salesLine(r.qty, r.rate, r.disc, r.tax); });
        QCOMPARE(t.net.cents(), netCents);
        QCOMPARE(t.vat.cents(), vatCents);
        // The gross must equal net plus VAT exactly, with no rounding of its own.
        QCOMPARE(t.gross.cents(), netCents + vatCents);
    }

    void dueDate_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QList<int>>("netDays");
        QTest::addColumn<int>("days");
        // An invoice offers net terms of 15, 30 and 60 days; a bill offers only 30 and 60.
        const QList<int> invoice{15, 30, 60};
        const QList<int> bill{30, 60};
        // Due on receipt means the voucher's own date and time, 0 days later.
        QTest::newRow("due on receipt") << "Due on Receipt" << invoice << 0;
        QTest::newRow("net 15") << "Net 15" << invoice << 15;
        QTest::newRow("net 30") << "Net 30" << invoice << 30;
        QTest::newRow("net 60") << "Net 60" << bill << 60;
        // Net 15 is not among a bill's terms, so it adds no days.
        QTest::newRow("terms the form does not offer") << "Net 15" << bill << 0;
        // Terms are matched by their exact spelling, so "net 30" counts as unknown.
        QTest::newRow("other spelling") << "net 30" << bill << 0;
        QTest::newRow("empty") << "" << bill << 0;
    }
    void dueDate()
    {
        QFETCH(QString, terms);
        QFETCH(QList<int>, netDays);
        QFETCH(int, days);
        // The time is 23:30 UTC, late in the day. The due date is compared with addDays on this
        // same value, so it must keep this time, and 20 February plus 15 days crosses into March.
        const QDateTime date(QDate(2026, 2, 20), QTime(23, 30), QTimeZone::utc());
        QDateTime due;
        // The net days go in as a braced list with as many entries as the form offers: three for
        // an invoice, two for a bill.
        if (netDays.size() == 3)
            due = voucherDueDate(date, terms, {netDays[0], netDays[1], netDays[2]});
        else
            due = voucherDueDate(date, terms, {netDays[0], netDays[1]});
        QCOMPARE(due, date.addDays(days));
    }
};

KESTROVA_TEST_MAIN(TstVoucherFormModel)
#include "tst_voucher_form_model.moc"
