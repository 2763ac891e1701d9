/*
 * Builds and queries PosLookup's indexes. setItems and setLedgers rebuild only when the shared
 * list's pointer or length has changed; refreshLedgers catches a list that grew in place.
 * buildItems maps code, barcode, name and pack-unit barcodes to items, and joins names and codes
 * into one text for substring search. buildLedgers keeps only customer ledgers and indexes their
 * code, phone, every phone-digit ending and their names. Every query takes a trimmed, lower-cased
 * q, and every map keeps the first entry in list order, so each answer equals a linear scan.
 */
#include "screens/pos/pos_lookup.h"

#include "screens/pos/pos_format.h"

#include <QStringMatcher>

#include <algorithm>

namespace {

// Ends an item's name and code in the partial-match text; a query without it matches there
// exactly where it matches the name or the code.
constexpr QChar kItemTextEnd(0xFFFF);

// Returned by items() and ledgers() when no list is set, so both can always hand out a reference
// that stays valid.
const JsonList& emptyList()
{
    static const JsonList empty;
    return empty;
}

// Keeps only ASCII digits: "(050) 12-3" becomes "050123".
QString digitsOf(const QString& s)
{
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
    quint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + quint64(c.unicode() - '0');
    // Multiplies by 32 and adds the count, so lengths up to 31 fit. With at most 17 digits the
    // value stays under 3.2×10^18, inside 64 bits. For example, "0123" packs to 3940 and "123" to
    // 3939.
    return value * 32 + quint64(digits.size());
}

// Empty keys are never indexed, and a key already present keeps its earlier index. This is what
// makes every lookup return the first match in list order.
void insertFirst(QHash<QString, int>& map, const QString& key, int index)
{
    if (!key.isEmpty() && !map.contains(key))
        map.insert(key, index);
}

} // namespace

const JsonList& PosLookup::items() const { return m_items ? *m_items : emptyList(); }
const JsonList& PosLookup::ledgers() const { return m_ledgers ? *m_ledgers : emptyList(); }

PosLookup::ItemKeys PosLookup::itemKeysOf(const Json& item)
{
    ItemKeys k;
    k.code = PosFormat::firstText(item, {"item_code", "code"}).toLower();
    k.barcode = PosFormat::firstText(item, {"barcode"}).toLower();
    k.name = PosFormat::firstText(item, {"name"}).toLower();
    return k;
}

PosLookup::CustomerKeys PosLookup::customerKeysOf(const Json& ledger, int index)
{
    CustomerKeys c;
    c.ledgerIndex = index;
    c.code = PosFormat::firstText(ledger, {"code", "cust_code"}).toLower();
    c.phone = PosFormat::firstText(ledger, {"phone", "mobile"}).toLower();
    c.phoneDigits = digitsOf(c.phone);
    c.name = PosFormat::firstText(ledger, {"name"}).toLower();
    return c;
}

bool PosLookup::isCustomerLedger(const Json& ledger)
{
    // A customer is a contact: a ledger of its own in the debtors' group. The group's control
    // account (the receivables ledger that credit sales to no contact are posted to) is no one's.
    if (!ledger.is_object())
        return false;
    const QString group = PosFormat::firstText(ledger, {"group_name", "type"}).trimmed();
    if (group.compare(QLatin1String(kCustomerGroup), Qt::CaseInsensitive) != 0)
        return false;
    // Only an integer id equal to kReceivablesLedger excludes the ledger. A missing, text or
    // fractional id leaves it a customer.
    const Json* id = ledger.contains("id") ? &ledger.at("id") : nullptr;
    return !(id && id->is_number_integer() && id->get<long long>() == kReceivablesLedger);
}

// The four rules applied to one customer, one after another: exact code, exact phone, phone
// ending, and the "cust-" name rule.
bool PosLookup::customerMatches(const CustomerKeys& c, const QString& q)
{
    if (!c.code.isEmpty() && c.code == q)
        return true;
    if (!c.phone.isEmpty() && c.phone == q)
        return true;
    // The 7 counts every character of q, not only its digits. So "tel 12345" qualifies, but only
    // its digits 12345 are compared with the phone's ending.
    if (!c.phone.isEmpty() && q.size() >= 7) {
        const QString qd = digitsOf(q);
        if (!qd.isEmpty() && c.phoneDigits.endsWith(qd))
            return true;
    }
    if (q.startsWith(QLatin1String("cust-"))) {
        QString rest = q;
        // remove deletes every "cust-", not only the leading one: "cust-ab cust-c" leaves "ab c".
        // matchCustomer does the same, so the two agree.
        rest.remove(QStringLiteral("cust-"));
        if (c.name.contains(rest))
            return true;
    }
    return false;
}

void PosLookup::setItems(const SharedJsonList& items)
{
    const JsonList* list = items.get();
    // The same pointer with the same length counts as the same list. An in-place edit that keeps
    // the length is not re-indexed.
    if (list == m_itemsSeen && (list ? list->size() : 0) == m_itemsSize)
        return;
    m_items = items;
    buildItems();
}

void PosLookup::setLedgers(const SharedJsonList& ledgers)
{
    const JsonList* list = ledgers.get();
    if (list == m_ledgersSeen && (list ? list->size() : 0) == m_ledgersSize)
        return;
    m_ledgers = ledgers;
    buildLedgers();
}

void PosLookup::refreshLedgers()
{
    // Rebuilds only on a change of length, such as a customer appended to the list in place.
    if (m_ledgers && m_ledgers->size() != m_ledgersSize)
        buildLedgers();
}

void PosLookup::buildItems()
{
    // Counts every rebuild of either list, which buildCount reports.
    ++m_builds;
    const JsonList& list = items();
    m_itemsSeen = m_items.get();
    m_itemsSize = list.size();
    m_itemKeys.clear();
    m_itemKeys.reserve(list.size());
    m_byCodeOrBarcode.clear();
    m_byAnyKey.clear();
    m_byUnitBarcode.clear();
    // Reserves two keys per item for code and barcode, and three for code, barcode and name. Empty
    // or repeated keys just leave spare room.
    m_byCodeOrBarcode.reserve(qsizetype(list.size() * 2));
    m_byAnyKey.reserve(qsizetype(list.size() * 3));
    for (size_t i = 0; i < list.size(); ++i) {
        ItemKeys k = itemKeysOf(list[i]);
        const int index = int(i);
        // Any field equal to the text picks the first item (in list order) carrying it.
        insertFirst(m_byCodeOrBarcode, k.code, index);
        insertFirst(m_byCodeOrBarcode, k.barcode, index);
        insertFirst(m_byAnyKey, k.code, index);
        insertFirst(m_byAnyKey, k.barcode, index);
        insertFirst(m_byAnyKey, k.name, index);
        if (const Json& item = list[i]; item.is_object()) {
            const auto units = item.find("alternate_units");
            if (units != item.end() && units->is_array()) {
                for (size_t u = 0; u < units->size(); ++u) {
                    // Unit barcodes are trimmed as well as lower-cased, unlike the item's own
                    // keys.
                    const QString barcode = PosFormat::firstText((*units)[u], {"barcode"}).trimmed().toLower();
                    if (!barcode.isEmpty() && !m_byUnitBarcode.contains(barcode))
                        m_byUnitBarcode.insert(barcode, UnitHit{index, int(u)});
                }
            }
        }
        m_itemKeys.push_back(std::move(k));
    }
    qsizetype textSize = 0;
    for (const ItemKeys& k : m_itemKeys)
        textSize += k.name.size() + k.code.size() + 2;
    m_itemText.clear();
    m_itemText.reserve(textSize);
    m_itemTextStart.clear();
    m_itemTextStart.reserve(m_itemKeys.size() + 1);
    for (const ItemKeys& k : m_itemKeys) {
        m_itemTextStart.push_back(m_itemText.size());
        m_itemText += k.name;
        m_itemText += kItemTextEnd;
        m_itemText += k.code;
        m_itemText += kItemTextEnd;
    }
    // A final entry equal to the text's length lets upper_bound place a hit inside the last item.
    m_itemTextStart.push_back(m_itemText.size());
}

void PosLookup::buildLedgers()
{
    ++m_builds;
    const JsonList& list = ledgers();
    m_ledgersSeen = m_ledgers.get();
    m_ledgersSize = list.size();
    m_customers.clear();
    m_customerByCodeOrPhone.clear();
    m_customerByPhoneEnding.clear();
    m_customerByLongPhoneEnding.clear();
    m_customerNames.clear();
    m_customerNameStart.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isCustomerLedger(list[i]))
            continue;
        CustomerKeys c = customerKeysOf(list[i], int(i));
        // pos is the customer's place in m_customers. ledgerIndex keeps its place in the ledger
        // list.
        const int pos = int(m_customers.size());
        insertFirst(m_customerByCodeOrPhone, c.code, pos);
        insertFirst(m_customerByCodeOrPhone, c.phone, pos);
        // The phone-ending rule: every ending of the digits, each kept for its first customer.
        const QStringView digits(c.phoneDigits);
        // Indexes every suffix, from one digit up to the whole number. For example, "0501234"
        // gives seven endings, from "4" to "0501234". Each ending is kept for the first customer
        // that has it.
        for (qsizetype n = 1; n <= digits.size(); ++n) {
            const QStringView ending = digits.right(n);
            // Endings of up to 17 digits go into the packed map; longer ones go into the text map.
            if (n <= kPackedDigits)
                m_customerByPhoneEnding.try_emplace(packedDigits(ending), pos);
            else if (!m_customerByLongPhoneEnding.contains(ending.toString()))
                m_customerByLongPhoneEnding.insert(ending.toString(), pos);
        }
        m_customerNameStart.push_back(m_customerNames.size());
        m_customerNames += c.name;
        m_customerNames += kItemTextEnd;
        m_customers.push_back(std::move(c));
    }
    m_customerNameStart.push_back(m_customerNames.size());
}

std::optional<int> PosLookup::exactCodeOrBarcode(const QString& q) const
{
    auto it = m_byCodeOrBarcode.constFind(q);
    if (it == m_byCodeOrBarcode.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<PosLookup::UnitHit> PosLookup::exactUnitBarcode(const QString& q) const
{
    auto it = m_byUnitBarcode.constFind(q);
    if (it == m_byUnitBarcode.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<int> PosLookup::exactItem(const QString& q) const
{
    auto it = m_byAnyKey.constFind(q);
    if (it == m_byAnyKey.constEnd())
        return std::nullopt;
    return it.value();
}

std::vector<int> PosLookup::partialItems(const QString& q) const
{
    std::vector<int> out;
    // An empty q matches every item. A q holding the end mark could match across fields in the
    // joined text. In both cases each item's name and code are checked on their own instead.
    if (q.isEmpty() || q.contains(kItemTextEnd)) {
        for (size_t i = 0; i < m_itemKeys.size(); ++i) {
            const ItemKeys& k = m_itemKeys[i];
            if (k.name.contains(q) || k.code.contains(q))
                out.push_back(int(i));
        }
        return out;
    }
    const QStringMatcher matcher(q);
    const QStringView text(m_itemText);
    size_t item = 0;
    // After a hit, the search resumes at the next item's start. So each item is reported once and
    // in list order, however often q appears in it. Since q holds no end mark, no hit can span two
    // fields.
    for (qsizetype at = matcher.indexIn(text); at >= 0 && item < m_itemKeys.size();
         at = item < m_itemKeys.size() ? matcher.indexIn(text, m_itemTextStart[item]) : -1) {
        // The hit's item is the last one starting at or before it.
        item = size_t(std::upper_bound(m_itemTextStart.begin() + qsizetype(item), m_itemTextStart.end(), at)
                      - m_itemTextStart.begin()) - 1;
        out.push_back(int(item));
        ++item;
    }
    return out;
}

std::optional<int> PosLookup::matchCustomer(const QString& q) const
{
    // Rules 1 to 3 come from the indexes; rule 4 searches the names of the customers before the
    // best match found so far, and only when q can match them at all.
    int best = int(m_customers.size());
    auto it = m_customerByCodeOrPhone.constFind(q);
    if (it != m_customerByCodeOrPhone.constEnd())
        best = it.value();
    // The phone-ending rule needs q to be at least 7 characters long. Its digits are then looked
    // up in the packed map or the text map, by their count.
    if (q.size() >= 7) {
        const QString qd = digitsOf(q);
        if (!qd.isEmpty()) {
            if (qd.size() <= kPackedDigits) {
                if (auto hit = m_customerByPhoneEnding.find(packedDigits(qd)); hit != m_customerByPhoneEnding.end())
                    best = std::min(best, hit->second);
            } else if (auto hit = m_customerByLongPhoneEnding.constFind(qd); hit != m_customerByLongPhoneEnding.constEnd()) {
                best = std::min(best, hit.value());
            }
        }
    }
    if (q.startsWith(QLatin1String("cust-"))) {
        QString rest = q;
        rest.remove(QStringLiteral("cust-"));
        // A bare "cust-" leaves nothing to find, so it matches the first customer.
        if (rest.isEmpty()) {
            if (!m_customers.empty())
                best = 0; // every name holds it
        } else if (rest.contains(kItemTextEnd)) {
            for (int i = 0; i < best; ++i) {
                if (m_customers[size_t(i)].name.contains(rest)) {
                    best = i;
                    break;
                }
            }
        } else if (best > 0) {
            // The first name holding the rest: the first hit in the names' text, if it comes
            // before the best customer so far.
            const qsizetype at = QStringView(m_customerNames).left(m_customerNameStart[size_t(best)]).indexOf(rest);
            // The hit's customer is found with upper_bound over the name starts, as in
            // partialItems.
            if (at >= 0)
                best = int(std::upper_bound(m_customerNameStart.begin(), m_customerNameStart.end(), at) - m_customerNameStart.begin()) - 1;
        }
    }
    // No rule matched.
    if (best >= int(m_customers.size()))
        return std::nullopt;
    // Converts the position in m_customers back to an index into the ledger list.
    return m_customers[size_t(best)].ledgerIndex;
}
