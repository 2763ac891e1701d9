#pragma once
// The Keyboard Express cart table: the customer bar, a header in the primary colour and one row
// per line (#, code and name with the serial chip, minus / quantity / plus, price, discount,
// total, delete). A tap on a row selects it; the selected row is tinted, none when the selection
// points past the last line. Rows are updated in place.
#include "screens/pos/pos_cart_view.h"

#include <QList>

class QLabel;

class KeyboardCartTable : public PosCartView {
    Q_OBJECT
public:
    KeyboardCartTable(PosCart* cart, QWidget* parent = nullptr);
    ~KeyboardCartTable() override;
    void sync() override;
    void refreshColors();
    int rowCount() const { return int(m_rows.size()); }
    // The row shown highlighted, -1 when none is.
    int highlightedRow() const;

signals:
    void serialsRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row;
    Row* makeRow(int index);
    static QString tableSheet();
    QFrame* m_header;
    // The price and total columns are as wide as their widest text ("AED 1603.98"), header and rows
    // alike; the item column gives way.
    QLabel* m_priceHead = nullptr;
    QLabel* m_totalHead = nullptr;
    QList<Row*> m_rows;
    QList<QLabel*> m_muted;
};
