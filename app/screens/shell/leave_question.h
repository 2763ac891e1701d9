#pragma once
// What leaving the counter's session would lose: the cart's lines and the parked sales. Signing
// out and closing the window both end the session, so both ask first while anything would be
// lost, with one text.
#include <QString>

class CounterSession;

struct CounterLoss {
    int cartLines = 0;
    QString cartTotal; // "AED 334.43"
    int parked = 0;

    bool any() const { return cartLines > 0 || parked > 0; }
    // "The cart of 3 lines (AED 334.43) and 2 parked sale(s) at the counter will be lost when you
    // <leaving>." (either part alone when the other is empty).
    // In Arabic the sentence is the translation's, for signing out or closing the window.
    QString text(const QString& leaving) const;

    static CounterLoss of(const CounterSession* session, const QString& currency);

private:
    QString arabicText(const QString& leaving) const;
};
