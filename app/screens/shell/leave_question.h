#pragma once
// What leaving the counter's session would lose: the cart's lines and the parked sales; and the
// sales not yet settled (unresolved), which are not lost but kept on disk and checked again at
// the next sign-in. Signing out and closing the window both end the session, so both ask first
// while any of these is there, with one text that names every unresolved sale.
#include <QString>
#include <QStringList>

class CounterSession;

struct CounterLoss {
    int cartLines = 0;
    QString cartTotal; // "AED 334.43"
    int parked = 0;
    // "Sale POS-… (AED 36.23)" of every sale whose outcome is not known or that the server did
    // not record and waits for the cashier (the cart that holds such a sale's lines is not counted).
    QStringList unresolved;

    bool any() const { return cartLines > 0 || parked > 0 || !unresolved.isEmpty(); }
    // "The cart of 3 lines (AED 334.43) and 2 parked sale(s) at the counter will be lost when you
    // <leaving>." (either part alone when the other is empty).
    // In Arabic the sentence is the translation's, for signing out or closing the window.
    QString text(const QString& leaving) const;

    static CounterLoss of(const CounterSession* session, const QString& currency);

private:
    QString arabicText(const QString& leaving) const;
    QString lossText(const QString& leaving) const;
    QString unresolvedText() const;
};
