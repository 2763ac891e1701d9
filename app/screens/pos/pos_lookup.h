#pragma once
// Lookup indexes over the cached items and ledgers for the counter's entry field. They are built
// once per list change (a different list object or a different length, e.g. after a quick
// customer was appended) and then answer a scan without walking the lists: item code and barcode
// map to the first item carrying them, so "first in list order" holds as in a linear search, and
// a pack unit's barcode (an item's `alternate_units`) maps to its item and unit.
#include "utils/json.h"

#include <QHash>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class PosLookup {
public:
    // What one item is searched by, lower-cased text forms.
    struct ItemKeys {
        QString code;    // item_code, else code
        QString barcode;
        QString name;
    };
    // What one customer ledger is matched by.
    struct CustomerKeys {
        int ledgerIndex = -1; // place in the ledger list
        QString code;         // code, else cust_code
        QString phone;        // phone, else mobile
        QString phoneDigits;
        QString name;
    };

    // Rebuild only when the list differs from the one indexed.
    void setItems(const SharedJsonList& items);
    void setLedgers(const SharedJsonList& ledgers);
    // Rebuilds the customer keys when the ledger list grew or shrank in place.
    void refreshLedgers();

    const JsonList& items() const;
    const JsonList& ledgers() const;
    const std::vector<ItemKeys>& itemKeys() const { return m_itemKeys; }
    const std::vector<CustomerKeys>& customers() const { return m_customers; }

    // An item sold in one of its pack units: indexes into items() and its `alternate_units`.
    struct UnitHit {
        int item = -1;
        int unit = -1;
        bool operator==(const UnitHit&) const = default;
    };

    // `q` is trimmed and lower-cased by the caller. Results are indexes into items().
    std::optional<int> exactCodeOrBarcode(const QString& q) const;
    // The first pack unit (items in list order, then units in their order) whose barcode is q.
    std::optional<UnitHit> exactUnitBarcode(const QString& q) const;
    std::optional<int> exactItem(const QString& q) const; // code, barcode or name
    std::vector<int> partialItems(const QString& q) const; // name or code contains q
    // The first customer (in list order) matched by any of the four rules; an index into ledgers().
    std::optional<int> matchCustomer(const QString& q) const;

    // The debtors' group (`group_name`, else `type`) and its control account, Accounts Receivable.
    static constexpr const char* kCustomerGroup = "Sundry Debtors";
    static constexpr long long kReceivablesLedger = 3;
    // The point-of-sale customers: the customer contacts, i.e. ledgers in the debtors' group
    // (compared without case or surrounding blanks) other than the receivables control account.
    // Cash, bank, supplier and other accounts are never customers, whatever their names say.
    static bool isCustomerLedger(const Json& ledger);
    // Whether one customer matches q by any rule (code, phone, phone suffix, "cust-" name).
    static bool customerMatches(const CustomerKeys& c, const QString& q);
    static CustomerKeys customerKeysOf(const Json& ledger, int index);
    static ItemKeys itemKeysOf(const Json& item);

    int buildCount() const { return m_builds; }

private:
    void buildItems();
    void buildLedgers();

    SharedJsonList m_items;
    const JsonList* m_itemsSeen = nullptr;
    size_t m_itemsSize = 0;
    SharedJsonList m_ledgers;
    const JsonList* m_ledgersSeen = nullptr;
    size_t m_ledgersSize = 0;

    std::vector<ItemKeys> m_itemKeys;
    // Every item's lower-case name and code, each followed by an end mark, one item after the
    // other (item i's from m_itemTextStart[i]; one more entry marks the end): a partial match is
    // one pass of a string matcher.
    QString m_itemText;
    std::vector<qsizetype> m_itemTextStart;
    QHash<QString, int> m_byCodeOrBarcode;
    QHash<QString, int> m_byAnyKey; // code, barcode or name
    QHash<QString, UnitHit> m_byUnitBarcode;
    std::vector<CustomerKeys> m_customers;
    QHash<QString, int> m_customerByCodeOrPhone; // -> position in m_customers
    // Every ending of every customer's phone digits -> the first customer (position in
    // m_customers) whose digits end so. Endings of up to kPackedDigits digits are packed into a
    // number (with their length, so leading zeros count); longer ones are kept as text.
    static constexpr int kPackedDigits = 17;
    std::unordered_map<quint64, int> m_customerByPhoneEnding;
    QHash<QString, int> m_customerByLongPhoneEnding;
    // The customers' lower-case names, each followed by an end mark (customer i's from
    // m_customerNameStart[i], one more entry marks the end), for the "cust-" rule.
    QString m_customerNames;
    std::vector<qsizetype> m_customerNameStart;
    int m_builds = 0;
};
