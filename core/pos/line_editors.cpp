/*
 * Keeps the three line editors' rules on their own copies of the cart's values. The discount
 * keypad edits two number texts and reaches the cart only through updateDisc or
 * applyDiscountToAll. The quantity field is parsed and range-checked. The serial list is edited
 * apart and written back with setSerials and, when the list outgrows the line, setQty. The keypad
 * state comes from opening, which reads the cart's selection and discounts.
 */
#include "pos/line_editors.h"

#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "json/json.h"

#include <cmath>

ManualDiscountState ManualDiscountState::opening(const PosCart& cart)
{
    ManualDiscountState s;
    // Clamped, so a selection left past the end by a removal opens on the last line. With an empty
    // cart it is 0 and line() gives null, so the line text below is the 0 text.
    s.lineIndex = cart.clampedSelection();
    if (const CartLine* line = cart.line(s.lineIndex)) {
        s.lineName = line->name;
        s.lineText = NumberUtil::decimalText(line->discPercent, NumberUtil::LargeWholes::Bare);
    } else {
        s.lineText = NumberUtil::decimalText(0.0, NumberUtil::LargeWholes::Bare);
    }
    s.orderText = NumberUtil::decimalText(cart.globalDiscountPercent(), NumberUtil::LargeWholes::Bare);
    return s;
}

void ManualDiscountState::appendDigit(const QString& key)
{
    QString& t = activeText();
    // The "0" text from opening is replaced rather than extended, so typing 5 gives "5", not "05".
    if (t == QLatin1String("0") || t == QLatin1String("0.0"))
        t = key;
    else
        t += key;
}

void ManualDiscountState::setPreset(double percent)
{
    // Whole presets drop the decimals: 10.0 gives "10", while 12.5 gives "12.5".
    activeText() = percent == std::trunc(percent) ? QString::number(qint64(percent)) : QString::number(percent, 'f', 1);
}

void ManualDiscountState::backspace()
{
    QString& t = activeText();
    if (!t.isEmpty())
        t.chop(1);
}

void ManualDiscountState::clearInput() { activeText().clear(); }

double ManualDiscountState::percentOf(const QString& text) { return NumberUtil::parseOr(text.trimmed(), 0.0); }

void ManualDiscountState::applyLine(PosCart& cart) const { cart.updateDisc(lineIndex, percentOf(lineText)); }

void ManualDiscountState::applyOrder(PosCart& cart) const { cart.applyDiscountToAll(percentOf(orderText)); }

namespace QtyEntry {

std::optional<double> accept(const QString& text)
{
    const std::optional<double> q = NumberUtil::parse(text.trimmed());
    // Unparsable text, 0, a negative or 1e13 (beyond kMaxTypedQty) all give nothing.
    if (!q || !PosCart::typedQtyFits(*q) || *q <= 0.0)
        return std::nullopt;
    return q;
}

} // namespace QtyEntry

bool SerialList::add(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty() || workingSerials.contains(s, Qt::CaseSensitive))
        return false;
    workingSerials.append(s);
    return true;
}

void SerialList::removeAt(int index)
{
    if (index >= 0 && index < workingSerials.size())
        workingSerials.removeAt(index);
}

void SerialList::saveTo(PosCart& cart, int index) const
{
    const CartLine* line = cart.line(index);
    if (!line)
        return;
    // Read before setSerials. Example: qty 2 with three serials is raised to 3, while qty 5 with
    // three serials stays 5.
    const bool raise = line->qty < double(workingSerials.size());
    cart.setSerials(index, workingSerials);
    if (raise)
        cart.setQty(index, double(workingSerials.size()));
}
