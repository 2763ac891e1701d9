#pragma once
// The product field of a form line: shows the line's item and, when tapped, opens a search dialog
// over the shell's cached item list. The dialog finds items by name, code, barcode, HSN code,
// department, category and alternate-unit barcodes, and picks an item at once when the typed or
// scanned text equals its barcode. The chosen record itself (not a copy) is handed back.
#include <QCoreApplication>
#include "json/json.h"
#include "widgets/searchable_picker_support.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QLabel;

// The visible records of an item list for one search text.
class ItemListModel : public PickerRecordsModel<SharedItems> {
    Q_OBJECT
public:
    enum Role { PriceTextRole = Qt::UserRole + 1, DetailTextRole, StockTextRole, StockColorRole, RecordIndexRole };

    ItemListModel(SharedItems items, QString currencyCode, bool isPurchase, QObject* parent = nullptr);

protected:
    QVariant recordData(const Item& record, int role) const override;

private:
    QString m_currencyCode;
    bool m_isPurchase;
};

// The search dialog (modal). The selection callback gets the record itself, then the dialog
// closes; the close button and Escape close it without a selection.
class ItemSearchModal : public PickerDialog {
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const Item& item)>;

    ItemSearchModal(SharedItems items, const QString& currencyCode, bool isPurchase, SelectionCallback onSelect,
                    QWidget* parent = nullptr);

    QString searchQuery() const { return m_searchQuery; }
    ItemListModel* model() const { return m_model; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    // True while the typed text is an item's whole barcode but another item's barcode begins with it:
    // the pick then waits for Enter.
    bool isPickPending() const { return m_pickPending; }
    void chooseRow(int row) { rowChosen(row); }

    // Filter: a query of blanks shows every record; otherwise the lower-cased query must occur in
    // item_name, item_code, barcode, hsn_code, department, category or an alternate unit's barcode.
    static bool matches(const Item& record, const QString& query);
    // The first record whose barcode (trimmed) equals the trimmed text exactly; null for none or for
    // a text of blanks. Alternate-unit barcodes take no part.
    static const Item* exactBarcodeMatch(const RecordList<Item>& items, const QString& text);
    // Whether a record other than `except` has a barcode (its own or an alternate unit's) that begins
    // with the trimmed text and is longer than it, so a scanner may still be typing.
    static bool longerBarcodeBegins(const RecordList<Item>& items, const QString& text, const Item* except);

    // The texts of a list entry.
    static QString priceText(const Item& record, const QString& currencyCode, bool isPurchase);
    static QString detailText(const Item& record);
    static QString stockText(const Item& record);
    static QColor stockColor(const Item& record);

    static constexpr QRgb kStockHigh = 0xFF0F9D58;
    static constexpr QRgb kStockLow = 0xFFD93025;

protected:
    void rowChosen(int row) override;
    void refreshOwnColours() override;

private:
    void onTextChanged(const QString& text);
    void onReturnPressed();
    void pick(const Item& record);
    // The record the typed text is the whole barcode of (exactBarcodeMatch), through the keys
    // once they are here.
    const Item* exactMatchFor(const QString& text) const;

    SharedItems m_items;
    std::shared_ptr<const ItemSearchKeys> m_keys;
    SelectionCallback m_onSelect;
    QString m_searchQuery;
    ItemListModel* m_model = nullptr;
    QLabel* m_scannerIcon = nullptr;
    QLabel* m_emptyLabel = nullptr;
    bool m_pickPending = false;
};

class SearchableItemDropdown : public PickerField {
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const Item& item)>;

    SearchableItemDropdown(std::optional<qint64> selectedItemId, SharedItems items, const QString& currencyCode,
                           SelectionCallback onSelected, bool isPurchase, QWidget* parent = nullptr);

    // The field keeps nothing of a choice: the form shows it by passing the new id.
    void setSelectedItemId(std::optional<qint64> id);
    void setOnSelected(SelectionCallback onSelected) { m_onSelected = std::move(onSelected); }
    const SelectionCallback& onSelected() const { return m_onSelected; }

    std::optional<qint64> selectedItemId() const { return m_selectedItemId; }
    // "<item_name> (<item_code>)" for the selected item, else "Search Product / SKU / Barcode...".
    QString displayText() const { return text(); }

    // Opens the search dialog over the form (what a tap does); it deletes itself when closed.
    ItemSearchModal* _showSearchDialog();

    static constexpr const char* kPrompt = QT_TRANSLATE_NOOP("SearchableItemDropdown", "Search Product / SKU / Barcode...");

    // The search keys of the field's list once they are made (null until then).
    const std::shared_ptr<const ItemSearchKeys>& keys() const { return m_keys; }

private:
    void updateDisplay();
    void holdKeys();
    std::optional<qint64> m_selectedItemId;
    SharedItems m_items;
    std::shared_ptr<const ItemSearchKeys> m_keys;
    QString m_currencyCode;
    SelectionCallback m_onSelected;
    bool m_isPurchase;
};
