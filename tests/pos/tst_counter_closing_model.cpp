// The counter shift's pure side: the denominations of each currency and the counts and their
// parsing, the closing and opening request bodies (key order, untrimmed names, the breakdown's
// order, expected cash with the shift's cash takings, the shift named last, the amounts' number
// forms), the figures in cents, the opening time rules, the reading of the latest opening (with
// the server's takings) and of history rows.
#include "test_main.h"

#include "closing/shift_closing_model.h"
#include "money/money.h"

#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace ShiftClosing;

namespace {
// Collects the object's keys in the order its iterator yields them, so one QCOMPARE can check the
// whole key sequence of a request body or breakdown.
std::vector<std::string> keysOf(const Json& o)
{
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
    return keys;
}
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows, and its
// namesake reads each row's columns with QFETCH.
class TstCounterClosingModel : public QObject {
    Q_OBJECT
private slots:
    void parseCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: refused
        // Empty and blank texts read as a count of 0, not as a refusal, so an untouched count
        // field adds nothing and blocks nothing.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "  " << 0;
        QTest::newRow("whole") << "7" << 7;
        QTest::newRow("padded") << " 12 " << 12;
        QTest::newRow("zero") << "0" << 0;
        // From here on every row is refused: after trimming, only plain digits count. The
        // ten-digit row is refused although 1234567890 still fits in an int, so the length limit
        // lies below int's range.
        QTest::newRow("fraction") << "7.5" << -1;
        QTest::newRow("coins as an amount") << "1.75" << -1;
        QTest::newRow("decimal comma") << "1,75" << -1;
        QTest::newRow("negative") << "-2" << -1;
        QTest::newRow("plus sign") << "+3" << -1;
        QTest::newRow("letters") << "x" << -1;
        QTest::newRow("too long") << "1234567890" << -1;
    }
    void parseCount()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The result is empty for a refused text and holds the count otherwise; it is dereferenced
        // only after the presence check.
        const auto n = DenominationCounts::parseCount(text);
        if (expected < 0) QVERIFY(!n);
        else {
            QVERIFY(n);
            QCOMPARE(*n, expected);
        }
    }

    void countsRefuseNegativeAndUnknown()
    {
        DenominationCounts c;
        // setCount returns whether it took the count. A refused call leaves the earlier count in
        // place, so 200 still holds 2, and the total is 2 × 200.00 = 40000 cents.
        QVERIFY(c.setCount(200, 2));
        QVERIFY(!c.setCount(200, -1));
        // A default-built table has no denomination 3, so the call is refused rather than adding a
        // new piece.
        QVERIFY(!c.setCount(3, 1));
        QCOMPARE(c.count(200), 2);
        QCOMPARE(c.physicalTotal(), Money::fromCents(40000));
    }

    // Each currency's table: largest first, whole cents, and small enough coins that the count can
    // balance an expected cash that is not a whole amount (a greedy count of it leaves nothing).
    void denominationTables_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<double>("balances"); // an amount the table must make up exactly
        // For AED, 631.75 is 500 + 100 + 20 + 10 + 1 + 0.50 + 0.25, so the two coin pieces are
        // needed to balance it.
        QTest::newRow("AED") << "AED"
                             << QStringList{"1000", "500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25"}
                             << 631.75;
        // A lower-case code gets the same table as "AED", so the currency code is matched
        // regardless of case.
        QTest::newRow("lower-case code") << "aed"
                                         << QStringList{"1000", "500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25"}
                                         << 0.25;
        QTest::newRow("USD") << "USD"
                             << QStringList{"100", "50", "20", "10", "5", "2", "1", "0.25", "0.10", "0.05", "0.01"}
                             << 87.43;
        QTest::newRow("INR") << "INR" << QStringList{"500", "200", "100", "50", "20", "10", "5", "2", "1", "0.50"}
                             << 1999.5;
        QTest::newRow("SAR") << "SAR"
                             << QStringList{"500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25", "0.10",
                                            "0.05", "0.01"}
                             << 631.79;
        QTest::newRow("OMR") << "OMR" << QStringList{"50", "20", "10", "5", "1", "0.50", "0.10", "0.05", "0.01"} << 12.34;
        // A code with no table of its own falls back to this sixteen-piece table, which runs down
        // to 0.01.
        QTest::newRow("unknown code") << "XYZ"
                                      << QStringList{"1000", "500", "200", "100", "50", "20", "10", "5", "2", "1", "0.50",
                                                     "0.20", "0.10", "0.05", "0.02", "0.01"}
                                      << 1234.99;
    }
    void denominationTables()
    {
        QFETCH(QString, currency);
        QFETCH(QStringList, keys);
        QFETCH(double, balances);
        DenominationCounts counts(currency);
        QStringList got;
        long long previous = -1;
        for (const Denomination& d : counts.denominations()) {
            got << d.key;
            QCOMPARE(d.cents, NumberUtil::toCents(d.key.toDouble()));
            QVERIFY(previous < 0 || d.cents < previous);
            previous = d.cents;
        }
        QCOMPARE(got, keys);
        // Greedy count of the amount. For USD 87.43 (8743 cents): 50 → 1 leaves 3743, 20 → 1
        // leaves 1743, 10 → 1 leaves 743, 5 → 1 leaves 243, 2 → 1 leaves 43, 0.25 → 1 leaves 18,
        // 0.10 → 1 leaves 8, 0.05 → 1 leaves 3, 0.01 → 3 leaves 0.
        long long left = NumberUtil::toCents(balances);
        for (const Denomination& d : counts.denominations()) {
            // Most pieces get a count of 0 here, so setCount must also accept zero for every key
            // in the table.
            QVERIFY(counts.setCount(d.key, int(left / d.cents)));
            left %= d.cents;
        }
        QCOMPARE(left, 0LL);
        QCOMPARE(counts.physicalCents(), NumberUtil::toCents(balances));
        // The breakdown: the nine documented notes first, in their order (0 for a note the currency
        // has not), then the currency's other pieces in the table's order, each with its count.
        const QStringList nine{"1000", "500", "200", "100", "50", "20", "10", "5", "1"};
        // Build the expected breakdown order. For USD the nine notes come first, with 1000, 500
        // and 200 at zero, followed by "2", "0.25", "0.10", "0.05" and "0.01" in the table's
        // order.
        QStringList sent = nine;
        for (const QString& key : keys)
            if (!nine.contains(key))
                sent << key;
        const Json breakdown = counts.breakdown();
        QStringList written;
        for (const std::string& key : keysOf(breakdown))
            written << QString::fromStdString(key);
        QCOMPARE(written, sent);
        for (const QString& key : sent)
            QCOMPARE(breakdown[key.toStdString()].get<int>(), counts.count(key));
    }

    // The issue's drawer: 631.75 expected, counted with coins, balances to 0.00.
    void coinsBalanceTheCount()
    {
        ClosingInputs in;
        // Expected cash is 500.00 float + 131.75 cash takings = 631.75. The drawer below adds up
        // to the same amount, so the variance is 0. The default counts accept "0.50" and "0.25",
        // which shows the default table carries those coins.
        in.openingCash = Money::fromCents(50000);
        in.takings.cashCents = 13175;
        const std::pair<const char*, int> drawer[] = {{"500", 1}, {"100", 1}, {"20", 1}, {"10", 1},
                                                      {"1", 1},   {"0.50", 1}, {"0.25", 1}};
        for (const auto& [key, n] : drawer)
            QVERIFY(in.counts.setCount(QString::fromLatin1(key), n));
        // The user object supplies the dataid; the inputs supply everything else in the body.
        const Json b = ShiftClosing::closingRequest(Json{{"dataid", "T1"}}, in);
        QCOMPARE(b["actual_cash"].get<double>(), 631.75);
        QCOMPARE(b["expected_cash"].get<double>(), 631.75);
        QCOMPARE(b["variance"].get<double>(), 0.0);
        QCOMPARE(b["denom_breakdown"]["0.50"].get<int>(), 1);
        QCOMPARE(b["denom_breakdown"]["0.25"].get<int>(), 1);
    }

    void closingRequest_data()
    {
        QTest::addColumn<QList<int>>("counts"); // pairs denomination, count
        QTest::addColumn<qlonglong>("openingCents");
        QTest::addColumn<qlonglong>("cashCents");
        QTest::addColumn<qlonglong>("cardCents");
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("variance");
        // Count is 2×200 + 3×100 = 700 against 500 + 0 expected, giving +200. In the next row 1000
        // + 500 + 20 + 5 + 2×1 = 1527 = 500 + 1027; the 50.00 card takings stay out of expected
        // cash.
        QTest::newRow("over by 200, no sales") << QList<int>{200, 2, 100, 3} << 50000LL << 0LL << 0LL << 700.0 << 500.0
                                               << 200.0;
        QTest::newRow("count equals float plus cash takings")
            << QList<int>{1000, 1, 500, 1, 20, 1, 5, 1, 1, 2} << 50000LL << 102700LL << 5000LL << 1527.0 << 1527.0 << 0.0;
        // One 500 note against 500 + 12.50 expected gives a variance of -12.50.
        QTest::newRow("short with cash takings") << QList<int>{500, 1} << 50000LL << 1250LL << 0LL << 500.0 << 512.5
                                                 << -12.5;
        QTest::newRow("empty drawer") << QList<int>{} << 25050LL << 0LL << 0LL << 0.0 << 250.5 << -250.5;
    }
    void closingRequest()
    {
        QFETCH(QList<int>, counts);
        QFETCH(qlonglong, openingCents);
        QFETCH(qlonglong, cashCents);
        QFETCH(qlonglong, cardCents);
        QFETCH(double, actual);
        QFETCH(double, expected);
        QFETCH(double, variance);
        ClosingInputs in;
        // The names and notes are padded on purpose: the closing body must send them untrimmed.
        // The opening request below trims them instead.
        in.cashierName = QStringLiteral(" Main Cashier ");
        in.counterName = QStringLiteral("Counter 01 ");
        in.openingTime = QStringLiteral("2026-03-15T08:00:00.000");
        in.openingCash = Money::fromCents(openingCents);
        in.takings.cashCents = cashCents;
        in.takings.cardCents = cardCents;
        // Credit takings of 300 cents are written as 3.0 but never enter expected cash; every
        // row's expected value is opening cash plus cash takings only.
        in.takings.creditCents = 300;
        for (int i = 0; i + 1 < counts.size(); i += 2) QVERIFY(in.counts.setCount(counts[i], counts[i + 1]));
        in.notes = QStringLiteral(" late ");
        const Json user = {{"dataid", "T1"}};
        const Json b = ShiftClosing::closingRequest(user, in);
        QCOMPARE(keysOf(b), (std::vector<std::string>{"dataid", "cashier_name", "counter_name", "branch_id",
                                                       "opening_time", "opening_cash", "total_cash_sales",
                                                       "total_card_sales", "total_credit_sales", "total_returns",
                                                       "expected_cash", "actual_cash", "variance", "denom_breakdown",
                                                       "notes"}));
        QCOMPARE(b["cashier_name"].get<std::string>(), std::string(" Main Cashier "));
        QCOMPARE(b["counter_name"].get<std::string>(), std::string("Counter 01 "));
        QCOMPARE(b["notes"].get<std::string>(), std::string(" late "));
        // The user object has no branch_id, so the body falls back to "all".
        QCOMPARE(b["branch_id"].get<std::string>(), std::string("all"));
        QCOMPARE(b["total_cash_sales"].get<double>(), double(cashCents) / 100.0);
        QCOMPARE(b["total_card_sales"].get<double>(), double(cardCents) / 100.0);
        QCOMPARE(b["total_credit_sales"].get<double>(), 3.0);
        QCOMPARE(b["actual_cash"].get<double>(), actual);
        QCOMPARE(b["expected_cash"].get<double>(), expected);
        QCOMPARE(b["variance"].get<double>(), variance);
        const Json& d = b["denom_breakdown"];
        // The default table's eleven pieces have no extras beyond the nine notes, so the breakdown
        // is those nine followed by "0.50" and "0.25". Every value is written as a JSON integer,
        // not a float.
        QCOMPARE(keysOf(d), (std::vector<std::string>{"1000", "500", "200", "100", "50", "20", "10", "5", "1", "0.50",
                                                      "0.25"}));
        for (auto it = d.begin(); it != d.end(); ++it) {
            QVERIFY(it->is_number_integer());
            QCOMPARE(it->get<int>(), in.counts.count(QString::fromStdString(it.key())));
        }
        // The shift the server named goes last.
        in.shiftId = 42;
        const Json named = ShiftClosing::closingRequest(user, in);
        QCOMPARE(keysOf(named).back(), std::string("shift_id"));
        QCOMPARE(named["shift_id"].get<qint64>(), 42);
    }

    // The closing's amounts as the body writes them: each from its whole cents, so a sum or a
    // difference is written as the cents it comes to (0.3 for 0.10 + 0.20, -0.23 for a drawer 23
    // cents short, never 0.30000000000000004 or -0.2300000000000182), the figures the screen shows.
    void closingAmountsAsWritten_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qlonglong>("openingCents");
        QTest::addColumn<qlonglong>("cashCents");
        QTest::addColumn<QStringList>("counts"); // key, count, key, count...
        QTest::addColumn<QStringList>("written"); // opening_cash, total_cash_sales, expected_cash, actual_cash, variance
        QTest::addColumn<qlonglong>("expectedCents");
        QTest::addColumn<qlonglong>("varianceCents");
        // 10 + 20 = 30 cents expected, and three dimes make 30, so the variance is 0. Float
        // figures keep a trailing ".0" when dumped, hence "0.0".
        QTest::newRow("0.10 + 0.20") << "USD" << 10LL << 20LL << QStringList{"0.10", "3"}
                                     << QStringList{"0.1", "0.2", "0.3", "0.3", "0.0"}
                                     << 30LL << 0LL;
        // 50000 + 1623 = 51623 expected against a count of 500 + 10 + 5 + 1 = 51600 cents, so the
        // drawer is 23 cents short.
        QTest::newRow("23 cents short") << "AED" << 50000LL << 1623LL << QStringList{"500", "1", "10", "1", "5", "1", "1", "1"}
                                        << QStringList{"500.0", "16.23", "516.23", "516.0", "-0.23"} << 51623LL << -23LL;
        // 99999999 + 7 = 100000006 cents expected with an empty drawer, so the variance is its
        // full negative.
        QTest::newRow("a million and seven cents") << "USD" << 99999999LL << 7LL << QStringList{}
                                                   << QStringList{"999999.99", "0.07", "1000000.06", "0.0", "-1000000.06"}
                                                   << 100000006LL << -100000006LL;
        // A negative float still adds: -5.00 + 12.50 = 7.50 expected against a 5 note, giving
        // -2.50.
        QTest::newRow("a float below zero") << "AED" << -500LL << 1250LL << QStringList{"5", "1"}
                                            << QStringList{"-5.0", "12.5", "7.5", "5.0", "-2.5"} << 750LL << -250LL;
        QTest::newRow("one cent") << "USD" << 0LL << 1LL << QStringList{"0.01", "1"}
                                  << QStringList{"0.0", "0.01", "0.01", "0.01", "0.0"} << 1LL << 0LL;
        // A million 1000 notes make 100000000000 cents. setCount takes a seven-digit count that
        // parseCount's text limit would not see, since no text is parsed here.
        QTest::newRow("a billion") << "AED" << 99999999999LL << 1LL << QStringList{"1000", "1000000"}
                                   << QStringList{"999999999.99", "0.01", "1000000000.0", "1000000000.0", "0.0"}
                                   << 100000000000LL << 0LL;
    }
    void closingAmountsAsWritten()
    {
        QFETCH(QString, currency);
        QFETCH(qlonglong, openingCents);
        QFETCH(qlonglong, cashCents);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, written);
        QFETCH(qlonglong, expectedCents);
        QFETCH(qlonglong, varianceCents);
        ClosingInputs in;
        in.openingCash = Money::fromCents(openingCents);
        in.takings.cashCents = cashCents;
        // The counts are replaced before any setCount, because the keys must exist in this
        // currency's table; "0.10" and "0.01" are not in the default one.
        in.counts = DenominationCounts(currency);
        for (int i = 0; i + 1 < counts.size(); i += 2) QVERIFY(in.counts.setCount(counts[i], counts[i + 1].toInt()));
        const Json b = ShiftClosing::closingRequest(Json{{"dataid", "T1"}}, in);
        QStringList got;
        for (const char* key : {"opening_cash", "total_cash_sales", "expected_cash", "actual_cash", "variance"})
            got << QString::fromLatin1(JsonUtil::dump(b[key]));
        QCOMPARE(got, written);
        QCOMPARE(JsonUtil::dump(b["total_returns"]), QByteArray("0.0"));
        // expectedCash and variance are the same free functions the body's figures come from;
        // variance is the physical count minus the expected cash.
        const Money expected = expectedCash(in.openingCash, in.takings);
        QCOMPARE(expected.cents(), expectedCents);
        QCOMPARE(ShiftClosing::variance(in.counts.physicalTotal(), expected).cents(), varianceCents);
        // What the server makes of the written numbers: the same cents.
        QCOMPARE(NumberUtil::toCents(b["expected_cash"].get<double>()), expectedCents);
        QCOMPARE(NumberUtil::toCents(b["variance"].get<double>()), varianceCents);
    }

    // A float too large for cents (typed as 1e300, read as the largest amount) holds the figures at
    // the largest and smallest amounts instead of wrapping round.
    void figuresHoldAtTheLimits()
    {
        // fromText accepts exponent notation and clamps to the largest cents value rather than
        // failing; .value() relies on that.
        const Money most = Money::fromText(QStringLiteral("1e300")).value();
        ShiftTakings takings;
        takings.cashCents = 500;
        QCOMPARE(most.cents(), std::numeric_limits<long long>::max());
        // most + 500 cents would overflow, so the sum stays at most.
        QCOMPARE(expectedCash(most, takings), most);
        // -most is LLONG_MIN + 1, and 100 minus it exceeds LLONG_MAX, so the result holds at most.
        QCOMPARE(ShiftClosing::variance(Money::fromCents(100), -most), most); // typed as -1e300
        // -most minus most is about -2×LLONG_MAX; it holds at LLONG_MIN, one below -most.
        QCOMPARE(ShiftClosing::variance(-most, most), Money::fromCents(std::numeric_limits<long long>::min()));
    }

    // The float is written as its cents over 100, in the number form the body has always had.
    void openingRequestTrimsAndOrders_data()
    {
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("500") << 50000LL << QByteArray("500.0");
        QTest::newRow("ten cents") << 10LL << QByteArray("0.1");
        QTest::newRow("none") << 0LL << QByteArray("0.0");
        // Negative cents keep their sign: -550 is written -5.5.
        QTest::newRow("below zero") << -550LL << QByteArray("-5.5");
        QTest::newRow("a billion less a cent") << 99999999999LL << QByteArray("999999999.99");
    }
    void openingRequestTrimsAndOrders()
    {
        QFETCH(qlonglong, cents);
        QFETCH(QByteArray, written);
        // The opening body takes branch_id from the user object, trims the cashier, counter and
        // notes, and carries no opening_time or shift_id.
        const Json user = {{"dataid", "T1"}, {"branch_id", "BR-DXB"}};
        const Json b = shiftOpeningRequest(user, QStringLiteral(" Ana "), QStringLiteral(" Counter 02 "),
                                           Money::fromCents(cents), QStringLiteral(" float ok "));
        // Comparing the whole dumped text checks the key order, the trimming and the number form
        // of opening_cash in one go.
        QCOMPARE(JsonUtil::dump(b), QByteArray(R"({"dataid":"T1","cashier_name":"Ana","counter_name":"Counter 02",)"
                                               R"("branch_id":"BR-DXB","opening_cash":)")
                                        + written + QByteArray(R"(,"notes":"float ok"})"));
    }

    void openingTime_data()
    {
        // "-" stands for no value; an empty string is a present but blank value, which the third
        // row covers.
        QTest::addColumn<QString>("server"); // "-" for none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server wins") << "2026-03-15T07:30:00.000" << "2026-03-15T07:00:00.000"
                                     << "2026-03-15T07:30:00.000";
        QTest::newRow("stored next") << "-" << "2026-03-15T07:00:00.000" << "2026-03-15T07:00:00.000";
        QTest::newRow("blank server time ignored") << "" << "2026-03-15T07:00:00.000" << "2026-03-15T07:00:00.000";
        // With neither time, the opening is now minus eight hours: 10:00 on the fixed day becomes
        // 02:00, written with milliseconds.
        QTest::newRow("eight hours back") << "-" << "-" << "2026-03-15T02:00:00.000";
    }
    void openingTime()
    {
        QFETCH(QString, server);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // A fixed now keeps the fallback row independent of the clock.
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
        auto opt = [](const QString& s) { return s == QLatin1String("-") ? std::nullopt : std::optional(s); };
        QCOMPARE(openingTimeFor(opt(server), opt(stored), now), expected);
    }

    void readLatest_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("open");
        QTest::addColumn<qlonglong>("cashCents"); // -1: none
        QTest::addColumn<QString>("counter"); // "-": none
        QTest::addColumn<qlonglong>("shiftId"); // -1: none
        QTest::addColumn<QList<qlonglong>>("takings"); // cash, card, credit cents
        const QList<qlonglong> none{0, 0, 0};
        // A null data field is a valid answer that means no shift is open, so answered is true and
        // open is false.
        QTest::newRow("no open shift") << R"({"success":true,"data":null})" << true << false << -1LL << "-" << -1LL << none;
        // Numeric text is accepted: "750" becomes 75000 cents.
        QTest::newRow("numeric text, no names") << R"({"success":true,"data":{"opening_cash":"750"}})" << true << true
                                                << 75000LL << "-" << -1LL << none;
        QTest::newRow("number with names")
            << R"({"success":true,"data":{"opening_cash":320.5,"counter_name":"Counter 03","opening_time":"x"}})"
            << true << true << 32050LL << "Counter 03" << -1LL << none;
        // The id becomes shiftId, and takings are read from numbers or numeric text: "80.10" gives
        // 8010 and 0.3 gives 30.
        QTest::newRow("the server's figures")
            << R"({"success":true,"data":{"id":7,"opening_cash":500.0,"total_cash_sales":131.75,)"
               R"("total_card_sales":"80.10","total_credit_sales":0.3,"expected_cash":631.75}})"
            << true << true << 50000LL << "-" << 7LL << QList<qlonglong>{13175, 8010, 30};
        // An id given as text, a negative cash taking and a boolean card taking all leave shiftId
        // empty and the takings at zero, while opening_cash 1 still reads as 100 cents.
        QTest::newRow("figures of the wrong kind")
            << R"({"success":true,"data":{"id":"7","opening_cash":1,"total_cash_sales":-5,"total_card_sales":true}})"
            << true << true << 100LL << "-" << -1LL << none;
        // 0.125 comes to 13 cents, so the half cent is rounded up.
        QTest::newRow("cash in fractions of a cent") << R"({"success":true,"data":{"opening_cash":0.125}})" << true
                                                     << true << 13LL << "-" << -1LL << none;
        // The shift counts as open, but its float is empty, not zero.
        QTest::newRow("unparsable cash") << R"({"success":true,"data":{"opening_cash":"abc"}})" << true << true << -1LL
                                         << "-" << -1LL << none;
        // Only the boolean true counts as success; the text "true" makes the reply unanswered.
        QTest::newRow("success as text") << R"({"success":"true","data":{"opening_cash":1}})" << false << false << -1LL
                                         << "-" << -1LL << none;
        QTest::newRow("failure") << R"({"success":false,"error":"x"})" << false << false << -1LL << "-" << -1LL << none;
        // Data that is neither null nor an object also makes the reply unanswered.
        QTest::newRow("data of the wrong kind") << R"({"success":true,"data":[1]})" << false << false << -1LL << "-"
                                                << -1LL << none;
    }
    void readLatest()
    {
        QFETCH(QString, reply);
        QFETCH(bool, answered);
        QFETCH(bool, open);
        QFETCH(qlonglong, cashCents);
        QFETCH(QString, counter);
        // Each row's reply is valid JSON, so the parse result is dereferenced without a check.
        const LatestOpening l = ShiftClosing::readLatest(*JsonUtil::parse(reply));
        QCOMPARE(l.answered, answered);
        QCOMPARE(l.open, open);
        QCOMPARE(l.openingCash.has_value(), cashCents >= 0);
        if (cashCents >= 0) QCOMPARE(l.openingCash->cents(), cashCents);
        QCOMPARE(l.counterName.has_value(), counter != QLatin1String("-"));
        if (l.counterName) QCOMPARE(*l.counterName, counter);
        QFETCH(qlonglong, shiftId);
        QFETCH(QList<qlonglong>, takings);
        QCOMPARE(l.shiftId.has_value(), shiftId >= 0);
        if (l.shiftId) QCOMPARE(*l.shiftId, shiftId);
        QCOMPARE((QList<qlonglong>{l.takings.cashCents, l.takings.cardCents, l.takings.creditCents}), takings);
    }

    // The look-up names this terminal's counter (trimmed) and the branch the opening used.
    void latestQueryNamesTheCounter()
    {
        // Pairs come in the order dataid, counter_name, branch_id, and the counter name is
        // trimmed.
        const auto q = latestQuery(Json{{"dataid", "T1"}, {"branch_id", "BR-DXB"}}, QStringLiteral(" Counter 09 "));
        QCOMPARE(q, (QList<QPair<QString, QString>>{{"dataid", "T1"}, {"counter_name", "Counter 09"}, {"branch_id", "BR-DXB"}}));
        // Without branch_id in the user object, the last pair falls back to "all".
        QCOMPARE(latestQuery(Json{{"dataid", "T1"}}, QStringLiteral("Counter 01")).back().second, QStringLiteral("all"));
    }

    void historyRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("expectedCash");
        QTest::addColumn<double>("actualCash");
        QTest::addColumn<double>("variance");
        QTest::addColumn<QString>("status");
        // Cash may arrive as text ("700") or as an integer (200); status is taken from the row.
        QTest::newRow("full") << R"({"closing_no":"CL-1","expected_cash":500.0,"actual_cash":"700","variance":200,"status":"Audited"})"
                              << 500.0 << 700.0 << 200.0 << "Audited";
        // Missing figures read as 0, and a missing status reads as "Closed".
        QTest::newRow("absent values") << R"({"closing_no":"CL-2"})" << 0.0 << 0.0 << 0.0 << "Closed";
        QTest::newRow("variance as text") << R"({"variance":"-12.5"})" << 0.0 << 0.0 << -12.5 << "Closed";
        QTest::newRow("variance of another kind") << R"({"variance":true})" << 0.0 << 0.0 << 0.0 << "Closed";
        QTest::newRow("cash not a number") << R"({"expected_cash":"n/a","actual_cash":null})" << 0.0 << 0.0 << 0.0 << "Closed";
        // 10.125 comes to 1013 cents and -0.025 to -3 cents; the columns are compared through
        // toCents on both sides.
        QTest::newRow("read in cents") << R"({"expected_cash":10.125,"actual_cash":"10.1","variance":-0.025})" << 10.13 << 10.1 << -0.03 << "Closed";
    }
    void historyRow()
    {
        QFETCH(QString, row);
        QFETCH(double, expectedCash);
        QFETCH(double, actualCash);
        QFETCH(double, variance);
        QFETCH(QString, status);
        const ClosingRecord r = ClosingRecord::fromJson(*JsonUtil::parse(row));
        QCOMPARE(r.expectedCash.cents(), NumberUtil::toCents(expectedCash));
        QCOMPARE(r.actualCash.cents(), NumberUtil::toCents(actualCash));
        QCOMPARE(r.variance.cents(), NumberUtil::toCents(variance));
        QCOMPARE(r.status, status);
    }

    // The history's time column: the minute in local time, never the raw stamp cut by its column.
    void closingTimeReads_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("shown");
        // Milliseconds and seconds are dropped, leaving "yyyy-MM-dd HH:mm". A stamp without a zone
        // is shown as written.
        QTest::newRow("server stamp with milliseconds") << "2026-12-16T09:30:12.345" << "2026-12-16 09:30";
        QTest::newRow("seconds only") << "2026-12-16T23:59:59" << "2026-12-16 23:59";
        QTest::newRow("blanks around") << " 2026-01-02T07:05:00 " << "2026-01-02 07:05";
        const QDateTime utc(QDate(2026, 12, 16), QTime(9, 30), QTimeZone::utc());
        // A stamp naming UTC is converted to the machine's local zone, so the expected text
        // depends on where the test runs.
        QTest::newRow("names its zone") << "2026-12-16T09:30:00Z"
                                        << utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        // Text that is not a time is returned unchanged, and an empty stamp stays empty.
        QTest::newRow("not a time") << "yesterday" << "yesterday";
        QTest::newRow("empty") << "" << "";
    }
    void closingTimeReads()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, shown);
        QCOMPARE(readableTime(stamp), shown);
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingModel)
#include "tst_counter_closing_model.moc"
