#include "screens/pos/pos_lookup.h"

#include "screens/pos/pos_format.h"

#include <algorithm>

namespace {

const JsonList& emptyList()
{
    static const JsonList empty;
    return empty;
}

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
    const Json* id = ledger.contains("id") ? &ledger.at("id") : nullptr;
    return !(id && id->is_number_integer() && id->get<long long>() == kReceivablesLedger);
}

bool PosLookup::customerMatches(const CustomerKeys& c, const QString& q)
{
    if (!c.code.isEmpty() && c.code == q)
        return true;
    if (!c.phone.isEmpty() && c.phone == q)
        return true;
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

void PosLookup::setItems(const SharedJsonList& items)
{
    const JsonList* list = items.get();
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
    if (m_ledgers && m_ledgers->size() != m_ledgersSize)
        buildLedgers();
}

void PosLookup::buildItems()
{
    ++m_builds;
    const JsonList& list = items();
    m_itemsSeen = m_items.get();
    m_itemsSize = list.size();
    m_itemKeys.clear();
    m_itemKeys.reserve(list.size());
    m_byCodeOrBarcode.clear();
    m_byAnyKey.clear();
    m_byUnitBarcode.clear();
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
                    const QString barcode = PosFormat::firstText((*units)[u], {"barcode"}).trimmed().toLower();
                    if (!barcode.isEmpty() && !m_byUnitBarcode.contains(barcode))
                        m_byUnitBarcode.insert(barcode, UnitHit{index, int(u)});
                }
            }
        }
        m_itemKeys.push_back(std::move(k));
    }
}

void PosLookup::buildLedgers()
{
    ++m_builds;
    const JsonList& list = ledgers();
    m_ledgersSeen = m_ledgers.get();
    m_ledgersSize = list.size();
    m_customers.clear();
    m_customerByCodeOrPhone.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isCustomerLedger(list[i]))
            continue;
        CustomerKeys c = customerKeysOf(list[i], int(i));
        const int pos = int(m_customers.size());
        insertFirst(m_customerByCodeOrPhone, c.code, pos);
        insertFirst(m_customerByCodeOrPhone, c.phone, pos);
        m_customers.push_back(std::move(c));
    }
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
    for (size_t i = 0; i < m_itemKeys.size(); ++i) {
        const ItemKeys& k = m_itemKeys[i];
        if (k.name.contains(q) || k.code.contains(q))
            out.push_back(int(i));
    }
    return out;
}

std::optional<int> PosLookup::matchCustomer(const QString& q) const
{
    // Rules 1 and 2 come from the index; rules 3 and 4 need a walk, but only over the customers
    // before the best match found so far, and only when q can match them at all.
    int best = int(m_customers.size());
    auto it = m_customerByCodeOrPhone.constFind(q);
    if (it != m_customerByCodeOrPhone.constEnd())
        best = it.value();
    const bool suffixRule = q.size() >= 7 && !digitsOf(q).isEmpty();
    const bool nameRule = q.startsWith(QLatin1String("cust-"));
    if (suffixRule || nameRule) {
        for (int i = 0; i < best; ++i) {
            if (customerMatches(m_customers[size_t(i)], q)) {
                best = i;
                break;
            }
        }
    }
    if (best >= int(m_customers.size()))
        return std::nullopt;
    return m_customers[size_t(best)].ledgerIndex;
}
