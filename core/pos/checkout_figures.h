#pragma once
// What the checkout sheet shows, in the cents the sale is posted in: the total, the change due
// on the cash tendered, and the split's state (still due, covered, change to hand back from the
// cash portion, or more over the total than the cash portion can give back). Every figure comes
// from SaleRequest::figures, so the sheet, the posted voucher and the receipt never disagree.
#include "pos/sale_request.h"

#include <QString>
#include <utility>

struct CheckoutFigures {
    enum class SplitState { Due, Covered, Change, OverCash };

    long long totalCents = 0;
    long long cashChangeCents = 0;  // the Cash mode's change on the tendered amount
    long long splitPaidCents = 0;   // cash + card + points
    long long splitDueCents = 0;    // what the portions still lack
    long long splitChangeCents = 0; // what they exceed the total by
    SplitState splitState = SplitState::Covered;

    // The figures of `input` whatever its mode: the cash fields as Cash would post them, the
    // split fields as Split would.
    static CheckoutFigures of(const SaleInput& input);
    // The split's opening portions: cash and card, adding up to the total (the odd cent on cash).
    static std::pair<long long, long long> defaultSplit(long long totalCents);

    // "DUE: AED 0.01", "FULL AMOUNT COVERED", "CHANGE DUE: AED 9.55", "OVER BY: AED 5.00".
    QString splitStatusText(const QString& currency) const;
};
