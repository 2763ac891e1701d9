/*
 * Builds read-only search indexes over the cached item and ledger lists and answers the counter's
 * lookups from them. An index is rebuilt only when the list object or its size changes, and it is
 * held through a shared pointer, so adoptItems and adoptLedgers can swap in an index built by
 * indexItems or indexLedgers. Items are found through exact-key hashes, a unit-barcode hash, and a
 * TextRunIndex of three-character runs over names and codes for partial search. Customers are
 * chosen from the ledgers by a group or a name rule, then matched by code, phone, phone ending or
 * name, and the earliest customer wins.
 */
#include "pos/pos_lookup.h"

#include "pos/pos_format.h"

#include <QStringMatcher>


#include <algorithm>
#include <bit>

namespace {

// Ends an item's name and code in the partial-match text; a query without it matches there
// exactly where it matches the name or the code.
constexpr QChar kItemTextEnd(0xFFFF);

// Empty lists used when no list was given, so items() and ledgers() can still return a reference.
const RecordList<Ledger>& noLedgers()
{
    static const RecordList<Ledger> empty;
    return empty;
}

const RecordList<Item>& noItems()
{
    static const RecordList<Item> empty;
    return empty;
}

QString digitsOf(const QString& s)
{
    // Keeps ASCII digits only: "(050) 12-34" gives "0501234".
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    }
    return out;
}

// Digits of a phone's ending packed with their count: "0123" and "123" differ.
quint64 packedDigits(QStringView digits)
{
    // Example: "0123" packs to 123 x 32 + 4 = 3940 and "123" to 123 x 32 + 3 = 3939. The packing
    // stays unique only while the count is below 32 and the value fits in 64 bits.
    quint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + quint64(c.unicode() - '0');
    return value * 32 + quint64(digits.size());
}

// Three characters of a text as one key.
quint64 packedRun(const QChar* c)
{
    // Each UTF-16 unit takes 16 bits, so a run fills the low 48 bits; holders recovers a run's
    // first unit, or first two units, by shifting right by 32 or by 16.
    return (quint64(c[0].unicode()) << 32) | (quint64(c[1].unicode()) << 16) | quint64(c[2].unicode());
}

void insertFirst(QHash<QString, int>& map, const QString& key, int index)
{
    // Empty keys are never stored, and a key already present keeps its index, so the earlier
    // record wins.
    if (!key.isEmpty() && !map.contains(key))
        map.insert(key, index);
}

} // namespace


qsizetype TextRunIndex::tableRun(const QChar* run)
{
    // A run whose characters all fall in the table's range, or are the end mark (which takes the
    // last value), becomes a base-kAsciiRuns position in the dense table. Any other character
    // gives -1, and that run is kept in the hash instead.
    qsizetype at = 0;
    for (int k = 0; k < kRun; ++k) {
        // Unsigned, so a character below kAsciiFrom wraps to a large value and fails the range
        // test.
        unsigned u = unsigned(run[k].unicode()) - kAsciiFrom;
        if (run[k] == kEndMark)
            u = kAsciiRuns - 1;
        else if (u >= kAsciiRuns - 1)
            return -1;
        at = at * kAsciiRuns + qsizetype(u);
    }
    return at;
}

void TextRunIndex::reserve(size_t records, size_t characters)
{
    m_recordEnd.reserve(records);
    m_recordSlots.reserve(characters);
}

void TextRunIndex::addRun(const QChar* run, quint32 record)
{
    quint32 slot;
    if (const qsizetype at = tableRun(run); at >= 0) {
        // The dense table is allocated only when the first table run arrives. Its entries hold
        // slot + 1, so 0 means unused.
        if (m_tableSlot.empty())
            m_tableSlot.assign(size_t(kAsciiRuns) * kAsciiRuns * kAsciiRuns, 0);
        quint32& direct = m_tableSlot[size_t(at)];
        if (direct == 0) {
            direct = quint32(m_lastRecord.size()) + 1;
            m_lastRecord.push_back(0);
        }
        slot = direct - 1;
    } else {
        // Runs with characters outside the table are keyed in the hash by packedRun.
        const quint64 key = packedRun(run);
        auto found = m_slot.constFind(key);
        if (found == m_slot.constEnd()) {
            found = m_slot.insert(key, quint32(m_lastRecord.size()));
            m_lastRecord.push_back(0);
        }
        slot = found.value();
    }
    // m_lastRecord holds the last record added to each slot, so a run repeated within one record,
    // or across its texts, lists that record once. Records are numbered from 1, so the initial 0
    // never matches.
    if (m_lastRecord[slot] != record) {
        m_lastRecord[slot] = record;
        m_recordSlots.push_back(slot);
    }
}

void TextRunIndex::addRecord(std::initializer_list<const QString*> texts)
{
    const quint32 record = quint32(m_recordEnd.size()) + 1; // as kept in m_lastRecord
    for (const QString* text : texts) {
        const QChar* c = text->constData();
        const qsizetype n = text->size();
        // Every full run of three; a text shorter than three adds none here.
        for (qsizetype p = 0; p + kRun <= n; ++p)
            addRun(c + p, record);
        // The last runs, filled up with end marks.
        for (qsizetype p = std::max<qsizetype>(0, n - kRun + 1); p < n; ++p) {
            // Example: "abcd" adds "abc" and "bcd" above, then "cd" and "d" padded with end marks.
            // Every position thus starts one run, which lets holders answer one- and two-character
            // queries.
            QChar run[kRun] = {kEndMark, kEndMark, kEndMark};
            for (qsizetype k = 0; p + k < n && k < kRun; ++k)
                run[k] = c[p + k];
            addRun(run, record);
        }
    }
    // Marks where this record's slots end in m_recordSlots; finish reads them back record by
    // record.
    m_recordEnd.push_back(quint32(m_recordSlots.size()));
}

void TextRunIndex::finish()
{
    // Counted, then filled record by record: each slot's records come out ascending.
    m_start.assign(m_lastRecord.size() + 1, 0);
    // Example: if slots 0 and 1 hold 2 and 3 records, the counts and the prefix sum below make
    // m_start 0, 2, 5.
    for (const quint32 slot : m_recordSlots)
        ++m_start[slot + 1];
    for (size_t s = 1; s < m_start.size(); ++s)
        m_start[s] += m_start[s - 1];
    m_records.resize(m_recordSlots.size());
    std::vector<quint32> fill(m_start.begin(), m_start.end() - 1);
    quint32 from = 0;
    for (size_t r = 0; r < m_recordEnd.size(); ++r) {
        for (quint32 k = from; k < m_recordEnd[r]; ++k)
            m_records[fill[m_recordSlots[k]]++] = quint32(r);
        from = m_recordEnd[r];
    }
    // Swapping with an empty vector frees the build-only storage. addRun needs m_lastRecord, so no
    // record can be added after finish.
    std::vector<quint32>().swap(m_recordSlots);
    std::vector<quint32>().swap(m_lastRecord);
}

qint64 TextRunIndex::slotOf(const QChar* run) const
{
    // Table entries store slot + 1, so subtracting 1 turns an unused entry into -1.
    if (const qsizetype at = tableRun(run); at >= 0)
        return m_tableSlot.empty() ? -1 : qint64(m_tableSlot[size_t(at)]) - 1;
    const auto found = m_slot.constFind(packedRun(run));
    return found == m_slot.constEnd() ? -1 : qint64(found.value());
}

std::span<const quint32> TextRunIndex::candidates(QStringView text) const
{
    std::span<const quint32> rarest;
    bool any = false;
    for (qsizetype p = 0; p + kRun <= text.size(); ++p) {
        const qint64 slot = slotOf(text.data() + p);
        // A match must contain every run of the text, so one absent run rules out every record.
        // m_start is empty until finish has run.
        if (slot < 0 || m_start.empty())
            return {}; // no record holds this run
        const std::span<const quint32> records(m_records.data() + m_start[size_t(slot)], m_start[size_t(slot) + 1] - m_start[size_t(slot)]);
        // Keeps the shortest record list. Holding that rarest run does not prove a record holds
        // the whole text, so the caller checks each candidate.
        if (!any || records.size() < rarest.size()) {
            rarest = records;
            any = true;
        }
    }
    return rarest;
}

void TextRunIndex::holders(QStringView text, std::vector<quint32>& out) const
{
    out.clear();
    // Only one- or two-character texts are answered here; longer texts go through candidates.
    if (text.isEmpty() || text.size() >= kRun || m_start.empty())
        return;
    // Every slot whose run starts with the text adds its records to one bit per record.
    std::vector<quint64> bits((m_recordEnd.size() + 63) / 64, 0);
    const auto mark = [&](quint32 slot) {
        for (quint32 k = m_start[slot]; k < m_start[slot + 1]; ++k)
            bits[m_records[k] / 64] |= quint64(1) << (m_records[k] % 64);
    };
    if (!m_tableSlot.empty()) {
        // Runs sharing a first one or two characters sit in one block of the base-kAsciiRuns
        // table. Filling the free places with the lowest value, kAsciiFrom, gives the block's
        // first entry.
        QChar first[kRun] = {text[0], QChar(kAsciiFrom), QChar(kAsciiFrom)};
        if (text.size() > 1)
            first[1] = text[1];
        // A prefix with a character outside the table cannot start a table run, so only the hash
        // scan below applies.
        if (const qsizetype from = tableRun(first); from >= 0) {
            // A block spans kAsciiRuns entries when two characters are fixed, and kAsciiRuns
            // squared when one is.
            const qsizetype span = text.size() > 1 ? kAsciiRuns : qsizetype(kAsciiRuns) * kAsciiRuns;
            for (qsizetype at = from; at < from + span; ++at)
                if (const quint32 direct = m_tableSlot[size_t(at)])
                    mark(direct - 1);
        }
    }
    // packedRun puts a run's units at bits 32, 16 and 0, so shifting a hash key right by 16 or by
    // 32 leaves its first two units or its first unit.
    const quint64 prefix = text.size() > 1 ? (quint64(text[0].unicode()) << 16) | text[1].unicode() : text[0].unicode();
    const int shift = text.size() > 1 ? 16 : 32;
    // Every hash entry is visited. The bit set merges the hits from the table and the hash without
    // duplicates.
    for (auto it = m_slot.constBegin(); it != m_slot.constEnd(); ++it)
        if (it.key() >> shift == prefix)
            mark(it.value());
    size_t count = 0;
    for (const quint64 word : bits)
        count += size_t(std::popcount(word));
    out.reserve(count);
    // Set bits are read word by word from the lowest up, so each record is listed once, in
    // ascending order; word &= word - 1 clears the lowest set bit.
    for (size_t w = 0; w < bits.size(); ++w)
        for (quint64 word = bits[w]; word; word &= word - 1)
            out.push_back(quint32(w * 64 + size_t(std::countr_zero(word))));
}

PosLookup::ItemKeys PosLookup::itemKeysOf(const Item& item)
{
    ItemKeys k;
    // All keys are lowercased, so the exact maps built from them match only lowercase text.
    if (const auto* code = item.codeField())
        k.code = code->matchText().toLower();
    k.barcode = item.barcode.matchText().toLower();
    k.name = item.name.matchText().toLower();
    return k;
}

PosLookup::CustomerKeys PosLookup::customerKeysOf(const Ledger& ledger, int index)
{
    CustomerKeys c;
    c.ledgerIndex = index;
    c.code = ledger.customerCode().toLower();
    c.phone = ledger.customerPhone().toLower();
    c.phoneDigits = digitsOf(c.phone);
    c.name = ledger.name.toLower();
    return c;
}

bool PosLookup::isCustomerGroup(const QString& group)
{
    // Case-insensitive substring test: "Sundry Debtors" and "Customers" both count.
    return group.contains(QLatin1String("debtor"), Qt::CaseInsensitive)
           || group.contains(QLatin1String("customer"), Qt::CaseInsensitive);
}

PosLookup::CustomerRule PosLookup::customerRuleFor(const RecordList<Ledger>& ledgers)
{
    // A single ledger under a customer group switches the whole list to the group rule.
    for (const Ledger& ledger : ledgers)
        if (ledger.object && isCustomerGroup(ledger.groupNameOrType()))
            return CustomerRule::ByGroup;
    return CustomerRule::ByName;
}

std::optional<QString> PosLookup::customerGroupOf(const RecordList<Ledger>& ledgers)
{
    // Same search as customerRuleFor, but it returns the first customer group's name, trimmed.
    for (const Ledger& ledger : ledgers)
        if (ledger.object && isCustomerGroup(ledger.groupNameOrType()))
            return ledger.groupNameOrType().trimmed();
    return std::nullopt;
}

bool PosLookup::isCustomerLedger(const Ledger& ledger, CustomerRule rule)
{
    if (!ledger.object)
        return false;
    if (rule == CustomerRule::ByName) {
        // A list that files no ledger under a customer group: names that look like accounts are
        // not customers.
        static const char* const kAccountWords[] = {"cogs",      "cost of goods", "bank",     "capital",       "expense",
                                                    "revenue",   "inventory",     "payable",  "vat",           "tax",
                                                    "creditor",  "cash account",  "sales account", "purchase account"};
        // Example: "Bank Charges" and "VAT Payable" are left out, while "Corner Store" is kept.
        const QString name = ledger.name.trimmed().toLower();
        for (const char* word : kAccountWords)
            if (name.contains(QLatin1String(word)))
                return false;
        return true;
    }
    // A customer is a contact: a ledger of its own in a group of debtors or customers. The
    // receivables control account (which credit sales to no contact are posted to) is no one's.
    if (!isCustomerGroup(ledger.groupNameOrType()))
        return false;
    return ledger.integerId() != kReceivablesLedger;
}

bool PosLookup::customerMatches(const CustomerKeys& c, const QString& q)
{
    // The same four rules matchCustomer applies from its indexes, tested here against one
    // customer.
    if (!c.code.isEmpty() && c.code == q)
        return true;
    if (!c.phone.isEmpty() && c.phone == q)
        return true;
    // Example: "555-0123" has 8 characters, and its digits "5550123" match any phone whose digits
    // end with them.
    if (!c.phone.isEmpty() && q.size() >= 7) {
        const QString qd = digitsOf(q);
        if (!qd.isEmpty() && c.phoneDigits.endsWith(qd))
            return true;
    }
    if (q.startsWith(QLatin1String("cust-"))) {
        QString rest = q;
        rest.remove(QStringLiteral("cust-"));
        if (c.name.contains(rest))
            return true;
    }
    return false;
}

// Starts with empty indexes, so every accessor works before a list is given.
PosLookup::PosLookup() : m_itemIndex(indexItems(nullptr)), m_ledgerIndex(indexLedgers(nullptr)) {}

const RecordList<Item>& PosLookup::items() const { return m_itemIndex->list ? *m_itemIndex->list : noItems(); }
const RecordList<Ledger>& PosLookup::ledgers() const { return m_ledgerIndex->list ? *m_ledgerIndex->list : noLedgers(); }
SharedItems PosLookup::sharedItems() const { return m_itemIndex->list; }
const std::vector<PosLookup::ItemKeys>& PosLookup::itemKeys() const { return m_itemIndex->keys; }
const std::vector<PosLookup::CustomerKeys>& PosLookup::customers() const { return m_ledgerIndex->customers; }

bool PosLookup::indexesItems(const SharedItems& items) const
{
    const RecordList<Item>* list = items.get();
    // An index counts as current when it was built from the same list object and that list still
    // has the same size.
    return list == m_itemIndex->seen && (list ? list->size() : 0) == m_itemIndex->seenSize;
}

bool PosLookup::indexesLedgers(const SharedRecords<Ledger>& ledgers) const
{
    const RecordList<Ledger>* list = ledgers.get();
    return list == m_ledgerIndex->seen && (list ? list->size() : 0) == m_ledgerIndex->seenSize;
}

void PosLookup::setItems(const SharedItems& items)
{
    if (indexesItems(items))
        return;
    // m_builds counts only real rebuilds; a skipped call adds nothing.
    ++m_builds;
    m_itemIndex = indexItems(items);
}

void PosLookup::setLedgers(const SharedRecords<Ledger>& ledgers)
{
    if (indexesLedgers(ledgers))
        return;
    ++m_builds;
    m_ledgerIndex = indexLedgers(ledgers);
}

std::shared_ptr<const PosLookup::ItemIndex> PosLookup::adoptItems(std::shared_ptr<const ItemIndex> index)
{
    // A null index is ignored and handed back; otherwise the replaced index is returned, and
    // anyone still holding it keeps it alive.
    if (index)
        std::swap(m_itemIndex, index);
    return index;
}

std::shared_ptr<const PosLookup::LedgerIndex> PosLookup::adoptLedgers(std::shared_ptr<const LedgerIndex> index)
{
    if (index)
        std::swap(m_ledgerIndex, index);
    return index;
}

std::shared_ptr<const PosLookup::ItemIndex> PosLookup::indexItems(const SharedItems& items)
{
    auto index = std::make_shared<ItemIndex>();
    ItemIndex& x = *index;
    x.list = items;
    x.seen = items.get();
    const RecordList<Item>& list = items ? *items : noItems();
    x.seenSize = list.size();
    x.keys.reserve(list.size());
    x.byCodeOrBarcode.reserve(qsizetype(list.size() * 2));
    x.byAnyKey.reserve(qsizetype(list.size() * 3));
    for (size_t i = 0; i < list.size(); ++i) {
        ItemKeys k = itemKeysOf(list[i]);
        const int at = int(i);
        // Any field equal to the text picks the first item (in list order) carrying it.
        insertFirst(x.byCodeOrBarcode, k.code, at);
        insertFirst(x.byCodeOrBarcode, k.barcode, at);
        // byAnyKey also takes the name, so exactItem finds an item by its full exact name as well.
        insertFirst(x.byAnyKey, k.code, at);
        insertFirst(x.byAnyKey, k.barcode, at);
        insertFirst(x.byAnyKey, k.name, at);
        const std::vector<ItemUnit>& units = list[i].alternateUnits;
        for (size_t u = 0; u < units.size(); ++u) {
            // Unit barcodes are trimmed as well as lowercased. The first item and unit carrying a
            // barcode keep it.
            const QString barcode = units[u].barcode.matchText().trimmed().toLower();
            if (!barcode.isEmpty() && !x.byUnitBarcode.contains(barcode))
                x.byUnitBarcode.insert(barcode, UnitHit{at, int(u)});
        }
        x.keys.push_back(std::move(k));
    }
    qsizetype textSize = 0;
    // Each text of n characters adds at most n slot entries to the run index, so this total sizes
    // its slot list.
    for (const ItemKeys& k : x.keys)
        textSize += k.name.size() + k.code.size();
    x.runs.reserve(x.keys.size(), size_t(textSize));
    for (const ItemKeys& k : x.keys)
        x.runs.addRecord({&k.name, &k.code});
    x.runs.finish();
    return index;
}

std::shared_ptr<const PosLookup::LedgerIndex> PosLookup::indexLedgers(const SharedRecords<Ledger>& ledgers)
{
    auto index = std::make_shared<LedgerIndex>();
    LedgerIndex& x = *index;
    x.list = ledgers;
    x.seen = ledgers.get();
    const RecordList<Ledger>& list = ledgers ? *ledgers : noLedgers();
    x.seenSize = list.size();
    // The rule is decided over the whole list before any customer is taken.
    const CustomerRule rule = customerRuleFor(list);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isCustomerLedger(list[i], rule))
            continue;
        CustomerKeys c = customerKeysOf(list[i], int(i));
        // pos is the place among customers, not among ledgers; ledgerIndex keeps the ledger's own
        // place.
        const int pos = int(x.customers.size());
        insertFirst(x.customerByCodeOrPhone, c.code, pos);
        insertFirst(x.customerByCodeOrPhone, c.phone, pos);
        // The phone-ending rule: every ending of the digits, each kept for its first customer.
        const QStringView digits(c.phoneDigits);
        // Example: the digits "5550123" add the endings "3", "23" and so on up to all seven.
        // try_emplace and the contains check keep each ending for its first customer.
        for (qsizetype n = 1; n <= digits.size(); ++n) {
            const QStringView ending = digits.right(n);
            // Endings up to kPackedDigits use packed integer keys; longer endings use the text
            // itself.
            if (n <= LedgerIndex::kPackedDigits)
                x.customerByPhoneEnding.try_emplace(packedDigits(ending), pos);
            else if (!x.customerByLongPhoneEnding.contains(ending.toString()))
                x.customerByLongPhoneEnding.insert(ending.toString(), pos);
        }
        x.customerNameStart.push_back(x.customerNames.size());
        x.customerNames += c.name;
        // Joining the names with kItemTextEnd lets one indexOf cover them all. A hit cannot cross
        // into the next name unless the query holds the separator, and that case is searched name
        // by name.
        x.customerNames += kItemTextEnd;
        x.customers.push_back(std::move(c));
    }
    // A closing start entry means customerNameStart has one more entry than customers, and
    // customerNameStart[i] is where the names before customer i end.
    x.customerNameStart.push_back(x.customerNames.size());
    return index;
}

std::optional<int> PosLookup::exactCodeOrBarcode(const QString& q) const
{
    auto it = m_itemIndex->byCodeOrBarcode.constFind(q);
    if (it == m_itemIndex->byCodeOrBarcode.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<PosLookup::UnitHit> PosLookup::exactUnitBarcode(const QString& q) const
{
    auto it = m_itemIndex->byUnitBarcode.constFind(q);
    if (it == m_itemIndex->byUnitBarcode.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<int> PosLookup::exactItem(const QString& q) const
{
    auto it = m_itemIndex->byAnyKey.constFind(q);
    if (it == m_itemIndex->byAnyKey.constEnd())
        return std::nullopt;
    return it.value();
}

std::vector<int> PosLookup::partialItems(const QString& q) const
{
    const ItemIndex& x = *m_itemIndex;
    std::vector<int> out;
    // Queries that are empty or hold kItemTextEnd bypass the run index and scan every item; an
    // empty query matches them all.
    if (q.isEmpty() || q.contains(kItemTextEnd)) {
        for (size_t i = 0; i < x.keys.size(); ++i) {
            const ItemKeys& k = x.keys[i];
            if (k.name.contains(q) || k.code.contains(q))
                out.push_back(int(i));
        }
        return out;
    }
    if (q.size() >= 3) {
        // Only the items holding q's rarest run of three can hold q.
        const QStringMatcher matcher(q);
        // candidates lists item indexes in ascending order, so the results keep list order.
        for (const quint32 i : x.runs.candidates(q)) {
            if (matcher.indexIn(x.keys[i].name) >= 0 || matcher.indexIn(x.keys[i].code) >= 0)
                out.push_back(int(i));
        }
        return out;
    }
    // One or two characters: the items holding a run that starts with them.
    std::vector<quint32> holders;
    // Every character position starts a run, tail runs included, so a one- or two-character query
    // finds every item whose name or code contains it, in list order.
    x.runs.holders(q, holders);
    out.assign(holders.begin(), holders.end());
    return out;
}

std::optional<int> PosLookup::matchCustomer(const QString& q) const
{
    const LedgerIndex& x = *m_ledgerIndex;
    // Rules 1 to 3 come from the indexes; rule 4 searches the names of the customers before the
    // best match found so far, and only when q can match them at all.
    int best = int(x.customers.size());
    auto it = x.customerByCodeOrPhone.constFind(q);
    if (it != x.customerByCodeOrPhone.constEnd())
        best = it.value();
    // Same threshold as customerMatches: at least 7 characters in q, not 7 digits.
    if (q.size() >= 7) {
        const QString qd = digitsOf(q);
        if (!qd.isEmpty()) {
            if (qd.size() <= LedgerIndex::kPackedDigits) {
                // Every ending of each phone was indexed for its first holder, so one lookup gives
                // the earliest customer whose digits end with qd.
                if (auto hit = x.customerByPhoneEnding.find(packedDigits(qd)); hit != x.customerByPhoneEnding.end())
                    best = std::min(best, hit->second);
            } else if (auto hit = x.customerByLongPhoneEnding.constFind(qd); hit != x.customerByLongPhoneEnding.constEnd()) {
                best = std::min(best, hit.value());
            }
        }
    }
    if (q.startsWith(QLatin1String("cust-"))) {
        QString rest = q;
        rest.remove(QStringLiteral("cust-"));
        if (rest.isEmpty()) {
            // An empty rest is contained in every name, so the first customer wins.
            if (!x.customers.empty())
                best = 0; // every name holds it
        } else if (rest.contains(kItemTextEnd)) {
            // With the separator in rest, a hit in the joined text could cross names, so names are
            // checked one by one, and only those before best.
            for (int i = 0; i < best; ++i) {
                if (x.customers[size_t(i)].name.contains(rest)) {
                    best = i;
                    break;
                }
            }
        } else if (best > 0) {
            // The first name holding the rest: the first hit in the names' text, if it comes
            // before the best customer so far.
            const qsizetype at = QStringView(x.customerNames).left(x.customerNameStart[size_t(best)]).indexOf(rest);
            if (at >= 0)
                best = int(std::upper_bound(x.customerNameStart.begin(), x.customerNameStart.end(), at) - x.customerNameStart.begin()) - 1;
        }
    }
    if (best >= int(x.customers.size()))
        return std::nullopt;
    // The result is the ledger's place in the ledger list, not its place among customers.
    return x.customers[size_t(best)].ledgerIndex;
}
