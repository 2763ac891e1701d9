#pragma once
// Reads the QR code in an image through ZXing-C++, as a phone's scanner would read the screen or
// the print: finder patterns, format, error correction and the bytes of the message.
#include <QByteArray>
#include <QImage>
#include <QString>

struct QrReading {
    bool found = false;
    QByteArray bytes; // the message as it is encoded, without a character set applied
    QString ecLevel;  // "L", "M", "Q" or "H"
};

// The one QR code in the image; `found` is false when none reads.
QrReading readQrCode(const QImage& image);
