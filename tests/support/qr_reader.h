#pragma once
// Reads the QR code in an image through ZXing-C++, as a phone's scanner would read the screen or
// the print: finder patterns, format, error correction and the bytes of the message.
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

struct QrReading {
    bool found = false;
    QByteArray bytes; // the message as it is encoded, without a character set applied
    QString ecLevel;  // "L", "M", "Q" or "H"
};

// The one QR code in the image; `found` is false when none reads.
QrReading readQrCode(const QImage& image);

// The TLV fields of an e-invoice payload (base64 text), tag -> text; none when the bytes do not
// end on a field's end.
inline QMap<int, QString> decodeTlv(const QByteArray& base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64);
    QMap<int, QString> out;
    int i = 0;
    while (i + 2 <= bytes.size()) {
        const int tag = quint8(bytes[i]);
        const int len = quint8(bytes[i + 1]);
        out[tag] = QString::fromUtf8(bytes.mid(i + 2, len));
        i += 2 + len;
    }
    return i == bytes.size() ? out : QMap<int, QString>();
}
inline QMap<int, QString> decodeTlv(const QString& base64) { return decodeTlv(base64.toLatin1()); }
