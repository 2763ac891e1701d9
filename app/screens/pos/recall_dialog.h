#pragma once
// "Held Bills (<n>)": the parked sales in the order they were parked, each with its total, a
// restore and a discard button. Restoring over a cart that has lines asks first, since those
// lines are not parked; discarding is immediate and the list follows at once, closing when the
// last parked sale is gone. The dialog works on the session's list, so the counts stay true.
#include "screens/pos/pos_overlay.h"

class HeldBills;
class PosCart;
class QListWidget;
class QToolButton;

class RecallDialog : public PosOverlay {
    Q_OBJECT
public:
    RecallDialog(QWidget* anchor, HeldBills* bills, PosCart* cart, const QString& currency);

    QListWidget* list() const { return m_list; }
    QString titleText() const;
    // The row's restore and discard buttons.
    QToolButton* restoreButton(int row) const;
    QToolButton* discardButton(int row) const;
    // The question shown before a restore replaces lines in the cart (null when none is open).
    PosOverlay* openQuestion() const { return m_question; }
    void restore(int row);
    void discard(int row);

signals:
    // A parked sale was put back into the cart; `id` is its display id.
    void restored(const QString& id);

private:
    void rebuild();
    void restoreNow(int row);
    QPointer<HeldBills> m_bills;
    QPointer<PosCart> m_cart;
    QString m_currency;
    class QLabel* m_title;
    QListWidget* m_list;
    QPointer<PosOverlay> m_question;
};
