#include "qr_reader.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QrReading readQrCode(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryRotate(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    QrReading reading;
    if (!result.isValid())
        return reading;
    reading.found = true;
    const ZXing::ByteArray& bytes = result.bytes();
    reading.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    reading.ecLevel = QString::fromStdString(result.ecLevel());
    return reading;
}
