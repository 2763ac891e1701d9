#include "pos/counter_session.h"

#include "pos/sale_request.h"

#include <QDateTime>
#include <QRandomGenerator>


CounterSession::CounterSession(QObject* parent) : QObject(parent), m_cart(new PosCart(this)), m_heldBills(new HeldBills(this)) {}

void CounterSession::saleCompleted()
{
    m_saleNumber.clear();
    m_saleCartKey.clear();
    m_saleAttempts.clear();
    m_saleOutcomeUnknown = false;
}

QString CounterSession::saleNumber(const QByteArray& cartKey)
{
    if (m_saleNumber.isEmpty() || (cartKey != m_saleCartKey && m_saleAttempts.empty())) {
        m_saleCartKey = cartKey;
        m_saleNumber = m_numberSource ? m_numberSource()
                                      : SaleRequest::voucherNumber(QDateTime::currentMSecsSinceEpoch(),
                                                                   quint16(QRandomGenerator::global()->bounded(65536)));
    }
    return m_saleNumber;
}
