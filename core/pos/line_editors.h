#pragma once
// The rules of the three editors of a cart line, without widgets: the manual discount keypad (a
// line and an order text, one of them the target of the keys and presets), the quantity a
// "Change QTY" accepts, and the working list of IMEI / serial numbers. Nothing reaches the cart
// until the editor's confirming action, which changes it through the cart's own operations.
#include <QString>
#include <QStringList>
#include <optional>

class PosCart;

struct ManualDiscountState {
    enum class Target { Line, Order };

    int lineIndex = 0;   // the cart's selection clamped to its lines
    QString lineName;
    QString lineText;    // the line's discount as number text ("0.0", "12.5")
    QString orderText;   // the order discount as number text
    Target target = Target::Line;

    // The state at opening (call with a cart that has lines); the cart's selection is not changed.
    static ManualDiscountState opening(const PosCart& cart);

    QString& activeText() { return target == Target::Line ? lineText : orderText; }
    const QString& activeText() const { return target == Target::Line ? lineText : orderText; }
    // A digit or ".": replaces a target text of exactly "0" or "0.0", else appends (no check for a
    // second "." and no length limit).
    void appendDigit(const QString& key);
    // Replaces the target text with the percent: "5", "10", or "12.5" when not whole.
    void setPreset(double percent);
    void backspace();
    void clearInput();

    // The percent a text applies: trimmed and parsed, 0 when it does not parse; the cart clamps it.
    static double percentOf(const QString& text);
    // "Apply Line Discount" and "Apply Order Discount".
    void applyLine(PosCart& cart) const;
    void applyOrder(PosCart& cart) const;
};

namespace QtyEntry {
// The quantity "Change QTY" takes from its field: a number above 0 and at most
// PosCart::kMaxTypedQty, unrounded; otherwise nothing (the dialog stays open).
std::optional<double> accept(const QString& text);
} // namespace QtyEntry

// The numbers the IMEI / serial dialog edits; a copy of the line's list until it is saved.
struct SerialList {
    QStringList workingSerials;

    // Appends the trimmed text unless it is empty or already listed (case-sensitive); true when
    // it was appended (the field is then emptied; otherwise it keeps its text).
    bool add(const QString& text);
    void removeAt(int index);
    // Writes the list to the line and raises its quantity to the number of entries when it is
    // lower; the quantity is never lowered.
    void saveTo(PosCart& cart, int index) const;
};
