/*
 * Turns one submitted entry text into an EntryDecision against the lookup, then carries it out on
 * the cart and builds the notice to show. decide first tries the text as a whole scanned code. It
 * then peels a quantity or sign off with two regular expressions and searches customers, exact
 * items, pack barcodes and partial names in turn. apply and applyTypedQty change the cart only
 * through PosCart, and check indexes against the lookup's lists first. The chooser helpers give
 * the title, price and overflow line for several matches.
 */
#include "pos/entry_grammar.h"

#include "pos/pos_format.h"
#include "locale/app_locale.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Without Unicode properties: \d and \s are ASCII only.
const QRegularExpression& setQtyPattern()
{
    // Group 1 is a signed number and group 3 a trailing sign: "5+" gives "5" and "+", and "2.5 -"
    // gives "2.5" and "-".
    static const QRegularExpression re(QStringLiteral("^([+-]?\\d+(\\.\\d+)?)\\s*([+-])$"));
    return re;
}

const QRegularExpression& quantityPattern()
{
    // Group 1 is the number, group 3 the operator and group 4 the rest: "5x rice" gives "5", "x",
    // "rice". Only "-" flips the sign; the other operators add n as typed.
    static const QRegularExpression re(QStringLiteral("^([+-]?\\d+(\\.\\d+)?)\\s*([*xX/+-])\\s*(.+)$"));
    return re;
}

QString itemName(const Item& item)
{
    if (item.name.present())
        return item.name.matchText();
    // A nameless item is shown by its id, kept left to right.
    return EntryGrammar::tr("Item #%1").arg(AppLocale::leftToRight(PosFormat::matchText(item.id)));
}

// An item's own code or barcode, else a pack unit's barcode, equal to q: the decision adds it.
bool scannedWhole(const QString& q, const PosLookup& lookup, EntryDecision& d)
{
    // The item's own code or barcode wins over a pack barcode with the same text.
    if (auto hit = lookup.exactCodeOrBarcode(q)) {
        d.kind = EntryDecision::Kind::AddItem;
        d.index = *hit;
        return true;
    }
    if (auto pack = lookup.exactUnitBarcode(q)) {
        d.kind = EntryDecision::Kind::AddItem;
        d.index = pack->item;
        d.unit = pack->unit;
        return true;
    }
    return false;
}

// Zero counts as success; only negative quantities warn.
PosNotice::Tone signTone(double n) { return n >= 0 ? PosNotice::Tone::Success : PosNotice::Tone::Warning; }

} // namespace

EntryDecision EntryGrammar::decide(const QString& input, bool cartHasLines, const PosLookup& lookup)
{
    EntryDecision d;
    // Every lookup below gets the trimmed, lower-cased text.
    QString q = input.trimmed().toLower();
    if (q.isEmpty()) {
        d.kind = cartHasLines ? EntryDecision::Kind::OpenCheckout : EntryDecision::Kind::Nothing;
        return d;
    }
    // A scanned code or barcode is taken whole, before any grammar.
    if (scannedWhole(q, lookup, d)) {
        d.query = q;
        return d;
    }
    double n = 1.0;
    // A number beyond what a line takes ("10000000000000000000x") is no quantity: the text is
    // looked up whole.
    const auto quantity = [](const QRegularExpressionMatch& m) {
        return m.hasMatch() && PosCart::typedQtyFits(NumberUtil::parseOr(m.captured(1), 1.0));
    };
    const QRegularExpressionMatch a = setQtyPattern().match(q);
    if (quantity(a)) {
        n = NumberUtil::parseOr(a.captured(1), 1.0);
        // The trailing sign decides the result: "5-" gives n = -5, and "-3-" gives n = 3.
        if (a.captured(3) == QLatin1String("-"))
            n = -n;
        // Only a cart with lines gets SetQty.
        if (cartHasLines) {
            d.kind = EntryDecision::Kind::SetQty;
            d.n = n;
            d.query = q;
            return d;
        }
        // With an empty cart the whole text, sign included, is looked up.
    } else if (const QRegularExpressionMatch b = quantityPattern().match(q); quantity(b)) {
        n = NumberUtil::parseOr(b.captured(1), 1.0);
        if (b.captured(3) == QLatin1String("-"))
            n = -n;
        // The text after the operator becomes the query: "5-rice" gives n = -5 and q = "rice".
        q = b.captured(4).trimmed();
    } else if (q.size() > 1 && q.startsWith(QLatin1Char('-')) && !NumberUtil::parse(q)) {
        n = -1.0;
        q = q.mid(1).trimmed();
    } else if (q.size() > 1 && q.startsWith(QLatin1Char('+')) && !NumberUtil::parse(q)) {
        q = q.mid(1).trimmed();
    }
    d.n = n;
    // q now differs from the submitted text only when a quantity or sign was taken off. Only then
    // is the scan test repeated, since the unchanged text already failed it.
    d.query = q;
    // A quantity or a sign is given to an item: "3xSKU-0002" adds three of SKU-0002 even where the
    // code's digits end a customer's phone number.
    if (q != input.trimmed().toLower() && scannedWhole(q, lookup, d))
        return d;
    // Customers come before item names, so a text matching both selects the customer.
    if (auto customer = lookup.matchCustomer(q)) {
        d.kind = EntryDecision::Kind::SelectCustomer;
        d.index = *customer;
        return d;
    }
    if (auto hit = lookup.exactItem(q)) {
        d.kind = EntryDecision::Kind::AddItem;
        d.index = *hit;
        return d;
    }
    if (auto pack = lookup.exactUnitBarcode(q)) {
        d.kind = EntryDecision::Kind::AddItem;
        d.index = pack->item;
        d.unit = pack->unit;
        return d;
    }
    // A single partial match is added without a message. Several go to the chooser, which keeps n
    // in d.n.
    std::vector<int> partial = lookup.partialItems(q);
    if (partial.empty()) {
        d.kind = EntryDecision::Kind::NoMatch;
    } else if (partial.size() == 1) {
        d.kind = EntryDecision::Kind::AddSilently;
        d.index = partial.front();
    } else {
        d.kind = EntryDecision::Kind::Choose;
        d.candidates = std::move(partial);
    }
    return d;
}

std::optional<PosNotice> EntryGrammar::apply(const EntryDecision& d, const QString& input, PosCart& cart,
                                             const PosLookup& lookup)
{
    using Kind = EntryDecision::Kind;
    switch (d.kind) {
    case Kind::Nothing:
    case Kind::OpenCheckout:
    case Kind::Choose:
        return std::nullopt;
    case Kind::SetQty: {
        // A SetQty decided for a cart that has since emptied does nothing.
        if (cart.isEmpty())
            return std::nullopt;
        const int k = cart.clampedSelection();
        cart.setQty(k, d.n);
        return PosNotice{tr("Set \"%1\" QTY to %2")
                             .arg(AppLocale::isolated(cart.line(k)->name), AppLocale::leftToRight(NumberUtil::shortest(d.n))),
                         signTone(d.n), 900, true, {}};
    }
    case Kind::SelectCustomer: {
        const RecordList<Ledger>& ledgers = lookup.ledgers();
        // The index is checked against the lookup's current list before use, so a stale decision
        // cannot read past its end.
        if (d.index < 0 || size_t(d.index) >= ledgers.size())
            return std::nullopt;
        const Ledger& ledger = ledgers[size_t(d.index)];
        const QString name = ledger.has(Ledger::Name) ? ledger.name : QStringLiteral("Selected Customer");
        cart.setSelectedCustomer(name);
        return PosNotice{tr("Customer Selected: %1").arg(AppLocale::isolated(name)), PosNotice::Tone::Accent, 2000, true,
                         QStringLiteral("\U0001F4CD")};
    }
    case Kind::AddItem:
    case Kind::AddSilently: {
        const RecordList<Item>& items = lookup.items();
        if (d.index < 0 || size_t(d.index) >= items.size())
            return std::nullopt;
        const Item& item = items[size_t(d.index)];
        const ItemUnit* unit = nullptr;
        // A unit position outside the item's alternate units falls back to the base unit.
        if (d.unit >= 0 && size_t(d.unit) < item.alternateUnits.size())
            unit = &item.alternateUnits[size_t(d.unit)];
        if (unit)
            cart.addItemInUnit(item, *unit, d.n);
        else
            cart.addItem(item, d.n);
        // The cart was already changed, so the silent kind still adds the item.
        if (d.kind == Kind::AddSilently)
            return std::nullopt;
        // A pack names its unit: "Added 1x "Basmati Rice 5kg" (Pallet) to cart".
        const QString name = AppLocale::isolated(itemName(item));
        // The unit label is the one CartLine::forUnit gives for this item, unit and quantity.
        const QString what = unit ? tr("\"%1\" (%2)").arg(name, AppLocale::isolated(CartLine::forUnit(item, *unit, d.n).unit))
                                  : tr("\"%1\"").arg(name);
        return PosNotice{tr("Added %1x %2 to cart").arg(AppLocale::leftToRight(NumberUtil::shortest(d.n)), what), signTone(d.n), 900,
                         true, {}};
    }
    case Kind::NoMatch:
        // The message quotes the input as submitted, not the lower-cased query. clearOthers false
        // makes it wait behind what is shown.
        return PosNotice{tr("No item found matching \"%1\"").arg(AppLocale::isolated(input)), PosNotice::Tone::Error, 2000, false,
                         {}};
    }
    return std::nullopt;
}

std::optional<PosNotice> EntryGrammar::applyTypedQty(const QString& fieldText, PosCart& cart, bool* consumed)
{
    // consumed starts false, so every early return leaves the field as typed.
    if (consumed)
        *consumed = false;
    if (cart.isEmpty())
        return std::nullopt;
    const std::optional<double> value = NumberUtil::parse(fieldText.trimmed());
    const int k = cart.clampedSelection();
    // Unparsable text, zero, and quantities typedQtyFits rejects all get the hint, with the cart
    // unchanged.
    if (!value || *value == 0.0 || !PosCart::typedQtyFits(*value)) {
        return PosNotice{tr("Enter quantity (e.g. 5, -2) in barcode field or use + / - buttons"),
                         PosNotice::Tone::Default, 2000, true, {}};
    }
    cart.setQty(k, *value);
    if (consumed)
        *consumed = true;
    return PosNotice{tr("Updated \"%1\" QTY to %2").arg(AppLocale::isolated(cart.line(k)->name), AppLocale::leftToRight(NumberUtil::shortest(*value))),
                     PosNotice::Tone::Success, 900, true, {}};
}

QString EntryGrammar::chooserTitle(double n)
{
    return tr("Select Item (qty %1)").arg(AppLocale::leftToRight(NumberUtil::shortest(n)));
}

QString EntryGrammar::chooserMoreText(int matches)
{
    // For 20,000 matches the chooser shows 200 and counts 19,800 more; at 200 or fewer the text is
    // empty.
    const int more = matches - chooserShown(matches);
    if (more <= 0)
        return QString();
    // Grouped the same in both languages, the figure read left to right.
    const QString count = QLocale(QLocale::English, QLocale::UnitedStates).toString(more);
    return tr("… and %1 more — type more to narrow").arg(AppLocale::leftToRight(count));
}

QString EntryGrammar::chooserPrice(const Item& item)
{
    // sales_rate is tried before rate, and with neither the price reads "0".
    if (const auto* price = Item::firstOf({&item.salesRate, &item.rate}))
        return price->matchText();
    return QStringLiteral("0");
}
