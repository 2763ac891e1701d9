#pragma once
// The payload of the e-invoice QR code (Saudi e-invoicing, phase 1): five TLV fields (seller name,
// VAT registration number, time stamp, total with VAT, VAT amount) as bytes, then standard Base64.
#include "money/money.h"

#include <QByteArray>
#include <QString>
#include <optional>

class ZatcaEinvoiceHelper {
public:
    ZatcaEinvoiceHelper() = delete;

    // Never empty. An empty seller name becomes "Company", an empty VAT number "100000000000003"; a
    // time stamp without a capital T is normalised (see normaliseTimestamp); amounts get two decimals.
    static QString generateTlvBase64(const QString& timestamp, const QString& sellerName, const QString& vatNumber,
                                     Money total, Money vatAmount);

    // One field: tag, length in bytes, the UTF-8 bytes of the trimmed value. A value longer than the
    // one-byte length allows is cut to at most 255 bytes, on a character boundary.
    static QByteArray _encodeTlvTag(int tag, const QString& value);

    // The tag-3 text: a trimmed stamp containing "T" unchanged; a date (YYYY-MM-DD or YYYYMMDD) with an
    // optional " HH[:MM[:SS[.fraction]]]" and an optional "Z" or UTC offset, rewritten as
    // YYYY-MM-DDTHH:MM:SS.mmm (six fraction digits when there are microseconds), in UTC with "Z"
    // when a zone was named; anything else gets "T12:00:00Z" appended.
    static QString normaliseTimestamp(const QString& timestamp);

    // The ISO reading above; nullopt when the text does not follow it or names an impossible date.
    static std::optional<QString> parseIsoTimestamp(const QString& text);

    static constexpr int kMaxValueBytes = 255;
};
