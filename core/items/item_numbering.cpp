/*
 * Derives new item codes and barcodes from the current item list, with no stored state: each call
 * rereads the list for the next serial, from which SKU codes and EAN-13 barcodes are built, and
 * barcodeFrom() steps past barcodes already taken.
 */
#include "items/item_numbering.h"

#include <limits>

namespace ItemNumbering {

namespace {
// The value of the last run of ASCII digits, or -1 when there is none or it does not fit 64 bits.
qint64 lastDigitRun(const QString& code)
{
    // Skips trailing non-digits, then reads back to the run's start: "SKU-0042a" gives 42 and
    // "A12B7" gives 7.
    int end = int(code.size());
    while (end > 0 && !(code[end - 1] >= QLatin1Char('0') && code[end - 1] <= QLatin1Char('9')))
        --end;
    if (end == 0)
        return -1;
    int start = end;
    while (start > 0 && code[start - 1] >= QLatin1Char('0') && code[start - 1] <= QLatin1Char('9'))
        --start;
    qint64 value = 0;
    for (int i = start; i < end; ++i) {
        const int digit = code[i].unicode() - '0';
        // Checked before multiplying, so a run too long for 64 bits returns -1 instead of
        // overflowing.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

QString barcodeFrom(qint64 number, const QSet<QString>& taken)
{
    constexpr qint64 kLimit = 1000000000;
    qint64 n = number;
    // Numbers are tried upward until a free barcode or 10^9; past that the first number's barcode
    // is returned even though it is taken.
    while (n < kLimit && taken.contains(ean13(n)))
        ++n;
    return ean13(n < kLimit ? n : number);
}
} // namespace

qint64 nextItemSerial(const RecordList<Item>& items)
{
    qint64 largest = 0;
    for (const Item& item : items) {
        const auto* field = item.codeField();
        const QString code = field ? field->textForm() : QString();
        const qint64 value = lastDigitRun(code);
        // Runs of 100000 or more are ignored, and "SKU-0000" counts as 0, so a list of three such
        // codes gives serial 4.
        if (value >= 0 && value < 100000 && value > largest)
            largest = value;
    }
    if (largest < 1)
        return qint64(items.size()) + 1;
    return largest + 1;
}

QString nextSequentialSku(const RecordList<Item>& items)
{
    return QStringLiteral("SKU-") + QString::number(nextItemSerial(items)).rightJustified(4, QLatin1Char('0'));
}

QString ean13(qint64 number)
{
    const QString body = QStringLiteral("200") + QString::number(number).rightJustified(9, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < body.size(); ++i)
        sum += (body[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return body + QString::number((10 - sum % 10) % 10);
}

QSet<QString> usedBarcodes(const RecordList<Item>& items)
{
    QSet<QString> used;
    auto add = [&used](const ItemText& barcode) {
        if (!barcode.present())
            return;
        const QString code = barcode.textForm().trimmed();
        if (!code.isEmpty())
            used.insert(code);
    };
    for (const Item& item : items) {
        add(item.barcode);
        for (const ItemUnit& unit : item.alternateUnits)
            add(unit.barcode);
    }
    return used;
}

QString baseBarcode(const RecordList<Item>& items, const QSet<QString>& taken)
{
    return barcodeFrom(nextItemSerial(items), taken);
}

QString unitBarcode(const RecordList<Item>& items, int row, const QSet<QString>& taken)
{
    // Serial 7 with row 0 gives the number 71.
    return barcodeFrom(nextItemSerial(items) * 10 + row + 1, taken);
}

} // namespace ItemNumbering
