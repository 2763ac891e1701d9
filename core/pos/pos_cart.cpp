/*
 * Builds sale lines from cached items and keeps them in a cart that merges repeated additions,
 * applies quantity and discount edits, and emits changed on every edit. Each line's amount is
 * recomputed from qty, rate and discount whenever one of those changes. The cart totals are not
 * stored; each read derives them through SaleRequest::cartFigures. The selected row is a plain
 * index, repaired only when a quantity reaches exactly zero; a plain remove leaves it as it is.
 */
#include "pos/pos_cart.h"

#include "pos/pos_format.h"
#include "pos/sale_request.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double clampPercent(double p)
{
    // std::clamp would return NaN unchanged, so NaN is mapped to 0 first. Otherwise 150 becomes
    // 100 and -5 becomes 0.
    if (std::isnan(p))
        return 0.0;
    return std::clamp(p, 0.0, 100.0);
}

double firstNumber(std::initializer_list<const ItemNumber*> fields, double fallback)
{
    // The field firstOf picks gives the number; when it picks none the fallback applies, so an
    // item with no tax field gets 5.
    const auto* f = Item::firstOf(fields);
    return f ? f->number(0.0) : fallback;
}

} // namespace

CartLine CartLine::forItem(const Item& item, double qty)
{
    CartLine line;
    line.itemId = item.id;
    const QString id = PosFormat::matchText(line.itemId);
    const auto* code = item.codeField();
    // Without a code field the code is built from the id text: id 42 gives "SKU-42".
    line.code = code ? code->matchText() : QStringLiteral("SKU-") + id;
    line.name = item.name.present() ? item.name.matchText() : QStringLiteral("Item #") + id;
    line.unit = item.unit.present() ? item.unit.matchText() : QStringLiteral("Pcs");
    line.rate = firstNumber({&item.salesRate, &item.sellingPrice, &item.rate}, 0.0);
    line.qty = qty;
    line.taxPercent = firstNumber({&item.taxPercent, &item.vat}, 5.0);
    line.discPercent = 0.0;
    line.recalculate();
    return line;
}

CartLine CartLine::forUnit(const Item& item, const ItemUnit& unit, double qty)
{
    CartLine line = forItem(item, qty);
    line.unit = unit.unitName.present() ? unit.unitName.matchText() : QStringLiteral("Pack");
    const double factor = unit.conversionFactor.number(1.0);
    // A zero, negative, NaN or infinite conversion factor becomes 1, so the derived rate below
    // never uses such a factor.
    line.factor = std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
    const double price = unit.sellingPrice.number(0.0);
    // Example: item rate 2.50, factor 12 and no pack price give a rate of 30.00 per pack.
    line.rate = std::isfinite(price) && price > 0.0 ? price : line.rate * line.factor;
    line.recalculate();
    return line;
}

void CartLine::recalculate()
{
    const double gross = qty * rate;
    // Example: qty 3, rate 10 and discount 12.5 give gross 30, less 3.75, for an amount of 26.25.
    amount = Money::fromAmount(gross - (discPercent / 100.0) * gross);
}

Json CartLine::toJson() const
{
    Json j = Json::object();
    j["item_id"] = itemId;
    j["code"] = JsonUtil::str(code);
    j["name"] = JsonUtil::str(name);
    j["unit"] = JsonUtil::str(unit);
    j["factor"] = factor;
    j["rate"] = rate;
    j["qty"] = qty;
    j["tax_percent"] = taxPercent;
    j["disc_percent"] = discPercent;
    j["amount"] = amount.amount();
    Json serials = Json::array();
    for (const QString& s : imeiSerials)
        serials.push_back(JsonUtil::str(s));
    j["imei_serials"] = std::move(serials);
    return j;
}

PosCart::PosCart(QObject* parent) : QObject(parent) {}

const CartLine* PosCart::line(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_lines[size_t(index)];
}

int PosCart::clampedSelection() const
{
    if (m_lines.empty())
        return 0;
    return std::clamp(m_selectedRowIndex, 0, count() - 1);
}

PosCart::AddResult PosCart::addItem(const Item& item, double qty) { return addLine(CartLine::forItem(item, qty)); }

PosCart::AddResult PosCart::addItemInUnit(const Item& item, const ItemUnit& unit, double qty)
{
    return addLine(CartLine::forUnit(item, unit, qty));
}

PosCart::AddResult PosCart::addLine(CartLine line)
{
    // Stored ids compare exactly: the number 7 and the text "7" are different items.
    auto it = std::find_if(m_lines.begin(), m_lines.end(), [&](const CartLine& l) { return l.sameSaleUnit(line); });
    if (it == m_lines.end()) {
        m_lines.push_back(std::move(line));
        // Only a new line takes the selection; a merge below keeps the current one.
        m_selectedRowIndex = count() - 1;
        emit changed();
        return AddResult::Appended;
    }
    // Only an exact 0 removes the line, so an overshoot such as 1 + (-2) leaves a line at -1.
    const double next = it->qty + line.qty;
    if (next == 0.0) {
        // removeAt itself emits nothing, hence the emit that follows; with the repair, a selection
        // now past the end returns to 0.
        removeAt(int(it - m_lines.begin()), true);
        emit changed();
        return AddResult::Removed;
    }
    it->qty = next;
    it->recalculate();
    emit changed();
    return AddResult::Merged;
}

void PosCart::updateQty(int index, double delta)
{
    if (index < 0 || index >= count())
        return;
    CartLine& l = m_lines[size_t(index)];
    const double next = l.qty + delta;
    if (next == 0.0) {
        removeAt(index, true);
    } else {
        l.qty = next;
        l.recalculate();
    }
    emit changed();
}

void PosCart::setQty(int index, double qty)
{
    if (index < 0 || index >= count())
        return;
    CartLine& l = m_lines[size_t(index)];
    l.qty = qty;
    l.recalculate();
    emit changed();
}

void PosCart::updateDisc(int index, double percent)
{
    if (index < 0 || index >= count())
        return;
    CartLine& l = m_lines[size_t(index)];
    l.discPercent = clampPercent(percent);
    l.recalculate();
    emit changed();
}

void PosCart::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    // No repair here: a selection past the end stays, and readers use clampedSelection.
    removeAt(index, false);
    emit changed();
}

void PosCart::removeAt(int index, bool repairSelection)
{
    m_lines.erase(m_lines.begin() + index);
    if (repairSelection && m_selectedRowIndex >= count())
        m_selectedRowIndex = 0;
}

void PosCart::clear()
{
    m_lines.clear();
    // The selection index is kept; with no lines, clampedSelection reads it as 0.
    m_globalDiscountPercent = 0.0;
    m_selectedCustomer = QString::fromLatin1(kWalkIn);
    emit changed();
}

void PosCart::applyDiscountToAll(double percent)
{
    m_globalDiscountPercent = clampPercent(percent);
    emit changed();
}

void PosCart::setSelectedRowIndex(int index)
{
    // Negatives become 0, and an unchanged index emits nothing.
    index = std::max(0, index);
    if (index == m_selectedRowIndex)
        return;
    m_selectedRowIndex = index;
    emit changed();
}

void PosCart::setSelectedCustomer(const QString& name)
{
    if (name == m_selectedCustomer)
        return;
    m_selectedCustomer = name;
    emit changed();
}

void PosCart::setSerials(int index, const QStringList& serials)
{
    if (index < 0 || index >= count())
        return;
    m_lines[size_t(index)].imeiSerials = serials;
    emit changed();
}

void PosCart::restore(std::vector<CartLine> lines, double globalDiscountPercent, const QString& customer)
{
    m_lines = std::move(lines);
    // Clamped as in applyDiscountToAll, so a restore cannot set it outside 0 to 100; the lines are
    // taken with their stored amounts.
    m_globalDiscountPercent = clampPercent(globalDiscountPercent);
    m_selectedCustomer = customer;
    emit changed();
}

PosCart::Totals PosCart::totals() const
{
    // Computed on every call, and each of the Money getters below calls totals() again.
    const SaleFigures f = SaleRequest::cartFigures(m_lines, m_globalDiscountPercent);
    return {f.subtotalCents, f.discountCents, f.netCents, f.vatCents, f.totalCents};
}

Money PosCart::subtotal() const { return Money::fromCents(totals().subtotalCents); }


Money PosCart::netSubtotal() const { return Money::fromCents(totals().netCents); }

Money PosCart::vatTotal() const { return Money::fromCents(totals().vatCents); }

Money PosCart::grandTotal() const { return Money::fromCents(totals().totalCents); }

// Infinity and NaN fail; 1e12 fits and 1e12 + 1 does not.
bool PosCart::typedQtyFits(double qty) { return std::isfinite(qty) && std::fabs(qty) <= kMaxTypedQty; }

long long PosCart::totalItemQty() const
{
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // 2^63: the first whole double that a long long cannot hold.
    constexpr double kBeyond = 9223372036854775808.0;
    long long sum = 0;
    for (const CartLine& l : m_lines) {
        if (!std::isfinite(l.qty))
            continue;
        // Truncated toward zero: 2.7 counts 2 and -1.5 counts -1.
        const double whole = std::trunc(l.qty);
        // Magnitudes at or beyond 2^63 become plus or minus kMax (never the smallest long long),
        // so the cast is only made on a value a long long holds.
        const long long pieces = whole >= kBeyond ? kMax : whole <= -kBeyond ? -kMax : (long long)whole;
        // On overflow the sum is held at kMax with the sign of the piece that overflowed; a later
        // piece of the other sign can still bring it back down.
        if (__builtin_add_overflow(sum, pieces, &sum))
            sum = pieces > 0 ? kMax : -kMax;
    }
    return sum;
}
