#pragma once
// The counter's state for the signed-in user: the cart (lines, order discount, selected line,
// customer) and the parked sales. (The open shift's takings are the server's, added up from the
// sales it booked to the shift.) The shell owns one session per sign-in and ends it at sign-out; the POS terminal is
// only a view over it, so the cart survives a visit to another view and the reload of the cached
// lists that follows every sale.
#include "pos/held_bills.h"
#include "pos/pos_cart.h"
#include "pos/sale_resolution.h"
#include "json/json.h"

#include <QObject>
#include <functional>

class CounterSession : public QObject {
    Q_OBJECT
public:
    explicit CounterSession(QObject* parent = nullptr);

    PosCart* cart() const { return m_cart; }
    // The parked sales of this sign-in.
    HeldBills* heldBills() const { return m_heldBills; }

    // The voucher number of the cart's sale: made once, when the cart is first sent, and sent
    // again on every retry. Once anything went out under it, it stays until the sale is done,
    // whatever the cashier changes (mode, amounts, even the cart): a number whose post was never
    // answered may be stored, and only it can tell. Before that, another cart (lines, discount
    // or customer; `cartKey` identifies the content) starts a new number.
    QString saleNumber(const QByteArray& cartKey);
    // The sale went through: the next cart gets a new number.
    void saleCompleted();
    // The number is stored with another sale than this counter's: the next post gets a new one.
    void abandonSaleNumber() { saleCompleted(); }
    QString pendingSaleNumber() const { return m_saleNumber; }
    // Every post made under the pending number, oldest first.
    void recordSaleAttempt(const SaleInput& input, const Json& body) { m_saleAttempts.push_back({input, body}); }
    const std::vector<SaleAttempt>& saleAttempts() const { return m_saleAttempts; }
    // A post under the pending number got no answer (or was refused as a number in use) and the
    // server has not yet said whether it stored it: the next submit asks before it posts.
    bool isSaleOutcomeUnknown() const { return m_saleOutcomeUnknown; }
    void setSaleOutcomeUnknown(bool unknown) { m_saleOutcomeUnknown = unknown; }
    // While a sale is being posted no other checkout starts.
    bool isSaleInFlight() const { return m_saleInFlight; }
    void setSaleInFlight(bool inFlight) { m_saleInFlight = inFlight; }
    // The last completed sale (null before the first), as the receipt shows it.
    const Json& lastSale() const { return m_lastSale; }
    void setLastSale(const Json& sale) { m_lastSale = sale; }
    // Tests fix the clock and the random part of the number.
    void setNumberSourceForTesting(std::function<QString()> source) { m_numberSource = std::move(source); }

private:
    PosCart* m_cart;
    HeldBills* m_heldBills;
    QString m_saleNumber;
    QByteArray m_saleCartKey;
    std::vector<SaleAttempt> m_saleAttempts;
    bool m_saleOutcomeUnknown = false;
    bool m_saleInFlight = false;
    Json m_lastSale;
    std::function<QString()> m_numberSource;
};
