#pragma once
// The counter's entry field: what one submitted text does. A text equal to an item's code or
// barcode (case and surrounding blanks ignored) always adds one of that item, so codes such as
// "12-345" or "2x4" can be scanned. Otherwise the quick-entry grammar applies: "5+" / "5-" set the
// selected line's quantity, "5x code", "5*code", "5/code", "5+code" add 5, "5-code" adds -5,
// "-code" adds -1, "+code" adds 1; then a customer's code, phone, phone ending or "cust-" name
// selects the customer; then an item's code, barcode or name, then a pack unit's barcode (adding
// the item in that unit), then a part of a name or code. A pack barcode scanned whole is taken
// whole too, right after the items' own codes and barcodes.
#include "pos/pos_cart.h"
#include "pos/pos_lookup.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

// A short message the counter shows after an action.
struct PosNotice {
    enum class Tone { Default, Success, Warning, Error, Accent };
    QString text;
    Tone tone = Tone::Default;
    int durationMs = 900;
    bool clearOthers = true; // false: waits behind what is shown
    QString glyph;
    bool operator==(const PosNotice&) const = default;
};

struct EntryDecision {
    enum class Kind {
        Nothing,        // blanks with an empty cart
        OpenCheckout,   // blanks with lines in the cart
        SetQty,         // "5+" / "5-" with lines: the selected line's quantity := n
        SelectCustomer, // index = ledger index
        AddItem,        // exact match: index = item index (unit = its pack unit, or -1), with a message
        AddSilently,    // the one partial match, no message
        Choose,         // several partial matches: candidates, adding n
        NoMatch,
    };
    Kind kind = Kind::Nothing;
    double n = 1.0;
    QString query;          // what was looked up (lower case)
    int index = -1;
    int unit = -1; // AddItem: the position in the item's alternate_units of a scanned pack barcode
    std::vector<int> candidates;
};

class EntryGrammar {
    Q_DECLARE_TR_FUNCTIONS(EntryGrammar)

public:
    // The decision for a submitted text, from the lookup and whether the cart has lines.
    static EntryDecision decide(const QString& input, bool cartHasLines, const PosLookup& lookup);

    // Carries a decision out on the cart (Choose and OpenCheckout change nothing here) and returns
    // the message to show, if any. `input` is the text as submitted (quoted by the no-match text).
    static std::optional<PosNotice> apply(const EntryDecision& decision, const QString& input, PosCart& cart,
                                          const PosLookup& lookup);

    // The "SET QTY" action: the typed text as the selected line's quantity. Returns the message;
    // `consumed` tells whether the field is to be emptied. Nothing happens on an empty cart.
    static std::optional<PosNotice> applyTypedQty(const QString& fieldText, PosCart& cart, bool* consumed);

    // "Select Item (qty <n>)".
    static QString chooserTitle(double n);
    // The chooser's price: sales_rate, else rate, else 0, in the number's own text form.
    static QString chooserPrice(const Item& item);
    // The chooser lays out at most this many of the matches (a name part can match the whole
    // list); the rest are counted on a line under them.
    static constexpr int kChooserShown = 200;
    // How many of `matches` the chooser shows, and the line that counts the rest ("… and 19,794
    // more — type more to narrow"; empty when it shows them all).
    static int chooserShown(int matches) { return matches < kChooserShown ? matches : kChooserShown; }
    static QString chooserMoreText(int matches);
};
