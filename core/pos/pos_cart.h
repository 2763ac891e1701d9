#pragma once
// The counter's cart: sale lines merged by item, line and order discounts, the selected line and
// the chosen customer, and the totals every counter view shows. Totals are worked out from the
// lines in cents each time they are read, as the sale is posted.
#include "json/json.h"
#include "records/item.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// One sale line. `itemId` is the item's `id` exactly as cached (7 and "7" are different items).
// A line sold in one of the item's pack units (a Carton of 12) has that unit's name, its factor
// (base units in one pack) and the pack's price as `rate`; `qty` counts packs.
struct CartLine {
    Json itemId;
    QString code;
    QString name;
    QString unit;
    double factor = 1.0;
    double rate = 0.0;
    double qty = 1.0;
    double taxPercent = 5.0;
    double discPercent = 0.0;
    Money amount; // qty x rate less disc_percent % of it, in cents
    QStringList imeiSerials;

    // A new line for a cached item: code item_code -> code -> "SKU-<id>", name -> "Item #<id>",
    // unit -> "Pcs", rate sales_rate -> selling_price -> rate -> 0, tax tax_percent -> vat -> 5
    // (absent or null falls through; a present 0 is kept).
    static CartLine forItem(const Item& item, double qty);
    // A line for the item in its pack unit `unit` (an element of its `alternate_units`): unit
    // unit_name (else "Pack"), factor conversion_factor (a number above 0, else 1), rate the
    // unit's selling_price when above 0, else the item's rate (as forItem) x factor.
    static CartLine forUnit(const Item& item, const ItemUnit& unit, double qty);
    // Whether an addition of `other` merges into this line: the same item in the same unit.
    bool sameSaleUnit(const CartLine& other) const { return itemId == other.itemId && unit == other.unit && factor == other.factor; }
    // amount = qty x rate less disc_percent % of it, rounded to cents.
    void recalculate();
    // The line as a map, keys in the documented order.
    Json toJson() const;
    bool operator==(const CartLine&) const = default;
};

class PosCart : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kWalkIn = "Walk-in Customer";
    // The largest quantity, either way, that the counter takes as typed (the entry field's
    // grammar, "SET QTY", "Change QTY"), as a stock transfer's: a larger number is no quantity.
    static constexpr double kMaxTypedQty = 1e12;
    // Whether a typed quantity is one: finite and at most kMaxTypedQty either way.
    static bool typedQtyFits(double qty);

    explicit PosCart(QObject* parent = nullptr);

    const std::vector<CartLine>& lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    const CartLine* line(int index) const;
    // Index of the highlighted line; never negative, but may point past the last line after a
    // removal (readers check it or clamp it).
    int selectedRowIndex() const { return m_selectedRowIndex; }
    // selectedRowIndex clamped to 0 .. count - 1 (0 for an empty cart).
    int clampedSelection() const;
    double globalDiscountPercent() const { return m_globalDiscountPercent; }
    QString selectedCustomer() const { return m_selectedCustomer; }

    // What an addition did to the cart.
    enum class AddResult { Appended, Merged, Removed };
    // Adds a line for the item (selecting it) or merges into its line (selection unchanged); a
    // merge reaching exactly 0 removes the line and moves a selection past the end to 0.
    AddResult addItem(const Item& item, double qty = 1.0);
    // The same for the item in its pack unit `unit` (see CartLine::forUnit); a pack line and the
    // item's base line are different lines.
    AddResult addItemInUnit(const Item& item, const ItemUnit& unit, double qty = 1.0);
    // Adds delta to a line's quantity; exactly 0 removes it as above. Ignores a bad index.
    void updateQty(int index, double delta);
    // Sets a line's quantity to exactly `qty` (zero and negatives kept; the line stays).
    void setQty(int index, double qty);
    // Line discount clamped to 0 .. 100. Ignores a bad index.
    void updateDisc(int index, double percent);
    // Removes a line; the selection is left as it is. Ignores a bad index.
    void remove(int index);
    // Empties the cart, resets the order discount and the customer; the selection is kept.
    void clear();
    // Order discount clamped to 0 .. 100; no line changes.
    void applyDiscountToAll(double percent);
    void setSelectedRowIndex(int index);
    void setSelectedCustomer(const QString& name);
    void setSerials(int index, const QStringList& serials);
    // Puts back a parked cart (lines, order discount, customer).
    void restore(std::vector<CartLine> lines, double globalDiscountPercent, const QString& customer);

    // The cart's totals in cents, worked out as the sale is posted (SaleRequest::cartFigures:
    // each line's net and tax rounded to the cent, then added up), so the cart panel, a parked
    // sale, the checkout, the receipt and the posted body show the same figures.
    struct Totals {
        long long subtotalCents = 0; // the lines after their own discounts
        long long discountCents = 0; // the order discount: subtotal - net
        long long netCents = 0;
        long long vatCents = 0;
        long long totalCents = 0;    // net + VAT
        bool operator==(const Totals&) const = default;
    };
    Totals totals() const;
    // The same totals as Money.
    Money subtotal() const;
    Money netSubtotal() const;
    Money vatTotal() const;
    Money grandTotal() const;
    // The pieces in the cart: the lines' whole quantities (toward zero; not a number counts 0),
    // the sum held within plus or minus the largest long long.
    long long totalItemQty() const;

signals:
    // Any change of lines, discount, selection or customer.
    void changed();

private:
    AddResult addLine(CartLine line);
    void removeAt(int index, bool repairSelection);
    std::vector<CartLine> m_lines;
    int m_selectedRowIndex = 0;
    double m_globalDiscountPercent = 0.0;
    QString m_selectedCustomer = QString::fromLatin1(kWalkIn);
};
