#pragma once
// Parked sales: a cart put aside (its lines, order discount and customer) with a note, to be
// brought back later. The list belongs to the counter session, so a parked sale outlives the POS
// screen, the reload of the cached lists after every sale and a visit to another view; it ends
// with the sign-in. Entries are addressed by their place in the list; the id is for display.
#include "pos/pos_cart.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <vector>

struct HeldBill {
    QString id;       // "HOLD-" + the epoch milliseconds from their eighth digit on
    QString customer; // the cart's customer when parked
    QString note;     // the note trimmed; "Walk-in" when empty
    QString time;     // local time "hh:mm AM"
    std::vector<CartLine> items;
    double globalDiscount = 0.0;
    long long totalCents = 0; // the cart's total when parked (PosCart::totals)

    // A parked copy of the cart (lines copied with their serial numbers).
    static HeldBill fromCart(const PosCart& cart, const QString& note, qint64 nowMs, const QTime& localTime);
    static QString holdId(qint64 nowMs);
    static QString noteOf(const QString& typed);
    // "hh:mm AM" in English whatever the language.
    static QString timeText(const QTime& time);
    // "<time> • <n> items • Customer: <customer>"
    QString subtitle() const;
    // "<id> - <note>"
    QString title() const;
};

class HeldBills : public QObject {
    Q_OBJECT
public:
    explicit HeldBills(QObject* parent = nullptr);

    const std::vector<HeldBill>& bills() const { return m_bills; }
    int count() const { return int(m_bills.size()); }
    bool isEmpty() const { return m_bills.empty(); }

    void park(HeldBill bill);
    // Removes the entry at `index` and puts a copy of its lines, discount and customer ("Walk-in
    // Customer" when it has none) into the cart. False (and nothing changes) for a bad index.
    bool restoreInto(int index, PosCart& cart);
    // Removes the entry at `index`; false for a bad index.
    bool discard(int index);
    void clear();

signals:
    void changed();

private:
    std::vector<HeldBill> m_bills;
};
