#pragma once
// Numbering of new items and their pack units, read afresh from the registry's item list at each
// call: the next serial (from the last run of digits in each item code), the next "SKU-0001" style
// code, and EAN-13 barcodes "200" + a nine-digit number + the GS1 check digit.
//
// Generated barcodes never repeat one that is already taken: a number whose barcode an item of the
// list (base or pack unit) or the open editor already carries is skipped for the next free one.
#include "records/item.h"
#include "json/json.h"

#include <QSet>
#include <QString>

namespace ItemNumbering {

// The largest last digit run below 100000 among the item codes (`item_code`, else `code`) + 1;
// the number of records + 1 when no code has such a run.
qint64 nextItemSerial(const RecordList<Item>& items);
// "SKU-" + the serial padded to four digits.
QString nextSequentialSku(const RecordList<Item>& items);
// "200" + n padded to nine digits + the check digit; n is below 10^9.
QString ean13(qint64 number);

// Every non-empty barcode of the list, base and pack units, trimmed.
QSet<QString> usedBarcodes(const RecordList<Item>& items);

// The barcode for the base unit (number: the next serial) or for the pack-unit row at `row`
// (number: serial x 10 + row + 1), moving on to the next number while the barcode is in
// `taken` (the list's barcodes together with those in the open editor).
QString baseBarcode(const RecordList<Item>& items, const QSet<QString>& taken);
QString unitBarcode(const RecordList<Item>& items, int row, const QSet<QString>& taken);

} // namespace ItemNumbering
