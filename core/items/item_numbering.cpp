#include "items/item_numbering.h"

#include <limits>

namespace ItemNumbering {

namespace {
// The value of the last run of ASCII digits, or -1 when there is none or it does not fit 64 bits.
qint64 lastDigitRun(const QString& code)
{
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
    while (n < kLimit && taken.contains(ean13(n)))
        ++n;
    return ean13(n < kLimit ? n : number);
}
} // namespace

qint64 nextItemSerial(const JsonList& items)
{
    qint64 largest = 0;
    for (const Json& item : items) {
        QString code;
        if (JsonUtil::has(item, "item_code"))
            code = JsonUtil::textForm(item["item_code"]);
        else if (JsonUtil::has(item, "code"))
            code = JsonUtil::textForm(item["code"]);
        const qint64 value = lastDigitRun(code);
        if (value >= 0 && value < 100000 && value > largest)
            largest = value;
    }
    if (largest < 1)
        return qint64(items.size()) + 1;
    return largest + 1;
}

QString nextSequentialSku(const JsonList& items)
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

QSet<QString> usedBarcodes(const JsonList& items)
{
    QSet<QString> used;
    auto add = [&used](const Json& obj) {
        if (!JsonUtil::has(obj, "barcode"))
            return;
        const QString code = JsonUtil::textForm(obj["barcode"]).trimmed();
        if (!code.isEmpty())
            used.insert(code);
    };
    for (const Json& item : items) {
        add(item);
        if (item.is_object() && item.contains("alternate_units") && item["alternate_units"].is_array())
            for (const Json& unit : item["alternate_units"])
                add(unit);
    }
    return used;
}

QString baseBarcode(const JsonList& items, const QSet<QString>& taken)
{
    return barcodeFrom(nextItemSerial(items), taken);
}

QString unitBarcode(const JsonList& items, int row, const QSet<QString>& taken)
{
    return barcodeFrom(nextItemSerial(items) * 10 + row + 1, taken);
}

} // namespace ItemNumbering
