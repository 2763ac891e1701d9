/*
 * Builds a HeldBill from the cart's lines, discount, customer and total, and keeps parked bills in
 * HeldBills in parking order. restoreInto moves a bill back into the cart and removes it from the
 * list, while discard just drops one. Every change to the list emits changed, and clear emits only
 * when there was something to remove. title and subtitle give a bill's row text, with Arabic using
 * translated, isolated and left-to-right pieces.
 */
#include "pos/held_bills.h"
#include "locale/app_locale.h"
#include "locale/plural.h"

#include <QCoreApplication>

#include <QLocale>

HeldBill HeldBill::fromCart(const PosCart& cart, const QString& note, qint64 nowMs, const QTime& localTime)
{
    HeldBill bill;
    bill.id = holdId(nowMs);
    bill.customer = cart.selectedCustomer();
    bill.note = noteOf(note);
    bill.time = timeText(localTime);
    bill.items = cart.lines();
    bill.globalDiscount = cart.globalDiscountPercent();
    bill.totalCents = cart.totals().totalCents;
    return bill;
}

// The id keeps the digits of the millisecond time after the seventh, so a 13-digit value gives
// "HOLD-" plus its last six digits.
QString HeldBill::holdId(qint64 nowMs) { return QStringLiteral("HOLD-") + QString::number(nowMs).mid(7); }

QString HeldBill::noteOf(const QString& typed)
{
    const QString note = typed.trimmed();
    // A blank note becomes "Walk-in", the value title later matches to translate.
    return note.isEmpty() ? QStringLiteral("Walk-in") : note;
}

// The C locale keeps the digits and AM/PM the same whatever the app's language.
QString HeldBill::timeText(const QTime& time) { return QLocale::c().toString(time, QStringLiteral("hh:mm AP")); }

QString HeldBill::title() const
{
    if (AppLocale::isArabic()) {
        // Only the default note is translated. A typed note is shown as written, isolated from the
        // id's direction.
        const QString shown = note == QLatin1String("Walk-in") ? QCoreApplication::translate("HeldBill", "Walk-in") : note;
        return AppLocale::leftToRight(id) + QStringLiteral(" - ") + AppLocale::isolated(shown);
    }
    return id + QStringLiteral(" - ") + note;
}

QString HeldBill::subtitle() const
{
    // %n picks the plural form from the item count.
    if (AppLocale::isArabic())
        return QCoreApplication::translate("HeldBill", "%1 • %n item(s) • Customer: %2", nullptr, int(items.size()))
            .arg(AppLocale::leftToRight(time),
                 AppLocale::isolated(customer == QLatin1String(PosCart::kWalkIn) ? QCoreApplication::translate("HeldBill", "Walk-in Customer")
                                                                                 : customer));
    return time + QStringLiteral(" \u2022 ") + Plural::count(qint64(items.size()), QStringLiteral("item")) + QStringLiteral(" \u2022 Customer: ")
         + customer;
}

HeldBills::HeldBills(QObject* parent) : QObject(parent) {}

void HeldBills::park(HeldBill bill)
{
    m_bills.push_back(std::move(bill));
    emit changed();
}

bool HeldBills::restoreInto(int index, PosCart& cart)
{
    if (index < 0 || index >= count())
        return false;
    // The bill is moved out before erase, so its lines are moved rather than copied. A missing
    // customer is restored as walk-in.
    HeldBill bill = std::move(m_bills[size_t(index)]);
    m_bills.erase(m_bills.begin() + index);
    const QString customer = bill.customer.isEmpty() ? QString::fromLatin1(PosCart::kWalkIn) : bill.customer;
    cart.restore(std::move(bill.items), bill.globalDiscount, customer);
    emit changed();
    return true;
}

bool HeldBills::discard(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_bills.erase(m_bills.begin() + index);
    emit changed();
    return true;
}

void HeldBills::clear()
{
    // Clearing an empty list emits nothing.
    if (m_bills.empty())
        return;
    m_bills.clear();
    emit changed();
}
