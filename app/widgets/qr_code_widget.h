#pragma once
// Paints a text as a QR code (byte mode, error correction level L, the smallest version that fits),
// dark modules on white with a quiet zone of four modules, centred and as large as whole-pixel
// modules allow.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

// The module grid of one symbol: size x size, row by row, true for a dark module.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;

    bool isEmpty() const { return size == 0; }
    bool at(int row, int column) const { return dark[size_t(row) * size_t(size) + size_t(column)]; }
    bool operator==(const QrMatrix&) const = default;

    // The symbol of the bytes; empty when there are no bytes or they do not fit in any version.
    static QrMatrix encode(const QByteArray& data);
};

class QrCodeWidget : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeWidget(const QString& payload = QString(), QWidget* parent = nullptr);

    // The text is encoded as its UTF-8 bytes.
    void setPayload(const QString& payload);
    QString payload() const { return m_payload; }

    const QrMatrix& modules() const { return m_matrix; }
    // False when the payload is empty or too long for a QR code; nothing is painted then.
    bool hasSymbol() const { return !m_matrix.isEmpty(); }

    // Where the symbol (quiet zone included) is painted, and the side of one module, in pixels, for
    // the current size; an empty rect and 0 when there is no symbol or no room for it.
    QRect symbolRect() const;
    int moduleSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kQuietZone = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_payload;
    QrMatrix m_matrix;
};
