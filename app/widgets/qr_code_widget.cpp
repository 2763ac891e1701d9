/*
 * Turns a text into a QR symbol and paints it. setPayload encodes the UTF-8 bytes once into a
 * QrMatrix. paintEvent, symbolRect and moduleSize then work out the whole-pixel module side and
 * the centred square from the widget's current size on each call, so a resize needs no
 * re-encoding.
 */
#include "widgets/qr_code_widget.h"

#include <QPainter>
#include <qrencode.h>

QrMatrix QrMatrix::encode(const QByteArray& data)
{
    QrMatrix m;
    if (data.isEmpty())
        return m;
    // Version 0 asks libqrencode for the smallest version that fits, at the lowest
    // error-correction level; a null result leaves the matrix empty.
    QRcode* code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                     QR_ECLEVEL_L);
    if (!code)
        return m;
    m.size = code->width;
    m.dark.resize(size_t(code->width) * size_t(code->width));
    for (size_t i = 0; i < m.dark.size(); ++i)
        m.dark[i] = (code->data[i] & 1) != 0; // bit 0 of each byte: the module is dark
    QRcode_free(code);
    return m;
}

QrCodeWidget::QrCodeWidget(const QString& payload, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("qrCode"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setPayload(payload);
}

void QrCodeWidget::setPayload(const QString& payload)
{
    // An unchanged payload that already has a symbol, or an unchanged empty one, returns without
    // repainting; an unchanged non-empty payload that failed to encode is encoded again.
    if (payload == m_payload && (hasSymbol() || payload.isEmpty()))
        return;
    m_payload = payload;
    m_matrix = QrMatrix::encode(payload.toUtf8());
    updateGeometry();
    update();
}

int QrCodeWidget::moduleSize() const
{
    if (!hasSymbol())
        return 0;
    const int modules = m_matrix.size + 2 * kQuietZone;
    // Integer division keeps every module a whole number of pixels: a 25-module symbol plus two
    // 4-module quiet zones is 33 modules, so a 200 x 150 widget gets 150 / 33 = 4 pixels.
    return std::min(width(), height()) / modules;
}

QRect QrCodeWidget::symbolRect() const
{
    const int unit = moduleSize();
    if (unit <= 0)
        return {};
    const int side = unit * (m_matrix.size + 2 * kQuietZone);
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

QSize QrCodeWidget::sizeHint() const
{
    const int modules = (hasSymbol() ? m_matrix.size : 21) + 2 * kQuietZone;
    return QSize(modules * 4, modules * 4);
}

QSize QrCodeWidget::minimumSizeHint() const
{
    const int modules = (hasSymbol() ? m_matrix.size : 21) + 2 * kQuietZone;
    return QSize(modules, modules);
}

void QrCodeWidget::paintEvent(QPaintEvent*)
{
    const QRect area = symbolRect();
    if (area.isEmpty())
        return;
    const int unit = moduleSize();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, Qt::white);
    const int origin = kQuietZone * unit;
    for (int row = 0; row < m_matrix.size; ++row) {
        for (int column = 0; column < m_matrix.size; ++column) {
            if (m_matrix.at(row, column))
                p.fillRect(area.x() + origin + column * unit, area.y() + origin + row * unit, unit, unit, Qt::black);
        }
    }
}
