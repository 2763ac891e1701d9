#pragma once
// The Keyboard Express cart table: the customer bar, a header in the primary colour and one row
// per line (#, code and name with the serial chip, minus / quantity / plus, price, discount,
// total, delete). A tap on a row selects it; the selected row is tinted, none when the selection
// points past the last line. Rows are updated in place.
#include "utils/json.h"

#include <QFrame>
#include <QList>

class CustomerPicker;
class PosCart;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class KeyboardCartTable : public QFrame {
    Q_OBJECT
public:
    KeyboardCartTable(PosCart* cart, QWidget* parent = nullptr);
    void setCurrency(const QString& currency);
    void setLedgers(const SharedJsonList& ledgers);
    void sync();
    void refreshColors();
    CustomerPicker* customerPicker() const { return m_customer; }
    int rowCount() const { return int(m_rows.size()); }
    // The row shown highlighted, -1 when none is.
    int highlightedRow() const;

signals:
    void serialsRequested(int index);
    void lineDiscountRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row;
    Row* makeRow(int index);
    PosCart* m_cart;
    QString m_currency = QStringLiteral("AED");
    CustomerPicker* m_customer;
    QFrame* m_header;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll;
    QVBoxLayout* m_rowsLayout;
    QList<Row*> m_rows;
    QList<QLabel*> m_muted;
};
