/*
 * Checks the figures and timestamps of TaxInvoice. figuresOf splits a voucher's total into the
 * amount before VAT, the VAT, shipping and adjustment, all in cents. It adds per-rate VAT bands
 * when the lines support them, and it converts VAT and total into the base currency through
 * inBaseCurrency when the invoice's currency differs. counterSaleTime reads a sale time out of a
 * counter number. issueTimestamp picks the time the QR payload carries, and that payload is
 * checked by decoding what ZatcaEinvoiceHelper builds. Voucher parsing of issued_at, notes and
 * terms is covered as well.
 */
#include "test_main.h"

#include "einvoice/zatca_einvoice_helper.h"
#include "invoices/tax_invoice.h"

// Registers Json with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Json)

namespace {

// Turns compact rows into the line JSON that figuresOf reads, keeping each value's JSON type.
JsonList linesOf(const Json& rows) // [[qty, rate, discount %, tax %], ...]
{
    JsonList out;
    for (const Json& r : rows)
        out.push_back(Json{{"qty", r[0]}, {"rate", r[1]}, {"discount_percent", r[2]}, {"tax_rate", r[3]}});
    return out;
}

// A local time on a fixed date with 250 ms, so a counter number built from it leads to a stamp
// with a .250 fraction.
qint64 localMs(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 1, 15), QTime(hour, minute, second, 250)).toMSecsSinceEpoch();
}

// The tag-3 text of a payload.
QString timestampIn(const QString& payload)
{
    // Each field is a one-byte tag and a one-byte length in front of the value. The walk stops
    // once fewer than two bytes remain, and it returns empty text when tag 3 never appears.
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    int i = 0;
    while (i + 2 <= bytes.size()) {
        const int tag = quint8(bytes[i]), len = quint8(bytes[i + 1]);
        if (tag == 3)
            return QString::fromUtf8(bytes.mid(i + 2, len));
        i += 2 + len;
    }
    return QString();
}

} // namespace

// What an invoice states as a tax invoice: the amount before VAT, the VAT and the total in cents,
// the VAT in the base currency for an invoice in another one, and the time its QR code carries.
class TestTaxInvoice : public QObject {
    Q_OBJECT
private slots:
    void figures_data()
    {
        QTest::addColumn<Json>("invoice");
        QTest::addColumn<Json>("lines");
        QTest::addColumn<long long>("beforeVat");
        QTest::addColumn<long long>("vat");
        QTest::addColumn<bool>("vatKnown");
        QTest::addColumn<int>("bands");
        // The month's invoice: a "Sub Total" of 2,066.97 was the total with its VAT.
        QTest::newRow("VAT as posted") << Json{{"total_amount", 2066.97}, {"tax_amount", 98.43}} << Json::array() << 196854LL
                                       << 9843LL << true << 0;
        // 2 x 100 less 10 % is 180, with 9.00 VAT; 180 + 9 + 10 - 5 makes the 194 total.
        QTest::newRow("shipping and adjustment come after the VAT")
            << Json{{"total_amount", 194.0}, {"tax_amount", 9.0}, {"shipping_charges", 10.0}, {"adjustment", -5.0}}
            << Json::parse("[[2, 100, 10, 5]]") << 18000LL << 900LL << true << 1;
        // The lines give 100 at 5 % (5.00 VAT), 40 at 0 % and 18 at 15 % (2.70 VAT). That is 158
        // before VAT and 7.70 VAT, one band per rate, and with 10 of shipping it makes 175.70.
        QTest::newRow("VAT from the lines when none is posted")
            << Json{{"total_amount", 175.70}, {"shipping_charges", 10.0}} << Json::parse("[[1, 100, 0, 5], [2, 20, 0, 0], [1, 20, 10, 15]]")
            << 15800LL << 770LL << true << 3;
        // The lines add up to the 56.25 before VAT but carry no VAT against the posted 2.81, and
        // no bands are expected.
        QTest::newRow("lines that do not make up the invoice name no rates")
            << Json{{"total_amount", 59.06}, {"tax_amount", 2.81}} << Json::parse("[[1, 50, 0, 0], [1, 6.25, 0, 0]]") << 5625LL << 281LL
            << true << 0;
        // With nothing to go on, the VAT is zero and flagged unknown, and the whole total counts
        // as the amount before VAT.
        QTest::newRow("neither VAT nor lines") << Json{{"total_amount", 50}} << Json::array() << 5000LL << 0LL << false << 0;
        // -1 x 1.90 at 5 % gives a negative VAT, which is taken as zero. All of the -2.00 total is
        // then before VAT, while vatKnown stays true.
        QTest::newRow("a negative VAT of the lines counts as none")
            << Json{{"total_amount", -2.0}} << Json::parse("[[-1, 1.9, 0, 5]]") << -200LL << 0LL << true << 0;
    }
    void figures()
    {
        QFETCH(Json, invoice);
        QFETCH(Json, lines);
        QFETCH(long long, beforeVat);
        QFETCH(long long, vat);
        QFETCH(bool, vatKnown);
        QFETCH(int, bands);
        const Voucher v = Voucher::fromJson(invoice);
        const TaxInvoice::Figures f = TaxInvoice::figuresOf(v, linesOf(lines), QStringLiteral("AED"));
        QCOMPARE(f.beforeVat.cents(), beforeVat);
        QCOMPARE(f.vat.cents(), vat);
        QCOMPARE(f.vatKnown, vatKnown);
        QCOMPARE(int(f.bands.size()), bands);
        // The parts make the total to the cent.
        QCOMPARE((f.beforeVat + f.vat + f.shipping + f.adjustment).cents(), v.total.cents());
        QCOMPARE(f.currency, QStringLiteral("AED"));
        QVERIFY(!f.foreign);
        // The bands must add up to the totals and come ordered from the highest rate down.
        if (bands) {
            Money taxable, tax;
            for (const TaxInvoice::VatBand& b : f.bands) {
                taxable += b.taxable;
                tax += b.vat;
            }
            QCOMPARE(taxable, f.beforeVat);
            QCOMPARE(tax, f.vat);
            QVERIFY(f.bands.front().ratePercent >= f.bands.back().ratePercent);
        }
    }

    void baseCurrencyVat_data()
    {
        QTest::addColumn<Json>("invoice");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<long long>("baseVat");
        QTest::addColumn<long long>("baseTotal");
        // $9.56 of VAT at 3.6725 is AED 35.1091, stated as AED 35.11.
        QTest::newRow("USD invoice") << Json{{"total_amount", 200.56}, {"tax_amount", 9.56}, {"currency_code", "USD"}, {"exchange_rate", 3.6725}}
                                     << "AED" << true << 3511LL << 73656LL;
        // Currency codes compare without regard to case, so aed is the base currency and no base
        // figures are filled in.
        QTest::newRow("base currency in other letters") << Json{{"total_amount", 10.5}, {"tax_amount", 0.5}, {"currency_code", "aed"}}
                                                        << "AED" << false << 0LL << 0LL;
        QTest::newRow("no currency: the base one") << Json{{"total_amount", 10.5}, {"tax_amount", 0.5}} << "AED" << false << 0LL << 0LL;
        // Without an exchange_rate, the base VAT and total equal the invoice's own 0.50 and 10.50.
        QTest::newRow("no rate: at 1") << Json{{"total_amount", 10.5}, {"tax_amount", 0.5}, {"currency_code", "USD"}} << "AED" << true
                                       << 50LL << 1050LL;
        // 1 cent x 0.5 = 0.5 cent rounds to 1, and 101 cents x 0.5 = 50.5 rounds to 51; both go
        // away from zero.
        QTest::newRow("half a cent away from zero")
            << Json{{"total_amount", 1.01}, {"tax_amount", 0.01}, {"currency_code", "USD"}, {"exchange_rate", 0.5}} << "AED" << true << 1LL
            << 51LL;
        // An empty base currency turns the conversion off, even for a USD invoice.
        QTest::newRow("no base currency known") << Json{{"total_amount", 10.5}, {"tax_amount", 0.5}, {"currency_code", "USD"}} << ""
                                                << false << 0LL << 0LL;
    }
    void baseCurrencyVat()
    {
        QFETCH(Json, invoice);
        QFETCH(QString, base);
        QFETCH(bool, foreign);
        QFETCH(long long, baseVat);
        QFETCH(long long, baseTotal);
        const TaxInvoice::Figures f = TaxInvoice::figuresOf(Voucher::fromJson(invoice), {}, base);
        QCOMPARE(f.foreign, foreign);
        QCOMPARE(f.baseVat.cents(), baseVat);
        QCOMPARE(f.baseTotal.cents(), baseTotal);
        // baseCurrency is checked only for foreign invoices.
        if (foreign)
            QCOMPARE(f.baseCurrency, base);
    }

    void inBaseCurrency()
    {
        // 956 x 3.6725 = 3510.91 cents, which rounds to 3511; the negative amount gives the mirror
        // value.
        QCOMPARE(TaxInvoice::inBaseCurrency(Money::fromCents(956), 3.6725).cents(), 3511LL);
        QCOMPARE(TaxInvoice::inBaseCurrency(Money::fromCents(-956), 3.6725).cents(), -3511LL);
        // A zero, negative or NaN rate leaves the amount unconverted.
        QCOMPARE(TaxInvoice::inBaseCurrency(Money::fromCents(956), 0.0).cents(), 956LL);
        QCOMPARE(TaxInvoice::inBaseCurrency(Money::fromCents(956), -2.0).cents(), 956LL);
        QCOMPARE(TaxInvoice::inBaseCurrency(Money::fromCents(956), qQNaN()).cents(), 956LL);
    }

    void counterSaleTime_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("ms");
        // A counter number is POS-, then the sale's milliseconds since the epoch, then a dash and
        // a trailing part.
        QTest::newRow("counter number") << QStringLiteral("POS-1768495530250-0a1F") << qint64(1768495530250);
        QTest::newRow("blanks around it") << QStringLiteral(" POS-1768495530250-beef ") << qint64(1768495530250);
        // A number too short to hold milliseconds, or one without the trailing part, gives no
        // time.
        QTest::newRow("short number") << QStringLiteral("POS-1001") << qint64(-1);
        QTest::newRow("no random part") << QStringLiteral("POS-1768495530250") << qint64(-1);
        QTest::newRow("invoice") << QStringLiteral("INV-00000042") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
    }
    void counterSaleTime()
    {
        QFETCH(QString, number);
        QFETCH(qint64, ms);
        const auto time = TaxInvoice::counterSaleTime(number);
        // An expected -1 marks the cases where no time should be found.
        QCOMPARE(time.has_value(), ms >= 0);
        if (time)
            QCOMPARE(time->toMSecsSinceEpoch(), ms);
    }

    // The QR code carries the time the document was issued; only a document with no known time
    // stays at midnight of its date.
    void issueTimestamp_data()
    {
        QTest::addColumn<Json>("invoice");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("inPayload");
        // A counter number whose milliseconds stand for 17:45:30.250 local time on the test date.
        const QString sale = QStringLiteral("POS-%1-00ff").arg(localMs(17, 45, 30));
        // issued_at is used when its date matches voucher_date, and it gains a .000 fraction.
        QTest::newRow("invoice made here") << Json{{"voucher_date", "2026-01-15"}, {"issued_at", "2026-01-15T17:45:12"}}
                                           << "2026-01-15T17:45:12.000" << "2026-01-15T17:45:12.000";
        QTest::newRow("counter sale: its own time") << Json{{"voucher_date", "2026-01-15"}, {"voucher_no", sale.toStdString()}}
                                                    << "2026-01-15T17:45:30.250" << "2026-01-15T17:45:30.250";
        // Once voucher_date differs from the moment in the number or in issued_at, only the date
        // is stamped, and the payload writes it as midnight.
        QTest::newRow("date changed after the sale") << Json{{"voucher_date", "2026-01-16"}, {"voucher_no", sale.toStdString()}}
                                                     << "2026-01-16" << "2026-01-16T00:00:00.000";
        QTest::newRow("date changed after the invoice")
            << Json{{"voucher_date", "2026-01-16"}, {"issued_at", "2026-01-15T17:45:12"}} << "2026-01-16" << "2026-01-16T00:00:00.000";
        // An issued_at that does not parse is ignored, leaving the date alone.
        QTest::newRow("issued_at that is no time") << Json{{"voucher_date", "2026-01-15"}, {"issued_at", "soon"}} << "2026-01-15"
                                                   << "2026-01-15T00:00:00.000";
        QTest::newRow("no known time") << Json{{"voucher_date", "2026-01-15"}, {"voucher_no", "INV-7"}} << "2026-01-15"
                                       << "2026-01-15T00:00:00.000";
        // Without voucher_date, issued_at is used on its own; with neither, the now passed in is
        // used.
        QTest::newRow("no date: issued_at alone") << Json{{"issued_at", "2026-01-15T08:05:00"}} << "2026-01-15T08:05:00.000"
                                                  << "2026-01-15T08:05:00.000";
        QTest::newRow("neither: now") << Json::object() << "2026-02-01T09:30:00.000" << "2026-02-01T09:30:00.000";
    }
    void issueTimestamp()
    {
        QFETCH(Json, invoice);
        QFETCH(QString, stamp);
        QFETCH(QString, inPayload);
        // A fixed now keeps the last row independent of the clock.
        const QDateTime now(QDate(2026, 2, 1), QTime(9, 30));
        const QString shown = TaxInvoice::issueTimestamp(Voucher::fromJson(invoice), now);
        QCOMPARE(shown, stamp);
        // Passing the stamp through the TLV encoder checks what the QR actually carries after the
        // encoder's own normalising.
        QCOMPARE(timestampIn(ZatcaEinvoiceHelper::generateTlvBase64(shown, "Halvern", "300111222300003", Money::fromCents(10500), Money::fromCents(500))), inPayload);
    }

    void issuedAtText()
    {
        // Milliseconds are dropped, not rounded: 12.999 seconds is written as 12.
        QCOMPARE(TaxInvoice::issuedAtText(QDateTime(QDate(2026, 1, 15), QTime(17, 45, 12, 999))), QStringLiteral("2026-01-15T17:45:12"));
        // What the form posts reads back as the same moment.
        const Voucher v = Voucher::fromJson(Json{{"voucher_date", "2026-01-15"}, {"issued_at", "2026-01-15T07:05:09"}});
        QCOMPARE(v.issuedAt, QStringLiteral("2026-01-15T07:05:09"));
    }

    void notesAndTermsRead()
    {
        const Voucher v = Voucher::fromJson(Json{{"customer_notes", "Thanks."}, {"terms_conditions", "Net 30, no returns."}});
        QCOMPARE(v.customerNotes, QStringLiteral("Thanks."));
        QCOMPARE(v.termsConditions, QStringLiteral("Net 30, no returns."));
        // decodeList keeps the order of its input, and a row without terms gives empty text.
        const auto list = Voucher::decodeList(JsonList{Json{{"terms_conditions", "A"}}, Json{{"terms_conditions", "B"}}, Json::object()});
        QCOMPARE(list[0].termsConditions, QStringLiteral("A"));
        QCOMPARE(list[1].termsConditions, QStringLiteral("B"));
        QVERIFY(list[2].termsConditions.isEmpty());
    }
};

KESTROVA_TEST_MAIN(TestTaxInvoice)
#include "tst_tax_invoice.moc"
