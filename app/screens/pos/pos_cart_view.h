#pragma once
// What the touch cart panel and the Keyboard Express cart table share: the cart they follow, the
// currency their amounts show, the customer picker, the stack of the empty page and the scrolling
// lines, the rows that follow the line count, and each line's minus, plus, discount and remove
// buttons. Each view lays out its own rows and paints them in sync().
#include "json/json.h"
#include "records/ledger.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QVBoxLayout>

class CustomerPicker;
class PosCart;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

class PosCartView : public QFrame {
    Q_OBJECT
public:
    void setCurrency(const QString& currency);
    CustomerPicker* customerPicker() const { return m_customer; }
    // Shows the cart as it is now.
    virtual void sync() = 0;
    // A line's round button of `size` pixels, which takes no focus (the view gives it its look).
    static QToolButton* roundButton(const QString& text, const QString& objectName, int size);

signals:
    void lineDiscountRequested(int index);

protected:
    PosCartView(PosCart* cart, QWidget* parent);

    // An item's name in a cart line: whole, on as many lines as it needs, never cut short.
    class LineName : public QLabel {
    public:
        LineName();
        void setColor(const QColor& color);
    };

    // The stack of the page shown while the cart is empty (`icon`, then the title and a hint in
    // the middle) and the scrolling page of rows, added to `column` with all the height left. The
    // hint's label, for the view to colour.
    QLabel* addLines(QVBoxLayout* column, QWidget* icon, Qt::Alignment iconAlignment, const QString& title,
                     const char* titleName, const QString& hint, QMargins rowMargins, int rowSpacing);
    // Drops the rows past `count` and makes the missing ones with `makeRow(index)` (each placed
    // under the others). True when rows were added.
    template <class Row, class MakeRow>
    bool fitRows(QList<Row*>& rows, qsizetype count, MakeRow makeRow)
    {
        while (rows.size() > count) {
            Row* row = rows.takeLast();
            row->widget->deleteLater();
            delete row;
        }
        const bool grew = rows.size() < count;
        while (rows.size() < count) {
            Row* row = makeRow(int(rows.size()));
            m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row->widget);
            rows << row;
        }
        return grew;
    }
    // The buttons of the line at `index`: they act on the line's current place, which stays the
    // same while its row exists.
    void connectLine(int index, QAbstractButton* minus, QAbstractButton* plus, QAbstractButton* discount,
                     QAbstractButton* remove);
    PosCart* m_cart;
    QString m_currency = QStringLiteral("AED");
    CustomerPicker* m_customer;
    QStackedWidget* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};
