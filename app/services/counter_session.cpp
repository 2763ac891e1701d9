#include "services/counter_session.h"

CounterSession::CounterSession(QObject* parent) : QObject(parent), m_cart(new PosCart(this)) {}
