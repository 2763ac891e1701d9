#pragma once
// The touch cart panel: the customer row, the lines (name and unit price, minus, quantity chip,
// plus, discount tag, amount, remove) and the totals box with "PAY & CHECKOUT". It follows the
// cart in place: rows are added or dropped only when the line count changes.
#include "screens/pos/pos_cart_view.h"

#include <QList>

#include <vector>

struct CartLine;
class QLabel;
class QPushButton;

class TouchCartPanel : public PosCartView {
    Q_OBJECT
public:
    TouchCartPanel(PosCart* cart, QWidget* parent = nullptr);
    ~TouchCartPanel() override;
    void sync() override;
    void refreshColors();
    int rowCount() const { return int(m_rows.size()); }
    // The VAT caption over the lines in the screen's language: the sale's own caption
    // (SaleRequest::vatCaption) in English, "VAT (5%)" for an empty cart.
    static QString vatCaption(const std::vector<CartLine>& lines);

signals:
    void discountRequested();
    void checkoutRequested();
    void qtyEditRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row;
    Row* makeRow(int index);
    static QString panelSheet();
    QList<Row*> m_rows;
    QLabel* m_countValue;
    QWidget* m_subtotalRow;
    QLabel* m_subtotalValue;
    // The order discount as a row of its own while there is one: subtotal - discount + VAT = total.
    QWidget* m_discountRow = nullptr;
    QLabel* m_discountCaption = nullptr;
    QLabel* m_discountValue = nullptr;
    QLabel* m_vatValue;
    QLabel* m_vatCaption = nullptr;
    QLabel* m_totalValue;
    QPushButton* m_checkout;
    QList<QLabel*> m_captions;
};
