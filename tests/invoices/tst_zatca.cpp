/*
 * Checks the e-invoice QR payload and the QR symbol that carries it. generateTlvBase64 writes five
 * tag-length-value fields, tags 1 to 5 in order, as base64. splitTlv takes them apart again to
 * check each value, the timestamp rewriting done by normaliseTimestamp, and the cut of long values
 * at 255 bytes. QrMatrix::encode is compared module for module with libqrencode and read back from
 * a drawn image by readQrCode. QrCodeWidget's painted pixels are sampled and scanned, so the
 * payload a phone reads gives back the exact TLV bytes.
 */
#include "test_main.h"

#include "einvoice/zatca_einvoice_helper.h"
#include "widgets/qr_code_widget.h"

#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <qrencode.h>

#include "qr_reader.h"

namespace {

// One decoded TLV field: the tag byte and the bytes of its value.
struct Field {
    int tag = 0;
    QByteArray value;
};

// Splits a payload into its TLV fields; an empty list when the bytes do not split cleanly.
QList<Field> splitTlv(const QByteArray& bytes)
{
    QList<Field> fields;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // A header cut off at the end means the bytes are not a whole payload.
        if (i + 2 > bytes.size())
            return {};
        const int tag = quint8(bytes[i]);
        const int len = quint8(bytes[i + 1]);
        // A length that runs past the end rejects everything as well, so the caller sees zero
        // fields rather than a partial list.
        if (i + 2 + len > bytes.size())
            return {};
        fields.append({tag, bytes.mid(i + 2, len)});
        i += 2 + len;
    }
    return fields;
}

bool isValidUtf8(const QByteArray& bytes)
{
    // The bytes must pass through the decoder before hasError reports anything.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString s = decoder(bytes);
    return !decoder.hasError();
}

// The symbol drawn as a scanner would see it on paper: black modules of `unit` pixels on white,
// with the standard quiet zone of four modules.
QImage drawn(const QrMatrix& m, int unit = 4)
{
    const int quiet = 4;
    // The side in pixels is (modules + 8) x unit; for example, a 21-module symbol at 4 px is 116
    // px.
    QImage image((m.size + 2 * quiet) * unit, (m.size + 2 * quiet) * unit, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < m.size; ++row)
        for (int col = 0; col < m.size; ++col)
            if (m.at(row, col))
                painter.fillRect((quiet + col) * unit, (quiet + row) * unit, unit, unit, Qt::black);
    return image;
}

QrMatrix referenceMatrix(const QByteArray& text)
{
    QrMatrix m;
    // Version 0 asks libqrencode for the smallest version that fits the bytes in 8-bit mode at
    // error correction level L.
    QRcode* code = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_L);
    // A failed encode returns an empty matrix, which the comparison then rejects.
    if (!code)
        return m;
    m.size = code->width;
    for (int i = 0; i < code->width * code->width; ++i)
        m.dark.push_back(code->data[i] & 1);
    QRcode_free(code);
    return m;
}

// The expected payload for the worked example call; decoded, it gives the 65 bytes listed below.
const QString kWorkedExample = QStringLiteral(
    "AQdDb21wYW55Ag8xMDAwMDAwMDAwMDAwMDMDFzIwMjYtMDEtMTVUMDA6MDA6MDAuMDAwBAYxMDUuMDAFBDUuMDA=");
// Its bytes: seller, VAT number, time, total and VAT as tag, length, value.
const QByteArray kWorkedExampleTlvHex(
    "01 07 43 6f 6d 70 61 6e 79 02 0f 31 30 30 30 30 30 30 30 30 30 30 30 30 30 33 03 17 32 30 "
    "32 36 2d 30 31 2d 31 35 54 30 30 3a 30 30 3a 30 30 2e 30 30 30 04 06 31 30 35 2e 30 30 05 "
    "04 35 2e 30 30");

} // namespace

class TestZatca : public QObject {
    Q_OBJECT

private slots:
    void workedExample()
    {
        // The call is pinned byte for byte: both the base64 text and its hex form must match.
        const QString payload = ZatcaEinvoiceHelper::generateTlvBase64(QStringLiteral("2026-01-15"), QString(), QString(), Money::fromCents(10500), Money::fromCents(500));
        QCOMPARE(payload, kWorkedExample);
        const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
        QCOMPARE(bytes.size(), 65);
        QCOMPARE(bytes.toHex(' '), kWorkedExampleTlvHex);
    }

    void timestamps_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        // Date-only input becomes midnight with a three-digit fraction and no zone.
        QTest::newRow("date") << "2026-01-15" << "2026-01-15T00:00:00.000";
        QTest::newRow("date, blank, hours and minutes") << "2026-01-15 08:30" << "2026-01-15T08:30:00.000";
        // Any text containing a capital T is taken as already written and left untouched, even
        // Today.
        QTest::newRow("with T unchanged") << "2026-01-15T08:30:00" << "2026-01-15T08:30:00";
        QTest::newRow("T anywhere unchanged") << "Today" << "Today";
        // A trailing Z keeps the time in UTC and marks the output with Z.
        QTest::newRow("UTC") << "2026-01-15 08:30:00Z" << "2026-01-15T08:30:00.000Z";
        // Text that does not parse gets T12:00:00Z appended, and an empty input gives just that
        // suffix.
        QTest::newRow("not ISO") << "15/01/2026" << "15/01/2026T12:00:00Z";
        QTest::newRow("empty") << "" << "T12:00:00Z";
        QTest::newRow("blanks around") << "  2026-01-15  " << "2026-01-15T00:00:00.000";
        QTest::newRow("compact date") << "20260115" << "2026-01-15T00:00:00.000";
        QTest::newRow("hours only") << "2026-01-15 08" << "2026-01-15T08:00:00.000";
        QTest::newRow("compact time") << "20260115 083015" << "2026-01-15T08:30:15.000";
        // Fractions are padded to three digits. Six-digit ones keep microseconds unless the last
        // three are zero, and any further digits are cut, not rounded.
        QTest::newRow("milliseconds") << "2026-01-15 08:30:00.5" << "2026-01-15T08:30:00.500";
        QTest::newRow("comma fraction") << "2026-01-15 08:30:00,25" << "2026-01-15T08:30:00.250";
        QTest::newRow("microseconds") << "2026-01-15 08:30:00.123456" << "2026-01-15T08:30:00.123456";
        QTest::newRow("zero microseconds") << "2026-01-15 08:30:00.123000" << "2026-01-15T08:30:00.123";
        QTest::newRow("finer than microseconds") << "2026-01-15 08:30:00.1234567" << "2026-01-15T08:30:00.123456";
        // An offset is applied to give UTC: 23:30 at +04:00 is 19:30Z. The shift can cross a day,
        // as 01:30+0400 becomes 21:30Z on the day before.
        QTest::newRow("positive offset") << "2026-01-15 23:30+04:00" << "2026-01-15T19:30:00.000Z";
        QTest::newRow("offset to the day before") << "2026-01-15 01:30+0400" << "2026-01-14T21:30:00.000Z";
        QTest::newRow("negative offset to the next day") << "2026-01-15 22:00-03:30" << "2026-01-16T01:30:00.000Z";
        QTest::newRow("hours-only offset") << "2026-01-15 10:00:00.250+05" << "2026-01-15T05:00:00.250Z";
        QTest::newRow("offset into the next year") << "2025-12-31 23:00-02:00" << "2026-01-01T01:00:00.000Z";
        // Dates and times are checked for range, so February 30 and hour 25 fall back; 2028 is a
        // leap year, so its February 29 is kept.
        QTest::newRow("no such day") << "2026-02-30" << "2026-02-30T12:00:00Z";
        QTest::newRow("leap day") << "2028-02-29" << "2028-02-29T00:00:00.000";
        QTest::newRow("hour 25") << "2026-01-15 25:00" << "2026-01-15 25:00T12:00:00Z";
        QTest::newRow("one-digit month") << "2026-1-15" << "2026-1-15T12:00:00Z";
        // The grammar is strict. A zone without a time, a lower-case t, two blanks, a trailing
        // colon or point, or non-ASCII digits each fall back.
        QTest::newRow("zone without time") << "2026-01-15Z" << "2026-01-15ZT12:00:00Z";
        QTest::newRow("lower-case separator") << "2026-01-15t08:30" << "2026-01-15t08:30T12:00:00Z";
        QTest::newRow("two blanks") << "2026-01-15  08:30" << "2026-01-15  08:30T12:00:00Z";
        QTest::newRow("dangling colon") << "2026-01-15 08:" << "2026-01-15 08:T12:00:00Z";
        QTest::newRow("dangling fraction") << "2026-01-15 08:30:00." << "2026-01-15 08:30:00.T12:00:00Z";
        QTest::newRow("Arabic digits") << "٢٠٢٦-٠١-١٥" << "٢٠٢٦-٠١-١٥T12:00:00Z";
    }
    void timestamps()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        QCOMPARE(ZatcaEinvoiceHelper::normaliseTimestamp(given), written);
        // The timestamp must reach the payload unchanged as tag 3, the third field.
        const QByteArray bytes = QByteArray::fromBase64(
            ZatcaEinvoiceHelper::generateTlvBase64(given, QStringLiteral("S"), QStringLiteral("1"), Money::fromCents(100), Money()).toLatin1());
        const QList<Field> fields = splitTlv(bytes);
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields[2].tag, 3);
        QCOMPARE(QString::fromUtf8(fields[2].value), written);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("vatAmount");
        QTest::addColumn<QByteArray>("sellerHex");
        QTest::addColumn<QString>("vatText");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("vatAmountText");
        QTest::newRow("Arabic seller") << "شركة" << "300000000000003" << 105.0 << 5.0
                                       << QByteArray("0108d8b4d8b1d983d8a9") << "300000000000003" << "105.00" << "5.00";
        // The seller and the VAT number are trimmed of blanks before encoding.
        QTest::newRow("seller trimmed") << "  Acme  " << " 123 " << 1.0 << 0.0 << QByteArray("010441636d65") << "123"
                                        << "1.00" << "0.00";
        // An all-blank seller gives tag 1 with a length of zero.
        QTest::newRow("blank seller stays blank") << "  " << "  " << 1.0 << 0.0 << QByteArray("0100") << "" << "1.00"
                                                  << "0.00";
        // Amounts are written with two decimals, a minus sign when negative, and no thousands
        // separators.
        QTest::newRow("no grouping") << "S" << "1" << 1500000.5 << -3.5 << QByteArray("010153") << "1" << "1500000.50"
                                     << "-3.50";
        // 0.125 is exact in binary and rounds away from zero to 0.13. As doubles, 2.675 and 1.005
        // sit just below their ties, so they round down.
        QTest::newRow("exact tie rounds away") << "S" << "1" << 0.125 << -0.125 << QByteArray("010153") << "1" << "0.13"
                                               << "-0.13";
        QTest::newRow("below the tie") << "S" << "1" << 2.675 << 1.005 << QByteArray("010153") << "1" << "2.67"
                                       << "1.00";
    }
    void fields()
    {
        QFETCH(QString, seller);
        QFETCH(QString, vat);
        QFETCH(double, total);
        QFETCH(double, vatAmount);
        QFETCH(QByteArray, sellerHex);
        QFETCH(QString, vatText);
        QFETCH(QString, totalText);
        QFETCH(QString, vatAmountText);
        const QString payload = ZatcaEinvoiceHelper::generateTlvBase64(QStringLiteral("2026-01-15"), seller, vat, Money::fromAmount(total), Money::fromAmount(vatAmount));
        const QList<Field> f = splitTlv(QByteArray::fromBase64(payload.toLatin1()));
        QCOMPARE(f.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f[i].tag, i + 1);
        // _encodeTlvTag is checked on its own for the seller, since its exact hex is known.
        QCOMPARE(ZatcaEinvoiceHelper::_encodeTlvTag(1, seller).toHex(), sellerHex);
        QCOMPARE(QString::fromUtf8(f[1].value), vatText);
        QCOMPARE(QString::fromUtf8(f[3].value), totalText);
        QCOMPARE(QString::fromUtf8(f[4].value), vatAmountText);
        // Base64 output keeps its padding, so its length is a multiple of four.
        QCOMPARE(payload.size() % 4, 0);
    }

    void longValuesAreCutOnACharacterBoundary_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        const QString a255(255, QLatin1Char('a'));
        QTest::newRow("255 bytes kept whole") << a255 << a255;
        QTest::newRow("ASCII cut at 255") << QString(300, QLatin1Char('a')) << a255;
        // Each of these letters takes 2 bytes in UTF-8: 127 of them fill 254 bytes, and a 128th
        // would need 256.
        QTest::newRow("Arabic letters never split")
            << QString(200, QChar(0x0634)) << QString(127, QChar(0x0634)); // 2 bytes each: 254
        // The e would fit as byte 255, but its combining accent needs 2 more bytes, so the pair is
        // left out whole.
        QTest::newRow("combining mark stays with its letter")
            << QString(254, QLatin1Char('a')) + QStringLiteral("e\u0301") + QStringLiteral("bbb")
            << QString(254, QLatin1Char('a'));
        QTest::newRow("four-byte characters") << QStringLiteral("\U0001F600").repeated(70)
                                              << QStringLiteral("\U0001F600").repeated(63); // 252 bytes
        // Blanks are trimmed first, so they do not use up the limit.
        QTest::newRow("trimmed before the limit") << QStringLiteral("   ") + a255 + QStringLiteral("   ") << a255;
    }
    void longValuesAreCutOnACharacterBoundary()
    {
        QFETCH(QString, value);
        QFETCH(QString, kept);
        const QByteArray field = ZatcaEinvoiceHelper::_encodeTlvTag(1, value);
        // One tag byte, one length byte and at most 255 value bytes; the length byte must match
        // what was kept, and the cut must leave valid UTF-8.
        QVERIFY(field.size() <= 257);
        QCOMPARE(int(quint8(field[1])), int(field.size() - 2));
        QVERIFY(isValidUtf8(field.mid(2)));
        QCOMPARE(QString::fromUtf8(field.mid(2)), kept);

        // Inside a whole payload the other fields stay readable.
        const QString payload = ZatcaEinvoiceHelper::generateTlvBase64(QStringLiteral("2026-01-15"), value, QString(), Money::fromCents(10500), Money::fromCents(500));
        const QList<Field> f = splitTlv(QByteArray::fromBase64(payload.toLatin1()));
        QCOMPARE(f.size(), 5);
        QCOMPARE(QString::fromUtf8(f[3].value), QStringLiteral("105.00"));
    }

    // ---- QR code ----

    void symbolMatchesTheEncoder_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("worked example") << kWorkedExample.toLatin1();
        QTest::newRow("short") << QByteArray("A");
        QTest::newRow("Arabic payload")
            << ZatcaEinvoiceHelper::generateTlvBase64("2026-01-15 08:30", "شركة التقنية المحدودة", "310122393500003",
                                                      Money::fromCents(115075), Money::fromCents(15010))
                   .toLatin1();
        QTest::newRow("two blocks") << QByteArray(200, 'k');
        // Raw UTF-8 bytes check that byte mode carries non-ASCII bytes unchanged.
        QTest::newRow("UTF-8 bytes") << QStringLiteral("فاتورة ضريبية مبسطة").toUtf8();
    }
    void symbolMatchesTheEncoder()
    {
        QFETCH(QByteArray, text);
        const QrMatrix m = QrMatrix::encode(text);
        QVERIFY(!m.isEmpty());
        // The matrices compare by size and by every module, so QrMatrix must agree with
        // libqrencode on the whole symbol.
        QCOMPARE(m, referenceMatrix(text));
        // Scanning the drawn image proves the symbol is readable, and the reading must report
        // level L and the exact bytes.
        const QrReading read = readQrCode(drawn(m));
        QVERIFY(read.found);
        QCOMPARE(read.ecLevel, QStringLiteral("L"));
        QCOMPARE(read.bytes, text);
        // The smallest version that holds the bytes at level L.
        QRcode* smallest = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_L);
        QVERIFY(smallest);
        const int width = smallest->width;
        QRcode_free(smallest);
        QCOMPARE(m.size, width);
    }

    // The widget's picture itself is read: the code a phone scans carries the payload, whose
    // base64 gives back the TLV bytes exactly.
    void paintedCodeReadsBack_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QByteArray>("tlvHex");
        QTest::newRow("worked example") << QString() << QString() << kWorkedExampleTlvHex;
        QTest::newRow("Arabic seller")
            << QStringLiteral("شركة") << QStringLiteral("")
            << QByteArray("01 08 d8 b4 d8 b1 d9 83 d8 a9 02 0f 31 30 30 30 30 30 30 30 30 30 30 30 30 30 33 03 17 32 30 "
                          "32 36 2d 30 31 2d 31 35 54 30 30 3a 30 30 3a 30 30 2e 30 30 30 04 06 31 30 35 2e 30 30 05 "
                          "04 35 2e 30 30");
    }
    void paintedCodeReadsBack()
    {
        QFETCH(QString, seller);
        QFETCH(QString, vat);
        QFETCH(QByteArray, tlvHex);
        const QString payload = ZatcaEinvoiceHelper::generateTlvBase64("2026-01-15", seller, vat, Money::fromCents(10500), Money::fromCents(500));
        // At 320 x 260, the widget must leave a module size of at least 2 pixels.
        QrCodeWidget w(payload);
        w.resize(320, 260);
        QVERIFY(w.hasSymbol());
        const QImage image = w.grab().toImage();
        const QRect area = w.symbolRect();
        const int unit = w.moduleSize();
        QVERIFY(unit >= 2);
        // The symbol area includes the quiet zone on each side.
        QCOMPARE(area.width(), unit * (w.modules().size + 2 * QrCodeWidget::kQuietZone));
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(area));

        QrMatrix sampled;
        sampled.size = w.modules().size;
        const int q = QrCodeWidget::kQuietZone;
        for (int row = -q; row < sampled.size + q; ++row) {
            for (int col = -q; col < sampled.size + q; ++col) {
                // Each module is sampled at its centre, so soft edges between modules do not
                // matter.
                const QPoint centre(area.x() + (col + q) * unit + unit / 2, area.y() + (row + q) * unit + unit / 2);
                // A grey level below 128 counts as dark.
                const bool dark = qGray(image.pixel(centre)) < 128;
                const bool inside = row >= 0 && col >= 0 && row < sampled.size && col < sampled.size;
                if (inside)
                    sampled.dark.push_back(dark);
                else if (dark)
                    QFAIL("the quiet zone is not white");
            }
        }
        // The sampled modules must equal the widget's matrix; after that, the grab itself is
        // scanned.
        QCOMPARE(sampled, w.modules());
        const QrReading read = readQrCode(image);
        QVERIFY(read.found);
        QCOMPARE(read.ecLevel, QStringLiteral("L"));
        QCOMPARE(QString::fromLatin1(read.bytes), payload);
        // Strict base64 decoding rejects any stray character, so the TLV bytes must come back
        // exactly.
        QCOMPARE(QByteArray::fromBase64(read.bytes, QByteArray::AbortOnBase64DecodingErrors).toHex(' '), tlvHex);
    }

    void emptyPayloadPaintsNothing()
    {
        QrCodeWidget w;
        w.resize(100, 100);
        QVERIFY(!w.hasSymbol());
        QVERIFY(w.symbolRect().isEmpty());
        w.setPayload(QStringLiteral("x"));
        QVERIFY(w.hasSymbol());
        // A one-byte payload fits version 1, which is 21 modules across.
        QCOMPARE(w.modules().size, 21);
        // Clearing the payload removes the symbol again.
        w.setPayload(QString());
        QVERIFY(!w.hasSymbol());
    }
};

KESTROVA_TEST_MAIN(TestZatca)
#include "tst_zatca.moc"
