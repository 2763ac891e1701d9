#pragma once
// The counter's state for the signed-in user: the cart (lines, order discount, selected line,
// customer). The shell owns one session per sign-in and ends it at sign-out; the POS terminal is
// only a view over it, so the cart survives a visit to another view and the reload of the cached
// lists that follows every sale.
#include "screens/pos/pos_cart.h"

#include <QObject>

class CounterSession : public QObject {
    Q_OBJECT
public:
    explicit CounterSession(QObject* parent = nullptr);

    PosCart* cart() const { return m_cart; }

private:
    PosCart* m_cart;
};
