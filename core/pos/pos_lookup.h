#pragma once
// Lookup indexes over the cached items and ledgers for the counter's entry field. They are built
// once per list change (a different list object or a different length, e.g. after a quick
// customer was appended) and then answer a scan without walking the lists: item code and barcode
// map to the first item carrying them, so "first in list order" holds as in a linear search, and
// a pack unit's barcode (an item's `alternate_units`) maps to its item and unit. The indexes of a
// list are one immutable object: a screen builds the next ones off the UI thread while the
// previous ones keep answering, and swaps them in whole.
#include "json/json.h"
#include "records/item.h"
#include "records/ledger.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// Which records hold which runs of three characters, for a partial match over many records. Every
// position of a text starts a run (near the text's end the run is filled up with an end mark), so
// the records holding a text of one or two characters are exactly those holding a run that
// starts with it, and only the records holding every run of a longer text can hold that text: a
// search looks at the records of its rarest run alone. Records are added in order and numbered
// from 0; immutable once finished. A text searched for must not hold the end mark.
class TextRunIndex {
public:
    static constexpr qsizetype kRun = 3;
    static constexpr QChar kEndMark = QChar(0xFFFF);
    // Room for this many records holding about this many characters in all.
    void reserve(size_t records, size_t characters);
    // The next record's texts (a run never crosses from one text into the next).
    void addRecord(std::initializer_list<const QString*> texts);
    void finish();
    // For a text of kRun or more characters: the records (ascending) holding its rarest run, a
    // superset of those holding the text; empty when some run is in no record.
    std::span<const quint32> candidates(QStringView text) const;
    // For a text of one or two characters: exactly the records holding it, ascending, into `out`.
    void holders(QStringView text, std::vector<quint32>& out) const;

private:
    qint64 slotOf(const QChar* run) const;
    void addRun(const QChar* run, quint32 record);
    // A run of printable ASCII characters and end marks finds its slot (plus one; 0 for none)
    // directly in a table, any other run through the hash.
    static constexpr unsigned kAsciiFrom = 0x20, kAsciiRuns = 97; // the last one stands for the end mark
    static qsizetype tableRun(const QChar* run);
    std::vector<quint32> m_tableSlot;
    QHash<quint64, quint32> m_slot;
    // While adding: every record's slots (each once), one record after the other.
    std::vector<quint32> m_recordSlots;
    std::vector<quint32> m_recordEnd;
    std::vector<quint32> m_lastRecord; // per slot: the last record holding it, plus one
    // Once finished: slot s's records are m_records[m_start[s]] .. before m_start[s + 1].
    std::vector<quint32> m_start;
    std::vector<quint32> m_records;
};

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
    // An item sold in one of its pack units: indexes into items() and its `alternate_units`.
    struct UnitHit {
        int item = -1;
        int unit = -1;
        bool operator==(const UnitHit&) const = default;
    };

    // The indexes of one item list, and of one ledger list. Once built they never change, so one
    // can be built on a worker thread (from a list nobody changes meanwhile) and handed to the UI
    // thread whole; each keeps its list alive, and its indexes always point into that list.
    struct ItemIndex;
    struct LedgerIndex;
    static std::shared_ptr<const ItemIndex> indexItems(const SharedItems& items);
    static std::shared_ptr<const LedgerIndex> indexLedgers(const SharedRecords<Ledger>& ledgers);

    PosLookup();

    // Rebuild here only when the list differs from the one indexed.
    void setItems(const SharedItems& items);
    void setLedgers(const SharedRecords<Ledger>& ledgers);
    // Take indexes built elsewhere: every answer from then on comes from them (and their lists).
    // Each returns the indexes it replaced, for the caller to let go of where it suits.
    std::shared_ptr<const ItemIndex> adoptItems(std::shared_ptr<const ItemIndex> index);
    std::shared_ptr<const LedgerIndex> adoptLedgers(std::shared_ptr<const LedgerIndex> index);
    // Whether the indexes are of this list as it is now (a setItems/setLedgers would build nothing).
    bool indexesItems(const SharedItems& items) const;
    bool indexesLedgers(const SharedRecords<Ledger>& ledgers) const;

    const RecordList<Item>& items() const;
    const RecordList<Ledger>& ledgers() const;
    // The lists the answers point into.
    SharedItems sharedItems() const;
    const std::vector<ItemKeys>& itemKeys() const;
    const std::vector<CustomerKeys>& customers() const;

    // `q` is trimmed and lower-cased by the caller. Results are indexes into items().
    std::optional<int> exactCodeOrBarcode(const QString& q) const;
    // The first pack unit (items in list order, then units in their order) whose barcode is q.
    std::optional<UnitHit> exactUnitBarcode(const QString& q) const;
    std::optional<int> exactItem(const QString& q) const; // code, barcode or name
    std::vector<int> partialItems(const QString& q) const; // name or code contains q
    // The first customer (in list order) matched by any of the four rules; an index into ledgers().
    std::optional<int> matchCustomer(const QString& q) const;

    // The receivables control account (Accounts Receivable).
    static constexpr long long kReceivablesLedger = 3;
    // How the customers are told among a list's ledgers. ByGroup: a customer is a ledger whose
    // group (`group_name`, else `type`) names debtors or customers ("debtor" or "customer" in any
    // letter case: "Sundry Debtors", "Trade Debtors", "Customers"), other than the receivables
    // control account; cash, bank, supplier and other accounts are never customers, whatever their
    // names say. ByName, for a list where no ledger carries such a group: a customer is a ledger
    // whose name (trimmed, lower-cased) holds none of the words "cogs", "cost of goods", "bank",
    // "capital", "expense", "revenue", "inventory", "payable", "vat", "tax", "creditor",
    // "cash account", "sales account", "purchase account".
    enum class CustomerRule { ByGroup, ByName };
    static CustomerRule customerRuleFor(const RecordList<Ledger>& ledgers);
    static bool isCustomerGroup(const QString& group);
    static bool isCustomerLedger(const Ledger& ledger, CustomerRule rule);
    // The group a customer added at the counter is filed under so that the list's rule counts it:
    // the first customer group of the list, none when the list tells customers by name.
    static std::optional<QString> customerGroupOf(const RecordList<Ledger>& ledgers);
    // Whether one customer matches q by any rule (code, phone, phone suffix, "cust-" name).
    static bool customerMatches(const CustomerKeys& c, const QString& q);
    static CustomerKeys customerKeysOf(const Ledger& ledger, int index);
    static ItemKeys itemKeysOf(const Item& item);

    // Indexes built by this lookup itself (setItems, setLedgers).
    int buildCount() const { return m_builds; }

private:
    std::shared_ptr<const ItemIndex> m_itemIndex;
    std::shared_ptr<const LedgerIndex> m_ledgerIndex;
    int m_builds = 0;
};

struct PosLookup::ItemIndex {
    SharedItems list;
    const RecordList<Item>* seen = nullptr; // the list and its length when indexed
    size_t seenSize = 0;
    std::vector<ItemKeys> keys;
    // The runs in each item's name and code, for a partial match.
    TextRunIndex runs;
    QHash<QString, int> byCodeOrBarcode;
    QHash<QString, int> byAnyKey; // code, barcode or name
    QHash<QString, UnitHit> byUnitBarcode;
};

struct PosLookup::LedgerIndex {
    SharedRecords<Ledger> list;
    const RecordList<Ledger>* seen = nullptr;
    size_t seenSize = 0;
    std::vector<CustomerKeys> customers;
    QHash<QString, int> customerByCodeOrPhone; // -> position in customers
    // Every ending of every customer's phone digits -> the first customer (position in
    // customers) whose digits end so. Endings of up to kPackedDigits digits are packed into a
    // number (with their length, so leading zeros count); longer ones are kept as text.
    static constexpr int kPackedDigits = 17;
    std::unordered_map<quint64, int> customerByPhoneEnding;
    QHash<QString, int> customerByLongPhoneEnding;
    // The customers' lower-case names, each followed by an end mark (customer i's from
    // customerNameStart[i], one more entry marks the end), for the "cust-" rule.
    QString customerNames;
    std::vector<qsizetype> customerNameStart;
};
