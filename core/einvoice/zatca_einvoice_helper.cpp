/*
 * Builds the QR payload of a Saudi phase-1 e-invoice. parseIsoTimestamp walks the text with a
 * Cursor that reads fixed digit runs and single characters. It checks each field's range, shifts a
 * zoned time to UTC and writes the result in extended form. normaliseTimestamp uses it only for
 * stamps without a T. _encodeTlvTag turns a value into a tag, a one-byte length and UTF-8 bytes
 * cut to fit, and generateTlvBase64 joins the five fields in tag order and Base64-encodes them.
 */
#include "einvoice/zatca_einvoice_helper.h"

#include "json/json.h"

#include <QDate>
#include <QDateTime>
#include <QTextBoundaryFinder>
#include <QTime>

namespace {

// A small cursor over the Latin-1 form of the text.
struct Cursor {
    QStringView s;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    QChar peek() const { return atEnd() ? QChar() : s[pos]; }
    // Consumes c only when it is the next character. At the end peek() gives a null QChar, and the
    // atEnd() test keeps that from matching a null c.
    bool take(QChar c)
    {
        if (peek() != c || atEnd())
            return false;
        ++pos;
        return true;
    }
    // Exactly n ASCII digits.
    std::optional<int> digits(int n)
    {
        // Fails without moving when fewer than n characters remain or any of them is not a digit,
        // so a failed read leaves pos unchanged. "07" with n = 2 gives 7.
        if (pos + n > s.size())
            return std::nullopt;
        int v = 0;
        for (int i = 0; i < n; ++i) {
            const QChar c = s[pos + i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            v = v * 10 + (c.unicode() - '0');
        }
        pos += n;
        return v;
    }
    bool digitNext() const
    {
        const QChar c = peek();
        return !atEnd() && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
};

QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

} // namespace

std::optional<QString> ZatcaEinvoiceHelper::parseIsoTimestamp(const QString& text)
{
    Cursor c{QStringView(text)};

    // Date: YYYY-MM-DD or YYYYMMDD.
    const auto year = c.digits(4);
    if (!year)
        return std::nullopt;
    // The first separator decides the form. A dash after the year requires one after the month,
    // and without it a later dash makes the day's digits fail.
    const bool extendedDate = c.take(QLatin1Char('-'));
    const auto month = c.digits(2);
    if (!month || (extendedDate && !c.take(QLatin1Char('-'))))
        return std::nullopt;
    const auto day = c.digits(2);
    if (!day)
        return std::nullopt;
    // QDate rejects a day the month does not have, so such a text fails instead of rolling over.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, micros = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
    // A bare date keeps midnight and no zone, so its output ends in .000 without Z.
    if (!c.atEnd()) {
        // Time: a blank, HH, then optionally MM, SS and a fraction (colons optional, as in ISO's
        // basic form), then optionally Z or an offset.
        if (!c.take(QLatin1Char(' ')))
            return std::nullopt;
        const auto h = c.digits(2);
        if (!h)
            return std::nullopt;
        hour = *h;
        auto minuteStart = c.pos;
        const bool colon = c.take(QLatin1Char(':'));
        // Minutes and seconds are optional, but a colon must be followed by two digits. "10",
        // "1030" and "10:30" pass, while "10:", "10:3" and "10:30:" fail.
        if (c.digitNext()) {
            const auto m = c.digits(2);
            if (!m)
                return std::nullopt;
            minute = *m;
            const bool colon2 = c.take(QLatin1Char(':'));
            if (c.digitNext()) {
                const auto sec = c.digits(2);
                if (!sec)
                    return std::nullopt;
                second = *sec;
                if (c.peek() == QLatin1Char('.') || c.peek() == QLatin1Char(',')) {
                    c.take(c.peek());
                    if (!c.digitNext())
                        return std::nullopt;
                    // Fractions finer than a microsecond are dropped.
                    int scale = 100000;
                    // Each digit fills the next decimal place of micros: ".25" gives 200000 +
                    // 50000 = 250000. Digits past the sixth are consumed but add nothing.
                    while (c.digitNext()) {
                        if (scale > 0) {
                            micros += (c.peek().unicode() - '0') * scale;
                            scale /= 10;
                        }
                        ++c.pos;
                    }
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colon) {
            return std::nullopt;
        } else {
            c.pos = minuteStart;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;

        // One blank may stand between the time and its zone. Anything other than Z or a signed
        // offset after it then fails the end check.
        if (c.take(QLatin1Char(' ')) && c.atEnd())
            return std::nullopt; // a trailing blank with no zone after it
        if (c.take(QLatin1Char('Z'))) {
            hasZone = true;
        } else if (c.peek() == QLatin1Char('+') || c.peek() == QLatin1Char('-')) {
            const int sign = c.peek() == QLatin1Char('-') ? -1 : 1;
            ++c.pos;
            const auto oh = c.digits(2);
            if (!oh)
                return std::nullopt;
            int om = 0;
            const bool offsetColon = c.take(QLatin1Char(':'));
            if (c.digitNext()) {
                const auto m = c.digits(2);
                if (!m)
                    return std::nullopt;
                om = *m;
            } else if (offsetColon) {
                return std::nullopt;
            }
            if (*oh > 23 || om > 59)
                return std::nullopt;
            hasZone = true;
            // The offset is in seconds, east positive: "+05:30" gives 19800 and "-0100" gives
            // -3600.
            offsetSeconds = sign * (*oh * 3600 + om * 60);
        }
        if (!c.atEnd())
            return std::nullopt;
    }

    // Milliseconds go into QTime, and the remaining microseconds are appended after them: 123456
    // micros print as .123456, and 250000 as .250.
    const int millis = micros / 1000;
    const int subMillis = micros % 1000;
    QDate outDate = date;
    QTime outTime(hour, minute, second, millis);
    if (hasZone) {
        // Offsets are whole minutes, so only the date and the clock fields move.
        const QDateTime utc = QDateTime(date, outTime, Qt::UTC).addSecs(-offsetSeconds);
        outDate = utc.date();
        outTime = utc.time();
    }
    if (outDate.year() < 0 || outDate.year() > 9999)
        return std::nullopt;
    QString out = pad(outDate.year(), 4) + QLatin1Char('-') + pad(outDate.month(), 2) + QLatin1Char('-')
                  + pad(outDate.day(), 2) + QLatin1Char('T') + pad(outTime.hour(), 2) + QLatin1Char(':')
                  + pad(outTime.minute(), 2) + QLatin1Char(':') + pad(outTime.second(), 2) + QLatin1Char('.')
                  + pad(outTime.msec(), 3);
    if (subMillis != 0)
        out += pad(subMillis, 3);
    if (hasZone)
        out += QLatin1Char('Z');
    return out;
}

QString ZatcaEinvoiceHelper::normaliseTimestamp(const QString& timestamp)
{
    const QString trimmed = timestamp.trimmed();
    // Any text holding a capital T is returned as trimmed, neither parsed nor checked.
    if (trimmed.contains(QLatin1Char('T')))
        return trimmed;
    if (auto iso = parseIsoTimestamp(trimmed))
        return *iso;
    // A text the parser rejects keeps its own form, with noon UTC appended.
    return trimmed + QStringLiteral("T12:00:00Z");
}

QByteArray ZatcaEinvoiceHelper::_encodeTlvTag(int tag, const QString& value)
{
    QString text = value.trimmed();
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxValueBytes) {
        // The length is a single byte: keep the longest run of whole characters that fits.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        // Adds the UTF-8 size of each grapheme cluster and remembers the last boundary that still
        // fits. 130 two-byte letters (260 bytes) are cut after 127 letters, at 254 bytes.
        qsizetype cut = 0, bytesSoFar = 0;
        qsizetype prev = 0;
        for (qsizetype b = graphemes.toNextBoundary(); b != -1; b = graphemes.toNextBoundary()) {
            bytesSoFar += QStringView(text).mid(prev, b - prev).toUtf8().size();
            if (bytesSoFar > kMaxValueBytes)
                break;
            cut = b;
            prev = b;
        }
        if (cut == 0) {
            // A single cluster longer than the limit: fall back to whole code points.
            qsizetype i = 0;
            bytesSoFar = 0;
            while (i < text.size()) {
                // A surrogate pair is stepped as one code point, so the cut never falls inside it.
                const qsizetype step = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
                const qsizetype n = QStringView(text).mid(i, step).toUtf8().size();
                if (bytesSoFar + n > kMaxValueBytes)
                    break;
                bytesSoFar += n;
                i += step;
            }
            cut = i;
        }
        bytes = QStringView(text).left(cut).toUtf8();
    }
    QByteArray field;
    field.reserve(bytes.size() + 2);
    // Only the tag's low byte is written. The length always fits one byte, since bytes holds at
    // most kMaxValueBytes by now.
    field.append(char(tag & 0xFF));
    field.append(char(bytes.size()));
    field.append(bytes);
    return field;
}

QString ZatcaEinvoiceHelper::generateTlvBase64(const QString& timestamp, const QString& sellerName,
                                               const QString& vatNumber, Money total, Money vatAmount)
{
    QByteArray payload;
    payload += _encodeTlvTag(1, sellerName.isEmpty() ? QStringLiteral("Company") : sellerName);
    payload += _encodeTlvTag(2, vatNumber.isEmpty() ? QStringLiteral("100000000000003") : vatNumber);
    payload += _encodeTlvTag(3, normaliseTimestamp(timestamp));
    payload += _encodeTlvTag(4, total.fixed2());
    payload += _encodeTlvTag(5, vatAmount.fixed2());
    // Base64 output is ASCII, so the Latin-1 conversion keeps it character for character.
    return QString::fromLatin1(payload.toBase64());
}
