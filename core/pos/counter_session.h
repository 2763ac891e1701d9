#pragma once
// The counter's state for the signed-in user: the cart (lines, order discount, selected line,
// customer), the parked sales and the sales whose outcome is not yet known (unresolved, kept on
// disk as well, so they outlive the sign-in and the process). (The open shift's takings are the server's, added up from the
// sales it booked to the shift.) The shell owns one session per sign-in and ends it at sign-out; the POS terminal is
// only a view over it, so the cart survives a visit to another view and the reload of the cached
// lists that follows every sale.
#include "pos/held_bills.h"
#include "pos/pos_cart.h"
#include "pos/sale_resolution.h"
#include "pos/unresolved_sale.h"
#include "json/json.h"

#include <QObject>
#include <QPointer>
#include <functional>

class PreferencesStore;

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
    QString pendingSaleNumber() const { return m_saleNumber; }
    // Every post made under the pending number, oldest first.
    void recordSaleAttempt(const SaleInput& input, const Json& body) { m_saleAttempts.push_back({input, body}); }
    const std::vector<SaleAttempt>& saleAttempts() const { return m_saleAttempts; }
    // While a sale is being posted no other checkout starts. A sale in flight is kept on disk as
    // unresolved until its answer comes, so a crash or a closed window leaves it to be checked.
    bool isSaleInFlight() const { return m_saleInFlight; }
    void setSaleInFlight(bool inFlight);

    // --- sales whose outcome is unknown (see pos/unresolved_sale.h) ---------------------------
    // Oldest first. They outlive the cart: the cashier rings other carts meanwhile, and they are
    // kept on disk (when a store is attached) until settled and done with.
    const std::vector<UnresolvedSale>& unresolvedSales() const { return m_unresolved; }
    const UnresolvedSale* unresolvedSale(const QString& voucherNo) const;
    // Some sale's outcome is not yet known (being checked, or posted again).
    bool isSaleOutcomeUnknown() const;
    // The pending sale's post went unanswered (or its number was refused as in use): it becomes
    // an unresolved sale being checked, and the next cart gets a number of its own. Returns its
    // number (empty when nothing was posted).
    QString setPendingSaleUnresolved();
    // A sale the server did not record goes back to be the pending sale, to be posted again from
    // the checkout under its number (a new one when another sale holds it). False when the
    // sale is not there or not known to be unrecorded.
    bool resumeUnresolvedSale(const QString& voucherNo);
    // The server's answer to a check of the sale: recorded (what was posted is read from the
    // stored body, see SaleResolution::postedInput; a listed number is the last attempt), not
    // recorded, or nothing known (it stays being checked). Only a sale being checked takes it.
    void settleUnresolvedSale(const QString& voucherNo, const SaleResolution::Reading& reading);
    // The cashier posts a sale that was not recorded again, the same body under the same number
    // (false when it is not such a sale); its answer: done, unknown (checked again), or refused
    // (not recorded, with the server's error).
    bool beginPostAgain(const QString& voucherNo);
    void takePostAgainReply(const QString& voucherNo, const Json& reply, bool outcomeUnknown);
    // Receipt shown, dismissed or dropped: the sale leaves the list.
    void removeUnresolvedSale(const QString& voucherNo);
    // The sale being posted now, as it is kept on disk meanwhile (nullopt when none is).
    std::optional<UnresolvedSale> saleOnItsWay() const;
    // The cart holds the lines of an unresolved sale (the checkout that posted it is still open):
    // they are that sale's, not a cart to lose.
    bool cartIsUnresolved() const;
    // The checkout of an unresolved sale closed: the cart that holds its lines is emptied, so they
    // are never posted under another number.
    void releaseCartOf(const QString& voucherNo);

    // Keeps the unresolved sales under `key` of the store, written whole on every change, and
    // takes those already there (a restart): they are checked again. The workspace's key (the
    // tenant credential) is never written: the sales are kept without it and given `dataid` back
    // when they are taken.
    void attachStore(PreferencesStore* store, const QString& key, const QString& dataid);
    // The store key of a signed-in user's unresolved sales in a workspace: a digest of the two,
    // so the file does not hold the workspace's key.
    static QString storeKey(const QString& dataid, const QString& user);
    // The last completed sale (null before the first), as the receipt shows it.
    const Json& lastSale() const { return m_lastSale; }
    void setLastSale(const Json& sale) { m_lastSale = sale; }
    // Tests fix the clock and the random part of the number.
    void setNumberSourceForTesting(std::function<QString()> source) { m_numberSource = std::move(source); }

signals:
    // The unresolved sales changed (one added, settled, posted again or removed).
    void unresolvedChanged();

private:
    UnresolvedSale* findUnresolved(const QString& voucherNo);
    void unresolvedEdited();
    void persist();

    PosCart* m_cart;
    HeldBills* m_heldBills;
    QString m_saleNumber;
    QByteArray m_saleCartKey;
    std::vector<SaleAttempt> m_saleAttempts;
    bool m_saleInFlight = false;
    std::vector<UnresolvedSale> m_unresolved;
    QString m_cartSaleNo; // the unresolved sale whose lines the cart still holds
    QPointer<PreferencesStore> m_store;
    QString m_storeKey;
    QString m_storeDataid;
    Json m_lastSale;
    std::function<QString()> m_numberSource;
};
